// A parsed scene or template file: everything needed to build it, with no engine object made
// yet, so parsing can run on a worker thread. Component field values stay JSON values until the
// plan is built, as field readers run on the main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/ReadContext.h"
#include "engine/data/Registry.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace eng {
struct ScenePlan;
}

namespace eng::data {

// One field of a component: the reader found in the registry and the value from the file.
struct FieldPlan {
  std::string key;
  const TypeInfo::FieldReader* reader;
  Json value;
};

struct ComponentPlan {
  const TypeInfo* type = nullptr;
  bool enabled = true;
  uint32_t index = 0;       // place in the file's "components" list, for error texts
  uint32_t firstField = 0;  // into ScenePlan::fields
  uint32_t fieldCount = 0;
};

// The object keys an instance of a template may set over the template root's own values.
enum ObjectKey : uint8_t {
  kKeyName = 1 << 0,
  kKeyActive = 1 << 1,
  kKeyTag = 1 << 2,
  kKeyLayer = 1 << 3,
  kKeyPosition = 1 << 4,
  kKeyRotation = 1 << 5,
  kKeyScale = 1 << 6,
};

struct ObjectPlan {
  std::string name = "GameObject";
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  Vec3 position;
  Quat rotation;
  Vec3 scale = Vec3::One();
  std::vector<ComponentPlan> components;
  std::vector<ObjectPlan> children;
  // An instance of a template ({"template": "Folder/file", ...}): built as the template's root
  // with the keys in `given` taken from this plan.
  std::shared_ptr<const ScenePlan> instanceOf;
  std::string templateName;
  uint8_t given = 0;
};

enum class PlanKind { Scene, Template };

}  // namespace eng::data

namespace eng {

struct ScenePlan {
  data::PlanKind kind = data::PlanKind::Scene;
  std::string name;     // the scene's name, or the template's file name without ".json"
  std::string file;     // the file relative to the assets root, as error texts name it
  data::Json settings;  // a scene's optional "settings" object, else null
  std::vector<data::ObjectPlan> roots;
  std::vector<data::FieldPlan> fields;
  // The objects a build of the plan makes, every template instance in it expanded.
  size_t objectCount = 0;
  // Problems found while parsing. A plan with errors is never loaded; the asset checker still
  // builds what could be read, to find the file's unresolved references too.
  std::vector<data::DataError> errors;

  bool ok() const { return errors.empty(); }
};

namespace data {

// True when an object of the plan carries a component registered as `typeName`.
bool PlanHolds(const ScenePlan& plan, std::string_view typeName);

}  // namespace data

}  // namespace eng
