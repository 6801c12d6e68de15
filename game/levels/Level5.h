// Level 5, the delivery: the delivery service phones to announce the goods; the player walks to
// the storage room, opens its door, opens the back-door shutter for the truck, collects the
// boxes from the truck and pays the delivery charge from the wallet (which may go below zero).
// The level starts in the player's own view.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/Level.h"
#include "game/presentation/CellPhoneConversation.h"
#include "game/ui/CashFly.h"

namespace game {

class Level5 : public Level {
 public:
  static constexpr int32_t kDeliveryCharges = 1000;
  static constexpr size_t kShutterShot = 0;
  static constexpr size_t kClosingShot = 1;
  static constexpr float kShutterSeconds = 12;

  eng::Ref<CellPhoneConversation> cellPhoneConversation;
  eng::Ref<eng::GameObject> storeIndicator;
  eng::Ref<eng::GameObject> backDoorIndicator;
  eng::Ref<CashFly> collectedFlyAnimation;  // the level's own marker, flown once the boxes are in
  int32_t deliveryCharges = kDeliveryCharges;
  eng::Ref<eng::GameObject> deliveredBoxes;

  // The phone panel, both markers with their areas, the flying marker, the delivered boxes, two
  // shots, the shutter's animation and the truck's boxes (collectable, each an interactable).
  std::vector<std::string> TemplateProblems() const override;

 protected:
  void OnAwake() override {}
  void OnEnabl() override;
  void OnStart() override { StartWithPlayerView(); }
  eng::Routine StartLevel() override;

 private:
  eng::Routine TakeTheCall();
  eng::Routine OpenTheBackDoor();
  eng::Routine CollectTheDelivery();
};

}  // namespace game
