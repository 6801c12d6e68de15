// The place in a data file that error texts name: a JSON path such as /objects/3/speed.
#include "engine/data/ReadContext.h"

#include <cmath>
#include <limits>

namespace eng::data {

std::string ReadContext::place() const {
  if (path_.empty()) return "/";
  size_t size = 0;
  for (auto& segment : path_) size += segment.size() + 1;
  std::string out;
  out.reserve(size);
  for (auto& segment : path_) {
    out += '/';
    out += segment;
  }
  return out;
}

bool FitsFloat(double value) {
  return std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max();
}

std::string MoreProblemsText(size_t count) {
  return "and " + std::to_string(count) + " more problem" + (count == 1 ? "" : "s");
}

void ReadContext::Add(DataError error) {
  if (errors_.size() < kMaxReportedProblems) {
    errors_.push_back(std::move(error));
    return;
  }
  if (unreported_++ == 0) errors_.push_back({file_, "", ""});
  errors_.back().message = MoreProblemsText(unreported_);
}

}  // namespace eng::data
