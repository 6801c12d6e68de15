// The clips of the game by name, a per-world service. It starts with the game's synthesized clip
// set (made once per process, see ShopClips.h) and takes further clips from code.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace eng {

class World;

class ClipLibrary {
 public:
  explicit ClipLibrary(World& world);

  // Adds a clip, replacing one of the same name.
  void Add(AudioClipPtr clip);
  // The clip of that name, or null.
  AudioClipPtr Find(std::string_view name) const;

 private:
  std::map<std::string, AudioClipPtr, std::less<>> clips_;
};

}  // namespace eng
