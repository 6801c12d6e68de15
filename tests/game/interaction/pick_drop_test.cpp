// Drag-and-drop restocking: a drag from an open box's product group onto a shelf drop point,
// somewhere else and onto a full rack, with a finger and with the mouse; the whole-object mode;
// and the shared drop event that must never reach a destroyed owner.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Collider.h"
#include "game/core/SharedPref.h"
#include "game/interaction/PlayerCamRayCaster.h"
#include "game/interaction/ProductsShelfHandler.h"
#include "game/interaction/RayCasterPick_n_Drop.h"
#include "InteractionFixture.h"

namespace {

using eng::GameObject;
using eng::ScriptedInput;
using eng::Vec3;
using game::PlayerCamRayCaster;
using game::ProductsShelfHandler;
using game::RayCasterPick_n_Drop;
using Device = ScriptedInput::Device;

// The caster detects only this layer. Objects made by Touchable are on it, while the shelf, racks
// and products are not set to it.
constexpr int kTouchLayer = 9;
constexpr int kDragFrames = 6;
// All four points lie in the plane z = 3. The touchable boxes are 0.5 wide, so the product group
// covers x from -0.25 to 0.25 and the drop point 0.95 to 1.45; a pointer at one target never
// touches another. kNothing is 1.5 above the group, clear of them all.
const Vec3 kBox{0, 1, 3};
const Vec3 kDropPoint{1.2f, 1, 3};
const Vec3 kWall{-1.2f, 1, 3};
const Vec3 kNothing{0, 2.5f, 3};

class PickDrop : public test::InteractionTest {
 protected:
  void SetUp() override {
    // The drop count and the listeners are static and outlive a test, so each test starts by
    // clearing them.
    RayCasterPick_n_Drop::ResetShared();
    PlayerCamRayCaster::allowRayDetection = true;
    auto* eye = GameObject::Create("TouchCamera");
    eye->transform().SetPosition({0, 1, 0});
    Built(eye, [&] {
      camera_ = eye->AddComponent<eng::Camera>();
      auto* caster = eye->AddComponent<PlayerCamRayCaster>();
      caster->rayCastType = game::RayCastType::ToMousePointer;
      caster->detectableLayer = eng::LayerMask::Only(kTouchLayer);
      dragger_ = eye->AddComponent<RayCasterPick_n_Drop>();
      // A picked product is held this far along the ray through the pointer, in front of the
      // targets at distance 3.
      dragger_->rayDistanceToMovePickedItem = 1.5f;
    });
    eye->transform().LookAt(kBox);
    // Tags give the touchables their roles: this one can be picked from, the drop point accepts a
    // release, and the untagged wall is hit but does neither.
    box_ = Touchable("ProductGroup", kBox, game::SharedPref::Pickable);
    // Eight products in a row at local x 0 to 0.7. They have no colliders, so a touch lands on the
    // group's own box.
    for (int i = 0; i < 8; ++i) GameObject::Create("Item" + std::to_string(i), box_)->transform().localPosition = {0.1f * i, 0, 0};
    Touchable("DropPoint", kDropPoint, game::SharedPref::Dropable);
    Touchable("Wall", kWall, "Untagged");
    shelf_ = MakeShelf(6);
    // The shelf is passed as the owner of the callback, which ties the callback's life to it. This
    // is the link that turns a drop into a product shown on the shelf.
    RayCasterPick_n_Drop::UpdateOnItemDrop.AddListener(shelf_, [this] { shelf_->HandleLevelItemDrop(); });
  }
  void TearDown() override {
    PlayerCamRayCaster::allowRayDetection = false;
    // The listener added in SetUp captures this fixture. Left in the static event, it would point
    // at a fixture that no longer exists.
    RayCasterPick_n_Drop::ResetShared();
    InteractionTest::TearDown();
  }

  GameObject* Touchable(const char* name, Vec3 at, const std::string& tag) {
    auto* g = GameObject::Create(name);
    g->SetLayer(kTouchLayer);
    g->SetTag(tag);
    g->transform().SetPosition(at);
    g->AddComponent<eng::BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    return g;
  }
  // Rack 1 holds a hidden holder, then the holder that gets filled (`models` models).
  ProductsShelfHandler* MakeShelf(int models) {
    auto* shelf = GameObject::Create("Shelf");
    auto* handler = shelf->AddComponent<ProductsShelfHandler>();
    for (int r = 0; r < 2; ++r) handler->racks.push_back(GameObject::Create("Rack" + std::to_string(r), shelf));
    GameObject::Create("Spare", handler->racks[1].get())->SetActive(false);
    auto* holder = GameObject::Create("Holder", handler->racks[1].get());
    for (int i = 0; i < models; ++i) GameObject::Create("Model" + std::to_string(i), holder);
    // Has to run after the models exist: it hides them and selects the active holder, passing over
    // the inactive Spare. From then on each drop shows one model of that holder.
    handler->DisableRackCurrentItems(1);
    return handler;
  }
  eng::Vec2 OnScreen(Vec3 point) const {
    Vec3 p = camera_->WorldToScreenPoint(point);
    return {p.x, p.y};
  }
  // Each call adds a new input source and returns it by reference, so the steps of a gesture can
  // be chained onto the call.
  ScriptedInput& Script(Device device) { return world().Service<eng::Input>().AddSource<ScriptedInput>(device); }
  // Presses on `from`, slides to `to` over kDragFrames frames, lifts, and lets it all play out.
  void DragTo(Device device, Vec3 from, Vec3 to) {
    Script(device).Drag(OnScreen(from), OnScreen(to), kDragFrames);
    // The four frames beyond the drag leave room for the lift and for what the drop sets off.
    Frames(kDragFrames + 4);
  }
  int ShownOnShelf() const {
    int shown = 0;
    // activeSelf counts as 0 or 1. This needs a selected holder, which MakeShelf provides.
    for (const auto& model : shelf_->activeProductInRack->children()) shown += model->activeSelf();
    return shown;
  }
  int ShownInBox() const {
    int shown = 0;
    for (const auto& item : box_->children()) shown += item->activeSelf();
    return shown;
  }

  eng::Camera* camera_ = nullptr;
  RayCasterPick_n_Drop* dragger_ = nullptr;
  GameObject* box_ = nullptr;
  ProductsShelfHandler* shelf_ = nullptr;
};

// One drag: the device that makes it, where it is released, and whether that counts as a drop.
struct DropCase {
  const char* name;
  Device device;
  Vec3 releaseAt;
  bool drops;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in a failure instead
// of the raw bytes of the struct.
void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

class OneDrag : public PickDrop, public ::testing::WithParamInterface<DropCase> {};

TEST_P(OneDrag, ADropOnAPointShowsTheNextShelfProductAnywhereElseSnapsBack) {
  const DropCase& c = GetParam();
  // Taken before the drag, because a drop moves the product behind its siblings and GetChild(0)
  // would then be a different one.
  GameObject* first = box_->GetChild(0);
  const Vec3 home = first->transform().localPosition;
  DragTo(c.device, kBox, c.releaseAt);

  EXPECT_FALSE(dragger_->Dragging());
  EXPECT_EQ(RayCasterPick_n_Drop::dropedObjCount, c.drops ? 1 : 0);
  EXPECT_EQ(ShownOnShelf(), c.drops ? 1 : 0);
  // One drop takes one of the eight products out of sight and shows one model on the shelf. The
  // hidden product is kept as a child and moves to index 7, the last place, so the next drag finds
  // a visible one at the front.
  EXPECT_EQ(ShownInBox(), c.drops ? 7 : 8);
  EXPECT_EQ(first->activeSelf(), !c.drops);
  EXPECT_EQ(first->GetSiblingIndex(), c.drops ? 7 : 0);  // dropped products go behind the shown ones
  if (!c.drops) {
    EXPECT_EQ(first->transform().localPosition, home);
  }
  EXPECT_TRUE(box_->GetComponent<eng::Collider>()->enabled());  // the box can be picked again
}

INSTANTIATE_TEST_SUITE_P(Release, OneDrag,
                         ::testing::Values(DropCase{"TouchOnPoint", Device::Touch, kDropPoint, true},
                                           DropCase{"MouseOnPoint", Device::Mouse, kDropPoint, true},
                                           DropCase{"TouchOnWall", Device::Touch, kWall, false},
                                           DropCase{"MouseOnWall", Device::Mouse, kWall, false},
                                           DropCase{"TouchOnNothing", Device::Touch, kNothing, false},
                                           DropCase{"MouseOnNothing", Device::Mouse, kNothing, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class DragDevice : public PickDrop, public ::testing::WithParamInterface<Device> {};

TEST_P(DragDevice, TheProductFloatsUnderThePointerForTheWholeDrag) {
  // The state is read after 4, 14 and 26 frames in total: during the wait over the wall, during
  // the wait over the drop point, and after the release.
  Script(GetParam()).Press(OnScreen(kBox)).MoveTo(OnScreen(kWall)).Wait(10).MoveTo(OnScreen(kDropPoint)).Wait(10).Release();
  GameObject* first = box_->GetChild(0);
  Frames(4);
  ASSERT_TRUE(dragger_->Dragging());
  eng::Ray towardWall = camera_->ScreenPointToRay(OnScreen(kWall));
  // The product should sit exactly 1.5 along the ray through the pointer, the distance set in
  // SetUp. World positions are compared because the product is a child of the box.
  EXPECT_LT((first->transform().position() - towardWall.GetPoint(1.5f)).Length(), 1e-3f);
  EXPECT_FALSE(dragger_->dropablePoint);
  Frames(10);
  EXPECT_TRUE(dragger_->Dragging());  // a held mouse button is a live touch
  EXPECT_TRUE(dragger_->dropablePoint);
  Frames(12);
  EXPECT_EQ(RayCasterPick_n_Drop::dropedObjCount, 1);
}

INSTANTIATE_TEST_SUITE_P(Pointer, DragDevice, ::testing::Values(Device::Touch, Device::Mouse),
                         [](const auto& info) { return std::string(info.param == Device::Touch ? "Touch" : "Mouse"); });

TEST_F(PickDrop, ATouchStartingBesideTheBoxPicksNothing) {
  DragTo(Device::Touch, kNothing, kDropPoint);
  // This touch begins on the wall and only slides across the box. The pick depends on where the
  // touch began, so passing over the box and ending on the drop point still does nothing.
  Script(Device::Touch).TouchBegin(0, OnScreen(kWall)).TouchMove(0, OnScreen(kBox)).TouchMove(0, OnScreen(kDropPoint)).TouchEnd(0);
  Frames(6);
  EXPECT_EQ(RayCasterPick_n_Drop::dropedObjCount, 0);
  EXPECT_EQ(ShownInBox(), 8);
}

TEST_F(PickDrop, MoreDropsThanTheRackHoldsFillItAndChangeNothingMoreTheEmptyBoxIsHidden) {
  // Odd drops use a finger and even ones the mouse. The rack holds 6 models and the box 8
  // products: drops 7 and 8 still raise the count but the shelf stays at 6, and the eighth empties
  // the box, which is then hidden.
  for (int drop = 1; drop <= 8; ++drop) {
    DragTo(drop % 2 ? Device::Touch : Device::Mouse, kBox, kDropPoint);
    EXPECT_EQ(RayCasterPick_n_Drop::dropedObjCount, drop);
    EXPECT_EQ(ShownOnShelf(), std::min(drop, 6));
    EXPECT_EQ(box_->activeSelf(), drop < 8);
  }
  // The index stops at the number of models, one past the last child, instead of growing with
  // further drops.
  EXPECT_EQ(shelf_->nextChildOnActiveProduct, 6);
  EXPECT_FALSE(shelf_->racks[1]->GetChild(0)->activeSelf());  // the hidden holder stays hidden
}

TEST_F(PickDrop, AShelfWithoutAHolderToFillIgnoresDrops) {
  auto* bare = GameObject::Create("BareShelf")->AddComponent<ProductsShelfHandler>();
  bare->racks = {GameObject::Create("OnlyRack")};
  // The list has one rack, so index 1 is out of range and the call must leave the holder unset.
  bare->DisableRackCurrentItems(1);  // no such rack
  EXPECT_FALSE(bare->activeProductInRack);
  bare->DisableRackCurrentItems(0);  // a rack without a holder
  // The shared event now calls both shelves for the same drop. The bare one has to return without
  // advancing its index, while the drop is still counted once.
  RayCasterPick_n_Drop::UpdateOnItemDrop.AddListener(bare, [bare] { bare->HandleLevelItemDrop(); });
  DragTo(Device::Touch, kBox, kDropPoint);
  EXPECT_EQ(RayCasterPick_n_Drop::dropedObjCount, 1);
  EXPECT_EQ(bare->nextChildOnActiveProduct, 0);
}

TEST_F(PickDrop, AWholeObjectDropHidesTheObjectCountsAndCallsNoDropCallbacks) {
  // In this mode the box itself is picked and hidden instead of one of its products. The pick
  // event still fires, but the drop event does not, so the fixture's shelf shows nothing.
  dragger_->pickObjType = RayCasterPick_n_Drop::PickObjectType::WholeObject;
  int picks = 0;
  RayCasterPick_n_Drop::UpdateOnItemPick.AddListener(box_, [&picks] { ++picks; });
  DragTo(Device::Mouse, kBox, kDropPoint);
  EXPECT_EQ(picks, 1);
  EXPECT_EQ(RayCasterPick_n_Drop::dropedObjCount, 1);
  EXPECT_FALSE(box_->activeSelf());
  EXPECT_EQ(ShownOnShelf(), 0);
}

TEST_F(PickDrop, ACallbackWhoseOwnerIsGoneIsNeverCalled) {
  auto* leftBehind = GameObject::Create("OldLevel");
  int calls = 0;
  RayCasterPick_n_Drop::UpdateOnItemDrop.AddListener(leftBehind, [&calls] { ++calls; });
  // The listener is still registered when its owner goes. The next drop has to skip it and still
  // call the shelf registered before it.
  world().DestroyImmediate(leftBehind);
  DragTo(Device::Touch, kBox, kDropPoint);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(ShownOnShelf(), 1);  // the live shelf's callback still runs

  RayCasterPick_n_Drop::ResetShared();
  EXPECT_EQ(RayCasterPick_n_Drop::dropedObjCount, 0);
  EXPECT_TRUE(RayCasterPick_n_Drop::UpdateOnItemDrop.empty());
}

TEST_F(PickDrop, NothingIsPickedWhileTargetingIsOff) {
  // The drag below would count as a drop with the switch on.
  PlayerCamRayCaster::allowRayDetection = false;
  DragTo(Device::Touch, kBox, kDropPoint);
  EXPECT_EQ(RayCasterPick_n_Drop::dropedObjCount, 0);
  EXPECT_EQ(ShownInBox(), 8);
}

}  // namespace
