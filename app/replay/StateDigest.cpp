#include "app/replay/StateDigest.h"

#include <charconv>
#include <cstdio>
#include <string_view>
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

// FNV-1a, 64 bits, over the text as it is made: the same text gives the same digest on every
// machine.
class TextHash {
 public:
  TextHash& operator<<(std::string_view text) {
    for (unsigned char c : text) hash_ = (hash_ ^ c) * 1099511628211ull;
    return *this;
  }
  TextHash& operator<<(int value) { return Number(value); }
  // As "%.9g" writes it: a float reads back exactly.
  TextHash& operator<<(float value) { return Number(static_cast<double>(value), std::chars_format::general, 9); }
  TextHash& operator<<(const eng::Vec3& p) { return *this << p.x << " " << p.y << " " << p.z; }
  uint64_t hash() const { return hash_; }

 private:
  template <class... Format>
  TextHash& Number(auto value, Format... format) {
    char text[32];
    return *this << std::string_view(text, std::to_chars(text, text + sizeof text, value, format...).ptr);
  }

  uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace

uint64_t StateDigest::Hash(eng::World& world) {
  TextHash text;
  for (const auto& [key, value] : eng::Prefs::Current().values()) {
    text << "pref " << key << " = ";
    std::visit([&text](const auto& v) {
      if constexpr (std::is_same_v<std::decay_t<decltype(v)>, int>) text << v;
      else text << "\"" << v << "\"";
    }, value);
    text << "\n";
  }
  text << "wallet " << game::CashSystem::cashAmount() << "\n";
  text << "level " << game::LevelManager::CurrentLevel() << "\n";
  if (!player_)
    if (auto found = world.FindObjectsOfType<game::PlayerManager>(); !found.empty()) player_ = found.front();
  if (player_ && player_->tp_player)
    text << "player " << player_->tp_player->gameObject()->transform().position() << "\n";
  for (const eng::NavMeshAgent* walker : world.Service<eng::NavMesh>().agents())
    text << "walker " << walker->gameObject()->name() << " " << walker->gameObject()->transform().position() << "\n";
  const eng::VirtualCamera* live = world.Service<eng::ActiveCameras>().Live();
  text << "shot " << (live ? std::string_view(live->gameObject()->name()) : std::string_view("none")) << "\n";
  return text.hash();
}

std::string StateDigest::Digest(eng::World& world) { return DigestText(Hash(world)); }

std::string DigestText(uint64_t hash) {
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(hash));
  return out;
}

std::string DigestReport(eng::World& world, const std::string& digest) {
  return "Session digest: " + digest + " (frame " + std::to_string(world.time().frameCount()) + ", " +
         std::to_string(world.time().time()) + " s of game time)";
}

}  // namespace app::replay
