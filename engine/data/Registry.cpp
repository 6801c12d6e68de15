// The global component registry, component names, and the methods scene events may call,
// including those of the pseudo-type "GameObject".
#include "engine/data/Registry.h"

#include <typeinfo>

namespace eng::data {

namespace {

constexpr std::string_view kGameObjectType = "GameObject";

const MethodInfo& GameObjectSetActive() {
  static const MethodInfo method{ArgumentKind::Bool, [](Object* target, const Json& argument) {
                                   // The cast is unchecked and get<bool>() throws on other JSON
                                   // types, so callers must pass a GameObject and a boolean
                                   // argument.
                                   static_cast<GameObject*>(target)->SetActive(argument.get<bool>());
                                 }};
  return method;
}

}  // namespace

ComponentRegistry& ComponentRegistry::Global() {
  static ComponentRegistry registry;
  return registry;
}

std::string_view ComponentRegistry::NameOf(const Component& c) const {
  const std::type_index type = typeid(c);
  // Exact class first: an object of a derived type also passes its base's isInstance, so a single
  // pass could return the base's name when that sorts earlier.
  for (auto& [name, info] : types_)
    if (info.type == type) return name;
  // Reached when the class itself is unregistered. The map is sorted, so among several registered
  // bases the alphabetically first name wins, not the nearest base.
  for (auto& [name, info] : types_)
    if (info.isInstance(c)) return name;
  return {};
}

const MethodInfo* ComponentRegistry::FindMethod(std::string_view typeName, std::string_view method) const {
  if (typeName == kGameObjectType) return method == "SetActive" ? &GameObjectSetActive() : nullptr;
  const TypeInfo* type = Find(typeName);
  if (!type) return nullptr;
  auto it = type->methods.find(method);
  return it == type->methods.end() ? nullptr : &it->second;
}

}  // namespace eng::data
