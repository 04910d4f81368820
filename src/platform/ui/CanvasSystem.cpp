#include "platform/ui/CanvasSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/KeyBinding.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalList.h"

namespace sb {
namespace {

// A press that moves this far (pixels) inside a list stops being a press and scrolls the list.
constexpr float kDragThreshold = 12.0f;

bool hasListener(const GameObject& o) {
  for (const auto& c : o.components())
    if (c->created() && c->enabled() && dynamic_cast<PointerListener*>(c.get())) return true;
  return false;
}

GameObject* parentOf(const GameObject& o) {
  Transform* p = o.transform().parent();
  return p ? &p->gameObject() : nullptr;
}

}  // namespace

Vec2 CanvasSystem::wantedScreen(const World& world) const {
  if (!pinned_)
    if (const auto* renderer = world.system<Renderer>()) return renderer->drawableSize();
  return screen_;
}

void CanvasSystem::layout(World& world) {
  screen_ = wantedScreen(world);
  laidOutVersion_ = world.hierarchyVersion();
  if (plannedVersion_ != laidOutVersion_) plan(world);
  order_.clear();
  keyed_.clear();
  lists_.clear();
  // Insertion sort: stable, and unlike std::stable_sort it needs no buffer every frame.
  sorted_.assign(roots_.begin(), roots_.end());
  for (std::size_t i = 1; i < sorted_.size(); ++i)
    for (std::size_t j = i;
         j > 0 && sorted_[j - 1].canvas->sortOrder > sorted_[j].canvas->sortOrder; --j)
      std::swap(sorted_[j - 1], sorted_[j]);
  for (const Root& root : sorted_) place(root.begin, root.end, root.canvas->scaleFor(screen_));
}

void CanvasSystem::plan(World& world) {
  plannedVersion_ = world.hierarchyVersion();
  nodes_.clear();
  outs_.clear();
  roots_.clear();
  for (Canvas& canvas : world.shown<Canvas>()) {
    if (!canvas.enabled()) continue;
    const auto begin = static_cast<std::uint32_t>(nodes_.size());
    planNode(canvas.gameObject(), nullptr);
    roots_.push_back({&canvas, begin, static_cast<std::uint32_t>(nodes_.size())});
  }
}

void CanvasSystem::planNode(GameObject& object, const Canvas* canvas) {
  // One walk over the components: the first grid, list and canvas as getComponent finds them
  // (made or not), and the made ones the layout writes to.
  const auto index = static_cast<std::uint32_t>(nodes_.size());
  Node node{&object, nullptr, nullptr, nullptr, canvas, 0, 0, 0, {}, {}};
  node.outsBegin = static_cast<std::uint32_t>(outs_.size());
  const Canvas* own = nullptr;
  for (const auto& c : object.components()) {
    const int kind = c->listKind();
    if (kind == kinds_.canvas) {
      if (!own) own = static_cast<const Canvas*>(c.get());
    } else if (kind == kinds_.grid) {
      if (!node.grid) node.grid = static_cast<GridLayout*>(c.get());
    } else if (kind == kinds_.list) {
      if (!node.list) node.list = static_cast<VerticalList*>(c.get());
    } else if (kind == kinds_.layout) {
      if (!node.placer) node.placer = static_cast<RectLayout*>(c.get());
      if (c->created()) outs_.push_back(c.get());
    } else if ((kind == kinds_.image || kind == kinds_.text || kind == kinds_.key) &&
               c->created()) {
      outs_.push_back(c.get());
    }
  }
  // A text is sized by the nearest canvas at or above it.
  if (own) node.canvas = own;
  node.outsEnd = static_cast<std::uint32_t>(outs_.size());
  nodes_.push_back(node);
  // An object being taken apart is not laid out, though it keeps its place among its siblings.
  if (!object.isDestroying())
    for (Transform* t : object.transform().children()) {
      GameObject& child = t->gameObject();
      // A hidden child is not laid out, nor does it take a place.
      if (child.activeSelf()) planNode(child, nodes_[index].canvas);
    }
  nodes_[index].end = static_cast<std::uint32_t>(nodes_.size());
}

void CanvasSystem::place(std::uint32_t begin, std::uint32_t end, float scale) {
  const Rect screen{{0.0f, 0.0f}, screen_};
  nodes_[begin].rect = nodes_[begin].clip = screen;
  for (std::uint32_t i = begin; i < end;) {
    const Node& node = nodes_[i];
    // Marked for destruction since the plan was made: skipped, with what hangs under it.
    if (node.object->isDestroying()) {
      i = node.end;
      continue;
    }
    const Rect rect = node.rect, clip = node.clip;
    for (std::uint32_t o = node.outsBegin; o < node.outsEnd; ++o) {
      Component* c = outs_[o];
      const int kind = c->listKind();
      if (kind == kinds_.layout) {
        static_cast<RectLayout&>(*c).rect = rect;
      } else if (kind == kinds_.key) {
        if (c->enabled()) keyed_.push_back(&static_cast<KeyBinding&>(*c));
      } else {
        auto& widget = static_cast<Widget&>(*c);
        widget.rect = rect;
        widget.clip = clip;
        if (widget.enabled()) order_.push_back({&widget, node.canvas});
      }
    }
    // The children, each the next after the one before's descendants, are given their places.
    const std::uint32_t first = i + 1;
    auto next = [this](std::uint32_t child) { return nodes_[child].end; };
    if (node.grid && node.grid->columns > 0) {
      const GridLayout& grid = *node.grid;
      int cell = 0;
      for (std::uint32_t c = first; c < node.end; c = next(c), ++cell) {
        const int col = cell % grid.columns;
        const int row = cell / grid.columns;
        const Vec2 at = grid.padding + Vec2(col, row) * (grid.cellSize + grid.spacing);
        nodes_[c].rect = {rect.min + at * scale, grid.cellSize * scale};
        nodes_[c].clip = clip;
      }
    } else if (VerticalList* list = node.list) {
      lists_.push_back(list);
      const Rect window = clip.intersect(rect);
      list->scale_ = scale;
      list->viewHeight_ = rect.size.y / scale;
      const float maxScroll = std::max(0.0f, list->contentHeight_ - list->viewHeight_);
      list->scroll = std::clamp(list->scroll, 0.0f, maxScroll);
      float y = list->padding;
      for (std::uint32_t c = first; c < node.end; c = next(c)) {
        if (c != first) y += list->spacing;
        const RectLayout* layout = nodes_[c].placer;
        const float height = layout ? layout->size.y : 50.0f;
        nodes_[c].rect = {
            {rect.min.x + list->padding * scale, rect.min.y + (y - list->scroll) * scale},
            {rect.size.x - 2.0f * list->padding * scale, height * scale}};
        nodes_[c].clip = window;
        y += height;
      }
      list->contentHeight_ = y + list->padding;
    } else {
      for (std::uint32_t c = first; c < node.end; c = next(c)) {
        const RectLayout* layout = nodes_[c].placer;
        nodes_[c].rect = layout ? layout->place(rect, scale) : rect;
        nodes_[c].clip = clip;
      }
    }
    ++i;
  }
}

RectLayout* CanvasSystem::layoutOf(const GameObject& object) const {
  for (const auto& c : object.components())
    if (c->listKind() == kinds_.layout) return static_cast<RectLayout*>(c.get());
  return nullptr;
}

Rect CanvasSystem::rectOf(const GameObject& object) const {
  if (auto* layout = object.getComponent<RectLayout>()) return layout->rect;
  if (auto* widget = object.getComponent<Widget>()) return widget->rect;
  return {{0.0f, 0.0f}, screen_};
}

Image* CanvasSystem::hit(Vec2 at) const {
  for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
    if (it->widget->listKind() != kinds_.image) continue;
    auto* image = static_cast<Image*>(it->widget);
    // A handler earlier this frame may have hidden it.
    if (!image->touchTarget || !image->isActiveAndEnabled()) continue;
    if (image->rect.contains(at) && image->clip.contains(at)) return image;
  }
  return nullptr;
}

void CanvasSystem::beginFrame(World& world) {
  // Last frame's layout holds unless objects were shown, hidden, made or moved between trees
  // since, or the screen changed size.
  if (laidOutVersion_ != world.hierarchyVersion() || wantedScreen(world) != screen_) layout(world);
  Input& input = world.input();
  // A press on a control is the control's, not also a tap on the screen behind it.
  for (const PointerEvent& e : input.pointerEvents())
    if (route(e)) input.pressTaken(e.id);
  routeKeys(input);
  if (input.scroll() != 0.0f) {
    // The wheel scrolls the innermost list under the mouse.
    for (auto it = lists_.rbegin(); it != lists_.rend(); ++it) {
      VerticalList* list = *it;
      if (rectOf(list->gameObject()).contains(mouse_)) {
        list->scroll += input.scroll() / list->scale_;
        break;
      }
    }
  }
  // Presses may have shown, hidden or moved widgets: lay out again for the frame's updates.
  if (!input.pointerEvents().empty()) layout(world);
}

bool CanvasSystem::route(const PointerEvent& e) {
  if (e.id == Input::kMousePointer) mouse_ = e.position;
  auto found = std::find_if(captures_.begin(), captures_.end(),
                            [&](const Capture& c) { return c.id == e.id; });
  switch (e.type) {
    case PointerEvent::Type::Down: {
      if (found != captures_.end()) {
        // A finger id pressed again without a release in between: let the old press go first.
        release(*found, e.position, false);
        captures_.erase(found);
      }
      Image* image = hit(e.position);
      if (!image) return false;
      GameObject* target = &image->gameObject();
      while (target && !hasListener(*target)) target = parentOf(*target);
      press(e.id, e.position, image, target);
      return true;
    }
    case PointerEvent::Type::Move: {
      if (found == captures_.end()) return false;
      Capture& c = *found;
      if (VerticalList* list = c.list.get()) {
        if (!c.dragging && glm::length(e.position - c.start) > kDragThreshold) {
          c.dragging = true;
          if (c.target) send(*c.target, e, false, false);
          c.target.reset();
        }
        if (c.dragging) list->scroll -= (e.position.y - c.last.y) / list->scale_;
      }
      c.last = e.position;
      if (c.dragging) return false;
      // Sliding a finger off a pedal lets go of it.
      Image* image = c.image.get();
      if (!image || !image->isActiveAndEnabled() || !image->rect.contains(e.position) ||
          !image->clip.contains(e.position)) {
        release(c, e.position, false);
        captures_.erase(found);
      }
      return false;
    }
    case PointerEvent::Type::Up: {
      if (found == captures_.end()) return false;
      Image* image = found->image.get();
      const bool inside = image && image->rect.contains(e.position);
      release(*found, e.position, inside);
      captures_.erase(found);
      return false;
    }
  }
  return false;
}

void CanvasSystem::press(int id, Vec2 at, Image* image, GameObject* target) {
  Capture c;
  c.id = id;
  c.image = image;
  c.target = target;
  c.start = c.last = at;
  for (GameObject* o = &image->gameObject(); o; o = parentOf(*o))
    if (auto* list = o->getComponent<VerticalList>()) {
      c.list = list;
      break;
    }
  captures_.push_back(c);
  if (target) send(*target, {PointerEvent::Type::Down, id, at}, true, true);
}

void CanvasSystem::release(Capture& c, Vec2 at, bool inside) {
  GameObject* target = c.target.get();
  c.target.reset();
  if (target && !c.dragging) send(*target, {PointerEvent::Type::Up, c.id, at}, false, inside);
}

void CanvasSystem::send(GameObject& target, const PointerEvent& event, bool down, bool inside) {
  if (heard) heard(target, event, down, inside);
  // Copied first: a handler may add components, hide the object or destroy it.
  listeners_.clear();
  for (const auto& c : target.components())
    if (c->created() && c->enabled() && dynamic_cast<PointerListener*>(c.get()))
      listeners_.emplace_back(c.get());
  for (std::size_t i = 0; i < listeners_.size(); ++i) {
    Component* c = listeners_[i].get();
    if (!c) continue;
    auto* listener = dynamic_cast<PointerListener*>(c);
    if (down)
      listener->onPointerDown(event);
    else
      listener->onPointerUp(event, inside);
  }
}

void CanvasSystem::routeKeys(const Input& input) {
  for (KeyBinding* binding : keyed_) {
    Ref<KeyBinding> alive(binding);
    for (Key key : binding->keys) {
      if (!alive) break;
      const int id = keyPointer(key);
      if (!input.keyPressed(key) && !input.keyReleased(key)) continue;
      GameObject& object = binding->gameObject();
      const Vec2 at = rectOf(object).center();
      if (input.keyPressed(key)) {
        GameObject* target = &object;
        while (target && !hasListener(*target)) target = parentOf(*target);
        if (!target) continue;
        Capture c;
        c.id = id;
        c.target = target;
        c.start = c.last = at;
        captures_.push_back(c);
        send(*target, {PointerEvent::Type::Down, id, at}, true, true);
      } else if (input.keyReleased(key)) {
        auto found = std::find_if(captures_.begin(), captures_.end(),
                                  [&](const Capture& c) { return c.id == id; });
        if (found == captures_.end()) continue;
        release(*found, at, true);
        captures_.erase(found);
      }
    }
  }
}

void CanvasSystem::render(World& world) {
  layout(world);
  items_.clear();
  labelCount_ = 0;
  for (const Placed& placed : order_) {
    Widget* widget = placed.widget;
    if (widget->listKind() == kinds_.image) {
      auto* image = static_cast<Image*>(widget);
      if (image->color.a <= 0.0f) continue;
      // Made in its place: a copy would take and drop a share of the sprite.
      UiItem& item = items_.emplace_back();
      item.kind = UiItem::Kind::Quad;
      item.rect = image->rect;
      item.clip = image->clip;
      item.color = image->color;
      item.sprite = image->sprite;
      // Nearly every widget stands upright: its turn is worked out once.
      static const float upright = toEulerDegrees(kIdentity).z;
      const Quat turn = image->transform().rotation();
      item.turnDegrees = turn == kIdentity ? upright : toEulerDegrees(turn).z;
    } else {
      auto* text = static_cast<Text*>(widget);
      if (text->text.empty() || text->color.a <= 0.0f) continue;
      UiItem& item = items_.emplace_back();
      item.kind = UiItem::Kind::Text;
      item.rect = text->rect;
      item.clip = text->clip;
      item.color = text->color;
      item.text = &text->text;
      item.alignment = text->alignment;
      item.bold = text->bold;
      // The text scales with the screen as its rectangle does.
      const Canvas* canvas = placed.canvas;
      item.pixelSize = text->fontSize * (canvas ? canvas->scaleFor(screen_) : 1.0f);
    }
  }
}

void CanvasSystem::addLabel(const Rect& rect, std::string_view text, const GuiStyle& style) {
  if (labelCount_ == labelTexts_.size()) labelTexts_.emplace_back();
  std::string& slot = labelTexts_[labelCount_++];
  slot.assign(text);
  UiItem item;
  item.kind = UiItem::Kind::Text;
  item.rect = rect;
  item.clip = {{0.0f, 0.0f}, screen_};
  item.color = style.color;
  item.text = &slot;
  item.pixelSize = static_cast<float>(style.fontSize);
  item.alignment = style.alignment;
  items_.push_back(item);
}

}  // namespace sb
