// The whole campaign played by the bot from a fresh installation: the nine story levels in order,
// from index 0 to index 8, each completed once, the saved index back at 0, and the wallet holding
// exactly every level's reward and every customer's bill less the delivery charge, all computed
// from the level templates and the store's catalogue.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "StoryRun.h"
#include "support/TempDir.h"

namespace {

constexpr int kLoopLevels = 9;
constexpr int kDefaultReward = 1000;
constexpr int kDefaultDeliveryCharge = 1000;  // the delivery level's own charge when its template sets none

nlohmann::json ReadAsset(const std::filesystem::path& file) {
  return nlohmann::json::parse(test::ReadFile(file), nullptr, false, true);
}

// The first component of a type `accept` takes, anywhere in an object tree.
template <class Accept>
const nlohmann::json* FindComponent(const nlohmann::json& object, const Accept& accept) {
  if (object.contains("components"))
    for (const auto& c : object["components"])
      if (accept(c.value("type", ""))) return &c;
  if (object.contains("children"))
    for (const auto& child : object["children"])
      if (const nlohmann::json* found = FindComponent(child, accept)) return found;
  return nullptr;
}

std::map<std::string, int> CataloguePrices(const std::filesystem::path& assets) {
  const nlohmann::json scene = ReadAsset(assets / "scenes" / "2-MainGamePlay.json");
  std::map<std::string, int> prices;
  for (const auto& root : scene["objects"])
    if (const nlohmann::json* catalogue = FindComponent(root, [](const std::string& t) { return t == "ProductManager"; }))
      for (const auto& product : catalogue->at("productDetail")) prices.emplace(product["p_Id"], product["price"]);
  return prices;
}

struct LoopLevel {
  std::string file;
  std::string name;                        // the level object's, as the bot names it
  const nlohmann::json* script = nullptr;  // the level's script component, null for a placeholder
};

// What the campaign leaves in a fresh wallet: each level's reward, each list of bought products
// at the catalogue's prices (one checkout per list), less the delivery level's charge.
int ExpectedWallet(const std::vector<LoopLevel>& levels, const std::map<std::string, int>& prices) {
  int wallet = 0;
  for (const LoopLevel& level : levels) {
    const nlohmann::json& script = *level.script;
    wallet += script.value("levelWinReward", kDefaultReward);
    for (const auto& [field, value] : script.items())
      if (field.ends_with("roductIds"))
        for (const auto& id : value) wallet += prices.at(id.get<std::string>());
    if (script.value("type", "") == "Level5") wallet -= script.value("deliveryCharges", kDefaultDeliveryCharge);
  }
  return wallet;
}

TEST(CampaignStory, TheNineLevelsInOrderFromAFreshStartAndTheLoopBackToTheFirst) {
  const std::filesystem::path assets = SM_SOURCE_ASSETS_DIR;
  std::vector<nlohmann::json> templates;
  std::vector<LoopLevel> levels;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(assets / "SuperMarket_Levels")) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  ASSERT_GE(files.size(), static_cast<size_t>(kLoopLevels));
  templates.reserve(kLoopLevels);
  std::string placeholders;
  for (int i = 0; i < kLoopLevels; ++i) {
    templates.push_back(ReadAsset(files[static_cast<size_t>(i)]));
    const nlohmann::json* script = FindComponent(templates.back(), [](const std::string& t) { return t.starts_with("Level"); });
    levels.push_back({files[static_cast<size_t>(i)].stem().string(), templates.back().value("name", ""), script});
    if (!script) placeholders += " " + levels.back().file;
  }
  if (!placeholders.empty())
    GTEST_SKIP() << "the campaign plays only once every loop index holds its story level; placeholders:" << placeholders;
  const int wallet = ExpectedWallet(levels, CataloguePrices(assets));

  const auto run = test::StoryRun::Play({"--level", "0", "--autoplay-levels", "9", "--exit-after", "12000"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  for (int i = 0; i < kLoopLevels; ++i) {
    const std::string progression = "Level_" + std::to_string(i);
    EXPECT_EQ(run.CountEvents({{"kind", "progression"}, {"status", "complete"}, {"progression", progression}}), 1)
        << progression;
    if (i > 0) {
      const std::string before = "level \"" + levels[static_cast<size_t>(i - 1)].name + "\" complete";
      const std::string after = "level \"" + levels[static_cast<size_t>(i)].name + "\" complete";
      EXPECT_TRUE(run.InOrder(before, after)) << before << " before " << after;
    }
  }
  EXPECT_EQ(run.CountEvents({{"kind", "progression"}, {"status", "complete"}}), kLoopLevels);
  EXPECT_EQ(run.prefs.value("CurrentLevel", -1), 0) << "after the ninth level the loop starts over";
  EXPECT_EQ(run.prefs.value("CashAmount", -1), wallet);
}

}  // namespace
