// Entry and exit reports of an area, with the filter that keeps most customers out.
#include "game/interaction/AreaEnterTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/Registry.h"
#include "engine/physics/PhysicsWorld.h"

namespace game {

namespace {

// The character handler that every non-player character carries is known here by its scene
// name, so the filter works with whatever the characters subsystem registers under it.
constexpr std::string_view kCharacterHandlerType = "AiCharHandler";

bool CarriesCharacterHandler(const eng::GameObject& object) {
  const eng::data::TypeInfo* handler = eng::data::ComponentRegistry::Global().Find(kCharacterHandlerType);
  if (!handler) return false;
  for (const auto& component : object.components())
    if (handler->isInstance(*component)) return true;
  return false;
}

}  // namespace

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
  if (applyAiTagDetection && CarriesCharacterHandler(*first.gameObject()) &&
      !first.CompareTag(kCanEnterAreaTag))
    return;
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
