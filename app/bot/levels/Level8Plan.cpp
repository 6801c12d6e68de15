// Level 8: three passes, each the same: walk to the marker over the supply box shown in the
// storage room and aim at the box to pick it up, walk to the marker at the empty shelf, then
// drag the open box's products onto that shelf's drop point until the box is empty.
#include "app/bot/levels/LevelPlans.h"

#include <string>

namespace app::bot {

LevelPlan Level8Plan() {
  LevelPlan plan{"Level8", {}, {}, {}};
  const std::string products[] = {"P1", "P3", "P6"};  // the level's products to fill, shelf by shelf
  for (int j = 0; j < 3; ++j) {
    const std::string box = "LevelManager/Level8/Boxes/Box" + std::to_string(j);
    const std::string shelf = "Level8Shelves/Shelf" + std::to_string(j);
    plan.markers.push_back({box + "/Marker", 1.4f, box, ""});
    plan.markers.push_back({"LevelManager/Level8/ShelfPoint" + std::to_string(j), 0.4f, "", ""});
    plan.drags.push_back({"Player/Rig/Avatar/RightHand/HandItems/Box/Products/" + products[j], shelf + "/Rack1/DropPoint",
                          "Hold and drag the items to drop on empty shelf"});
  }
  return plan;
}

}  // namespace app::bot
