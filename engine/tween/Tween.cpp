// The handles: each call finds its tween through the manager and does nothing once it is gone.
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace eng::tween {

namespace {
// Implements handles that hold nothing but a TweenId and look their tween up again on every call.
// Settings go through Edit, which writes straight into the slot that SlotOf finds, and queries
// read that slot. Playback, From and sequence building go through WithManager to the TweenManager,
// which does the work. No slot pointer outlives a call, so a handle whose tween is gone gets null
// and its setting or query falls through to a neutral result.
detail::TweenSlot* SlotOf(TweenId id) {
  TweenManager* manager = TweenManager::Of(id);
  return manager ? manager->Find(id) : nullptr;
}

// Checks only that the manager exists. Unlike Edit, it passes on the id without finding the slot,
// so the id of an ended tween still reaches the manager's method.
template <class Action>
void WithManager(TweenId id, Action action) {
  if (TweenManager* manager = TweenManager::Of(id)) action(*manager);
}

// Changes the settings of the handle's tween, if it is alive, and returns the handle.
template <class Self, class Change>
const Self& Edit(const TweenControls<Self>& handle, Change change) {
  // The change runs before Edit returns, which is why the callers' lambdas may capture their
  // parameters by reference.
  if (detail::TweenSlot* s = SlotOf(handle.id())) change(*s);
  // Valid because each handle class derives from TweenControls of itself. The reference is to the
  // handle the call was made on, so a chain started on a temporary must be copied to be kept
  // beyond the statement.
  return static_cast<const Self&>(handle);
}
}  // namespace

template <class Self>
const Self& TweenControls<Self>::SetEase(Ease ease) const {
  return Edit(*this, [&](detail::TweenSlot& s) {
    s.ease = ease;
    // This flag decides between the two kinds of easing, so the last SetEase call wins; a curve
    // set earlier stays stored but is not selected.
    s.customEase = false;
  });
}

template <class Self>
const Self& TweenControls<Self>::SetEase(const Curve& curve) const {
  return Edit(*this, [&](detail::TweenSlot& s) {
    s.curve = curve;
    s.customEase = true;
  });
}

template <class Self>
const Self& TweenControls<Self>::SetDelay(float seconds) const {
  // Negative delays count as none: -0.5 becomes 0.
  return Edit(*this, [&](detail::TweenSlot& s) { s.delay = std::max(0.0f, seconds); });
}

template <class Self>
const Self& TweenControls<Self>::SetLoops(int loops, LoopType type) const {
  return Edit(*this, [&](detail::TweenSlot& s) {
    // Every negative count becomes -1, the one mark for endless, and 0 is raised to a single pass:
    // -3 gives -1, 0 gives 1, 5 stays 5.
    s.loops = loops < 0 ? -1 : std::max(1, loops);
    s.loopType = type;
    // An endless part would leave its sequence's timeline without a finite length. This catches
    // only a tween that already has a parent when SetLoops is called.
    if (s.loops < 0 && s.parent != detail::kNoParent) {
      Log::Error("tween: a tween without end plays once inside a sequence");
      s.loops = 1;
    }
  });
}

template <class Self>
const Self& TweenControls<Self>::SetRelative(bool relative) const {
  return Edit(*this, [&](detail::TweenSlot& s) { s.relative = relative; });
}

template <class Self>
const Self& TweenControls<Self>::SetUpdate(bool realTime) const {
  return Edit(*this, [&](detail::TweenSlot& s) { s.realTime = realTime; });
}

template <class Self>
const Self& TweenControls<Self>::SetAutoKill(bool autoKill) const {
  return Edit(*this, [&](detail::TweenSlot& s) { s.autoKill = autoKill; });
}

template <class Self>
const Self& TweenControls<Self>::SetLink(Ref<Object> owner) const {
  return Edit(*this, [&](detail::TweenSlot& s) {
    // Has to be read before the move below, which may leave owner empty. A null owner clears the
    // flag and so removes an earlier link.
    s.hasLink = owner != nullptr;
    s.link = std::move(owner);
  });
}

template <class Self>
const Self& TweenControls<Self>::OnStart(std::function<void()> callback) const {
  // Each event has room for one callback: a second call replaces the first, and an empty function
  // removes it.
  return Edit(*this, [&](detail::TweenSlot& s) { s.onStart = std::move(callback); });
}

template <class Self>
const Self& TweenControls<Self>::OnUpdate(std::function<void()> callback) const {
  return Edit(*this, [&](detail::TweenSlot& s) { s.onUpdate = std::move(callback); });
}

template <class Self>
const Self& TweenControls<Self>::OnComplete(std::function<void()> callback) const {
  return Edit(*this, [&](detail::TweenSlot& s) { s.onComplete = std::move(callback); });
}

template <class Self>
const Self& TweenControls<Self>::OnKill(std::function<void()> callback) const {
  // If the tween is already gone, the callback is dropped without running, so it has to be set
  // while the tween lives.
  return Edit(*this, [&](detail::TweenSlot& s) { s.onKill = std::move(callback); });
}

template <class Self>
void TweenControls<Self>::Play() const {
  WithManager(id_, [&](TweenManager& m) { m.Play(id_); });
}

template <class Self>
void TweenControls<Self>::Pause() const {
  WithManager(id_, [&](TweenManager& m) { m.Pause(id_); });
}

template <class Self>
void TweenControls<Self>::Rewind() const {
  WithManager(id_, [&](TweenManager& m) { m.Rewind(id_); });
}

template <class Self>
void TweenControls<Self>::Restart() const {
  WithManager(id_, [&](TweenManager& m) { m.Restart(id_); });
}

template <class Self>
void TweenControls<Self>::Complete() const {
  WithManager(id_, [&](TweenManager& m) { m.Complete(id_); });
}

template <class Self>
void TweenControls<Self>::Kill(bool complete) const {
  WithManager(id_, [&](TweenManager& m) { m.Kill(id_, complete); });
}

// Only the slot's existence counts, so a paused tween is active, and so is a completed one kept by
// SetAutoKill(false).
template <class Self>
bool TweenControls<Self>::IsActive() const {
  return SlotOf(id_) != nullptr;
}

template <class Self>
bool TweenControls<Self>::IsPlaying() const {
  const auto* s = SlotOf(id_);
  // The delay is not looked at, so a tween still waiting for its first pass can count as playing.
  return s && !s->paused && !s->completed;
}

template <class Self>
bool TweenControls<Self>::IsComplete() const {
  const auto* s = SlotOf(id_);
  // False can also mean the tween is gone: with auto-kill on, it goes away on completing, so use
  // OnComplete to learn of its end.
  return s && s->completed;
}

template <class Self>
float TweenControls<Self>::Duration() const {
  const auto* s = SlotOf(id_);
  // Returns 0 for a tween that is gone.
  return s ? static_cast<float>(s->PassLength()) : 0.0f;
}

template <class V>
const TweenOf<V>& TweenOf<V>::From() const {
  // The null pointer tells StartFrom that no start value was given, which selects the from-tween
  // form; the overload below passes a value.
  WithManager(this->id(), [&](TweenManager& m) { m.StartFrom<V>(this->id(), nullptr); });
  return *this;
}

template <class V>
const TweenOf<V>& TweenOf<V>::From(V start) const {
  // Points at this call's own parameter, so the pointer is good only until StartFrom returns.
  WithManager(this->id(), [&](TweenManager& m) { m.StartFrom<V>(this->id(), &start); });
  return *this;
}

using Placement = TweenManager::Placement;

const Sequence& Sequence::Append(const Tween& tween) const {
  // The manager is found from the sequence's id, not the added tween's; an empty sequence handle
  // therefore leaves the tween untouched.
  WithManager(id(), [&](TweenManager& m) { m.AddToSequence(id(), tween.id(), Placement::Append); });
  return *this;
}

const Sequence& Sequence::Join(const Tween& tween) const {
  WithManager(id(), [&](TweenManager& m) { m.AddToSequence(id(), tween.id(), Placement::Join); });
  return *this;
}

const Sequence& Sequence::Insert(float seconds, const Tween& tween) const {
  WithManager(id(), [&](TweenManager& m) { m.AddToSequence(id(), tween.id(), Placement::At, seconds); });
  return *this;
}

const Sequence& Sequence::AppendInterval(float seconds) const {
  WithManager(id(), [&](TweenManager& m) { m.AddInterval(id(), seconds); });
  return *this;
}

const Sequence& Sequence::AppendCallback(std::function<void()> callback) const {
  // Moving out of the capture is fine because WithManager runs the action at most once.
  WithManager(id(), [&](TweenManager& m) { m.AddCallback(id(), std::move(callback), Placement::Append); });
  return *this;
}

const Sequence& Sequence::InsertCallback(float seconds, std::function<void()> callback) const {
  WithManager(id(),
              [&](TweenManager& m) { m.AddCallback(id(), std::move(callback), Placement::At, seconds); });
  return *this;
}

// The template bodies are visible only in this source file, so other sources link against these
// instantiations. A new value type needs a line in both groups, since instantiating TweenOf<V>
// does not instantiate the members of its base TweenControls<TweenOf<V>>.
template class TweenControls<Tween>;
template class TweenControls<Sequence>;
template class TweenControls<TweenOf<float>>;
template class TweenControls<TweenOf<Vec3>>;
template class TweenControls<TweenOf<Quat>>;
template class TweenControls<TweenOf<Color>>;
template class TweenOf<float>;
template class TweenOf<Vec3>;
template class TweenOf<Quat>;
template class TweenOf<Color>;

}  // namespace eng::tween
