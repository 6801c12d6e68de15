/*
 * Describes AnimatorController as a record of its three fields, then Animator with that record as
 * its field and Play as a method callable by name.
 */
#include "engine/character/AnimatorTypes.h"

#include "engine/character/Animator.h"

namespace eng {

void RegisterAnimatorTypes(data::ComponentRegistry& registry) {
  registry.Record<AnimatorController>("AnimatorController")
      .Field("name", &AnimatorController::name)
      .Field("states", &AnimatorController::states)
      .Field("layers", &AnimatorController::layers);
  registry.Register<Animator>("Animator")
      .Field("controller", &Animator::controller)
      .Method("Play", &Animator::Play);
}

}  // namespace eng
