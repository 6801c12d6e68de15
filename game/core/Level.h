// The base of every level script. It fixes the order a level comes to life in (OnAwake on load,
// OnEnabl on activation, OnStart on the first frame, then WaitForGameStart and StartLevel side
// by side), gives scripts short-hand access to the scene's managers, and provides the timed
// routines level scripts are composed of: waiting for the opening and for arrivals, objectives
// and instructions, speech bubbles and conversations, the checkout, and the finish sequence.
//
// Scripts synchronise only through flags polled once per frame; no routine has a time-out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace game {

class AiCharHandler;
class CashCounterManager;
class CashFly;
class CinCamHandler;
class GameManager;
class InstructionBox;
class LevelCompletePopup;
class LevelManager;
class PlayerManager;

class Level : public eng::Component {
 public:
  static constexpr int32_t kDefaultWinReward = 1000;
  static constexpr float kAfterInstructionSeconds = 1;
  static constexpr float kBeforeNextButtonSeconds = 1;
  static constexpr float kBeforeInterstitialSeconds = 1;
  static constexpr float kBeforePopupSeconds = 5;
  static constexpr int kCheckoutCounter = 0;
  static constexpr const char* kCounterInstruction =
      "Interact with cash counter to sit and scan products to generate bill.";

  int32_t levelWinReward = kDefaultWinReward;
  eng::Ref<eng::GameObject> playerInitPosition;
  eng::Ref<eng::GameObject> levelEndParticals;
  std::vector<eng::Ref<eng::VirtualCamera>> levelsCinCams;
  eng::Ref<game::CinCamHandler> cch;
  bool canStartLevel = false;
  bool iAmReached = false;
  std::vector<std::string> playerDialogues;
  std::vector<std::string> customerDialogues;

  GameManager* Gm() const;
  PlayerManager* Pm() const;
  LevelManager* Lm() const;
  CashCounterManager* CcM() const;
  game::InstructionBox* InstructionBox() const;
  CashFly* CashFlyingCanvas() const;
  game::LevelCompletePopup* LevelCompletePopup() const;
  game::CinCamHandler* CinCamHandler();

  // Called by the area trigger of each destination (scene wiring).
  void ReachedInArea();
  void StartWithPlayerView();
  void SetRayCasting(bool v);

  // What keeps this level's template from being played through, for the asset check: a level
  // that waits for a number of drops names a box group or rack holding fewer products.
  virtual std::vector<std::string> TemplateProblems() const { return {}; }

  virtual eng::Routine WaitForGameStart();
  // Clears iAmReached and waits for the next arrival. With a destination (the marker the
  // script showed, with its area beneath it), it is switched off once reached, so walking back
  // into it cannot satisfy a later wait.
  eng::Routine WaitUntillReached(eng::Ref<eng::GameObject> destination = nullptr);
  eng::Routine ShowInstructionBar(std::string msg);
  eng::Routine ShowInstructionBox(std::string msg);
  eng::Routine ShowDialogue(eng::Ref<AiCharHandler> aiChar, std::string dialogueMsg);
  eng::Routine WaitForDialogueBtn();
  eng::Routine ConverseBetweenPlayerAndCustomer(eng::Ref<AiCharHandler> customer);
  eng::Routine GameEndWithCashCounter(eng::Ref<AiCharHandler> customer, bool canFinishLevel);
  eng::Routine SetCustomerForCounter(eng::Ref<AiCharHandler> customer, bool scom);
  eng::Routine LevelFinishSequence();

 protected:
  virtual void OnAwake() = 0;
  virtual void OnEnabl() = 0;
  virtual void OnStart() = 0;
  virtual eng::Routine StartLevel() = 0;
  // The first level's script answers true: finishing it shows the rate popup, once per
  // installation.
  virtual bool AsksForRating() const { return false; }
  // Switches to the level's shot `index` over `blendSeconds`; an index past the shots does nothing.
  void Shot(size_t index, float blendSeconds);

  void Awake() final;
  void OnEnable() final;
  void Start() final;

 private:
  enum class InstructionFace { Bar, Box };
  eng::Routine ShowInstruction(InstructionFace face, std::string msg);
  bool NextButtonPressed() const;

  bool playable_ = true;  // its template passed TemplateProblems when it woke
};

// The asset check's rule for level templates: every level found under `root` reports its
// template problems.
void CheckLevelTemplate(const eng::GameObject& root, std::vector<std::string>& problems);

}  // namespace game
