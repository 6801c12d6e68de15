// The crowd and the traffic in the real gameplay scene: cars on the street from both ends,
// passers-by on the pavement and in the store, walking clear of each other, shelves and walls,
// and a long session that makes no new objects once everyone is out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/data/Resources.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/CharacterFigure.h"
#include "game/characters/AiCharHandler.h"
#include "game/characters/PopulationManager.h"
#include "game/characters/TraficManager.h"
#include "game/core/LevelManager.h"
#include "game/ui/GameFlowTest.h"

namespace {

using eng::GameObject;

class CrowdScene : public test::GameFlowTest {
 protected:
  void Open(int level) {
    game::LevelManager::SetCurrentLevel(level);
    WriteLevelTemplates(game::LevelManager::kLevelCount);
    LoadScene(kGameplay);
  }

  std::vector<GameObject*> ActivePassersBy() {
    std::vector<GameObject*> out;
    GameObject* manager = game::PopulationManager::Instance()->gameObject();
    for (const auto& child : manager->children())
      if (child->activeSelf() && child->GetComponent<game::AiCharHandler>()) out.push_back(child.get());
    return out;
  }
  std::vector<GameObject*> DrivingCars() {
    std::vector<GameObject*> out;
    for (const auto& kind : game::TraficManager::Instance()->carsPool)
      for (const auto& car : kind.pool)
        if (car->activeSelf()) out.push_back(car.get());
    return out;
  }
  // The object and everything below it.
  static int Count(const GameObject& g) {
    int count = 1;
    for (const auto& child : g.children()) count += Count(*child);
    return count;
  }

  // Every second of `seconds`: no two passers-by closer than their bodies allow, none inside a
  // wall, shelf or other obstacle, and every one on the walkable mesh.
  void WalkAndCheck(double seconds) {
    auto& physics = world().Service<eng::PhysicsWorld>();
    auto& nav = world().Service<eng::NavMesh>();
    std::vector<eng::Collider*> touching;
    for (int s = 0; s < static_cast<int>(seconds); ++s) {
      Seconds(1);
      std::vector<GameObject*> people = ActivePassersBy();
      mostAtOnce_ = std::max(mostAtOnce_, static_cast<int>(people.size()));
      for (size_t i = 0; i < people.size(); ++i) {
        const eng::Vec3 at = people[i]->transform().position();
        for (size_t j = i + 1; j < people.size(); ++j) {
          const eng::Vec3 to = people[j]->transform().position() - at;
          EXPECT_GT(std::hypot(to.x, to.z), 0.35f) << "at " << s << " s";
        }
        physics.OverlapSphere(at + eng::Vec3{0, 1, 0}, 0.15f, eng::LayerMask::Everything(), touching);
        for (eng::Collider* c : touching)
          EXPECT_EQ(c->GetComponent<eng::NavMeshObstacle>(), nullptr)
              << people[i]->name() << " inside " << c->gameObject()->name() << " at " << s << " s";
        eng::NavMeshHit hit;
        EXPECT_TRUE(nav.SamplePosition(at, 0.3f, hit)) << people[i]->name() << " off the mesh at " << s << " s";
        if (at.z < 29.5f) ++insideSightings_;
        else ++pavementSightings_;
      }
    }
  }

  int mostAtOnce_ = 0;
  int insideSightings_ = 0;
  int pavementSightings_ = 0;
};

// Each kind carries a basket with contents that only a full one shows, has a body the front
// doors open for, and wears a shirt of its own, not one of the customers' either.
TEST_F(CrowdScene, EveryKindOfPasserByIsCompleteAndDressedApart) {
  Open(2);
  auto* crowd = game::PopulationManager::Instance();
  std::vector<eng::Color> shirts;
  for (const char* customer : {"A", "B", "C", "D", "E", "F"}) {
    GameObject* g = eng::data::Instantiate(eng::data::Resources::Load(std::string("Characters/Customer_") + customer));
    ASSERT_NE(g, nullptr) << customer;
    shirts.push_back(g->GetComponent<eng::CharacterFigure>()->look.shirt);
  }
  for (int kind = 0; kind < game::PopulationManager::kDrawnKinds; ++kind) {
    for (bool full : {true, false}) {
      GameObject* person = crowd->GetPerson(kind);
      ASSERT_NE(person, nullptr) << kind;
      person->SetActive(true);
      person->GetComponent<game::AiCharHandler>()->SetBasketInHand(full);
      GameObject* basket = person->Find("RightHand/HandItems/Basket");
      ASSERT_NE(basket, nullptr) << kind;
      EXPECT_TRUE(basket->activeInHierarchy()) << kind;
      EXPECT_EQ(basket->GetChild(0)->activeSelf(), full) << kind;
      EXPECT_EQ(person->layer(), eng::LayerMask::NameToLayer("Character")) << kind;
      EXPECT_NE(person->GetComponent<eng::CapsuleCollider>(), nullptr) << kind;
    }
    const eng::Color shirt = crowd->GetPerson(kind)->GetComponent<eng::CharacterFigure>()->look.shirt;
    EXPECT_EQ(std::count(shirts.begin(), shirts.end(), shirt), 0) << "kind " << kind;
    shirts.push_back(shirt);
  }
}

TEST_F(CrowdScene, CarsDriveFromBothStreetEndsInEveryLevel) {
  for (int level : {0, 1, 4}) {
    if (level != 0) Relaunch(kMenu);
    Open(level);
    std::set<GameObject*> ends;
    int mostDriving = 0;
    for (int s = 0; s < 120; ++s) {
      Seconds(1);
      for (GameObject* car : DrivingCars()) {
        ends.insert(car->parent());
        EXPECT_NEAR(car->transform().position().y, 0, 1e-3f);
        EXPECT_NEAR(std::fabs(car->transform().position().z - 40), 2, 1e-3f) << "in its lane";
      }
      mostDriving = std::max(mostDriving, static_cast<int>(DrivingCars().size()));
    }
    EXPECT_EQ(ends.size(), 2u) << "level " << level;
    EXPECT_GE(mostDriving, 2) << "level " << level;
  }
}

TEST_F(CrowdScene, AtLevelIndexZeroPassersByWalkThePavementAndVanish) {
  Open(0);
  WalkAndCheck(130);
  EXPECT_EQ(game::PopulationManager::Instance()->curPopulationCount, 10);
  EXPECT_GE(mostAtOnce_, 3);
  EXPECT_GT(pavementSightings_, 100);
  EXPECT_EQ(insideSightings_, 0);
  Seconds(60);
  EXPECT_TRUE(ActivePassersBy().empty());
}

TEST_F(CrowdScene, NoPassersByAtLevelIndexOne) {
  Open(1);
  Seconds(120);
  EXPECT_EQ(game::PopulationManager::Instance()->curPopulationCount, 0);
  EXPECT_TRUE(ActivePassersBy().empty());
}

TEST_F(CrowdScene, ElsewhereTheFullCrowdWandersTheStoreClearOfEachOtherAndTheShelves) {
  Open(5);
  WalkAndCheck(240);
  EXPECT_EQ(mostAtOnce_, 10);
  EXPECT_GT(insideSightings_, 500);
  EXPECT_GT(pavementSightings_, 0);
}

// Only a car pool may still grow after ten minutes: by a car when more cars of one kind than
// ever before drive at once, which the gaps between cars bound (a drive's length over the
// shortest gap, and one more leaving as one arrives).
TEST_F(CrowdScene, ALongSessionMakesNoNewObjectsOnceTheCrowdIsOutButCarsOfAKindAtOnce) {
  Open(5);
  auto* traffic = game::TraficManager::Instance();
  auto carObjects = [&] { return Count(*traffic->gameObject()); };
  Seconds(600);
  const int othersAfterTenMinutes = world().CountObjects() - carObjects();
  Seconds(1200);
  EXPECT_EQ(world().CountObjects() - carObjects(), othersAfterTenMinutes);
  const size_t mostOfAKind = static_cast<size_t>(traffic->travelTime / 2 + 1);
  for (const auto& kind : traffic->carsPool) EXPECT_LE(kind.pool.size(), mostOfAKind);
}

}  // namespace
