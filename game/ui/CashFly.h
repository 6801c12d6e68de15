// The flying-cash effect: the amount paid, with a plus sign (a charge with its minus sign), rises from its rest position and
// fades out over `flyTime`, then the effect's canvas hides again. It pays nothing; the caller
// pays through the wallet. A new flight does not stop one still running.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vec.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace game {

class CashFly : public eng::Component {
 public:
  // The local y the flying element rises to (absolute, not an offset).
  static constexpr float kFlightTopY = 200;

  eng::Ref<eng::Canvas> myRender;
  eng::Ref<eng::Text> amountText;
  eng::Ref<eng::CanvasGroup> bar;  // the flying element: fades and moves
  float flyTime = 1;
  bool showOnlyFly = false;  // keep the text as it is and play only the flight
  eng::Vec3 initialLocalPositon;  // captured on load

  // An amount of 0 leaves the text as it is: the element's own label flies.
  void ShowFlyingCash(int amount);
  void SetCashFlyView(bool v);

 protected:
  void Awake() override;

 private:
  static std::string AmountLabel(int amount);
};

}  // namespace game
