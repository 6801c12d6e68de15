#include "app/Program.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "app/AssetsLocation.h"
#include "app/GameConfig.h"
#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "app/Registration.h"
#include "app/RunEnd.h"
#include "app/FrameTimes.h"
#include "app/StopSignal.h"
#include "app/bot/Autoplay.h"
#include "app/replay/ReplaySetup.h"
#include "app/replay/SessionRecorder.h"
#include "app/replay/SessionReplay.h"
#include "app/replay/StateDigest.h"
#include "app/window/RenderStage.h"
#include "app/window/ProcessMemory.h"
#include "app/window/WindowGame.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/DataDirectory.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/data/AssetChecker.h"
#include "engine/data/Assets.h"
#include "engine/data/DataSceneSource.h"
#include "engine/data/Resources.h"
#include "game/core/CoreTypes.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/core/SharedPref.h"
#include "game/presentation/ShotCheck.h"
#include "game/services/AdsPublisherConfig.h"
#include "sdk/ads/AdServices.h"
#include "sdk/ads/AdServicesConfig.h"
#include "sdk/ads/LocalAdServices.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/analytics/FileAnalyticsClient.h"

#ifndef SM_ASSETS_DIR
// Used when the build defines no path; being relative, it is then resolved from the working
// directory.
#define SM_ASSETS_DIR "assets"
#endif
#ifndef SM_INSTALLED_ASSETS_FROM_BIN
#define SM_INSTALLED_ASSETS_FROM_BIN "../share/supermarket/assets"
#endif

namespace app {

namespace {

// A file given with --ad-services wins even with --autoplay. The asset check and a real run both
// come through here, so with the same options they read the same file.
std::filesystem::path AdServicesFile(const Options& options) {
  if (!options.adServicesFile.empty()) return options.adServicesFile;
  // The bot's runs leave full-screen ads to the player, who closes them with the close button.
  const char* staging = options.autoplay ? "ads_services_autoplay.json" : "ads_services.json";
  return eng::data::Assets::Root() / "config" / staging;
}

// Reads every configuration file as a run does; each failure is logged with its file. The game
// configuration comes first: it names the layers that scene files may use.
size_t CheckConfiguration(const Options& options) {
  const auto config = eng::data::Assets::Root() / "config";
  GameConfig game;
  // The negated bool adds 0 or 1, so failures counts files and not entries: a game.json with three
  // bad entries logs three errors but adds 1.
  size_t failures = !LoadGameConfig(config / "game.json", game);
  failures += !game::SharedPref::LoadLinks(config / "links.json");
  failures += !game::AdsPublisherConfig::Load(config / "ads.json");
  auto services = sdk::LoadAdServicesConfig(AdServicesFile(options));
  if (!services.ok()) {
    eng::Log::Error(services.error);
    ++failures;
  }
  return failures;
}

// The most the process held at once, headless or in the window, for the memory budgets.
void LogPeakMemory() {
  const size_t peak = ReadProcessMemory().peakResidentBytes;
  if (peak == 0) return;
  char megabytes[32];
  std::snprintf(megabytes, sizeof megabytes, "%.1f", Megabytes(peak));
  eng::Log::Info(std::string("Peak resident memory: ") + megabytes + " MB");
}

int CheckAssets(const Options& options) {
  const size_t configFailures = CheckConfiguration(options);
  auto problems = eng::data::CheckAssets(
      {{"config"}, game::kSceneManagerTypes, {game::CheckLevelTemplate, game::CheckShots}, {game::CheckShots}});
  for (const auto& p : problems) std::printf("%s\n", p.Text().c_str());
  const size_t total = problems.size() + configFailures;
  std::printf("%s: %zu problem(s)\n", eng::data::Assets::Root().string().c_str(), total);
  return total == 0 ? 0 : 1;
}

// A numbered screenshot in `dir` a moment after each call, once the blend to a new shot is over.
std::function<void()> MomentShots(eng::World& world, const std::filesystem::path& dir) {
  constexpr double kAfterSeconds = 1.0;
  std::error_code ec;  // a folder that cannot be made shows as screenshots that cannot be written
  std::filesystem::create_directories(dir, ec);
  return [&world, dir, count = 0]() mutable {
    char name[32];
    std::snprintf(name, sizeof name, "moment-%03d.png", count++);
    world.Service<RenderStage>().TakeScreenshot(dir / name, world.time().time() + kAfterSeconds);
  };
}

// Everything that lives for the whole run, torn down in reverse order of set-up.
class Session {
 public:
  bool Open(const Options& options) {
    auto dir = eng::PrepareDataDirectory(options.dataDir, "supermarket");
    if (!dir.ok()) {
      eng::Log::Error(dir.error);
      return false;
    }
    const bool saving = ChooseSaving(dir);
    if (!options.recordFile.empty()) recordingStart_ = replay::StartOfRecording(options, AdServicesFile(options), dir.path);
    OpenLogFile(dir.path / "game.log");
    eng::Prefs::Open(dir.path / "prefs.json", saving ? eng::PrefSaving::On : eng::PrefSaving::Off);
    game::SharedPref::LoadLinks(eng::data::Assets::Root() / "config" / "links.json");
    sdk::Analytics::Use(std::make_shared<sdk::FileAnalyticsClient>(dir.path / "analytics.jsonl"));
    return LoadGameConfig(eng::data::Assets::Root() / "config" / "game.json", config_) && ChooseLevel(options) &&
           OpenAdServices(options, dir.path, saving);
  }

  // Saving needs a writable data directory that no other copy of the game is using; without
  // either the game plays on and says so once.
  bool ChooseSaving(const eng::DataDirectoryResult& dir) {
    const std::string shown = "'" + dir.path.string() + "'";
    if (!dir.writable) {
      eng::Log::Error("The data directory " + shown + " is read-only; progress will not be saved.");
      return false;
    }
    lock_.emplace(dir.path);
    if (lock_->held()) return true;
    const std::string& problem = lock_->problem();
    eng::Log::Error("The data directory " + shown +
                    (problem.empty() ? " is in use by another copy of the game"
                                     : " cannot be locked (" + problem + ")") +
                    "; this copy runs with saving off.");
    return false;
  }

  void OpenLogFile(const std::filesystem::path& file) {
    fileLog_ = std::make_shared<eng::FileLogSink>(file.string());
    // A log file that cannot be opened does not stop the run. Resetting fileLog_ below tells the
    // destructor that there is no sink to remove.
    if (fileLog_->IsOpen()) {
      eng::Log::AddSink(fileLog_);
      return;
    }
    std::fprintf(stderr, "The log file '%s' cannot be opened (%s); logging to the terminal only.\n",
                 file.c_str(), fileLog_->openError().c_str());
    fileLog_.reset();
  }

  // --level: the saved index to play, or a template in its place (which must exist).
  bool ChooseLevel(const Options& options) {
    if (options.levelIndex) game::LevelManager::SetCurrentLevel(*options.levelIndex);
    // Assigned even when the name is empty, so that no template stays chosen without --level NAME.
    game::LevelManager::templateToPlay = options.levelName;
    if (options.levelName.empty()) return true;
    const auto templates = eng::data::Resources::LoadAll(game::LevelManager::kLevelsFolder);
    if (game::LevelManager::IndexOfTemplate(templates, options.levelName) >= 0) return true;
    std::string known;
    for (const auto& t : templates) known += (known.empty() ? "" : ", ") + t.name();
    eng::Log::Error("--level " + options.levelName + ": no such level template in " +
                    (eng::data::Assets::Root() / game::LevelManager::kLevelsFolder).string() +
                    " (there are: " + (known.empty() ? "none" : known) + ")");
    return false;
  }

  // `replaying` (null: none) is played in place of every device.
  int Play(const Options& options, replay::Session* replaying, std::chrono::steady_clock::time_point started) {
    StopSignal stopSignal;
    replaying_ = replaying;
    if (!options.headless) {
      // Screenshots, measurements and sessions are reproducible: scene loads finish on the frame after.
      bool deterministic = !options.screenshotFile.empty() || options.measureFrames > 0 || recordingStart_ || replaying;
      WorldHooks hooks{[&](eng::World& world) { return Prepare(world, options, deterministic); },
                       [&](eng::World& world) { FinishRecording(world); }, Steps(), !replaying};
      return PlayInWindow(options, hooks, end_, started);
    }
    eng::World world;
    if (!Prepare(world, options, true)) return 1;
    eng::Log::Info("Running headless. Ctrl-C stops the game.");
    long long frames = HeadlessRunner::Run(world, options.exitAfterSeconds, end_, Steps());
    FinishRecording(world);
    // From the program's start: start-up and the first scene's load count too.
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    eng::Log::Info("Stopped after " + std::to_string(frames) + " frames, " +
                   std::to_string(world.time().time()) + " s of game time.");
    if (frameTimes_) {
      eng::Log::Info("Frame logic: " + frameTimes_->Describe());
      eng::Log::Info("Scene loads: " + frameTimes_->DescribeLoads());
    }
    if (options.autoplay && wall > 0)
      eng::Log::Info("Autoplay: " + std::to_string(static_cast<long long>(world.time().unscaledTime() / wall)) +
                     " game seconds per second");
    bot_.reset();
    if (frameTimes_) world.RemoveSystem(frameTimes_.get());
    frameTimes_.reset();
    return end_.exitCode();
  }

  // The local stand-ins of the ad networks and the consent library, as the configuration stages
  // them, and the publisher's own ad identifiers.
  bool OpenAdServices(const Options& options, const std::filesystem::path& dataDir, bool saving) {
    // The result is not tested, so a bad ads.json does not end the run, whereas an error in the ad
    // services configuration does.
    game::AdsPublisherConfig::Load(eng::data::Assets::Root() / "config" / "ads.json");
    auto loaded = sdk::LoadAdServicesConfig(AdServicesFile(options));
    if (!loaded.error.empty()) {
      eng::Log::Error(loaded.error);
      return false;
    }
    adServices_ = std::make_shared<sdk::LocalAdServices>(loaded.config, dataDir, saving);
    sdk::AdServices::Use(adServices_->clients());
    return true;
  }

  // A replay's recorded steps take the place of the loop's own (the replay is made with the world).
  FrameStep Steps() {
    if (!replaying_) return {};
    return [this](float own) { return replay_ ? replay_->NextStep() : own; };
  }

  // Records or replays the session from the world's first frame; false when the file cannot be
  // made.
  bool StartSession(eng::World& world, const Options& options) {
    if (replaying_) {
      replay_ = std::make_unique<replay::SessionReplay>(world, std::move(*replaying_), options.replayFile,
                                                        options.untilSeconds, end_);
      return true;
    }
    if (!recordingStart_) return true;
    recordingStart_->width = eng::Screen::width();  // the window's, once it is open
    recordingStart_->height = eng::Screen::height();
    recordingStart_->mouseIsFinger = world.Service<eng::Input>().pointerDrivesTouch;
    replay::SessionWriter writer;
    std::string error;
    if (!writer.Open(options.recordFile, *recordingStart_, error)) {
      eng::Log::Error(error);
      return false;
    }
    recorder_ = std::make_unique<replay::SessionRecorder>(world, std::move(writer));
    eng::Log::Info("Recording the session to " + options.recordFile);
    return true;
  }

  void FinishRecording(eng::World& world) {
    if (!recorder_) return;
    eng::Log::Info(replay::DigestReport(world, recorder_->Finish()));
  }

  // Seeds the world and loads the first scene.
  bool Prepare(eng::World& world, const Options& options, bool deterministic) {
    if (options.headless) {  // first, so every system is timed, and before the bot, whose looking it leaves out
      frameTimes_ = std::make_unique<FrameTimes>(world);
      world.AddSystem(frameTimes_.get());
    }
    world.AddSystem(adServices_.get());
    world.random().Seed(options.seed);
    world.scenes().SetDeterministic(deterministic);
    eng::data::InstallSceneSource(world);
    world.Service<eng::ClipLibrary>();  // synthesized now rather than during the first scene
    if (options.autoplay) {
      bot::Autoplay::Settings settings;
      settings.levelsToPlay = options.autoplayLevels;
      if (!options.momentsDir.empty()) settings.onMoment = MomentShots(world, options.momentsDir);
      bot_ = std::make_unique<bot::Autoplay>(world, settings, end_);
      world.AddSystem(bot_.get());
    }
    return StartSession(world, options) && world.scenes().LoadSceneNow(FirstScene(options));
  }

  std::string FirstScene(const Options& options) const {
    if (!options.scene.empty()) return options.scene;
    return options.startsAtFirstScene() ? config_.startScene : config_.gameplayScene;
  }

  // This body runs before any member is destroyed, so lock_ is still held while analytics and
  // preferences finish. The log file's sink is removed last so that it can still take their
  // messages.
  ~Session() {
    sdk::AdServices::Use({});
    sdk::Analytics::Use(nullptr);  // writes what is still batched while logging works
    eng::Prefs::Close();
    if (fileLog_) eng::Log::RemoveSink(fileLog_);
  }

 private:
  std::optional<eng::DataDirectoryLock> lock_;  // released last, after every write
  std::shared_ptr<eng::FileLogSink> fileLog_;
  std::shared_ptr<sdk::LocalAdServices> adServices_;
  GameConfig config_;
  RunEnd end_;
  std::unique_ptr<bot::Autoplay> bot_;  // made with the world it plays in
  std::unique_ptr<FrameTimes> frameTimes_;  // headless runs, with the world they time
  std::optional<replay::SessionStart> recordingStart_;  // with --record
  replay::Session* replaying_ = nullptr;
  std::unique_ptr<replay::SessionRecorder> recorder_;
  std::unique_ptr<replay::SessionReplay> replay_;
};

// Plays the session with the options it was recorded with, in a data folder of its own.
int Replay(const Options& options, std::chrono::steady_clock::time_point started) {
  std::string error;
  auto setup = replay::ReplaySetup::Open(options, error);
  if (!setup) {
    eng::Log::Error(error);
    return 1;
  }
  Session session;
  return session.Open(setup->options()) ? session.Play(setup->options(), &setup->session(), started) : 1;
}

}  // namespace

int RunProgram(const std::string& program, const std::vector<std::string>& args) {
  const auto started = std::chrono::steady_clock::now();
  ParseResult parsed = ParseOptions(args);
  if (!parsed.error.empty() || parsed.options.help) {
    if (!parsed.error.empty()) std::fprintf(stderr, "%s: %s\n\n", program.c_str(), parsed.error.c_str());
    std::fputs(UsageText(program).c_str(), parsed.error.empty() ? stdout : stderr);
    return parsed.error.empty() ? 0 : 2;
  }
  const Options& options = parsed.options;
  auto stderrLog = std::make_shared<eng::StderrLogSink>();
  eng::Log::AddSink(stderrLog);
  eng::data::Assets::SetRoot(options.assetsDir.empty()
                                 ? DefaultAssetsDir(RunningExecutable(), SM_INSTALLED_ASSETS_FROM_BIN, SM_ASSETS_DIR)
                                 : std::filesystem::path(options.assetsDir));
  RegisterAllTypes();
  int code;
  if (options.checkAssets) {
    code = CheckAssets(options);
  } else if (!options.replayFile.empty()) {
    code = Replay(options, started);
  } else {
    Session session;
    code = session.Open(options) ? session.Play(options, nullptr, started) : 1;
    LogPeakMemory();  // while the log file is still open
  }
  eng::Log::RemoveSink(stderrLog);
  return code;
}

}  // namespace app
