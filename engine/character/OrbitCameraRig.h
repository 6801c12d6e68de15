// The player's camera rig. It sits on the object of the camera that renders free play and, in
// LateUpdate (after the avatar has moved), places that object `distance` behind a pivot above
// its target, looking at the pivot from `pitch` degrees above the horizon. The pivot follows the
// target smoothly (`followTime`). Over the shoulder: the camera looks past a point
// `shoulderOffset` to the right of the pivot, so the avatar stands left of the screen's centre;
// `lookRaise` degrees tilts the view up from the orbit's line, so the screen's centre passes over
// her head and rests on things at head height a couple of metres in front of her.
//
// The camera never stands in or behind a collider on `obstacleMask`: a sphere of
// `obstacleRadius` (wider than the near plane's corners) is swept from the pivot out to the
// shoulder and from there back to the camera, and the camera stops `obstacleMargin` short of
// where it first touches. It pulls in at once and eases back out over `easeOutTime`, so it does
// not jump back and forth past a corner. Where a wall behind would bring it nearer than
// `minDistance` (a doorway just walked out of), the orbit swings: from over the shoulder, else from
// the pivot (straight back through the doorway), up as far as `maxLiftPitch`, to the first view
// clear that far (else the clearest, if clear half as far), looking down over the target's head
// instead of filling the view with it; the swing eases in and out over `easeOutTime`. Hemmed in
// closer (backed against a wall) it keeps its pitch and shoulder and pulls in.
//
// A drag on free screen turns the view: a finger whose press did not begin on UI (the movement
// stick and the buttons are UI), or the mouse held down, turns it `dragDegreesPerScreen` degrees
// for a drag across the screen's height, sideways for yaw and up and down for pitch (kept
// between `minPitch` and `maxPitch`). A game controller's right stick turns it the same ways,
// `lookDegreesPerSecond` when held all the way.
//
// Looking up or down lasts while the player stands: once the target walks (faster than
// `walkingSpeed`) and the view has not been turned for `recentreAfter` seconds, the pitch eases
// back to the one the rig started with, closing most of the way in `recentreTime` (0: it stays
// where it was turned), so a look at the floor does not follow the player across the store.
//
// The view starts behind the target, facing the way it faces. Writing the rig's local position
// from outside (as the player manager does when the avatar comes back from its scripted twin)
// puts the view behind the target again, at the starting pitch. When the rig's object is switched off (the cinematic
// camera has taken over) the rig leaves it alone; switched on again, it cuts back to the target
// with the view it had.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/physics/LayerMask.h"

namespace eng {

class EventSystem;
class GameObject;
class Input;

class OrbitCameraRig : public Component {
 public:
  Ref<GameObject> target;
  Vec3 targetOffset{0, 1.5f, 0};  // the pivot, from the target's position along the world axes
  float distance = 3.0f;
  float pitch = 15.0f;  // degrees; drags change it
  float minPitch = -10.0f;
  float maxPitch = 60.0f;
  float dragDegreesPerScreen = 180.0f;
  float lookDegreesPerSecond = 120.0f;  // a game controller's right stick held all the way
  float followTime = 0.1f;  // seconds for the pivot to close most of the gap; 0 follows at once
  LayerMask obstacleMask = LayerMask::Only(0);
  float obstacleRadius = 0.2f;  // metres; the swept sphere's
  float obstacleMargin = 0.05f;  // kept between the swept sphere and an obstacle behind it
  float easeOutTime = 0.3f;  // seconds to close most of the way back out; 0 cuts
  float minDistance = 0;  // metres; nearer than this, the orbit swings up; 0 never swings
  float maxLiftPitch = 80.0f;  // degrees; the steepest the orbit swings up to
  float shoulderOffset = 0;  // metres to the right of the pivot
  float lookRaise = 0;  // degrees; 0 looks along the orbit, down by `pitch`
  float recentreTime = 0;  // seconds; 0 keeps the pitch where it was turned
  float recentreAfter = 0.5f;  // seconds without turning before the pitch eases back
  float walkingSpeed = 0.5f;  // metres a second on the ground; slower is standing

  // How far the camera stands from the shoulder point now.
  float currentDistance() const { return current_; }

  // Degrees about the world's up axis, in [0, 360); 0 looks along +Z.
  float yaw() const { return yaw_; }

  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  // This frame's drag on free screen, in pixels.
  Vec2 FreeScreenDrag() const;
  // How far the swept sphere moves from `from` along `direction` before it stops short of an
  // obstacle, at most `length`.
  float ClearDistance(Vec3 from, Vec3 direction, float length) const;
  // The camera's distance from the shoulder this frame: in at once, out eased.
  float Eased(float clear, bool cut);
  // Where the orbit swings to this frame for a clear view: over the shoulder or from the pivot
  // (through a doorway behind), and how far up.
  struct Swing {
    float overShoulder = 1;  // of the shoulder offset
    float lift = 0;          // degrees above `pitch`
    float clear = -1;        // the view's clear length found there; negative: not tried
  };
  Swing Swung(Vec3 toShoulder) const;
  // Eases the pitch back toward the starting one while the target walks and the view rests.
  void Recentre(Vec3 targetAt, bool turned, bool cut);

  Input* input_ = nullptr;
  EventSystem* events_ = nullptr;
  float yaw_ = 0;
  Vec3 pivot_;
  float current_ = 0;
  float lift_ = 0;  // degrees, eased
  float overShoulder_ = 1;  // eased
  float restPitch_ = 0;
  float sinceTurn_ = 0;  // seconds
  Vec3 lastTargetAt_;
  Vec3 placedLocal_;  // the local position the rig wrote last
  bool placed_ = false;
  bool snap_ = true;
};

}  // namespace eng
