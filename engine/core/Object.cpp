/*
 * Creates an object's tracker on demand and nulls its target on destruction, which empties the
 * handles sharing it.
 */
#include "engine/core/Object.h"

namespace eng {

Object::~Object() {
  if (tracker_) tracker_->target = nullptr;
}

const std::shared_ptr<detail::Tracker>& Object::Tracker() const {
  if (!tracker_) tracker_ = std::make_shared<detail::Tracker>(detail::Tracker{const_cast<Object*>(this)});
  return tracker_;
}

}  // namespace eng
