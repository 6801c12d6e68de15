// The world's tween manager (`world.Service<TweenManager>()`): owns every tween in a pool and
// advances the running ones once per frame, after routines and delayed calls. Advancing
// allocates nothing. Callbacks may make, kill and control tweens while the manager advances:
// tweens made during a frame first advance in the next one, and a killed tween's slot is reused
// only once the current pass is over. Handles (Tween.h) reach their tween through the manager.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSlot.h"

namespace eng {
class World;
}

namespace eng::tween {

class TweenManager final : public FrameSystem {
 public:
  explicit TweenManager(World& world);
  ~TweenManager() override;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // The manager that made `id`, if it still exists.
  static TweenManager* Of(TweenId id);

  void OnAfterUpdate() override;

  // Tweens alive at the top level (sequences count once), paused and completed ones included.
  int Count() const;

  // --- used by the handles and the functions that make tweens --------------------------------
  // A new playing tween bound to `target` (when not null) that the driver changes.
  TweenId Add(detail::Driver driver, float duration, Object* target, Ease ease);
  // The slot of a live tween; nullptr for an ended one or one whose bound object is gone (which
  // then ends silently).
  detail::TweenSlot* Find(TweenId id);

  void Play(TweenId id);
  void Pause(TweenId id);
  void Rewind(TweenId id);
  void Restart(TweenId id);
  void Complete(TweenId id);
  void Kill(TweenId id, bool complete);
  // Makes a from-tween (TweenOf::From): from `*start`, or from the end value when null.
  template <class V>
  void StartFrom(TweenId id, const V* start);

  // Building sequences; each logs an error and does nothing when the sequence already plays.
  enum class Placement { Append, Join, At };
  void AddToSequence(TweenId sequence, TweenId tween, Placement placement, double at = 0);
  void AddCallback(TweenId sequence, std::function<void()> callback, Placement placement, double at = 0);
  void AddInterval(TweenId sequence, double seconds);

 private:
  struct Running {
    uint32_t slot;
    uint32_t generation;
  };
  // Defers freeing killed slots until the outermost operation that runs callbacks is over.
  class Busy {
   public:
    explicit Busy(TweenManager& m) : manager_(m) { ++manager_.busy_; }
    ~Busy() {
      if (--manager_.busy_ == 0) manager_.FreeKilled();
    }

   private:
    TweenManager& manager_;
  };

  // Slots live in fixed pages, so they stay put while callbacks add more.
  static constexpr uint32_t kPageBits = 8;
  static constexpr uint32_t kPageSize = 1u << kPageBits;
  detail::TweenSlot& slot(uint32_t index) { return pages_[index >> kPageBits][index & (kPageSize - 1)]; }
  const detail::TweenSlot& slot(uint32_t index) const {
    return pages_[index >> kPageBits][index & (kPageSize - 1)];
  }
  uint32_t NewSlot();
  bool Alive(uint32_t index, uint32_t generation) const;
  bool BindingsAlive(uint32_t index);
  detail::TweenSlot* FindTopLevel(TweenId id, const char* operation);
  detail::SequenceTimeline* EditableTimeline(TweenId sequence);

  void Advance(uint32_t index, double seconds);
  void KillIfDone(uint32_t index);
  void Goto(uint32_t index, double position);
  void Render(uint32_t index, double local);
  void RenderTimeline(uint32_t index, double at, int pass);
  void RenderTimelineAt(uint32_t index, double at);
  bool RenderNested(uint32_t sequence, const detail::SequenceTimeline::Entry& entry, double at);
  void RewindNested(uint32_t index);
  void RewindSlot(uint32_t index);
  void Startup(uint32_t index);
  void Fire(uint32_t index, std::function<void()> detail::TweenSlot::*callback);
  void Call(detail::TweenSlot& s, std::function<void()> detail::TweenSlot::*callback);
  void MarkKilled(uint32_t index, bool callbacks);
  void FreeKilled();

  World& world_;
  uint32_t serial_;
  std::vector<std::unique_ptr<detail::TweenSlot[]>> pages_;
  uint32_t slotCount_ = 0;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> killed_;
  std::vector<Running> running_;  // top-level tweens in the order they were made
  int busy_ = 0;
  bool runningChanged_ = false;  // running_ holds ended or nested tweens to drop
};

}  // namespace eng::tween
