// What a session needs from the program around it: for --record, the start of the session (what
// shapes play, and the data files as the run finds them); for --replay, the options the session
// was played with and a data folder of its own holding those files, so a replay never reads or
// writes the player's saved data.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/Options.h"
#include "app/replay/SessionFile.h"

namespace app::replay {

// The program's version, written into every session.
inline constexpr const char* kProgramVersion = "0.1.0";

// `adServices` is the ad staging file the run uses; `dataDir` the prepared data folder. The
// screen and the mouse are known once the world's first scene is about to load.
SessionStart StartOfRecording(const Options& options, const std::filesystem::path& adServices,
                              const std::filesystem::path& dataDir);

class ReplaySetup {
 public:
  // Reads options.replayFile and makes the data folder; null with `error` naming the file and
  // the place when it cannot.
  static std::unique_ptr<ReplaySetup> Open(const Options& options, std::string& error);
  ~ReplaySetup();  // removes the data folder
  ReplaySetup(const ReplaySetup&) = delete;
  ReplaySetup& operator=(const ReplaySetup&) = delete;

  // The command line's options with the session's start in their place.
  const Options& options() const { return options_; }
  Session& session() { return session_; }

 private:
  ReplaySetup() = default;

  Options options_;
  Session session_;
  std::filesystem::path folder_;
};

}  // namespace app::replay
