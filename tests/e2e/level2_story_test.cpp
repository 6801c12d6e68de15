// Level 2 as a player meets it, played by the autoplay bot through the program's input only:
// from the menu (the first-run privacy popup), Play, the interstitial and the loading screen,
// the store opening, the greeting, the first checkout, the level-complete popup and Next.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "StoryRun.h"
#include "support/TempDir.h"

namespace {

using Lines = std::vector<std::string>;

constexpr const char* kTemplate = "SuperMarket_Levels/Level_01_Level2.json";

// Comments in the asset are accepted, and malformed text gives a discarded value instead of an
// exception.
nlohmann::json ReadAsset(const std::filesystem::path& assets, const std::string& file) {
  return nlohmann::json::parse(test::ReadFile(assets / file), nullptr, false, true);
}

// The first component of `type` anywhere in a scene or template object tree.
const nlohmann::json* FindComponent(const nlohmann::json& object, const std::string& type) {
  // The search is depth first: an object's own components come before those of its children. The
  // returned pointer refers into `object`, so the caller must keep that JSON alive while using it.
  if (object.contains("components"))
    for (const auto& c : object["components"])
      if (c.value("type", "") == type) return &c;
  if (object.contains("children"))
    for (const auto& child : object["children"])
      if (const nlohmann::json* found = FindComponent(child, type)) return found;
  return nullptr;
}

// The defaulted comparison lets a test compare whole bills at once, so a wrong name, price, order
// or number of rows fails.
struct BillRow {
  std::string name, price;
  bool operator==(const BillRow&) const = default;
};

// The rows the bill must show: the basket's products as the store's catalogue prices them.
std::vector<BillRow> ExpectedBill(const std::filesystem::path& assets, int& total) {
  const nlohmann::json level = ReadAsset(assets, kTemplate);
  const nlohmann::json scene = ReadAsset(assets, "scenes/2-MainGamePlay.json");
  const nlohmann::json* catalogue = nullptr;
  // The first catalogue found wins, in the order of the scene's root objects.
  for (const auto& root : scene["objects"])
    if (!catalogue) catalogue = FindComponent(root, "ProductManager");
  std::vector<BillRow> rows;
  total = 0;
  // Without a catalogue the bill is empty and the total zero; the checkout test asserts that the
  // bill is not empty before it uses it.
  if (!catalogue) return rows;
  // The basket is the outer loop, so rows follow the basket's order and not the catalogue's. An id
  // that occurs twice gives two rows and is paid twice; an id the catalogue lacks adds nothing.
  // The template must contain a Level2 component, since the result is used directly.
  for (const auto& id : FindComponent(level, "Level2")->at("customerproductIds"))
    for (const auto& product : catalogue->at("productDetail"))
      if (product["p_Id"] == id) {
        rows.push_back({product["p_name"], std::to_string(product["price"].get<int>())});
        total += product["price"].get<int>();
      }
  return rows;
}

// What the billing screen showed, row by row, as the bot read it.
std::vector<BillRow> BillSeen(const test::StoryRun& run) {
  std::vector<BillRow> rows;
  for (const std::string& line : run.Lines("sees ")) {
    const size_t at = line.find("ScreenCanvas/Row");
    if (at == std::string::npos) continue;
    // A line looks like `sees "Milk" at .../ScreenCanvas/Row0/Name`. The 16 skips
    // "ScreenCanvas/Row", and stoul stops at the slash after the digits, here giving row 0.
    const size_t row = std::stoul(line.substr(at + 16));
    // The 6 skips `sees "`. Searching for the closing quote from the right keeps quotes inside the
    // text intact.
    const std::string text = line.substr(6, line.rfind("\" at ") - 6);
    // Names and prices arrive on separate lines and in any order, so the list grows to the highest
    // row seen. A row that was skipped stays blank and makes the comparison with the expected bill
    // fail. A later sighting replaces an earlier one.
    if (rows.size() <= row) rows.resize(row + 1);
    if (line.ends_with("/Name")) rows[row].name = text;
    if (line.ends_with("/Price")) rows[row].price = text;
  }
  return rows;
}

// The last sighting wins, so a total that grows during scanning ends at its final value. It is
// empty if the bot never saw one.
std::string TotalSeen(const test::StoryRun& run) {
  std::string total;
  for (const std::string& line : run.Lines("sees "))
    if (line.ends_with("TotalBar/TotalAmount")) total = line.substr(6, line.rfind("\" at ") - 6);
  return total;
}

// One level from the menu: the saved index 1 plays, and the run ends once the next has begun.
test::StoryRun PlayLevel2(const std::filesystem::path& assets) {
  return test::StoryRun::Play({"--scene", "1-MainMenu", "--level", "1", "--autoplay-levels", "1"}, assets);
}

void ExpectPaidAndAdvanced(const test::StoryRun& run, int billTotal) {
  // The 1000 is the level's reward, paid on top of the customer's bill: a bill of 250 must leave
  // 1250 in a store that began with no cash.
  EXPECT_EQ(run.prefs.value("CashAmount", -1), billTotal + 1000);
  EXPECT_EQ(run.prefs.value("CurrentLevel", -1), 2);
  // Counting exactly one event also catches a level that is reported twice.
  EXPECT_EQ(run.CountEvents({{"kind", "progression"}, {"status", "complete"}, {"progression", "Level_1"}}), 1);
  EXPECT_EQ(run.CountEvents({{"kind", "progression"}, {"status", "start"}, {"progression", "Level_2"}}), 1);
  EXPECT_TRUE(run.InOrder("presses LevelCompletePopup/Panel/NextBtn", "level \"PlaceholderLevel\" started"))
      << "the next level starts after Next";
}

TEST(Level2Story, FromTheMenuThroughTheFirstCheckoutToTheNextLevel) {
  const std::filesystem::path assets = SM_SOURCE_ASSETS_DIR;
  int total = 0;
  const std::vector<BillRow> bill = ExpectedBill(assets, total);
  // An empty expected bill would match a run that showed no bill at all, so it must be ruled out
  // first.
  ASSERT_FALSE(bill.empty());

  const test::StoryRun run = PlayLevel2(assets);
  ASSERT_EQ(run.exitCode, 0) << run.output;

  EXPECT_TRUE(run.InOrder("presses PrivacyPolicyPopup/Panel/OkBtn", "presses MenuCanvas/PlayBtn"));
  EXPECT_TRUE(run.InOrder("presses MenuCanvas/PlayBtn", "presses AdsManager/AdOverlay/FullScreenAd/Close"));
  EXPECT_TRUE(run.InOrder("presses MenuCanvas/PlayBtn", "level \"Level2\" started"));
  // Comparing the whole list checks the order too, and fails on an extra or repeated instruction.
  EXPECT_EQ(run.Said("instruction"), (Lines{"Open store And deal with a customer.", "Set the tag to Opened!",
                                            "Lets Go to Cash Counter and wait for customer to come back",
                                            "Interact with cash counter to sit and scan products to generate bill."}));
  EXPECT_EQ(run.Said("line"), (Lines{"Hi! Welcome to The super market.",
                                     "Hey There! i heard this super market is new and has best deals.",
                                     "Yes! that is 100% true. what are you looking to buy today.",
                                     "i will just look around and see if i could find what i need.",
                                     "Great! ill be waiting for you in the cash counter. Happy Shopping!",
                                     "Hi i need to check out please make bill for me!"}));
  EXPECT_EQ(BillSeen(run), bill);
  EXPECT_EQ(TotalSeen(run), std::to_string(total));
  EXPECT_EQ(run.Lines("level \"Level2\" complete, reward 1000").size(), 1u);
  ExpectPaidAndAdvanced(run, total);
}

TEST(Level2Story, WithSkipOnlyTheCounterInstructionAndTheCheckoutRemain) {
  test::TempDir assets;
  const std::filesystem::path real = SM_SOURCE_ASSETS_DIR;
  // The test edits a level file, so it works on a full copy and leaves the source assets
  // unchanged.
  std::filesystem::copy(real, assets.path(), std::filesystem::copy_options::recursive);
  nlohmann::json level = ReadAsset(assets.path(), kTemplate);
  // Only components on the template's root object are examined here, unlike in FindComponent,
  // which also descends into children.
  for (auto& c : level["components"])
    if (c["type"] == "Level2") c["skip"] = true;
  test::WriteFile(assets / kTemplate, level.dump(2));
  int total = 0;
  // The skip flag leaves basket and catalogue alone, so the same bill is expected as in a full
  // run.
  const std::vector<BillRow> bill = ExpectedBill(assets.path(), total);

  const test::StoryRun run = PlayLevel2(assets.path());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.Said("instruction"), (Lines{"Interact with cash counter to sit and scan products to generate bill."}));
  EXPECT_EQ(run.Said("line"), Lines{}) << "no conversation and no counter line";
  EXPECT_EQ(BillSeen(run), bill);
  ExpectPaidAndAdvanced(run, total);
}

}  // namespace
