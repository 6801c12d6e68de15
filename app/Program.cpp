#include "app/Program.h"

#include <cstdio>
#include <memory>

#include "app/GameConfig.h"
#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "app/Registration.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/DataDirectory.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/data/AssetChecker.h"
#include "engine/data/Assets.h"
#include "engine/data/DataSceneSource.h"
#include "game/core/SharedPref.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/analytics/FileAnalyticsClient.h"

#ifndef SM_ASSETS_DIR
#define SM_ASSETS_DIR "assets"
#endif

namespace app {

namespace {

int CheckAssets() {
  auto problems = eng::data::CheckAssets({"config"});
  for (const auto& p : problems) std::printf("%s\n", p.Text().c_str());
  std::printf("%s: %zu problem(s)\n", eng::data::Assets::Root().string().c_str(), problems.size());
  return problems.empty() ? 0 : 1;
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
    fileLog_ = std::make_shared<eng::FileLogSink>((dir.path / "game.log").string());
    eng::Log::AddSink(fileLog_);
    eng::Prefs::Open(dir.path / "prefs.json");
    game::SharedPref::LoadLinks(eng::data::Assets::Root() / "config" / "links.json");
    sdk::Analytics::Use(std::make_shared<sdk::FileAnalyticsClient>(dir.path / "analytics.jsonl"));
    return LoadGameConfig(eng::data::Assets::Root() / "config" / "game.json", config_);
  }

  int Play(const Options& options) {
    eng::World world;
    world.random().Seed(options.seed);
    world.scenes().SetDeterministic(true);
    eng::data::InstallSceneSource(world);
    world.Service<eng::ClipLibrary>();  // synthesized now rather than during the first scene
    if (!world.scenes().LoadSceneNow(config_.startScene)) return 1;
    eng::Log::Info("Running headless: no window in this build yet. Ctrl-C stops the game.");
    long long frames = HeadlessRunner::Run(world, options.exitAfterSeconds);
    eng::Log::Info("Stopped after " + std::to_string(frames) + " frames, " +
                   std::to_string(world.time().time()) + " s of game time.");
    return 0;
  }

  ~Session() {
    sdk::Analytics::Use(nullptr);  // writes what is still batched while logging works
    eng::Prefs::Close();
    if (fileLog_) eng::Log::RemoveSink(fileLog_);
  }

 private:
  std::shared_ptr<eng::FileLogSink> fileLog_;
  GameConfig config_;
};

}  // namespace

int RunProgram(const std::string& program, const std::vector<std::string>& args) {
  ParseResult parsed = ParseOptions(args);
  if (!parsed.error.empty() || parsed.options.help) {
    if (!parsed.error.empty()) std::fprintf(stderr, "%s: %s\n\n", program.c_str(), parsed.error.c_str());
    std::fputs(UsageText(program).c_str(), parsed.error.empty() ? stdout : stderr);
    return parsed.error.empty() ? 0 : 2;
  }
  const Options& options = parsed.options;
  auto stderrLog = std::make_shared<eng::StderrLogSink>();
  eng::Log::AddSink(stderrLog);
  eng::data::Assets::SetRoot(options.assetsDir.empty() ? SM_ASSETS_DIR : options.assetsDir);
  RegisterAllTypes();
  int code;
  if (options.checkAssets) {
    code = CheckAssets();
  } else {
    Session session;
    code = session.Open(options) ? session.Play(options) : 1;
  }
  eng::Log::RemoveSink(stderrLog);
  return code;
}

}  // namespace app
