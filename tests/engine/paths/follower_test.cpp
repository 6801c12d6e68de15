/*
 * Follows a walker along waypoints and checks where it goes and which events it raises. The
 * fixture makes a path from child objects and an inactive walker whose start and end listeners
 * append to one shared list, so a test can configure the follower first, activate it, run frames
 * and compare the list as a history. The first tests move the object directly; those of the
 * derived fixture add a navigation mesh and an agent, through which the follower then walks. The
 * last test only reads fields from JSON and needs no world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/Registry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/paths/PathFollower.h"
#include "engine/paths/PathTypes.h"
#include "engine/paths/WaypointPath.h"
#include "support/WorldFixture.h"

namespace {

using eng::GameObject;
using eng::PathFollower;
using eng::PathLoopMode;
using eng::Vec3;
using eng::WaypointPath;

class FollowerTest : public test::WorldTest {
 protected:
  WaypointPath* Path(std::initializer_list<Vec3> points, const char* name = "Path") {
    auto* g = GameObject::Create(name);
    int i = 0;
    // The waypoints are the children, in the order they are created here. The parent stays where
    // it was created, so the points given by a test can be compared with world positions.
    for (Vec3 p : points) GameObject::Create("P" + std::to_string(i++), g)->transform().localPosition = p;
    return g->AddComponent<WaypointPath>();
  }
  // A walker, inactive until the test activates it, counting its follower's events.
  PathFollower* Walker(Vec3 at, WaypointPath* path, PathLoopMode mode = PathLoopMode::None) {
    auto* g = GameObject::Create("Walker");
    g->transform().localPosition = at;
    // Switched off before the component is added, so that nothing starts while the fields below
    // are still being set.
    g->SetActive(false);
    auto* f = g->AddComponent<PathFollower>();
    f->path = path;
    f->loopMode = mode;
    f->startOnActivation = true;
    // At 60 frames a second this is 4 / 60 m a frame, the step that the expected positions and
    // frame counts are worked out from.
    f->speed = 4;
    f->onMovementStart.AddListener([this] { events.push_back("start"); });
    f->onMovementEnd.AddListener([this] { events.push_back("end"); });
    return f;
  }
  // The waypoints the follower heads for, in order, over `frames` frames.
  std::vector<int> Visits(PathFollower* f, int frames) {
    std::vector<int> seen;
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      // Only a change of target is recorded, so a leg of many frames gives one entry. A follower
      // that has ended is no longer moving and adds nothing.
      if (f->isMoving() && (seen.empty() || seen.back() != f->currentWaypoint()))
        seen.push_back(f->currentWaypoint());
    }
    return seen;
  }
  // For table cases that each need a scene of their own.
  void FreshWorld() {
    events.clear();
    // The old world is destroyed before the new one is made; a plain assignment would build the
    // second while the first still existed. Pointers into the old world are dead after this.
    world_.reset();
    world_ = std::make_unique<eng::World>();
  }

  std::vector<std::string> events;
};

// Four corners joined by three legs of 4 m, 12 m in all; the fourth side is only walked when the
// path loops. The list's array lives as long as this constant, so passing copies of the list
// around is fine.
const std::initializer_list<Vec3> kSquare = {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}};

TEST_F(FollowerTest, StartsOnActivationAndRaisesStartOnceAndEndAtTheLastWaypoint) {
  // The walker stands away from the path on purpose, so the check after activation shows that it
  // was put on the first waypoint.
  PathFollower* f = Walker({-3, 0, -3}, Path(kSquare));
  Frames(5);
  EXPECT_TRUE(events.empty());
  f->gameObject()->SetActive(true);
  Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"start"}));
  // Put on the first waypoint and one step along the first leg.
  EXPECT_EQ(f->transform().position(), (Vec3{4 / 60.0f, 0, 0}));
  // 12 m at 4 m/s, corners cut by the arrival distance.
  int frames = 0;
  // The frame limit ends the loop if the end event never comes; the count check below then fails
  // instead of the test hanging.
  while (events.size() < 2 && frames < 400) {
    Frames(1);
    ++frames;
  }
  EXPECT_NEAR(frames, 12 / 4.0f * 60, 15);
  EXPECT_EQ(events, (std::vector<std::string>{"start", "end"}));
  EXPECT_EQ(f->transform().position(), (Vec3{0, 0, 4}));
  EXPECT_FALSE(f->isMoving());
  // Another second of frames shows that the end is raised once and not again while the walker
  // stands there.
  Frames(60);
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(FollowerTest, LoopModesVisitWaypointsInTheirOrder) {
  struct Case {
    PathLoopMode mode;
    std::vector<int> visits;
  };
  // The lists begin with 1 because the walker is put on waypoint 0 and heads straight for the
  // next. PingPong turns at 3 and at 0 without visiting either twice in a row.
  const Case cases[] = {
      {PathLoopMode::None, {1, 2, 3}},
      {PathLoopMode::Loop, {1, 2, 3, 0, 1, 2, 3, 0, 1}},
      {PathLoopMode::PingPong, {1, 2, 3, 2, 1, 0, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    FreshWorld();
    PathFollower* f = Walker({0, 0, 0}, Path(kSquare), c.mode);
    f->gameObject()->SetActive(true);
    std::vector<int> seen = Visits(f, 560);  // about 9 legs of 4 m
    // Only as many entries as expected are compared, as the frames may just reach a further leg. A
    // list that is too short stays short and fails.
    seen.resize(std::min(seen.size(), c.visits.size()));
    EXPECT_EQ(seen, c.visits) << static_cast<int>(c.mode);
    EXPECT_EQ(events.front(), "start");
    // Only a path without a loop mode comes to an end; the looping ones must never raise the
    // event.
    EXPECT_EQ(std::count(events.begin(), events.end(), "end"), c.mode == PathLoopMode::None ? 1 : 0);
  }
}

TEST_F(FollowerTest, RandomModeWandersToAnotherWaypointEachTime) {
  PathFollower* f = Walker({0, 0, 0}, Path(kSquare), PathLoopMode::Random);
  f->gameObject()->SetActive(true);
  // 3000 frames at 4 m/s are 200 m, and no leg is longer than the square's diagonal of 5.7 m, so
  // about 35 legs or more are walked.
  std::vector<int> seen = Visits(f, 3000);
  ASSERT_GT(seen.size(), 20u);
  std::vector<int> counts(4, 0);
  for (size_t i = 0; i < seen.size(); ++i) {
    ASSERT_GE(seen[i], 0);
    ASSERT_LT(seen[i], 4);
    ++counts[static_cast<size_t>(seen[i])];
    if (i > 0) {
      EXPECT_NE(seen[i], seen[i - 1]);
    }
  }
  // With that many legs each of the four waypoints should have been chosen at least once.
  for (int c : counts) EXPECT_GT(c, 0);
  EXPECT_EQ(std::count(events.begin(), events.end(), "end"), 0);
}

TEST_F(FollowerTest, MoveToPathFirstWalksToTheFirstWaypoint) {
  PathFollower* f = Walker({-4, 0, 0}, Path(kSquare));
  f->moveToPathFirst = true;
  f->gameObject()->SetActive(true);
  Frames(1);
  // Waypoint 0 is a real target here, unlike in the tests where the walker is put on it and starts
  // towards 1.
  EXPECT_EQ(f->currentWaypoint(), 0);
  EXPECT_NEAR(f->transform().position().x, -4 + 4 / 60.0f, 1e-3f);  // walking, not put there
  std::vector<int> seen = Visits(f, 400);
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(f->transform().position(), (Vec3{0, 0, 4}));
}

TEST_F(FollowerTest, SettingAPathWhileActiveStartsIt) {
  PathFollower* f = Walker({0, 0, 0}, Path(kSquare));
  WaypointPath* other = Path({{10, 0, 0}, {10, 0, 6}}, "Other");
  f->gameObject()->SetActive(true);
  Frames(30);
  f->SetPath(other);
  // The new start is raised inside SetPath, before any frame runs, and the walk that was cut off
  // raises no end.
  EXPECT_EQ(events, (std::vector<std::string>{"start", "start"}));
  EXPECT_EQ(f->transform().position(), (Vec3{10, 0, 0}));
  EXPECT_EQ(f->currentWaypoint(), 1);
  // The leg of 6 m takes about 90 frames.
  Frames(200);
  EXPECT_EQ(events, (std::vector<std::string>{"start", "start", "end"}));
  EXPECT_EQ(f->transform().position(), (Vec3{10, 0, 6}));
}

TEST_F(FollowerTest, SettingAPathWhileInactiveWaitsForActivation) {
  PathFollower* f = Walker({0, 0, 0}, nullptr);
  f->SetPath(Path({{2, 0, 0}, {2, 0, 2}}));
  Frames(5);
  EXPECT_TRUE(events.empty());
  f->gameObject()->SetActive(true);
  Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"start"}));
}

TEST_F(FollowerTest, StartMoveWhileInactiveStartsOnActivation) {
  PathFollower* f = Walker({0, 0, 0}, Path({{2, 0, 0}, {2, 0, 2}}));
  // With the automatic start switched off, only the remembered StartMove call can set the walker
  // going on activation.
  f->startOnActivation = false;
  f->StartMove();
  Frames(5);
  EXPECT_TRUE(events.empty());
  f->gameObject()->SetActive(true);
  Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"start"}));
  EXPECT_TRUE(f->isMoving());
}

// A listener of the end sends the walker on; every end listener runs before the new start.
TEST_F(FollowerTest, PathSetFromTheEndEventStartsAfterTheEndListeners) {
  PathFollower* f = Walker({0, 0, 0}, Path({{0, 0, 0}, {2, 0, 0}}));
  WaypointPath* onward = Path({{2, 0, 0}, {2, 0, 3}}, "Onward");
  bool sent = false;
  f->onMovementEnd.AddListener([&, f] {
    // The second path raises the end event as well; without this flag the listener would send the
    // walker on again each time.
    if (sent) return;
    sent = true;
    // The new path begins where the first one ends, so walking to its first waypoint causes no
    // jump.
    f->moveToPathFirst = true;
    f->SetPath(onward);
  });
  f->onMovementEnd.AddListener([this] { events.push_back("after"); });
  f->gameObject()->SetActive(true);
  Frames(300);
  // The "after" entry comes before the second "start": SetPath called from a listener is held back
  // until all end listeners have run.
  EXPECT_EQ(events, (std::vector<std::string>{"start", "end", "after", "start", "end", "after"}));
  EXPECT_EQ(f->transform().position(), (Vec3{2, 0, 3}));
}

TEST_F(FollowerTest, DeactivatingFromTheEndEventStopsCleanly) {
  PathFollower* f = Walker({0, 0, 0}, Path({{0, 0, 0}, {2, 0, 0}}));
  // The listener switches off the very object whose follower is raising the event, so the follower
  // has to cope with being inactive when the call returns.
  f->onMovementEnd.AddListener([f] { f->gameObject()->SetActive(false); });
  f->gameObject()->SetActive(true);
  Frames(120);
  EXPECT_FALSE(f->gameObject()->activeSelf());
  EXPECT_EQ(events, (std::vector<std::string>{"start", "end"}));
  f->gameObject()->SetActive(true);  // a reused walker starts again
  Frames(120);
  EXPECT_EQ(events, (std::vector<std::string>{"start", "end", "start", "end"}));
}

TEST_F(FollowerTest, StopHaltsAndResumeGoesOn) {
  PathFollower* f = Walker({0, 0, 0}, Path(kSquare));
  f->gameObject()->SetActive(true);
  // 20 frames bring the walker 1.3 m along the first leg, so it is stopped between two waypoints.
  Frames(20);
  f->Stop();
  Vec3 held = f->transform().position();
  Frames(60);
  EXPECT_EQ(f->transform().position(), held);
  EXPECT_FALSE(f->isMoving());
  f->Resume();
  Frames(400);
  // Stopping raises no end and resuming no second start: for listeners it is one walk.
  EXPECT_EQ(events, (std::vector<std::string>{"start", "end"}));
  EXPECT_EQ(f->transform().position(), (Vec3{0, 0, 4}));
}

TEST_F(FollowerTest, MissingPathOrWaypointsIsReportedAndNothingMoves) {
  PathFollower* f = Walker({1, 0, 1}, Path({}, "Empty"));
  f->gameObject()->SetActive(true);
  Frames(10);
  EXPECT_TRUE(log_->Contains("PathFollower on 'Walker' has no waypoints on its path 'Empty'"));
  // Clearing the path while active is allowed; it is the StartMove after it that must report the
  // missing path.
  f->SetPath(nullptr);
  f->StartMove();
  EXPECT_TRUE(log_->Contains("PathFollower on 'Walker' has no path to follow"));
  Frames(10);
  // A start that fails raises no start event, so listeners never see a walk that did not happen.
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(f->transform().position(), (Vec3{1, 0, 1}));
}

// On a navigation mesh the follower walks through the object's agent, round obstacles.
class AgentFollowerTest : public FollowerTest {
 protected:
  void SetUp() override {
    auto* floor = GameObject::Create("Floor");
    // Half the thickness of 0.1 below zero puts the walking surface at y = 0, the height of the
    // waypoints. No frame is run here: the mesh is built in the first frame of the test.
    floor->transform().localPosition = {0, -0.05f, 0};
    floor->AddComponent<eng::NavMeshSurface>()->size = {30, 0.1f, 30};
    auto* wall = GameObject::Create("Wall");
    wall->transform().localPosition = {2, 1, -2};
    wall->AddComponent<eng::NavMeshObstacle>()->size = {1, 2, 10};  // x 1.5 .. 2.5, z -7 .. 3
  }
};

TEST_F(AgentFollowerTest, WalksThroughTheAgentAroundObstaclesToTheEnd) {
  // The first leg runs from x 0 to 4 at z = 0, straight through the wall, so the agent has to go
  // round it to reach the second waypoint.
  PathFollower* f = Walker({0, 0, 0}, Path({{0, 0, 0}, {4, 0, 0}, {4, 0, 6}}));
  auto* agent = f->gameObject()->AddComponent<eng::NavMeshAgent>();
  f->gameObject()->SetActive(true);
  bool entered = false;
  for (int i = 0; i < 900 && events.size() < 2; ++i) {
    Frames(1);
    Vec3 p = f->transform().position();
    entered = entered || (p.x > 1.5f && p.x < 2.5f && p.z > -7 && p.z < 3);
  }
  EXPECT_EQ(events, (std::vector<std::string>{"start", "end"}));
  EXPECT_FALSE(entered);
  // The follower's speed is handed to the agent, so the agent's own setting does not last while it
  // is being led.
  EXPECT_EQ(agent->speed, f->speed);
  EXPECT_EQ(f->transform().position(), (Vec3{4, 0, 6}));
  EXPECT_EQ(agent->remainingDistance(), 0.0f);
}

TEST_F(AgentFollowerTest, DisablingTheFollowerStopsTheAgent) {
  PathFollower* f = Walker({-4, 0, 0}, Path({{-4, 0, 0}, {-4, 0, 10}}));
  auto* agent = f->gameObject()->AddComponent<eng::NavMeshAgent>();
  f->gameObject()->SetActive(true);
  Frames(40);
  ASSERT_TRUE(agent->hasPath());
  f->SetEnabled(false);
  // The path is gone as soon as the follower is disabled, without a frame. Otherwise the agent
  // would walk on to the last destination by itself.
  EXPECT_FALSE(agent->hasPath());
  Frames(40);
  // 80 frames at full speed would be about 5.3 m; the 40 before the stop allow at most 2.7 m.
  EXPECT_LT(f->transform().position().z, 4);
  EXPECT_EQ(events, (std::vector<std::string>{"start"}));
}

TEST(PathTypesTest, SceneDataSetsTheFollowerFields) {
  eng::data::ComponentRegistry registry;
  eng::RegisterPathTypes(registry);
  ASSERT_NE(registry.Find("WaypointPath"), nullptr);
  const eng::data::TypeInfo* info = registry.Find("PathFollower");
  ASSERT_NE(info, nullptr);
  auto made = info->create();
  eng::data::ReadContext ctx("scene.json");
  const std::pair<const char*, eng::data::Json> fields[] = {
      {"startOnActivation", true}, {"moveToPathFirst", true}, {"loopMode", "pingPong"},
      {"speed", 1.5}, {"arrivalDistance", 0.25},
  };
  // The loop mode arrives as the text "pingPong" and has to be turned into the enum value checked
  // below.
  for (auto& [name, value] : fields) EXPECT_TRUE(info->fields.at(name)(*made, value, ctx)) << name;
  auto& f = static_cast<PathFollower&>(*made);
  EXPECT_TRUE(f.startOnActivation);
  EXPECT_TRUE(f.moveToPathFirst);
  EXPECT_EQ(f.loopMode, PathLoopMode::PingPong);
  EXPECT_EQ(f.speed, 1.5f);
  EXPECT_EQ(f.arrivalDistance, 0.25f);
  // These three are only checked to be known by name; no value is read into them here.
  for (const char* name : {"path", "onMovementStart", "onMovementEnd"})
    EXPECT_TRUE(info->fields.count(name)) << name;
  EXPECT_TRUE(info->methods.count("Stop") && info->methods.count("Resume") &&
              info->methods.count("StartMove"));
}

}  // namespace
