// Shots that never clip. `ShotPath` lists shots in the order the camera blends from one to the
// next (the intro tour, a level's shots, the checkout), and where it cuts instead (from outside
// to inside the store, say, where any blend would pass through a wall); `ShotFraming` on a shot names a speech
// bubble the shot is meant to show, with the spot its speaker is at while the shot is live.
// CheckShots (run by `supermarket --check-assets` on every scene and template) samples every
// shot and every blend between consecutive shots of a path and reports a camera whose near plane
// reaches into a drawn collider (walls, doors, shelves, the counter), and a framed bubble not
// wholly on screen. Collider sets are the checked file's own and the gameplay scene's (the scene
// that holds the level manager), so a level template is checked against the store it plays in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class ShotPath : public eng::Component {
 public:
  std::vector<eng::Ref<eng::GameObject>> shots;
  std::vector<int32_t> cuts;  // indices of the shots the camera cuts to: no blend leads there

  bool CutsTo(size_t index) const;
};

class ShotFraming : public eng::Component {
 public:
  eng::Ref<eng::GameObject> bubble;   // the speech bubble's canvas
  eng::Ref<eng::GameObject> speaker;  // the person it belongs to
  eng::Ref<eng::GameObject> at;       // where the speaker is while the shot is live; empty: where placed
};

struct ShotView {
  static constexpr float kNearClearance = 0.3f;  // the cameras' near plane
  static constexpr float kAspect = 16.0f / 9.0f;  // the reference screen
  static constexpr float kMargin = 0.04f;         // of the half view kept clear round a framed bubble
  static constexpr float kPathStep = 0.05f;       // metres between samples of a blend
};

void CheckShots(const eng::GameObject& root, std::vector<std::string>& problems);

}  // namespace game
