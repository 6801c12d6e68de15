// A story level's template played in the real gameplay scene, headless at the fixed step. The
// test stands in for the player: it closes every instruction and line with its Next button, taps
// the real buttons (phone, checkout stages), uses interactables as the interaction button would,
// and may place the avatar as if it had walked there. A template may be changed first (a small
// fixture that shows a fault).
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Resources.h"
#include "engine/math/Vec.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/characters/PlayerManager.h"
#include "game/checkout/CashCounterManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/presentation/InstructionBox.h"
#include "game/ui/GameFlowTest.h"
#include "support/TempDir.h"

namespace test {

class StoryLevelTest : public GameFlowTest {
 protected:
  static constexpr const char* kAvatar = "Player/Rig/Avatar";
  static constexpr const char* kBarNext = "Presentation/HudCanvas/InstructionBox/InstructionBar/NextBtn";
  static constexpr const char* kInteract = "Presentation/HudCanvas/Interaction/InteractBtn";
  static constexpr int kLookFrames = 18;  // 0.3 s, as the bot looks
  static constexpr double kPlenty = 60;   // seconds; every step of a level takes far less

  ~StoryLevelTest() override { game::LevelManager::templateToPlay.clear(); }

  static std::filesystem::path ShippedLevels() { return std::filesystem::path(SM_SOURCE_ASSETS_DIR) / "SuperMarket_Levels"; }

  // The shipped template `file`, with the text `from` replaced by `to` when given.
  static std::string TemplateText(const std::string& file, const std::string& from = "", const std::string& to = "") {
    std::string text = ReadFile(ShippedLevels() / file);
    if (from.empty()) return text;
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  }

  // `text` as the level at `index` (below 10), behind stand-ins for the levels before it.
  void WriteLevelAt(int index, const std::string& text) {
    WriteLevelTemplates(index);
    WriteFile(assets_ / "SuperMarket_Levels" / ("Level_" + std::to_string(index) + ".json"), text);
    eng::data::Resources::ClearCache();  // templates are parsed once
  }
  // The gameplay scene opened at the level index `index`.
  void OpenLevel(int index) {
    game::LevelManager::SetCurrentLevel(index);
    LoadScene(kGameplay);
  }
  // The shipped template `file` played at `index` (at 1 by default, so with no intro tour), with
  // the text `from` replaced by `to` when given.
  void PlayTemplate(const std::string& file, const std::string& from = "", const std::string& to = "", int index = 1) {
    WriteLevelAt(index, TemplateText(file, from, to));
    OpenLevel(index);
  }

  // All the shipped levels, with the template `name` changed by `edit`; `name` is played by name.
  void PlayByName(const std::string& name, const std::function<void(nlohmann::json&)>& edit = {}) {
    std::filesystem::copy(ShippedLevels(), assets_ / "SuperMarket_Levels",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    nlohmann::json level = nlohmann::json::parse(ReadFile(ShippedLevels() / (name + ".json")));
    if (edit) edit(level);
    WriteFile(assets_ / "SuperMarket_Levels" / (name + ".json"), level.dump(2));
    game::LevelManager::templateToPlay = name;
    LoadScene(kGameplay);
  }

  // The level's script component, found under the level manager, or null.
  template <class T>
  T* PlayingScript() {
    const game::LevelManager* manager = game::LevelManager::Instance();
    return manager && manager->currentPlayingLevel ? manager->currentPlayingLevel->GetComponent<T>() : nullptr;
  }
  template <class T>
  T& Script() {
    T* level = PlayingScript<T>();
    EXPECT_NE(level, nullptr);
    return *level;
  }
  game::CashCounterManager& Counter() { return *game::CashCounterManager::Instance(); }

  static bool Shown(const eng::Ref<eng::Button>& button) { return button && button->gameObject()->activeInHierarchy(); }
  bool Shown(const std::string& path) {
    eng::GameObject* g = Find(path);
    return g && g->activeInHierarchy();
  }
  void TapButton(const eng::Ref<eng::Button>& button) {
    TapAt(eng::RectTransform::Of(*button->gameObject()).screenRect().center());
  }
  // Waits for the button to show, looks at it for a few frames (as a player does; a button is
  // laid out once drawn) and taps it; false when it did not show within `maxSeconds`.
  bool Press(const eng::Ref<eng::Button>& button, double maxSeconds = 30) {
    if (FramesUntil([&] { return Shown(button); }, static_cast<int>(maxSeconds * 60)) < 0) return false;
    Frames(kLookFrames);
    TapButton(button);
    return true;
  }

  static game::InstructionBox& Instructions() { return *game::GameManager::Instance()->instructionBox; }
  // The instruction bar or box is up, typing or waiting for its Next.
  bool InstructionShown() {
    return Instructions().instructionBar->activeInHierarchy() || Instructions().instructionBox->activeInHierarchy();
  }
  // The text of the instruction bar or box on screen, or empty.
  std::string Instruction() {
    const game::InstructionBox& box = Instructions();
    if (box.instructionBar->activeInHierarchy()) return box.instructionBarMsg->text;
    return box.instructionBox->activeInHierarchy() ? box.instructionMsg->text : "";
  }
  // Waits for the Next button of the instruction bar or box, taps it and returns the message
  // it closed; empty when none showed within `maxSeconds`.
  std::string NextInstruction(double maxSeconds = 30) {
    const game::InstructionBox& box = Instructions();
    const auto shown = [&] { return Shown(box.instructionBarBtn) || Shown(box.instructionBoxBtn); };
    if (FramesUntil(shown, static_cast<int>(maxSeconds * 60)) < 0) return "";
    const bool bar = Shown(box.instructionBarBtn);
    const std::string message = (bar ? box.instructionBarMsg : box.instructionMsg)->text;
    Press(bar ? box.instructionBarBtn : box.instructionBoxBtn);
    return message;
  }

  // Steps until `done` holds, pressing each Next shown (and, with `serve`, the checkout's
  // stages); false after `seconds`.
  bool PlayUntil(const std::function<bool()>& done, double seconds = kPlenty, bool serve = false) {
    const game::InstructionBox& box = Instructions();
    std::vector<eng::Ref<eng::Button>> next{box.instructionBarBtn, box.instructionBoxBtn,
                                            game::LevelManager::Instance()->dialogueNextBtn};
    if (serve)
      next.insert(next.end(), {Counter().CheckCustomerBtn, Counter().machineStartIndicator, Counter().scannerBtn,
                               Counter().generateBillBtn, Counter().collectCashBtn});
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
      if (done()) return true;
      if (everyFrame_) everyFrame_();
      for (const eng::Ref<eng::Button>& button : next)
        if (Shown(button)) {
          TapButton(button);
          break;
        }
      Frames(1);
    }
    return done();
  }

  // The avatar stands where `place` is, as if it had walked there.
  void StandAt(const eng::GameObject& place) {
    game::PlayerManager::Instance()->SetPlayerToPosition(place.transform());
    Frames(2);
  }
  // The avatar stands at `at` from the next frame on, as if it had walked there.
  void PlaceAvatar(eng::Vec3 at) {
    Find(kAvatar)->transform().SetPosition(at);
    world().Service<eng::PhysicsWorld>().SyncTransforms();
    Frames(2);
  }

  std::function<void()> everyFrame_;  // run on each frame PlayUntil plays
};

}  // namespace test
