// The gameplay scene's own texts as a player meets them: the objective line in the corner keeps
// the last instruction once its panel is closed, and the speech bubble, the instruction bar and
// the thank-you message grow to hold their longest lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Screen.h"
#include "engine/render/UiAtlas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/characters/PlayerManager.h"
#include "game/presentation/DialogueBox.h"
#include "game/presentation/InstructionBox.h"
#include "game/services/AdOverlay.h"
#include "game/ui/GameFlowTest.h"

namespace test {
// The camera's facing on the ground.
inline eng::Vec3 FlatForward(const eng::Transform& view) {
  const eng::Vec3 f = view.forward();
  return eng::Vec3{f.x, 0, f.z}.Normalized();
}
}  // namespace test

namespace {

constexpr const char* kObjective = "Presentation/HudCanvas/Objective/Panel";

class HudInPlay : public test::GameFlowTest {
 protected:
  void SetUp() override {
    // Laid out with the window's own fonts, whose letters are wider than the headless stand-in's.
    std::string error;
    atlas_ = eng::MakeUiAtlas(error);
    ASSERT_NE(atlas_, nullptr) << error;
    world().Service<eng::UiSystem>().SetTextMetrics(atlas_->fonts());
    OpenRevealedGameplay();
    game::CinCamHandler::Instance()->SetCamBrainState(false);
    game::PlayerManager::Instance()->SwichPlayerToAi(false);
    instructions_ = Get<game::InstructionBox>("Presentation/HudCanvas/InstructionBox");
  }
  bool ObjectiveShown() { return Find(kObjective)->activeInHierarchy(); }
  std::string Objective() { return Get<eng::Text>(std::string(kObjective) + "/Text")->text; }
  // The instruction is typed and its Next shown, and a finger taps Next.
  void ReadAndClose(const char* next) {
    Seconds(4);
    Tap(next);
    Frames(2);
  }

  std::unique_ptr<eng::UiAtlas> atlas_;
  game::InstructionBox* instructions_ = nullptr;
};

TEST_F(HudInPlay, TheObjectiveLineKeepsTheLastInstructionWhileThePlayerPlays) {
  EXPECT_FALSE(ObjectiveShown()) << "no instruction yet";
  instructions_->ShowInstructionBar("Open the door to enter in Storage Area!");
  Frames(2);
  EXPECT_FALSE(ObjectiveShown()) << "the bar itself says it";
  ReadAndClose("Presentation/HudCanvas/InstructionBox/InstructionBar/NextBtn");
  ASSERT_TRUE(ObjectiveShown());
  EXPECT_EQ(Objective(), "Open the door to enter in Storage Area!");

  instructions_->ShowInstructionBox("Refill Stocks on Shelf");
  Frames(2);
  EXPECT_FALSE(ObjectiveShown());
  ReadAndClose("Presentation/HudCanvas/InstructionBox/InstructionPanel/NextBtn");
  EXPECT_EQ(Objective(), "Refill Stocks on Shelf");

  game::PlayerManager::Instance()->PlayerControlerToCinCam(true);  // a cut-scene
  Frames(2);
  EXPECT_FALSE(ObjectiveShown());
  game::PlayerManager::Instance()->PlayerControlerToCinCam(false);
  Frames(2);
  EXPECT_TRUE(ObjectiveShown());
}

// A step carried out in a cut-scene is over when the controls come back: the line does not ask
// for it again, until the next instruction.
TEST_F(HudInPlay, TheObjectiveLineDropsAStepDoneInACutSceneOnceThePlayerIsBack) {
  game::PlayerManager& player = *game::PlayerManager::Instance();
  struct Case {
    const char* instruction;
    bool inCutScene;  // shown once the cut-scene has begun
    bool shownAfter;
  };
  const Case cases[] = {
      {"Hold and drag the items to drop on empty shelf", true, false},
      {"Interact with cash counter to sit and scan products to generate bill.", false, false},
      {"Great work Now lets hurry and fill other shelfs so new customers dont have to wait.", true, true},
  };
  for (const Case& c : cases) {
    if (c.inCutScene) player.PlayerControlerToCinCam(true);
    instructions_->ShowInstructionBar(c.instruction);
    ReadAndClose("Presentation/HudCanvas/InstructionBox/InstructionBar/NextBtn");
    player.PlayerControlerToCinCam(true);
    Frames(2);
    EXPECT_FALSE(ObjectiveShown()) << c.instruction;
    player.PlayerControlerToCinCam(false);
    Frames(2);
    EXPECT_EQ(ObjectiveShown(), c.shownAfter) << c.instruction;
    if (c.shownAfter) {
      EXPECT_EQ(Objective(), c.instruction);
    }
  }
  instructions_->ShowInstructionBar("Hold and drag the items to drop on empty shelf");
  ReadAndClose("Presentation/HudCanvas/InstructionBox/InstructionBar/NextBtn");
  EXPECT_TRUE(ObjectiveShown()) << "shown again, it is a step ahead once more";
}

// Each label with the longest text it is given holds all its lines.
TEST_F(HudInPlay, BubblesAndPanelsHoldTheirLongestLines) {
  struct Case {
    const char* label;
    std::function<void()> show;
  };
  auto* twin = game::PlayerManager::Instance()->PlayerAi();
  const Case cases[] = {
      {"Player/PlayerAi/SpeechBubble/Body/Message",
       [&] {
         game::PlayerManager::Instance()->SwichPlayerToAi(true);
         twin->ShowDialogue("Great! ill be waiting for you in the cash counter. Happy Shopping!");
       }},
      {"Presentation/HudCanvas/InstructionBox/InstructionBar/Message",
       [&] { instructions_->ShowInstructionBar("Interact with cash counter to sit and scan products to generate bill."); }},
      {"CheckoutUI/ThanksMsg/Label", [&] { Find("CheckoutUI/ThanksMsg")->SetActive(true); }},
  };
  for (const Case& c : cases) {
    c.show();
    Seconds(4);  // typed out
    auto* text = Get<eng::Text>(c.label);
    const eng::TextLayout layout = text->Layout();
    EXPECT_LE(static_cast<float>(layout.lineCount) * layout.lineHeight,
              text->rectTransform().placement().size.y + 1e-3f)
        << c.label << ": " << layout.lineCount << " lines of \"" << text->text << "\"";
    float right = 0;
    for (const eng::GlyphBox& glyph : layout.glyphs)
      if (glyph.character != U' ') right = std::max(right, glyph.box.max.x);
    EXPECT_LE(right, text->rectTransform().placement().size.x + 1e-3f) << c.label << ": runs out at the side";
  }
}

// The twin speaks standing close before the camera, so her bubble would rise into the band at
// the top of the screen that a top banner takes; it comes down below it, and goes back to its
// place once she stands back.
TEST_F(HudInPlay, ASpeechBubbleStaysBelowTheTopBannersBand) {
  auto* pm = game::PlayerManager::Instance();
  const eng::Camera* camera = pm->tp_cameraControl->GetComponent<eng::Camera>();
  pm->SwichPlayerToAi(true);
  game::AiCharHandler* twin = pm->PlayerAi();
  auto* bubble = twin->myDialogueBox.get();
  ASSERT_NE(bubble, nullptr);
  const eng::Transform& view = camera->transform();
  // The top banner: 50 density-independent pixels high.
  const float band = static_cast<float>(eng::Screen::height()) * 50 * game::AdOverlay::kCanvasUnitsPerDp /
                     game::DialogueBox::kReferenceHeight;
  const auto bubbleTop = [&] {
    const auto& rect = eng::RectTransform::Of(*bubble->gameObject());
    return camera->WorldToScreenPoint(bubble->transform().TransformPoint({0, rect.placement().localRect().max.y, 0})).y;
  };
  twin->ShowDialogue("Great! ill be waiting for you in the cash counter. Happy Shopping!");
  Seconds(4);
  const eng::Vec3 rest = bubble->transform().localPosition;
  for (float away : {1.2f, 1.6f, 2.2f, 6.0f}) {
    eng::Vec3 feet = view.position() + test::FlatForward(view) * away;
    feet.y = 0;
    twin->transform().SetPosition(feet);
    Frames(2);
    EXPECT_LE(bubbleTop(), static_cast<float>(eng::Screen::height()) - band + 1) << away << " m away";
  }
  EXPECT_TRUE(eng::NearlyEqual(bubble->transform().localPosition, rest, 1e-4f)) << "far away it is where it was";
}

}  // namespace
