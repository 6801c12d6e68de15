// The stand-ins' timeline: a heap of due jobs, run on the worker thread as the frame advances it.
#include "sdk/ads/StandInTimeline.h"

#include <algorithm>

namespace sdk {

namespace {

// Due times come from sums of frame steps; a small tolerance keeps "after 0.5 s" from slipping
// a frame on rounding.
constexpr double kTimeEpsilon = 1e-6;

bool Later(const auto& a, const auto& b) { return a.due != b.due ? a.due > b.due : a.order > b.order; }

}  // namespace

void StandInTimeline::After(double seconds, std::function<void()> job) {
  std::lock_guard lock(mutex_);
  jobs_.push_back({now_ + std::max(0.0, seconds), nextOrder_++, std::move(job)});
  std::push_heap(jobs_.begin(), jobs_.end(), [](const Job& a, const Job& b) { return Later(a, b); });
}

bool StandInTimeline::TakeNextDue(double now, Job& out) {
  std::lock_guard lock(mutex_);
  if (jobs_.empty() || jobs_.front().due > now + kTimeEpsilon) return false;
  std::pop_heap(jobs_.begin(), jobs_.end(), [](const Job& a, const Job& b) { return Later(a, b); });
  out = std::move(jobs_.back());
  jobs_.pop_back();
  now_ = out.due;
  return true;
}

bool StandInTimeline::AnyDue(double now) const {
  std::lock_guard lock(mutex_);
  return !jobs_.empty() && jobs_.front().due <= now + kTimeEpsilon;
}

void StandInTimeline::AdvanceTo(double now) {
  if (AnyDue(now)) {
    worker_.Post([this, now] {
      Job job;
      while (TakeNextDue(now, job)) job.run();
    });
    worker_.Drain();
  }
  std::lock_guard lock(mutex_);
  now_ = std::max(now_, now);
}

double StandInTimeline::now() const {
  std::lock_guard lock(mutex_);
  return now_;
}

int StandInTimeline::pending() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(jobs_.size());
}

}  // namespace sdk
