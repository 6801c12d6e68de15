// A story level of assets/SuperMarket_Levels played by name in the real gameplay scene, headless:
// the test may change the template first (a small fixture that shows a fault), then steps the
// game, moves the avatar where a walk would take it and taps the real buttons.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/math/Vec.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Text.h"
#include "game/core/LevelManager.h"
#include "game/ui/GameFlowTest.h"

namespace test {

class NamedLevelTest : public GameFlowTest {
 protected:
  static constexpr const char* kAvatar = "Player/Rig/Avatar";
  static constexpr const char* kBarNext = "Presentation/HudCanvas/InstructionBox/InstructionBar/NextBtn";
  static constexpr const char* kBarMessage = "Presentation/HudCanvas/InstructionBox/InstructionBar/Message";
  static constexpr const char* kInteract = "Presentation/HudCanvas/Interaction/InteractBtn";

  ~NamedLevelTest() override { game::LevelManager::templateToPlay.clear(); }

  // The real levels, with the template `file` changed by `edit`; `file` is played by name.
  void PlayTemplate(const std::string& file, const std::function<void(nlohmann::json&)>& edit = {}) {
    const std::filesystem::path real = std::filesystem::path(SM_SOURCE_ASSETS_DIR) / "SuperMarket_Levels";
    std::filesystem::copy(real, assets_ / "SuperMarket_Levels", std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    nlohmann::json level = nlohmann::json::parse(ReadFile(real / (file + ".json")));
    if (edit) edit(level);
    WriteFile(assets_ / "SuperMarket_Levels" / (file + ".json"), level.dump(2));
    game::LevelManager::templateToPlay = file;
    LoadScene(kGameplay);
  }

  // The level's script component, found under the level manager.
  template <class T>
  T& Script() {
    T* level = game::LevelManager::Instance()->currentPlayingLevel->GetComponent<T>();
    EXPECT_NE(level, nullptr);
    return *level;
  }

  // The avatar stands at `at` from the next frame on, as if it had walked there.
  void PlaceAvatar(eng::Vec3 at) {
    Find(kAvatar)->transform().SetPosition(at);
    world().Service<eng::PhysicsWorld>().SyncTransforms();
    Frames(2);
  }

  bool Shown(const std::string& path) {
    eng::GameObject* g = Find(path);
    return g && g->activeInHierarchy();
  }

  // Waits (at most `seconds`) for the instruction bar's Next, taps it and gives its message.
  std::string NextInstruction(double seconds = 30) {
    if (FramesUntil([&] { return Shown(kBarNext); }, static_cast<int>(seconds * 60)) < 0) return "";
    std::string message = Get<eng::Text>(kBarMessage)->text;
    Tap(kBarNext);
    return message;
  }
};

}  // namespace test
