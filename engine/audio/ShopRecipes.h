// The recipes behind ShopClips: each returns mono samples at synth::kSampleRate.
#pragma once

#include <vector>

namespace eng::recipes {

std::vector<float> MainMenuMusic();
std::vector<float> GamePlayMusic();

std::vector<float> ButtonClick();
std::vector<float> Celebration();
std::vector<float> CashCollect();
std::vector<float> BarcodeScanning();
std::vector<float> BarcodeScanned();
std::vector<float> BillGenerated();

}  // namespace eng::recipes
