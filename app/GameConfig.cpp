/*
 * Turns the JSON configuration into a GameConfig, collecting problems in a ReadContext so that one
 * load can report several bad entries instead of stopping at the first.
 */
#include "app/GameConfig.h"

#include "engine/core/Log.h"
#include "engine/data/JsonFile.h"
#include "engine/physics/LayerMask.h"

namespace app {

// When this returns false, out may already hold the entries that were good, such as startScene
// when only layers is wrong.
bool LoadGameConfig(const std::filesystem::path& file, GameConfig& out) {
  std::string error;
  auto doc = eng::data::LoadJsonFile(file, error);
  if (!doc) {
    eng::Log::Error(error);
    return false;
  }
  eng::data::ReadContext ctx(file.string());
  if (!doc->is_object()) {
    ctx.Error("expected an object with startScene and layers");
  } else {
    auto scene = doc->find("startScene");
    if (scene == doc->end() || !scene->is_string() || scene->get<std::string>().empty()) {
      eng::data::PlaceGuard place(ctx, "startScene");
      ctx.Error("expected the name of the first scene");
    } else {
      out.startScene = scene->get<std::string>();
    }
    // Optional: a missing entry keeps the value already in out, while an empty or non-string one
    // is an error.
    if (auto gameplay = doc->find("gameplayScene"); gameplay != doc->end()) {
      eng::data::PlaceGuard place(ctx, "gameplayScene");
      if (gameplay->is_string() && !gameplay->get<std::string>().empty())
        out.gameplayScene = gameplay->get<std::string>();
      else
        ctx.Error("expected the name of the gameplay scene");
    }
    if (auto layers = doc->find("layers"); layers != doc->end()) {
      eng::data::PlaceGuard place(ctx, "layers");
      eng::LayerMask::SetLayerNames(*layers, ctx);
    }
  }
  for (const auto& e : ctx.errors()) eng::Log::Error(e.Text());
  return ctx.errors().empty();
}

}  // namespace app
