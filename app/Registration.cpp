/*
 * Fills the process-wide component registry with the engine's types and then the game's, one call
 * per module, and does so only on the first call.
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
#include "game/characters/CharactersTypes.h"
#include "game/checkout/CheckoutTypes.h"
#include "game/core/CoreTypes.h"
#include "game/interaction/InteractionTypes.h"
#include "game/levels/LevelsTypes.h"
#include "game/presentation/PresentationTypes.h"
#include "game/services/AdsTypes.h"
#include "game/services/ServicesTypes.h"
#include "game/ui/UiTypes.h"

namespace app {

void RegisterAllTypes() {
  // Later calls return at once. The flag is a plain bool, so two threads must not make the first
  // call together.
  static bool done = false;
  if (done) return;
  done = true;
  auto& registry = eng::data::ComponentRegistry::Global();
  // These ten engine calls match RegisterEngineTypes in content and order; an engine module added
  // to one list has to be added to the other.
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
  game::RegisterCoreTypes(registry);
  game::RegisterCheckoutTypes(registry);
  game::RegisterInteractionTypes(registry);
  game::RegisterCharactersTypes(registry);
  game::RegisterPresentationTypes(registry);
  game::RegisterServicesTypes(registry);
  game::RegisterAdsTypes(registry);
  // Separate from eng::RegisterUiTypes above, which shares the name but registers the engine's
  // types.
  game::RegisterUiTypes(registry);
  game::RegisterLevelsTypes(registry);
}

}  // namespace app
