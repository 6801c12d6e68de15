// The level lifecycle and the routines level scripts are built from.
#include "game/core/Level.h"

#include "engine/core/Log.h"
#include "game/characters/AiCharHandler.h"
#include "game/characters/PlayerManager.h"
#include "game/checkout/CashCounterManager.h"
#include "game/core/AdRequests.h"
#include "game/core/CashSystem.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/SharedPref.h"
#include "game/interaction/PlayerCamRayCaster.h"
#include "game/presentation/CinCamHandler.h"
#include "game/presentation/InstructionBox.h"
#include "game/ui/CashFly.h"
#include "game/ui/LevelCompletePopup.h"

namespace game {

// Supplies the steps a level script strings together with co_await, from the opening fade to the
// finish popup. Start launches the opening and the script's own StartLevel as two separate
// coroutines that meet only through canStartLevel. Later steps wait the same way, on flags set by
// area triggers, buttons and the checkout. Managers are looked up through their singletons when
// needed and tested for null, since a routine can outlast the objects it began with.
GameManager* Level::Gm() const { return GameManager::Instance(); }
PlayerManager* Level::Pm() const { return PlayerManager::Instance(); }
LevelManager* Level::Lm() const { return LevelManager::Instance(); }
CashCounterManager* Level::CcM() const { return CashCounterManager::Instance(); }

game::InstructionBox* Level::InstructionBox() const {
  GameManager* gm = Gm();
  return gm ? gm->instructionBox.get() : nullptr;
}

CashFly* Level::CashFlyingCanvas() const {
  GameManager* gm = Gm();
  return gm ? gm->cashFlyingCanvas.get() : nullptr;
}

game::LevelCompletePopup* Level::LevelCompletePopup() const {
  GameManager* gm = Gm();
  return gm ? gm->levelCompletePopup.get() : nullptr;
}

// Looked up on first need and kept in cch; a failed lookup is tried again on the next call.
game::CinCamHandler* Level::CinCamHandler() {
  if (!cch) cch = game::CinCamHandler::Instance();
  return cch.get();
}

void Level::Shot(size_t index, float blendSeconds) {
  if (index < levelsCinCams.size() && levelsCinCams[index] && CinCamHandler())
    CinCamHandler()->SetCinCam(levelsCinCams[index]->gameObject(), blendSeconds);
}

// A template the check finds wanting is not played (its script would wait for ever or read past
// a list): its problems are logged and only the opening runs, so the store is shown.
void Level::Awake() {
  for (const std::string& problem : TemplateProblems()) {
    eng::Log::Error("Level '" + gameObject()->name() + "' is not played: " + problem);
    playable_ = false;
  }
  if (playable_) OnAwake();
}

void Level::OnEnable() {
  if (playable_) OnEnabl();
}

void Level::Start() {
  if (playable_) OnStart();
  StartCoroutine(WaitForGameStart());
  if (playable_) StartCoroutine(StartLevel());
}

void Level::ReachedInArea() { iAmReached = true; }

void Level::StartWithPlayerView() {
  PlayerManager* pm = Pm();
  if (pm && playerInitPosition) pm->SetPlayerToPosition(playerInitPosition->transform());
  if (game::CinCamHandler* cam = CinCamHandler()) cam->SetCamBrainState(false);
  if (pm) pm->SwichPlayerToAi(false);
}

void Level::SetRayCasting(bool v) { PlayerCamRayCaster::allowRayDetection = v; }

eng::Routine Level::WaitForGameStart() {
  LevelManager* lm = Lm();
  // The starting view is set before the fade, so the tour at index 0 begins from it.
  if (lm && LevelManager::CurrentLevel() == 0) lm->SetIntroCamToInitPoint();
  game::CinCamHandler* cam = CinCamHandler();
  if (cam) cam->ShowScreenShift();
  // Without a camera handler the wait is zero seconds and the level still gets to start.
  co_await eng::WaitForSeconds(cam ? cam->FadeDuration() : 0.0f);
  if (lm) co_await lm->StartIntro();
  canStartLevel = true;
}

eng::Routine Level::WaitUntillReached(eng::Ref<eng::GameObject> destination) {
  // Cleared before waiting, so an arrival from an earlier step does not count; an arrival before
  // this call is lost as well.
  iAmReached = false;
  co_await eng::WaitUntil([this] { return iAmReached; });
  if (destination) destination->SetActive(false);
}

eng::Routine Level::ShowInstructionBar(std::string msg) { return ShowInstruction(InstructionFace::Bar, std::move(msg)); }

eng::Routine Level::ShowInstructionBox(std::string msg) { return ShowInstruction(InstructionFace::Box, std::move(msg)); }

bool Level::NextButtonPressed() const {
  game::InstructionBox* box = InstructionBox();
  // A missing box counts as pressed, so the wait in ShowInstruction ends if the box goes away
  // instead of holding the player locked.
  return !box || box->nextButtonPressed;
}

eng::Routine Level::ShowInstruction(InstructionFace face, std::string msg) {
  GameManager* gm = Gm();
  PlayerManager* pm = Pm();
  game::InstructionBox* box = InstructionBox();
  // Controls hidden by someone else (a cut-scene, the checkout) stay hidden afterwards.
  const bool controlsWereShown = pm && pm->playerUiControlCanvas && pm->playerUiControlCanvas->enabled();
  if (gm) gm->PauseBtnToggle(false);
  if (pm) {
    pm->SetPlayerUiControl(false);
    pm->CheckAndLockPlayerMovement(true);
  }
  if (box) {
    if (face == InstructionFace::Bar) box->ShowInstructionBar(std::move(msg));
    else box->ShowInstructionBox(std::move(msg));
    co_await eng::WaitUntil([this] { return NextButtonPressed(); });
  }
  co_await eng::WaitForSeconds(kAfterInstructionSeconds);
  // Fetched again because the managers may have changed during the waits above. The movement lock
  // is released regardless of its earlier state, unlike the controls.
  pm = Pm();
  if (pm) {
    if (controlsWereShown) pm->SetPlayerUiControl(true);
    pm->CheckAndLockPlayerMovement(false);
  }
  gm = Gm();
  if (gm) gm->PauseBtnToggle(true);
}

eng::Routine Level::ShowDialogue(eng::Ref<AiCharHandler> aiChar, std::string dialogueMsg) {
  if (!aiChar) co_return;
  aiChar->ShowDialogue(std::move(dialogueMsg));
  // Named, not made in the co_await expression: GCC 12 destroys such a closure twice.
  eng::WaitUntil untilPrinted([aiChar] { return !aiChar || aiChar->IsDialoguePrinted(); });
  co_await untilPrinted;
  co_await WaitForDialogueBtn();
  if (aiChar) aiChar->HideDialogue();
}

// Does not clear nextDialogue: if the flag is still set from an earlier press, the wait ends at
// once. A caller that chains dialogues must clear it beforehand, as
// ConverseBetweenPlayerAndCustomer does.
eng::Routine Level::WaitForDialogueBtn() {
  co_await eng::WaitForSeconds(kBeforeNextButtonSeconds);
  LevelManager* lm = Lm();
  if (!lm) co_return;
  lm->EnableDialogueNextBtn(true);
  co_await eng::WaitUntil([this] {
    LevelManager* levels = Lm();
    return !levels || levels->nextDialogue;
  });
  lm = Lm();
  if (lm) lm->EnableDialogueNextBtn(false);
}

// Alternates lines, player first, until the side whose turn it is has none left. With two player
// lines and one customer line the order is player 0, customer 0, player 1, end; with one player
// line and three customer lines it ends after customer 0.
eng::Routine Level::ConverseBetweenPlayerAndCustomer(eng::Ref<AiCharHandler> customer) {
  for (size_t i = 0;; ++i) {
    LevelManager* lm = Lm();
    if (lm) lm->nextDialogue = false;
    if (i >= playerDialogues.size()) co_return;
    PlayerManager* pm = Pm();
    co_await ShowDialogue(pm ? pm->PlayerAi() : nullptr, playerDialogues[i]);
    lm = Lm();
    if (lm) lm->nextDialogue = false;
    if (i >= customerDialogues.size()) co_return;
    co_await ShowDialogue(customer, customerDialogues[i]);
  }
}

eng::Routine Level::GameEndWithCashCounter(eng::Ref<AiCharHandler> customer, bool canFinishLevel) {
  co_await ShowInstructionBar(kCounterInstruction);
  // LevelManager::PlayLevel switches targeting off, so it must be on again before the player can
  // pick the counter.
  SetRayCasting(true);
  if (CashCounterManager* counter = CcM()) counter->EnableCounterForInterection(kCheckoutCounter);
  co_await SetCustomerForCounter(customer, false);
  if (canFinishLevel) co_await LevelFinishSequence();
}

eng::Routine Level::SetCustomerForCounter(eng::Ref<AiCharHandler> customer, bool scom) {
  CashCounterManager* counter = CcM();
  if (!counter) co_return;
  counter->currentCustomer = customer;
  // Cleared before the checkout can start; a value left by the previous customer would end the
  // wait below immediately.
  counter->DoneWithCustomer = false;
  if (scom) counter->StartCheckOutProcessMEthod();
  co_await eng::WaitUntil([this] {
    CashCounterManager* checkout = CcM();
    return checkout && checkout->DoneWithCustomer;
  });
}

eng::Routine Level::LevelFinishSequence() {
  if (levelEndParticals) levelEndParticals->SetActive(true);
  // The reward is stored before the waits, so it is kept even if the scene is left early. The
  // interstitial is requested after 1 second and the complete popup follows 5 seconds later, about
  // 6 seconds in total.
  CashSystem::AddCash(levelWinReward);
  co_await eng::WaitForSeconds(kBeforeInterstitialSeconds);
  AdRequests::Current().ShowInterAds();
  co_await eng::WaitForSeconds(kBeforePopupSeconds);
  if (AsksForRating() && !SharedPref::IsFlagSet(SharedPref::RatePopupShown)) {
    if (GameManager* gm = Gm()) gm->ShowRatePopup();
    SharedPref::SetFlag(SharedPref::RatePopupShown);
  }
  if (game::LevelCompletePopup* popup = LevelCompletePopup()) popup->ShowLevelComplete(levelWinReward);
}

void CheckLevelTemplate(const eng::GameObject& root, std::vector<std::string>& problems) {
  for (const Level* level : root.GetComponentsInChildren<Level>(true))
    for (std::string& problem : level->TemplateProblems()) problems.push_back(std::move(problem));
}

}  // namespace game
