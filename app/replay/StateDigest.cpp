#include "app/replay/StateDigest.h"

#include <cstdint>
#include <cstdio>
#include <type_traits>
#include <variant>

#include "engine/camera/ActiveCameras.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/character/ThirdPersonController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/characters/PlayerManager.h"
#include "game/core/CashSystem.h"
#include "game/core/LevelManager.h"

namespace app::replay {

namespace {

std::string Position(const eng::GameObject& object) {
  const eng::Vec3 p = object.transform().position();
  char text[96];
  std::snprintf(text, sizeof text, "%.9g %.9g %.9g", p.x, p.y, p.z);
  return text;
}

// FNV-1a, 64 bits: the same text gives the same digest on every machine.
std::string Hash(const std::string& text) {
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(hash));
  return out;
}

}  // namespace

std::string StateDigest::Text(eng::World& world) {
  std::string text;
  for (const auto& [key, value] : eng::Prefs::Current().values())
    text += "pref " + key + " = " +
            std::visit([](const auto& v) {
              if constexpr (std::is_same_v<std::decay_t<decltype(v)>, int>) return std::to_string(v);
              else return "\"" + v + "\"";
            }, value) + "\n";
  text += "wallet " + std::to_string(game::CashSystem::cashAmount()) + "\n";
  text += "level " + std::to_string(game::LevelManager::CurrentLevel()) + "\n";
  if (!player_)
    if (auto found = world.FindObjectsOfType<game::PlayerManager>(); !found.empty()) player_ = found.front();
  if (player_ && player_->tp_player) text += "player " + Position(*player_->tp_player->gameObject()) + "\n";
  for (const eng::NavMeshAgent* walker : world.Service<eng::NavMesh>().agents())
    text += "walker " + walker->gameObject()->name() + " " + Position(*walker->gameObject()) + "\n";
  const eng::VirtualCamera* live = world.Service<eng::ActiveCameras>().Live();
  text += "shot " + (live ? live->gameObject()->name() : std::string("none")) + "\n";
  return text;
}

std::string StateDigest::Digest(eng::World& world) { return Hash(Text(world)); }

std::string DigestReport(eng::World& world, const std::string& digest) {
  return "Session digest: " + digest + " (frame " + std::to_string(world.time().frameCount()) + ", " +
         std::to_string(world.time().time()) + " s of game time)";
}

}  // namespace app::replay
