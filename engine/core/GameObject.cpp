#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

GameObject::GameObject(World& world, std::string name)
    : world_(&world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
  // Children first, then components, so handles to any of them are empty afterwards.
  children_.clear();
  ForgetLookups();
  components_.clear();
  ForgetLookups();
}

GameObject* GameObject::Create(std::string name) { return World::Current().CreateObject(std::move(name)); }

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  return World::Current().CreateObject(std::move(name), parent);
}

Scene* GameObject::scene() const {
  const GameObject* root = this;
  while (root->parent_) root = root->parent_;
  return root->scene_;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  world_->UpdateActivity(this);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // Walks up from the new parent; meeting this object on the way would mean a cycle, with the
  // branch owning itself.
  for (GameObject* p = parent; p; p = p->parent_) {
    if (p == this) {
      Log::Error("GameObject '" + name_ + "' cannot become a child of its own descendant '" + parent->name_ + "'.");
      return;
    }
  }
  // The world pose and the scene are both worked out through the current parent, so they must be
  // read before Detach.
  Vec3 position = transform_.position();
  Quat rotation = transform_.rotation();
  Vec3 scale = transform_.lossyScale();
  Scene* home = scene();
  auto self = world_->Detach(this);
  world_->Attach(std::move(self), parent, parent ? nullptr : (home ? home : world_->activeScene()));
  if (worldPositionStays) {
    transform_.SetPosition(position);
    transform_.SetRotation(rotation);
    Vec3 parentScale = parent ? parent->transform_.lossyScale() : Vec3::One();
    // A world scale of 6 under a parent scaled by 2 gives a local scale of 3. With a parent scale
    // near zero the world value is kept, which avoids dividing by zero.
    auto div = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
    transform_.localScale = {div(scale.x, parentScale.x), div(scale.y, parentScale.y), div(scale.z, parentScale.z)};
  }
  world_->UpdateActivity(this);
}

void GameObject::SetAsLastSibling() {
  if (!parent_ && !scene_) return;
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  const auto self = list.begin() + static_cast<std::ptrdiff_t>(siblingIndex_);
  // With A, B, C, D and this object B at index 1, the list becomes A, C, D, B. Places before index
  // 1 do not change, so renumbering starts there.
  std::rotate(self, self + 1, list.end());
  World::RenumberFrom(list, siblingIndex_);
}

int GameObject::GetSiblingIndex() const { return static_cast<int>(siblingIndex_); }

GameObject* GameObject::Find(std::string_view path) const {
  auto slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (auto& child : children_) {
    if (child->name_ != head) continue;
    if (slash == std::string_view::npos) return child.get();
    // Siblings may share a name: for "a/b", when the first "a" has no "b", the search goes on to
    // the next "a".
    if (GameObject* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->gameObject_ = this;
  components_.push_back(std::move(component));
  ForgetLookups();
  world_->SyncComponent(c);
  return c;
}

}  // namespace eng
