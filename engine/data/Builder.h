// Builds a plan on the main thread, while the caller holds World::LifecycleHold: creates the
// objects with their transforms, tags, layers and activity, creates the components through the
// registry and reads their fields, then binds every reference once the whole file exists.
//
// Reference paths: "A/B/C" starts at the file's own roots (for a template, the first part is the
// template root's name); "scene:A/B" looks among the loaded scenes, through `SceneLookup`.
// A component reference names the object that carries the component.
//
// An object written {"template": "Folder/file", "name", "position", ...} is built in place as
// that template's root, with the keys it gives; the template's own references stay inside the
// instance, and the file refers into the instance by the instance's name like any object.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/World.h"
#include "engine/data/Plan.h"

namespace eng::data {

class Builder {
 public:
  using SceneLookup = std::function<GameObject*(std::string_view path)>;

  Builder(World& world, const ScenePlan& plan, SceneLookup sceneLookup);

  // Builds every root of the plan at the root of `scene` (null: the active scene).
  void BuildRoots(Scene* scene);
  // Binds every reference read so far; errors name the field of each one that does not resolve.
  void BindReferences();
  // Destroys everything built, for a file that failed.
  void DestroyBuilt();

  bool ok() const { return ctx_.errors().empty(); }
  std::vector<DataError>& errors() { return ctx_.errors(); }
  const std::vector<GameObject*>& roots() const { return roots_; }

 private:
  GameObject* BuildObject(const ObjectPlan& object, const ScenePlan& source, GameObject* parent, Scene* scene);
  // The template's root under the instance's own keys; its references resolve inside it.
  // Tag, layer, transform, activity, components and children.
  void FillObject(const ObjectPlan& object, const ScenePlan& source, GameObject& made);
  GameObject* BuildInstance(const ObjectPlan& instance, GameObject* parent, Scene* scene);
  void BuildComponent(const ComponentPlan& component, const ScenePlan& source, GameObject& owner);
  GameObject* ResolveInScope(const PendingReference& reference) const;
  GameObject* Resolve(const PendingReference& reference);
  void IndexPaths(GameObject& object, uint32_t parentPath);
  GameObject* FindByPath(std::string_view path) const;

  World& world_;
  const ScenePlan& plan_;
  SceneLookup sceneLookup_;
  ReadContext ctx_;
  std::vector<GameObject*> roots_;
  // Every path of the built objects, made on first use: a path is known by its parent's path and
  // its last name (a view of the object's own name), so no path text is ever put together and a
  // long name costs its length once, not once per object below it.
  struct PathKey {
    uint32_t parent;
    std::string_view name;
    bool operator==(const PathKey&) const = default;
  };
  struct PathKeyHash {
    size_t operator()(const PathKey& key) const {
      return std::hash<std::string_view>{}(key.name) ^ (size_t{key.parent} * 0x9E3779B97F4A7C15u);
    }
  };
  std::unordered_map<PathKey, uint32_t, PathKeyHash> pathIds_;
  std::vector<GameObject*> pathObjects_;  // by path id: the first object at the path, in file order
};

// The first match of `path` among the roots of the world's loaded scenes, then the persistent one.
GameObject* FindInLoadedScenes(World& world, std::string_view path);

// All error texts in one line, for callers that report a single text.
std::string JoinErrors(const std::vector<DataError>& errors);

}  // namespace eng::data
