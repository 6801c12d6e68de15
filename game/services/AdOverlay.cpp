// The ad overlay's UI objects, refreshed each frame from the ad services' display.
#include "game/services/AdOverlay.h"

#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/PopupKeys.h"
#include "sdk/ads/AdServices.h"

namespace game {

namespace {

// Mirrors the ad display's state into UI objects once per frame. Awake builds the canvas, a layer
// for banners and a hidden full-screen ad; Update then takes one snapshot of the state, and the
// drawing steps and the audio pause all work from it. Control goes back the other way only through
// the close button, which tells the display. The overlay never hides an ad by itself: it
// disappears when a later snapshot no longer holds it.
const char* FormatName(sdk::AdFormat format) {
  switch (format) {
    case sdk::AdFormat::Banner: return "banner";
    case sdk::AdFormat::Interstitial: return "interstitial";
    case sdk::AdFormat::Rewarded: return "rewarded";
    case sdk::AdFormat::AppOpen: return "app open";
  }
  return "";
}

eng::Text* MakeLabel(eng::GameObject& parent, const std::string& name, eng::Vec2 position, eng::Vec2 size,
                     float fontSize) {
  auto* object = eng::GameObject::Create(name, &parent);
  auto& rect = eng::RectTransform::Of(*object);
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  auto* text = object->AddComponent<eng::Text>();
  text->fontSize = fontSize;
  text->color = eng::Color::White();
  text->alignment = eng::TextAnchor::MiddleCenter;
  // Labels take no touches, so a press on the close mark is left to the button beneath it.
  text->raycastTarget = false;
  return text;
}

}  // namespace

void AdOverlay::Awake() {
  display_ = sdk::AdServices::Clients().display;
  eng::RectTransform::Of(*gameObject());
  gameObject()->AddComponent<eng::Canvas>()->sortingOrder = kSortingOrder;
  // Banner strips are made on demand, long after the full-screen ad. With a layer created before
  // that ad, late strips still come ahead of it among the canvas's children.
  auto* layer = eng::GameObject::Create("Banners", gameObject());
  eng::RectTransform::Of(*layer).FillParent();
  bannerLayer_ = layer;
  BuildFullScreenAd();
}

void AdOverlay::BuildFullScreenAd() {
  auto* ad = eng::GameObject::Create("FullScreenAd", gameObject());
  ad->SetActive(false);
  eng::RectTransform::Of(*ad).FillParent();
  ad->AddComponent<eng::CanvasGroup>();  // swallows every touch while the ad is up
  ad->AddComponent<eng::Image>()->color = eng::Color{0.08f, 0.08f, 0.12f, 1};
  title_ = MakeLabel(*ad, "Title", {0, 120}, {1600, 120}, 72);
  countdown_ = MakeLabel(*ad, "Countdown", {0, -60}, {1200, 100}, 56);

  auto* close = eng::GameObject::Create("Close", ad);
  auto& rect = eng::RectTransform::Of(*close);
  // Anchors and pivot share the top right corner, so the offset of -40 leaves a 40-unit margin and
  // the 120-unit button spans 40 to 160 units from each edge.
  rect.anchorMin = rect.anchorMax = rect.pivot = {1, 1};
  rect.anchoredPosition = {-40, -40};
  rect.sizeDelta = {120, 120};
  close->AddComponent<eng::Image>()->color = eng::Color{0.85f, 0.85f, 0.85f, 1};
  closeButton_ = close->AddComponent<eng::Button>();
  closeButton_->onClick.AddListener([this] { display_->PressClose(); });
  eng::Text* mark = MakeLabel(*close, "Mark", {}, {120, 120}, 110);
  mark->text = "\u00d7";  // a multiplication sign: the usual close mark
  mark->font = "Bold";
  mark->color = eng::Color{0.1f, 0.1f, 0.12f, 1};
  // Escape and Enter reach the ad first: they close it once it can be closed, and nothing else.
  auto* keys = ad->AddComponent<PopupButtons>();
  keys->closeButton = closeButton_;
  keys->focusedButton = closeButton_;
  fullScreen_ = ad;
}

void AdOverlay::Update() {
  state_ = display_->State();
  ShowFullScreenAd();
  ShowBanners();
  PauseAudio(state_.fullScreen.has_value());
}

void AdOverlay::ShowFullScreenAd() {
  const auto& ad = state_.fullScreen;
  if (fullScreen_->activeSelf() != ad.has_value()) fullScreen_->SetActive(ad.has_value());
  if (!ad) return;
  title_->text = "Test ad: " + ad->network + " " + FormatName(ad->format);
  // Rounded up, so 4.2 s left reads 5 and 0.3 s still reads 1; zero does not appear while time
  // remains.
  const int seconds = static_cast<int>(std::ceil(ad->secondsLeft));
  countdown_->text = ad->closable ? std::string()
                                  : (ad->format == sdk::AdFormat::Rewarded ? "Reward in " : "Ends in ") +
                                        std::to_string(seconds);
  if (closeButton_->gameObject()->activeSelf() != ad->closable)
    closeButton_->gameObject()->SetActive(ad->closable);
}

void AdOverlay::ShowBanners() {
  while (banners_.size() < state_.banners.size()) banners_.push_back(MakeBannerStrip());
  // Strips are reused and never removed: after three banners drop to one, strips 1 and 2 are only
  // hidden and wait for the next banner.
  for (size_t i = 0; i < banners_.size(); ++i) {
    eng::GameObject* strip = banners_[i].get();
    const bool shown = i < state_.banners.size();
    if (strip->activeSelf() != shown) strip->SetActive(shown);
    if (!shown) continue;
    const sdk::BannerAdView& banner = state_.banners[i];
    const sdk::AnchorPoint at = sdk::PointOf(banner.anchor);
    auto& rect = eng::RectTransform::Of(*strip);
    // Using one point for anchors and pivot keeps the strip inside the screen at any size: {0.5,
    // 1} hangs it centred from the top edge.
    rect.anchorMin = rect.anchorMax = rect.pivot = {at.x, at.y};
    rect.anchoredPosition = {};
    // A banner of 320 x 50 dp becomes about 841 x 131 canvas units.
    rect.sizeDelta =
        eng::Vec2{static_cast<float>(banner.width), static_cast<float>(banner.height)} * kCanvasUnitsPerDp;
    strip->GetComponentInChildren<eng::Text>(true)->text = "Test banner: " + banner.network;
  }
}

eng::GameObject* AdOverlay::MakeBannerStrip() {
  auto* strip = eng::GameObject::Create("Banner", bannerLayer_.get());
  eng::RectTransform::Of(*strip);
  strip->AddComponent<eng::Image>()->color = eng::Color{0.95f, 0.8f, 0.2f, 1};
  MakeLabel(*strip, "Label", {}, {800, 100}, 40)->color = eng::Color::Black();
  // Replaces the fixed size given to MakeLabel, so the text area follows the strip when a banner
  // of another size reuses it. The label is child 0 because nothing else has been added to the
  // strip.
  eng::RectTransform::Of(*strip->GetChild(0)).FillParent();
  return strip;
}

void AdOverlay::PauseAudio(bool paused) {
  // Called every frame, but the mixer is touched only when the state changes.
  if (paused == audioPaused_) return;
  audioPaused_ = paused;
  world().Service<eng::AudioMixer>().SetPaused(paused);
}

// Without this, audio would stay paused if the overlay went away while an ad was open. It does
// nothing when the overlay has not paused it.
void AdOverlay::OnDestroy() { PauseAudio(false); }

}  // namespace game
