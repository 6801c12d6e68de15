// Reports characters entering and leaving a sphere around its object (the front doors carry
// one each). The counter runs -1 (nothing entered yet) -> 1 (inside) -> 0 (left) -> 1 ...; an
// exit is reported only from 1 and only with `canExit`, so without it the entry fires once for
// the component's life. Deactivating the object keeps the counter.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"

namespace game {

class AreaEnterTrigger : public eng::Component {
 public:
  // The tag that lets a non-player character through the character filter.
  static constexpr std::string_view kCanEnterAreaTag = "CanEnterArea";

  bool canExit = true;
  bool disableOnEnter = false;
  // Ignores a non-player character that comes first in the overlap and lacks kCanEnterAreaTag.
  bool applyAiTagDetection = false;
  float detectionRadius = 5;
  eng::LayerMask layerToDetect;
  eng::Event<> OnAreaEnter;
  eng::Event<> OnAreaExit;
  // The latest overlap, in the order the colliders were enabled.
  std::vector<eng::Ref<eng::Collider>> hitColliders;
  int triggerEnterCounter = -1;

  void Update() override;

 private:
  void CollectHits();
  void OnSomethingInside(const eng::Collider& first);
  void OnNothingInside();

  std::vector<eng::Collider*> found_;
};

}  // namespace game
