#include "game/levels/Level_Preorder.h"

#include <utility>

#include "engine/math/Quat.h"
#include "game/characters/AiAnimationNames.h"
#include "game/characters/AiCharHandler.h"
#include "game/characters/PlayerManager.h"
#include "game/checkout/BarCodeScaner.h"
#include "game/checkout/ButtonPressAction.h"
#include "game/core/CashSystem.h"
#include "game/core/GameManager.h"
#include "game/levels/TemplateCheck.h"
#include "game/presentation/CinCamHandler.h"
#include "game/presentation/InstructionBox.h"
#include "game/ui/CashFly.h"
#include "game/ui/LevelCompletePopup.h"

namespace game {

namespace {

constexpr eng::Vec3 kCustomerAtCounterRotation{0, 50, 0};
constexpr float kScanSeconds = 4;

eng::GameObject* Trolly(const AiCharHandler& customer) {
  return HandItem(customer.ai_handItemsInio.get(), ItemName::ShopingTrolly);
}

void Show(const eng::Ref<eng::Button>& button, bool v) { button->gameObject()->SetActive(v); }

}  // namespace

std::vector<std::string> Level_Preorder::TemplateProblems() const {
  TemplateCheck check;
  check.Set("playerInitPosition (the player's place at the till)", playerInitPosition);
  check.Set("barCodeScaner", barCodeScaner);
  check.Set("customerEndposition", customerEndposition);
  check.Set("screenItemsText", screenItemsText);
  check.Set("billRecept", billRecept);
  check.Set("itemsInitPosition", itemsInitPosition);
  check.Set("itemsCentorPosition", itemsCentorPosition);
  check.Set("itemsEndPosition", itemsEndPosition);
  check.Set("thanksMsg", thanksMsg);
  check.Set("confetiRainbow", confetiRainbow);
  check.Set("CheckCustomerBtn", CheckCustomerBtn);
  check.Set("machineStartIndicator", machineStartIndicator);
  check.Set("scannerBtn", scannerBtn);
  check.Set("generateBillBtn", generateBillBtn);
  check.Set("collectCashBtn", collectCashBtn);
  check.SetEntries("level1Cams", level1Cams, kShotCount);
  check.SetEntries("trollyItems", trollyItems, kTrollyItemCount);
  if (check.Set("customer", customer)) {
    check.Carries(*customer, ItemName::ShopingTrolly, "trolley", "customer");
    check.Set("customer's myDialogueBox", customer->myDialogueBox);
  }
  if (check.Manager<PlayerManager>("PlayerManager"))
    check.Set("the player manager's playerDialogueBox", PlayerManager::Instance()->playerDialogueBox);
  if (check.Manager<GameManager>("GameManager")) {
    const GameManager& gm = *GameManager::Instance();
    check.Set("the game manager's instructionBox", gm.instructionBox);
    check.Set("the game manager's cashFlyingCanvas", gm.cashFlyingCanvas);
    check.Set("the game manager's levelCompletePopup", gm.levelCompletePopup);
  }
  check.Manager<game::CinCamHandler>("CinCamHandler");
  return check.problems;
}

// The goods ride in the customer's trolley, which comes with the character's template.
void Level_Preorder::OnAwake() {
  eng::GameObject* trolly = Trolly(*customer);
  for (const auto& item : trollyItems) item->SetParent(trolly, false);
}

// Seated at the till, in the cinematic view, with the controls away until the level is over: the
// seat poses her and puts the scanner in her hand. The view opens where the first shot stands: the
// player's camera has not been placed behind the avatar yet, and a blend from there would fly
// through the floor and the shelves.
void Level_Preorder::OnStart() {
  Pm()->SetPlayerToPosition(playerInitPosition->transform());
  if (Pm()->tp_Animator) Pm()->tp_Animator->Play(AiAnimationNames::Sit_nType);
  Pm()->PlayerControlerToCinCam(true);
  CinCamHandler()->PlaceCameraBrainTo(level1Cams[0]->transform());
}

eng::Routine Level_Preorder::StartLevel() {
  co_await eng::WaitForEndOfFrame();
  co_await CustomerComesToTheCounter();
  co_await GreetAndScan();
  co_await BillAndPayment();
}

eng::Routine Level_Preorder::CustomerComesToTheCounter() {
  customer->gameObject()->SetActive(true);
  Shot(0, 2);
  co_await eng::WaitForSeconds(1);
  customer->MoveToPositionWithTrolly(customerEndposition->transform(), customerWalkinTime);
  Shot(1, customerWalkinTime);
  co_await eng::WaitForSeconds(customerWalkinTime);
  customer->RemoveTray();
  customer->PlayAnimation(AiAnimationNames::Idle);
  customer->RotateTo(kCustomerAtCounterRotation, 0.1f);
  co_await eng::WaitForSeconds(0.2f);
  customer->ShowDialogue(kCustomerLine);
  co_await eng::WaitForSeconds(3);
  CinCamHandler()->DisableLastCam();
  Shot(2, 0);
  co_await eng::WaitForSeconds(0.1f);
  customer->HideDialogue();
  Shot(3, 1.5f);
  co_await eng::WaitForSeconds(1.5f);
  Shot(4, 1.5f);
  co_await eng::WaitForSeconds(1.5f);
}

eng::Routine Level_Preorder::GreetAndScan() {
  InstructionBox()->ShowInstructionBox("Tend To Customer");
  Show(CheckCustomerBtn, true);
  StartButtonPulse(*CheckCustomerBtn, checkCustomerPulse_);
  co_await ButtonPressAction(CheckCustomerBtn, [this] {
    Show(CheckCustomerBtn, false);
    InstructionBox()->SetInstructionView(false);
    CinCamHandler()->DisableLastCam();
  });
  co_await eng::WaitForSeconds(1);
  Shot(2, 0);
  co_await eng::WaitForSeconds(0.1f);
  Shot(5, 2);
  co_await eng::WaitForSeconds(1);
  Pm()->playerDialogueBox->ShowMsg(kPlayerLine);
  Show(machineStartIndicator, true);
  co_await ButtonPressAction(machineStartIndicator, [this] {
    Pm()->playerDialogueBox->HideMsg();
    Show(machineStartIndicator, false);
  });
  Shot(6, 2);
  LayOutTrollyItems();
  co_await eng::WaitForSeconds(1);
  barCodeScaner->ShowScannerArrow();
  co_await eng::WaitForSeconds(0.4f);
  Show(scannerBtn, true);
  co_await ButtonPressAction(scannerBtn, [this] {
    barCodeScaner->DisableArrow();
    Show(scannerBtn, false);
    barCodeScaner->StartScaning(kScanSeconds, nullptr);
  });
  co_await eng::WaitForSeconds(5);
}

// Each product onto its place on the counter, upright.
void Level_Preorder::LayOutTrollyItems() {
  eng::GameObject* places[] = {itemsInitPosition.get(), itemsCentorPosition.get(), itemsEndPosition.get()};
  for (size_t i = 0; i < kTrollyItemCount; ++i) {
    eng::GameObject* item = trollyItems[i].get();
    item->SetParent(places[i], false);
    item->transform().localPosition = {};
    item->transform().localRotation = eng::Quat::Identity();
  }
}

eng::Routine Level_Preorder::BillAndPayment() {
  for (const auto& item : trollyItems) item->SetActive(false);
  Show(generateBillBtn, true);
  co_await ButtonPressAction(generateBillBtn, [this] { Show(generateBillBtn, false); });
  Shot(7, 0.2f);
  co_await eng::WaitForSeconds(0.2f);
  Shot(8, 2);
  co_await eng::WaitForSeconds(1);
  screenItemsText->SetActive(true);
  co_await eng::WaitForSeconds(1);
  billRecept->SetActive(true);
  co_await eng::WaitForSeconds(4);
  billRecept->SetActive(false);
  Shot(5, 2);
  co_await eng::WaitForSeconds(1);
  customer->GiveCash(true);
  co_await eng::WaitForSeconds(1);
  Show(collectCashBtn, true);
  co_await ButtonPressAction(collectCashBtn, [this] {
    Show(collectCashBtn, false);
    CashFlyingCanvas()->ShowFlyingCash(kPreorderPayment);
    CashSystem::AddCash(kPreorderPayment);
    customer->GiveCash(false);
    confetiRainbow->SetActive(true);
  });
  thanksMsg->SetActive(true);
  co_await eng::WaitForSeconds(4);
  thanksMsg->SetActive(false);
  LevelCompletePopup()->ShowLevelComplete(kPreorderPayment);
}

}  // namespace game
