/*
 * Searches a plan's object trees depth first for a component registered under exactly the given
 * name, stopping at the first match; components whose type is null are skipped.
 */
#include "engine/data/Plan.h"

namespace eng::data {

namespace {

bool Holds(const ObjectPlan& object, std::string_view typeName) {
  for (const ComponentPlan& c : object.components)
    if (c.type && c.type->name == typeName) return true;
  for (const ObjectPlan& child : object.children)
    if (Holds(child, typeName)) return true;
  return false;
}

}  // namespace

bool PlanHolds(const ScenePlan& plan, std::string_view typeName) {
  for (const ObjectPlan& root : plan.roots)
    if (Holds(root, typeName)) return true;
  return false;
}

}  // namespace eng::data
