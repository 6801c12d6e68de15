// Street traffic: when cars leave, how they drive, and how their pools grow and are reused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "game/characters/CrowdFixture.h"
#include "game/characters/TraficManager.h"

namespace {

using eng::GameObject;
using game::TraficManager;

// The parent and local z are copied at departure because the car drives on and may be used again
// before the test looks at them.
struct Departure {
  double seconds;
  GameObject* car;
  int kind;
  GameObject* spawnPoint;  // the car's parent as it leaves
  float localZ;            // where it leaves from along that spawn point
};

class Traffic : public test::CrowdTest {
 protected:
  // Spawn points at the street's two ends facing each other along X (turned by `westYaw` and
  // its opposite), and `kinds` kinds of an empty car.
  TraficManager* MakeTraffic(int kinds, float westYaw = 90) {
    // The car has no components, so its movement can only come from the manager.
    eng::data::Template car = WriteTemplate("Cars/Car", R"({"name": "Car"})");
    GameObject* west = MakeEnd("West", {-40, 0, 38}, westYaw);
    GameObject* east = MakeEnd("East", {40, 0, 42}, westYaw + 180);
    return Make<TraficManager>("TraficManager", [&](TraficManager& t) {
      // West is index 0. The constant-speed test relies on this to tell which way along X a car
      // drives.
      t.spawnpoints = {west, east};
      t.carsPool.resize(static_cast<size_t>(kinds));
      for (auto& pool : t.carsPool) pool.carPrefabs = car;
    });
  }
  GameObject* MakeEnd(const char* name, eng::Vec3 at, float yaw) {
    GameObject* end = GameObject::Create(name);
    end->transform().localPosition = at;
    end->transform().SetLocalEulerAngles({0, yaw, 0});
    return end;
  }

  // Plays `seconds` and notes every car that starts driving, with how many of each kind drove at
  // once at the most.
  void Watch(TraficManager* traffic, double seconds) {
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    // Resizing to the same length keeps the earlier maxima, so a second Watch on the same manager
    // adds to the first.
    mostAtOnce_.resize(traffic->carsPool.size());
    for (int f = 0; f < frames; ++f) {
      Frames(1);
      for (size_t kind = 0; kind < traffic->carsPool.size(); ++kind) {
        int driving = 0;
        for (const auto& ref : traffic->carsPool[kind].pool) {
          GameObject* car = ref.get();
          const bool active = car->activeSelf();
          driving += active;
          // A departure is a change from inactive to active between two frames. A car seen for the
          // first time gets a false entry from the map, so a new car that is already driving
          // counts as well.
          if (active && !wasActive_[car])
            departures_.push_back({world().time().time(), car, static_cast<int>(kind), car->parent(),
                                   car->transform().localPosition.z});
          wasActive_[car] = active;
        }
        mostAtOnce_[kind] = std::max(mostAtOnce_[kind], driving);
      }
    }
  }

  std::vector<Departure> departures_;
  std::map<GameObject*, bool> wasActive_;
  std::vector<int> mostAtOnce_;
};

TEST_F(Traffic, TheFirstCarLeavesAtHalfASecondAndEachNextAfterTwoToNineWholeSeconds) {
  TraficManager* traffic = MakeTraffic(3);
  // Even if each gap were 9 s, 1200 s would hold about 133 departures, which is above the 100
  // required below.
  Watch(traffic, 1200);
  ASSERT_GT(departures_.size(), 100u);
  // Start runs on the first frame, so the half second counts from there.
  EXPECT_NEAR(departures_[0].seconds, 0.5 + test::kStep, 1.5 * test::kStep);
  std::set<int> gaps, kinds;
  std::set<GameObject*> sides;
  for (size_t i = 1; i < departures_.size(); ++i) {
    // Each gap must lie near a whole number before it is rounded into the set; 4.5 s would fail
    // here instead of passing as 4 or 5. The set then has to hold each value from 2 to 9.
    const double gap = departures_[i].seconds - departures_[i - 1].seconds;
    EXPECT_NEAR(gap, std::round(gap), 1.5 * test::kStep) << "departure " << i;
    gaps.insert(static_cast<int>(std::round(gap)));
  }
  for (const Departure& d : departures_) {
    kinds.insert(d.kind);
    sides.insert(d.spawnPoint);
  }
  EXPECT_EQ(gaps, (std::set<int>{2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(kinds, (std::set<int>{0, 1, 2}));
  EXPECT_EQ(sides.size(), 2u);
}

TEST_F(Traffic, ACarDrivesTheStreetAtConstantSpeedAndSwitchesOffAtItsEnd) {
  TraficManager* traffic = MakeTraffic(1);
  Watch(traffic, 0.6);
  ASSERT_EQ(departures_.size(), 1u);
  GameObject* car = departures_[0].car;
  const float startX = departures_[0].spawnPoint->transform().position().x;
  const float way = departures_[0].spawnPoint == traffic->spawnpoints[0].get() ? 1.0f : -1.0f;
  for (double at : {2.5, 5.0, 7.5}) {  // seconds into the drive
    // The wait is worked out from the departure time, so the 0.6 s already played and earlier
    // waits are taken off and no error builds up.
    Seconds(at - (world().time().time() - departures_[0].seconds));
    // The drive covers 70 units in 10 s, so the three checks expect 17.5, 35 and 52.5. The
    // tolerance of 0.15 is just over one frame's travel, 7 / 60 or about 0.117.
    const float expected = static_cast<float>(70 * at / 10);
    EXPECT_NEAR(car->transform().localPosition.z, expected, 0.15f) << at << " s";
    // A car from the west end is at x = -40 + 35 = -5 after 5 s, one from the east end at 40 - 35
    // = 5.
    EXPECT_NEAR(car->transform().position().x, startX + way * expected, 0.15f) << at << " s";
  }
  // This brings the drive to 7.5 + 2.45 = 9.95 s, just before its end; the six frames after it
  // reach 10.05 s.
  Seconds(2.45);
  EXPECT_TRUE(car->activeSelf());
  Frames(6);
  EXPECT_FALSE(car->activeSelf());
  EXPECT_NEAR(car->transform().localPosition.z, 70, 1e-3f);
}

// The drive ends at the length plus the z of the car's forward direction in the world.
TEST_F(Traffic, TheDriveEndsAtTheLengthPlusTheWorldForwardZ) {
  // The forward z is the cosine of the yaw, so 60 degrees gives 70 + 0.5 = 70.5 and 180 degrees
  // gives 70 - 1 = 69.
  const struct {
    float westYaw;
    float end;
  } cases[] = {{0, 71}, {90, 70}, {180, 69}, {60, 70.5f}};
  for (const auto& c : cases) {
    NewWorld();
    TraficManager* traffic = MakeTraffic(1, c.westYaw);
    traffic->spawnpoints[1] = traffic->spawnpoints[0];  // one side only, so the yaw is known
    Seconds(0.6);
    GameObject* car = traffic->carsPool[0].pool.at(0).get();
    // 700 frames are about 11.7 s, enough for a 10 s drive, and keep the loop finite if the car
    // never switches off. Stopping on the frame it does leaves its final z in place, before a
    // later departure can use the car again.
    for (int f = 0; f < 700 && car->activeSelf(); ++f) Frames(1);
    EXPECT_FALSE(car->activeSelf()) << c.westYaw;
    EXPECT_NEAR(car->transform().localPosition.z, c.end, 1e-3f) << c.westYaw;
  }
}

TEST_F(Traffic, PoolsGrowOnlyWhileEveryCarOfAKindIsOutAndReusedCarsKeepTheirStreetEnd) {
  TraficManager* traffic = MakeTraffic(2);
  Watch(traffic, 3600);
  std::map<GameObject*, GameObject*> firstEnd;
  std::map<GameObject*, int> drives;
  for (const Departure& d : departures_) {
    // `emplace` leaves an existing entry alone, so later departures are compared with the end the
    // car first left from.
    firstEnd.emplace(d.car, d.spawnPoint);
    EXPECT_EQ(d.spawnPoint, firstEnd[d.car]) << "at " << d.seconds << " s";
    // A car used again ended its last drive near z = 70, so it must have been put back to the
    // start.
    EXPECT_FLOAT_EQ(d.localZ, 0) << "at " << d.seconds << " s";
    ++drives[d.car];
  }
  // A pool larger than the most cars seen driving at once would mean that one was made while
  // another stood free.
  for (size_t kind = 0; kind < 2; ++kind)
    EXPECT_EQ(static_cast<int>(traffic->carsPool[kind].pool.size()), mostAtOnce_[kind]) << kind;
  // Gaps of at most 9 s give about 400 departures in the hour, and the check asks for more than 20
  // drives per car on average.
  EXPECT_GT(static_cast<int>(departures_.size()), 20 * static_cast<int>(firstEnd.size()));  // reused
}

TEST_F(Traffic, TheFirstFrameEmptiesThePoolsSetInTheScene) {
  GameObject* parked = GameObject::Create("Parked");
  TraficManager* traffic = MakeTraffic(1);
  // The parked car is put in before the first frame, the moment at which the manager clears its
  // pools.
  traffic->carsPool[0].pool = {parked};
  Frames(1);
  EXPECT_TRUE(traffic->carsPool[0].pool.empty());
  Seconds(0.6);
  ASSERT_EQ(traffic->carsPool[0].pool.size(), 1u);
  EXPECT_NE(traffic->carsPool[0].pool[0].get(), parked);
}

TEST_F(Traffic, AStreetWithoutTwoEndsOrCarsSaysWhatIsMissingAndSendsNoCars) {
  const struct {
    int ends;
    int kinds;
    const char* says;
  } cases[] = {{0, 1, "two spawnpoints"}, {1, 1, "two spawnpoints"}, {2, 0, "carsPool"}};
  for (const auto& c : cases) {
    log_->Clear();
    NewWorld();
    TraficManager* traffic = MakeTraffic(c.kinds);
    // The ends are cut before the first frame, so the manager starts up without them. The first
    // car would otherwise leave at about 0.5 s, well within the 20 s played.
    traffic->spawnpoints.resize(static_cast<size_t>(c.ends));
    Seconds(20);
    EXPECT_TRUE(log_->Contains(c.says)) << c.says;
    EXPECT_TRUE(log_->Contains("TraficManager")) << c.says;
    for (const auto& pool : traffic->carsPool) EXPECT_TRUE(pool.pool.empty());
  }
}

}  // namespace
