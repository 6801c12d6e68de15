// Level 5: after the phone call, walk to the marker before the storage room and aim at the
// storage door to open it, walk to the back-door marker once told to, and when told to collect
// the delivery aim at the truck's boxes, one after another, from the back door.
#include "app/bot/levels/LevelPlans.h"

namespace app::bot {

LevelPlan Level5Plan() {
  const std::string door = "World/Store/StorageRoomDoor/Leaf";
  const std::string truckBox = "World/LoadingBay/Truck/Boxes/*";
  return {"Level5",
          {
              {"LevelManager/Level5/StoreIndicator", 0.4f, "", ""},
              {door, 2.2f, door, "Recieve Delivery from Delivery service!"},
              {"LevelManager/Level5/BackDoorIndicator", 0.4f, "", "Quickly open the Back Door shutter"},
              {truckBox, 8.0f, truckBox, "Collect the Delivery boxes!"},
          },
          {},
          {}};
}

}  // namespace app::bot
