/*
 * Submit and the background loop exchange a single text slot under one mutex; one condition
 * variable wakes the loop, the other tells Flush that it has gone idle.
 */
#include "engine/core/PrefWriter.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"

namespace eng {

PrefWriter::PrefWriter(std::filesystem::path target) : target_(std::move(target)), thread_([this] { Loop(); }) {}

PrefWriter::~PrefWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void PrefWriter::Submit(std::string text) {
  {
    std::lock_guard lock(mutex_);
    waiting_ = std::move(text);
  }
  wake_.notify_one();
}

void PrefWriter::Flush() {
  std::unique_lock lock(mutex_);
  // A text being written has already left waiting_, so without writing_ this would return before
  // the file is replaced.
  idle_.wait(lock, [this] { return !waiting_ && !writing_; });
}

void PrefWriter::Loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || waiting_; });
    if (!waiting_) return;  // stopping, nothing left
    std::string text = std::move(*waiting_);
    waiting_.reset();
    writing_ = true;
    // The lock is not held during the disk write, so Submit can store a newer text meanwhile.
    lock.unlock();
    std::string problem = ReplaceFileAtomically(target_, text);
    if (!problem.empty()) Log::Error("Preferences '" + target_.string() + "' could not be saved: " + problem + ".");
    lock.lock();
    writing_ = false;
    if (!waiting_) idle_.notify_all();
  }
}

}  // namespace eng
