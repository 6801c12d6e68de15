// Names of the consent statuses.
#include <array>

#include "sdk/consent/ConsentClient.h"

namespace sdk::consent {

namespace {
// Translates consent statuses to names and back through one table, whose order must follow the
// enumerators. Names match by exact case; an unknown one gives nothing, and a status outside the
// table reads "Unknown".
constexpr std::array kStatusNames{"Unknown", "Required", "NotRequired", "Obtained"};
}

const char* NameOf(ConsentStatus status) {
  auto index = static_cast<size_t>(status);
  return index < kStatusNames.size() ? kStatusNames[index] : "Unknown";
}

std::optional<ConsentStatus> ConsentStatusNamed(const std::string& name) {
  for (size_t i = 0; i < kStatusNames.size(); ++i)
    if (name == kStatusNames[i]) return static_cast<ConsentStatus>(i);
  return std::nullopt;
}

}  // namespace sdk::consent
