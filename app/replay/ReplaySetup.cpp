#include "app/replay/ReplaySetup.h"

#include <stdlib.h>

#include <array>
#include <fstream>

#include "engine/core/RegularFile.h"
#include "engine/data/Assets.h"

namespace app::replay {

namespace {

namespace fs = std::filesystem;

// The data files whose contents shape play: the saved store and the consent answer.
constexpr std::array<const char*, 2> kDataFiles{"prefs.json", "consent.json"};

}  // namespace

SessionStart StartOfRecording(const Options& options, const fs::path& adServices, const fs::path& dataDir) {
  SessionStart start;
  start.program = kProgramVersion;
  start.seed = options.seed;
  start.levelIndex = options.levelIndex;
  start.levelName = options.levelName;
  start.scene = options.scene;
  // Inside the assets a replay finds it wherever the assets are.
  const fs::path inAssets = adServices.lexically_relative(eng::data::Assets::Root());
  const bool inside = !inAssets.empty() && *inAssets.begin() != "..";
  start.adServices = inside ? inAssets.string() : fs::absolute(adServices).string();
  for (const char* name : kDataFiles) {
    std::string bytes;
    if (eng::ReadRegularFile(dataDir / name, bytes).ok) start.files[name] = std::move(bytes);
  }
  return start;
}

std::unique_ptr<ReplaySetup> ReplaySetup::Open(const Options& options, std::string& error) {
  std::unique_ptr<ReplaySetup> setup(new ReplaySetup);
  auto session = ReadSession(options.replayFile, error);
  if (!session) return nullptr;
  setup->session_ = std::move(*session);
  std::string pattern = (fs::temp_directory_path() / "supermarket-replay-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    error = "The replay's data folder cannot be made in " + fs::temp_directory_path().string();
    return nullptr;
  }
  setup->folder_ = pattern;
  const SessionStart& start = setup->session_.start;
  for (const auto& [name, bytes] : start.files)
    std::ofstream(setup->folder_ / name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  Options& o = setup->options_;
  o = options;
  o.seed = start.seed;
  o.levelIndex = start.levelIndex;
  o.levelName = start.levelName;
  o.scene = start.scene;
  const fs::path adServices = start.adServices;
  o.adServicesFile = (adServices.is_absolute() ? adServices : eng::data::Assets::Root() / adServices).string();
  o.width = start.width;
  o.height = start.height;
  o.dataDir = setup->folder_.string();
  return setup;
}

ReplaySetup::~ReplaySetup() {
  std::error_code ec;
  if (!folder_.empty()) fs::remove_all(folder_, ec);
}

}  // namespace app::replay
