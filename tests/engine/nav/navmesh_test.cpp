#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "NavScene.h"
#include "engine/data/Registry.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavTypes.h"

namespace {

using eng::NavMeshHit;
using eng::NavMeshPath;
using eng::NavMeshPathStatus;
using eng::Vec3;

using NavMeshTest = test::NavTest;

TEST_F(NavMeshTest, SurfaceBuildsTheMeshOnItsFirstFrame) {
  Floor({0, 0, 0}, 10, 10);
  // Building waits for the first frame, which lets the other tests add obstacles after the floor
  // and still have them in the mesh.
  EXPECT_FALSE(nav().isBuilt());
  Frames(1);
  EXPECT_TRUE(nav().isBuilt());
  EXPECT_GT(nav().polygonCount(), 0);
}

TEST_F(NavMeshTest, DisablingTheSurfaceTakesTheMeshAwayAndEnablingRebuildsIt) {
  auto* floor = Floor({0, 0, 0}, 10, 10);
  Frames(1);
  floor->SetEnabled(false);
  EXPECT_FALSE(nav().isBuilt());
  // After that first frame the switch works at once: the mesh is back without another frame.
  floor->SetEnabled(true);
  EXPECT_TRUE(nav().isBuilt());
}

// Bad settings, sizes that would turn into cell counts beyond an int, and boxes far out or not
// numbers at all are reported and build nothing; none of them is converted first.
TEST_F(NavMeshTest, BadInputIsReportedAndBuildsNothing) {
  eng::NavMeshBuildSettings zeroCell, tinyCell, hugeRadius, nanHeight;
  zeroCell.cellSize = 0;
  // At 0.001 a cell, 10 m alone makes 10,000 cells, and a square of that side 100 million.
  tinyCell.cellSize = 0.001f;
  hugeRadius.agentRadius = 1e30f;
  // Every ordered comparison with NaN is false, so a test such as "not above zero, refuse" has to
  // be written so that NaN fails it too.
  nanHeight.cellHeight = std::nanf("");
  const eng::NavBox floor{{0, -0.05f, 0}, {10, 0.05f, 10}, {}};
  const eng::NavBox farFloor{{1e30f, -0.05f, 0}, {10, 0.05f, 10}, {}};
  const eng::NavBox farObstacle{{1e30f, 0, 0}, {1, 1, 1}, {}};
  const eng::NavBox hugeObstacle{{0, 0, 0}, {1e30f, 1, 1}, {}};
  struct Case {
    const char* what;
    eng::NavMeshBuildSettings settings;
    std::vector<eng::NavBox> floors;
    std::vector<eng::NavBox> obstacles;
    const char* message;
  } cases[] = {
      {"no floor", {}, {}, {}, "no floor"},
      {"zero cell", zeroCell, {floor}, {}, "cell size"},
      {"grid too fine", tinyCell, {floor}, {}, "cell size"},
      {"huge agent radius", hugeRadius, {floor}, {}, "agent radius"},
      {"cell height not a number", nanHeight, {floor}, {}, "cell size and cell height"},
      {"floor far out", {}, {farFloor}, {}, "beyond"},
      {"obstacle far out", {}, {floor}, {farObstacle}, "beyond"},
      {"huge obstacle", {}, {floor}, {hugeObstacle}, "beyond"},
  };
  for (const Case& c : cases) {
    // Several cases expect the same words, so a message left from the case before could hide a
    // missing one.
    log_->Clear();
    EXPECT_FALSE(nav().Build(c.settings, c.floors, c.obstacles)) << c.what;
    EXPECT_FALSE(nav().isBuilt()) << c.what;
    EXPECT_TRUE(log_->Contains(c.message)) << c.what;
  }
}

// The same limits apply when a scene file is read, with the file and the JSON path.
TEST_F(NavMeshTest, SettingsAndBoxesBeyondTheLimitsAreRefusedWhenRead) {
  eng::data::ComponentRegistry registry;
  eng::RegisterNavTypes(registry);
  struct Case {
    const char* type;
    const char* field;
    const char* value;
  } cases[] = {{"NavMeshSurface", "agentRadius", "1e30"},   {"NavMeshSurface", "cellSize", "0"},
               {"NavMeshSurface", "cellHeight", "1e300"},   {"NavMeshSurface", "size", "[1e39, 0, 1]"},
               {"NavMeshObstacle", "center", "[1e30, 0, 0]"}, {"NavMeshObstacle", "size", "[1, -1, 1]"},
               {"NavMeshAgent", "radius", "1000"},          {"NavMeshAgent", "radius", "0"},
               {"NavMeshAgent", "height", "-1"},            {"NavMeshAgent", "speed", "1e6"},
               {"NavMeshAgent", "acceleration", "-5"},      {"NavMeshAgent", "stoppingDistance", "1e9"}};
  for (const Case& c : cases) {
    const eng::data::TypeInfo* info = registry.Find(c.type);
    ASSERT_NE(info, nullptr);
    auto component = info->create();
    eng::data::ReadContext ctx("Store.json");
    eng::data::PlaceGuard place(ctx, c.field);
    EXPECT_FALSE(info->fields.at(c.field)(*component, eng::data::Json::parse(c.value), ctx)) << c.field;
    ASSERT_EQ(ctx.errors().size(), 1u) << c.field;
    EXPECT_EQ(ctx.errors()[0].Text().rfind(std::string("Store.json: /") + c.field + ": ", 0), 0u)
        << ctx.errors()[0].Text();
  }
  auto surface = registry.Find("NavMeshSurface")->create();
  eng::data::ReadContext ctx("Store.json");
  EXPECT_TRUE(registry.Find("NavMeshSurface")->fields.at("agentRadius")(*surface, 0.5, ctx));
  EXPECT_FLOAT_EQ(static_cast<eng::NavMeshSurface&>(*surface).agentRadius, 0.5f);
}

TEST_F(NavMeshTest, SceneWithoutSurfaceIsReported) {
  EXPECT_FALSE(nav().BuildFromScene());
  EXPECT_TRUE(log_->Contains("no enabled NavMeshSurface"));
}

TEST_F(NavMeshTest, QueriesWithoutMeshFindNothing) {
  NavMeshHit hit;
  EXPECT_FALSE(nav().SamplePosition({0, 0, 0}, 5, hit));
  EXPECT_FALSE(hit.hit);
  NavMeshPath path;
  // A failed query still writes its result: the status is invalid and the corners are empty, so
  // corners.back() may only be used after a successful call.
  EXPECT_FALSE(nav().CalculatePath({0, 0, 0}, {1, 0, 1}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
  EXPECT_TRUE(path.corners.empty());
}

TEST_F(NavMeshTest, SamplePositionFindsTheNearestWalkablePoint) {
  Floor({0, 0, 0}, 10, 10);
  Obstacle({0, 0, 0}, {2, 2, 2});
  Frames(1);
  NavMeshHit hit;
  ASSERT_TRUE(nav().SamplePosition({3, 0.5f, 3}, 1, hit));
  EXPECT_NEAR(hit.position.x, 3, 0.05f);
  EXPECT_NEAR(hit.position.y, 0, 0.1f);
  // The point is straight above the floor, so the distance of 0.5 is all height: it is measured in
  // three dimensions.
  EXPECT_NEAR(hit.distance, 0.5f, 0.1f);
  // Inside the box: the nearest point is past its side and the clearance around it.
  ASSERT_TRUE(nav().SamplePosition({0.5f, 0, 0}, 3, hit));
  // The box's side is at x = 1, and at least 0.3 m of clearance lies beyond it.
  EXPECT_GE(std::fabs(hit.position.x), 1.3f);
  // Half a metre around the centre stays inside the box. In the next query the floor ends at x =
  // 5, 25 m from the point, with a search radius of 5.
  EXPECT_FALSE(nav().SamplePosition({0, 0, 0}, 0.5f, hit));
  EXPECT_FALSE(nav().SamplePosition({30, 0, 0}, 5, hit));
}

TEST_F(NavMeshTest, PathGoesAroundAWallAndKeepsClearOfIt) {
  Floor({0, 0, 0}, 20, 20);
  Obstacle({0, 0, -2}, {0.4f, 2, 16});  // wall from z = -10 to 6; the way round is at z > 6
  Frames(1);
  NavMeshPath path;
  ASSERT_TRUE(nav().CalculatePath({-5, 0, 0}, {5, 0, 0}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  // A start, at least one bend and an end; two corners would be a straight line through the wall.
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_NEAR(test::Flat(path.corners.front(), {-5, 0, 0}), 0, 0.05f);
  EXPECT_NEAR(test::Flat(path.corners.back(), {5, 0, 0}), 0, 0.05f);
  float highest = -100;
  for (Vec3 c : path.corners) highest = std::max(highest, c.z);
  EXPECT_GT(highest, 6.2f);  // past the wall's end plus the agents' clearance
  // The shortest way round has to reach z = 6.2 or more at the wall: two legs of hypot(5, 6.2),
  // about 15.9 m in all.
  EXPECT_GT(path.Length(), 2 * std::hypot(5.0f, 6.2f));
}

// Obstacles thinner than a voxel, turned, or hanging from above: each blocks when an agent
// would hit it and not otherwise.
TEST_F(NavMeshTest, ObstaclesBlockWhereAgentsWouldHitThem) {
  struct Case {
    const char* what;
    Vec3 size;
    float yaw;
    float bottom;
    bool blocks;
  };
  const Case cases[] = {
      {"wall thinner than a cell", {0.05f, 2, 16}, 0, 0, true},
      {"turned wall", {0.3f, 2, 16}, 10, 0, true},
      {"beam at head height", {0.3f, 0.5f, 16}, 0, 1.2f, true},
      {"beam above the agents", {0.3f, 0.5f, 16}, 0, 2.2f, false},
  };
  for (const Case& c : cases) {
    // The obstacles of one case would block the next, so each case starts from an empty world.
    FreshWorld();
    Floor({0, 0, 0}, 20, 20);
    Obstacle({0, 0, -2}, c.size, c.yaw, c.bottom);
    Frames(1);
    NavMeshPath path;
    ASSERT_TRUE(nav().CalculatePath({-5, 0, 0}, {5, 0, 0}, path)) << c.what;
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete) << c.what;
    // Straight across is 10 m, and round the wall's end at z = 6 it is at least 2 * hypot(5, 6),
    // about 15.6 m. The bound of 14 tells the two apart and leaves room for the turned wall, whose
    // end lies elsewhere.
    if (c.blocks) EXPECT_GT(path.Length(), 14) << c.what;
    else EXPECT_NEAR(path.Length(), 10, 0.1f) << c.what;
  }
}

// Building is cached by its exact inputs: a scene loaded again gets its own mesh back, and a
// scene that differs by one obstacle never gets another's.
TEST_F(NavMeshTest, AMeshBuiltAgainFromTheSameBoxesIsTheSameAndOtherBoxesGetTheirOwn) {
  const auto pathLength = [this](bool wall) {
    FreshWorld();
    Floor({0, 0, 0}, 20, 20);
    if (wall) Obstacle({0, 0, -2}, {0.4f, 2, 16});
    Frames(1);
    NavMeshPath path;
    EXPECT_TRUE(nav().CalculatePath({-5, 0, 0}, {5, 0, 0}, path));
    return path.Length();
  };
  const float first = pathLength(true);
  EXPECT_GT(first, 14);
  EXPECT_NEAR(pathLength(false), 10, 0.1f);
  EXPECT_FLOAT_EQ(pathLength(true), first);
}

TEST_F(NavMeshTest, AgentsPassBetweenShelvesOneAndAHalfMetresApart) {
  Floor({0, 0, 0}, 20, 20);
  // The inner faces are at x = -0.75 and 0.75, so the gap is 1.5 m before clearance is taken off
  // on both sides.
  Obstacle({-1.25f, 0, 0}, {1, 2, 12});
  Obstacle({1.25f, 0, 0}, {1, 2, 12});
  Frames(1);
  NavMeshPath path;
  ASSERT_TRUE(nav().CalculatePath({0, 0, -8}, {0, 0, 8}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  // Through the gap it is 16 m. Going round the outer side of a shelf, by x = 1.75, would take
  // over 17 m and fail.
  EXPECT_NEAR(path.Length(), 16, 0.2f);
}

TEST_F(NavMeshTest, UnreachableAndOffMeshTargetsGivePartialPathsToTheNearestPoint) {
  Floor({0, 0, 0}, 20, 20);
  // A closed room around (6, 6): its floor is walkable but cannot be reached.
  Obstacle({6, 0, 3.5f}, {5.4f, 2, 0.4f});
  Obstacle({6, 0, 8.5f}, {5.4f, 2, 0.4f});
  Obstacle({3.5f, 0, 6}, {0.4f, 2, 5.4f});
  Obstacle({8.5f, 0, 6}, {0.4f, 2, 5.4f});
  Frames(1);
  struct Case {
    const char* what;
    Vec3 target;
    float gap;  // the distance from the target to the nearest reachable point
  };
  // The gaps follow from the edges plus 0.4 m of clearance: 6 - 3.3 + 0.4 = 3.1 for the room and
  // 30 - 10 + 0.4 = 20.4 for the floor's edge. The high target has a flat gap of 0, yet the path
  // stays partial because the height is not reached.
  const Case cases[] = {
      {"inside the walled room", {6, 0, 6}, 3.1f},
      {"beyond the floor's edge", {30, 0, 0}, 20.4f},
      {"high above the floor", {-3, 8, -3}, 0},
  };
  for (const Case& c : cases) {
    NavMeshPath path;
    ASSERT_TRUE(nav().CalculatePath({-5, 0, -5}, c.target, path)) << c.what;
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial) << c.what;
    EXPECT_NEAR(test::Flat(path.corners.back(), c.target), c.gap, 0.3f) << c.what;
  }
}

TEST_F(NavMeshTest, TargetInTheClearanceBandOfAnObstacleCountsAsReached) {
  Floor({0, 0, 0}, 20, 20);
  Obstacle({0, 0, 0}, {2, 2, 2});
  Frames(1);
  NavMeshPath path;
  // The target is 0.1 m from the box's side at x = -1, closer than an agent can stand. It still
  // counts as complete, so callers may aim at a point right beside an obstacle.
  ASSERT_TRUE(nav().CalculatePath({-5, 0, 0}, {-1.1f, 0, 0}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
}

TEST_F(NavMeshTest, StartOffTheMeshHasNoPath) {
  Floor({0, 0, 0}, 10, 10);
  Frames(1);
  NavMeshPath path;
  // The two ends are not treated alike: a target off the mesh gives a partial path, a start off
  // the mesh gives none.
  EXPECT_FALSE(nav().CalculatePath({40, 0, 40}, {0, 0, 0}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
}

TEST(NavTypesTest, SceneDataSetsTheNavigationComponents) {
  eng::data::ComponentRegistry registry;
  eng::RegisterNavTypes(registry);
  struct Case {
    const char* type;
    const char* field;
    eng::data::Json value;
  };
  const Case cases[] = {
      {"NavMeshSurface", "size", {40, 0.1, 30}}, {"NavMeshSurface", "agentRadius", 0.3},
      {"NavMeshSurface", "cellSize", 0.15},     {"NavMeshObstacle", "size", {1, 2, 4}},
      {"NavMeshAgent", "speed", 1.5},            {"NavMeshAgent", "stoppingDistance", 0.5},
      {"NavMeshAgent", "angularSpeed", 360},     {"NavMeshAgent", "radius", 0.3},
  };
  for (const Case& c : cases) {
    const eng::data::TypeInfo* info = registry.Find(c.type);
    ASSERT_NE(info, nullptr) << c.type;
    auto made = info->create();
    eng::data::ReadContext ctx("store.json");
    // Asserted first because at() throws when the name is missing, which would end the test
    // without naming the field.
    ASSERT_TRUE(info->fields.count(c.field)) << c.type << "." << c.field;
    EXPECT_TRUE(info->fields.at(c.field)(*made, c.value, ctx)) << c.type << "." << c.field;
  }
  auto surface = registry.Find("NavMeshSurface")->create();
  eng::data::ReadContext ctx("store.json");
  registry.Find("NavMeshSurface")->fields.at("cellSize")(*surface, 0.15, ctx);
  // Read back through settings(), so the value is also shown to get from the component's field
  // into the build settings.
  EXPECT_EQ(static_cast<eng::NavMeshSurface&>(*surface).settings().cellSize, 0.15f);
}

}  // namespace
