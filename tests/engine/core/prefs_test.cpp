#include "engine/core/Prefs.h"
#include "engine/core/RegularFile.h"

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

// Gives each test its own folder and log capture. Stores are locals of the test body, so they
// close, and may write, before these members are destroyed.
class PrefStoreTest : public ::testing::Test {
 protected:
  fs::path file() const { return dir_ / "prefs.json"; }
  // Sorted because directory iteration has no defined order; the tests compare the result with an
  // exact list, so a stray temporary or set-aside file fails them.
  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    for (auto& entry : fs::directory_iterator(dir_.path())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  test::TempDir dir_;
  eng::ScopedLogCapture log_;
};

// A missing file is a normal first start, not damage: nothing is logged, and opening or reading
// the store does not create the file.
TEST_F(PrefStoreTest, MissingFileGivesDefaultsAndNoKeys) {
  PrefStore store(file());
  EXPECT_EQ(store.GetInt("CashAmount", 7), 7);
  EXPECT_EQ(store.GetString("PrivacyPolicyShown", "false"), "false");
  EXPECT_FALSE(store.HasKey("CashAmount"));
  EXPECT_FALSE(fs::exists(file()));
  EXPECT_TRUE(log_->Entries().empty());
}

// The second store is opened while the first is still alive, so it can see only what Flush has put
// on disk. A negative number and INT_MAX check that the sign and the top of the int range survive.
TEST_F(PrefStoreTest, EveryWriteReachesTheFileByTheNextFlush) {
  PrefStore store(file());
  store.SetInt("CashAmount", -300);
  store.SetString("RatePopupShown", "true");
  store.SetInt("CurrentLevel", INT_MAX);
  store.Flush();
  PrefStore reloaded(file());
  EXPECT_EQ(reloaded.GetInt("CashAmount", 0), -300);
  EXPECT_EQ(reloaded.GetString("RatePopupShown", "false"), "true");
  EXPECT_EQ(reloaded.GetInt("CurrentLevel", 0), INT_MAX);

  store.DeleteKey("CashAmount");
  EXPECT_FALSE(store.HasKey("CashAmount"));
  store.Flush();
  // Deletion has to reach the file too; a key removed just from memory would come back here.
  EXPECT_FALSE(PrefStore(file()).HasKey("CashAmount"));
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"prefs.json"}));  // no temporary file left behind
}

// Values are not converted between types: the text "5" read as an integer gives -1, not 5. HasKey
// still answers true, since it asks about the key and not its type.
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
  store.Flush();
  EXPECT_EQ(PrefStore(file()).GetInt("Flag", -1), 3);
}

TEST_F(PrefStoreTest, TextWithQuotesNewlinesAndUnicodeSurvivesAReload) {
  const std::string text = "say \"hi\"\nthen\tleave \\ caf\xC3\xA9";
  // The unnamed store is destroyed at the end of this statement, and closing it performs the
  // write, so no Flush is needed before the next line reads the file.
  PrefStore(file()).SetString("Text", text);
  EXPECT_EQ(PrefStore(file()).GetString("Text"), text);
}

// The byte 0xFF can never occur in UTF-8. It comes back as U+FFFD, the three bytes EF BF BD, while
// the letters on both sides stay; the substitution is not logged as an error.
TEST_F(PrefStoreTest, TextThatIsNotUtf8IsSavedWithReplacementCharacters) {
  PrefStore store(file());
  store.SetString("Text", "a\xFFz");
  store.Flush();
  EXPECT_EQ(PrefStore(file()).GetString("Text"), "a\xEF\xBF\xBDz");
  EXPECT_TRUE(log_->Entries().empty());
}

TEST_F(PrefStoreTest, WriteThatCannotReachTheDiskIsLoggedAndKeptInMemory) {
  fs::path gone = dir_ / "gone";
  fs::create_directory(gone);
  PrefStore store(gone / "prefs.json");
  // The folder disappears after the store has opened without trouble, so the failure arises in
  // saving, not in loading.
  fs::remove(gone);
  store.SetInt("CashAmount", 40);
  EXPECT_EQ(store.GetInt("CashAmount", 0), 40);
  store.Flush();
  // ASSERT stops the test here, since the next line indexes the first entry and would read past an
  // empty list.
  ASSERT_EQ(log_->Entries().size(), 1u);
  EXPECT_EQ(log_->Entries()[0].level, eng::LogLevel::Error);
  EXPECT_TRUE(log_->Contains((gone / "prefs.json").string()));
  EXPECT_TRUE(log_->Contains("could not be saved"));
}

// A damaged store is kept aside byte for byte, the error names the file and the place, and the
// defaults apply; the next write makes a fresh store.
struct DamagedCase {
  // Becomes the test name's suffix, so it must be unique within the suite and made of letters and
  // digits.
  const char* label;
  // A std::string rather than a C string, because one case holds a NUL byte in the middle.
  std::string text;
  std::string place;  // a fragment the error must show
  friend void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.label; }
};

class DamagedStore : public PrefStoreTest, public ::testing::WithParamInterface<DamagedCase> {};

// One damaged file must yield exactly one error, which carries three things: the store's path, the
// place of the fault and the path of the copy set aside.
TEST_P(DamagedStore, IsMovedAsideLoggedAndTheDefaultsApply) {
  const DamagedCase& c = GetParam();
  test::WriteFile(file(), c.text);
  PrefStore store(file());
  EXPECT_FALSE(store.HasKey("CashAmount"));
  EXPECT_EQ(store.GetInt("CashAmount", 0), 0);

  // The folder starts empty, so the first free number is 1.
  fs::path aside = dir_ / "prefs.json.damaged-1";
  ASSERT_TRUE(fs::exists(aside));
  EXPECT_EQ(test::ReadFile(aside), c.text);
  // The damaged file is moved, not copied: its old name stays free until the next write.
  EXPECT_FALSE(fs::exists(file()));
  ASSERT_EQ(log_->Entries().size(), 1u);
  const std::string error = log_->Entries()[0].message;
  EXPECT_EQ(log_->Entries()[0].level, eng::LogLevel::Error);
  EXPECT_NE(error.find(file().string()), std::string::npos) << error;
  EXPECT_NE(error.find(c.place), std::string::npos) << error;
  EXPECT_NE(error.find(aside.string()), std::string::npos) << error;

  store.SetInt("CashAmount", 5);
  store.Flush();
  EXPECT_EQ(PrefStore(file()).GetInt("CashAmount", 0), 5);
  // Read again after the fresh store was saved, to show that saving leaves the copy alone.
  EXPECT_EQ(test::ReadFile(aside), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Prefs, DamagedStore,
    ::testing::Values(DamagedCase{"Truncated", "{\n  \"CashAmount\": 12", "line 2, column 19"},
                      DamagedCase{"Empty", "", "line 1, column 1"},
                      DamagedCase{"NotJson", "CashAmount=12", "line 1, column 1"},
                      DamagedCase{"TrailingGarbage", "{\"CashAmount\": 1}}", "line 1, column 18"},
                      DamagedCase{"TopLevelList", "[1, 2]", "top level must be an object"},
                      DamagedCase{"UnclosedString", "{\"CashAmount\": 5, \"Name\": \"Stel", "line 1, column 32"},
                      // Bytes hidden behind a NUL.
                      DamagedCase{"BytesAfterNul", std::string("{\"CashAmount\":5}\0junk", 21), "NUL"}),
    [](const auto& info) { return std::string(info.param.label); });

// A store with some bad keys keeps every valid one: the bad key alone takes its default and is
// named in the log, the file as it was is kept aside, and the store is rewritten without it.
struct BadKeyCase {
  const char* label;
  std::string text;
  std::string dropped;
  std::string said = "";  // what the error says of it; empty: key "<dropped>"
  friend void PrintTo(const BadKeyCase& c, std::ostream* os) { *os << c.label; }
};

class BadKeyStore : public PrefStoreTest, public ::testing::WithParamInterface<BadKeyCase> {};

TEST_P(BadKeyStore, KeepsEveryValidKeyAndDropsOnlyTheBadOne) {
  const BadKeyCase& c = GetParam();
  test::WriteFile(file(), c.text);
  PrefStore store(file());
  EXPECT_EQ(store.GetInt("CashAmount", 0), 1250);
  EXPECT_EQ(store.GetString("PrivacyPolicyShown", "false"), "true");
  EXPECT_FALSE(store.HasKey(c.dropped));

  ASSERT_EQ(log_->Entries().size(), 1u);
  const std::string error = log_->Entries()[0].message;
  EXPECT_NE(error.find(file().string()), std::string::npos) << error;
  EXPECT_NE(error.find(c.said.empty() ? "key \"" + c.dropped + "\"" : c.said), std::string::npos) << error;
  fs::path aside = dir_ / "prefs.json.damaged-1";
  EXPECT_NE(error.find(aside.string()), std::string::npos) << error;
  EXPECT_EQ(test::ReadFile(aside), c.text);

  PrefStore reloaded(file());  // the rewritten store is clean
  EXPECT_EQ(reloaded.GetInt("CashAmount", 0), 1250);
  EXPECT_FALSE(reloaded.HasKey(c.dropped));
  EXPECT_EQ(log_->Entries().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Prefs, BadKeyStore,
    ::testing::Values(
        BadKeyCase{"Fraction", R"({"CashAmount": 1250, "MusicOn": 1.0, "PrivacyPolicyShown": "true"})", "MusicOn"},
        BadKeyCase{"Boolean", R"({"CashAmount": 1250, "SoundOn": true, "PrivacyPolicyShown": "true"})", "SoundOn"},
        BadKeyCase{"Nested", R"({"CashAmount": 1250, "CurrentLevel": {"v": 1}, "PrivacyPolicyShown": "true"})",
                   "CurrentLevel"},
        BadKeyCase{"Null", R"({"CashAmount": 1250, "RatePopupShown": null, "PrivacyPolicyShown": "true"})",
                   "RatePopupShown"},
        BadKeyCase{"IntegerTooLarge", R"({"CashAmount": 1250, "CurrentLevel": 2147483648, "PrivacyPolicyShown": "true"})",
                   "CurrentLevel"},
        BadKeyCase{"IntegerTooSmall", R"({"CashAmount": 1250, "CurrentLevel": -2147483649, "PrivacyPolicyShown": "true"})",
                   "CurrentLevel"},
        // Keys and values the reader cannot hold cost only themselves.
        BadKeyCase{"Overflow", R"({"CashAmount": 1250, "MusicOn": 1e999, "PrivacyPolicyShown": "true"})", "MusicOn",
                   "key \"MusicOn\" cannot be read (number overflow parsing '1e999')"},
        BadKeyCase{"NegativeOverflow", R"({"CashAmount": 1250, "MusicOn": -1e400, "PrivacyPolicyShown": "true"})",
                   "MusicOn", "number overflow"},
        BadKeyCase{"FourHundredDigits",
                   R"({"CashAmount": 1250, "MusicOn": )" + std::string(400, '9') + R"(, "PrivacyPolicyShown": "true"})",
                   "MusicOn", "number overflow"},
        BadKeyCase{"KeyNotUtf8", "{\"CashAmount\": 1250, \"\xff\": 1, \"PrivacyPolicyShown\": \"true\"}", "\xff",
                   "the key at byte 21 cannot be read (parse error at line 1, column 2: syntax error while parsing "
                   "value - invalid string: ill-formed UTF-8 byte"},
        BadKeyCase{"KeyLoneSurrogate", R"({"CashAmount": 1250, "\ud800": 1, "PrivacyPolicyShown": "true"})", "\xed\xa0\x80",
                   "the key at byte 21 cannot be read (parse error at line 1, column 8: syntax error while parsing "
                   "value - invalid string: surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF"},
        BadKeyCase{"ValueNotUtf8", "{\"CashAmount\": 1250, \"Name\": \"St\xc3\", \"PrivacyPolicyShown\": \"true\"}",
                   "Name", "key \"Name\" cannot be read"},
        BadKeyCase{"ValueLoneSurrogate", R"({"CashAmount": 1250, "Name": "\udc00", "PrivacyPolicyShown": "true"})",
                   "Name", "key \"Name\" cannot be read"},
        BadKeyCase{"ByteOrderMark", "\xEF\xBB\xBF{\"CashAmount\": 1250, \"X\": true, \"PrivacyPolicyShown\": \"true\"}",
                   "X"}),
    [](const auto& info) { return std::string(info.param.label); });

// A value of the wrong type (a hand edit wrote the cash as a string) reads as the default; before
// anything replaces it, the store as it was goes aside and the log says what it held.
TEST_F(PrefStoreTest, AWronglyTypedValueIsKeptAsideBeforeItIsReplaced) {
  test::WriteFile(file(), R"({"CashAmount": "5000", "Name": 3})");
  PrefStore store(file());
  EXPECT_EQ(store.GetInt("CashAmount", 0), 0);
  EXPECT_TRUE(log_->Entries().empty());
  store.SetInt("CashAmount", 100);
  store.SetString("Name", "Stella");
  store.Flush();
  ASSERT_EQ(log_->Entries().size(), 2u);
  const fs::path first = dir_ / "prefs.json.damaged-1";
  EXPECT_EQ(log_->Entries()[0].message, "Preferences '" + file().string() +
                                            "': key \"CashAmount\" holds the string \"5000\" where an integer is "
                                            "now stored. The store as it was is in '" + first.string() + "'.");
  EXPECT_NE(log_->Entries()[1].message.find("key \"Name\" holds the integer 3 where a string is now stored"),
            std::string::npos);
  EXPECT_EQ(PrefStore(first, eng::PrefSaving::Off).GetString("CashAmount"), "5000");
  EXPECT_EQ(PrefStore(dir_ / "prefs.json.damaged-2", eng::PrefSaving::Off).GetInt("Name"), 3);
  EXPECT_EQ(PrefStore(file()).GetInt("CashAmount", 0), 100);
}

// A store past the read cap cannot be read, so it goes aside like any damaged one and saving
// goes on.
TEST_F(PrefStoreTest, AStoreLargerThanTheCapIsMovedAsideAndSavingGoesOn) {
  const std::string big = "{\"Pad\": \"" + std::string(eng::kMaxReadFileBytes, 'x') + "\"}";
  test::WriteFile(file(), big);
  PrefStore store(file());
  EXPECT_FALSE(store.HasKey("Pad"));
  EXPECT_TRUE(store.saving());
  EXPECT_TRUE(log_->Contains("is larger than " + std::to_string(eng::kMaxReadFileBytes) + " bytes"));
  EXPECT_EQ(fs::file_size(dir_ / "prefs.json.damaged-1"), big.size());
  store.SetInt("CashAmount", 5);
  store.Flush();
  EXPECT_EQ(PrefStore(file()).GetInt("CashAmount", 0), 5);
}

// A million bad keys make one readable error, not a line the size of the file.
TEST_F(PrefStoreTest, ManyBadKeysAreReportedAsTheFirstHundredAndACount) {
  // Makes 150 bad keys. Their numbers all have three digits, so file order and alphabetical order
  // agree: the first hundred are k100 to k199 and 50 are left for the count.
  std::string text = "{\"CashAmount\": 7";
  for (int i = 100; i < 250; ++i) text += ", \"k" + std::to_string(i) + "\": true";  // k100 to k249
  test::WriteFile(file(), text + "}");
  PrefStore store(file());
  EXPECT_EQ(store.GetInt("CashAmount", 0), 7);
  ASSERT_EQ(log_->Entries().size(), 1u);
  const std::string error = log_->Entries()[0].message;
  EXPECT_NE(error.find("key \"k199\""), std::string::npos);
  EXPECT_EQ(error.find("key \"k200\""), std::string::npos);
  EXPECT_NE(error.find("and 50 more bad keys"), std::string::npos) << error;
}

// The text "third" is not JSON, so the store must be set aside; with 1 and 2 taken it goes to 3,
// and the earlier copies keep their contents.
TEST_F(PrefStoreTest, DamagedStoreNeverReplacesAnEarlierDamagedCopy) {
  test::WriteFile(dir_ / "prefs.json.damaged-1", "first");
  test::WriteFile(dir_ / "prefs.json.damaged-2", "second");
  test::WriteFile(file(), "third");
  PrefStore store(file());
  EXPECT_EQ(test::ReadFile(dir_ / "prefs.json.damaged-1"), "first");
  EXPECT_EQ(test::ReadFile(dir_ / "prefs.json.damaged-2"), "second");
  EXPECT_EQ(test::ReadFile(dir_ / "prefs.json.damaged-3"), "third");
}

// A directory at the store's path is neither moved aside nor replaced. The change lives in memory,
// and the single log entry covers both the load and the write.
TEST_F(PrefStoreTest, StoreThatIsNotAFileIsLeftAloneAndNotOverwritten) {
  fs::create_directory(file());
  PrefStore store(file());
  store.SetInt("CashAmount", 9);
  EXPECT_EQ(store.GetInt("CashAmount", 0), 9);
  EXPECT_TRUE(fs::is_directory(file()));
  ASSERT_EQ(log_->Entries().size(), 1u);
  EXPECT_TRUE(log_->Contains(file().string()));
}

// Loading takes the value from the real file, not from the partial ones. After the flush both
// leftovers are gone, the plain .tmp name as well as the numbered one.
TEST_F(PrefStoreTest, ALeftoverTemporaryFileDoesNotDisturbLoadingOrSaving) {
  test::WriteFile(file(), "{\"CurrentLevel\": 4}");
  test::WriteFile(dir_ / "prefs.json.tmp", "{\"CurrentLe");  // writes cut short earlier
  test::WriteFile(dir_ / "prefs.json.tmp-99999-3", "{\"Curr");
  PrefStore store(file());
  EXPECT_EQ(store.GetInt("CurrentLevel", 0), 4);
  store.SetInt("CurrentLevel", 5);
  store.Flush();
  EXPECT_EQ(PrefStore(file()).GetInt("CurrentLevel", 0), 5);
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"prefs.json"}));
  EXPECT_TRUE(log_->Entries().empty());
}

// Changes faster than the disk are coalesced; whatever is on disk at any moment is a whole store,
// and closing writes the last one.
TEST_F(PrefStoreTest, ManyQuickChangesLeaveTheLastOneOnDiskAtClose) {
  {
    // The inner scope closes the store without a Flush, so the reload below depends on the
    // destructor writing the newest value, 500.
    PrefStore store(file());
    for (int i = 1; i <= 500; ++i) store.SetInt("CashAmount", i);
    EXPECT_EQ(store.GetInt("CashAmount", 0), 500);  // memory is authoritative at once
  }
  EXPECT_EQ(PrefStore(file()).GetInt("CashAmount", 0), 500);
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"prefs.json"}));
  EXPECT_TRUE(log_->Entries().empty());
}

// Without saving (a read-only data folder, one another copy uses) the store reads the file and
// keeps changes in memory, but never writes, moves or copies anything.
TEST_F(PrefStoreTest, AStoreWithoutSavingReadsButNeverTouchesTheFolder) {
  // The three texts are the three ways a load can go: valid, one bad key, and not JSON. A saving
  // store would rewrite the second and move the third.
  for (const std::string& text : {std::string("{\"CashAmount\": 9}"), std::string("{\"CashAmount\": 9, \"MusicOn\": 1.0}"),
                                 std::string("not json")}) {
    test::WriteFile(file(), text);
    {
      PrefStore store(file(), eng::PrefSaving::Off);
      EXPECT_FALSE(store.saving());
      // The bad MusicOn key does not cost CashAmount its 9; unreadable text leaves just the
      // default.
      EXPECT_EQ(store.GetInt("CashAmount", 0), text == "not json" ? 0 : 9);
      store.SetInt("CashAmount", 40);
      EXPECT_EQ(store.GetInt("CashAmount", 0), 40);
    }
    // Checked after the scope has ended, because closing is a moment when a saving store would
    // write.
    EXPECT_EQ(test::ReadFile(file()), text);
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"prefs.json"}));
  }
}

// The static calls work on whichever store is current. While ScopedPrefs lives that is its file;
// afterwards Current still returns a usable store, with an empty path and none of the old keys.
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
  // The current store outlives the test body, so it is closed here to keep CurrentLevel from
  // reaching later tests in this process.
  Prefs::Close();
}

}  // namespace
