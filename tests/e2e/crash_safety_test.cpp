// A player quits at any moment: the bot plays the campaign in a child process that is killed with
// SIGKILL at random moments and started again on the same data directory. After every kill the
// saved state must be one the game really had: the preference store loads as it is, the level
// index is the level being played or the next, the wallet is the balance before or after one of
// the level's payments, and the analytics file holds only whole events. Between the kills each
// level is played to its end, so the campaign still reaches every level.
//
// SM_CRASH_KILLS (kills over the campaign, 9 by default), SM_CRASH_SEED (the random moments) and
// SM_CRASH_LEVELS (how many levels of the loop, 9) set the run; scripts/crash-campaign runs the
// full form.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLoopLevels = 9;

int Setting(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::atoi(value) : fallback;
}

struct Saved {
  nlohmann::json prefs = nlohmann::json::object();
  std::vector<nlohmann::json> events;
  std::string problem;  // empty when everything on disk is whole

  int level() const { return prefs.value("CurrentLevel", 0); }
  int cash() const { return prefs.value("CashAmount", 0); }
};

Saved ReadSaved(const fs::path& data) {
  Saved saved;
  for (const auto& entry : fs::directory_iterator(data))
    if (entry.path().filename().string().find("damaged") != std::string::npos)
      saved.problem = "the store was moved aside: " + entry.path().filename().string();
  if (fs::exists(data / "prefs.json")) {
    saved.prefs = nlohmann::json::parse(test::ReadFile(data / "prefs.json"), nullptr, false);
    if (!saved.prefs.is_object()) saved.problem = "prefs.json does not parse";
  }
  const std::string analytics = test::ReadFile(data / "analytics.jsonl");
  if (!analytics.empty() && analytics.back() != '\n') saved.problem = "analytics.jsonl ends in a torn line";
  std::istringstream lines(analytics);
  for (std::string line; std::getline(lines, line);) {
    saved.events.push_back(nlohmann::json::parse(line, nullptr, false));
    if (!saved.events.back().is_object()) saved.problem = "analytics.jsonl holds a broken line: " + line;
  }
  return saved;
}

// The wallet moves of `events` from index `from` on, in order.
std::vector<int> Payments(const std::vector<nlohmann::json>& events, size_t from) {
  std::vector<int> out;
  for (size_t i = from; i < events.size(); ++i)
    if (events[i].value("kind", "") == "resource" && events[i].value("currency", "") == "Cash")
      out.push_back(events[i].value("flow", "") == "sink" ? -events[i].value("amount", 0) : events[i].value("amount", 0));
  return out;
}

// One data directory the campaign is played on, a run at a time.
class Campaign {
 public:
  pid_t Start() {
    const std::vector<std::string> argv{SM_GAME_BINARY, "--headless", "--autoplay", "--data-dir", data_.str(),
                                        "--assets-dir", SM_SOURCE_ASSETS_DIR, "--autoplay-levels", "1"};
    return test::StartProcess(argv, test::EnvironmentWith({"DISPLAY", "WAYLAND_DISPLAY"}, {}), output_.path() / "out.txt");
  }
  // A run killed after `moment`; false when it had ended by itself first.
  bool KilledRun(std::chrono::milliseconds moment) {
    const pid_t pid = Start();
    EXPECT_GT(pid, 0);
    std::this_thread::sleep_for(moment);
    return test::KillAndReap(pid);
  }
  // A run that plays the saved level to its end: its exit code.
  int CompletedRun() { return test::Reap(Start()); }

  Saved Read() const { return ReadSaved(data_.path()); }
  std::string LastOutput() const { return test::ReadFile(output_.path() / "out.txt"); }

 private:
  test::TempDir data_, output_;
};

// What one level is when nothing interrupts it: how long its run takes and what it pays.
struct Reference {
  std::chrono::milliseconds length;
  std::vector<int> payments;
};

std::vector<Reference> PlayUninterrupted(int levels) {
  Campaign campaign;
  std::vector<Reference> out;
  for (int level = 0; level < levels; ++level) {
    const size_t eventsBefore = campaign.Read().events.size();
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(campaign.CompletedRun(), 0) << campaign.LastOutput();
    const auto length = std::chrono::steady_clock::now() - started;
    out.push_back({std::chrono::duration_cast<std::chrono::milliseconds>(length), Payments(campaign.Read().events, eventsBefore)});
  }
  return out;
}

// A killed run left the balance it started with, or that plus the first few of the level's
// payments.
bool IsABalanceTheGameHad(int cash, int cashBefore, const std::vector<int>& payments) {
  int balance = cashBefore;
  if (cash == balance) return true;
  for (int p : payments)
    if (cash == (balance += p)) return true;
  return false;
}

TEST(CrashSafety, TheCampaignSurvivesKillsAtRandomMomentsAndKeepsOnlyStatesItHad) {
  const int kills = Setting("SM_CRASH_KILLS", kLoopLevels);
  const int levels = Setting("SM_CRASH_LEVELS", kLoopLevels);
  const unsigned seed = static_cast<unsigned>(Setting("SM_CRASH_SEED", 1));
  const std::vector<Reference> reference = PlayUninterrupted(levels);
  ASSERT_FALSE(HasFailure());
  std::mt19937 random(seed);
  Campaign campaign;
  int killed = 0, attempts = 0;
  for (int level = 0; level < levels; ++level) {
    SCOPED_TRACE("level index " + std::to_string(level) + ", seed " + std::to_string(seed));
    // Moments before the level's last fifth, where its run only shows the popup and starts the next.
    const long length = static_cast<long>(reference[level].length.count());
    std::uniform_int_distribution<long> moment(5, std::max(10L, length * 4 / 5));
    bool finished = false;  // a kill after the level's end but before the run's leaves the next level saved
    // Kills a level did not take (it ended first) go to the next.
    for (int k = attempts; k < kills * (level + 1) / levels && !finished; k = ++attempts) {
      const int cashBefore = campaign.Read().cash();
      const bool wasKilled = campaign.KilledRun(std::chrono::milliseconds(moment(random)));
      const Saved after = campaign.Read();
      killed += wasKilled ? 1 : 0;
      ASSERT_EQ(after.problem, "") << "after kill " << k + 1;
      EXPECT_TRUE(after.level() == level || after.level() == (level + 1) % kLoopLevels)
          << "after kill " << k + 1 << ": level " << after.level();
      EXPECT_TRUE(IsABalanceTheGameHad(after.cash(), cashBefore, reference[level].payments))
          << "after kill " << k + 1 << ": a wallet of " << after.cash() << " after starting at " << cashBefore;
      finished = after.level() != level;
    }
    if (finished) continue;
    ASSERT_EQ(campaign.CompletedRun(), 0) << campaign.LastOutput();
    const Saved after = campaign.Read();
    ASSERT_EQ(after.problem, "");
    EXPECT_EQ(after.level(), (level + 1) % kLoopLevels);
  }
  EXPECT_GE(killed, kills / 2) << "most kills land while a level plays";
}

}  // namespace
