// One full-screen ad's life on the timeline: open or fail, click, countdown and reward, close.
#include "sdk/ads/FullScreenPlayback.h"

#include <memory>

namespace sdk {

namespace {

// Plays one ad as a chain of timeline jobs: Begin schedules Open, which takes the screen and then
// schedules the click, the end of the countdown and the viewer's close. The jobs and the close
// callback hold shared pointers to the playback, so it lives until the last of them is gone.
// closed_ lets Close take effect once and silences a later click or countdown end; countdownOver_
// decides whether a reward is due.
class Playback : public std::enable_shared_from_this<Playback> {
 public:
  Playback(StandInTimeline& timeline, AdScreen& screen, const FullScreenBehaviour& behaviour,
           FullScreenAdView view, PlaybackHooks hooks)
      : timeline_(timeline),
        screen_(screen),
        behaviour_(behaviour),
        view_(std::move(view)),
        hooks_(std::move(hooks)) {}

  void Begin() {
    timeline_.After(behaviour_.showDelay, [self = shared_from_this()] { self->Open(); });
  }

 private:
  void Open() {
    if (!behaviour_.showError.empty()) return Tell(hooks_.failedToShow, behaviour_.showError);
    auto self = shared_from_this();
    // The screen gets its own way into Close, and token_ names this showing in the later
    // MarkClosable and Close calls. A refusal ends the playback with failedToShow alone, as no
    // further job is scheduled yet.
    if (!screen_.Open(
            view_, behaviour_.length, [self] { self->Close(); }, token_))
      return Tell(hooks_.failedToShow, std::string("Another ad is already showing."));
    Tell(hooks_.opened);
    if (behaviour_.clickAfter >= 0) timeline_.After(behaviour_.clickAfter, [self] { self->Click(); });
    // Scheduled before the viewer's close because jobs due at the same time run in scheduling
    // order. With length 5 and closeDelay 0 both fall due 5 s after opening, and the countdown
    // must end first for the reward to be earned.
    timeline_.After(behaviour_.length, [self] { self->EndCountdown(); });
    switch (behaviour_.viewer) {
      case Viewer::Watch: return CloseAfter(behaviour_.length + behaviour_.closeDelay);
      case Viewer::CloseEarly: return CloseAfter(behaviour_.closeAfter);
      case Viewer::Skip: return CloseAfter(0);
      case Viewer::Player: return;  // the overlay's close button
    }
  }

  void CloseAfter(double seconds) {
    timeline_.After(seconds, [self = shared_from_this()] { self->Close(); });
  }

  void Click() {
    if (!closed_) Tell(hooks_.clicked);
  }

  void EndCountdown() {
    if (closed_) return;
    countdownOver_ = true;
    screen_.MarkClosable(token_);
    if (behaviour_.rewardOrder == RewardOrder::BeforeClose) ReportRewards();
  }

  void Close() {
    if (closed_) return;
    closed_ = true;
    screen_.Close(token_);
    if (hooks_.closed) hooks_.closed(countdownOver_);
    if (countdownOver_ && behaviour_.rewardOrder == RewardOrder::AfterClose) ReportRewards();
  }

  void ReportRewards() {
    for (int i = 0; i < behaviour_.rewardReports; ++i) Tell(hooks_.rewardEarned);
  }

  template <class F, class... Args>
  static void Tell(const F& hook, Args&&... args) {
    if (hook) hook(std::forward<Args>(args)...);
  }

  StandInTimeline& timeline_;
  AdScreen& screen_;
  FullScreenBehaviour behaviour_;
  FullScreenAdView view_;
  PlaybackHooks hooks_;
  uint64_t token_ = 0;
  bool countdownOver_ = false;
  bool closed_ = false;
};

}  // namespace

void PlayFullScreenAd(StandInTimeline& timeline, AdScreen& screen, const FullScreenBehaviour& behaviour,
                      FullScreenAdView view, PlaybackHooks hooks) {
  // Begin calls shared_from_this, so the playback must already be owned by a shared pointer.
  std::make_shared<Playback>(timeline, screen, behaviour, std::move(view), std::move(hooks))->Begin();
}

}  // namespace sdk
