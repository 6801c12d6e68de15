#include "app/bot/Sightings.h"

#include "app/bot/LevelPlan.h"
#include "app/bot/PlayerView.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"

namespace app::bot {

namespace {

bool OnScreen(const eng::Camera& camera, eng::Vec3 point) {
  const eng::Vec3 screen = camera.WorldToScreenPoint(point);
  return screen.z > 0 && screen.x >= 0 && screen.y >= 0 && screen.x <= static_cast<float>(eng::Screen::width()) &&
         screen.y <= static_cast<float>(eng::Screen::height());
}

}  // namespace

void Sightings::Note(eng::World& world, const LevelPlan& plan, const std::string& shot) {
  const eng::Camera* camera = eng::Camera::main();
  if (!camera) return;
  for (const Sighting& sighting : plan.sightings) {
    if (sighting.shot != shot) continue;
    const eng::GameObject* object = FindShown(world, sighting.object);
    if (object && OnScreen(*camera, object->transform().position()))
      seen_[sighting.object] = object->transform().position();
  }
}

std::optional<eng::Vec3> Sightings::Where(const std::string& object) const {
  auto it = seen_.find(object);
  if (it == seen_.end()) return std::nullopt;
  return it->second;
}

}  // namespace app::bot
