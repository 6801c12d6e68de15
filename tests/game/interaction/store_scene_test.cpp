// The store's interactive parts in the real gameplay scene: the storage-room door reports to the
// level manager and swings open, the front doors open for characters, the back-door shutter rolls up.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/Collider.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Text.h"
#include "game/core/LevelManager.h"
#include "game/interaction/ActionRecieverInteract.h"
#include "game/interaction/AreaEnterTrigger.h"
#include "game/presentation/CinCamHandler.h"
#include "game/ui/GameFlowTest.h"
#include "InteractionFixture.h"

namespace {

using eng::GameObject;
using eng::Vec3;

// Runs against the gameplay scene instead of objects built by the test, so parts are looked up by
// their scene paths and a renamed or moved object breaks the lookup. The only bodies added are
// capsules on the character layer.
class StoreScene : public test::GameFlowTest {
 protected:
  void SetUp() override { OpenRevealedGameplay(); }
  GameObject* MakeCustomer(Vec3 at) {
    auto* customer = GameObject::Create("Customer");
    customer->SetLayer(test::kCharacterLayer);
    customer->transform().SetPosition(at);
    customer->AddComponent<eng::CapsuleCollider>();
    return customer;
  }
};

TEST_F(StoreScene, UsingTheStorageDoorTellsTheLevelManagerAndSwingsItOpen) {
  auto* leaf = Get<game::GenericInteract>("World/Store/StorageRoomDoor/Leaf");
  GameObject* hinge = Find("World/Store/StorageRoomDoor");
  game::ActionRecieverInteract::Instance()->ShowInterectIcon(leaf);
  Tap("Presentation/HudCanvas/Interaction/InteractBtn");

  EXPECT_TRUE(game::LevelManager::Instance()->StoreDoorOpened);
  EXPECT_FALSE(leaf->GetComponent<eng::Collider>()->enabled());
  Seconds(1);
  EXPECT_NEAR(hinge->transform().localEulerAngles().y, 260, 0.5f);
  // Into the storage room along its east jamb, clear of the way to the supply boxes in the west.
  const eng::Vec3 open = leaf->transform().position();
  EXPECT_LT(open.z, -0.5f);
  EXPECT_GT(open.x, -9.5f);
}

// The label on the tag's street side: the face that stands out toward the street (+Z).
std::string StreetReading(GameObject& tag) {
  for (const char* face : {"InsideFace", "StreetFace"}) {
    GameObject* side = tag.transform().Find(face)->gameObject();
    if (side->transform().position().z > tag.transform().position().z)
      return side->transform().Find("Label")->gameObject()->GetComponent<eng::Text>()->text;
  }
  return "";
}

TEST_F(StoreScene, TheOpeningTagReadsClosedToTheStreetUntilItIsUsedThenOpen) {
  GameObject* tag = Find("World/Store/OpeningTag");
  EXPECT_EQ(StreetReading(*tag), "CLOSED");
  game::ActionRecieverInteract::Instance()->ShowInterectIcon(tag->GetComponent<game::GenericInteract>());
  Tap("Presentation/HudCanvas/Interaction/InteractBtn");
  EXPECT_TRUE(game::LevelManager::Instance()->storeIsOpened);
  Seconds(1);
  EXPECT_EQ(StreetReading(*tag), "OPEN");
}

TEST_F(StoreScene, AFrontDoorOpensForACustomerAndClosesBehindHim) {
  GameObject* leaf = Find("World/Store/FrontDoorLeft/Leaf");
  // Read before anyone comes near, so the slide is measured from the closed position: 1.9 towards
  // negative x here and towards positive x for the right door.
  const float closedX = leaf->transform().localPosition.x;
  GameObject* customer = MakeCustomer({-4, 1, 32});
  Seconds(1);
  EXPECT_NEAR(leaf->transform().localPosition.x, closedX - 1.9f, 0.01f);

  customer->transform().SetPosition({-4, 1, 40});
  Seconds(1);
  EXPECT_NEAR(leaf->transform().localPosition.x, closedX, 0.01f);
}

TEST_F(StoreScene, TheFrontDoorsIgnoreThePlayerUntilPointedAtHim) {
  GameObject* leaf = Find("World/Store/FrontDoorRight/Leaf");
  const float closedX = leaf->transform().localPosition.x;
  GameObject* player = MakeCustomer({4, 1, 31});
  // MakeCustomer puts the body on the character layer, and this overrides it.
  player->SetLayer(test::kPlayerLayer);
  Seconds(1);
  EXPECT_FLOAT_EQ(leaf->transform().localPosition.x, closedX);

  Get<game::AreaEnterTrigger>("World/Store/FrontDoorRight")->layerToDetect =
      eng::LayerMask::Only(test::kPlayerLayer);
  // The body has not moved. The trigger uses its mask afresh as it runs, so the changed mask alone
  // turns the standing player into an entry.
  Seconds(1);
  EXPECT_NEAR(leaf->transform().localPosition.x, closedX + 1.9f, 0.01f);
}

TEST_F(StoreScene, TheShutterRollsUpOutOfTheWay) {
  auto* shutter = Get<eng::tween::TweenAnimation>("World/Store/BackDoor/Shutter");
  shutter->Play();
  Seconds(2.6);
  EXPECT_NEAR(shutter->transform().localScale.y, 0.04f, 1e-4f);
  eng::Collider* slats = Find("World/Store/BackDoor/Shutter/Slats")->GetComponent<eng::Collider>();
  // The small scale alone would also fit a shutter that shrank towards the floor. The lower edge
  // of the slats being above 2.8 shows that it went up.
  EXPECT_GT(slats->bounds().min.y, 2.8f);  // the doorway below is free
}

}  // namespace
