#include "app/Options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace app {

namespace {

// The --level error message and UsageText spell this limit out as 8, so change them together.
constexpr int kLastLevelIndex = 8;  // the saved index plays 0 to 8 in a loop

// Comparing ptr with end refuses trailing text such as 5s, and isfinite refuses inf and nan, which
// from_chars accepts.
bool ParseNumber(const std::string& text, double& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

// from_chars takes no minus sign for an unsigned type and reports a value beyond 64 bits, so -1
// and 99999999999999999999 both fail. For 12x the result is false although out already holds 12.
bool ParseUnsigned(const std::string& text, uint64_t& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// The range is checked on the 64-bit value, so a number too large for int is refused before it is
// narrowed. low must not be negative, since its cast to uint64_t would become huge. out is written
// only on success.
bool ParseCount(const std::string& text, int low, int high, int& out) {
  uint64_t n = 0;
  if (!ParseUnsigned(text, n) || n < static_cast<uint64_t>(low) || n > static_cast<uint64_t>(high))
    return false;
  out = static_cast<int>(n);
  return true;
}

// A level index (all digits) or a template name (a file name of letters, digits, '_' and '-').
bool ParseLevel(const std::string& text, Options& o) {
  if (text.empty()) return false;
  // Digits alone always mean an index: 9 is refused rather than looked up as a template called 9.
  // The lambda takes unsigned char because isdigit is undefined for most negative values.
  if (std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); })) {
    int index = 0;
    if (!ParseCount(text, 0, kLastLevelIndex, index)) return false;
    o.levelIndex = index;
    return true;
  }
  // 2-Shop passes, while a dot or a slash is refused, so the text cannot carry a folder or a file
  // extension.
  const bool nameChars = std::all_of(text.begin(), text.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '-';
  });
  if (!nameChars) return false;
  o.levelName = text;
  return true;
}

// "1280x720"
bool ParseSize(const std::string& text, int& width, int& height) {
  // In 1280x720 the x is at position 4, which gives 1280 and 720; 1280x720x2 fails because 720x2
  // is not a whole number. width may be set even when the height is refused.
  size_t x = text.find('x');
  return x != std::string::npos && ParseCount(text.substr(0, x), 320, 16384, width) &&
         ParseCount(text.substr(x + 1), 240, 16384, height);
}

// Options that only make sense together.
std::string CheckCombinations(const Options& o, bool atGiven) {
  if (atGiven && o.screenshotFile.empty() && o.measureFrames == 0)
    return "--at needs --screenshot FILE or --measure FRAMES";
  if (o.headless && !o.screenshotFile.empty()) return "--screenshot needs the window; leave out --headless";
  if (o.headless && o.measureFrames > 0) return "--measure needs the window; leave out --headless";
  if (o.measureFrames > 0 && !o.screenshotFile.empty())
    return "--measure and --screenshot do not go together";
  if (!o.screenshotFile.empty() && o.exitAfterSeconds && *o.exitAfterSeconds < o.atSeconds)
    return "--exit-after ends the game before the screenshot's --at";
  if (o.autoplayLevels > 0 && !o.autoplay) return "--autoplay-levels needs --autoplay";
  if (o.untilSeconds && o.replayFile.empty()) return "--until needs --replay FILE";
  if (!o.recordFile.empty() && (!o.replayFile.empty() || o.measureFrames > 0))
    return "--record goes with neither --replay nor --measure";
  // A replay takes what shapes play from its file, and its input from nothing else.
  if (!o.replayFile.empty() && (o.autoplay || o.levelIndex || !o.levelName.empty() || !o.scene.empty() ||
                                o.seedGiven || !o.adServicesFile.empty() || o.exitAfterSeconds || o.measureFrames > 0))
    return "--replay takes the seed, level, scene and ad staging from its file; leave out --autoplay, --level, "
           "--scene, --seed, --ad-services, --exit-after (use --until) and --measure";
  if (!o.momentsDir.empty() && (!o.autoplay || o.headless)) return "--moments needs --autoplay and the window";
  return "";
}

}  // namespace

ParseResult ParseOptions(const std::vector<std::string>& args) {
  ParseResult result;
  Options& o = result.options;
  bool atGiven = false;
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
    // A number of seconds of game time, from 0.
    auto seconds = [&](std::optional<double>& out) {
      std::string text;
      if (!value(text)) return false;
      double number = 0;
      if (ParseNumber(text, number) && number >= 0) {
        out = number;
        return true;
      }
      result.error = a + " takes a number of seconds, not '" + text + "'";
      return false;
    };
    // An empty path would quietly mean the default (the player's own profile, for --data-dir).
    auto path = [&](std::string& out) {
      if (!value(out)) return false;
      if (!out.empty()) return true;
      result.error = "option " + a + " needs a path, not an empty value";
      return false;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--check-assets") {
      o.checkAssets = true;
    } else if (a == "--exit-after") {
      if (!seconds(o.exitAfterSeconds)) return result;
    } else if (a == "--data-dir") {
      if (!path(o.dataDir)) return result;
    } else if (a == "--assets-dir") {
      if (!path(o.assetsDir)) return result;
    } else if (a == "--ad-services") {
      if (!path(o.adServicesFile)) return result;
    } else if (a == "--seed") {
      if (!value(v)) return result;
      if (!ParseUnsigned(v, o.seed)) {
        result.error = "--seed takes a whole number, not '" + v + "'";
        return result;
      }
      o.seedGiven = true;
    } else if (a == "--scene") {
      if (!value(o.scene)) return result;
    } else if (a == "--level") {
      if (!value(v)) return result;
      if (!ParseLevel(v, o)) {
        result.error = "--level takes a level index from 0 to 8 or a level template's name, not '" + v + "'";
        return result;
      }
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--autoplay-levels") {
      if (!value(v)) return result;
      if (!ParseCount(v, 1, 1000000, o.autoplayLevels)) {
        result.error = "--autoplay-levels takes a number of levels from 1, not '" + v + "'";
        return result;
      }
    } else if (a == "--size") {
      if (!value(v)) return result;
      if (!ParseSize(v, o.width, o.height)) {
        result.error = "--size takes WIDTHxHEIGHT in pixels (at least 320x240), not '" + v + "'";
        return result;
      }
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--screenshot") {
      if (!path(o.screenshotFile)) return result;
    } else if (a == "--moments") {
      if (!path(o.momentsDir)) return result;
    } else if (a == "--at") {
      if (!value(v)) return result;
      if (!ParseNumber(v, o.atSeconds) || o.atSeconds < 0) {
        result.error = "--at takes a number of seconds, not '" + v + "'";
        return result;
      }
      atGiven = true;
    } else if (a == "--record") {
      if (!path(o.recordFile)) return result;
    } else if (a == "--replay") {
      if (!path(o.replayFile)) return result;
    } else if (a == "--until") {
      if (!seconds(o.untilSeconds)) return result;
    } else if (a == "--measure") {
      if (!value(v)) return result;
      if (!ParseCount(v, 1, 100000, o.measureFrames)) {
        result.error = "--measure takes a number of frames from 1 to 100000, not '" + v + "'";
        return result;
      }
    } else {
      result.error = "unknown option '" + a + "'";
      return result;
    }
  }
  result.error = CheckCombinations(o, atGiven);
  return result;
}

std::optional<double> WindowStopSeconds(const Options& o) {
  if (o.exitAfterSeconds) return o.exitAfterSeconds;
  if (!o.screenshotFile.empty() && !o.untilSeconds) return o.atSeconds;
  return std::nullopt;
}

std::string UsageText(const std::string& program) {
  return "Usage: " + program + " [options]\n"
         "\n"
         "Options:\n"
         "  --headless             run without a window or audio device\n"
         "  --exit-after SECONDS   quit after this much game time\n"
         "  --data-dir DIR         keep preferences, analytics and logs in DIR\n"
         "  --assets-dir DIR       read scenes and templates from DIR\n"
         "  --ad-services FILE     how the local ad networks and consent behave\n"
         "                         (default: config/ads_services.json of the assets; with\n"
         "                         --autoplay config/ads_services_autoplay.json, whose full-\n"
         "                         screen ads wait for their close button)\n"
         "  --seed N               seed the game's random source (default 1)\n"
         "  --scene NAME           start in this scene instead of the menu\n"
         "  --level N              store N (0 to 8) as the saved level index and start in the\n"
         "                         gameplay scene (with --scene, in that scene)\n"
         "  --level NAME           play the level template NAME (its file name in\n"
         "                         SuperMarket_Levels) in place of the saved index\n"
         "\n"
         "Autoplay:\n"
         "  --autoplay             a bot plays the game through the player's input only\n"
         "  --autoplay-levels K    exit with code 0 after K level completions\n"
         "                         A bot that sees no progress (no new instruction, marker, shot,\n"
         "                         button or flag) for 180 s of game time logs an error naming\n"
         "                         the level and the last instruction and exits with code 3.\n"
         "\n"
         "Recording (a session for a bug report):\n"
         "  --record FILE          record the session to FILE: what shapes play, every input,\n"
         "                         a digest of the game state each second; prints the digest\n"
         "                         of the end\n"
         "  --replay FILE          play FILE again frame for frame (headless or in the window);\n"
         "                         exits with code 4 at the first checkpoint that differs\n"
         "  --until SECONDS        end the replay at this game time and print its digest\n"
         "\n"
         "Other:\n"
         "  --check-assets         load every scene and template, report problems, exit\n"
         "  --help                 show this text\n"
         "\n"
         "Window (F11 switches fullscreen):\n"
         "  --size WIDTHxHEIGHT    window size in pixels (default 1280x720)\n"
         "  --fullscreen           start in fullscreen\n"
         "  --screenshot FILE      write the frame at --at SECONDS of game time (default 0) to a\n"
         "                         PNG file and quit, or play on until --exit-after SECONDS\n"
         "                         (a replay's --until); the game steps 1/60 s per frame\n"
         "  --at SECONDS           see --screenshot and --measure\n"
         "  --moments DIR          with --autoplay: write DIR/moment-NNN.png a second after each\n"
         "                         change of shot, instruction or speech the bot sees; the game\n"
         "                         steps 1/60 s per frame\n"
         "  --measure FRAMES       render FRAMES frames of the scene and print the median frame\n"
         "                         time next to that of only clearing and showing the window;\n"
         "                         with --at, the scene plays that much game time first (with\n"
         "                         --autoplay the bot plays it, and on through the measurement)\n";
}

}  // namespace app
