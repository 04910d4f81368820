#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeSlot.h"
#include "platform/core/WorldSystem.h"
#include "platform/input/Input.h"
#include "platform/ui/GuiStyle.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiDrawList.h"

namespace sb {

class Canvas;
class Component;
class GameObject;
class GridLayout;
class Image;
class KeyBinding;
class RectLayout;
class Text;
class VerticalList;
class Widget;

// Lays out every canvas, routes presses to the widgets they land on (each finger on its own)
// and lists what to draw. The renderer tells it the drawable size; headless runs keep 1280x720.
class CanvasSystem : public WorldSystem {
 public:
  // The canvas follows the renderer's drawable size; a test may pin a size instead.
  void setScreenSize(Vec2 pixels) {
    screen_ = pixels;
    pinned_ = true;
  }
  Vec2 screenSize() const { return screen_; }

  // Lays every canvas out now; rectOf reads the result. A frame lays out once, when it draws, and
  // at its start only if something was shown, hidden, made or destroyed since, or the screen
  // changed size, and again after presses, which may change widgets.
  void layout(World& world);
  Rect rectOf(const GameObject& object) const;

  const std::vector<UiItem>& drawList() const { return items_; }

  // Told of every press and release a control hears, as it hears it (a replay's recorder
  // writes them down): the object whose listeners heard it, the finger's event, whether it is a
  // press, and for a release whether it ended on the control.
  std::function<void(const GameObject&, const PointerEvent&, bool down, bool inside)> heard;
  // The pointer id a bound key presses its widget with: below every finger and the mouse.
  static int keyPointer(Key key) { return -1000 - static_cast<int>(key); }
  void addLabel(const Rect& rect, std::string_view text, const GuiStyle& style);

  void beginFrame(World& world) override;
  void render(World& world) override;
  void beforeSceneLoad(World&) override { captures_.clear(); }

 private:
  struct Capture {
    int id = 0;
    Ref<GameObject> target;  // the object whose listeners heard the press
    Ref<Image> image;        // what the finger pressed; leaving it releases
    Ref<VerticalList> list;  // the list the press may drag
    Vec2 start{0.0f};
    Vec2 last{0.0f};
    bool dragging = false;
  };

  Vec2 wantedScreen(const World& world) const;
  // Walks the shown widget trees into the plan. `canvas` is the nearest canvas above the object
  // (its own, if it has one, takes over): the one that sizes its texts.
  void plan(World& world);
  void planNode(GameObject& object, const Canvas* canvas);
  // Works the rectangles of one canvas's tree out from the layouts' values of the moment.
  void place(std::uint32_t begin, std::uint32_t end, float scale);
  // The object's first RectLayout, as getComponent finds it.
  RectLayout* layoutOf(const GameObject& object) const;
  // True when a press landed on a touch target.
  bool route(const PointerEvent& event);
  void routeKeys(const Input& input);
  void press(int id, Vec2 at, Image* image, GameObject* target);
  void release(Capture& capture, Vec2 at, bool inside);
  void send(GameObject& target, const PointerEvent& event, bool down, bool inside);
  Image* hit(Vec2 at) const;

  // The list kinds the layout tells apart, looked up once.
  struct Kinds {
    int layout = typeSlot<RectLayout>();
    int grid = typeSlot<GridLayout>();
    int list = typeSlot<VerticalList>();
    int image = typeSlot<Image>();
    int text = typeSlot<Text>();
    int key = typeSlot<KeyBinding>();
    int canvas = typeSlot<Canvas>();
  };
  const Kinds kinds_;
  Vec2 screen_{1280.0f, 720.0f};
  bool pinned_ = false;
  std::uint64_t laidOutVersion_ = ~std::uint64_t{0};
  Vec2 mouse_{-1.0f};
  // The plan: the shown widget trees as the last walk found them, each object before its
  // descendants, walked again only when the hierarchy has moved on (which also stands for every
  // object and component it points at: nothing is destroyed without moving it). A layout runs
  // down it, reading the layouts' values of the moment.
  struct Node {
    GameObject* object;
    RectLayout* placer;  // its first RectLayout, made or not: how its parent places it
    GridLayout* grid;    // the first of each, made or not, as getComponent finds them
    VerticalList* list;
    const Canvas* canvas;              // the nearest at or above it
    std::uint32_t end;                 // one past its last descendant
    std::uint32_t outsBegin, outsEnd;  // its made layouts, widgets and key bindings, in order
    Rect rect, clip;                   // set by its parent as the layout runs
  };
  struct Root {
    Canvas* canvas;
    std::uint32_t begin, end;
  };
  std::uint64_t plannedVersion_ = ~std::uint64_t{0};
  std::vector<Node> nodes_;
  std::vector<Component*> outs_;
  std::vector<Root> roots_;   // the shown, enabled canvases in the order they are listed
  std::vector<Root> sorted_;  // and by draw order, as this layout draws them
  struct Placed {
    Widget* widget;
    const Canvas* canvas;  // the nearest at or above it
  };
  std::vector<Placed> order_;  // back to front
  std::vector<KeyBinding*> keyed_;
  std::vector<VerticalList*> lists_;
  std::vector<Capture> captures_;
  std::vector<UiItem> items_;
  std::deque<std::string> labelTexts_;  // stable addresses for the draw list
  std::size_t labelCount_ = 0;
  std::vector<Ref<Component>> listeners_;
};

}  // namespace sb
