/*
 * Makes the plain pieces that screens are assembled from: `at` creates a placed child, while
 * `label` and `image` add one component to an object that exists already. `button` combines a
 * placed child, a plate and a caption with handlers and keys. Each returns what it made, so the
 * caller can set more on it.
 */
#include "content/Widgets.h"

#include "content/PressLook.h"
#include "content/Style.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/KeyBinding.h"
#include "platform/ui/RectLayout.h"

namespace content::widgets {

sb::GameObject& at(sb::World& world, const char* name, sb::GameObject& parent, sb::Vec2 anchor,
                   sb::Vec2 position, sb::Vec2 size) {
  sb::GameObject& object = world.createObject(name, &parent);
  object.addComponent<sb::RectLayout>(anchor, position, size);
  return object;
}

sb::Text& label(sb::GameObject& object, std::string text, float size, sb::Anchor alignment,
                sb::Vec4 color) {
  auto& t = object.addComponent<sb::Text>();
  t.text = std::move(text);
  t.fontSize = size;
  t.alignment = alignment;
  t.color = color;
  return t;
}

sb::Image& image(sb::GameObject& object, sb::Vec4 color, std::shared_ptr<const sb::Sprite> sprite,
                 bool takesTouches) {
  auto& picture = object.addComponent<sb::Image>();
  picture.color = color;
  picture.sprite = std::move(sprite);
  picture.touchTarget = takesTouches;
  return picture;
}

sb::GameObject& button(sb::World& world, sb::GameObject& parent, const ButtonSetup& setup,
                       std::function<void()> onPress, std::function<void()> onRelease,
                       std::function<void()> onClick) {
  sb::GameObject& object = at(world, setup.name, parent, setup.anchor, setup.position, setup.size);
  auto& plate = object.addComponent<sb::Image>();
  plate.color = setup.color;
  // The plate comes from the shared style, so buttons of one size use the same sprite.
  plate.sprite = style::rounded(setup.size);
  auto& b = object.addComponent<sb::Button>();
  b.onPress = std::move(onPress);
  b.onRelease = std::move(onRelease);
  b.onClick = std::move(onClick);
  // Without keys no binding is added: the spin button gets one for Enter, the free-spin offer
  // none.
  if (setup.keys.size() > 0) object.addComponent<sb::KeyBinding>(setup.keys);
  object.addComponent<PressLook>();
  if (!setup.caption.empty()) {
    // The caption is a child stretched over the plate, so it needs no size of its own; an empty
    // caption makes no child.
    sb::GameObject& caption = world.createObject("Caption", &object);
    caption.addComponent<sb::RectLayout>().stretch();
    label(caption, setup.caption, setup.fontSize);
  }
  return object;
}

}  // namespace content::widgets
