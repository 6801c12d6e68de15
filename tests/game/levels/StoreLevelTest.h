// A story level's real template played in the real gameplay scene, headless at the fixed step.
// The test stands in for the player: it taps the real buttons (phone, instructions) and uses
// interactables as the interaction button would, and it may place the avatar as if it had
// walked there.
#pragma once

#include <string>

#include "engine/core/Transform.h"
#include "game/characters/PlayerManager.h"
#include "game/core/GameManager.h"
#include "game/presentation/InstructionBox.h"
#include "game/checkout/CheckoutFlowTest.h"

namespace test {

class StoreLevelTest : public CheckoutFlowTest {
 protected:
  static constexpr int kLookFrames = 18;  // 0.3 s, as the bot looks

  // Plays the story template `file` of the real assets (at index 1, no intro tour), with the
  // text `from` replaced by `to` when given.
  void PlayStoryTemplate(const std::string& file, const std::string& from = "", const std::string& to = "") {
    std::string text = ReadFile(std::string(SM_SOURCE_ASSETS_DIR) + "/SuperMarket_Levels/" + file);
    if (!from.empty()) text.replace(text.find(from), from.size(), to);
    for (const char* name : {"Level_0.json", "Level_1.json"}) WriteFile(assets_ / "SuperMarket_Levels" / name, text);
    eng::data::Resources::ClearCache();
    Play();
  }

  // Waits for the button to show, looks at it for a few frames (as a player does; a button is
  // laid out once drawn) and taps it; false when it did not show within `maxSeconds`.
  bool Press(const eng::Ref<eng::Button>& button, double maxSeconds = 30) {
    if (FramesUntil([&] { return Visible(button); }, static_cast<int>(maxSeconds * 60)) < 0) return false;
    Frames(kLookFrames);
    TapAt(eng::RectTransform::Of(*button->gameObject()).screenRect().center());
    return true;
  }

  // Waits for the Next button of the instruction bar or box, taps it and returns the message
  // it closed; empty when none showed within `maxSeconds`.
  std::string NextInstruction(double maxSeconds = 30) {
    game::InstructionBox& box = *game::GameManager::Instance()->instructionBox;
    const auto shown = [&] { return Visible(box.instructionBarBtn) || Visible(box.instructionBoxBtn); };
    if (FramesUntil(shown, static_cast<int>(maxSeconds * 60)) < 0) return "";
    const bool bar = Visible(box.instructionBarBtn);
    const std::string message = (bar ? box.instructionBarMsg : box.instructionMsg)->text;
    Press(bar ? box.instructionBarBtn : box.instructionBoxBtn);
    return message;
  }

  // The avatar stands where `place` is, as if it had walked there.
  void StandAt(const eng::GameObject& place) {
    game::PlayerManager::Instance()->SetPlayerToPosition(place.transform());
    Frames(2);
  }
};

}  // namespace test
