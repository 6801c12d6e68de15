/*
 * Checks the one-time flags kept in the preferences and the store links read from a JSON file. A
 * flag is stored as text and counts as set for one exact spelling only. The links are static
 * strings shared by the whole program, so their fixture gives them known values before each test
 * and clears them afterwards. Loading is all or nothing: a file with a fault in it is reported
 * with its place and changes none of the three links.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "game/core/SharedPref.h"
#include "support/ScopedPrefs.h"
#include "support/TempDir.h"

namespace {

using game::SharedPref;

// One stored value and whether it must count as set. With `asInteger` the text is ignored and the
// integer 1 is stored instead.
struct StoredFlag {
  const char* label;
  std::string text;  // stored as a string, unless `asInteger`
  bool asInteger;
  bool set;
  friend void PrintTo(const StoredFlag& f, std::ostream* os) { *os << f.label; }
};

class OneTimeFlag : public ::testing::TestWithParam<StoredFlag> {
 protected:
  // Gives each case its own preferences, so a flag stored by one case cannot decide the next.
  test::ScopedPrefs prefs_;
};

TEST_P(OneTimeFlag, CountsAsSetOnlyForTheExactTextTrue) {
  const StoredFlag& f = GetParam();
  if (f.asInteger)
    eng::Prefs::SetInt(SharedPref::RatePopupShown, 1);
  else
    eng::Prefs::SetString(SharedPref::RatePopupShown, f.text);
  // Near misses such as "True" or "true " must read as unset, and so must an integer under the
  // same key, which is not text at all.
  EXPECT_EQ(SharedPref::IsFlagSet(SharedPref::RatePopupShown), f.set);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, OneTimeFlag,
    ::testing::Values(StoredFlag{"ExactTrue", "true", false, true},
                      StoredFlag{"Capital", "True", false, false}, StoredFlag{"Upper", "TRUE", false, false},
                      StoredFlag{"TrailingSpace", "true ", false, false},
                      StoredFlag{"LeadingSpace", " true", false, false}, StoredFlag{"One", "1", false, false},
                      StoredFlag{"Empty", "", false, false}, StoredFlag{"ExactFalse", "false", false, false},
                      StoredFlag{"Integer", "", true, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(OneTimeFlags, StartUnsetAndSetFlagStoresTheTextTrue) {
  test::ScopedPrefs prefs;
  EXPECT_FALSE(SharedPref::IsFlagSet(SharedPref::PrivacyPolicyShown));
  EXPECT_FALSE(SharedPref::IsFlagSet(SharedPref::RatePopupShown));
  SharedPref::SetFlag(SharedPref::PrivacyPolicyShown);
  // Key and value are written out here instead of taken from SharedPref. Changing either would
  // make flags already stored on a player's device read as unset, and this line would fail.
  EXPECT_EQ(prefs.Reload().GetString("PrivacyPolicyShown", "false"), "true");
  // Setting one flag must leave the other alone.
  EXPECT_FALSE(SharedPref::IsFlagSet(SharedPref::RatePopupShown));
}

class StoreLinks : public ::testing::Test {
 protected:
  StoreLinks() {
    // Known values that appear in no test file, so a link that was changed by a failed load is
    // noticed.
    SharedPref::MoreGamesUrl = "https://before/dev";
    SharedPref::RateUsUrl = "https://before/game";
    SharedPref::PrivacyPolicyUrl = "https://before/privacy";
  }
  ~StoreLinks() override {
    SharedPref::MoreGamesUrl.clear();
    SharedPref::RateUsUrl.clear();
    SharedPref::PrivacyPolicyUrl.clear();
  }
  test::TempDir dir_;
  eng::ScopedLogCapture log_;
};

TEST_F(StoreLinks, TheGamesOwnLinkFileNamesBothStorePages) {
  // Reads the link file from the game's own assets, so a mistake in that file fails this test too.
  ASSERT_TRUE(SharedPref::LoadLinks(std::string(SM_SOURCE_ASSETS_DIR) + "/config/links.json"));
  EXPECT_TRUE(SharedPref::MoreGamesUrl.starts_with("https://play.google.com/store/apps/dev?id="));
  EXPECT_TRUE(SharedPref::RateUsUrl.starts_with("https://play.google.com/store/apps/details?id="));
  EXPECT_TRUE(SharedPref::PrivacyPolicyUrl.starts_with("https://"));
  EXPECT_TRUE(log_->Entries().empty());
}

// A faulty link file and a piece of the message it must produce.
struct BadLinks {
  const char* label;
  std::string text;
  std::string place;  // a fragment the error must show
  friend void PrintTo(const BadLinks& b, std::ostream* os) { *os << b.label; }
};

class BadLinkFile : public StoreLinks, public ::testing::WithParamInterface<BadLinks> {};

TEST_P(BadLinkFile, IsReportedWithItsPlaceAndTheLinksStayAsTheyWere) {
  auto file = dir_ / "links.json";
  test::WriteFile(file, GetParam().text);
  EXPECT_FALSE(SharedPref::LoadLinks(file));
  // All three links are compared, even where the file holds a good one. "MissingKey" has a valid
  // developerPage, which must not be taken over when gamePage turns out to be missing.
  EXPECT_EQ(SharedPref::MoreGamesUrl, "https://before/dev");
  EXPECT_EQ(SharedPref::RateUsUrl, "https://before/game");
  EXPECT_EQ(SharedPref::PrivacyPolicyUrl, "https://before/privacy");
  ASSERT_FALSE(log_->Entries().empty());
  EXPECT_TRUE(log_->Contains(file.string()));
  // Only the given fragment has to be in the log, so further messages do no harm. On a mismatch
  // the first message is printed.
  EXPECT_TRUE(log_->Contains(GetParam().place)) << log_->Entries()[0].message;
}

INSTANTIATE_TEST_SUITE_P(
    Links, BadLinkFile,
    ::testing::Values(
        BadLinks{"MissingKey", R"({"developerPage": "https://a"})", "/gamePage: the link is missing"},
        BadLinks{"NoPrivacyPolicy", R"({"developerPage": "https://a", "gamePage": "https://b"})",
                 "/privacyPolicy: the link is missing"},
        BadLinks{"NotAString", R"({"developerPage": 3, "gamePage": "https://b"})",
                 "/developerPage: the link is not a string"},
        BadLinks{"NotAWebAddress", R"({"developerPage": "https://a", "gamePage": "file:///etc"})",
                 "/gamePage: the link is not an http(s)"},
        BadLinks{"Truncated", R"({"developerPage": "https://a")", "links.json: 1:30: syntax error"},
        BadLinks{"NotAnObject", R"(["https://a"])", "top level is not an object"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(StoreLinks, MissingFileIsReported) {
  // A missing file gives the same result as a faulty one: false, its path in the log, and
  // unchanged links.
  EXPECT_FALSE(SharedPref::LoadLinks(dir_ / "none.json"));
  EXPECT_TRUE(log_->Contains((dir_ / "none.json").string()));
  EXPECT_EQ(SharedPref::RateUsUrl, "https://before/game");
}

}  // namespace
