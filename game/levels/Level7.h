// Level 7, two customers waiting at the counter: a man with a trolley and a woman with a
// basket came in while the manager was in the storage room. The player checks out the man, who
// leaves through the front doors, and, still seated, the woman, who steps up to the counter.
//
// With `skip` set the level opens with the waiting customers' short scene (their two lines and
// the instructions); clear, it goes straight to the counter.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/characters/AiCharHandler.h"
#include "game/checkout/ProductDetail.h"
#include "game/core/Level.h"

namespace game {

class Level7 : public Level {
 public:
  static constexpr size_t kShots = 2;  // the waiting customers, then closer on them

  eng::Ref<AiCharHandler> female_2;  // the second customer, with a basket
  eng::Ref<AiCharHandler> male_2;    // the first customer, with a trolley
  eng::Ref<eng::GameObject> storeOutSidePoint;     // where the man walks after paying
  eng::Ref<eng::GameObject> femlaeCounterPosition;  // where the woman stands to be served
  std::vector<ProductId> maleCustomersProductIds;
  std::vector<ProductId> femaleCustomersProductIds;
  bool skip = false;

  // Both customers with their speech bubbles and agents, the trolley and the basket holding
  // the products of their lists, the two places and, with `skip`, the two shots.
  std::vector<std::string> TemplateProblems() const override;

 protected:
  void OnAwake() override {}
  void OnEnabl() override {}
  void OnStart() override;
  eng::Routine StartLevel() override;

 private:
  // The customers at the counter, the man with his trolley let go, both bubbles at the counter.
  eng::Routine CustomersWaitAtTheCounter();
  // The two lines under the level's shots, then the instructions.
  eng::Routine WaitingCustomersScene();
  // The man leaves the store and the woman steps up; her checkout starts once she is there.
  eng::Routine WomanStepsUp();
};

}  // namespace game
