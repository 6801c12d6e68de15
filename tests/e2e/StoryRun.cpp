#include "StoryRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "support/ChildProcess.h"

namespace test {

namespace {

constexpr std::string_view kBotPrefix = "Autoplay: ";

// Parsing runs with exceptions off and comments allowed, so malformed text gives a discarded value
// instead of a throw.
nlohmann::json ReadJson(const std::filesystem::path& file) {
  const std::string text = ReadFile(file);
  return text.empty() ? nlohmann::json::object() : nlohmann::json::parse(text, nullptr, false, true);
}

}  // namespace

StoryRun StoryRun::Play(const std::vector<std::string>& args, const std::filesystem::path& assetsDir,
                        const nlohmann::json& savedPrefs, const std::vector<std::string>& expectedProblems) {
  TempDir data;
  if (!savedPrefs.empty()) WriteFile(data / "prefs.json", savedPrefs.dump());
  std::vector<std::string> argv{SM_GAME_BINARY, "--headless", "--autoplay", "--data-dir", data.str(),
                                "--assets-dir", assetsDir.string()};
  argv.insert(argv.end(), args.begin(), args.end());
  ProcessOutcome outcome = RunToEnd(argv, EnvironmentWith({"DISPLAY", "WAYLAND_DISPLAY"}, {}));

  StoryRun run;
  run.exitCode = outcome.exitCode;
  run.output = outcome.output;
  std::istringstream lines(outcome.output);
  for (std::string line; std::getline(lines, line);)
    if (size_t at = line.find(kBotPrefix); at != std::string::npos) run.transcript.push_back(line.substr(at + kBotPrefix.size()));
  run.prefs = ReadJson(data / "prefs.json");
  std::istringstream events(ReadFile(data / "analytics.jsonl"));
  for (std::string line; std::getline(events, line);)
    if (!line.empty()) run.analytics.push_back(nlohmann::json::parse(line, nullptr, false));
  for (const std::string& problem : run.UnexpectedProblems(expectedProblems))
    ADD_FAILURE() << "the run logged an unexpected problem: " << problem;
  return run;
}

std::vector<std::string> StoryRun::UnexpectedProblems(const std::vector<std::string>& expected) const {
  std::vector<std::string> out;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("[error]") == std::string::npos && line.find("[warning]") == std::string::npos) continue;
    auto allows = [&line](const std::string& text) { return line.find(text) != std::string::npos; };
    if (std::none_of(expected.begin(), expected.end(), allows)) out.push_back(line);
  }
  return out;
}

std::vector<std::string> StoryRun::Lines(std::string_view start) const {
  std::vector<std::string> out;
  for (const std::string& line : transcript)
    if (line.starts_with(start)) out.push_back(line);
  return out;
}

std::vector<std::string> StoryRun::Said(std::string_view kind) const {
  std::vector<std::string> out;
  const std::string start = std::string(kind) + " \"";
  for (const std::string& line : Lines(start)) {
    // For `line "Hi!" at X` the start is 6 characters and the last quote is at 9, which leaves the
    // 3 characters of Hi!. Without a closing quote the result is empty.
    const size_t end = line.rfind('"');
    out.push_back(line.substr(start.size(), end > start.size() ? end - start.size() : 0));
  }
  return out;
}

int StoryRun::CountEvents(const nlohmann::json& fields) const {
  int count = 0;
  for (const nlohmann::json& e : analytics) {
    bool all = e.is_object();
    for (auto it = fields.begin(); all && it != fields.end(); ++it) all = e.contains(it.key()) && e[it.key()] == it.value();
    count += all ? 1 : 0;
  }
  return count;
}

bool StoryRun::InOrder(std::string_view text, std::string_view later) const {
  // The transcript's size stands for "not found", so a missing text on either side gives false, as
  // do two matches on the same line.
  size_t first = transcript.size(), second = transcript.size();
  for (size_t i = 0; i < transcript.size(); ++i) {
    if (first == transcript.size() && transcript[i].find(text) != std::string::npos) first = i;
    if (second == transcript.size() && transcript[i].find(later) != std::string::npos) second = i;
  }
  return first < second && second < transcript.size();
}

}  // namespace test
