// Registers the product catalogue, its records, the shelves' product rows and the barcode scanner.
#include "game/checkout/CheckoutTypes.h"

#include "engine/data/Registry.h"
#include "game/checkout/BarCodeScaner.h"
#include "game/checkout/CashCounterInfo.h"
#include "game/checkout/CashCounterManager.h"
#include "game/checkout/ProductManager.h"
#include "game/checkout/ProductRow.h"

namespace game {

namespace {

// The strings are the names under which data files set these members, so renaming one also means
// changing the files that use it.
void RegisterCatalogue(eng::data::ComponentRegistry& registry) {
  // An id added to ProductId needs its own pair here before data can name it.
  registry.Enum<ProductId>({{ProductId::P1, "P1"},
                            {ProductId::P2, "P2"},
                            {ProductId::P3, "P3"},
                            {ProductId::P4, "P4"},
                            {ProductId::P5, "P5"},
                            {ProductId::P6, "P6"},
                            {ProductId::P7, "P7"},
                            {ProductId::P8, "P8"},
                            {ProductId::P9, "P9"}});
  // Record describes a plain value held inside another type, Register a component. The picture
  // comes before the detail that contains it, and the detail before the manager that lists it;
  // keep to that order when adding types.
  registry.Record<ProductPicture>("ProductPicture")
      .Field("sprite", &ProductPicture::sprite)
      .Field("color", &ProductPicture::color);
  registry.Record<ProductDetail>("ProductDetail")
      .Field("p_name", &ProductDetail::p_name)
      .Field("p_Id", &ProductDetail::p_Id)
      .Field("price", &ProductDetail::price)
      .Field("p_Image", &ProductDetail::p_Image)
      .Field("p_3D_Object", &ProductDetail::p_3D_Object);
  // The four methods take no arguments, so DropProductInLevel8Rack gets its shelf from the static
  // curLevel8Shelf. That index is not registered: code has to set it, and it starts at 0.
  registry.Register<ProductManager>("ProductManager")
      .Field("productDetail", &ProductManager::productDetail)
      .Field("level1ProductShelf", &ProductManager::level1ProductShelf)
      .Field("level8ProductShelfs", &ProductManager::level8ProductShelfs)
      .Method("DisableLevel1RackSpecificPRoduct", &ProductManager::DisableLevel1RackSpecificPRoduct)
      .Method("DropProductInLevel1Rack", &ProductManager::DropProductInLevel1Rack)
      .Method("DisableLevel8Racks", &ProductManager::DisableLevel8Racks)
      .Method("DropProductInLevel8Rack", &ProductManager::DropProductInLevel8Rack);
  // ProductRow reads these four only in Awake, so changing them later does not rebuild the row.
  registry.Register<ProductRow>("ProductRow")
      .Field("product", &ProductRow::product)
      .Field("count", &ProductRow::count)
      .Field("spacing", &ProductRow::spacing)
      .Field("lodDistance", &ProductRow::lodDistance);
}

// StartScaning has no entry here: ScanProduct calls it directly with a duration and a callback
// argument. ShowScannerArrow and DisableArrow are called from there as well as being registered.
void RegisterScanner(eng::data::ComponentRegistry& registry) {
  registry.Register<BarCodeScaner>("BarCodeScaner")
      .Field("barCodeHandle", &BarCodeScaner::barCodeHandle)
      .Field("barcodeHandleRayHolder", &BarCodeScaner::barcodeHandleRayHolder)
      .Field("barCodeHandleRayImg", &BarCodeScaner::barCodeHandleRayImg)
      .Field("rayRotationAngle", &BarCodeScaner::rayRotationAngle)
      .Field("rayMovementTime", &BarCodeScaner::rayMovementTime)
      .Field("rayFadeDuration", &BarCodeScaner::rayFadeDuration)
      .Field("barCodeYMovementCurve", &BarCodeScaner::barCodeYMovementCurve)
      .Field("barCodeEndPosition", &BarCodeScaner::barCodeEndPosition)
      .Field("barCodeTweenTime", &BarCodeScaner::barCodeTweenTime)
      .Field("initPositionUp", &BarCodeScaner::initPositionUp)
      .Field("scannerTutArrow", &BarCodeScaner::scannerTutArrow)
      .Method("ShowScannerArrow", &BarCodeScaner::ShowScannerArrow)
      .Method("DisableArrow", &BarCodeScaner::DisableArrow)
      .Method("ShowScannerRay", &BarCodeScaner::ShowScannerRay);
}

void RegisterCounter(eng::data::ComponentRegistry& registry) {
  // The billing screen is held by value in CashCounterInfo, not through a Ref, so it is a record
  // filled in as part of its counter.
  registry.Record<BillingScreenUi>("BillingScreenUi")
      .Field("screenCanvas", &BillingScreenUi::screenCanvas)
      .Field("totalAmount", &BillingScreenUi::totalAmount)
      .Field("itemsDetaileBar", &BillingScreenUi::itemsDetaileBar)
      .Field("itemsImages", &BillingScreenUi::itemsImages);
  // currentScanningProduct is left out because it gets its value at run time.
  registry.Register<CashCounterInfo>("CashCounterInfo")
      .Field("interectionPoint", &CashCounterInfo::interectionPoint)
      .Field("counterAreaEnterTrigger", &CashCounterInfo::counterAreaEnterTrigger)
      .Field("naviagtionPoint", &CashCounterInfo::naviagtionPoint)
      .Field("playerSitPosition", &CashCounterInfo::playerSitPosition)
      .Field("counterBillingScreen", &CashCounterInfo::counterBillingScreen)
      .Field("productSlideStartPoint", &CashCounterInfo::productSlideStartPoint)
      .Field("productSlideEndPoint", &CashCounterInfo::productSlideEndPoint)
      .Field("productDestinationPoint", &CashCounterInfo::productDestinationPoint)
      .Field("barCodeScanner", &CashCounterInfo::barCodeScanner)
      .Field("cashBoxPosition", &CashCounterInfo::cashBoxPosition);
  // Order matters in three of these lists. A position in cashcounters is the id that
  // EnableCounterForInterection takes, and the two camera lists must follow CounterShot and
  // ActivityShot: the second entry of activitiesCam, for example, is the scanning shot. State that
  // belongs to a running checkout, such as currentCustomer, currentcustomerproduct, the total and
  // DoneWithCustomer, is not registered and is set from code.
  registry.Register<CashCounterManager>("CashCounterManager")
      .Field("cashcounters", &CashCounterManager::cashcounters)
      .Field("generatedBill", &CashCounterManager::generatedBill)
      .Field("counterInterectCams", &CashCounterManager::counterInterectCams)
      .Field("activitiesCam", &CashCounterManager::activitiesCam)
      .Field("thanksMsg", &CashCounterManager::thanksMsg)
      .Field("CheckCustomerBtn", &CashCounterManager::CheckCustomerBtn)
      .Field("machineStartIndicator", &CashCounterManager::machineStartIndicator)
      .Field("scannerBtn", &CashCounterManager::scannerBtn)
      .Field("generateBillBtn", &CashCounterManager::generateBillBtn)
      .Field("collectCashBtn", &CashCounterManager::collectCashBtn)
      .Field("cashObj", &CashCounterManager::cashObj)
      .Method("EnableCounterForInterection", &CashCounterManager::EnableCounterForInterection)
      .Method("StartCheckOutProcessMEthod", &CashCounterManager::StartCheckOutProcessMEthod);
}

}  // namespace

// The one function here visible to other files. A new checkout type goes into one of the three
// helpers, and a new helper has to be called from here.
void RegisterCheckoutTypes(eng::data::ComponentRegistry& registry) {
  RegisterCatalogue(registry);
  RegisterScanner(registry);
  RegisterCounter(registry);
}

}  // namespace game
