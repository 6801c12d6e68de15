#include "game/levels/TemplateChecks.h"

#include "game/interaction/AreaEnterTrigger.h"

namespace game {

void TemplateChecks::Need(bool ok, const std::string& what) {
  if (!ok) problems.push_back(level_ + ": " + what);
}

void TemplateChecks::NeedShots(const std::vector<eng::Ref<eng::VirtualCamera>>& shots, size_t count) {
  Need(shots.size() >= count, "levelsCinCams holds " + std::to_string(shots.size()) + " shot(s); the script uses " +
                                  std::to_string(count));
  for (size_t i = 0; i < shots.size(); ++i) Need(static_cast<bool>(shots[i]), "levelsCinCams[" + std::to_string(i) + "] is not set");
}

void TemplateChecks::NeedDestination(const eng::Ref<eng::GameObject>& marker, const std::string& name) {
  NeedSet(marker, name);
  if (marker) Need(marker->GetComponent<AreaEnterTrigger>() != nullptr, name + " has no AreaEnterTrigger to report the arrival");
}

void TemplateChecks::NeedChild(const eng::GameObject& object, int index, const std::string& what) {
  Need(object.childCount() > index, object.name() + " has no child " + std::to_string(index) + " (" + what + ")");
}

}  // namespace game
