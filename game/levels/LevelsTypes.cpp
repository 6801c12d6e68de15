#include "game/levels/LevelsTypes.h"

#include "game/checkout/BarCodeScaner.h"
#include "game/levels/Level1.h"
#include "game/levels/Level2.h"
#include "game/levels/Level3.h"
#include "game/levels/Level4.h"
#include "game/levels/Level5.h"
#include "game/levels/Level6.h"
#include "game/levels/Level7.h"
#include "game/levels/Level8.h"
#include "game/levels/Level9.h"
#include "game/levels/Level10.h"
#include "game/levels/Level_Preorder.h"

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
  registry.Register<Level3>("Level3")
      .Inherits(level)
      .Field("customer", &Level3::customer)
      .Field("customerPaths", &Level3::customerPaths)
      .Field("playerDialoguePos", &Level3::playerDialoguePos)
      .Field("collectedFlyBar", &Level3::collectedFlyBar)
      .Field("destinationIndicators", &Level3::destinationIndicators)
      .Field("counterPosition", &Level3::counterPosition)
      .Field("customerproductIds", &Level3::customerproductIds);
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
  registry.Register<Level7>("Level7")
      .Inherits(level)
      .Field("female_2", &Level7::female_2)
      .Field("male_2", &Level7::male_2)
      .Field("storeOutSidePoint", &Level7::storeOutSidePoint)
      .Field("femlaeCounterPosition", &Level7::femlaeCounterPosition)
      .Field("maleCustomersProductIds", &Level7::maleCustomersProductIds)
      .Field("femaleCustomersProductIds", &Level7::femaleCustomersProductIds)
      .Field("skip", &Level7::skip);
  registry.Register<Level8>("Level8")
      .Inherits(level)
      .Field("boxesOnStorage", &Level8::boxesOnStorage)
      .Field("productShelfPoint", &Level8::productShelfPoint)
      .Field("productsToFill", &Level8::productsToFill);
  registry.Register<Level9>("Level9")
      .Inherits(level)
      .Field("trashItems", &Level9::trashItems)
      .Field("frontDoorIndicator", &Level9::frontDoorIndicator)
      .Field("trashboxIndicator", &Level9::trashboxIndicator);
  registry.Register<Level10>("Level10").Inherits(level);
  registry.Register<Level_Preorder>("Level_Preorder")
      .Inherits(level)
      .Field("barCodeScaner", &Level_Preorder::barCodeScaner)
      .Field("level1Cams", &Level_Preorder::level1Cams)
      .Field("customer", &Level_Preorder::customer)
      .Field("customerWalkinTime", &Level_Preorder::customerWalkinTime)
      .Field("customerEndposition", &Level_Preorder::customerEndposition)
      .Field("trollyItems", &Level_Preorder::trollyItems)
      .Field("screenItemsText", &Level_Preorder::screenItemsText)
      .Field("billRecept", &Level_Preorder::billRecept)
      .Field("itemsInitPosition", &Level_Preorder::itemsInitPosition)
      .Field("itemsCentorPosition", &Level_Preorder::itemsCentorPosition)
      .Field("itemsEndPosition", &Level_Preorder::itemsEndPosition)
      .Field("thanksMsg", &Level_Preorder::thanksMsg)
      .Field("confetiRainbow", &Level_Preorder::confetiRainbow)
      .Field("CheckCustomerBtn", &Level_Preorder::CheckCustomerBtn)
      .Field("machineStartIndicator", &Level_Preorder::machineStartIndicator)
      .Field("scannerBtn", &Level_Preorder::scannerBtn)
      .Field("generateBillBtn", &Level_Preorder::generateBillBtn)
      .Field("collectCashBtn", &Level_Preorder::collectCashBtn);
}

}  // namespace game
