#include "game/presentation/ShotCheck.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/core/LevelManager.h"

namespace game {

namespace {

std::string PathOf(const eng::GameObject& object) {
  return object.parent() ? PathOf(*object.parent()) + "/" + object.name() : object.name();
}

// The drawn, solid colliders of a scene: what a camera must stay out of (the store's invisible
// bounds and the trigger areas do not show).
void AddSolids(const eng::Scene& scene, std::vector<const eng::Collider*>& out) {
  for (const auto& root : scene.roots())
    for (const eng::Collider* c : root->GetComponentsInChildren<eng::Collider>())
      if (!c->isTrigger && c->gameObject()->GetComponent<eng::ShapeRenderer>()) out.push_back(c);
}

const eng::Scene* GameplayScene(const eng::World& world) {
  for (const auto& scene : world.loadedScenes())
    for (const auto& root : scene->roots())
      if (root->GetComponent<LevelManager>()) return scene.get();
  return nullptr;
}

class Checker {
 public:
  Checker(const eng::GameObject& root, std::vector<std::string>& problems) : problems_(problems) {
    const eng::Scene* own = root.scene();
    if (own) AddSolids(*own, solids_);
    const eng::Scene* gameplay = GameplayScene(root.world());
    if (gameplay && gameplay != own) AddSolids(*gameplay, solids_);
  }

  void Shot(const eng::GameObject& shot) {
    if (const eng::Collider* inside = Inside(shot.transform().position()))
      problems_.push_back("shot '" + PathOf(shot) + "' has the camera inside '" + PathOf(*inside->gameObject()) + "'");
  }

  void Blend(const eng::GameObject& from, const eng::GameObject& to) {
    const eng::Vec3 a = from.transform().position(), b = to.transform().position();
    const int steps = std::max(1, static_cast<int>(std::ceil((b - a).Length() / ShotView::kPathStep)));
    for (int i = 1; i < steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      if (const eng::Collider* inside = Inside(eng::Vec3::Lerp(a, b, t))) {
        problems_.push_back("the blend from shot '" + PathOf(from) + "' to '" + PathOf(to) + "' passes through '" +
                            PathOf(*inside->gameObject()) + "' " + std::to_string(static_cast<int>(t * 100)) +
                            "% of the way");
        return;
      }
    }
  }

  void Framing(const ShotFraming& framing) {
    const eng::GameObject& shot = *framing.gameObject();
    const auto* rect = framing.bubble ? framing.bubble->GetComponent<eng::RectTransform>() : nullptr;
    if (!rect) {
      problems_.push_back("shot '" + PathOf(shot) + "' frames no bubble (its ShotFraming names no canvas)");
      return;
    }
    for (const eng::Vec3& corner : FacingCorners(framing, *rect, shot.transform()))
      if (!InView(shot.transform(), corner)) {
        problems_.push_back("shot '" + PathOf(shot) + "' does not show the bubble '" + PathOf(*framing.bubble) +
                            "' whole");
        return;
      }
  }

 private:
  const eng::Collider* Inside(eng::Vec3 p) const {
    for (const eng::Collider* c : solids_)
      if (eng::OverlapsSphere(p, ShotView::kNearClearance, c->ComputeWorldShape())) return c;
    return nullptr;
  }

  // The bubble where its speaker stands for the shot, turned to face the camera as bubbles do.
  static std::array<eng::Vec3, 4> FacingCorners(const ShotFraming& framing, const eng::RectTransform& rect,
                                                const eng::Transform& camera) {
    const std::array<eng::Vec3, 4> placed = rect.worldCorners();
    eng::Vec3 centre = (placed[0] + placed[1] + placed[2] + placed[3]) * 0.25f;
    if (framing.speaker && framing.at)
      centre = framing.at->transform().TransformPoint(framing.speaker->transform().InverseTransformPoint(centre));
    const float halfWidth = 0.5f * (placed[2] - placed[1]).Length();
    const float halfHeight = 0.5f * (placed[1] - placed[0]).Length();
    const eng::Vec3 right = camera.right() * std::max(halfWidth, 0.0f), up = camera.up() * halfHeight;
    return {centre - right - up, centre - right + up, centre + right + up, centre + right - up};
  }

  static bool InView(const eng::Transform& camera, eng::Vec3 p) {
    const auto* lens = camera.gameObject()->GetComponent<eng::VirtualCamera>();
    const float halfTan = std::tan(0.5f * (lens ? lens->fieldOfView : 60.0f) * eng::kDeg2Rad) * (1 - ShotView::kMargin);
    const eng::Vec3 d = p - camera.position();
    const float depth = eng::Vec3::Dot(d, camera.forward());
    if (depth <= ShotView::kNearClearance) return false;
    return std::fabs(eng::Vec3::Dot(d, camera.up())) <= depth * halfTan &&
           std::fabs(eng::Vec3::Dot(d, camera.right())) <= depth * halfTan * ShotView::kAspect;
  }

  std::vector<const eng::Collider*> solids_;
  std::vector<std::string>& problems_;
};

}  // namespace

bool ShotPath::CutsTo(size_t index) const {
  return std::find(cuts.begin(), cuts.end(), static_cast<int32_t>(index)) != cuts.end();
}

void CheckShots(const eng::GameObject& root, std::vector<std::string>& problems) {
  Checker checker(root, problems);
  for (const eng::VirtualCamera* shot : root.GetComponentsInChildren<eng::VirtualCamera>(true))
    checker.Shot(*shot->gameObject());
  for (const ShotPath* path : root.GetComponentsInChildren<ShotPath>(true))
    for (size_t i = 1; i < path->shots.size(); ++i)
      if (path->shots[i - 1] && path->shots[i] && !path->CutsTo(i)) checker.Blend(*path->shots[i - 1], *path->shots[i]);
  for (const ShotFraming* framing : root.GetComponentsInChildren<ShotFraming>(true)) checker.Framing(*framing);
}

}  // namespace game
