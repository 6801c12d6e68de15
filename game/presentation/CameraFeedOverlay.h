// A screen overlay shown while one of its camera shots is live, labelled with that shot's name:
// the store's security cameras read as a camera feed (a tinted, framed view with the camera's
// name) and not as an ordinary cut-scene. A shot counts as live while its virtual camera's
// object is active: the camera handler switches the last shot off whenever it chooses another
// or closes the cinematic view.
#pragma once

#include <string>
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace game {

class CameraFeedOverlay : public eng::Component {
 public:
  struct Feed {
    eng::Ref<eng::VirtualCamera> camera;
    std::string label;  // "CAM 2 - AISLE 3"
  };

  std::vector<Feed> feeds;
  eng::Ref<eng::Canvas> overlay;
  eng::Ref<eng::Text> label;

  // The feed whose shot is live, or null.
  const Feed* LiveFeed() const;
  void LateUpdate() override;
};

}  // namespace game
