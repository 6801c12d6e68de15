// Passers-by: when they are released, which kinds, which paths and rules, baskets, reuse of
// persons placed in the scene, and the level index read once.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/Registration.h"
#include "engine/core/Prefs.h"
#include "engine/paths/PathFollower.h"
#include "engine/paths/WaypointPath.h"
#include "game/characters/AiCharHandler.h"
#include "game/characters/CrowdFixture.h"
#include "game/characters/PopulationManager.h"
#include "game/core/LevelManager.h"
#include "game/core/SharedPref.h"
#include "support/ScopedPrefs.h"

namespace {

using eng::GameObject;
using game::PopulationManager;

// A walker of kind `name`: handler, animator with the basket layer, path follower, and a basket
// (with contents) in its hand items.
std::string PersonJson(const std::string& name) {
  // The raw string is closed and reopened around `name`, so object references are spelled out from
  // the root: for "Kind0" the basket entry points at "Kind0/Hand/Basket". The child names here
  // must match those paths and the one HasBasket looks up.
  return R"({"name": ")" + name + R"(", "components": [
      {"type": "AiCharHandler", "charAnimator": ")" + name + R"(", "ai_Navigator": ")" + name +
         R"(", "ai_handItemsInio": ")" + name + R"(/Hand"},
      {"type": "Animator", "controller": {"layers": ["Base", "Trolly", "Basket"]}},
      {"type": "PathFollower", "speed": 4}],
    "children": [{"name": "Hand",
      "components": [{"type": "ItemsInHandInfo", "allItems": [{"itemName": "Basket", "ItemObj": ")" + name +
         R"(/Hand/Basket"}]}],
      "children": [{"name": "Basket", "children": [{"name": "Contents"}]}]}]})";
}

// `seconds` is the world time read after the frame in which the count rose; `person` is null when
// the manager has no child at that index.
struct Release {
  double seconds;
  GameObject* person;
};

// MakeCrowd has to run before Watch, which reads `crowd_`. `releases_` grows across Watch calls,
// so a test that builds several worlds clears it after NewWorld; otherwise it would still hold
// persons of the world before.
class Population : public test::CrowdTest {
 protected:
  Population() { app::RegisterAllTypes(); }

  // A level manager with a sales-floor path (0) and a pavement path (1), and the population
  // manager at `at` with four kinds; the saved level index is `level`.
  PopulationManager* MakeCrowd(int level, eng::Vec3 at = {}) {
    // The index is saved before the manager is made, because the manager reads it once, on its
    // first frame.
    eng::Prefs::SetInt(game::SharedPref::CurrentLevel, level);
    std::vector<eng::Ref<eng::WaypointPath>> paths{
        MakePath("Floor", {{0, 0, 4}, {4, 0, 4}, {4, 0, 8}, {0, 0, 8}}),
        MakePath("Pavement", {{-6, 0, 12}, {6, 0, 12}})};
    Make<game::LevelManager>("LevelManager", [&](game::LevelManager& m) { m.customersPaths = paths; });
    std::vector<eng::data::Template> kinds;
    for (int k = 0; k < 4; ++k) {
      const std::string name = "Kind" + std::to_string(k);
      kinds.push_back(WriteTemplate("People/" + name, PersonJson(name)));
    }
    crowd_ = Make<PopulationManager>("PopulationManager", [&](PopulationManager& p) {
      p.transform().localPosition = at;
      // The pools start empty, so a release makes a new child of the manager. Person(i) relies on
      // this: release i is then child i.
      for (auto& kind : kinds) p.populationList.push_back({kind, {}});
    });
    return crowd_;
  }
  // The waypoints become children in the order of `points` before the path component is added, so
  // they are there whenever it looks for them.
  eng::WaypointPath* MakePath(const char* name, std::vector<eng::Vec3> points) {
    GameObject* g = GameObject::Create(name);
    for (eng::Vec3 p : points) GameObject::Create("Waypoint", g)->transform().localPosition = p;
    return g->AddComponent<eng::WaypointPath>();
  }

  // Plays `seconds`, noting each release as it happens.
  void Watch(double seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame: 0.6 s gives 36 frames even if the
    // product comes out just under 36.
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int f = 0; f < frames; ++f) {
      // Comparing the count before and after a single frame dates a release to that frame and also
      // catches several releases in one frame.
      const int before = crowd_->curPopulationCount;
      Frames(1);
      for (int i = before; i < crowd_->curPopulationCount; ++i) releases_.push_back({world().time().time(), Person(i)});
    }
  }
  // The i-th person made at run time (they are the manager's children, in order).
  GameObject* Person(int i) {
    GameObject* manager = crowd_->gameObject();
    return i < manager->childCount() ? manager->GetChild(i) : nullptr;
  }
  // `activeSelf` reads the basket's own switch, so the answer does not change when the person is
  // switched off.
  static bool HasBasket(GameObject* person) { return person->Find("Hand/Basket")->activeSelf(); }
  static eng::PathFollower* Follower(GameObject* person) { return person->GetComponent<eng::PathFollower>(); }
  eng::WaypointPath* Path(size_t i) { return game::LevelManager::Instance()->customersPaths[i].get(); }

  test::ScopedPrefs prefs_;
  PopulationManager* crowd_ = nullptr;
  std::vector<Release> releases_;
};

TEST_F(Population, TenPassersByComeAtHalfASecondAndThenEveryTenSecondsAndNoMore) {
  for (int level : {0, 2, 7}) {
    NewWorld();
    releases_.clear();
    MakeCrowd(level);
    // The tenth person is due at 0.5 + 9 * 10 = 90.5 s and an eleventh would come at 100.5 s, so
    // 250 s is long enough for one too many to show.
    Watch(250);
    ASSERT_EQ(releases_.size(), 10u) << "level " << level;
    // Release 3, for example, is due at 30.5 s plus one step. A tolerance of one and a half steps
    // accepts a frame early or late, but not two.
    for (size_t i = 0; i < releases_.size(); ++i)
      EXPECT_NEAR(releases_[i].seconds, 0.5 + 10.0 * static_cast<double>(i) + test::kStep, 1.5 * test::kStep)
          << "level " << level << ", release " << i;
    EXPECT_EQ(crowd_->gameObject()->childCount(), 10) << "level " << level;
  }
}

TEST_F(Population, NobodyComesAtLevelIndexOne) {
  MakeCrowd(1);
  // At the pace of the other levels all ten would have come by 90.5 s.
  Watch(120);
  EXPECT_EQ(crowd_->curPopulationCount, 0);
  EXPECT_EQ(crowd_->gameObject()->childCount(), 0);
}

TEST_F(Population, EachCycleOfFourReleasesShowsEveryKindOnce) {
  for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
    NewWorld();
    releases_.clear();
    // The seed is set before the manager is made, so whatever it draws from the world's generator
    // follows from the seed.
    world().random().Seed(seed);
    PopulationManager* crowd = MakeCrowd(2);
    crowd->populationLimit = 12;
    crowd->spawnDelay = 1;
    // With a limit of 12 and a delay of 1 s the releases fall at 0.5, 1.5 and so on up to 11.5 s,
    // which makes three full cycles.
    Watch(14);
    ASSERT_EQ(releases_.size(), 12u);
    for (size_t cycle = 0; cycle < 3; ++cycle) {
      std::set<std::string> kinds;
      // The set drops repeats, so four inserts give four names only if no kind came twice. Cycle 1
      // covers releases 4 to 7.
      for (size_t i = 0; i < 4; ++i) kinds.insert(releases_[cycle * 4 + i].person->name());
      EXPECT_EQ(kinds, (std::set<std::string>{"Kind0", "Kind1", "Kind2", "Kind3"}))
          << "seed " << seed << ", cycle " << cycle;
    }
  }
}

// Level index 0 walks the pavement once and vanishes; other indices wander the sales floor.
TEST_F(Population, TheLevelIndexChoosesThePathAndWhetherPassersByVanish) {
  const struct {
    int level;
    size_t path;
    eng::PathLoopMode loop;
    bool activeLater;
  } cases[] = {{0, 1, eng::PathLoopMode::None, false},
               {2, 0, eng::PathLoopMode::Random, true},
               {8, 0, eng::PathLoopMode::Random, true}};
  for (const auto& c : cases) {
    NewWorld();
    releases_.clear();
    // The manager stands 4 units short of the pavement's first point at x = -6, so a new person
    // must first walk to the path. The check that x has left -10 depends on this start.
    MakeCrowd(c.level, {-10, 0, 12});
    Watch(0.6);
    ASSERT_EQ(releases_.size(), 1u);
    GameObject* person = releases_[0].person;
    eng::PathFollower* follower = Follower(person);
    EXPECT_TRUE(person->activeSelf());
    EXPECT_EQ(follower->path.get(), Path(c.path)) << "level " << c.level;
    EXPECT_EQ(follower->loopMode, c.loop) << "level " << c.level;
    EXPECT_TRUE(follower->startOnActivation);
    EXPECT_TRUE(follower->moveToPathFirst);
    Watch(1);
    EXPECT_TRUE(follower->isMoving()) << "level " << c.level;
    EXPECT_NE(person->transform().position().x, -10.0f) << "it walks toward its path, level " << c.level;
    // At the template's speed of 4, the 4 units of approach and 12 of pavement take about 4 s, so
    // the single walk of index 0 is long over. Others released meanwhile do not matter, as only
    // the first person is checked.
    Watch(30);
    EXPECT_EQ(person->activeSelf(), c.activeLater) << "level " << c.level;
    EXPECT_EQ(follower->isMoving(), c.activeLater) << "level " << c.level;
  }
}

// The level-complete popup advances the saved index while passers-by are still coming; those
// still to come follow the rules of the level being played.
TEST_F(Population, TheLevelIndexIsReadOnceOnTheFirstFrame) {
  // `path` belongs to `played`, and `advancedTo` is an index that would visibly change the outcome
  // if it were read again: 1 would stop the releases, 2 would send people to the floor and 0 to
  // the pavement.
  const struct {
    int played;
    int advancedTo;
    size_t path;
  } cases[] = {{0, 1, 1}, {0, 2, 1}, {2, 0, 0}, {8, 0, 0}};
  for (const auto& c : cases) {
    NewWorld();
    releases_.clear();
    MakeCrowd(c.played);
    Watch(5);
    game::LevelManager::SetCurrentLevel(c.advancedTo);
    // One person has come by 5 s and nine are still due, the last at 90.5 s, so these 100 s cover
    // them all.
    Watch(100);
    ASSERT_EQ(releases_.size(), 10u) << c.played << " -> " << c.advancedTo;
    for (const Release& r : releases_)
      EXPECT_EQ(Follower(r.person)->path.get(), Path(c.path)) << c.played << " -> " << c.advancedTo;
  }
}

TEST_F(Population, AboutHalfThePassersByCarryABasketTwentyFiveSecondsAfterTheyCome) {
  PopulationManager* crowd = MakeCrowd(2);
  crowd->populationLimit = 60;
  crowd->spawnDelay = 1;
  std::map<GameObject*, double> basketAt;
  // The last of the 60 comes at about 59.5 s and could show a basket at 84.5 s, inside these 100
  // s. The loop is written out instead of using Watch because baskets must be looked at on each
  // frame to date them.
  for (int f = 0; f < 100 * 60; ++f) {
    const int before = crowd->curPopulationCount;
    Frames(1);
    for (int i = before; i < crowd->curPopulationCount; ++i) releases_.push_back({world().time().time(), Person(i)});
    for (const Release& r : releases_)
      if (HasBasket(r.person) && !basketAt.count(r.person)) basketAt[r.person] = world().time().time();
  }
  ASSERT_EQ(releases_.size(), 60u);
  // An even chance gives about 30 of 60. The bounds are wide because no seed is set here.
  EXPECT_GT(basketAt.size(), 15u);
  EXPECT_LT(basketAt.size(), 45u);
  for (const auto& [person, seconds] : basketAt) {
    // The search cannot fail, since the keys of `basketAt` are taken from `releases_`.
    auto released = std::find_if(releases_.begin(), releases_.end(), [&](const Release& r) { return r.person == person; });
    EXPECT_NEAR(seconds - released->seconds, 25, 1.5 * test::kStep) << person->name();
  }
}

TEST_F(Population, PersonsPlacedInTheSceneAreReusedWhenFreeAndNewOnesStartAtTheManager) {
  PopulationManager* crowd = MakeCrowd(2, {3, 0, 5});
  GameObject* free = eng::data::Instantiate(crowd->populationList[0].prefab, crowd->gameObject(), false);
  GameObject* busy = eng::data::Instantiate(crowd->populationList[1].prefab, crowd->gameObject(), false);
  free->SetActive(false);
  free->transform().localPosition = {9, 0, 9};
  // The active person is listed first, so GetPerson(0) has to pass over it to reach the free one,
  // while kind 1 has nobody free and must make a person.
  crowd->populationList[0].pool = {busy, free};
  crowd->populationList[1].pool = {busy};
  EXPECT_EQ(crowd->GetPerson(0), free);
  EXPECT_EQ(free->transform().localPosition, eng::Vec3{});
  GameObject* made = crowd->GetPerson(1);
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made, busy);
  EXPECT_FALSE(made->activeSelf());
  EXPECT_EQ(made->parent(), crowd->gameObject());
  EXPECT_EQ(made->transform().position(), (eng::Vec3{3, 0, 5}));
  EXPECT_EQ(crowd->populationList[1].pool.size(), 1u);  // persons made at run time are not pooled
}

TEST_F(Population, ACrowdWithoutFourKindsOrTwoPathsSaysWhatIsMissingAndReleasesNobody) {
  const struct {
    size_t kinds;
    size_t paths;
    const char* says;
  } cases[] = {{3, 2, "four kinds"}, {0, 2, "four kinds"}, {4, 1, "customersPaths"}, {4, 0, "customersPaths"}};
  for (const auto& c : cases) {
    NewWorld();
    log_->Clear();
    PopulationManager* crowd = MakeCrowd(2);
    // The lists are cut before the first frame runs, so the manager starts up with the shortened
    // ones.
    crowd->populationList.resize(c.kinds);
    game::LevelManager::Instance()->customersPaths.resize(c.paths);
    Watch(30);
    EXPECT_TRUE(log_->Contains(c.says)) << c.says;
    EXPECT_TRUE(log_->Contains("PopulationManager")) << c.says;
    EXPECT_EQ(crowd->curPopulationCount, 0) << c.says;
  }
}

}  // namespace
