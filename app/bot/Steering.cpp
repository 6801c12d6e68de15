/*
 * Turns world positions into the two gestures the bot makes: a stick direction for walking and a
 * drag for aiming. Walker keeps a list of route corners between calls, drops those already reached
 * and pushes the stick toward the next one. Directions on the ground ignore height, so a target
 * above or below the avatar counts as reached when it is close enough horizontally. AimDrag keeps
 * no state and is meant to be called again after each drag, with the camera as it then stands.
 */
#include "app/bot/Steering.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavPath.h"

namespace app::bot {

namespace {

constexpr float kRadToDeg = 57.29578f;
// How far the view turns for a drag across the screen's height, as the bot expects it; the
// aim is corrected look by look, so this only sets how fast it closes in.
constexpr float kExpectedDegreesPerScreen = 180.0f;

eng::Vec3 Flat(eng::Vec3 v) { return {v.x, 0, v.z}; }

float FlatDistance(eng::Vec3 a, eng::Vec3 b) { return Flat(a - b).Length(); }

// Degrees from +z toward +x, so a vector along +x gives 90.
float Heading(eng::Vec3 v) { return std::atan2(v.x, v.z) * kRadToDeg; }

float Elevation(eng::Vec3 v) {
  const float flat = Flat(v).Length();
  return std::atan2(v.y, flat) * kRadToDeg;
}

// Into (-180, 180].
float Wrap(float degrees) {
  // fmod keeps the sign, so one correction is enough: 350 becomes -10, and -180 becomes 180.
  degrees = std::fmod(degrees, 360.0f);
  if (degrees > 180) degrees -= 360;
  if (degrees <= -180) degrees += 360;
  return degrees;
}

}  // namespace

eng::Vec2 StickFor(const eng::Camera* camera, eng::Vec3 worldDirection) {
  eng::Vec3 forward = eng::Vec3::Forward();
  if (camera) {
    const eng::Transform& view = camera->transform();
    forward = Flat(view.forward()).Normalized();
    // A camera looking straight down has no forward direction on the ground; its up vector then
    // points to the top of the screen and takes that place.
    if (forward == eng::Vec3{}) forward = Flat(view.up()).Normalized();
  }
  const eng::Vec3 right = eng::Vec3::Cross(eng::Vec3::Up(), forward);
  const eng::Vec3 d = Flat(worldDirection).Normalized();
  eng::Vec2 stick{eng::Vec3::Dot(d, right), eng::Vec3::Dot(d, forward)};
  const float length = std::sqrt(eng::Vec2::Dot(stick, stick));
  return length > 0 ? eng::Vec2{stick.x / length, stick.y / length} : eng::Vec2{};
}

void Walker::Plan(eng::World& world, eng::Vec3 from, eng::Vec3 target, double now) {
  plannedFor_ = target;
  plannedAt_ = now;
  corners_.clear();
  eng::NavMeshPath path;
  // The first corner is the starting point itself, so it is left out; a path needs a second corner
  // to give a direction.
  if (world.Service<eng::NavMesh>().CalculatePath(from, target, path) && path.corners.size() > 1)
    corners_.assign(path.corners.begin() + 1, path.corners.end());
  else
    corners_.push_back(target);  // no mesh under the avatar: straight at it
}

eng::Vec2 Walker::Steer(eng::World& world, const eng::Camera* camera, eng::Vec3 from, eng::Vec3 target,
                        float stopDistance, double now) {
  if (FlatDistance(from, target) <= stopDistance) return {};
  // Plans anew when the route was forgotten, when the target has moved more than 0.35 m since the
  // last plan, or when that plan is a second old.
  if (corners_.empty() || FlatDistance(plannedFor_, target) > kCornerReached || now - plannedAt_ >= kReplanSeconds)
    Plan(world, from, target, now);
  while (corners_.size() > 1 && FlatDistance(from, corners_.front()) < kCornerReached) corners_.erase(corners_.begin());
  // There is always a front corner: Plan stores at least one, and the loop above keeps the last.
  return StickFor(camera, corners_.front() - from);
}

std::optional<Drag> AimDrag(const eng::Camera& camera, eng::Vec3 target, eng::Vec2 start, float tolerancePixels,
                            float maxPixels) {
  const eng::Transform& view = camera.transform();
  const eng::Vec3 toTarget = target - view.position();
  const eng::Vec3 forward = view.forward();
  const float screen = static_cast<float>(eng::Screen::height());
  const float pixelsPerDegree = screen / kExpectedDegreesPerScreen;
  // On a screen 1080 pixels high a degree is 6 pixels, so a target 20 degrees to the right asks
  // for a drag of 120. Wrapping the heading difference takes the shorter way round.
  eng::Vec2 turn{Wrap(Heading(toTarget) - Heading(forward)) * pixelsPerDegree,
                 (Elevation(toTarget) - Elevation(forward)) * pixelsPerDegree};
  const float length = std::sqrt(eng::Vec2::Dot(turn, turn));
  if (length <= tolerancePixels) return std::nullopt;
  // Both axes shrink by the same factor, which keeps the direction: (300, 400) with a limit of 250
  // becomes (150, 200).
  if (length > maxPixels) turn = turn * (maxPixels / length);
  return Drag{start, start + turn};
}

}  // namespace app::bot
