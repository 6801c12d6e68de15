#include "game/presentation/CameraFeedOverlay.h"

#include "engine/core/GameObject.h"

namespace game {

const CameraFeedOverlay::Feed* CameraFeedOverlay::LiveFeed() const {
  for (const Feed& feed : feeds)
    if (feed.camera && feed.camera->gameObject()->activeInHierarchy()) return &feed;
  return nullptr;
}

void CameraFeedOverlay::LateUpdate() {
  const Feed* live = LiveFeed();
  if (live && label) label->text = live->label;
  if (overlay) overlay->SetEnabled(live != nullptr);
}

}  // namespace game
