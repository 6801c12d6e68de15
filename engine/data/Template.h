// A template (prefab): a parsed template file, shared by everyone who loaded it. Cheap to copy;
// empty when the file was missing or broken. A field of type Template is written in data as
// "Folder/file" (a path under the assets root without ".json").
#pragma once

#include <memory>
#include <string>

#include "engine/data/Plan.h"
#include "engine/data/Registry.h"

namespace eng::data {

class Template {
 public:
  Template() = default;
  explicit Template(std::shared_ptr<const ScenePlan> plan) : plan_(std::move(plan)) {}

  explicit operator bool() const { return plan_ != nullptr; }
  // The file name without folder and ".json".
  const std::string& name() const;
  const ScenePlan* plan() const { return plan_.get(); }
  const std::shared_ptr<const ScenePlan>& sharedPlan() const { return plan_; }
  bool operator==(const Template& other) const { return plan_ == other.plan_; }

 private:
  std::shared_ptr<const ScenePlan> plan_;
};

template <>
struct FieldCodec<Template> {
  static bool Read(const Json& j, Template& out, ReadContext& ctx);
};

}  // namespace eng::data
