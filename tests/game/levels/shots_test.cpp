// The shots of the story levels keep the camera out of the store's walls, shelves and counter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/Level.h"
#include "StoryLevelTest.h"

namespace {

class LevelShots : public test::StoryLevelTest {};

TEST_F(LevelShots, NoShotOfLevelsSevenAndEightStandsInsideTheStore) {
  for (const char* file : {"Level_06_Level7.json", "Level_07_Level8.json"}) {
    SCOPED_TRACE(file);
    PlayTemplate(file);
    Frames(1);
    const game::Level& level = Script<game::Level>();
    ASSERT_FALSE(level.levelsCinCams.empty());
    std::vector<eng::Collider*> touching;
    for (const auto& shot : level.levelsCinCams) {
      world().Service<eng::PhysicsWorld>().OverlapSphere(shot->transform().position(), 0.2f,
                                                         eng::LayerMask::Everything(), touching);
      for (const eng::Collider* c : touching)
        EXPECT_EQ(c->GetComponent<eng::NavMeshObstacle>(), nullptr)
            << shot->gameObject()->name() << " inside " << c->gameObject()->name();
    }
  }
}

}  // namespace
