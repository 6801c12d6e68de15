/*
 * Synthesizes the clips listed in one table and shares a single set across the process. The table
 * links each name to its sample generator and its looping flag, which serve both synthesis and the
 * loop query.
 */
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
  std::vector<float> (*make)();
  bool loops;
};

// The array size is explicit, so adding a row means raising it.
constexpr std::array<Recipe, 8> kRecipes{{
    {"mainMenu", recipes::MainMenuMusic, true},
    {"gamePlay", recipes::GamePlayMusic, true},
    {"buttonClick", recipes::ButtonClick, false},
    {"celebration", recipes::Celebration, false},
    {"cashCollect", recipes::CashCollect, false},
    {"barcodeScaning", recipes::BarcodeScanning, true},
    {"barCodeScaned", recipes::BarcodeScanned, false},
    {"billGenerated", recipes::BillGenerated, false},
}};

}  // namespace

std::vector<AudioClipPtr> SynthesizeShopClips() {
  // The recipes share nothing, so they run side by side; the two tracks take the longest.
  std::vector<std::future<std::vector<float>>> made;
  for (const Recipe& r : kRecipes) made.push_back(std::async(std::launch::async, r.make));
  std::vector<AudioClipPtr> clips;
  for (size_t i = 0; i < kRecipes.size(); ++i)
    clips.push_back(
        std::make_shared<const AudioClip>(kRecipes[i].name, synth::kSampleRate, 1, made[i].get()));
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
