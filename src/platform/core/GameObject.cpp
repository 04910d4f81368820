#include "platform/core/GameObject.h"

#include "platform/core/Component.h"
#include "platform/core/World.h"

namespace sb {

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject().activeSelf_) return false;
  return true;
}

void GameObject::setActive(bool shown) {
  if (activeSelf_ == shown) return;
  activeSelf_ = shown;
  if (shown) world().objectShown(*this);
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
