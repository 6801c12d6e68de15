#include "engine/core/RegularFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/DataDirectory.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Whatever stands in a file's place, reading and appending answer at once: a FIFO with no
// writer would block an ordinary open forever, /dev/zero would read without end.
TEST(RegularFile, OnlyRegularFilesAreReadAndNothingBlocks) {
  test::TempDir dir;
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
  fs::create_directory(dir / "folder");
  test::WriteFile(dir / "file", "{}");
  // The flag missing separates an absent path from one that exists but is refused; error is filled
  // in both cases and empty only on success.
  struct Case {
    fs::path path;
    bool ok, missing;
  } cases[] = {{dir / "file", true, false},   {dir / "fifo", false, false}, {dir / "folder", false, false},
               {"/dev/zero", false, false},   {dir / "none", false, true}};
  for (const Case& c : cases) {
    std::string text;
    eng::FileReadResult read = eng::ReadRegularFile(c.path, text);
    EXPECT_EQ(read.ok, c.ok) << c.path;
    EXPECT_EQ(read.missing, c.missing) << c.path;
    EXPECT_EQ(read.error.empty(), c.ok) << c.path;
  }
}

// The cap is inclusive: 101 bytes pass a limit of 101 and fail a limit of 100.
TEST(RegularFile, AFileOverTheCapIsRefused) {
  test::TempDir dir;
  test::WriteFile(dir / "big", std::string(101, 'x'));
  std::string text;
  EXPECT_TRUE(eng::ReadRegularFile(dir / "big", text, 101).ok);
  EXPECT_EQ(text.size(), 101u);
  eng::FileReadResult read = eng::ReadRegularFile(dir / "big", text, 100);
  EXPECT_FALSE(read.ok);
  EXPECT_EQ(read.error, "is larger than 100 bytes");
}

TEST(RegularFile, AppendingMakesARegularFileAndRefusesAnythingElse) {
  test::TempDir dir;
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
  fs::create_directory(dir / "folder");
  for (const fs::path& refused : {dir / "fifo", dir / "folder"}) {
    std::string error;
    EXPECT_EQ(eng::OpenRegularFileForAppend(refused, error), nullptr) << refused;
    EXPECT_FALSE(error.empty()) << refused;
  }
  std::string error;
  // The first round creates the file and the second must add to it, not truncate it. The caller
  // closes the handle, which also flushes the line before the file is read back.
  for (const char* line : {"one\n", "two\n"}) {
    std::FILE* file = eng::OpenRegularFileForAppend(dir / "log", error);
    ASSERT_NE(file, nullptr) << error;
    std::fputs(line, file);
    std::fclose(file);
  }
  EXPECT_EQ(test::ReadFile(dir / "log"), "one\ntwo\n");
}

// Two copies of the game never hold the data directory at once; the lock ends with its holder.
TEST(DataDirectoryLock, IsHeldByOneHolderAtATime) {
  // The second lock is refused even though both are in one process. Both end with the inner scope,
  // after which the directory can be locked again; a missing directory gives a lock that is not
  // held.
  test::TempDir dir;
  {
    eng::DataDirectoryLock first(dir.path());
    EXPECT_TRUE(first.held());
    eng::DataDirectoryLock second(dir.path());
    EXPECT_FALSE(second.held());
  }
  EXPECT_TRUE(eng::DataDirectoryLock(dir.path()).held());
  EXPECT_FALSE(eng::DataDirectoryLock(dir / "missing").held());
}

// A lock file that is no file says what it is, rather than passing for another copy's lock.
TEST(DataDirectoryLock, ALockThatIsNoFileSaysWhatItIs) {
  struct Case {
    const char* what;
    void (*make)(const std::filesystem::path& lock);
    const char* problem;
  };
  const Case cases[] = {
      {"folder", [](const std::filesystem::path& lock) { std::filesystem::create_directory(lock); },
       "is a folder, not a file"},
      {"link", [](const std::filesystem::path& lock) { std::filesystem::create_symlink("elsewhere", lock); },
       "is a symbolic link, not a file"},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    c.make(dir / ".lock");
    eng::DataDirectoryLock lock(dir.path());
    EXPECT_FALSE(lock.held()) << c.what;
    EXPECT_EQ(lock.problem(), "'" + (dir / ".lock").string() + "' " + c.problem) << c.what;
  }
  test::TempDir dir;
  eng::DataDirectoryLock first(dir.path());
  EXPECT_EQ(eng::DataDirectoryLock(dir.path()).problem(), "");  // held by another: no fault
}

}  // namespace
