// A recorded session: what `--record FILE` writes and `--replay FILE` plays. One JSON object a
// line, each in the file as soon as it is written, so a session that is cut off is on disk up to
// its last frame:
//
//   {"session": 1, "program": "0.1.0", "seed": 1, "level": 0, "scene": "2-MainGamePlay",
//    "adServices": "config/ads_services.json", "size": [1920, 1080], "mouseIsFinger": false,
//    "files": {"prefs.json": "<hex>", "consent.json": "<hex>"}}
//   {"f": 1, "dt": 0.016666668, "size": [1920, 1080], "in": [["PointerDown", 0, 640.5, 360, "None"]]}
//   {"check": 60, "t": 1.0000000000000007, "digest": "9a3c..."}
//   {"end": 1200, "t": 20.000000000000327, "digest": "41f0..."}
//
// The start holds what shapes play: the seed, the level and first scene, the ad staging file
// (relative to the assets root when it lies inside), the screen size, how the mouse counts, and
// the data files as the run found them. A frame line holds what changed in that frame: its step, the screen size, and
// every input event the game took, in order ([type, finger, x, y, key]). A checkpoint follows
// every second of game time; the end line closes the session.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/replay/MappedAppendFile.h"
#include "engine/input/InputSource.h"

namespace app::replay {

inline constexpr int kSessionFormat = 1;

struct SessionStart {
  std::string program;  // the version that recorded it
  uint64_t seed = 1;
  std::optional<int> levelIndex;
  std::string levelName;
  std::string scene;
  std::string adServices;
  int width = 0, height = 0;
  bool mouseIsFinger = false;  // the window's mouse acts as a finger too (Input::pointerDrivesTouch)
  std::map<std::string, std::string> files;  // name in the data directory -> its bytes
};

struct SessionFrame {
  int64_t frame = 0;
  std::optional<float> step;                // when it differs from the frame before
  std::optional<std::pair<int, int>> size;  // when the screen changed
  std::vector<eng::InputEvent> events;

  bool empty() const { return !step && !size && events.empty(); }
};

struct Checkpoint {
  int64_t frame = 0;
  double time = 0;  // game seconds
  std::string digest;
};

struct Session {
  SessionStart start;
  std::vector<SessionFrame> frames;  // ascending, only frames with something in them
  std::vector<Checkpoint> checkpoints;
  Checkpoint end;
};

// Each line goes into the file as it is written (a shared map of it), so a crash keeps every
// line written, and the writing thread never waits for the disk. A recording writes through
// SessionWriterThread, which calls it on a thread of its own.
class SessionWriter {
 public:
  SessionWriter() = default;
  SessionWriter(SessionWriter&& other) noexcept = default;
  SessionWriter& operator=(SessionWriter&&) = delete;
  SessionWriter(const SessionWriter&) = delete;

  // Makes (or replaces) the file and writes the start; false with `error` naming the file.
  bool Open(const std::filesystem::path& path, const SessionStart& start, std::string& error);
  void Write(const SessionFrame& frame);
  void WriteCheckpoint(const Checkpoint& checkpoint);
  // Writes the end and closes the file.
  void WriteEnd(const Checkpoint& end);

 private:
  void Line(std::string_view text);

  MappedAppendFile file_;
  std::string line_;  // kept, so a frame line costs no allocation
};

// The whole session, or nothing with `error` naming the file, the line and what is wrong (a file
// that is damaged, cut short, or written by a newer version).
std::optional<Session> ReadSession(const std::filesystem::path& path, std::string& error);

}  // namespace app::replay
