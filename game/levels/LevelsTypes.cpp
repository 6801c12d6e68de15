#include "game/levels/LevelsTypes.h"

#include "game/levels/Level1.h"
#include "game/levels/Level2.h"
#include "game/levels/Level4.h"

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
  registry.Register<Level4>("Level4")
      .Inherits(level)
      .Field("customer_Male", &Level4::customer_Male)
      .Field("customer_Female", &Level4::customer_Female)
      .Field("femaleBasket", &Level4::femaleBasket)
      .Field("playerDialoguePosition", &Level4::playerDialoguePosition)
      .Field("destinationIndicators", &Level4::destinationIndicators)
      .Field("securityArea", &Level4::securityArea)
      .Field("mobileOnFloor", &Level4::mobileOnFloor)
      .Field("scanBtn", &Level4::scanBtn)
      .Field("skip", &Level4::skip);
}

}  // namespace game
