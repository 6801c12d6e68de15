// Level 6 in the gameplay scene: boxes carried one at a time to the storage shelves' empty
// spots; the loop ends with the sixth box, and a spot that holds a box is never usable.
#include <gtest/gtest.h>

#include <string>

#include "StoryLevelTest.h"
#include "engine/physics/Collider.h"
#include "game/interaction/GenericInteract.h"
#include "game/levels/Level6.h"

namespace {

class Level6Test : public test::StoryLevelTest {
 protected:
  void SetUp() override {
    PlayTemplate("Level_05_Level6.json");
    ASSERT_EQ(NextInstruction(), "Place the freshly delivered products to the shelfs.");
    ASSERT_EQ(NextInstruction(), "Pick up a box and look for an empty spot on the shelfs!");
  }
  game::Level6& L() { return Script<game::Level6>(); }
  static bool Targetable(const game::GenericInteract& interact) {
    return interact.gameObject()->activeInHierarchy() && interact.GetComponent<eng::Collider>()->enabled();
  }
  static bool Lit(const game::GenericInteract& spot) {
    return spot.gameObject()->GetChild(game::Level6::kHighlightChild)->activeSelf();
  }
  static bool Holds(const game::GenericInteract& spot) {
    return spot.gameObject()->GetChild(game::Level6::kPlacedBoxChild)->activeSelf();
  }
  // The spots that held a box before the level began.
  std::vector<game::GenericInteract*> FilledSpots() {
    std::vector<game::GenericInteract*> filled;
    for (auto& spot : L().storageBoxesOnShelf)
      if (Holds(*spot)) filled.push_back(spot.get());
    return filled;
  }
  game::GenericInteract* FirstEmptySpot() {
    for (auto& spot : L().storageBoxesOnShelf)
      if (!Holds(*spot)) return spot.get();
    return nullptr;
  }
  // Uses the interactable as a press of the interaction button on it would, then lets the
  // script see it.
  void Use(game::GenericInteract& interact) {
    interact.PerformAction();
    Frames(2);
  }
  // Picks up box `k` once the pile is offered again (its marker shows).
  void PickUp(size_t k) {
    ASSERT_GE(FramesUntil([&] { return L().boxesIndicator->activeSelf(); }, 5 * 60), 0);
    Use(*L().allBoxes[k]);
  }
};

TEST_F(Level6Test, TheFifthBoxKeepsTheLevelWaitingAndTheSixthEndsIt) {
  for (const auto& box : game::LevelManager::Instance()->level6StorageBoxes) {
    EXPECT_FALSE(box->activeSelf()) << box->name() << ": the other levels' storage boxes make room";
  }
  for (int box = 0; box < game::Level6::kBoxesToPlace; ++box) {
    SCOPED_TRACE(box);
    PickUp(static_cast<size_t>(box));
    EXPECT_FALSE(L().boxesIndicator->activeSelf()) << "the pile's marker goes while a box is carried";
    for (auto& other : L().allBoxes) {
      EXPECT_FALSE(Targetable(*other)) << "one box at a time";
    }
    Use(*FirstEmptySpot());
    if (box == 0) {
      EXPECT_EQ(NextInstruction(), "Great work now place all other boxes to any of the empty spots");
    }
    if (box == 4) {
      EXPECT_EQ(NextInstruction(10), "") << "no closing instruction before the sixth box";
      EXPECT_EQ(L().placedBoxes, 5);
      EXPECT_TRUE(L().boxesIndicator->activeSelf()) << "the pile's marker is back for the last box";
    }
  }
  EXPECT_EQ(NextInstruction(), "Great job placing all the boxes carefully.");
  EXPECT_EQ(L().placedBoxes, game::Level6::kBoxesToPlace);
}

TEST_F(Level6Test, ASpotThatHoldsABoxIsNeverLitNorUsable) {
  const std::vector<game::GenericInteract*> filled = FilledSpots();
  ASSERT_FALSE(filled.empty()) << "the shelves start with some spots filled";
  for (game::GenericInteract* spot : filled) {
    EXPECT_FALSE(Targetable(*spot)) << "with empty hands";
    Use(*spot);  // a press that reaches it anyway
  }
  EXPECT_FALSE(L().isBoxPlacedOnShelf);
  PickUp(0);
  for (game::GenericInteract* spot : filled) {
    EXPECT_FALSE(Targetable(*spot)) << "with a box in hand";
    EXPECT_FALSE(Lit(*spot));
    Use(*spot);
  }
  Seconds(1);
  EXPECT_EQ(L().placedBoxes, 0) << "no box counted that was not put on an empty spot";
  game::GenericInteract* spot = FirstEmptySpot();
  EXPECT_TRUE(Targetable(*spot) && Lit(*spot));
  Use(*spot);
  EXPECT_FALSE(Targetable(*spot) || Lit(*spot)) << "a spot just filled is done with";
  EXPECT_EQ(NextInstruction(), "Great work now place all other boxes to any of the empty spots");
  EXPECT_EQ(L().placedBoxes, 1);
  PickUp(1);
  EXPECT_FALSE(Targetable(*spot) || Lit(*spot)) << "it stays out of the next trip";
}

class Level6ShortTemplate : public test::StoryLevelTest {};

TEST_F(Level6ShortTemplate, NamesWhatIsMissingAndDoesNotStart) {
  PlayTemplate("Level_05_Level6.json", R"(, "Level6/DeliveredBoxes/Box5"])", "]");
  EXPECT_EQ(NextInstruction(5), "") << "the script does not start";
  EXPECT_NE(LogText().find("Level 'Level6': allBoxes holds 5 entries; the script uses 6; the level is not played."), std::string::npos)
      << LogText();
}

}  // namespace
