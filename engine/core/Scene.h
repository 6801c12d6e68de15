// A loaded scene: a name and its root objects in order. The world keeps one persistent scene
// for objects that survive scene changes.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace eng {

class GameObject;

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  ~Scene();

  const std::string& name() const { return name_; }
  int rootCount() const { return static_cast<int>(roots_.size()); }
  GameObject* GetRoot(int index) const { return roots_.at(static_cast<size_t>(index)).get(); }
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  // A root object, or a descendant by a path of names separated by '/'.
  GameObject* Find(std::string_view path) const;

 private:
  friend class World;
  friend class GameObject;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace eng
