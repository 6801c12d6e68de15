// Writes a clip as a 16-bit PCM WAV file, so synthesized sounds can be listened to and checked
// with ordinary tools.
#pragma once

#include <string>

#include "engine/audio/AudioClip.h"

namespace eng {

// False (with the error logged, naming the file) when the file cannot be written.
bool WriteWav(const std::string& path, const AudioClip& clip);

}  // namespace eng
