#include "engine/audio/ShopClips.h"

#include <algorithm>
#include <array>
#include <future>

#include "engine/audio/ShopRecipes.h"
#include "engine/audio/Synth.h"

namespace eng {

namespace {

struct Recipe {
  const char* name;
  AudioClip::Recipe make;
  bool loops;
  bool whenPlayed;  // a music track: 1.4 to 1.8 MB, and only one plays at a time
};

constexpr std::array<Recipe, 8> kRecipes{{
    {"mainMenu", recipes::MainMenuMusic, true, true},
    {"gamePlay", recipes::GamePlayMusic, true, true},
    {"buttonClick", recipes::ButtonClick, false, false},
    {"celebration", recipes::Celebration, false, false},
    {"cashCollect", recipes::CashCollect, false, false},
    {"barcodeScaning", recipes::BarcodeScanning, true, false},
    {"barCodeScaned", recipes::BarcodeScanned, false, false},
    {"billGenerated", recipes::BillGenerated, false, false},
}};

}  // namespace

std::vector<AudioClipPtr> SynthesizeShopClips() {
  // The recipes share nothing, so the effects are made side by side.
  std::vector<std::future<std::vector<float>>> made;
  for (const Recipe& r : kRecipes)
    made.push_back(r.whenPlayed ? std::future<std::vector<float>>() : std::async(std::launch::async, r.make));
  std::vector<AudioClipPtr> clips;
  for (size_t i = 0; i < kRecipes.size(); ++i) {
    const Recipe& r = kRecipes[i];
    clips.push_back(r.whenPlayed ? std::make_shared<const AudioClip>(r.name, synth::kSampleRate, 1, r.make)
                                 : std::make_shared<const AudioClip>(r.name, synth::kSampleRate, 1, made[i].get()));
  }
  return clips;
}

const std::vector<AudioClipPtr>& ShopClips() {
  // Initialization of a local static runs once even when threads race here; the others wait for
  // it.
  static const std::vector<AudioClipPtr> clips = SynthesizeShopClips();
  return clips;
}

bool IsLoopingShopClip(std::string_view name) {
  // An unknown name yields false, the same as a one-shot clip.
  return std::any_of(kRecipes.begin(), kRecipes.end(),
                     [name](const Recipe& r) { return r.loops && r.name == name; });
}

}  // namespace eng
