#include "engine/audio/WavFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "engine/core/Log.h"

namespace eng {

namespace {

// Shifting bytes out lowest first gives the little-endian order WAV needs on any host.
void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void PutU16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}

std::string Encode(const AudioClip& clip) {
  const auto channels = static_cast<uint16_t>(clip.channels());
  const auto rate = static_cast<uint32_t>(clip.sampleRate());
  const auto dataBytes = static_cast<uint32_t>(clip.samples().size() * 2);
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  PutU32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  PutU32(out, 16);
  PutU16(out, 1);  // PCM
  PutU16(out, channels);
  PutU32(out, rate);
  PutU32(out, rate * channels * 2);
  PutU16(out, static_cast<uint16_t>(channels * 2));
  PutU16(out, 16);
  out += "data";
  PutU32(out, dataBytes);
  for (int16_t s : clip.samples()) PutU16(out, static_cast<uint16_t>(s));
  return out;
}

}  // namespace

bool WriteWav(const std::string& path, const AudioClip& clip) {
  const std::string bytes = Encode(clip);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (file) file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file) {
    Log::Error("Cannot write sound file '" + path + "': " + std::strerror(errno));
    return false;
  }
  return true;
}

}  // namespace eng
