// The program meets damaged, hostile and shared files: each ends in a clear error naming the file,
// or in a game that plays on; never in a crash or a start that blocks.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "engine/core/DataDirectory.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int exitCode;  // -1 when the program did not end normally (a crash)
  std::string output;
  bool Says(const std::string& text) const { return output.find(text) != std::string::npos; }
};

// Runs the program without a shell; `args` are separated by single spaces.
Outcome RunGame(const std::string& args) {
  std::vector<std::string> argv{SM_GAME_BINARY};
  for (size_t start = 0; start < args.size();) {
    size_t end = std::min(args.find(' ', start), args.size());
    if (end > start) argv.push_back(args.substr(start, end - start));
    start = end + 1;
  }
  test::ProcessOutcome o = test::RunToEnd(argv, test::EnvironmentWith({}, {}));
  return {o.exitCode, o.output};
}

// A copy of the shipped assets to damage, and a data directory.
class HostileFiles : public ::testing::Test {
 protected:
  HostileFiles() { fs::copy(SM_SOURCE_ASSETS_DIR, assets_.path(), fs::copy_options::recursive); }
  Outcome Play(const std::string& more = "") {
    return RunGame("--headless --exit-after 0.5 --assets-dir " + assets_.str() + " --data-dir " + data_.str() +
                   " " + more);
  }
  Outcome Check() { return RunGame("--check-assets --assets-dir " + assets_.str()); }

  test::TempDir assets_;
  test::TempDir data_;
};

struct BadConfig {
  const char* file;
  const char* text;
  bool stopsTheGame;  // the game cannot start without it; else it plays on with the error logged
};

class BadConfigFile : public HostileFiles, public ::testing::WithParamInterface<BadConfig> {};

// Numbers out of range and folders in a file's place: the error names the file, the check fails.
TEST_P(BadConfigFile, IsAnErrorNamingTheFileInPlayAndInTheCheck) {
  const fs::path file = assets_ / GetParam().file;
  fs::remove(file);
  if (std::string(GetParam().text) == "folder")
    fs::create_directory(file);
  else
    test::WriteFile(file, GetParam().text);
  Outcome played = Play();
  EXPECT_EQ(played.exitCode, GetParam().stopsTheGame ? 1 : 0) << played.output;
  EXPECT_TRUE(played.Says(file.string())) << played.output;
  Outcome checked = Check();
  EXPECT_EQ(checked.exitCode, 1) << checked.output;
  EXPECT_TRUE(checked.Says(file.string())) << checked.output;
}

INSTANTIATE_TEST_SUITE_P(
    Program, BadConfigFile,
    ::testing::Values(BadConfig{"config/game.json", R"({"startScene": "1-MainMenu", "layers": {"8": 1e999}})", true},
                      BadConfig{"config/links.json", R"({"gamePage": -1e400})", false},
                      BadConfig{"config/ads_services.json", R"({"admob": {"initDelay": 1e400}})", true},
                      BadConfig{"config/ads_services.json", R"({"admob": {"rewarded": {"rewardReports": 3000000000}}})", true},
                      BadConfig{"config/ads.json", R"({"UnityID_Adroid": 5, "UnityID_iOS": "1"})", false},
                      BadConfig{"config/ads.json", "folder", false}));

// FIFOs where the game keeps its files, and a folder for the consent answer: the game starts,
// says what it cannot use, and plays.
TEST_F(HostileFiles, FifosAndFoldersInTheDataDirectoryNeitherBlockNorCrash) {
  for (const char* fifo : {"game.log", "analytics.jsonl"}) ASSERT_EQ(::mkfifo((data_ / fifo).c_str(), 0644), 0);
  fs::create_directory(data_ / "consent.json");
  Outcome o = Play();
  EXPECT_EQ(o.exitCode, 0) << o.output;
  EXPECT_TRUE(o.Says("The log file '" + (data_ / "game.log").string() + "' cannot be opened")) << o.output;
  EXPECT_TRUE(o.Says((data_ / "consent.json").string() + ": the stored consent answer is unreadable")) << o.output;
  EXPECT_TRUE(o.Says("Stopped after 30 frames")) << o.output;
}

TEST_F(HostileFiles, AnEndlessAdServicesFileIsRefused) {
  Outcome o = Play("--ad-services /dev/zero");
  EXPECT_EQ(o.exitCode, 1) << o.output;
  EXPECT_TRUE(o.Says("/dev/zero: the ad services configuration cannot be read (is not a regular file)")) << o.output;
}

// A second copy on the same data directory says so once and saves nothing.
TEST_F(HostileFiles, ASecondCopyOnTheSameDataDirectoryRunsWithSavingOff) {
  const std::string store = R"({"CashAmount": 5})";
  test::WriteFile(data_ / "prefs.json", store);
  eng::DataDirectoryLock first(data_.path());
  ASSERT_TRUE(first.held());
  Outcome o = Play();
  EXPECT_EQ(o.exitCode, 0) << o.output;
  const std::string said = "is in use by another copy of the game; this copy runs with saving off.";
  EXPECT_TRUE(o.Says(said)) << o.output;
  EXPECT_EQ(o.output.find(said), o.output.rfind(said));
  EXPECT_EQ(test::ReadFile(data_ / "prefs.json"), store);
}

// A data directory the game cannot write: it says so once and plays (root writes anywhere, so
// there this needs a read-only file system to show).
TEST_F(HostileFiles, AReadOnlyDataDirectoryPlaysWithoutSaving) {
  if (::geteuid() == 0) GTEST_SKIP() << "root can write a folder without write permission";
  fs::permissions(data_.path(), fs::perms::owner_read | fs::perms::owner_exec);
  Outcome o = Play();
  fs::permissions(data_.path(), fs::perms::owner_all);
  EXPECT_EQ(o.exitCode, 0) << o.output;
  const std::string said = "is read-only; progress will not be saved.";
  EXPECT_TRUE(o.Says(said)) << o.output;
  EXPECT_EQ(o.output.find(said), o.output.rfind(said));
}

// A level that holds a level manager would instantiate itself without end.
TEST_F(HostileFiles, ALevelHoldingALevelManagerIsReportedAndNotPlayed) {
  fs::remove_all(assets_ / "SuperMarket_Levels");
  fs::create_directory(assets_ / "SuperMarket_Levels");
  test::WriteFile(assets_ / "SuperMarket_Levels" / "Level_00.json",
                  R"({"name": "Nested", "children": [{"name": "Inner", "components": [{"type": "LevelManager"}]}]})");
  Outcome checked = Check();
  EXPECT_EQ(checked.exitCode, 1) << checked.output;
  EXPECT_TRUE(checked.Says("SuperMarket_Levels/Level_00.json: a template may not carry a LevelManager")) << checked.output;
  Outcome played = Play("--scene 2-MainGamePlay");
  EXPECT_EQ(played.exitCode, 0) << played.output;
  EXPECT_TRUE(played.Says("Level template 'Level_00' holds a LevelManager")) << played.output;
}

// Templates made to hurt the check and the game: each is a clear error of the check, naming the
// file, the place and why, and the check ends at once.
struct HurtfulTemplate {
  const char* label;
  const char* file;
  std::string text;
  std::string said;
  friend void PrintTo(const HurtfulTemplate& c, std::ostream* os) { *os << c.label; }
};

class HurtfulTemplateFile : public HostileFiles, public ::testing::WithParamInterface<HurtfulTemplate> {};

TEST_P(HurtfulTemplateFile, IsAClearErrorOfTheCheck) {
  test::WriteFile(assets_ / GetParam().file, GetParam().text);
  Outcome checked = Check();
  EXPECT_EQ(checked.exitCode, 1) << checked.output;
  EXPECT_TRUE(checked.Says(GetParam().said)) << checked.output;
}

INSTANTIATE_TEST_SUITE_P(
    Program, HurtfulTemplateFile,
    ::testing::Values(
        HurtfulTemplate{"HugeAgentRadius", "Characters/Huge.json",
                        R"({"name": "Huge", "components": [{"type": "NavMeshAgent", "radius": 1000}]})",
                        "Characters/Huge.json: /components/0/radius: the value 1000 is outside 0.01 to 1"},
        HurtfulTemplate{"LongName", "Products/Long.json", R"({"name": ")" + std::string(100000, 'n') + "\"}",
                        "Products/Long.json: 1:10: a string longer than 4096 bytes"},
        HurtfulTemplate{"ByteOrderMarkIsFine", "Products/Marked.json", "\xEF\xBB\xBF{\"name\": \"Marked\", \"nope\": 1}",
                        "Products/Marked.json: /nope: unknown key 'nope' of an object"}),
    [](const auto& info) { return std::string(info.param.label); });

// Nine tiny files, each instancing the next ten times: the first past the cap is refused with its
// chain, the ones above it for the missing template, and nothing is built.
TEST_F(HostileFiles, AnExpansionBombEndsTheCheckWithTheChain) {
  fs::create_directory(assets_ / "Bomb");
  for (int level = 1; level <= 9; ++level) {
    std::string children;
    for (int i = 0; level < 9 && i < 10; ++i)
      children += std::string(i ? ", " : "") + R"({"template": "Bomb/L)" + std::to_string(level + 1) + "\"}";
    test::WriteFile(assets_ / "Bomb" / ("L" + std::to_string(level) + ".json"),
                    R"({"name": "L)" + std::to_string(level) + R"(", "children": [)" + children + "]}");
  }
  Outcome checked = Check();
  EXPECT_EQ(checked.exitCode, 1) << checked.output;
  EXPECT_TRUE(checked.Says("Bomb/L4.json: expands to 111111 objects, more than the 100000 one scene or template may "
                           "make: 10 instances of 'Bomb/L5' (11111 objects each), each holding"))
      << checked.output;
  EXPECT_TRUE(checked.Says("Bomb/L1.json: /children/0/template: no template 'Bomb/L2' (missing or broken)"));
}

// A .lock that is a folder is no other copy of the game: the game says what it is.
TEST_F(HostileFiles, ALockThatIsAFolderSaysSo) {
  fs::create_directory(data_ / ".lock");
  Outcome o = Play();
  EXPECT_EQ(o.exitCode, 0) << o.output;
  EXPECT_TRUE(o.Says("The data directory '" + data_.str() + "' cannot be locked ('" + (data_ / ".lock").string() +
                     "' is a folder, not a file); this copy runs with saving off."))
      << o.output;
}

TEST(CheckAssets, AMissingOrEmptyAssetsFolderIsAnError) {
  test::TempDir empty;
  for (const std::string& root : {std::string("/nonexistent-assets"), std::string("/dev/null"), empty.str()}) {
    Outcome o = RunGame("--check-assets --assets-dir " + root);
    EXPECT_EQ(o.exitCode, 1) << root << "\n" << o.output;
    EXPECT_TRUE(o.Says(root + ": the assets folder")) << o.output;
  }
}

}  // namespace
