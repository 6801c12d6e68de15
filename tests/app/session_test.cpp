// Recorded sessions: the file keeps every input, step and size exactly; a damaged, cut short or
// newer file is a clear error naming the file and the line; the program replays a recording to
// the same state, and says where a replay first differs.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/replay/SessionFile.h"
#include "app/replay/SessionWriterThread.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using app::replay::Checkpoint;
using app::replay::ReadSession;
using app::replay::Session;
using app::replay::SessionFrame;
using app::replay::SessionStart;
using app::replay::SessionWriter;
using eng::InputEvent;

const std::string kStart =
    R"({"session": 1, "program": "0.1.0", "seed": 7, "levelName": "", "scene": "", "adServices": "config/a.json", )"
    R"("size": [1280, 720], "mouseIsFinger": true, "files": {}})";

TEST(SessionFile, KeepsEveryInputStepSizeAndFileExactly) {
  test::TempDir dir;
  SessionStart start;
  start.program = "0.1.0";
  start.seed = 42;
  start.levelIndex = 1;
  start.scene = "2-MainGamePlay";
  start.adServices = "config/ads_services.json";
  start.width = 1280;
  start.height = 720;
  start.files["prefs.json"] = std::string("{\"CashAmount\": 5}\n\xff\0", 20);
  const std::vector<SessionFrame> frames = {
      {1, 1.0f / 60, std::pair{1280, 720}, {InputEvent::PointerDown({640.25f, 359.999f}), InputEvent::KeyDown(eng::Key::W)}},
      {2, 0.1f, std::nullopt, {InputEvent::TouchBegin(3, {1e-7f, 719.5f}), InputEvent::Stick({0.70710677f, -0.70710677f})}},
      {9, std::nullopt, std::pair{800, 600}, {InputEvent::KeyUp(eng::Key::F11), InputEvent::ReleaseAll()}},
  };
  {
    SessionWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Open(dir / "s.session", start, error)) << error;
    for (const SessionFrame& f : frames) writer.Write(f);
    writer.WriteCheckpoint({9, 0.15000000596046448, "00ff00ff00ff00ff"});
    writer.WriteEnd({12, 0.2, "0123456789abcdef"});
  }
  std::string error;
  auto read = ReadSession(dir / "s.session", error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->start.seed, 42u);
  EXPECT_EQ(read->start.levelIndex, 1);
  EXPECT_EQ(read->start.scene, "2-MainGamePlay");
  EXPECT_EQ(read->start.files, start.files);
  ASSERT_EQ(read->frames.size(), frames.size());
  for (size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(read->frames[i].frame, frames[i].frame);
    EXPECT_EQ(read->frames[i].step, frames[i].step);
    EXPECT_EQ(read->frames[i].size, frames[i].size);
    ASSERT_EQ(read->frames[i].events.size(), frames[i].events.size());
    for (size_t e = 0; e < frames[i].events.size(); ++e) {
      EXPECT_EQ(read->frames[i].events[e].type, frames[i].events[e].type);
      EXPECT_EQ(read->frames[i].events[e].position, frames[i].events[e].position);  // bit for bit
      EXPECT_EQ(read->frames[i].events[e].fingerId, frames[i].events[e].fingerId);
      EXPECT_EQ(read->frames[i].events[e].key, frames[i].events[e].key);
    }
  }
  ASSERT_EQ(read->checkpoints.size(), 1u);
  EXPECT_EQ(read->checkpoints[0].time, 0.15000000596046448);
  EXPECT_EQ(read->end.frame, 12);
  EXPECT_EQ(read->end.digest, "0123456789abcdef");
}

// A recording killed mid-session keeps every line written before the kill: the writer's child
// writes 5000 frames (more than its first map holds) and kills itself without closing anything.
TEST(SessionFile, AKilledRecordingKeepsEveryFrameUpToTheKill) {
  test::TempDir dir;
  constexpr int kFrames = 5000;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SessionStart start;
    start.program = "0.1.0";
    start.width = 1280;
    start.height = 720;
    SessionWriter writer;
    std::string error;
    if (!writer.Open(dir / "killed.session", start, error)) _exit(1);
    for (int f = 1; f <= kFrames; ++f)
      writer.Write({f, std::nullopt, std::nullopt, {InputEvent::PointerMove({static_cast<float>(f), 360.5f})}});
    raise(SIGKILL);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  std::string error;
  EXPECT_FALSE(ReadSession(dir / "killed.session", error));
  EXPECT_NE(error.find("line " + std::to_string(kFrames + 2) + ": the session is cut short"), std::string::npos) << error;
  const std::string text = test::ReadFile(dir / "killed.session");
  const std::string last = "{\"f\":" + std::to_string(kFrames) + ",\"in\":[[\"PointerMove\",0," + std::to_string(kFrames);
  EXPECT_NE(text.find(last), std::string::npos) << "the last frame before the kill is in the file";
}

// The recorder's writer thread writes the very bytes the writer would, and a kill keeps every
// line it has taken: the child hands over more frames than the ring holds (frames of no event,
// of one, of many, with steps and sizes) and a checkpoint, waits until the writer has taken them
// all without being stopped, and kills itself.
TEST(SessionFile, AKilledThreadedRecordingKeepsEveryLineTheWriterHasTaken) {
  test::TempDir dir;
  constexpr int kFrames = 3000;
  SessionStart start;
  start.program = "0.1.0";
  start.width = 1280;
  start.height = 720;
  auto frameAt = [](int f) {
    SessionFrame frame{f, std::nullopt, std::nullopt, {}};
    if (f % 7 == 0) frame.step = 1.0f / static_cast<float>(f);
    if (f % 11 == 0) frame.size = std::pair{f, 720};
    const int events = f == 1500 ? 40 : f % 4;
    for (int e = 0; e < events; ++e)
      frame.events.push_back(e % 2 ? InputEvent::TouchMove(e, {static_cast<float>(f) / 3, 0.5f})
                                   : InputEvent::KeyDown(eng::Key::W));
    return frame;
  };
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SessionWriter writer;
    std::string error;
    if (!writer.Open(dir / "threaded.session", start, error)) _exit(1);
    app::replay::SessionWriterThread thread(std::move(writer));
    for (int f = 1; f <= kFrames; ++f) thread.Hand(frameAt(f));
    thread.HandCheckpoint(kFrames, 50.0, 0xfedcba9876543210ull);
    while (thread.taken() < kFrames + 1) std::this_thread::yield();
    raise(SIGKILL);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  {
    SessionWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Open(dir / "direct.session", start, error)) << error;
    for (int f = 1; f <= kFrames; ++f) writer.Write(frameAt(f));
    writer.WriteCheckpoint({kFrames, 50.0, "fedcba9876543210"});
  }
  std::string threaded = test::ReadFile(dir / "threaded.session");
  threaded.erase(threaded.find_last_not_of('\0') + 1);
  EXPECT_EQ(threaded, test::ReadFile(dir / "direct.session"));
}

TEST(SessionFile, DamagedCutShortOrNewerIsAnErrorNamingTheFileAndTheLine) {
  struct Case {
    std::string text;
    std::string said;
  };
  const std::string end = "\n{\"end\": 3, \"t\": 0.05, \"digest\": \"x\"}\n";
  const Case cases[] = {
      {"", "line 0: the file is empty"},
      {"{\"objects\": []}\n", "line 1: this is not a recorded session"},
      {R"({"session": 2, "program": "0.2.0"})" "\n", "line 1: the session was recorded by a newer version of the game (0.2.0, format 2); this one reads format 1"},
      {R"({"session": 1, "program": "0.1.0"})" "\n", "line 1: no \"seed\""},
      {kStart + "\n{\"f\": 1, \"dt\": 0.0166}\n", "line 3: the session is cut short: it has no end line"},
      {kStart + "\n{\"f\": 1, \"dt\": 0.01", "line 2: not JSON"},
      {kStart + "\n{\"f\": 1, \"in\": [[\"Jump\", 0, 1, 2, \"None\"]]}" + end, "line 2: no input event 'Jump'"},
      {kStart + "\n{\"f\": 1, \"in\": [[\"KeyDown\", 0, 1, 2, \"Hyper\"]]}" + end, "line 2: no key 'Hyper'"},
      {kStart + "\n{\"f\": 1, \"in\": [[\"KeyDown\", 0]]}" + end, "line 2: an input event is [type, finger, x, y, key]"},
      {kStart + "\n{\"f\": 2}\n{\"f\": 2}" + end, "line 3: frame 2 comes after frame 2"},
      {kStart + "\n{\"f\": 0}" + end, "line 2: frames count from 1, not 0"},
      {kStart + "\n{\"f\": 1, \"dt\": -1}" + end, "line 2: a frame's step is 0 to 1 second"},
      {kStart + "\n{\"f\": 1, \"size\": [0, 720]}" + end, "line 2: a size is [width, height] in pixels"},
      {kStart + end + "{\"f\": 9}\n", "line 3: nothing may follow the end"},
      {R"({"session": 1, "program": "0.1.0", "seed": 7, "levelName": "", "scene": "", "adServices": "", )"
       R"("size": [1, 1], "mouseIsFinger": false, "files": {"../prefs.json": ""}})" + end,
       "line 1: a data file may not be named '../prefs.json'"},
  };
  test::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 60));
    test::WriteFile(dir / "s.session", c.text);
    std::string error;
    EXPECT_FALSE(ReadSession(dir / "s.session", error));
    EXPECT_EQ(error.rfind((dir / "s.session").string() + ": " + c.said, 0), 0u) << error;
  }
}

struct GameRun {
  int exitCode;
  std::string output;
  bool Says(const std::string& text) const { return output.find(text) != std::string::npos; }
  // The "Session digest: ..." line's digest and place.
  std::string Digest() const {
    size_t at = output.find("Session digest: ");
    return at == std::string::npos ? "" : output.substr(at, output.find('\n', at) - at);
  }
};

GameRun Game(std::vector<std::string> args) {
  args.insert(args.begin(), SM_GAME_BINARY);
  test::ProcessOutcome o = test::RunToEnd(args, test::EnvironmentWith({}, {}));
  return {o.exitCode, o.output};
}

// The sessions scripts/record-replays keeps for the story levels play again to their recorded end.
TEST(Replay, TheStoryLevelsRecordedSessionsEndInTheirRecordedState) {
  for (const char* name : {"level1", "level2"}) {
    SCOPED_TRACE(name);
    const fs::path file = fs::path(SM_TEST_DATA_DIR).parent_path() / "replays" / (std::string(name) + ".session");
    std::string error;
    auto session = ReadSession(file, error);
    ASSERT_TRUE(session) << error;
    GameRun replayed = Game({"--headless", "--replay", file.string()});
    EXPECT_EQ(replayed.exitCode, 0) << replayed.output;
    EXPECT_TRUE(replayed.Says("Session digest: " + session->end.digest + " (frame " +
                              std::to_string(session->end.frame) + ","))
        << replayed.output << "\nIf a level changed on purpose, run scripts/record-replays.";
  }
}

// The bot's run recorded: the replay ends in the same state, prints the same digest, and leaves the
// data folder of the recording as it was.
TEST(Replay, ARecordedBotRunReplaysToTheSameDigest) {
  test::TempDir dir;
  const std::string file = (dir / "bot.session").string();
  const fs::path data = dir / "data";
  fs::create_directory(data);
  test::WriteFile(data / "prefs.json", R"({"CashAmount": 250})");
  GameRun recorded = Game({"--headless", "--autoplay", "--level", "0", "--exit-after", "6", "--data-dir", data.string(),
                       "--record", file});
  ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
  ASSERT_FALSE(recorded.Digest().empty()) << recorded.output;
  const std::string prefsAfter = test::ReadFile(data / "prefs.json");
  GameRun replayed = Game({"--headless", "--replay", file});
  EXPECT_EQ(replayed.exitCode, 0) << replayed.output;
  EXPECT_EQ(replayed.Digest(), recorded.Digest());
  EXPECT_EQ(test::ReadFile(data / "prefs.json"), prefsAfter);
  // --until stops early with the state of that moment, as a shorter recording would.
  GameRun shorter = Game({"--headless", "--replay", file, "--until", "3"});
  EXPECT_EQ(shorter.exitCode, 0) << shorter.output;
  EXPECT_TRUE(shorter.Says("Session digest: ")) << shorter.output;
  EXPECT_TRUE(shorter.Says("(frame 180, 3.0")) << shorter.output;
}

// A replay that goes another way names the replay and the first checkpoint that differs.
TEST(Replay, AReplayThatDiffersNamesTheFirstCheckpointAndFails) {
  test::TempDir dir;
  const fs::path file = dir / "s.session";
  const fs::path data = dir / "data";
  fs::create_directory(data);
  ASSERT_EQ(Game({"--headless", "--level", "0", "--exit-after", "3", "--data-dir", data.string(), "--record",
                  file.string()})
                .exitCode,
            0);
  std::string text = test::ReadFile(file);
  const size_t second = text.find("{\"check\":120");
  ASSERT_NE(second, std::string::npos) << text;
  const size_t digest = text.find("\"digest\":\"", second) + 10;
  text.replace(digest, 16, "0000000000000000");
  test::WriteFile(file, text);
  GameRun replayed = Game({"--headless", "--replay", file.string()});
  EXPECT_EQ(replayed.exitCode, 4) << replayed.output;
  EXPECT_TRUE(replayed.Says("Replay '" + file.string() +
                            "': the game state differs from the recording at the checkpoint of frame 120 "
                            "(2.000000 s of game time): recorded 0000000000000000, replayed "))
      << replayed.output;
  EXPECT_TRUE(replayed.Says("Stopped after 120 frames")) << replayed.output;
}

}  // namespace
