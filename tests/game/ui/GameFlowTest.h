// A world that plays the game's real scenes headless, the way a player meets them: the scene
// files of assets/, a temporary preference store, recorded analytics, recorded ad requests and
// links, scripted taps on the real buttons, and level templates of the test's own in place of the
// story levels (a temporary assets root with the real scenes, templates and configuration beside
// them).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameConfig.h"
#include "app/Registration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/DataSceneSource.h"
#include "engine/data/Resources.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/RectTransform.h"
#include "game/core/AdRequests.h"
#include "game/core/SharedPref.h"
#include "game/presentation/CinCamHandler.h"
#include "support/RecordingAnalytics.h"
#include "support/ScopedPrefs.h"
#include "support/TempDir.h"
#include "support/WorldFixture.h"

namespace test {

// Counts what the game asks of the ad layer; a rewarded request waits in `pendingReward` until
// the test lets the player earn it.
class RecordingAds : public game::AdRequests {
 public:
  void ShowBannerAds() override { ++banners; }
  void ShowInterAds() override { ++interstitials; }
  void ShowRewardedAds(std::function<void()> rewardedAction) override {
    ++rewarded;
    pendingReward = std::move(rewardedAction);
  }
  bool isAdmobBannerLoaded() const override { return bannerLoaded; }

  // The player watches the last rewarded ad to the end.
  void EarnReward() {
    auto reward = std::move(pendingReward);
    pendingReward = nullptr;
    if (reward) reward();
  }

  int banners = 0;
  int interstitials = 0;
  int rewarded = 0;
  bool bannerLoaded = false;
  std::function<void()> pendingReward;
};

class GameFlowTest : public WorldTest {
 protected:
  static constexpr const char* kMenu = "1-MainMenu";
  static constexpr const char* kGameplay = "2-MainGamePlay";

  GameFlowTest() : ads_(std::make_shared<RecordingAds>()), previousAds_(game::AdRequests::Use(ads_)) {
    app::RegisterAllTypes();
    const std::filesystem::path real = SM_SOURCE_ASSETS_DIR;
    // Everything the real scenes use (scenes, configuration, templates such as the product
    // models) but the story levels.
    for (const auto& entry : std::filesystem::directory_iterator(real))
      if (entry.path().filename() != "SuperMarket_Levels")
        std::filesystem::copy(entry.path(), assets_ / entry.path().filename(),
                              std::filesystem::copy_options::recursive);
    std::filesystem::create_directory(assets_ / "SuperMarket_Levels");
    eng::data::Assets::SetRoot(assets_.path());
    eng::data::Resources::ClearCache();
    app::GameConfig config;  // names the physics layers, as the program does at start-up
    app::LoadGameConfig(assets_ / "config" / "game.json", config);
    game::SharedPref::LoadLinks(assets_ / "config" / "links.json");
    eng::data::InstallSceneSource(world());
  }

  ~GameFlowTest() override {
    game::AdRequests::Use(previousAds_);
    eng::data::Resources::ClearCache();
    eng::data::Assets::SetRoot(SM_SOURCE_ASSETS_DIR);
  }

  // Level templates that stand in for the story levels: an empty object named Level_<i>, one
  // per index, in file-name order.
  void WriteLevelTemplates(int count) {
    for (int i = 0; i < count; ++i) {
      const std::string name = "Level_" + std::to_string(i);
      WriteFile(assets_ / "SuperMarket_Levels" / (name + ".json"), R"({"name": ")" + name + R"("})");
    }
  }

  // The gameplay scene with one stand-in level, its opening cover faded out.
  void OpenRevealedGameplay() {
    WriteLevelTemplates(1);
    LoadScene(kGameplay);
    Frames(1);
    game::CinCamHandler::Instance()->ShowScreenShift();
    Seconds(0.75);
  }

  void LoadScene(const char* name) {
    ASSERT_TRUE(world().scenes().LoadSceneNow(name)) << name << ": " << LogText();
  }
  std::string LogText() {
    std::string all;
    for (const auto& e : log_->Entries()) all += e.message + "\n";
    return all;
  }

  // A new run of the program on the same preference store: a fresh world opening `scene`.
  void Relaunch(const char* scene) {
    world_.reset();
    world_ = std::make_unique<eng::World>();
    world_->scenes().SetDeterministic(true);
    eng::data::InstallSceneSource(world());
    script_ = nullptr;
    LoadScene(scene);
  }

  std::string ActiveScene() {
    eng::Scene* scene = world().scenes().GetActiveScene();
    return scene ? scene->name() : "";
  }

  // An object of the active scene by path, or of the persistent scene.
  eng::GameObject* Find(const std::string& path) {
    if (eng::Scene* scene = world().scenes().GetActiveScene())
      if (eng::GameObject* g = scene->Find(path)) return g;
    return world().persistentScene().Find(path);
  }
  template <class T>
  T* Get(const std::string& path) {
    eng::GameObject* g = Find(path);
    EXPECT_NE(g, nullptr) << path;
    return g ? g->GetComponent<T>() : nullptr;
  }

  // A finger taps the centre of the UI element at `path` and the frames of the tap pass.
  void Tap(const std::string& path) {
    eng::GameObject* g = Find(path);
    ASSERT_NE(g, nullptr) << path;
    TapAt(eng::RectTransform::Of(*g).screenRect().center());
  }
  void TapAt(eng::Vec2 screenPoint) {
    script().Tap(screenPoint);
    Frames(2);
  }

  eng::ScriptedInput& script() {
    if (!script_) script_ = &world().Service<eng::Input>().AddSource<eng::ScriptedInput>();
    return *script_;
  }

  const std::vector<std::string>& OpenedLinks() {
    return static_cast<eng::RecordingUrlOpener&>(world().Service<eng::UrlService>().opener()).opened();
  }

  int Count(const std::string& event) {
    return static_cast<int>(std::count(analytics_->events.begin(), analytics_->events.end(), event));
  }

  // Steps until `done` holds, at most `maxFrames`; the frames taken, or -1.
  int FramesUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return i;
      Frames(1);
    }
    return done() ? maxFrames : -1;
  }

  ScopedPrefs prefs_;
  ScopedAnalytics analytics_;
  TempDir assets_;
  std::shared_ptr<RecordingAds> ads_;
  std::shared_ptr<game::AdRequests> previousAds_;
  eng::ScriptedInput* script_ = nullptr;
};

}  // namespace test
