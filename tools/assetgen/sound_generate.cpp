// Makes all sound files, two at a time: each file is rendered and encoded on its own, so the
// bytes never depend on which thread made them or in what order.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "sound_catalog.h"
#include "sounds.h"

namespace {

bool same_as_on_disk(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
  std::error_code ec;
  if (std::filesystem::file_size(path, ec) != bytes.size() || ec) return false;
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> old(bytes.size());
  in.read(reinterpret_cast<char*>(old.data()), static_cast<std::streamsize>(old.size()));
  return in && old == bytes;
}

bool write_file(const std::filesystem::path& path, const std::vector<unsigned char>& bytes,
                std::string& error) {
  // An unchanged file keeps its time stamp, so nothing downstream sees a change.
  if (same_as_on_disk(path, bytes)) return true;
  // Written beside and renamed, so a failed run never leaves a truncated file that looks finished.
  std::filesystem::path temp = path;
  temp += ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      error = "cannot write " + temp.string();
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    error = "cannot rename " + temp.string() + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace

bool generate_sounds(const std::string& out_dir) {
  const std::filesystem::path root(out_dir);
  std::vector<snd::SoundEntry> catalog;
  try {
    catalog = snd::sound_catalog();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sounds: %s\n", e.what());
    return false;
  }
  for (const snd::SoundEntry& entry : catalog) {
    const std::filesystem::path dir = (root / entry.file).parent_path();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
      std::fprintf(stderr, "sounds: cannot create %s: %s\n", dir.string().c_str(), ec.message().c_str());
      return false;
    }
  }

  // Longest first, so the two workers finish close together.
  std::vector<size_t> order(catalog.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return catalog[a].frames > catalog[b].frames; });

  std::vector<std::string> errors(catalog.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t k = next++; k < order.size(); k = next++) {
      const snd::SoundEntry& entry = catalog[order[k]];
      try {
        write_file(root / entry.file, snd::make_sound_file(entry), errors[order[k]]);
      } catch (const std::exception& e) {
        errors[order[k]] = entry.file + ": " + e.what();
      }
    }
  };
  const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 2u);
  std::vector<std::thread> threads;
  for (unsigned w = 1; w < workers; ++w) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();

  bool ok = true;
  for (const std::string& e : errors) {
    if (e.empty()) continue;
    std::fprintf(stderr, "sounds: %s\n", e.c_str());
    ok = false;
  }
  return ok;
}
