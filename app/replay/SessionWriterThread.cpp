#include "app/replay/SessionWriterThread.h"

#include <chrono>
#include <tuple>

#include "app/replay/StateDigest.h"

namespace app::replay {

namespace {
constexpr auto kTakeEvery = std::chrono::milliseconds(2);
}

SessionWriterThread::SessionWriterThread(SessionWriter writer)
    : writer_(std::move(writer)), thread_([this] { Run(); }) {}

SessionWriterThread::~SessionWriterThread() { Stop(); }

void SessionWriterThread::Hand(const SessionFrame& frame) {
  const size_t events = frame.events.size();
  size_t done = 0;
  do {
    Slot& slot = Claim();
    slot.kind = done == 0 ? Slot::Kind::Frame : Slot::Kind::MoreEvents;
    slot.frame = frame.frame;
    slot.events = static_cast<uint32_t>(events);
    slot.hasStep = frame.step.has_value();
    slot.step = frame.step.value_or(0);
    slot.hasSize = frame.size.has_value();
    std::tie(slot.width, slot.height) = frame.size.value_or(std::pair{0, 0});
    slot.hasEvent = done < events;
    if (slot.hasEvent) slot.event = frame.events[done++];
  } while (done < events);
  Publish();
}

void SessionWriterThread::HandCheckpoint(int64_t frame, double time, uint64_t digest) {
  Slot& slot = Claim();
  slot.kind = Slot::Kind::Checkpoint;
  slot.frame = frame;
  slot.time = time;
  slot.digest = digest;
  Publish();
}

void SessionWriterThread::Finish(const Checkpoint& end) {
  Stop();
  writer_.WriteEnd(end);
}

// A full ring hands over what it holds and waits for the writer: nothing is dropped.
SessionWriterThread::Slot& SessionWriterThread::Claim() {
  if (claimed_ - freed_.load(std::memory_order_acquire) == kSlots) {
    Publish();
    while (claimed_ - freed_.load(std::memory_order_acquire) == kSlots) std::this_thread::yield();
  }
  return ring_[claimed_++ % kSlots];
}

void SessionWriterThread::Publish() {
  handed_.store(claimed_, std::memory_order_release);
  if (claimed_ - freed_.load(std::memory_order_relaxed) < kSlots / 2 || wakeAsked_.exchange(true)) return;
  { std::lock_guard lock(mutex_); }  // the writer is either waiting or will see the flag
  wake_.notify_one();
}

void SessionWriterThread::Stop() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void SessionWriterThread::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait_for(lock, kTakeEvery, [this] { return stop_ || wakeAsked_.load(); });
    const bool stopping = stop_;
    wakeAsked_.store(false);
    lock.unlock();
    TakeAll();
    if (stopping) return;  // everything handed before the stop is taken
    lock.lock();
  }
}

void SessionWriterThread::TakeAll() {
  const uint64_t handed = handed_.load(std::memory_order_acquire);
  for (uint64_t at = freed_.load(std::memory_order_relaxed); at < handed; ++at) {
    Take(ring_[at % kSlots]);
    freed_.store(at + 1, std::memory_order_release);
  }
}

void SessionWriterThread::Take(const Slot& slot) {
  if (slot.kind == Slot::Kind::Checkpoint) {
    checkpoint_.frame = slot.frame;
    checkpoint_.time = slot.time;
    checkpoint_.digest = DigestText(slot.digest);
    writer_.WriteCheckpoint(checkpoint_);
    taken_.fetch_add(1, std::memory_order_release);
    return;
  }
  if (slot.kind == Slot::Kind::Frame) {
    building_.frame = slot.frame;
    building_.step = slot.hasStep ? std::optional(slot.step) : std::nullopt;
    building_.size = slot.hasSize ? std::optional(std::pair{slot.width, slot.height}) : std::nullopt;
    building_.events.clear();
    missing_ = slot.events;
  }
  if (slot.hasEvent) {
    building_.events.push_back(slot.event);
    --missing_;
  }
  if (missing_ > 0) return;
  writer_.Write(building_);
  taken_.fetch_add(1, std::memory_order_release);
}

}  // namespace app::replay
