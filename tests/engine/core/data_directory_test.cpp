/*
 * Checks how the folder for saved data is chosen and made ready. ChooseDataDirectory works from
 * the option, application name and environment handed to it, so the cases can use invented paths;
 * PrepareDataDirectory also creates the folder and is tried inside a temporary directory. Both
 * give back a result with a path, an error text and ok().
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/DataDirectory.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using eng::DataDirectoryEnvironment;

struct ChoiceCase {
  const char* label;
  std::string option;
  // Filled in the order XDG data folder, home folder.
  DataDirectoryEnvironment env;
  std::string expected;  // empty: no folder can be chosen
  friend void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.label; }
};

class DataDirectoryChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(DataDirectoryChoice, FollowsTheOptionThenXdgThenHome) {
  const ChoiceCase& c = GetParam();
  auto result = eng::ChooseDataDirectory(c.option, "supermarket", c.env);
  // Compared as paths, where a trailing slash counts: /srv/game/ and /srv/game are not equal.
  EXPECT_EQ(result.path, fs::path(c.expected));
  EXPECT_EQ(result.ok(), !c.expected.empty()) << result.error;
}

// An option is used as given, without the application name. The XDG folder gets /supermarket
// added, the home folder /.local/share/supermarket. A relative XDG folder falls through to home,
// and a relative home leaves nothing to choose.
INSTANTIATE_TEST_SUITE_P(
    Rules, DataDirectoryChoice,
    ::testing::Values(
        ChoiceCase{"OptionWins", "/srv/game/", {"/x/data", "/home/ann"}, "/srv/game/"},
        ChoiceCase{"XdgDataHome", "", {"/x/data", "/home/ann"}, "/x/data/supermarket"},
        ChoiceCase{"Home", "", {"", "/home/ann"}, "/home/ann/.local/share/supermarket"},
        ChoiceCase{"RelativeXdgIsIgnored", "", {"data", "/home/ann"}, "/home/ann/.local/share/supermarket"},
        ChoiceCase{"RelativeHomeIsIgnored", "", {"", "ann"}, ""}, ChoiceCase{"Nothing", "", {"", ""}, ""}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(DataDirectory, RelativeOptionIsTakenFromTheWorkingFolder) {
  // A relative option is accepted, unlike a relative XDG or home folder.
  auto result = eng::ChooseDataDirectory("saves/run1", "supermarket", {});
  EXPECT_EQ(result.path, fs::current_path() / "saves" / "run1");
}

TEST(DataDirectory, MissingFolderIsMadeWithItsParents) {
  test::TempDir dir;
  // Neither a nor b exists yet, so three levels have to be made.
  auto result = eng::PrepareDataDirectory("", "supermarket", {(dir / "a" / "b").string(), ""});
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(result.path, dir / "a" / "b" / "supermarket");
  EXPECT_TRUE(fs::is_directory(result.path));
  EXPECT_TRUE(eng::PrepareDataDirectory(result.path.string(), "supermarket", {}).ok());  // already there
}

TEST(DataDirectory, FolderThatCannotBeMadeGivesAnErrorNamingIt) {
  test::TempDir dir;
  test::WriteFile(dir / "taken", "a file, not a folder");
  // The first path is itself a file and the second would need a folder inside that file. Both fail
  // whatever rights the user has, so the test does not depend on permissions.
  for (fs::path wanted : {dir / "taken", dir / "taken" / "below"}) {
    auto result = eng::PrepareDataDirectory(wanted.string(), "supermarket", {});
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.path.empty());
    EXPECT_NE(result.error.find(wanted.string()), std::string::npos) << result.error;
  }
}

TEST(DataDirectory, NoChoiceGivesAnErrorThatSaysWhatToPass) {
  auto result = eng::PrepareDataDirectory("", "supermarket", {});
  EXPECT_FALSE(result.ok());
  EXPECT_NE(result.error.find("--data-dir"), std::string::npos);
}

}  // namespace
