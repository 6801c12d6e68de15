// The stand-ins' shared screen state, guarded for the timeline's thread and the main thread.
#include "sdk/ads/AdScreen.h"

#include <algorithm>

namespace sdk {

// Keeps one slot for a full-screen ad and a list of banners under one mutex, and hands readers a
// copy of both. Open issues a token that MarkClosable and Close must match, so a late Close(1)
// leaves ad 2 open. Tokens and banner ids share one counter.
AdScreenState AdScreen::State() const {
  const double now = timeline_.now();
  std::lock_guard lock(mutex_);
  AdScreenState state;
  state.banners = banners_;
  if (open_) {
    state.fullScreen = open_->view;
    // The end time is fixed by Open: an end at 12 read at 9.5 gives 2.5, and a passed end gives 0.
    state.fullScreen->secondsLeft = std::max(0.0, open_->endsAt - now);
  }
  return state;
}

void AdScreen::PressClose() {
  std::lock_guard lock(mutex_);
  // The handler is queued, not called here: mutex_ is held and not recursive, so a direct call
  // that reached Close would lock it twice.
  if (open_ && open_->view.closable && open_->onClosePressed) timeline_.After(0, open_->onClosePressed);
}

bool AdScreen::Open(FullScreenAdView view, double length, std::function<void()> onClosePressed,
                    uint64_t& token) {
  const double now = timeline_.now();
  std::lock_guard lock(mutex_);
  if (open_) return false;
  token = nextId_++;
  open_ = OpenAd{token, std::move(view), now + length, std::move(onClosePressed)};
  return true;
}

void AdScreen::MarkClosable(uint64_t token) {
  std::lock_guard lock(mutex_);
  if (open_ && open_->token == token) open_->view.closable = true;
}

void AdScreen::Close(uint64_t token) {
  std::lock_guard lock(mutex_);
  if (open_ && open_->token == token) open_.reset();
}

uint64_t AdScreen::AddBanner(BannerAdView view) {
  std::lock_guard lock(mutex_);
  view.id = nextId_++;
  banners_.push_back(view);
  return view.id;
}

void AdScreen::RemoveBanner(uint64_t id) {
  std::lock_guard lock(mutex_);
  std::erase_if(banners_, [id](const BannerAdView& b) { return b.id == id; });
}

}  // namespace sdk
