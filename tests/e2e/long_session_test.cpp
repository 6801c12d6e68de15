// Players leave the game running for hours: ten campaigns in a row in one process, the bot
// pressing Next each time. What the game holds at the start of a level after the tenth campaign
// is what it held after the first, and the tenth logs no warning or error the first did not.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "StoryRun.h"

namespace {

constexpr int kLoopLevels = 9;
constexpr int kCampaigns = 10;

// "live after 9 level(s): objects 1819, tweens 7, ..." as name -> value.
std::map<std::string, long> LiveAfter(const test::StoryRun& run, int levels) {
  const std::string start = "live after " + std::to_string(levels) + " level(s): ";
  std::map<std::string, long> out;
  for (const std::string& line : run.Lines(start)) {
    static const std::regex item("([a-z]+) ([0-9]+)");
    const std::string rest = line.substr(start.size());
    for (std::sregex_iterator it(rest.begin(), rest.end(), item), end; it != end; ++it)
      out[(*it)[1]] = std::stol((*it)[2]);
  }
  return out;
}

// The warning and error lines of the output, split at the first line containing `mark`.
std::pair<std::set<std::string>, std::set<std::string>> ProblemsBeforeAndAfter(const std::string& output,
                                                                             const std::string& mark) {
  std::set<std::string> before, after;
  bool past = false;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    past = past || line.find(mark) != std::string::npos;
    if (line.starts_with("[warning]") || line.starts_with("[error]")) (past ? after : before).insert(line);
  }
  return {before, after};
}

TEST(LongSession, TenCampaignsInOneProcessHoldWhatTheFirstHeld) {
#ifdef SM_SANITIZED
  GTEST_SKIP() << "ten campaigns take too long under the sanitizers; the campaign test runs there";
#endif
  const test::StoryRun run =
      test::StoryRun::Play({"--level", "0", "--autoplay-levels", std::to_string(kLoopLevels * kCampaigns)});
  ASSERT_EQ(run.exitCode, 0) << run.output.substr(run.output.size() > 4000 ? run.output.size() - 4000 : 0);
  const auto first = LiveAfter(run, kLoopLevels), last = LiveAfter(run, kLoopLevels * kCampaigns);
  ASSERT_EQ(first.size(), 5u);
  for (const auto& [what, value] : first) {
    ASSERT_TRUE(last.contains(what)) << what;
    EXPECT_LE(last.at(what), value + value / 20) << what << " after campaign 10 against campaign 1";
  }
  const auto [before, after] = ProblemsBeforeAndAfter(run.output, "live after " + std::to_string(kLoopLevels) + " level(s)");
  for (const std::string& line : after) EXPECT_TRUE(before.contains(line)) << "new after campaign 1: " << line;
}

}  // namespace
