// The pre-order level: a short checkout played from the level's own shots. A customer pushes a
// trolley of three products to the counter and asks for the bill, and the player works through
// five on-screen stage buttons (check the customer, start the machine, scan, print the bill,
// collect the cash). The level drives the scanner, the billing list, the bill and the payment
// itself instead of the cash counter manager, pays a fixed 2200 and opens the level-complete
// popup directly, without the finish sequence (no interstitial, no rate popup).
//
// The player stands at the till, where the shot of the customer sees the player's line, and
// cannot walk off while the shots play.
#pragma once

#include <string>
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "game/core/Level.h"

namespace game {

class AiCharHandler;
class BarCodeScaner;

class Level_Preorder : public Level {
 public:
  static constexpr int32_t kPreorderPayment = 2200;
  static constexpr size_t kShotCount = 9;
  static constexpr size_t kTrollyItemCount = 3;
  static constexpr const char* kCustomerLine = "Hi i need to check out please make bill for me!";
  static constexpr const char* kPlayerLine = "Hi! Lets See what you have bought";

  eng::Ref<BarCodeScaner> barCodeScaner;
  std::vector<eng::Ref<eng::VirtualCamera>> level1Cams;  // the nine shots
  eng::Ref<AiCharHandler> customer;
  float customerWalkinTime = 10;
  eng::Ref<eng::GameObject> customerEndposition;
  std::vector<eng::Ref<eng::GameObject>> trollyItems;  // set in the trolley on load
  eng::Ref<eng::GameObject> screenItemsText;
  eng::Ref<eng::GameObject> billRecept;
  eng::Ref<eng::GameObject> itemsInitPosition;
  eng::Ref<eng::GameObject> itemsCentorPosition;
  eng::Ref<eng::GameObject> itemsEndPosition;
  eng::Ref<eng::GameObject> thanksMsg;
  eng::Ref<eng::GameObject> confetiRainbow;
  eng::Ref<eng::Button> CheckCustomerBtn;
  eng::Ref<eng::Button> machineStartIndicator;
  eng::Ref<eng::Button> scannerBtn;
  eng::Ref<eng::Button> generateBillBtn;
  eng::Ref<eng::Button> collectCashBtn;

  // Every reference the script uses, nine shots, three trolley products and a trolley to carry
  // them, and the scene's managers it talks to.
  std::vector<std::string> TemplateProblems() const override;

 protected:
  void OnAwake() override;
  void OnEnabl() override {}
  void OnStart() override;
  eng::Routine StartLevel() override;

 private:
  eng::Routine CustomerComesToTheCounter();
  eng::Routine GreetAndScan();
  eng::Routine BillAndPayment();
  void Shot(size_t index, float blendSeconds) { Level::Shot(level1Cams, index, blendSeconds); }
  void LayOutTrollyItems();

  eng::tween::Tween checkCustomerPulse_;
};

}  // namespace game
