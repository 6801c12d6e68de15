// Level 1: walk to the marker before the storage room, aim at the storage door to open it, go
// in and aim at the supply box to pick it up, walk to the marker at the empty rack, then drag
// the box's products onto the shelf's drop point until the box is empty.
#include "app/bot/levels/LevelPlans.h"

namespace app::bot {

LevelPlan Level1Plan() {
  const std::string door = "World/Store/StorageRoomDoor/Leaf";
  const std::string box = "LevelManager/Level1/SupplyBox/Box";
  return {"Level1",
          {
              {"LevelManager/Level1/StoreDestinationIndicator", 0.4f, "", ""},
              {door, 2.2f, door, "Open the door to enter in Storage Area!"},
              {box, 1.4f, box, "Pick up the supply box!"},
              {"LevelManager/Level1/RackPositionIndicator", 0.4f, "", ""},
          },
          {
              {"Player/Rig/Avatar/RightHand/HandItems/Box/Products/P4", "Level1Shelf/Rack1/DropPoint",
               "Hold and drag the items to drop on empty shelf"},
          },
          {}};
}

}  // namespace app::bot
