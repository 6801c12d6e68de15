/*
 * Fills a registry that the caller supplies with the component types of the engine's modules, one
 * call per module, and leaves the game's types out.
 */
#include "app/Registration.h"
#include "engine/audio/AudioTypes.h"
#include "engine/camera/CameraTypes.h"
#include "engine/character/AnimatorTypes.h"
#include "engine/character/CharacterTypes.h"
#include "engine/data/Registry.h"
#include "engine/nav/NavTypes.h"
#include "engine/paths/PathTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/UiTypes.h"

namespace app {

// Unlike RegisterAllTypes, this keeps no record of earlier calls, so a second call registers
// everything into the given registry again.
void RegisterEngineTypes(eng::data::ComponentRegistry& registry) {
  eng::RegisterPhysicsTypes(registry);
  eng::RegisterCameraTypes(registry);
  eng::RegisterTweenTypes(registry);
  eng::RegisterUiTypes(registry);
  eng::RegisterAudioTypes(registry);
  eng::RegisterNavTypes(registry);
  eng::RegisterPathTypes(registry);
  eng::RegisterAnimatorTypes(registry);
  eng::RegisterCharacterTypes(registry);
  eng::RegisterRenderTypes(registry);
}

}  // namespace app
