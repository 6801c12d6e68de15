// The checkout, a scene singleton. A level sends a customer with a filled basket to a counter and
// lists what was bought; the player uses the counter, the scripted twin takes the seat, and the
// player drives the sequence through five on-screen buttons under cinematic shots: check the
// customer, start the machine, scan each product onto the billing screen, print the bill,
// collect the cash. The bill total is paid into the wallet once per checkout, a thank-you shows,
// and DoneWithCustomer tells the level. A seated player serves further customers through
// StartCheckOutProcessMEthod.
//
// Button callbacks capture only `this` and look things up when they run: GCC 12 destroys a
// closure with captures twice when it is made inside a co_await expression.
//
// Counter use is ignored while the player is seated or a checkout runs, and the counter's area
// goes off on seating, so a second interaction cannot start a second checkout.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "game/checkout/CashCounterInfo.h"
#include "game/checkout/ProductDetail.h"
#include "game/core/Singleton.h"

namespace game {

class AiCharHandler;
class BarCodeScaner;
class CinCamHandler;
class PlayerManager;

class CashCounterManager : public Singleton<CashCounterManager> {
 public:
  static constexpr const char* kGreeting = "Hi! Lets See what you have bought";
  static constexpr float kBillLocalHeight = 4.9f;  // the bill out of the printer, in its frame
  static constexpr float kScanSeconds = 4;

  int nextProductIndex = 0;
  std::vector<eng::Ref<CashCounterInfo>> cashcounters;  // the index is the counter id
  eng::Ref<eng::GameObject> generatedBill;
  std::vector<eng::Ref<eng::GameObject>> counterInterectCams;  // 4 shots
  std::vector<eng::Ref<eng::GameObject>> activitiesCam;        // 4 shots
  eng::Ref<eng::GameObject> thanksMsg;
  eng::Ref<eng::Button> CheckCustomerBtn;
  eng::Ref<eng::Button> machineStartIndicator;
  eng::Ref<eng::Button> scannerBtn;
  eng::Ref<eng::Button> generateBillBtn;
  eng::Ref<eng::Button> collectCashBtn;
  eng::Ref<eng::GameObject> cashObj;
  bool DoneWithCustomer = false;
  eng::Ref<AiCharHandler> currentCustomer;
  std::vector<ProductId> currentcustomerproduct;
  eng::Vec3 billDefaultPos;
  eng::Quat billDefaultRotation;
  int totalCashAmount = 0;
  int currentCounterInUse = 0;
  eng::Ref<PlayerManager> pM;
  eng::Ref<game::CinCamHandler> cch;

  // Arms counter `id`: its interaction area and navigation marker appear, and a player who has
  // left the seat may take it again.
  void EnableCounterForInterection(int id);
  // The next customer for a player who is already seated.
  void StartCheckOutProcessMEthod();
  void InterectedWithCounter(int counterId);
  void AddScanedItem(const ProductDetail& detail);

  eng::Routine SwitchToCounterView();
  eng::Routine StartCheckOutProcess();
  eng::Routine StartScanning();
  eng::Routine StartBilling();
  eng::Routine ButtonPressAction(eng::Ref<eng::Button> button, std::function<void()> callback);

  bool IsSeated() const { return seated_; }
  bool IsServing() const { return serving_; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  CashCounterInfo* CurrentCounter() const;
  AiCharHandler* Twin() const;
  BarCodeScaner* Scanner() const;
  void SetShot(const std::vector<eng::Ref<eng::GameObject>>& shots, size_t index, float blendSeconds);
  // The products in the customer's basket, in sibling order, shown or hidden.
  std::vector<eng::Ref<eng::GameObject>> BasketProducts() const;
  // The catalogue record of the i-th product bought; the empty record past the list.
  ProductDetail BoughtProduct(size_t i) const;
  eng::Routine ScanProduct(eng::Ref<eng::GameObject> product, size_t i);
  eng::Routine CollectCash();

  bool seated_ = false;
  bool serving_ = false;  // a checkout runs: from the first button to DoneWithCustomer
  eng::tween::Tween checkCustomerPulse_;
};

}  // namespace game
