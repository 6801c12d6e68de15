#include "app/Options.h"

#include <charconv>
#include <cmath>

namespace app {

namespace {

bool ParseNumber(const std::string& text, double& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

bool ParseUnsigned(const std::string& text, uint64_t& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

ParseResult ParseOptions(const std::vector<std::string>& args) {
  ParseResult result;
  Options& o = result.options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        result.error = "option " + a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--check-assets") {
      o.checkAssets = true;
    } else if (a == "--exit-after") {
      if (!value(v)) return result;
      double seconds;
      if (!ParseNumber(v, seconds) || seconds < 0) {
        result.error = "--exit-after takes a number of seconds, not '" + v + "'";
        return result;
      }
      o.exitAfterSeconds = seconds;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return result;
    } else if (a == "--assets-dir") {
      if (!value(o.assetsDir)) return result;
    } else if (a == "--seed") {
      if (!value(v)) return result;
      if (!ParseUnsigned(v, o.seed)) {
        result.error = "--seed takes a whole number, not '" + v + "'";
        return result;
      }
    } else {
      result.error = "unknown option '" + a + "'";
      return result;
    }
  }
  return result;
}

std::string UsageText(const std::string& program) {
  return "Usage: " + program + " [options]\n"
         "\n"
         "Options:\n"
         "  --headless             run without a window or audio device\n"
         "  --exit-after SECONDS   quit after this much game time\n"
         "  --data-dir DIR         keep preferences, analytics and logs in DIR\n"
         "  --assets-dir DIR       read scenes and templates from DIR\n"
         "  --seed N               seed the game's random source (default 1)\n"
         "  --check-assets         load every scene and template, report problems, exit\n"
         "  --help                 show this text\n";
}

}  // namespace app
