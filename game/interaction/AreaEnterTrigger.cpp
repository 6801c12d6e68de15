// Entry and exit reports of an area, with the filter that keeps most customers out.
#include "game/interaction/AreaEnterTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/characters/AiCharHandler.h"

namespace game {

// Only the first collider of the overlap is judged; the others merely keep the area from counting
// as empty.
void AreaEnterTrigger::Update() {
  CollectHits();
  if (found_.empty()) OnNothingInside();
  else OnSomethingInside(*found_.front());
}

void AreaEnterTrigger::CollectHits() {
  world().Service<eng::PhysicsWorld>().OverlapSphere(transform().position(), detectionRadius, layerToDetect,
                                                     found_);
  hitColliders.assign(found_.begin(), found_.end());
}

void AreaEnterTrigger::OnSomethingInside(const eng::Collider& first) {
  // Returning here leaves the counter as it is, so while a filtered character comes first neither
  // an entry nor an exit is reported.
  if (applyAiTagDetection && first.gameObject()->GetComponentInParent<AiCharHandler>() &&
      !first.CompareTag(kCanEnterAreaTag))
    return;
  // Both -1 and 0 pass, so a first entry and a re-entry are handled alike, while 1 stops a repeat
  // on every frame inside.
  if (triggerEnterCounter > 0) return;
  triggerEnterCounter = 1;
  OnAreaEnter.Invoke();
  if (disableOnEnter) gameObject()->SetActive(false);
}

void AreaEnterTrigger::OnNothingInside() {
  if (!canExit || triggerEnterCounter != 1) return;
  triggerEnterCounter = 0;
  OnAreaExit.Invoke();
}

}  // namespace game
