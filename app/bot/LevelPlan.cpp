#include "app/bot/LevelPlan.h"

#include <array>

#include "app/bot/levels/LevelPlans.h"

namespace app::bot {

const LevelPlan* FindLevelPlan(std::string_view level) {
  static const std::array plans{Level1Plan(), Level2Plan(), Level3Plan(), Level4Plan(), Level5Plan(), Level6Plan(),
                                Level7Plan(), Level8Plan(), Level9Plan()};
  for (const LevelPlan& plan : plans)
    if (plan.level == level) return &plan;
  return nullptr;
}

}  // namespace app::bot
