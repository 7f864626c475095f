// Makes the game's sounds without the rest of the asset tool, for trying out changes to them:
//   sounddemo <out dir>                 every sound, as the build makes them
//   sounddemo <out dir> <name part>...  only the files whose names contain a part, with timings,
//                                       loudness and peaks, plus an uncompressed .wav beside each
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "sound_catalog.h"
#include "sound_master.h"
#include "sounds.h"

namespace {

// This writes a 44-byte-header PCM WAV with two 16-bit channels, 4 bytes per frame.
void write_wav(const std::filesystem::path& path, const snd::Stereo& pcm) {
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const uint32_t bytes = static_cast<uint32_t>(pcm.frames() * 4);
  out.write("RIFF", 4);
  // The RIFF size counts the 36 header bytes after this field plus the data. For example, 1000
  // frames give 4000 data bytes and 4036 here.
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  // The fields are: format 1 (PCM), 2 channels, sample rate, byte rate RATE×4, block align 4, 16
  // bits.
  u16(1);
  u16(2);
  u32(snd::RATE);
  u32(snd::RATE * 4);
  u16(4);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  for (size_t i = 0; i < pcm.frames(); ++i) {
    for (float v : {pcm.l[i], pcm.r[i]}) {
      // Clamping first makes out-of-range samples clip at ±32767 instead of wrapping. The scale
      // truncates: 0.5 gives 16383.
      const float c = v > 1.0f ? 1.0f : (v < -1.0f ? -1.0f : v);
      u16(static_cast<uint16_t>(static_cast<int16_t>(c * 32767.0f)));
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: sounddemo <out dir> [name part]...\n");
    return 2;
  }
  const auto t0 = std::chrono::steady_clock::now();
  // With only a folder given, it follows the build's own path and prints the total time.
  if (argc == 2) {
    const bool ok = generate_sounds(argv[1]);
    std::printf("%.2f s\n", std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    return ok ? 0 : 1;
  }
  const std::filesystem::path dir = std::filesystem::path(argv[1]) / "sounds";
  std::filesystem::create_directories(dir);
  for (const snd::SoundEntry& e : snd::sound_catalog()) {
    bool wanted = false;
    // An entry is kept when its file name contains any argument. With no match, nothing is
    // written.
    for (int a = 2; a < argc; ++a) wanted |= e.file.find(argv[a]) != std::string::npos;
    if (!wanted) continue;
    const auto t1 = std::chrono::steady_clock::now();
    // The render here feeds the statistics and the WAV. The "all" column times make_sound_file
    // alone.
    snd::Stereo pcm = e.render();
    const auto t2 = std::chrono::steady_clock::now();
    const std::vector<unsigned char> bytes = snd::make_sound_file(e);
    const auto t3 = std::chrono::steady_clock::now();
    std::ofstream(dir / e.file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    write_wav(dir / (e.file + ".raw.wav"), pcm);
    // Effects are measured at their loudest stretch, other kinds over the whole sound.
    std::printf(
        "%-32s %7.2f s  raw %6.1f LU peak %5.1f dB  render %.2f s  all %.2f s  %zu bytes\n", e.file.c_str(),
        static_cast<double>(e.frames) / snd::RATE,
        snd::loudness(pcm, e.kind == snd::SoundKind::EFFECT ? snd::Measure::LOUDEST : snd::Measure::WHOLE),
        snd::peak_db(pcm), std::chrono::duration<double>(t2 - t1).count(),
        std::chrono::duration<double>(t3 - t2).count(), bytes.size());
  }
  return 0;
}
