// The pre-order level in the real gameplay scene: the five stages in order, each button shown only
// for its own stage and left without a listener of the level once pressed; exactly 2200 paid once
// and the popup opened by the level itself (no interstitial, no rate popup, the saved index
// untouched); shots clear of walls and the counter; the player's line seen in its shot; a player
// who cannot walk off and sits at the till with the scanner in her hand; and the customer's walk timed by its template value.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Prefs.h"
#include "engine/core/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "game/characters/AiCharHandler.h"
#include "game/characters/PlayerManager.h"
#include "game/core/CashSystem.h"
#include "game/levels/Level_Preorder.h"
#include "game/presentation/SeatPose.h"
#include "game/ui/LevelCompletePopup.h"
#include "StoryLevelTest.h"

namespace {

constexpr const char* kPreorder = "Level_10_Preorder";
constexpr const char* kPopupAmount = "LevelCompletePopup/Panel/Amount";

class PreorderTest : public test::StoryLevelTest {
 protected:
  game::Level_Preorder& L() { return Script<game::Level_Preorder>(); }
  std::vector<eng::Ref<eng::Button>> Stages() {
    return {L().CheckCustomerBtn, L().machineStartIndicator, L().scannerBtn, L().generateBillBtn, L().collectCashBtn};
  }
};

TEST_F(PreorderTest, FiveStagesInOrderPayExactly2200OnceAndTheLevelOpensThePopupItself) {
  game::LevelManager::SetCurrentLevel(4);
  PlayByName(kPreorder);
  const std::vector<eng::Ref<eng::Button>> stages = Stages();

  for (size_t stage = 0; stage < stages.size(); ++stage) {
    SCOPED_TRACE(stage);
    ASSERT_GE(FramesUntil([&] { return Shown(stages[stage]); }, 40 * 60), 0);
    for (size_t other = 0; other < stages.size(); ++other)
      EXPECT_TRUE(other == stage || !Shown(stages[other])) << "only the stage's own button is up";
    EXPECT_EQ(game::CashSystem::cashAmount(), 0) << "nothing is paid before the cash is collected";
    Seconds(0.25);
    const float scale = stages[stage]->transform().localScale.x;
    if (stage == 0) EXPECT_GT(scale, 1.05f) << "the first stage's button pulses";
    else EXPECT_FLOAT_EQ(scale, 1) << "the others keep still";
    const int listeners = stages[stage]->onClick.runtimeCount();  // its own and the level's
    TapButton(stages[stage]);
    EXPECT_FALSE(Shown(stages[stage])) << "its press hides it";
    Frames(1);
    EXPECT_EQ(stages[stage]->onClick.runtimeCount(), listeners - 1) << "the press took the level's listener away";
  }
  EXPECT_EQ(game::CashSystem::cashAmount(), game::Level_Preorder::kPreorderPayment);

  // A stray press of a stage that is over changes nothing.
  stages.back()->gameObject()->SetActive(true);
  TapButton(stages.back());
  stages.back()->gameObject()->SetActive(false);
  EXPECT_EQ(game::CashSystem::cashAmount(), game::Level_Preorder::kPreorderPayment);

  ASSERT_GE(FramesUntil([&] { return Get<game::LevelCompletePopup>("LevelCompletePopup")->myRender->enabled(); }, 10 * 60), 0);
  EXPECT_EQ(Get<eng::Text>(kPopupAmount)->text, "2200");
  EXPECT_EQ(ads_->interstitials, 0) << "no finish sequence, so no interstitial";
  EXPECT_FALSE(Shown("RatePopup/Panel")) << "and no rate popup";
  EXPECT_EQ(game::LevelManager::CurrentLevel(), 4) << "outside the loop the saved index stays";
  EXPECT_EQ(Count("progression complete \"Level_10_Preorder\""), 1);
}

// What the script relies on, taken out of the template one at a time: a template error that keeps
// the script from running, never a crash.
TEST_F(PreorderTest, AMissingShotProductOrReferenceIsATemplateError) {
  struct Case {
    const char* field;
    std::function<void(nlohmann::json&)> edit;
    std::string problem;
  };
  const std::vector<Case> cases = {
      {"level1Cams", [](nlohmann::json& s) { s["level1Cams"].erase(8); }, "level1Cams holds 8 entries; the script uses 9"},
      {"trollyItems", [](nlohmann::json& s) { s["trollyItems"].erase(0); }, "trollyItems holds 2 entries; the script uses 3"},
      {"scannerBtn", [](nlohmann::json& s) { s.erase("scannerBtn"); }, "scannerBtn is not set"},
      {"customer", [](nlohmann::json& s) { s.erase("customer"); }, "customer is not set"},
      {"playerInitPosition", [](nlohmann::json& s) { s.erase("playerInitPosition"); }, "playerInitPosition"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    PlayByName(kPreorder, [&c](nlohmann::json& l) { c.edit(l["components"][0]); });
    const std::vector<std::string> problems = L().TemplateProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    Seconds(25);
    EXPECT_FALSE(Shown(L().CheckCustomerBtn)) << "the script does not run";
    EXPECT_NE(LogText().find("Level 'Level_Preorder': " + problems[0]), std::string::npos);
    eng::data::Resources::ClearCache();
  }
}

TEST_F(PreorderTest, TheViewOpensOnTheFirstShotAndEveryShotIsClearOfWallsAndTheCounter) {
  PlayByName(kPreorder);
  Seconds(0.5);
  EXPECT_LT(eng::Vec3::Distance(eng::Camera::main()->transform().position(), L().level1Cams[0]->transform().position()), 0.01f)
      << "no flight from where the player's camera stood before it was placed";
  auto& physics = world().Service<eng::PhysicsWorld>();
  std::vector<eng::Collider*> inside;
  ASSERT_EQ(L().level1Cams.size(), game::Level_Preorder::kShotCount);
  for (size_t i = 0; i < L().level1Cams.size(); ++i) {
    const eng::Vec3 at = L().level1Cams[i]->transform().position();
    physics.OverlapSphere(at, 0.15f, eng::LayerMask(~0u), inside);
    EXPECT_TRUE(inside.empty()) << "shot " << i << " stands in " << (inside.empty() ? "" : inside.front()->gameObject()->name());
  }
}

TEST_F(PreorderTest, ThePlayersLineIsSeenInItsShotAndThePlayerCannotWalkOff) {
  PlayByName(kPreorder);
  Frames(2);
  const eng::Vec3 start = Find(kAvatar)->transform().position();
  script().Stick({0, 1});  // the player pushes the stick the whole time
  ASSERT_GE(FramesUntil([&] { return Shown(L().CheckCustomerBtn); }, 40 * 60), 0);
  TapButton(L().CheckCustomerBtn);
  ASSERT_GE(FramesUntil([&] { return Shown(L().machineStartIndicator); }, 10 * 60), 0);
  Seconds(2);  // the shot has settled

  const game::DialogueBox& bubble = *game::PlayerManager::Instance()->playerDialogueBox;
  EXPECT_EQ(bubble.msgTxt->text.substr(0, 4), std::string(game::Level_Preorder::kPlayerLine).substr(0, 4));
  const eng::Vec3 seen = eng::Camera::main()->WorldToScreenPoint(bubble.transform().position());
  EXPECT_GT(seen.z, 0) << "in front of the camera";
  EXPECT_GT(seen.x, 0);
  EXPECT_LT(seen.x, eng::Screen::width());
  EXPECT_GT(seen.y, 0);
  EXPECT_LT(seen.y, eng::Screen::height());
  EXPECT_LT(eng::Vec3::Distance(Find(kAvatar)->transform().position(), start), 0.01f) << "the player stays at the till";
}

TEST_F(PreorderTest, ThePlayerSitsAtTheTillAndHerHandHoldsTheScannerThroughTheScan) {
  PlayByName(kPreorder);
  const std::vector<eng::Ref<eng::Button>> stages = Stages();
  for (size_t stage = 0; stage < 3; ++stage) {
    ASSERT_GE(FramesUntil([&] { return Shown(stages[stage]); }, 40 * 60), 0);
    TapButton(stages[stage]);
  }
  const game::SeatPose& seat = *Get<game::SeatPose>("CashCounters/CashCounter0/SitPosition");
  const eng::Transform& grip = Find("CashCounters/CashCounter0/BarCodeScanner/Handle/Grip")->transform();
  const eng::Vec3 rest = grip.position();
  Seconds(1.5);  // the scanner is over the goods
  EXPECT_EQ(seat.sitter(), game::PlayerManager::Instance()->tp_SkinMesh.get()) << "the player is the cashier";
  EXPECT_GT(eng::Vec3::Distance(grip.position(), rest), 0.1f) << "the scan has moved the scanner";
  const eng::Transform* hand = game::PlayerManager::Instance()->tp_Animator->GetBoneTransform(eng::HumanBone::RightHand);
  ASSERT_NE(hand, nullptr);
  EXPECT_LT(eng::Vec3::Distance(hand->position(), grip.position()), 0.01f) << "her hand holds it";
}

TEST_F(PreorderTest, TheWalkToTheCounterTakesTheTemplatesWalkingTime) {
  for (const float walk : {10.0f, 6.0f}) {
    SCOPED_TRACE(walk);
    PlayByName(kPreorder, [walk](nlohmann::json& l) { l["components"][0]["customerWalkinTime"] = walk; });
    game::AiCharHandler& customer = *L().customer;
    ASSERT_GE(FramesUntil([&] { return customer.gameObject()->activeSelf(); }, 60), 0);
    const eng::Vec3 end = L().customerEndposition->transform().position();
    const auto away = [&] { return eng::Vec3::Distance(customer.transform().position(), end); };
    Seconds(1 + walk - 1.5);  // 1 s on shot 0, then most of the walk (which eases out)
    EXPECT_GT(away(), 0.1f) << "still walking 1.5 s before the end";
    Seconds(1.6);
    EXPECT_LT(away(), 0.01f) << "at the counter once the walk's time is over";
    eng::data::Resources::ClearCache();
  }
}

}  // namespace
