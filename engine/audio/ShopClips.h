// The game's clip set, synthesized from notes and seeded noise, so the repository holds no sound
// files: the looping music "mainMenu" and "gamePlay", the looping scanner texture
// "barcodeScaning", and the effects "buttonClick", "celebration", "cashCollect",
// "barCodeScaned" and "billGenerated". Deterministic: every run makes the same samples. The two
// tracks are recipe clips, made when played (AudioClip::Made).
#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace eng {

// Makes every clip of the set anew (the tracks' recipes only).
std::vector<AudioClipPtr> SynthesizeShopClips();
// The set, made once per process on first use and shared from then on (thread-safe).
const std::vector<AudioClipPtr>& ShopClips();
// Whether the clip of that name is meant to be played in a loop.
bool IsLoopingShopClip(std::string_view name);

}  // namespace eng
