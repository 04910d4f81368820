#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeSlot.h"

namespace sb {

class Component;
int componentKind(const Component& component);  // Component::listKind, for the templates below

// A scene object: a name, an optional tag, a shown flag, a transform and its components.
class GameObject : public Object {
 public:
  explicit GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string name);
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  // Kept up to date as objects are shown, hidden and re-parented, since every hook asks it.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Showing an object for the first time creates its components (and those of its children).
  void setActive(bool shown);

  GameObject& child(std::size_t index) const { return transform_.child(index).gameObject(); }
  std::size_t childCount() const { return transform_.childCount(); }
  GameObject* findChild(const std::string& name) const;

  // Adds a component; it is created at once if this object is shown in a running world.
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    if constexpr (Listed<T>) ref.listKind_ = typeSlot<typename T::ListKind>();
    attach(std::move(component));
    return ref;
  }

  template <class T>
  T* getComponent() const;
  template <class T>
  T* getComponentInChildren() const;
  template <class T>
  void getComponentsInChildren(std::vector<T*>& out) const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  friend class Transform;
  void attach(std::unique_ptr<Component> component);
  // After this object's parent changed: works out who is shown now, and creates the components
  // that made visible.
  void parentChanged();
  // After this object's shown flag or parent changed: works out who is shown now.
  void updateShown();

  std::string name_;
  std::string tag_;
  Transform transform_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool keepAlive_ = false;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* GameObject::getComponent() const {
  if constexpr (Listed<T>) {
    // Listed kinds are told apart by their slot; only a subclass of a kind needs the cast.
    using Kind = typename T::ListKind;
    const int kind = typeSlot<Kind>();
    for (const auto& c : components_) {
      if (componentKind(*c) != kind) continue;
      if constexpr (std::is_same_v<T, Kind>)
        return static_cast<T*>(c.get());
      else if (auto* typed = dynamic_cast<T*>(c.get()))
        return typed;
    }
  } else {
    for (const auto& c : components_)
      if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
  }
  return nullptr;
}

template <class T>
T* GameObject::getComponentInChildren() const {
  if (auto* own = getComponent<T>()) return own;
  for (Transform* c : transform_.children())
    if (auto* found = c->gameObject().getComponentInChildren<T>()) return found;
  return nullptr;
}

template <class T>
void GameObject::getComponentsInChildren(std::vector<T*>& out) const {
  for (const auto& c : components_)
    if (auto* typed = dynamic_cast<T*>(c.get())) out.push_back(typed);
  for (Transform* c : transform_.children()) c->gameObject().getComponentsInChildren(out);
}

}  // namespace sb
