// `cmake --install` and where the program then finds its assets.
#include <gtest/gtest.h>

#include <string>

#include "app/AssetsLocation.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Starts the program from a list of arguments and waits for its end; the environment is passed on
// with nothing changed.
test::ProcessOutcome RunProgram(const std::vector<std::string>& argv) {
  return test::RunToEnd(argv, test::EnvironmentWith({}, {}));
}

TEST(AssetsLocation, AnInstalledProgramReadsTheAssetsBesideItElseThoseItWasBuiltWith) {
  test::TempDir root;
  // Only the folder of the program is created, not the program itself, so the lookup has to work
  // from the path alone.
  const fs::path program = root / "prefix" / "bin" / "supermarket";
  fs::create_directories(program.parent_path());
  const fs::path builtWith = "/src/assets";
  // Nothing exists at the relative place yet, so the folder from the build is the answer.
  EXPECT_EQ(app::DefaultAssetsDir(program, "../share/supermarket/assets", builtWith), builtWith);
  // Once the folder exists, the relative path counts from the program's own folder: prefix/bin and
  // ../share give prefix/share, with the dots resolved in the result.
  fs::create_directories(root / "prefix" / "share" / "supermarket" / "assets" / "scenes");
  EXPECT_EQ(app::DefaultAssetsDir(program, "../share/supermarket/assets", builtWith),
            root / "prefix" / "share" / "supermarket" / "assets");
  // With an empty program path there is nothing to look beside, so the build's folder is used even
  // though the installed one now exists.
  EXPECT_EQ(app::DefaultAssetsDir({}, "../share/supermarket/assets", builtWith), builtWith);
}

TEST(Install, PutsTheProgramItsAssetsTheDesktopEntryAndTheIconInPlace) {
  test::TempDir prefix;
  const test::ProcessOutcome installed =
      RunProgram({test::FindOnPath("cmake").string(), "--install", SM_BUILD_DIR, "--prefix", prefix.str()});
  // Asserted, since every later check reads files that a failed install would not have put there.
  ASSERT_EQ(installed.exitCode, 0) << installed.output;
  for (const char* file : {"bin/supermarket", "share/supermarket/assets/scenes/1-MainMenu.json",
                           "share/supermarket/assets/config/game.json", "share/applications/supermarket.desktop",
                           "share/icons/hicolor/scalable/apps/supermarket.svg"})
    EXPECT_TRUE(fs::exists(prefix / file)) << file;
  const std::string entry = test::ReadFile(prefix / "share/applications/supermarket.desktop");
  for (const char* line : {"[Desktop Entry]", "Type=Application", "Exec=supermarket", "Icon=supermarket"})
    EXPECT_NE(entry.find(line), std::string::npos) << line;

  // No --assets-dir: the installed copy checks the installed assets.
  const test::ProcessOutcome checked = RunProgram({(prefix / "bin/supermarket").string(), "--check-assets"});
  EXPECT_EQ(checked.exitCode, 0) << checked.output;
  // The report names the folder it checked, which proves that the installed assets were read and
  // not those of the source tree.
  EXPECT_NE(checked.output.find((prefix / "share/supermarket/assets").string() + ": 0 problem(s)"),
            std::string::npos)
      << checked.output;
}

}  // namespace
