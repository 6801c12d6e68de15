/*
 * Checks when GAScript starts the analytics service and what it sends there, using a recorder that
 * keeps each call as a line of text in a shared event list. Off iOS the component initialises the
 * service on its first frame. On iOS that frame sends a tracking request instead, and
 * initialisation waits for one of the four tracking callbacks. Further tests compare the exact
 * text of progression, design and economy events, and the last one covers the single instance that
 * outlives duplicates.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "game/core/CashSystem.h"
#include "game/services/GAScript.h"
#include "support/RecordingAnalytics.h"
#include "support/ScopedPrefs.h"
#include "support/WorldFixture.h"

namespace {

using eng::Application;
using eng::RuntimePlatform;
using game::GAScript;
using Events = std::vector<std::string>;

class GAScriptTest : public test::WorldTest {
 protected:
  // The platform is a static setting shared by the whole test program, so leaving it on Android or
  // iOS would change the tests that run later.
  ~GAScriptTest() override { Application::SetPlatform(RuntimePlatform::LinuxPlayer); }
  // Adds the component without stepping a frame, so a caller can look at the events before its
  // first frame runs.
  GAScript* Place(const std::string& name = "GameAnalytics") {
    return eng::GameObject::Create(name)->AddComponent<GAScript>();
  }

  test::ScopedAnalytics analytics_;
  test::ScopedPrefs prefs_;
};

class GAScriptOffIos : public GAScriptTest, public ::testing::WithParamInterface<RuntimePlatform> {};

TEST_P(GAScriptOffIos, StartsTheServiceOnItsFirstFrameWithoutATrackingRequest) {
  Application::SetPlatform(GetParam());
  Place();
  EXPECT_TRUE(analytics_->events.empty());
  Frames(1);
  EXPECT_EQ(analytics_->events, Events{"initialize"});
  // Further frames must not initialise the service a second time.
  Frames(3);
  EXPECT_EQ(analytics_->events, Events{"initialize"});
}

INSTANTIATE_TEST_SUITE_P(Platforms, GAScriptOffIos,
                         ::testing::Values(RuntimePlatform::LinuxPlayer, RuntimePlatform::Android));

using TrackingCallback = void (GAScript::*)();

// The parameter is a pointer to one of the callbacks, so a single test body covers each possible
// answer.
class GAScriptOnIos : public GAScriptTest, public ::testing::WithParamInterface<TrackingCallback> {};

TEST_P(GAScriptOnIos, AsksForTrackingFirstAndStartsTheServiceOnAnyAnswer) {
  Application::SetPlatform(RuntimePlatform::IPhonePlayer);
  GAScript* ga = Place();
  Frames(1);
  EXPECT_EQ(analytics_->events, Events{"tracking request"});
  // The cast makes both sides the same pointer type; a base class part may sit at a different
  // address from the whole object.
  EXPECT_EQ(analytics_->trackingListener, static_cast<sdk::TrackingAuthorizationListener*>(ga));
  // With no answer yet, passing time alone must not start the service.
  Frames(2);
  EXPECT_FALSE(analytics_->initialized);
  (ga->*GetParam())();
  // The outer parentheses stop the macro from treating the comma inside the braces as an argument
  // separator.
  EXPECT_EQ(analytics_->events, (Events{"tracking request", "initialize"}));
}

INSTANTIATE_TEST_SUITE_P(Answers, GAScriptOnIos,
                         ::testing::Values(&GAScript::OnTrackingNotDetermined,
                                           &GAScript::OnTrackingRestricted, &GAScript::OnTrackingDenied,
                                           &GAScript::OnTrackingAuthorized));

// One row of the table below: status 1 yields a "start" event and 2 a "complete" event.
struct Progression {
  int levelId;
  int status;
  std::string event;
};

class LevelProgressionEvent : public GAScriptTest, public ::testing::WithParamInterface<Progression> {};

// The index goes into the name unchanged, so 8 gives "Level_8" and not "Level_9". No frame runs,
// so no "initialize" line precedes the event.
TEST_P(LevelProgressionEvent, NamesTheLevelFromItsZeroBasedIndex) {
  Place()->LevelProgression(GetParam().levelId, GetParam().status);
  EXPECT_EQ(analytics_->events, Events{GetParam().event});
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelProgressionEvent,
                         ::testing::Values(Progression{0, 1, "progression start \"Level_0\""},
                                           Progression{0, 2, "progression complete \"Level_0\""},
                                           Progression{8, 2, "progression complete \"Level_8\""},
                                           Progression{12, 1, "progression start \"Level_12\""}));

TEST_F(GAScriptTest, DesignEventsKeepTheirIdentifierExactly) {
  GAScript* ga = Place();
  ga->SendEvent("More Games Clicked");
  ga->SendEvent("Level complete restart press");
  EXPECT_EQ(analytics_->events,
            (Events{"design \"More Games Clicked\"", "design \"Level complete restart press\""}));
}

TEST_F(GAScriptTest, EconomyEventsAreCashWithEmptyItemTypeAndIdentifier) {
  GAScript::SendEconomyEvent(true, 1000);
  // Spending through CashSystem must report the sink by itself, while the source above is sent
  // directly with true as its first argument.
  game::CashSystem::DuductCash(500);
  EXPECT_EQ(analytics_->events,
            (Events{"resource source \"Cash\" 1000 \"\" \"\"", "resource sink \"Cash\" 500 \"\" \"\""}));
}

TEST_F(GAScriptTest, IsMadeOnFirstUseAndACopyInALaterSceneNeverStartsTheServiceAgain) {
  GAScript* first = GAScript::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject()->name(), "GAScript");
  Frames(1);
  // The duplicate is removed within the next frames: the first instance stays, one component
  // remains and "initialize" is not repeated.
  Place("CopyInMenu");
  Frames(2);
  EXPECT_EQ(GAScript::Instance(), first);
  EXPECT_EQ(analytics_->events, Events{"initialize"});
  EXPECT_EQ(world().FindObjectsOfType<GAScript>().size(), 1u);
}

}  // namespace
