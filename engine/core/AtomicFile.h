// Replacing a file so that readers, and a crash at any moment, see the old or the new contents,
// never a mix: the bytes go to a temporary file of a name no other writer uses, are flushed to
// disk and renamed over the target, and the folder is flushed so the rename survives a power cut.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

// "" on success, else what failed; a failed write leaves the target as it was.
std::string ReplaceFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// Removes the temporary files that writes of `target` cut short by a kill left behind. Call it
// only while no other writer of `target` can be running.
void RemoveLeftoverTemporaries(const std::filesystem::path& target);

}  // namespace eng
