// Level 6: with empty hands walk to the pile under its marker and aim at a box, stopping 1.8 m
// from the pile's middle: nearer, a box at its edge lies too far down for the view under the
// storage room's ceiling; with a box in hand walk to the first lit spot of the storage shelves
// and aim at it. The lit spots come
// first: they show only while a box is carried, and the pile's marker only while none is.
#include "app/bot/levels/LevelPlans.h"

namespace app::bot {

LevelPlan Level6Plan() {
  const std::string litSpot = "World/Store/StorageRoom/StorageShelf/Spots/*/Highlight";
  return {"Level6",
          {
              {litSpot, 1.4f, litSpot, ""},
              {"LevelManager/Level6/BoxesIndicator", 1.8f, "LevelManager/Level6/DeliveredBoxes/*", ""},
          },
          {},
          {}};
}

}  // namespace app::bot
