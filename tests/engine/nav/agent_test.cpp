#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "NavScene.h"

namespace {

using eng::NavMeshAgent;
using eng::NavMeshPathStatus;
using eng::Vec3;

constexpr float kInf = std::numeric_limits<float>::infinity();

class AgentTest : public test::NavTest {
 protected:
  // The floor is centred on the origin and reaches 15 m each way. The one frame is what builds the
  // mesh, so agents made afterwards find it ready.
  void OpenFloor() {
    Floor({0, 0, 0}, 30, 30);
    Frames(1);
  }
};

TEST_F(AgentTest, RemainingDistanceIsInfiniteUntilThePathIsComputedInTheNextUpdate) {
  OpenFloor();
  NavMeshAgent* a = Agent({-5, 0, 0});
  ASSERT_TRUE(a->SetDestination({5, 0, 0}));
  EXPECT_TRUE(a->pathPending());
  EXPECT_EQ(a->remainingDistance(), kInf);
  Frames(1);
  EXPECT_FALSE(a->pathPending());
  EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);
  EXPECT_TRUE(a->hasPath());
  // The straight way is exactly 10 m, so a value below 10 expects the first step to be taken in
  // the same frame that planned the path.
  EXPECT_LT(a->remainingDistance(), 10.0f);
  EXPECT_GT(a->remainingDistance(), 9.5f);
}

// The agent stops on the point, or at its stopping distance, with a complete path; the arrival
// test of a script (remaining minus stopping not above the smallest float) then holds.
TEST_F(AgentTest, ReachesItsDestinationAndReportsTheRemainingDistanceAtTheStop) {
  for (float stopping : {0.0f, 2.0f}) {
    // Each stopping distance gets a world of its own, so the agent of the first round cannot stand
    // in the way of the second.
    FreshWorld();
    OpenFloor();
    NavMeshAgent* a = Agent({-5, 0, 0});
    a->stoppingDistance = stopping;
    a->SetDestination({5, 0, 0});
    int frames = FramesUntil([&] { return Arrived(a); }, 600);
    ASSERT_GT(frames, 0) << stopping;
    // 10 m at 3.5 m/s, with speeding up and braking.
    EXPECT_GT(frames, (10 - stopping) / 3.5f * 60) << stopping;
    // With stopping 0 the walk takes 10 / 3.5 * 60 = 171 frames at full speed, with stopping 2 it
    // takes 137; 45 more are allowed for speeding up and braking.
    EXPECT_LT(frames, (10 - stopping) / 3.5f * 60 + 45) << stopping;
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_LE(a->remainingDistance() - a->stoppingDistance, FLT_MIN) << stopping;
    EXPECT_NEAR(a->transform().position().x, 5 - stopping, 0.05f) << stopping;
    EXPECT_NEAR(a->transform().position().z, 0, 0.05f) << stopping;
    EXPECT_EQ(a->velocity(), Vec3{});
    if (stopping == 0) {
      // Compared without a tolerance: with no stopping distance the agent has to end on the point
      // itself, not just near it.
      EXPECT_EQ(a->remainingDistance(), 0.0f);
      EXPECT_EQ(a->transform().position(), (Vec3{5, 0, 0}));
    }
  }
}

TEST_F(AgentTest, TurnsTowardItsMovement) {
  OpenFloor();
  NavMeshAgent* a = Agent({0, 0, -5});
  a->SetDestination({0, 0, 5});  // along +z: it already faces that way
  Frames(10);
  EXPECT_NEAR(a->transform().forward().z, 1, 1e-3f);
  // Keeping the current z makes the new leg run along +x, a quarter turn from the +z it faces now.
  a->SetDestination({8, 0, a->transform().position().z});
  Frames(1);
  Vec3 early = a->transform().forward();
  FramesUntil([&] { return Arrived(a); }, 600);
  // One frame at 120 degrees a second turns 2 degrees, which leaves z near 0.999; an agent that
  // snapped round would show about 0 here.
  EXPECT_GT(early.z, 0.9f);  // 120 degrees a second: a quarter turn takes the better part of a second
  EXPECT_NEAR(a->transform().forward().x, 1, 0.02f);
}

TEST_F(AgentTest, WalksAroundAnObstacleWithoutEnteringIt) {
  Floor({0, 0, 0}, 30, 30);
  Obstacle({0, 0, -2}, {1, 2, 16});  // x -0.5 .. 0.5, z -10 .. 6
  Frames(1);
  NavMeshAgent* a = Agent({-5, 0, 0});
  a->SetDestination({5, 0, 0});
  bool entered = false;
  int frames = FramesUntil([&] { return Arrived(a); }, 900, [&] {
    Vec3 p = a->transform().position();
    // Checked after each frame, so a short cut through the box is caught as well. Half the radius
    // is added to the box's half width: the body may come a little closer than its full clearance,
    // but its centre may not reach the wall.
    entered = entered || (std::fabs(p.x) < 0.5f + a->radius * 0.5f && p.z > -10 && p.z < 6);
  });
  ASSERT_GT(frames, 0);
  EXPECT_FALSE(entered);
  EXPECT_EQ(a->remainingDistance(), 0.0f);
  EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);
}

TEST_F(AgentTest, UnreachableDestinationEndsPartialAtTheNearestPointAndNeverCompletes) {
  // The four walls close a square room from 3.3 to 8.7 on both axes (3.5 - 0.2 and 8.5 + 0.2).
  // Each is 5.4 long, so they overlap at the corners and leave no gap.
  Floor({0, 0, 0}, 20, 20);
  Obstacle({6, 0, 3.5f}, {5.4f, 2, 0.4f});
  Obstacle({6, 0, 8.5f}, {5.4f, 2, 0.4f});
  Obstacle({3.5f, 0, 6}, {0.4f, 2, 5.4f});
  Obstacle({8.5f, 0, 6}, {0.4f, 2, 5.4f});
  Frames(1);
  // The first target has floor under it but is shut in by the walls; the second lies 30 m past the
  // floor's edge at x = 10.
  for (Vec3 target : {Vec3{6, 0, 6}, Vec3{40, 0, 0}}) {
    NavMeshAgent* a = Agent({-5, 0, -5});
    a->SetDestination(target);
    Frames(1);
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathPartial);
    // Arrival is also reported at the end of a partial path, so a caller that needs the real
    // target has to look at pathStatus too.
    ASSERT_GT(FramesUntil([&] { return Arrived(a); }, 900), 0);
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathPartial);
    Vec3 p = a->transform().position();
    EXPECT_FALSE(p.x > 3.3f && p.x < 8.7f && p.z > 3.3f && p.z < 8.7f);
    // The world is kept for the next target, so this agent is taken out of it first.
    a->gameObject()->SetActive(false);
  }
}

TEST_F(AgentTest, WithoutAMeshTheDestinationWaitsUntilOneIsBuilt) {
  NavMeshAgent* a = Agent({-3, 0, 0});
  ASSERT_TRUE(a->SetDestination({3, 0, 0}));
  Frames(10);
  // With no mesh at all the request stays pending; it does not turn invalid as it does for an
  // agent that is far from an existing mesh.
  EXPECT_TRUE(a->pathPending());
  EXPECT_EQ(a->remainingDistance(), kInf);
  EXPECT_EQ(a->transform().position(), (Vec3{-3, 0, 0}));
  // The destination is not set again: the waiting request is planned once the mesh is there.
  OpenFloor();
  ASSERT_GT(FramesUntil([&] { return Arrived(a); }, 600), 0);
  EXPECT_EQ(a->transform().position(), (Vec3{3, 0, 0}));
}

TEST_F(AgentTest, AgentFarFromTheMeshHasAnInvalidPathAndSaysSoOnce) {
  OpenFloor();
  NavMeshAgent* a = Agent({100, 0, 100}, "Lost");
  EXPECT_FALSE(a->isOnNavMesh());
  a->SetDestination({0, 0, 0});
  Frames(1);
  EXPECT_FALSE(a->pathPending());
  EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathInvalid);
  EXPECT_EQ(a->remainingDistance(), kInf);
  // A second destination and five more frames must not add to the error count, so the message is
  // tied neither to the frame nor to the request.
  a->SetDestination({1, 0, 0});
  Frames(5);
  EXPECT_EQ(
      log_->Count(eng::LogLevel::Error,
                  "NavMeshAgent on 'Lost' is not on the navigation mesh; it cannot walk to its destination"),
      1);
  EXPECT_EQ(a->transform().position(), (Vec3{100, 0, 100}));
  a->transform().SetPosition({0, 0, 0});  // brought onto the floor, it walks again
  Frames(1);
  EXPECT_TRUE(a->isOnNavMesh());
  a->SetDestination({2, 0, 0});
  ASSERT_GT(FramesUntil([&] { return Arrived(a); }, 300), 0);
  EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);
}

TEST_F(AgentTest, DisabledAgentRefusesDestinationsAndDisablingStopsIt) {
  OpenFloor();
  NavMeshAgent* a = Agent({-5, 0, 0});
  a->SetEnabled(false);
  EXPECT_FALSE(a->SetDestination({5, 0, 0}));
  a->SetEnabled(true);
  a->SetDestination({5, 0, 0});
  Frames(30);
  a->SetEnabled(false);
  Vec3 stoppedAt = a->transform().position();
  Frames(30);
  EXPECT_EQ(a->transform().position(), stoppedAt);
  EXPECT_FALSE(a->pathPending());
  // Disabling drops the request, and the distance falls to 0 instead of infinity. A zero here
  // therefore does not mean that the agent got there.
  EXPECT_EQ(a->remainingDistance(), 0.0f);
}

TEST_F(AgentTest, ZeroLengthPathArrivesAtOnce) {
  OpenFloor();
  NavMeshAgent* a = Agent({2, 0, 2});
  a->SetDestination({2, 0, 2});
  Frames(1);
  EXPECT_TRUE(Arrived(a));
  EXPECT_EQ(a->remainingDistance(), 0.0f);
  EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);
}

TEST_F(AgentTest, IsStoppedBrakesButKeepsThePath) {
  OpenFloor();
  NavMeshAgent* a = Agent({-8, 0, 0});
  a->SetDestination({8, 0, 0});
  Frames(60);
  a->isStopped = true;
  // Braking takes time, so a second passes before the resting place is noted; only the 30 frames
  // after that must show no movement.
  Frames(60);
  Vec3 held = a->transform().position();
  Frames(30);
  EXPECT_NEAR(test::Flat(a->transform().position(), held), 0, 1e-3f);
  EXPECT_TRUE(a->hasPath());
  a->isStopped = false;
  ASSERT_GT(FramesUntil([&] { return Arrived(a); }, 600), 0);
  EXPECT_EQ(a->transform().position(), (Vec3{8, 0, 0}));
}

TEST_F(AgentTest, StandingAgentFollowsItsObjectAndWalksFromWhereItWasPut) {
  OpenFloor();
  NavMeshAgent* a = Agent({0, 0, 0});
  Frames(1);
  a->transform().SetPosition({4, 0, 4});  // a script or tween places it
  Frames(5);
  EXPECT_EQ(a->transform().position(), (Vec3{4, 0, 4}));
  a->SetDestination({4, 0, -4});
  Frames(1);
  // From (4, 4) to (4, -4) is 8 m. Planning from the old place at the origin would give about 5.7
  // m.
  EXPECT_NEAR(a->remainingDistance(), 8, 0.1f);
  ASSERT_GT(FramesUntil([&] { return Arrived(a); }, 600), 0);
}

TEST_F(AgentTest, WalkingAgentMovedFromOutsidePlansAgainFromThere) {
  OpenFloor();
  NavMeshAgent* a = Agent({-8, 0, 0});
  a->SetDestination({8, 0, 0});
  Frames(30);
  a->transform().SetPosition({0, 0, 8});
  Frames(1);
  // From (0, 8) to (8, 0) is about 11.3 m. The old path would still have more than 14 m left,
  // since half a second at 3.5 m/s covers at most 1.75 m.
  EXPECT_NEAR(a->remainingDistance(), std::hypot(8.0f, 8.0f), 0.3f);
  ASSERT_GT(FramesUntil([&] { return Arrived(a); }, 600), 0);
  EXPECT_EQ(a->transform().position(), (Vec3{8, 0, 0}));
}

TEST_F(AgentTest, WarpPutsTheAgentOnTheMeshStanding) {
  Floor({0, 0, 0}, 10, 10);
  Frames(1);
  NavMeshAgent* a = Agent({0, 0, 0});
  a->SetDestination({4, 0, 0});
  // No frame has run since the destination was set, so Warp has to cancel a request that is still
  // pending. The point is 0.4 m up, and the agent is expected down on the floor.
  EXPECT_TRUE(a->Warp({-3, 0.4f, 2}));
  EXPECT_FALSE(a->hasPath());
  EXPECT_FALSE(a->pathPending());
  EXPECT_NEAR(test::Flat(a->transform().position(), {-3, 0, 2}), 0, 1e-3f);
  EXPECT_NEAR(a->transform().position().y, 0, 0.1f);
  // A failed warp is not without effect: the agent stood on the mesh before and is off it
  // afterwards.
  EXPECT_FALSE(a->Warp({60, 0, 60}));
  EXPECT_FALSE(a->isOnNavMesh());
}

// Two agents walking head-on down the same line pass each other instead of through each other.
TEST_F(AgentTest, AgentsDoNotWalkThroughEachOther) {
  OpenFloor();
  NavMeshAgent* a = Agent({-6, 0, 0}, "A");
  NavMeshAgent* b = Agent({6, 0, 0}, "B");
  a->SetDestination({6, 0, 0});
  b->SetDestination({-6, 0, 0});
  float closest = 100;
  int frames = FramesUntil([&] { return Arrived(a) && Arrived(b); }, 1200, [&] {
    closest = std::min(closest, test::Flat(a->transform().position(), b->transform().position()));
  });
  ASSERT_GT(frames, 0);
  // A fifth of the summed radii is allowed as overlap in passing; agents walking through each
  // other would bring this close to 0.
  EXPECT_GT(closest, 0.8f * (a->radius + b->radius));
  EXPECT_EQ(a->transform().position(), (Vec3{6, 0, 0}));
  EXPECT_EQ(b->transform().position(), (Vec3{-6, 0, 0}));
}

// A customer standing at a counter is walked round, not shoved aside.
TEST_F(AgentTest, StandingAgentsAreWalkedRoundAndNotPushed) {
  OpenFloor();
  NavMeshAgent* standing = Agent({0, 0, 0}, "Standing");
  NavMeshAgent* walker = Agent({-6, 0, 0}, "Walker");
  Frames(1);
  walker->SetDestination({6, 0, 0});
  float closest = 100;
  int frames = FramesUntil([&] { return Arrived(walker); }, 900, [&] {
    closest = std::min(closest, test::Flat(walker->transform().position(), {0, 0, 0}));
  });
  ASSERT_GT(frames, 0);
  EXPECT_EQ(standing->transform().position(), (Vec3{0, 0, 0}));
  EXPECT_GT(closest, 0.8f * (standing->radius + walker->radius));
  EXPECT_EQ(walker->transform().position(), (Vec3{6, 0, 0}));
}

TEST_F(AgentTest, RebuildingTheMeshPlansWalkingAgentsAgain) {
  auto* floor = Floor({0, 0, 0}, 30, 30);
  Frames(1);
  NavMeshAgent* a = Agent({-8, 0, 0});
  a->SetDestination({8, 0, 0});
  Frames(20);
  // Both switches act at once, with no frame in between. The agent, still under way after 20
  // frames, goes back to pending and keeps its destination for the new mesh.
  floor->SetEnabled(false);
  EXPECT_FALSE(a->isOnNavMesh());
  floor->SetEnabled(true);
  EXPECT_TRUE(a->isOnNavMesh());
  EXPECT_TRUE(a->pathPending());
  ASSERT_GT(FramesUntil([&] { return Arrived(a); }, 600), 0);
  EXPECT_EQ(a->transform().position(), (Vec3{8, 0, 0}));
}

}  // namespace

// Values set from code beyond the crowd's limits are held to them: a radius of 1000 would make
// every neighbour query span the whole mesh, and a frame would never end.
TEST_F(AgentTest, ValuesBeyondTheLimitsSetFromCodeStillWalkWithinThem) {
  OpenFloor();
  NavMeshAgent* a = Agent({-5, 0, 0}, "Huge");
  NavMeshAgent* b = Agent({5, 0, 2}, "Other");
  a->radius = 1000;
  a->height = 1e6f;
  a->speed = 1e9f;
  a->acceleration = 1e9f;
  a->SetDestination({5, 0, 0});
  b->SetDestination({-5, 0, 2});
  const int frames = FramesUntil([&] { return Arrived(a) && Arrived(b); }, 600);
  ASSERT_GT(frames, 0);
  // At most the crowd's top speed: 10 m take at least half a second.
  EXPECT_GE(frames, static_cast<int>(10 / eng::NavLimits::kMaxAgentSpeed * 60));
  EXPECT_NEAR(a->transform().position().x, 5, 0.05f);
}
