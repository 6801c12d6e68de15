// Level 3 in the real gameplay scene with its real template, stepped headless: the edges a
// player can run into (targeting the customer early, reaching a section before its marker, the
// follow outside its steps, a customer still walking to the counter, the bill), the night sky
// given back to the next level, and templates the script cannot play.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/platform/RenderSettings.h"
#include "engine/ui/CanvasGroup.h"
#include "game/characters/PlayerManager.h"
#include "game/checkout/CashCounterManager.h"
#include "game/checkout/ProductManager.h"
#include "game/core/CashSystem.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/interaction/PlayerCamRayCaster.h"
#include "game/levels/Level3.h"
#include "StoryLevelTest.h"

namespace {

using game::Level3;

constexpr const char* kTemplate = "Level_02_Level3.json";
constexpr int kIndex = 2;  // Level 3's own, behind two stand-in day levels
constexpr const char* kHelpBox = "Help a customer in shopping and checkout!";
constexpr const char* kBackToCounter = "Great Job! now lets get back to cash counter.";

float FlatDistance(eng::Vec3 a, eng::Vec3 b) { return eng::Vec3{a.x - b.x, 0, a.z - b.z}.Length(); }

class Level3Scene : public test::StoryLevelTest {
 protected:
  void Open(int levelIndex) {
    OpenLevel(levelIndex);
    Frames(1);
  }
  void SetUp() override {
    WriteLevelAt(kIndex, TemplateText(kTemplate));
    Open(kIndex);
    level_ = PlayingScript<Level3>();
    ASSERT_NE(level_, nullptr);
    customer_ = level_->customer.get();
  }

  bool PlayUntilInstruction(const std::string& text) {
    return PlayUntil([&] { return Instruction() == text; });
  }
  // The player's camera looks straight at the customer for the coming frame's view ray.
  void LookAtCustomer() {
    eng::Transform& camera = Find("Player/Rig/PlayerCamera")->transform();
    const eng::Vec3 target = customer_->ai_InteractionArea->transform().position();
    const eng::Vec3 eye = target + eng::Vec3{0, 0.6f, -2.5f};
    camera.SetPositionAndRotation(eye, eng::Quat::LookRotation(target - eye));
  }
  // Up to the follow: the help box closed, the customer used, the greeting held.
  void HelpAndGreet() {
    ASSERT_TRUE(PlayUntil([&] { return game::PlayerCamRayCaster::allowRayDetection; }));
    customer_->ai_InteractionArea->PerformAction();
    ASSERT_TRUE(PlayUntil([&] { return Marker(Level3::kBasketArea)->activeSelf(); }));
  }
  eng::GameObject* Marker(size_t index) { return level_->destinationIndicators[index].get(); }
  void PlayerToMarker(size_t index) { StandAt(*Marker(index)); }
  eng::Vec3 PlayerPosition() { return game::PlayerManager::Instance()->Player()->transform().position(); }
  eng::GameObject* BasketProduct(size_t index) {
    return customer_->ai_handItemsInio->Find(game::ItemName::Basket)->ItemObj->GetChild(0)->GetChild(
        static_cast<int>(index));
  }
  // From the basket area through all three sections, each as its marker shows, to the way back
  // to the counter.
  void LeadToEveryMarker() {
    for (size_t marker = 0; marker < Level3::kMarkers; ++marker) {
      ASSERT_TRUE(PlayUntil([&] { return Marker(marker)->activeSelf(); })) << marker;
      PlayerToMarker(marker);
    }
    ASSERT_TRUE(PlayUntilInstruction(kBackToCounter));
  }
  // Leads the customer through the basket area and all three sections.
  void LeadThroughTheStore() {
    HelpAndGreet();
    LeadToEveryMarker();
  }

  Level3* level_ = nullptr;
  game::AiCharHandler* customer_ = nullptr;
};

// The object of the navigation obstacle standing on the floor at `point` (a shelf, a wall, the
// counter), or null.
const eng::GameObject* ObstacleAt(eng::World& world, eng::Vec3 point) {
  constexpr float kBodyHeight = 1.8f;
  for (const eng::NavMeshObstacle* obstacle : world.FindObjectsOfType<eng::NavMeshObstacle>()) {
    const eng::NavBox box = obstacle->WorldBox();
    if (box.center.y - box.halfSize.y > kBodyHeight) continue;  // over a door
    const eng::Vec3 local = box.rotation.Inverse() * (point - box.center);
    if (std::abs(local.x) < box.halfSize.x && std::abs(local.z) < box.halfSize.z) return obstacle->gameObject();
  }
  return nullptr;
}

TEST_F(Level3Scene, TheCustomerCanBeTargetedOnlyOnceTheHelpBoxIsClosed) {
  ASSERT_TRUE(PlayUntilInstruction(kHelpBox));
  EXPECT_TRUE(customer_->ai_InteractionArea->gameObject()->activeSelf()) << "he asks for help already";
  for (int frame = 0; frame < 60; ++frame) {
    LookAtCustomer();
    Frames(1);
    ASSERT_FALSE(Shown(kInteract)) << frame;
  }
  EXPECT_FALSE(game::PlayerCamRayCaster::allowRayDetection);

  ASSERT_EQ(NextInstruction(), kHelpBox);
  const auto targeted = [&] {
    LookAtCustomer();
    return Shown(kInteract);
  };
  ASSERT_GE(FramesUntil(targeted, 120), 0);
  Tap(kInteract);
  EXPECT_TRUE(customer_->i_AmPocked);
  EXPECT_FALSE(customer_->ai_InteractionArea->gameObject()->activeSelf()) << "he stops asking";
}

TEST_F(Level3Scene, ASectionReachedBeforeItsMarkerShowsDoesNotCount) {
  HelpAndGreet();
  PlayerToMarker(1);  // the first section, while the basket area's marker is shown
  Seconds(1);
  EXPECT_FALSE(Marker(1)->activeSelf());
  EXPECT_TRUE(Marker(Level3::kBasketArea)->activeSelf());
  EXPECT_FALSE(customer_->currentTrolly) << "no basket yet";

  PlayerToMarker(Level3::kBasketArea);
  ASSERT_TRUE(PlayUntil([&] { return Marker(1)->activeSelf(); }));
  EXPECT_TRUE(customer_->currentTrolly->activeSelf());
  Seconds(2);
  EXPECT_FALSE(BasketProduct(0)->activeSelf()) << "the early visit does not count";

  PlayerToMarker(1);
  ASSERT_TRUE(PlayUntil([&] { return BasketProduct(0)->activeSelf(); }, 1));
  EXPECT_FALSE(BasketProduct(1)->activeSelf());
}

TEST_F(Level3Scene, TheCustomerFollowsOnlyFromTheBasketInstructionToTheLastSection) {
  bool followedEarly = false;
  const auto before = [&](bool reached) {
    followedEarly = followedEarly || (!reached && customer_->followTarget);
    return reached;
  };
  ASSERT_TRUE(PlayUntil([&] { return before(game::PlayerCamRayCaster::allowRayDetection); }));
  customer_->ai_InteractionArea->PerformAction();
  ASSERT_TRUE(PlayUntil([&] { return before(Marker(Level3::kBasketArea)->activeSelf()); }));
  EXPECT_FALSE(followedEarly) << "not before the help, the greeting and the basket instruction";
  ASSERT_EQ(customer_->followTarget.get(), game::PlayerManager::Instance()->Player()->gameObject());

  PlaceAvatar({-3, 0, 24});  // a few metres off, on no marker
  Seconds(6);
  const float gap = FlatDistance(customer_->transform().position(), PlayerPosition());
  EXPECT_GT(gap, customer_->followOffset - 0.5f);
  EXPECT_LT(gap, customer_->followOffset + 0.6f) << "he walks up behind the player";

  ASSERT_NO_FATAL_FAILURE(LeadToEveryMarker());
  EXPECT_FALSE(customer_->followTarget);
  EXPECT_EQ(customer_->charAnimator->currentState(), "Idle");
  // He stands where he is: no sliding in the idle pose, no following.
  const eng::Vec3 stood = customer_->transform().position();
  PlaceAvatar({-3, 0, 24});
  Seconds(2);
  EXPECT_LT(FlatDistance(customer_->transform().position(), stood), 0.01f);
  EXPECT_FALSE(customer_->ai_NavAgent->hasPath());
}

TEST_F(Level3Scene, TheCustomerNeverWalksThroughAShelfAWallOrTheCounter) {
  ASSERT_NE(ObstacleAt(world(), Find("World/Store/Shelves/ShelfRow1/Body")->transform().position()), nullptr);
  const eng::GameObject* through = nullptr;
  int framesSeen = 0;
  everyFrame_ = [&] {
    ++framesSeen;
    if (!through && customer_->gameObject()->activeInHierarchy())
      through = ObstacleAt(world(), customer_->transform().position());
  };
  LeadThroughTheStore();
  ASSERT_EQ(NextInstruction(), kBackToCounter);
  ASSERT_TRUE(PlayUntilInstruction(Level3::kCounterInstruction));
  EXPECT_GT(framesSeen, 60 * 30) << "his walk in, the follow and the walk to the counter";
  EXPECT_EQ(through, nullptr) << through->name();
}

TEST_F(Level3Scene, TheCounterIsArmedOnlyOnceTheCustomerStandsAtIt) {
  LeadThroughTheStore();
  ASSERT_EQ(NextInstruction(), kBackToCounter);
  auto* counter = game::CashCounterManager::Instance();
  const eng::Vec3 spot = level_->counterPosition->transform().position();
  int framesWalking = 0;
  while (Instruction() != Level3::kCounterInstruction && framesWalking < 60 * 60) {
    if (FlatDistance(customer_->transform().position(), spot) > 0.3f) {
      ASSERT_NE(counter->currentCustomer.get(), customer_) << framesWalking;
      ASSERT_FALSE(Shown("CashCounters/CashCounter0/InteractionArea")) << framesWalking;
      ++framesWalking;
    }
    Frames(1);
  }
  EXPECT_GT(framesWalking, 60) << "he had a walk to the counter";
  ASSERT_EQ(Instruction(), Level3::kCounterInstruction);
  EXPECT_LT(FlatDistance(customer_->transform().position(), spot), 0.3f);
  EXPECT_EQ(counter->currentcustomerproduct, level_->customerproductIds);
}

TEST_F(Level3Scene, TheCheckoutBillsExactlyTheThreeProductsOfTheBasket) {
  const int before = game::CashSystem::cashAmount();
  LeadThroughTheStore();
  ASSERT_TRUE(PlayUntil([&] { return Shown("CashCounters/CashCounter0/InteractionArea"); }));
  Get<game::GenericInteract>("CashCounters/CashCounter0/InteractionArea/Till")->PerformAction();
  int scans = 0;
  for (const char* stage : {"CheckCustomerBtn", "MachineStartBtn", "ScanBtn", "ScanBtn", "ScanBtn", "PrintBillBtn",
                            "CollectCashBtn"}) {
    const std::string button = std::string("CheckoutUI/") + stage;
    ASSERT_TRUE(PlayUntil([&] { return Shown(button); })) << stage << " " << scans;
    scans += std::string(stage) == "ScanBtn";
    Tap(button);
  }
  auto* counter = game::CashCounterManager::Instance();
  ASSERT_TRUE(PlayUntil([&] { return counter->DoneWithCustomer; }));
  EXPECT_FALSE(Shown("CheckoutUI/ScanBtn")) << "no fourth product";
  EXPECT_EQ(scans, 3);
  int bill = 0;
  for (game::ProductId id : level_->customerproductIds) bill += game::ProductManager::Instance()->GetProductDetail(id).price;
  EXPECT_GT(bill, 0);
  EXPECT_EQ(Get<eng::Text>("CashCounters/CashCounter0/BillingScreen/ScreenCanvas/TotalBar/TotalAmount")->text,
            std::to_string(bill));
  ASSERT_TRUE(PlayUntil([&] { return game::CashSystem::cashAmount() > before + bill; }));
  EXPECT_EQ(game::CashSystem::cashAmount(), before + bill + level_->levelWinReward) << "the bill, then the reward";
}

TEST_F(Level3Scene, TheNightOfLevelThreeEndsWithTheSceneAndTheNextLevelIsPlayedByDay) {
  auto sky = [&] { return world().Service<eng::RenderSettings>().skybox().name; };
  EXPECT_EQ(sky(), "NightSky");
  EXPECT_FALSE(game::GameManager::Instance()->outerLight->activeSelf());

  Open(0);
  ASSERT_EQ(game::LevelManager::Instance()->currentPlayingLevel->name(), "Level_0") << "a stand-in day level";
  EXPECT_EQ(sky(), "DaySky");
  EXPECT_TRUE(game::GameManager::Instance()->outerLight->activeSelf());

  Open(kIndex);
  EXPECT_EQ(sky(), "NightSky") << "and night again when Level 3 is played again";
}

// A template that lacks what the script reads is reported and left unplayed, never played into a
// fault, and the player is not left behind the opening cover.
TEST_F(Level3Scene, ATemplateTheScriptCannotPlayIsReportedAndNotPlayed) {
  struct Case {
    const char* what;
    const char* from;
    const char* to;
    const char* problem;
  };
  const Case cases[] = {
      {"a basket of two", R"(,
                        {"template": "Products/P8", "name": "Detergent", "active": false, "position": [0.11, 0, 0.05]})",
       "", "the customer's basket holds 2 product(s); the level adds 3 to it"},
      {"three markers", R"(,
        "Level3/Markers/DetergentSection")",
       "", "destinationIndicators holds 3 entries; the script uses 4"},
      {"two ids", R"(["P1", "P7", "P8"])", R"(["P1", "P7"])", "customerproductIds lists 2 product(s)"},
      {"no way in", R"("customerPaths": ["Level3/CustomerPaths/FromStreet"],)", "",
       "customerPaths holds 0 entries; the script uses 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteLevelAt(kIndex, TemplateText(kTemplate, c.from, c.to));
    log_->Clear();
    Open(kIndex);
    Seconds(3);
    EXPECT_NE(LogText().find(std::string("Level 'Level3': ") + c.problem), std::string::npos) << LogText();
    EXPECT_NE(LogText().find("the level is not played."), std::string::npos);
    EXPECT_EQ(Instruction(), "") << "its script never started";
    EXPECT_FLOAT_EQ(Get<eng::CanvasGroup>("Presentation/FadeCanvas/ScreenCover")->alpha, 0)
        << "the store is shown, not left behind the opening cover";
    EXPECT_TRUE(Shown("GameUI/PauseBtn")) << "the player can leave through the pause popup";
  }
}

}  // namespace
