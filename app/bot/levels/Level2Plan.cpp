// Level 2: walk to the marker at the door, then to the opening tag and aim at it to turn it,
// later to the marker at the cash counter and, once the counter is armed, to its till to sit
// down. The till's marker comes first: with `skip` the counter marker stays up.
#include "app/bot/levels/LevelPlans.h"

namespace app::bot {

LevelPlan Level2Plan() {
  return {"Level2",
          {
              {"LevelManager/Level2/StoreOpeningIndicator", 0.4f, "", ""},
              {"World/Store/OpeningTag/Indicator", 1.6f, "World/Store/OpeningTag/Board", ""},
              {"CashCounters/CashCounter0/NavigationMarker", 1.2f, "CashCounters/CashCounter0/InteractionArea/Till", ""},
              {"LevelManager/Level2/CounterIndicator", 0.4f, "", ""},
          },
          {},
          {}};
}

}  // namespace app::bot
