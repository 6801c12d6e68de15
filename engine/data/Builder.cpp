// Plans to objects: creation, component fields, then reference binding over the whole file.
#include "engine/data/Builder.h"

#include <optional>

#include "engine/core/Scene.h"

namespace eng::data {

namespace {

constexpr std::string_view kScenePrefix = "scene:";
constexpr uint32_t kNoPath = UINT32_MAX;  // the parent path of the roots

}  // namespace

// The plan is kept by reference and must outlive the builder.
Builder::Builder(World& world, const ScenePlan& plan, SceneLookup sceneLookup)
    : world_(world), plan_(plan), sceneLookup_(std::move(sceneLookup)), ctx_(plan.file) {}

void Builder::BuildRoots(Scene* scene) {
  bool isScene = plan_.kind == PlanKind::Scene;
  // Only scenes put "objects" and the root's index into error places; a template's places start
  // directly at its root.
  std::optional<PlaceGuard> list;
  if (isScene) list.emplace(ctx_, "objects");
  roots_.reserve(roots_.size() + plan_.roots.size());
  // An exception ends the build of the remaining roots and becomes an ordinary error. The roots
  // made so far stay in roots_, where DestroyBuilt finds them.
  try {
    for (size_t i = 0; i < plan_.roots.size(); ++i) {
      std::optional<PlaceGuard> at;
      if (isScene) at.emplace(ctx_, std::to_string(i));
      BuildObject(plan_.roots[i], plan_, nullptr, scene);
    }
  } catch (const std::exception& e) {
    ctx_.Error(std::string("cannot be built: ") + e.what());
  }
}

// `source` is the plan that owns the field table of the object's components. It is passed down
// because inside an instance it is the template's plan, not plan_.
GameObject* Builder::BuildObject(const ObjectPlan& object, const ScenePlan& source, GameObject* parent,
                                 Scene* scene) {
  if (object.instanceOf) return BuildInstance(object, parent, scene);
  GameObject* g = world_.CreateObject(object.name, parent, scene);
  if (!parent) roots_.push_back(g);  // known at once, so a failure part way still destroys it
  FillObject(object, source, *g);
  return g;
}

void Builder::FillObject(const ObjectPlan& object, const ScenePlan& source, GameObject& made) {
  GameObject* g = &made;  // the children's parent
  g->SetTag(object.tag);
  g->SetLayer(object.layer);
  Transform& t = g->transform();
  t.localPosition = object.position;
  t.localRotation = object.rotation;
  t.localScale = object.scale;
  if (!object.active) g->SetActive(false);
  // Components come before children, and the children recurse through BuildObject, so a child may
  // itself be a template instance.
  if (!object.components.empty()) {
    PlaceGuard list(ctx_, "components");
    for (const ComponentPlan& c : object.components) BuildComponent(c, source, *g);
  }
  if (!object.children.empty()) {
    PlaceGuard list(ctx_, "children");
    for (size_t i = 0; i < object.children.size(); ++i) {
      PlaceGuard at(ctx_, std::to_string(i));
      BuildObject(object.children[i], source, g, nullptr);
    }
  }
}

GameObject* Builder::BuildInstance(const ObjectPlan& instance, GameObject* parent, Scene* scene) {
  const ScenePlan& source = *instance.instanceOf;
  // A template without roots yields no object, and no error is added here.
  if (source.roots.empty()) return nullptr;
  const ObjectPlan& root = source.roots.front();
  GameObject* g = world_.CreateObject((instance.given & kKeyName) ? instance.name : root.name, parent, scene);
  if (!parent) roots_.push_back(g);
  {
    PlaceGuard at(ctx_, "template " + instance.templateName);
    // Scopes nest: the outer one is returned and restored afterwards, so an instance within a
    // template does not disturb it. The scope takes the template root's name, because the
    // template's own paths begin with it. With root "Door" placed as "Front", "Door/Handle" still
    // means this instance's Handle.
    GameObject* outer = ctx_.EnterScope(g, root.name);
    FillObject(root, source, *g);
    ctx_.LeaveScope(outer);
  }
  // The instance's keys are applied after the template has been filled in, so they win. Keys not
  // given keep the template's values: an instance giving only a position keeps the template's
  // rotation and scale.
  Transform& t = g->transform();
  if (instance.given & kKeyTag) g->SetTag(instance.tag);
  if (instance.given & kKeyLayer) g->SetLayer(instance.layer);
  if (instance.given & kKeyPosition) t.localPosition = instance.position;
  if (instance.given & kKeyRotation) t.localRotation = instance.rotation;
  if (instance.given & kKeyScale) t.localScale = instance.scale;
  // Passes the value rather than only switching off, so an instance can also activate a template
  // root that is inactive.
  if (instance.given & kKeyActive) g->SetActive(instance.active);
  return g;
}

void Builder::BuildComponent(const ComponentPlan& component, const ScenePlan& source, GameObject& owner) {
  PlaceGuard at(ctx_, std::to_string(component.index));
  Component* made = owner.AddComponent(component.type->create());
  if (!component.enabled) made->SetEnabled(false);
  ctx_.current = made;
  // A component's fields are a slice of the plan's shared table: firstField 5 and fieldCount 3
  // read entries 5, 6 and 7.
  for (uint32_t i = 0; i < component.fieldCount; ++i) {
    const FieldPlan& field = source.fields[component.firstField + i];
    PlaceGuard key(ctx_, field.key);
    (*field.reader)(*made, field.value, ctx_);
  }
  ctx_.current = nullptr;
}

void Builder::BindReferences() {
  for (const PendingReference& r : ctx_.references()) {
    GameObject* target = Resolve(r);
    if (r.bind(target)) continue;
    std::string message = target ? "object '" + r.path + "' does not carry " + r.wanted
                                 : "no object '" + r.path + "' (wanted " + r.wanted + ")";
    ctx_.Add({plan_.file, r.place, std::move(message)});
  }
  ctx_.references().clear();
  pathIds_.clear();  // its views are of names that may change once the objects live
  pathObjects_.clear();
}

GameObject* Builder::Resolve(const PendingReference& reference) {
  if (reference.object) return reference.object;
  std::string_view path = reference.path;
  if (path.starts_with(kScenePrefix))
    return sceneLookup_ ? sceneLookup_(path.substr(kScenePrefix.size())) : nullptr;
  if (reference.scope) return ResolveInScope(reference);
  if (pathObjects_.empty())
    for (GameObject* root : roots_) IndexPaths(*root, kNoPath);
  return FindByPath(reference.path);
}

GameObject* Builder::ResolveInScope(const PendingReference& reference) const {
  std::string_view path = reference.path;
  if (path == reference.scopeName) return reference.scope;
  // The slash test stops a longer name from matching: with scope "Door", "Door/Handle" looks up
  // "Handle", while "Doorway/Handle" has 'w' at index 4 and is refused.
  if (!path.starts_with(reference.scopeName) || path.size() <= reference.scopeName.size() ||
      path[reference.scopeName.size()] != '/')
    return nullptr;
  return reference.scope->Find(path.substr(reference.scopeName.size() + 1));
}

void Builder::IndexPaths(GameObject& object, uint32_t parentPath) {
  if (object.name().find('/') != std::string::npos) return;  // no path can name it
  auto [it, added] = pathIds_.try_emplace({parentPath, object.name()}, static_cast<uint32_t>(pathObjects_.size()));
  if (added) pathObjects_.push_back(&object);
  for (auto& child : object.children()) IndexPaths(*child, it->second);
}

GameObject* Builder::FindByPath(std::string_view path) const {
  uint32_t at = kNoPath;
  for (size_t start = 0;;) {
    size_t slash = path.find('/', start);
    auto it = pathIds_.find({at, path.substr(start, slash == std::string_view::npos ? slash : slash - start)});
    if (it == pathIds_.end()) return nullptr;
    at = it->second;
    if (slash == std::string_view::npos) return pathObjects_[at];
    start = slash + 1;
  }
}

void Builder::DestroyBuilt() {
  // Last built, first destroyed; the test comes before the decrement, so the unsigned index ends
  // cleanly at zero and an empty list is fine.
  for (size_t i = roots_.size(); i-- > 0;) world_.DestroyImmediate(roots_[i]);
  roots_.clear();
}

GameObject* FindInLoadedScenes(World& world, std::string_view path) {
  for (auto& scene : world.loadedScenes())
    if (GameObject* found = scene->Find(path)) return found;
  return world.persistentScene().Find(path);
}

std::string JoinErrors(const std::vector<DataError>& errors) {
  std::string out;
  for (const DataError& e : errors) {
    if (!out.empty()) out += "; ";
    out += e.Text();
  }
  return out;
}

}  // namespace eng::data
