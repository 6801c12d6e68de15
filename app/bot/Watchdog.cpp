/*
 * A changed summary restarts the wait but does not rearm a watchdog that has already fired.
 */
#include "app/bot/Watchdog.h"

namespace app::bot {

bool Watchdog::Observe(const std::string& summary, double now) {
  if (!seen_ || summary != summary_) {
    seen_ = true;
    summary_ = summary;
    lastChange_ = now;
    return false;
  }
  if (fired_ || now - lastChange_ < limit_) return false;
  fired_ = true;
  return true;
}

}  // namespace app::bot
