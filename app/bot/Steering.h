// How the bot moves like a player: it plans its own route over the navigation mesh and pushes
// the on-screen stick along it, relative to the camera it looks through, and it turns the view
// by dragging on free screen until a point lies under the screen-centre dot.
#pragma once

#include <optional>
#include <vector>

#include "engine/math/Vec.h"

namespace eng {
class Camera;
class World;
}  // namespace eng

namespace app::bot {

class Walker {
 public:
  static constexpr double kReplanSeconds = 1.0;
  static constexpr float kCornerReached = 0.35f;  // metres

  // The stick direction (x right, y forward, length 1) that walks from `from` toward `target`
  // as seen through `camera`; zero once within `stopDistance` on the ground.
  eng::Vec2 Steer(eng::World& world, const eng::Camera* camera, eng::Vec3 from, eng::Vec3 target,
                  float stopDistance, double now);
  void Forget() { corners_.clear(); }

 private:
  void Plan(eng::World& world, eng::Vec3 from, eng::Vec3 target, double now);

  std::vector<eng::Vec3> corners_;
  eng::Vec3 plannedFor_;
  double plannedAt_ = -1e9;
};

// The stick direction that moves along `worldDirection` when the view is `camera`'s (the same
// camera-relative mapping the avatar's controls use).
eng::Vec2 StickFor(const eng::Camera* camera, eng::Vec3 worldDirection);

struct Drag {
  eng::Vec2 from, to;
};

// A drag of at most `maxPixels` that turns the view toward `target`, or none once `target` lies
// within `tolerancePixels` of the screen centre. `start` is a point of free screen.
std::optional<Drag> AimDrag(const eng::Camera& camera, eng::Vec3 target, eng::Vec2 start, float tolerancePixels,
                            float maxPixels);

}  // namespace app::bot
