// Level 4: walk up to the woman whenever she asks for help and face her; walk to the marker
// at the storage area, aim at the storage door to open it, then at the security system to use
// it. The security cameras end on the phone, which no marker points at: the bot remembers where
// the phone's shot showed it, walks there and aims at it to pick it up, stopping 2 m short as a
// player would: the view does not look down at the floor by her feet. The scan button is
// pressed like the checkout's, by its name.
#include "app/bot/levels/LevelPlans.h"

namespace app::bot {

LevelPlan Level4Plan() {
  const std::string door = "World/Store/StorageRoomDoor/Leaf";
  const std::string security = "LevelManager/Level4/SecurityArea";
  return {"Level4",
          {
              {"LevelManager/Level4/Woman/Indicator", 1.3f, "LevelManager/Level4/Woman/InteractionArea", ""},
              {"LevelManager/Level4/StorageIndicator", 0.4f, "", ""},
              {door, 2.2f, door, "Open the door to enter in Storage Area!"},
              {security, 1.4f, security, ""},
          },
          {},
          {
              {"Cam3Aisle2", "LevelManager/Level4/PhoneHolder/PhoneModel", 2.0f,
               "A mobile is found on floor lets go grab it!"},
          }};
}

}  // namespace app::bot
