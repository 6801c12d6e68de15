#include "app/Registration.h"

#include "engine/data/Registry.h"
#include "game/characters/CharactersTypes.h"
#include "game/characters/CrowdTypes.h"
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
  static bool done = false;
  if (done) return;
  done = true;
  auto& registry = eng::data::ComponentRegistry::Global();
  RegisterEngineTypes(registry);
  game::RegisterCoreTypes(registry);
  game::RegisterCheckoutTypes(registry);
  game::RegisterCrowdTypes(registry);
  game::RegisterInteractionTypes(registry);
  game::RegisterCharactersTypes(registry);
  game::RegisterPresentationTypes(registry);
  game::RegisterServicesTypes(registry);
  game::RegisterAdsTypes(registry);
  game::RegisterUiTypes(registry);
  game::RegisterLevelsTypes(registry);
}

}  // namespace app
