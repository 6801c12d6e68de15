// The checkout sequence: taking the seat, greeting, scanning, billing and payment.
#include "game/checkout/CashCounterManager.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/characters/AiAnimationNames.h"
#include "game/characters/AiCharHandler.h"
#include "game/characters/PlayerManager.h"
#include "game/checkout/BarCodeScaner.h"
#include "game/checkout/ButtonPressAction.h"
#include "game/checkout/ProductManager.h"
#include "game/core/CashSystem.h"
#include "game/core/GameManager.h"
#include "game/presentation/CinCamHandler.h"
#include "game/ui/AudioController.h"
#include "game/ui/CashFly.h"

namespace game {

namespace {

// Shot indices of counterInterectCams and activitiesCam.
enum CounterShot { kSeatWide, kSeatClose, kSeated, kCashCollected };
// Each value is the index of a shot in the scene's camera list, so the enumerators and the list
// must be reordered together.
enum ActivityShot { kCustomer, kScanning, kPrintButton, kPrinting };

constexpr float kBillOutSeconds = 2;
constexpr float kBillHandOverSeconds = 1;
constexpr float kBillAboveCustomer = 1;
constexpr float kCashFlightSeconds = 1;
constexpr float kScanWaitSeconds = 5;  // the scan itself takes 4.8 s
constexpr float kThanksSeconds = 2;

void Show(const eng::Ref<eng::Button>& button, bool v) {
  if (button) button->gameObject()->SetActive(v);
}

}  // namespace

// Gives each counter's interaction point a callback carrying its list index, which is the counter
// id. An empty slot is skipped without shifting the ids after it.
void CashCounterManager::Awake() {
  totalCashAmount = 0;
  for (size_t k = 0; k < cashcounters.size(); ++k) {
    CashCounterInfo* counter = cashcounters[k].get();
    if (!counter || !counter->interectionPoint) continue;
    counter->interectionPoint->SetOnActionPerfom([self = eng::Ref<CashCounterManager>(this), k] {
      if (self) self->InterectedWithCounter(static_cast<int>(k));
    });
  }
}

// Records the bill's resting pose, which StartBilling restores after the hand-over so that the
// next bill starts from the same place.
void CashCounterManager::Start() {
  if (!generatedBill) return;
  billDefaultPos = generatedBill->transform().position();
  billDefaultRotation = generatedBill->transform().rotation();
}

// Null for an index outside the list or for an empty slot, so callers test the result. With two
// counters, ids 0 and 1 are in range and 2 gives null.
CashCounterInfo* CashCounterManager::CurrentCounter() const {
  if (currentCounterInUse < 0 || currentCounterInUse >= static_cast<int>(cashcounters.size())) return nullptr;
  return cashcounters[static_cast<size_t>(currentCounterInUse)].get();
}

// Does nothing while cch is unset, which lasts until SwitchToCounterView fetches it, or when the
// list is too short for the index.
void CashCounterManager::SetShot(const std::vector<eng::Ref<eng::GameObject>>& shots, size_t index,
                                 float blendSeconds) {
  if (cch && index < shots.size()) cch->SetCinCam(shots[index].get(), blendSeconds);
}

void CashCounterManager::EnableCounterForInterection(int id) {
  if (id < 0 || id >= static_cast<int>(cashcounters.size()) || !cashcounters[static_cast<size_t>(id)]) return;
  CashCounterInfo& counter = *cashcounters[static_cast<size_t>(id)];
  if (counter.counterAreaEnterTrigger) counter.counterAreaEnterTrigger->SetActive(true);
  if (counter.naviagtionPoint) counter.naviagtionPoint->SetActive(true);
  // The seat flag outlives a checkout so that further customers can be served, and clearing it
  // here is what lets a counter be used again. A call made while a checkout runs leaves the flag
  // set, and it stays set until a later call.
  if (!serving_) seated_ = false;
}

void CashCounterManager::InterectedWithCounter(int counterId) {
  // A second use while seated would run a second checkout and pay twice.
  if (seated_ || serving_) return;
  if (counterId < 0 || counterId >= static_cast<int>(cashcounters.size())) return;
  // Set before the coroutine starts, because serving_ turns true only after about 4 s of camera
  // moves. Until then this flag alone turns away a second use.
  seated_ = true;
  // SwitchToCounterView finds its counter through this index, so it is stored first.
  currentCounterInUse = counterId;
  StartCoroutine(SwitchToCounterView());
  CashCounterInfo* counter = CurrentCounter();
  if (!counter) return;
  if (counter->naviagtionPoint) counter->naviagtionPoint->SetActive(false);
  if (counter->counterAreaEnterTrigger) counter->counterAreaEnterTrigger->SetActive(false);
  if (counter->counterBillingScreen.screenCanvas) counter->counterBillingScreen.screenCanvas->SetActive(true);
}

// Starts a checkout without the seating shots. pM and cch are stored by SwitchToCounterView, so
// without an earlier seating this logs an error and starts nothing. The sequence only reads
// currentCustomer and currentcustomerproduct, which must describe the new customer by the time
// scanning begins.
void CashCounterManager::StartCheckOutProcessMEthod() {
  if (!seated_ || !pM || !cch) {
    eng::Log::Error("CashCounterManager: the next customer needs a player seated at the counter.");
    return;
  }
  SetShot(counterInterectCams, kSeated, 1);
  StartCoroutine(StartCheckOutProcess());
}

eng::Routine CashCounterManager::ButtonPressAction(eng::Ref<eng::Button> button, std::function<void()> callback) {
  // The qualifier is needed: the bare name would find this member and call it again without end.
  return game::ButtonPressAction(std::move(button), std::move(callback));
}

AiCharHandler* CashCounterManager::Twin() const { return pM ? pM->PlayerAi() : nullptr; }

BarCodeScaner* CashCounterManager::Scanner() const {
  CashCounterInfo* counter = CurrentCounter();
  return counter ? counter->barCodeScanner.get() : nullptr;
}

eng::Routine CashCounterManager::SwitchToCounterView() {
  pM = PlayerManager::Instance();
  CashCounterInfo* counter = CurrentCounter();
  if (pM) {
    pM->PlayerControlerToCinCam(true);
    if (counter && counter->playerSitPosition) pM->SetPlayerAiToPosition(counter->playerSitPosition->transform());
    pM->SwichPlayerToAi(true);
    if (AiCharHandler* twin = Twin()) twin->PlayAnimation(AiAnimationNames::Sit_nType);
  }
  cch = CinCamHandler::Instance();
  SetShot(counterInterectCams, kSeatWide, 2);
  co_await eng::WaitForSeconds(2);
  SetShot(counterInterectCams, kSeatClose, 1);
  co_await eng::WaitForSeconds(1);
  SetShot(counterInterectCams, kSeated, 1);
  // The twin stays on screen, seated, and works the scanner herself.
  co_await eng::WaitForSeconds(1);
  co_await StartCheckOutProcess();
}

// Runs one customer's checkout. Each stage awaits the next, so this routine ends only after
// StartBilling has finished, and that is also where serving_ is cleared.
eng::Routine CashCounterManager::StartCheckOutProcess() {
  serving_ = true;
  // Total and row index restart with the screen. Otherwise a total of 12 left from one customer
  // and a purchase of 5 by the next would pay out 17.
  totalCashAmount = 0;
  nextProductIndex = 0;
  if (CashCounterInfo* counter = CurrentCounter()) counter->counterBillingScreen.ResetUi();
  Show(CheckCustomerBtn, true);
  if (CheckCustomerBtn) StartButtonPulse(*CheckCustomerBtn, checkCustomerPulse_);
  co_await ButtonPressAction(CheckCustomerBtn, [this] { Show(CheckCustomerBtn, false); });
  co_await eng::WaitForSeconds(1);
  SetShot(activitiesCam, kCustomer, 1);
  co_await eng::WaitForSeconds(1);
  // The twin sits on screen; the avatar, whose bubble this once was, is hidden.
  if (AiCharHandler* twin = Twin()) twin->ShowDialogue(kGreeting);
  Show(machineStartIndicator, true);
  co_await ButtonPressAction(machineStartIndicator, [this] {
    if (AiCharHandler* twin = Twin()) twin->HideDialogue();
    Show(machineStartIndicator, false);
  });
  co_await StartScanning();
}

// The products are the children of the trolley's first child, not of the trolley itself. Without a
// customer, trolley or holder the list is empty, and StartScanning goes straight on to a bill of
// 0.
std::vector<eng::Ref<eng::GameObject>> CashCounterManager::BasketProducts() const {
  std::vector<eng::Ref<eng::GameObject>> products;
  if (!currentCustomer || !currentCustomer->currentTrolly || currentCustomer->currentTrolly->childCount() == 0)
    return products;
  eng::GameObject* holder = currentCustomer->currentTrolly->GetChild(0);
  for (int i = 0; i < holder->childCount(); ++i) products.emplace_back(holder->GetChild(i));
  return products;
}

ProductDetail CashCounterManager::BoughtProduct(size_t i) const {
  ProductManager* catalogue = ProductManager::Instance();
  if (i >= currentcustomerproduct.size() || !catalogue) return {};
  return catalogue->GetProductDetail(currentcustomerproduct[i]);
}

eng::Routine CashCounterManager::StartScanning() {
  SetShot(activitiesCam, kScanning, 2);
  // Taken first: each product leaves the basket while the list is walked.
  const std::vector<eng::Ref<eng::GameObject>> products = BasketProducts();
  // The i-th model in the basket is billed as the i-th entry of currentcustomerproduct, so both
  // need the same order. With three models and two entries, the third scan adds a nameless row at
  // price 0; entries beyond the models are not billed.
  for (size_t i = 0; i < products.size(); ++i) co_await ScanProduct(products[i], i);
  if (currentCustomer) currentCustomer->DisableBasket();
  co_await StartBilling();
}

eng::Routine CashCounterManager::ScanProduct(eng::Ref<eng::GameObject> product, size_t i) {
  CashCounterInfo* counter = CurrentCounter();
  // Takes the product out of the basket, so it is no longer a child there when StartScanning
  // disables the basket.
  if (product && currentCustomer) product->SetParent(currentCustomer->gameObject()->parent(), true);
  if (counter) counter->TweenProductFromStartToEnd(product.get());
  // This wait and the 0.4 s one below add up to kSlideDelaySeconds plus kSlideSeconds, 1.4 s, so
  // the scan button appears as the slide ends.
  co_await eng::WaitForSeconds(1);
  if (BarCodeScaner* scanner = Scanner()) scanner->ShowScannerArrow();
  co_await eng::WaitForSeconds(0.4f);
  Show(scannerBtn, true);
  co_await ButtonPressAction(scannerBtn, [this] {
    BarCodeScaner* scanner = Scanner();
    if (scanner) scanner->DisableArrow();
    Show(scannerBtn, false);
    if (scanner) scanner->StartScaning(kScanSeconds, nullptr);
  });
  // StartScaning is given no callback, so this fixed wait alone holds the product until the scan
  // is over. A longer scan needs a longer kScanWaitSeconds.
  co_await eng::WaitForSeconds(kScanWaitSeconds);
  if ((counter = CurrentCounter())) counter->MoveScannedItemToDestination();
  AddScanedItem(BoughtProduct(i));
  co_await eng::WaitForSeconds(1);
}

// Prices of 5 and 7 fill rows 0 and 1 and show totals of 5 and then 12. Without a counter nothing
// is displayed, but the total still grows.
void CashCounterManager::AddScanedItem(const ProductDetail& detail) {
  CashCounterInfo* counter = CurrentCounter();
  if (counter) counter->counterBillingScreen.UpdateProductDetail(nextProductIndex, detail.p_name, detail.price, detail.p_Image);
  totalCashAmount += detail.price;
  if (counter) counter->counterBillingScreen.ShowTotal(totalCashAmount);
  nextProductIndex += 1;
}

eng::Routine CashCounterManager::StartBilling() {
  co_await eng::WaitForSeconds(0.1f);
  SetShot(activitiesCam, kPrintButton, 2);
  Show(generateBillBtn, true);
  co_await ButtonPressAction(generateBillBtn, [this] { Show(generateBillBtn, false); });
  SetShot(activitiesCam, kPrinting, 2);
  co_await eng::WaitForSeconds(1);
  // The tween is not awaited; the wait below uses the same constant, so both must keep sharing it.
  if (generatedBill) eng::tween::LocalMoveY(generatedBill->transform(), kBillLocalHeight, kBillOutSeconds);
  AudioController::Instance()->PlaySfx(ClipName::billGenerated);
  co_await eng::WaitForSeconds(kBillOutSeconds);
  SetShot(activitiesCam, kCustomer, 1);
  co_await eng::WaitForSeconds(1);
  if (generatedBill && currentCustomer)
    eng::tween::Move(generatedBill->transform(), currentCustomer->transform().position() + eng::Vec3{0, kBillAboveCustomer, 0},
                     kBillHandOverSeconds);
  co_await eng::WaitForSeconds(kBillHandOverSeconds);
  // Comes after the full hand-over time, so that the finished tween no longer moves the bill away
  // from its resting pose.
  if (generatedBill) generatedBill->transform().SetPositionAndRotation(billDefaultPos, billDefaultRotation);
  if (currentCustomer) currentCustomer->GiveCash(true);
  co_await eng::WaitForSeconds(1);
  co_await CollectCash();
  SetShot(counterInterectCams, kCashCollected, 1);
  co_await eng::WaitForSeconds(1);
  if (GameManager* gm = GameManager::Instance(); gm && gm->cashFlyingCanvas)
    gm->cashFlyingCanvas->ShowFlyingCash(totalCashAmount);
  // The payment does not depend on the flying-cash display above, which is skipped when there is
  // no canvas.
  CashSystem::AddCash(totalCashAmount);
  co_await eng::WaitForSeconds(0.2f);
  SetShot(activitiesCam, kCustomer, 1);
  co_await eng::WaitForSeconds(1);
  if (thanksMsg) thanksMsg->SetActive(true);
  co_await eng::WaitForSeconds(kThanksSeconds);
  if (thanksMsg) thanksMsg->SetActive(false);
  // Cleared together with raising DoneWithCustomer, with no wait between them, so whoever sees the
  // flag can free the seat through EnableCounterForInterection at once.
  serving_ = false;
  DoneWithCustomer = true;
  if (cashObj) cashObj->SetActive(false);
}

eng::Routine CashCounterManager::CollectCash() {
  Show(collectCashBtn, true);
  co_await ButtonPressAction(collectCashBtn, [this] {
    Show(collectCashBtn, false);
    CashCounterInfo* counter = CurrentCounter();
    if (cashObj) {
      // Without a hand transform the cash flies from wherever it last was.
      if (eng::Transform* hand = currentCustomer ? currentCustomer->GetHandTransform() : nullptr)
        cashObj->transform().SetPosition(hand->position());
      cashObj->SetActive(true);
      if (counter && counter->cashBoxPosition)
        eng::tween::Move(cashObj->transform(), counter->cashBoxPosition->transform().position(), kCashFlightSeconds);
    }
    // Ends the giving state that StartBilling began with GiveCash(true).
    if (currentCustomer) currentCustomer->GiveCash(false);
    AudioController::Instance()->PlaySfx(ClipName::cashCollect);
  });
}

}  // namespace game
