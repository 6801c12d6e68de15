// Registers the game services' scene-settable components.
#include "game/services/ServicesTypes.h"

#include "engine/data/Registry.h"
#include "game/services/GAScript.h"

namespace game {

void RegisterServicesTypes(eng::data::ComponentRegistry& registry) {
  registry.Register<GAScript>("GAScript").Method("SendEvent", &GAScript::SendEvent);
}

}  // namespace game
