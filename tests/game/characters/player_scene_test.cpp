// The player and the people of the real gameplay scene, driven through the scripted input a
// player gives: walking with keys and the stick, walls and shelves, turning the view, the locks,
// the cinematic hand-over, the twin, customers walking and following, and the view ray.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/data/Resources.h"
#include "engine/render/CharacterFigure.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/AiAnimationNames.h"
#include "game/characters/PlayerManager.h"
#include "game/core/LevelManager.h"
#include "game/interaction/ActionRecieverInteract.h"
#include "game/interaction/PlayerCamRayCaster.h"
#include "game/presentation/BillBoard_LookatCam.h"
#include "game/presentation/CinCamHandler.h"
#include "game/ui/GameFlowTest.h"

namespace {

using eng::GameObject;
using eng::Key;
using eng::Vec3;
using game::AiAnimationNames;
using game::AiCharHandler;
using game::PlayerManager;

constexpr Vec3 kStart{2, 0, 25};  // where the avatar stands when the scene opens

// Ground distance between two points, ignoring height.
float Flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Opens the real gameplay scene for each test and puts it into the state in which the player has
// control. The manager is looked up only after the scene is open, and a failed assertion in SetUp
// keeps the test body from running on a null pointer.
class PlayerInStore : public test::GameFlowTest {
 protected:
  void SetUp() override {
    OpenRevealedGameplay();
    pm_ = PlayerManager::Instance();
    ASSERT_NE(pm_, nullptr);
    // As a level starts in the player's own view: the cinematic view off, the avatar shown.
    game::CinCamHandler::Instance()->SetCamBrainState(false);
    pm_->SwichPlayerToAi(false);
  }
  void TearDown() override {
    // The flag is static and outlives the scene, so a test that turns targeting on would otherwise
    // leave it on for the next one.
    game::PlayerCamRayCaster::allowRayDetection = false;
    GameFlowTest::TearDown();
  }

  GameObject* Avatar() { return pm_->Player()->gameObject(); }
  Vec3 AvatarAt() { return Avatar()->transform().position(); }
  // Taken from the laid-out rectangle on screen, so the touch tests keep working when the stick is
  // moved in the scene.
  eng::Vec2 StickCentre() { return eng::RectTransform::Of(*Find("Player/Rig/Controls/Stick")).screenRect().center(); }
  // Steps one frame more than the key is held, so that the release has been processed before the
  // caller checks anything.
  void Hold(Key key, int frames) {
    script().KeyPress(key, frames);
    Frames(frames + 1);
  }
  // Creates a person from a template and moves it to the given place. The object belongs to the
  // world, so callers don't delete the pointer; a test that wants it gone early uses
  // DestroyImmediate.
  AiCharHandler* Person(const char* templateName, Vec3 at) {
    GameObject* g = eng::data::Instantiate(eng::data::Resources::Load(templateName));
    EXPECT_NE(g, nullptr) << templateName;
    g->transform().SetPosition(at);
    return g->GetComponent<AiCharHandler>();
  }

  PlayerManager* pm_ = nullptr;
};

TEST_F(PlayerInStore, StartsInTheStoreAndWalksWithKeysOrTheStick) {
  EXPECT_LT(Flat(AvatarAt(), kStart), 0.01f);
  auto* figure = Avatar()->GetComponent<eng::CharacterFigure>();
  // W and the up arrow must behave alike. Each round measures from where the previous one ended.
  for (Key key : {Key::W, Key::Up}) {
    SCOPED_TRACE(static_cast<int>(key));
    Vec3 from = AvatarAt();
    script().KeyPress(key, 40);
    // The key is held for 40 frames, so after 30 the figure is still walking. The 11 frames that
    // follow reach frame 41, one past the release, and the half second after that gives the avatar
    // time to come to rest.
    Frames(30);
    EXPECT_EQ(figure->action(), eng::FigureAction::Walking);
    Frames(11);
    EXPECT_GT(from.z - AvatarAt().z, 2.0f);  // forward, away from the camera behind it
    Seconds(0.5);
    EXPECT_EQ(figure->action(), eng::FigureAction::Standing);
  }
  Vec3 from = AvatarAt();
  eng::Vec2 centre = StickCentre();
  // Puts a finger on the stick, pushes it 110 pixels to the right and holds it there for 40
  // frames. The script only queues these steps; the Frames call below plays them.
  script().TouchBegin(3, centre).TouchMove(3, centre + eng::Vec2{110, 0}).Wait(40).TouchEnd(3);
  Frames(42);
  EXPECT_GT(Flat(AvatarAt(), from), 2.0f);
}

TEST_F(PlayerInStore, WallsAndShelvesStopTheAvatar) {
  // Pairs a key with the limit the avatar must not cross. The lambdas capture nothing, so they
  // convert to plain function pointers.
  struct Case {
    Key key;
    bool (*stopped)(Vec3);
  };
  const Case cases[] = {
      {Key::W, [](Vec3 p) { return p.z > 20.2f; }},  // into the end of shelf row 2, at x = 2
      {Key::S, [](Vec3 p) { return p.z < 29.8f; }},  // the front wall
      {Key::D, [](Vec3 p) { return p.x > -19.8f; }},  // to the west wall (the camera looks south)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.key));
    // Each case starts from the same place, and the yaw of 180 set next makes W lead towards
    // smaller z. Without this reset a case would begin wherever the last obstacle stopped the
    // avatar.
    pm_->SetPlayerToPosition(Find("Player/PlayerPaths/Path0")->transform());
    Avatar()->transform().SetEulerAngles({0, 180, 0});
    Frames(2);
    Hold(c.key, 60 * 6);
    EXPECT_TRUE(c.stopped(AvatarAt())) << AvatarAt().x << ", " << AvatarAt().z;
  }
}

TEST_F(PlayerInStore, DraggingTheFreeScreenTurnsTheView) {
  auto* rig = pm_->tp_cameraControl.get();
  float yaw = rig->yaw();
  script().Drag({1400, 500}, {900, 500}, 10);
  Frames(12);
  // Only the size of the turn is checked, not its direction: a 500 pixel drag must change the yaw
  // by more than 20 degrees.
  EXPECT_GT(std::fabs(rig->yaw() - yaw), 20.0f);
  // Read again so that the next check measures the drag on the stick alone, which must leave the
  // yaw unchanged.
  yaw = rig->yaw();
  script().Drag(StickCentre(), StickCentre() + eng::Vec2{-100, 0}, 10);  // a drag on the stick walks
  Frames(12);
  EXPECT_FLOAT_EQ(rig->yaw(), yaw);
}

TEST_F(PlayerInStore, LocksStopTheAvatarAndAMessageKeepsACutScenesLock) {
  AiCharHandler* customer = Person("Characters/Customer_F", kStart + Vec3{3, 0, -4});
  customer->SetHudIndicator(true);
  // The indicator's billboard has to face whichever camera is in use, so it is compared with the
  // player's camera before, during and after the cinematic view.
  auto* billboard = customer->myOnScreenHudIndicator->GetComponent<game::BillBoard_LookatCam>();
  auto* playerCamera = pm_->tp_cameraControl->GetComponent<eng::Camera>();
  Frames(1);
  EXPECT_EQ(billboard->mainCamera.get(), playerCamera);
  // First the plain lock on its own: it stops the avatar, and releasing it lets the same key press
  // move the avatar again.
  pm_->CheckAndLockPlayerMovement(true);
  Vec3 from = AvatarAt();
  Hold(Key::W, 30);
  EXPECT_LT(Flat(AvatarAt(), from), 0.01f);
  pm_->CheckAndLockPlayerMovement(false);
  Hold(Key::W, 30);
  EXPECT_GT(Flat(AvatarAt(), from), 1.0f);

  // The cinematic view brings its own lock. It also hides the controls and turns off the player's
  // camera object, so the billboard must have switched to another camera.
  pm_->PlayerControlerToCinCam(true);
  EXPECT_NE(billboard->mainCamera.get(), playerCamera);
  EXPECT_FALSE(pm_->playerUiControlCanvas->enabled());
  EXPECT_FALSE(pm_->tp_cameraControl->gameObject()->activeSelf());
  // The lock and release that a message makes while a cut-scene runs. The release must not end the
  // cut-scene's lock, and skipLocking must be false again afterwards.
  pm_->CheckAndLockPlayerMovement(true);
  pm_->CheckAndLockPlayerMovement(false);
  EXPECT_FALSE(pm_->skipLocking);
  from = AvatarAt();
  Hold(Key::W, 30);
  EXPECT_LT(Flat(AvatarAt(), from), 0.01f);  // the cut-scene's lock holds

  // Handing back restores the controls, the main camera and the billboard's target, and clears
  // previousCinCam so that no cinematic camera is remembered.
  pm_->PlayerControlerToCinCam(false);
  EXPECT_TRUE(pm_->playerUiControlCanvas->enabled());
  EXPECT_EQ(eng::Camera::main(), playerCamera);
  EXPECT_EQ(billboard->mainCamera.get(), playerCamera);
  EXPECT_EQ(game::CinCamHandler::Instance()->previousCinCam, nullptr);
  Hold(Key::W, 30);
  // The start point dates from before the locked key press, which moved the avatar by less than
  // 0.01 m, so this distance comes from the last press.
  EXPECT_GT(Flat(AvatarAt(), from), 1.0f);
}

TEST_F(PlayerInStore, TheTwinStandsInAtTheSamePoseAndHandsBack) {
  // Walks away from the opening position first, so that a twin left at a default pose would fail
  // the comparison.
  Hold(Key::A, 30);
  // The pose is copied before the switch, so the twin is already in place when it appears. The
  // avatar's transform can still be read while it is inactive, which the comparisons below rely
  // on.
  pm_->SetAiPlayerToPlayerPosition();
  pm_->SwichPlayerToAi(true);
  GameObject* twin = pm_->PlayerAi()->gameObject();
  EXPECT_TRUE(twin->activeInHierarchy());
  EXPECT_FALSE(Avatar()->activeInHierarchy());
  EXPECT_FALSE(pm_->playerUiControlCanvas->isActiveAndEnabled());
  EXPECT_LT(Flat(twin->transform().position(), AvatarAt()), 1e-3f);
  EXPECT_NEAR(twin->transform().eulerAngles().y, Avatar()->transform().eulerAngles().y, 0.1f);

  // Sets the twin walking so that it leaves the spot where the avatar was hidden. Only then does
  // the return show that the avatar takes over the twin's position.
  pm_->SetPlayerAiProperties(0, true, true);
  Seconds(1);
  EXPECT_EQ(pm_->PlayerAi()->charAnimator->currentState(), AiAnimationNames::Walking_Fast);
  Vec3 twinAt = twin->transform().position();
  pm_->SetPlayerToAiPlayerPosition();
  // The camera rig is put back 1.5 m behind the avatar, measured against the way the avatar now
  // faces.
  EXPECT_TRUE(eng::NearlyEqual(pm_->tp_cameraControl->transform().localPosition, Avatar()->transform().forward() * -1.5f));
  pm_->SwichPlayerToAi(false);
  EXPECT_FALSE(twin->activeInHierarchy());
  EXPECT_TRUE(Avatar()->activeInHierarchy());
  EXPECT_TRUE(pm_->playerUiControlCanvas->isActiveAndEnabled());
  EXPECT_LT(Flat(AvatarAt(), twinAt), 1e-3f);
}

TEST_F(PlayerInStore, TheCarriedBoxOpensOnOneProductGroup) {
  pm_->SetBoxInPlayerHand(true);
  EXPECT_EQ(pm_->tp_Animator->controller.name, "PlayerCarry");
  GameObject* box = Find("Player/Rig/Avatar/RightHand/HandItems/Box");
  EXPECT_TRUE(box->activeSelf());
  // The box's third child holds the product groups, and the group's index there is the number
  // given to SetBoxViaAnimation. With 3, the fourth group opens.
  GameObject* group = box->GetChild(2)->GetChild(3);
  pm_->SetBoxViaAnimation(true, 3);
  EXPECT_TRUE(group->activeSelf());
  for (int i = 0; i < group->childCount(); ++i) EXPECT_TRUE(group->GetChild(i)->activeSelf());
  EXPECT_EQ(box->GetComponent<eng::Animator>()->currentState(), "BoxOpen");
  // Closing hides the product group but leaves the box itself in the hand.
  pm_->SetBoxViaAnimation(false, 3);
  EXPECT_FALSE(group->activeSelf());
  EXPECT_TRUE(box->activeSelf());
  EXPECT_EQ(box->GetComponent<eng::Animator>()->currentState(), "BoxClose");
}

TEST_F(PlayerInStore, ACustomerWalksTheStorePathThroughTheFrontDoorAndReportsTheEnd) {
  auto* lm = game::LevelManager::Instance();
  // Starts the customer on the path's first waypoint, so the walk covers the path from its
  // beginning.
  AiCharHandler* customer = Person("Characters/Customer_B", lm->customersPaths[0]->WaypointPosition(0));
  int ends = 0;
  customer->Ai_Navigator()->onMovementEnd.AddListener([&] { ++ends; });
  customer->Ai_Navigator()->SetPath(lm->customersPaths[0].get());
  Frames(2);
  EXPECT_EQ(customer->charAnimator->currentState(), AiAnimationNames::Walking_Fast);
  // Allows up to 9000 frames for the whole route. On a timeout the message prints the customer's
  // position, which shows where it got stuck.
  ASSERT_GE(FramesUntil([&] { return ends > 0; }, 60 * 150), 0) << customer->transform().position().x << ", "
                                                                 << customer->transform().position().z;
  EXPECT_EQ(customer->charAnimator->currentState(), AiAnimationNames::Idle);
  // Indexes start at 0, so this is the thirteenth waypoint, where the walk is expected to end.
  EXPECT_LT(Flat(customer->transform().position(), lm->customersPaths[0]->WaypointPosition(12)), 0.6f);
}

TEST_F(PlayerInStore, AFollowerKeepsUpWithThePlayer) {
  // Starts about 2.24 m from the player, within the 2.5 m offset set below, so it only has to walk
  // once the player has moved off.
  AiCharHandler* follower = Person("Characters/Customer_E", kStart + Vec3{2, 0, 1});
  follower->followOffset = 2.5f;
  follower->followTarget = Avatar();
  Hold(Key::A, 60 * 2);  // about 7 m west along the front of the store
  Seconds(4);
  // Allows 0.7 m beyond the follow offset of 2.5 m. The four seconds before this give the follower
  // time to catch up and stop.
  EXPECT_LT(Flat(follower->transform().position(), AvatarAt()), 3.2f);
  EXPECT_FALSE(follower->ismoving);
  EXPECT_EQ(follower->charAnimator->currentState(), AiAnimationNames::Idle);
}

TEST_F(PlayerInStore, TheViewRayOffersACustomerAskingForHelpOnlyWhileTargetingIsOn) {
  // Three metres from the start towards smaller z, which is straight ahead of the avatar and its
  // camera.
  AiCharHandler* customer = Person("Characters/Customer_C", kStart + Vec3{0, 0, -3});
  customer->SetForHelp(true);
  const std::string button = "Presentation/HudCanvas/Interaction/InteractBtn";
  Frames(2);
  // The customer is already asking for help and stands in view, so a hidden button here can only
  // be due to targeting being off.
  EXPECT_FALSE(Find(button)->activeSelf());
  game::PlayerCamRayCaster::allowRayDetection = true;
  Frames(2);
  // Fatal on failure, because the tap below needs a visible button.
  ASSERT_TRUE(Find(button)->activeSelf());
  EXPECT_EQ(game::ActionRecieverInteract::Instance()->currentlyInteractedWith.get(), customer->ai_InteractionArea.get());
  EXPECT_TRUE(Find("Player/Rig/Controls/ScreenDot")->GetComponent<eng::Image>()->enabled());
  // Goes through the real button rather than calling the area directly, so the whole chain from
  // the ray to the customer's reaction is covered.
  Tap(button);
  EXPECT_TRUE(customer->i_AmPocked);
  EXPECT_FALSE(customer->infoIcon->activeSelf());

  customer->ShowDialogue("Thank you, I found it!");
  ASSERT_GE(FramesUntil([&] { return customer->IsDialoguePrinted(); }, 120), 0);
  EXPECT_EQ(customer->myDialogueBox->msgTxt->text, "Thank you, I found it!");
}

}  // namespace

namespace {

TEST_F(PlayerInStore, TheWalkableMeshReachesEveryAisleDoorAndThePavement) {
  struct Spot {
    const char* name;
    Vec3 at;
  };
  const Spot spots[] = {
      {"pavement west", {-28, 0, 34}},     {"pavement east", {22, 0, 34}},
      {"entrance", {0, 0, 27}},            {"basket stand", {-12, 0, 25.8f}},
      {"west aisle", {-16, 0, 13}},        {"aisle 1", {-8.5f, 0, 13}},
      {"aisle 2", {-1.5f, 0, 13}},         {"aisle 3", {5.5f, 0, 13}},
      {"east aisle", {14.5f, 0, 13}},      {"customer spot", {8.8f, 0, 24}},
      {"storage room", {-9, 0, -6}},       {"security desk", {-3, 0, -4.3f}},
      {"loading bay", {-24, 0, -6}},
  };
  const Vec3 beyondTheBounds{0, 0, 60};
  AiCharHandler* walker = Person("Characters/Customer_A", {0, 0, 34});
  Frames(1);
  for (const Spot& spot : spots) {
    SCOPED_TRACE(spot.name);
    // Every route starts again from the same point on the pavement, so places inside the store
    // have to be reached from outside. A broken link then fails under the name of the spot it cuts
    // off.
    ASSERT_TRUE(walker->ai_NavAgent->Warp({0, 0, 34}));
    ASSERT_TRUE(walker->ai_NavAgent->SetDestination(spot.at));
    // The path status is read only after two frames, so that it belongs to the new destination.
    Frames(2);
    EXPECT_EQ(walker->ai_NavAgent->pathStatus(), eng::NavMeshPathStatus::PathComplete);
  }
  // The opposite case: a point outside the walkable area must give a partial path. Without it, an
  // agent that always reported a complete path would pass the loop above.
  walker->ai_NavAgent->SetDestination(beyondTheBounds);
  Frames(2);
  EXPECT_EQ(walker->ai_NavAgent->pathStatus(), eng::NavMeshPathStatus::PathPartial);
}

}  // namespace

namespace {

TEST_F(PlayerInStore, TheCameraDrawnIsTheMainCameraThatBubblesFace) {
  auto* playerCamera = pm_->tp_cameraControl->GetComponent<eng::Camera>();
  EXPECT_EQ(eng::Camera::main(), playerCamera);
  AiCharHandler* customer = Person("Characters/Customer_D", kStart + Vec3{0, 0, -3});
  EXPECT_EQ(customer->myDialogueBox->mainCamera.get(), playerCamera);

  pm_->PlayerControlerToCinCam(true);
  // Created after the switch, so its bubble has to pick up the cinematic camera by itself. The
  // first customer covers the same for the player's camera.
  AiCharHandler* inCutScene = Person("Characters/Customer_A", kStart + Vec3{1, 0, -3});
  EXPECT_NE(eng::Camera::main(), playerCamera);
  EXPECT_EQ(inCutScene->myDialogueBox->mainCamera.get(), eng::Camera::main());
}

}  // namespace

namespace {

TEST_F(PlayerInStore, TheRestockingCloseUpPlacesAHiddenLockedAvatarAtTheShelf) {
  GameObject* rack = Find("World/Store/Shelves/ShelfRow1");
  GameObject* spot = GameObject::Create("RackSpot");
  // A spot 1.2 m to the side of the shelf row, derived from the row's position so that it follows
  // when the shelf is moved.
  spot->transform().SetPosition(rack->transform().position() + Vec3{1.2f, 0, 0});
  spot->transform().SetEulerAngles({0, 270, 0});
  pm_->SetPlayerForItemRefil(spot->transform());
  pm_->ShowPlayerRender(false);
  EXPECT_LT(Flat(AvatarAt(), spot->transform().position()), 1e-3f);
  EXPECT_FALSE(pm_->tp_cameraControl->gameObject()->activeSelf());
  // Hiding the player turns off only the drawn mesh. The avatar object stays active, so its
  // position and components remain usable.
  EXPECT_TRUE(Avatar()->activeInHierarchy());
  EXPECT_FALSE(pm_->tp_SkinMesh->enabled());
  // No lock is requested in this test, so the avatar standing still shows that
  // SetPlayerForItemRefil sets one itself.
  Hold(Key::W, 20);
  EXPECT_LT(Flat(AvatarAt(), spot->transform().position()), 1e-3f);

  // Undoes the close-up in two steps, since the mesh and the camera are switched separately,
  // before the player speaks.
  pm_->ShowPlayerRender(true);
  pm_->PlayerControlerToCinCam(false);
  pm_->ShowMsg("Shelf is full now.");
  ASSERT_GE(FramesUntil([&] { return pm_->playerDialogueBox->doneType; }, 120), 0);
  EXPECT_EQ(pm_->playerDialogueBox->msgTxt->text, "Shelf is full now.");
  EXPECT_TRUE(pm_->tp_SkinMesh->enabled());
}

}  // namespace

namespace {

// Compares the listed fields exactly, so one difference, such as another shirt, makes two looks
// distinct. A field that isn't listed here has no influence on the result.
bool SameLook(const eng::FigureLook& a, const eng::FigureLook& b) {
  return a.height == b.height && a.build == b.build && a.hairStyle == b.hairStyle && a.shirt == b.shirt &&
         a.trousers == b.trousers && a.skin == b.skin && a.hair == b.hair && a.shoes == b.shoes;
}

TEST_F(PlayerInStore, EveryPersonIsCompleteAndNoTwoCustomersLookAlike) {
  const char* customers[] = {"Characters/Customer_A", "Characters/Customer_B", "Characters/Customer_C",
                             "Characters/Customer_D", "Characters/Customer_E", "Characters/Customer_F"};
  std::vector<eng::FigureLook> looks;
  for (const char* name : customers) {
    SCOPED_TRACE(name);
    AiCharHandler* person = Person(name, kStart + Vec3{0, 0, -4});
    ASSERT_NE(person, nullptr);
    EXPECT_TRUE(person->charAnimator && person->ai_NavAgent && person->ai_Navigator && person->ai_InteractionArea &&
                person->myOnScreenHudIndicator && person->myDialogueBox && person->infoIcon);
    const auto& items = person->ai_handItemsInio->allItems;
    ASSERT_EQ(items.size(), 5u);
    // A null entry is reported by its item number, since the enum is cast to int for printing.
    for (const auto& item : items) EXPECT_TRUE(item.ItemObj) << static_cast<int>(item.itemName);
    EXPECT_EQ(person->ai_handItemsInio->Find(game::ItemName::Basket)->ItemObj->GetChild(0)->name(), "Contents");
    // The hand is the parent of the object that holds the items. Comparing addresses proves that
    // it is the same transform and not merely one at an equal position.
    EXPECT_EQ(person->GetHandTransform(), &person->ai_handItemsInio->transform().parent()->gameObject()->transform());
    const eng::FigureLook look = person->GetComponent<eng::CharacterFigure>()->look;
    // Each look is checked against those before it, so six customers give 15 comparisons and every
    // pair is covered once.
    for (const eng::FigureLook& other : looks) EXPECT_FALSE(SameLook(look, other));
    looks.push_back(look);
    // Frees the spot for the next customer. The look was copied above, so the list stays valid
    // after the object is gone.
    world().DestroyImmediate(person->gameObject());
  }
  // Here equality is wanted: the twin replaces the avatar in cut-scenes, and a different look
  // would make the exchange visible.
  EXPECT_TRUE(SameLook(pm_->PlayerAi()->GetComponent<eng::CharacterFigure>()->look, pm_->tp_SkinMesh->look));
}

}  // namespace
