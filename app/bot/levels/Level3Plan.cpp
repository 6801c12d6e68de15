// Level 3: walk up to the customer while his help indicator shows and aim at him to use him,
// then lead him to the basket area and the three product sections, each marker in turn (he
// follows), and at the end to the cash counter's till to sit down.
#include "app/bot/levels/LevelPlans.h"

namespace app::bot {

LevelPlan Level3Plan() {
  const std::string customer = "LevelManager/Level3/Customer";
  return {"Level3",
          {
              {"CashCounters/CashCounter0/NavigationMarker", 1.2f, "CashCounters/CashCounter0/InteractionArea/Till", ""},
              {customer + "/Indicator", 1.6f, customer + "/InteractionArea", ""},
              {"LevelManager/Level3/Markers/BasketArea", 0.4f, "", ""},
              {"LevelManager/Level3/Markers/MilkSection", 0.4f, "", ""},
              {"LevelManager/Level3/Markers/ChipsSection", 0.4f, "", ""},
              {"LevelManager/Level3/Markers/DetergentSection", 0.4f, "", ""},
          },
          {},
          {}};
}

}  // namespace app::bot
