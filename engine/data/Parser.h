// Parses scene and template files into plans (Plan.h); safe on any thread, as it makes no engine
// objects and only reads the registry. Checked here: JSON syntax (reported as line:column of the
// character at fault), the keys and value types of objects, component types and field names
// (reported as JSON paths, in file order). Field values are read when the plan is built, on the
// main thread, as some readers look things up in the world. A syntax error is the only error
// reported for its file, and its plan is empty; so is a file that expands to more than
// kMaxPlanObjects objects, whose error names the chain of templates the count comes from.
//
//   scene file     {"objects": [object...], "settings": {...}}
//   template file  object
//   object         {"name", "active", "tag", "layer", "position", "rotation" (Euler degrees),
//                   "scale", "components": [component...], "children": [object...]}
//   component      {"type": "Registered name", "enabled": bool, field: value...}
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/data/Plan.h"

namespace eng::data {

// The most objects one scene or template may expand to, its template instances counted with all
// they hold: far above the real store's, and low enough that a file of instances that multiply
// (ten of a template that holds ten of the next...) is an error before anything is built.
inline constexpr size_t kMaxPlanObjects = 100000;

// `name` names the scene or template; a template root without a "name" takes it. `file` is the
// label error texts use. Never throws; problems land in the plan's errors.
std::shared_ptr<ScenePlan> ParsePlan(std::string_view text, PlanKind kind, std::string name,
                                     std::string file);

// Reads the file first; the label is the path relative to the assets root.
std::shared_ptr<ScenePlan> ParsePlanFile(const std::filesystem::path& path, PlanKind kind, std::string name);

}  // namespace eng::data
