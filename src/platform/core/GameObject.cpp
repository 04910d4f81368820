#include "platform/core/GameObject.h"

#include "platform/core/Component.h"
#include "platform/core/World.h"

namespace sb {

int componentKind(const Component& component) { return component.listKind(); }

GameObject::~GameObject() = default;

void GameObject::setName(std::string name) {
  name_ = std::move(name);
  world().renamed(*this);
}

void GameObject::setActive(bool shown) {
  if (activeSelf_ == shown) return;
  activeSelf_ = shown;
  updateShown();
  if (shown) world().objectShown(*this);
}

void GameObject::parentChanged() {
  const bool was = activeInHierarchy_;
  updateShown();
  // A move under a shown parent creates what it shows, as showing it would. An object being
  // taken apart has let go of its components already.
  if (!was && activeInHierarchy_ && !isDestroying()) world().objectShown(*this);
}

void GameObject::updateShown() {
  world().hierarchyChanged();
  const Transform* parent = transform_.parent();
  const bool shown = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
  // Unchanged here means unchanged all the way down.
  if (shown == activeInHierarchy_) return;
  activeInHierarchy_ = shown;
  world().shownChanged(*this);
  for (Transform* child : transform_.children()) child->gameObject().updateShown();
}

GameObject* GameObject::findChild(const std::string& name) const {
  for (Transform* c : transform_.children())
    if (c->gameObject().name() == name) return &c->gameObject();
  return nullptr;
}

void GameObject::attach(std::unique_ptr<Component> component) {
  Component& ref = *component;
  ref.owner_ = this;
  components_.push_back(std::move(component));
  world().registerComponent(ref);
}

}  // namespace sb
