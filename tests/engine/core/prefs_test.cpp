#include "engine/core/Prefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "support/ScopedPrefs.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using eng::Prefs;
using eng::PrefStore;

class PrefStoreTest : public ::testing::Test {
 protected:
  fs::path file() const { return dir_ / "prefs.json"; }
  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    for (auto& entry : fs::directory_iterator(dir_.path())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  test::TempDir dir_;
  eng::ScopedLogCapture log_;
};

TEST_F(PrefStoreTest, MissingFileGivesDefaultsAndNoKeys) {
  PrefStore store(file());
  EXPECT_EQ(store.GetInt("CashAmount", 7), 7);
  EXPECT_EQ(store.GetString("PrivacyPolicyShown", "false"), "false");
  EXPECT_FALSE(store.HasKey("CashAmount"));
  EXPECT_FALSE(fs::exists(file()));
  EXPECT_TRUE(log_->Entries().empty());
}

TEST_F(PrefStoreTest, EveryWriteReachesTheFileAtOnce) {
  PrefStore store(file());
  store.SetInt("CashAmount", -300);
  store.SetString("RatePopupShown", "true");
  store.SetInt("CurrentLevel", INT_MAX);
  PrefStore reloaded(file());
  EXPECT_EQ(reloaded.GetInt("CashAmount", 0), -300);
  EXPECT_EQ(reloaded.GetString("RatePopupShown", "false"), "true");
  EXPECT_EQ(reloaded.GetInt("CurrentLevel", 0), INT_MAX);

  store.DeleteKey("CashAmount");
  EXPECT_FALSE(store.HasKey("CashAmount"));
  EXPECT_FALSE(PrefStore(file()).HasKey("CashAmount"));
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"prefs.json"}));  // no temporary file left behind
}

TEST_F(PrefStoreTest, AKeyReadAsTheOtherTypeGivesTheDefault) {
  PrefStore store(file());
  store.SetString("Flag", "5");
  store.SetInt("Number", 5);
  EXPECT_EQ(store.GetInt("Flag", -1), -1);
  EXPECT_EQ(store.GetString("Number", "none"), "none");
  EXPECT_TRUE(store.HasKey("Flag"));

  store.SetInt("Flag", 3);  // a write of the other type replaces the value
  EXPECT_EQ(store.GetInt("Flag", -1), 3);
  EXPECT_EQ(store.GetString("Flag", "none"), "none");
  EXPECT_EQ(PrefStore(file()).GetInt("Flag", -1), 3);
}

TEST_F(PrefStoreTest, TextWithQuotesNewlinesAndUnicodeSurvivesAReload) {
  const std::string text = "say \"hi\"\nthen\tleave \\ caf\xC3\xA9";
  PrefStore(file()).SetString("Text", text);
  EXPECT_EQ(PrefStore(file()).GetString("Text"), text);
}

TEST_F(PrefStoreTest, TextThatIsNotUtf8IsSavedWithReplacementCharacters) {
  PrefStore store(file());
  store.SetString("Text", "a\xFFz");
  EXPECT_EQ(PrefStore(file()).GetString("Text"), "a\xEF\xBF\xBDz");
  EXPECT_TRUE(log_->Entries().empty());
}

TEST_F(PrefStoreTest, WriteThatCannotReachTheDiskIsLoggedAndKeptInMemory) {
  fs::path gone = dir_ / "gone";
  fs::create_directory(gone);
  PrefStore store(gone / "prefs.json");
  fs::remove(gone);
  store.SetInt("CashAmount", 40);
  EXPECT_EQ(store.GetInt("CashAmount", 0), 40);
  ASSERT_EQ(log_->Entries().size(), 1u);
  EXPECT_EQ(log_->Entries()[0].level, eng::LogLevel::Error);
  EXPECT_TRUE(log_->Contains((gone / "prefs.json").string()));
  EXPECT_TRUE(log_->Contains("could not be saved"));
}

// A damaged store is kept aside byte for byte, the error names the file and the place, and the
// defaults apply; the next write makes a fresh store.
struct DamagedCase {
  const char* label;
  std::string text;
  std::string place;  // a fragment the error must show
  friend void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.label; }
};

class DamagedStore : public PrefStoreTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedStore, IsMovedAsideLoggedAndTheDefaultsApply) {
  const DamagedCase& c = GetParam();
  test::WriteFile(file(), c.text);
  PrefStore store(file());
  EXPECT_FALSE(store.HasKey("CashAmount"));
  EXPECT_EQ(store.GetInt("CashAmount", 0), 0);

  fs::path aside = dir_ / "prefs.json.damaged-1";
  ASSERT_TRUE(fs::exists(aside));
  EXPECT_EQ(test::ReadFile(aside), c.text);
  EXPECT_FALSE(fs::exists(file()));
  ASSERT_EQ(log_->Entries().size(), 1u);
  const std::string error = log_->Entries()[0].message;
  EXPECT_EQ(log_->Entries()[0].level, eng::LogLevel::Error);
  EXPECT_NE(error.find(file().string()), std::string::npos) << error;
  EXPECT_NE(error.find(c.place), std::string::npos) << error;
  EXPECT_NE(error.find(aside.string()), std::string::npos) << error;

  store.SetInt("CashAmount", 5);
  EXPECT_EQ(PrefStore(file()).GetInt("CashAmount", 0), 5);
  EXPECT_EQ(test::ReadFile(aside), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Prefs, DamagedStore,
    ::testing::Values(DamagedCase{"Truncated", "{\n  \"CashAmount\": 12", "line 2, column 19"},
                      DamagedCase{"Empty", "", "line 1, column 1"},
                      DamagedCase{"NotJson", "CashAmount=12", "line 1, column 1"},
                      DamagedCase{"TrailingGarbage", "{\"CashAmount\": 1}}", "line 1, column 18"},
                      DamagedCase{"TopLevelList", "[1, 2]", "top level must be an object"},
                      DamagedCase{"BooleanValue", "{\"CashAmount\": 1, \"MusicOn\": true}",
                                  "key \"MusicOn\""},
                      DamagedCase{"FractionValue", "{\"CashAmount\": 1.5}", "key \"CashAmount\""},
                      DamagedCase{"NestedValue", "{\"CashAmount\": {\"v\": 1}}", "key \"CashAmount\""},
                      DamagedCase{"NullValue", "{\"CashAmount\": null}", "key \"CashAmount\""},
                      DamagedCase{"IntegerTooLarge", "{\"CashAmount\": 2147483648}", "outside the 32-bit"},
                      DamagedCase{"IntegerTooSmall", "{\"CashAmount\": -2147483649}", "outside the 32-bit"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(PrefStoreTest, DamagedStoreNeverReplacesAnEarlierDamagedCopy) {
  test::WriteFile(dir_ / "prefs.json.damaged-1", "first");
  test::WriteFile(dir_ / "prefs.json.damaged-2", "second");
  test::WriteFile(file(), "third");
  PrefStore store(file());
  EXPECT_EQ(test::ReadFile(dir_ / "prefs.json.damaged-1"), "first");
  EXPECT_EQ(test::ReadFile(dir_ / "prefs.json.damaged-2"), "second");
  EXPECT_EQ(test::ReadFile(dir_ / "prefs.json.damaged-3"), "third");
}

TEST_F(PrefStoreTest, StoreThatIsNotAFileIsLeftAloneAndNotOverwritten) {
  fs::create_directory(file());
  PrefStore store(file());
  store.SetInt("CashAmount", 9);
  EXPECT_EQ(store.GetInt("CashAmount", 0), 9);
  EXPECT_TRUE(fs::is_directory(file()));
  ASSERT_EQ(log_->Entries().size(), 1u);
  EXPECT_TRUE(log_->Contains(file().string()));
}

TEST_F(PrefStoreTest, ALeftoverTemporaryFileDoesNotDisturbLoadingOrSaving) {
  test::WriteFile(file(), "{\"CurrentLevel\": 4}");
  test::WriteFile(dir_ / "prefs.json.tmp", "{\"CurrentLe");  // a write cut short earlier
  PrefStore store(file());
  EXPECT_EQ(store.GetInt("CurrentLevel", 0), 4);
  store.SetInt("CurrentLevel", 5);
  EXPECT_EQ(PrefStore(file()).GetInt("CurrentLevel", 0), 5);
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"prefs.json"}));
  EXPECT_TRUE(log_->Entries().empty());
}

TEST(PrefsFacade, ServesTheStoreOpenedLastAndForgetsItOnClose) {
  {
    test::ScopedPrefs prefs;
    Prefs::SetInt("CurrentLevel", 3);
    Prefs::SetString("SoundOn", "x");
    EXPECT_EQ(Prefs::Current().path(), prefs.file());
    EXPECT_EQ(prefs.Reload().GetInt("CurrentLevel", 0), 3);
    Prefs::DeleteKey("SoundOn");
    EXPECT_FALSE(Prefs::HasKey("SoundOn"));
  }
  EXPECT_TRUE(Prefs::Current().path().empty());
  EXPECT_FALSE(Prefs::HasKey("CurrentLevel"));
  Prefs::SetInt("CurrentLevel", 2);  // a store in memory works, and writes nothing
  EXPECT_EQ(Prefs::GetInt("CurrentLevel", 0), 2);
  Prefs::Close();
}

}  // namespace
