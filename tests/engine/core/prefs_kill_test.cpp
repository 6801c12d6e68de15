// A writer process is killed at many moments while it writes preferences; the store it leaves
// must load cleanly and hold exactly the state after its last flushed write, or after the one
// it was in the middle of.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWriteLimit = 1000000;

// Write number `i` (from 1): a counter, a flag that flips and an integer that alternates.
void ApplyWrite(eng::PrefStore& store, int i) {
  switch (i % 3) {
    case 0: store.SetInt("Counter", i); break;
    case 1: store.SetString("Flag", (i / 3) % 2 ? "true" : "false"); break;
    default: store.SetInt("Alternating", (i / 3) % 2 ? 111 : -222); break;
  }
}

// The store's contents after writes 1..n, as text.
std::string Describe(const eng::PrefStore& store) {
  return "Counter=" + std::to_string(store.GetInt("Counter", -1)) + " Flag=" + store.GetString("Flag", "-") +
         " Alternating=" + std::to_string(store.GetInt("Alternating", -1));
}
std::string ExpectedAfter(int n) {
  eng::PrefStore memory;
  for (int i = 1; i <= n; ++i) ApplyWrite(memory, i);
  return Describe(memory);
}

[[noreturn]] void RunWriter(const fs::path& file, int reportFd) {
  eng::PrefStore store(file);
  for (int32_t i = 1; i <= kWriteLimit; ++i) {
    ApplyWrite(store, i);
    store.Flush();  // reported writes are on disk; the write of the next one may be cut short
    if (::write(reportFd, &i, sizeof i) != sizeof i) break;
  }
  ::_exit(0);
}

// The next write number the child reported, or 0 at the end of the pipe.
int32_t ReadReport(int fd) {
  int32_t value = 0;
  size_t got = 0;
  while (got < sizeof value) {
    ssize_t n = ::read(fd, reinterpret_cast<char*>(&value) + got, sizeof value - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return 0;
    got += static_cast<size_t>(n);
  }
  return value;
}

struct KillMoment {
  int afterWrites;        // reported writes the parent waits for
  int extraMicroseconds;  // then lets the child run on a little, to vary where it is hit
  friend void PrintTo(const KillMoment& m, std::ostream* os) {
    *os << m.afterWrites << " writes + " << m.extraMicroseconds << " us";
  }
};

class PrefsKill : public ::testing::TestWithParam<KillMoment> {};

TEST_P(PrefsKill, KilledWriterLeavesTheOldOrTheNewStore) {
  test::TempDir dir;
  const fs::path file = dir / "prefs.json";
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipeFds[0]);
    RunWriter(file, pipeFds[1]);
  }
  ::close(pipeFds[1]);

  int32_t last = 0;
  while (last < GetParam().afterWrites) {
    int32_t report = ReadReport(pipeFds[0]);
    if (report == 0) break;
    last = report;
  }
  std::this_thread::sleep_for(std::chrono::microseconds(GetParam().extraMicroseconds));
  ::kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended before it was killed";
  ASSERT_GE(last, GetParam().afterWrites);
  for (int32_t report; (report = ReadReport(pipeFds[0])) != 0;) last = report;
  ::close(pipeFds[0]);

  eng::ScopedLogCapture log;
  eng::PrefStore loaded(file);
  EXPECT_TRUE(log->Entries().empty()) << log->Entries().front().message;
  EXPECT_FALSE(fs::exists(dir / "prefs.json.damaged-1"));
  std::string state = Describe(loaded);
  EXPECT_TRUE(state == ExpectedAfter(last) || state == ExpectedAfter(last + 1))
      << "loaded " << state << "; last finished write " << last << " gives " << ExpectedAfter(last);
}

INSTANTIATE_TEST_SUITE_P(Moments, PrefsKill,
                         ::testing::Values(KillMoment{1, 0}, KillMoment{1, 150}, KillMoment{2, 40},
                                           KillMoment{3, 0}, KillMoment{7, 300}, KillMoment{12, 90},
                                           KillMoment{25, 0}, KillMoment{25, 600}, KillMoment{60, 20},
                                           KillMoment{100, 250}));

}  // namespace
