/*
 * Keeps shared clips in a map by name, filled at construction from the process-wide set.
 */
#include "engine/audio/ClipLibrary.h"

#include "engine/audio/ShopClips.h"

namespace eng {

ClipLibrary::ClipLibrary(World&) {
  for (const auto& clip : ShopClips()) Add(clip);
}

void ClipLibrary::Add(AudioClipPtr clip) {
  // std::move only casts, so the name is read before the assignment empties `clip`.
  if (clip) clips_[clip->name()] = std::move(clip);
}

AudioClipPtr ClipLibrary::Find(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second;
}

}  // namespace eng
