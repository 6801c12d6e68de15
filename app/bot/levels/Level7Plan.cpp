// Level 7: once the counter is armed, walk to its till and aim at it to sit down; both
// checkouts are then served from the seat through the checkout's own buttons.
#include "app/bot/levels/LevelPlans.h"

namespace app::bot {

LevelPlan Level7Plan() {
  return {"Level7",
          {
              {"CashCounters/CashCounter0/NavigationMarker", 1.2f, "CashCounters/CashCounter0/InteractionArea/Till", ""},
          },
          {},
          {}};
}

}  // namespace app::bot
