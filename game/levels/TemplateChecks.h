// The rules the story levels' template checks are written in. Each rule adds a problem that
// names the reference, child or count the level's script relies on, so a short template is an
// error of the asset check (and keeps the level from starting) instead of a crash or a level
// that waits for ever.
#pragma once

#include <string>
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class TemplateChecks {
 public:
  explicit TemplateChecks(std::string level) : level_(std::move(level)) {}

  // `ok`, or the problem "<level>: <what>".
  void Need(bool ok, const std::string& what);
  // The reference is set.
  template <class T>
  void NeedSet(const eng::Ref<T>& ref, const std::string& name) {
    Need(static_cast<bool>(ref), name + " is not set");
  }
  // The scene manager was found.
  void NeedManager(const void* manager, const std::string& name) { Need(manager != nullptr, "the scene has no " + name); }
  // At least `count` shots, each set.
  void NeedShots(const std::vector<eng::Ref<eng::VirtualCamera>>& shots, size_t count);
  // A destination marker whose area reports the arrival.
  void NeedDestination(const eng::Ref<eng::GameObject>& marker, const std::string& name);
  // `object` has a child at `index`, named `what` in the problem.
  void NeedChild(const eng::GameObject& object, int index, const std::string& what);

  std::vector<std::string> problems;

 private:
  std::string level_;
};

}  // namespace game
