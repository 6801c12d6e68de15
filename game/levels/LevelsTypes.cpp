#include "game/levels/LevelsTypes.h"

#include "game/levels/Level2.h"

namespace game {

void RegisterLevelsTypes(eng::data::ComponentRegistry& registry) {
  const eng::data::TypeInfo& level = *registry.Find("Level");
  registry.Register<Level2>("Level2")
      .Inherits(level)
      .Field("storeOpeningIndicator", &Level2::storeOpeningIndicator)
      .Field("playerDialoguePos", &Level2::playerDialoguePos)
      .Field("customer1", &Level2::customer1)
      .Field("customer1Paths", &Level2::customer1Paths)
      .Field("counterIndicator", &Level2::counterIndicator)
      .Field("customerproductIds", &Level2::customerproductIds)
      .Field("skip", &Level2::skip);
}

}  // namespace game
