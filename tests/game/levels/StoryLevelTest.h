// A story level's own template played in the real gameplay scene, headless at the fixed step:
// the test closes every instruction and line with its Next button and, where it says so, serves
// the checkout through its stage buttons, and does what the script waits for in between.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "game/checkout/CashCounterManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/presentation/InstructionBox.h"
#include "game/ui/GameFlowTest.h"
#include "support/TempDir.h"

namespace test {

class StoryLevelTest : public GameFlowTest {
 protected:
  // The template `file` of the shipped levels, at index 1 (no intro tour).
  void PlayTemplate(const std::string& file) {
    const std::string text = ReadFile(std::filesystem::path(SM_SOURCE_ASSETS_DIR) / "SuperMarket_Levels" / file);
    for (const char* name : {"Level_0.json", "Level_1.json"}) WriteFile(assets_ / "SuperMarket_Levels" / name, text);
    eng::data::Resources::ClearCache();
    game::LevelManager::SetCurrentLevel(1);
    LoadScene(kGameplay);
  }

  template <class T>
  T& Script() {
    return *game::LevelManager::Instance()->currentPlayingLevel->GetComponent<T>();
  }
  game::CashCounterManager& Counter() { return *game::CashCounterManager::Instance(); }

  static bool Shown(const eng::Ref<eng::Button>& button) { return button && button->gameObject()->activeInHierarchy(); }
  // The instruction bar or box is up, typing or waiting for its Next.
  bool InstructionShown() {
    const game::InstructionBox& box = *game::GameManager::Instance()->instructionBox;
    return box.instructionBar->activeInHierarchy() || box.instructionBox->activeInHierarchy();
  }

  // Steps until `done` holds, pressing each Next shown (and, with `serve`, the checkout's
  // stages); false after `seconds`.
  bool PlayUntil(const std::function<bool()>& done, double seconds, bool serve = false) {
    const game::InstructionBox& box = *game::GameManager::Instance()->instructionBox;
    std::vector<eng::Ref<eng::Button>> next{box.instructionBarBtn, box.instructionBoxBtn,
                                            game::LevelManager::Instance()->dialogueNextBtn};
    if (serve)
      next.insert(next.end(), {Counter().CheckCustomerBtn, Counter().machineStartIndicator, Counter().scannerBtn,
                               Counter().generateBillBtn, Counter().collectCashBtn});
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
      if (done()) return true;
      for (const eng::Ref<eng::Button>& button : next)
        if (Shown(button)) {
          TapAt(eng::RectTransform::Of(*button->gameObject()).screenRect().center());
          break;
        }
      Frames(1);
    }
    return done();
  }
};

}  // namespace test
