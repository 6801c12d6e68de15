// Level 9: walk to each piece of trash as its marker shows and aim at it to pick it up, then to
// the marker inside the front doors, and out through them into the trash bin's area, where the
// interaction button throws the box away.
#include "app/bot/levels/LevelPlans.h"

namespace app::bot {

LevelPlan Level9Plan() {
  LevelPlan plan{"Level9", {}, {}, {}};
  for (const char* piece : {"Piece0", "Piece1", "Piece2", "Piece3"}) {
    const std::string path = std::string("LevelManager/Level9/Trash/") + piece;
    plan.markers.push_back({path + "/Marker", 1.4f, path, ""});
  }
  plan.markers.push_back({"LevelManager/Level9/FrontDoorIndicator", 0.3f, "", ""});
  plan.markers.push_back({"LevelManager/Level9/TrashBinArea", 0.3f, "", ""});
  return plan;
}

}  // namespace app::bot
