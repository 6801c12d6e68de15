#include "game/levels/LevelsTypes.h"

#include "game/levels/Level1.h"
#include "game/levels/Level2.h"
#include "game/levels/Level5.h"
#include "game/levels/Level6.h"

namespace game {

void RegisterLevelsTypes(eng::data::ComponentRegistry& registry) {
  const eng::data::TypeInfo& level = *registry.Find("Level");
  registry.Register<Level1>("Level1")
      .Inherits(level)
      .Field("storeDestinationIndicator", &Level1::storeDestinationIndicator)
      .Field("rackPositionIndicator", &Level1::rackPositionIndicator)
      .Field("itemBox", &Level1::itemBox)
      .Field("playerRackPoint", &Level1::playerRackPoint)
      .Method("PlayerPickUpBox", &Level1::PlayerPickUpBox);
  registry.Register<Level2>("Level2")
      .Inherits(level)
      .Field("storeOpeningIndicator", &Level2::storeOpeningIndicator)
      .Field("playerDialoguePos", &Level2::playerDialoguePos)
      .Field("customer1", &Level2::customer1)
      .Field("customer1Paths", &Level2::customer1Paths)
      .Field("counterIndicator", &Level2::counterIndicator)
      .Field("customerproductIds", &Level2::customerproductIds)
      .Field("skip", &Level2::skip);
  registry.Register<Level5>("Level5")
      .Inherits(level)
      .Field("cellPhoneConversation", &Level5::cellPhoneConversation)
      .Field("storeIndicator", &Level5::storeIndicator)
      .Field("backDoorIndicator", &Level5::backDoorIndicator)
      .Field("collectedFlyAnimation", &Level5::collectedFlyAnimation)
      .Field("deliveredBoxes", &Level5::deliveredBoxes);
  registry.Register<Level6>("Level6")
      .Inherits(level)
      .Field("boxesIndicator", &Level6::boxesIndicator)
      .Field("allBoxes", &Level6::allBoxes)
      .Field("storageBoxesOnShelf", &Level6::storageBoxesOnShelf)
      .Field("isBoxPlacedOnShelf", &Level6::isBoxPlacedOnShelf);
}

}  // namespace game
