// Writes a recording's lines on a thread of its own, so the game's thread only copies a frame's
// few numbers and events into a small ring (no formatting, no allocation, no system call). The
// writer takes what the ring holds every two milliseconds, and at once when it is half full;
// each line it takes goes straight into the shared map of the file, so a kill of the program
// keeps every line the writer has taken and loses at most the frames handed over in the last
// two milliseconds (at 60 frames a second, the last frame).
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "app/replay/SessionFile.h"

namespace app::replay {

class SessionWriterThread {
 public:
  // Starts the writer; `writer` is open, its start written.
  explicit SessionWriterThread(SessionWriter writer);
  SessionWriterThread(const SessionWriterThread&) = delete;
  SessionWriterThread& operator=(const SessionWriterThread&) = delete;
  // Takes what is left and stops, leaving the file without an end, as a crash would.
  ~SessionWriterThread();

  // Hands a frame's line over; waits only while the ring is full.
  void Hand(const SessionFrame& frame);
  void HandCheckpoint(int64_t frame, double time, uint64_t digest);
  // Takes what is left, writes the end and closes the file.
  void Finish(const Checkpoint& end);
  // The lines the writer has taken: they are in the file.
  int64_t taken() const { return taken_.load(std::memory_order_acquire); }

 private:
  static constexpr size_t kSlots = 1024;

  // A checkpoint, or a frame's start and first event, or another of the frame's events: one
  // cache line, which the game's thread fills and the writer reads once.
  struct alignas(64) Slot {
    enum class Kind : uint8_t { Frame, MoreEvents, Checkpoint } kind = Kind::Frame;
    bool hasEvent = false, hasStep = false, hasSize = false;
    uint32_t events = 0;  // the frame's events in all its slots
    int64_t frame = 0;
    double time = 0;
    uint64_t digest = 0;
    float step = 0;
    int width = 0, height = 0;
    eng::InputEvent event;
  };
  static_assert(sizeof(Slot) == 64);

  // The game's side.
  Slot& Claim();
  void Publish();
  void Stop();
  // The writer's side.
  void Run();
  void TakeAll();
  void Take(const Slot& slot);

  SessionWriter writer_;
  std::array<Slot, kSlots> ring_;
  uint64_t claimed_ = 0;                           // the game's: slots filled, handed over or not
  alignas(64) std::atomic<uint64_t> handed_ = 0;   // slots the writer may take
  alignas(64) std::atomic<uint64_t> freed_ = 0;    // slots the writer is done with
  std::atomic<int64_t> taken_ = 0;
  std::atomic<bool> wakeAsked_ = false;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;      // under mutex_
  SessionFrame building_;  // the writer's: the frame whose slots it is taking
  uint32_t missing_ = 0;   // events of building_ still to take
  Checkpoint checkpoint_;  // the writer's, kept so its digest text keeps its room
  std::thread thread_;     // last: it starts once everything above is made
};

}  // namespace app::replay
