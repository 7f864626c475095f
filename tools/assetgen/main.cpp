// The asset tool: makes every data file the game loads, beside the game binary, from code (and
// the menu entry's icons, under desktop/).
// Run by the build as `assetgen <build dir> <source dir>`. Every file comes out byte for byte the
// same on every run; files whose bytes have not changed are left untouched.
#include <chrono>
#include <cstdio>
#include <functional>
#include <future>
#include <iostream>
#include <string>
#include <vector>

#include "fonts.h"
#include "images.h"
#include "licences.h"
#include "models.h"
#include "output_dir.h"
#include "sky.h"
#include "sounds.h"
#include "textures.h"

namespace {

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: assetgen <build dir> [<source dir>]\n";
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  OutputDir out(argv[1]);

  // The sounds take longest (encoding); they run beside the pictures on a second core.
  auto sounds = std::async(std::launch::async, [&out] {
    const auto t = std::chrono::steady_clock::now();
    const bool ok = generate_sounds(out.root());
    std::printf("assetgen: sounds %s in %.1f s\n", ok ? "made" : "FAILED", seconds_since(t));
    return ok;
  });

  struct Step {
    const char* name;
    std::function<bool(OutputDir&)> run;
  };
  const std::vector<Step> steps = {
      {"fonts", copy_fonts},
      {"licences", generate_licences},
      {"models", generate_models},
      {"textures", generate_textures},
      {"images", generate_images},
      {"sky", generate_sky},
      {"desktop icons", generate_desktop_icons},
  };
  bool ok = true;
  for (const auto& step : steps) {
    const auto t = std::chrono::steady_clock::now();
    const bool step_ok = step.run(out);
    std::printf("assetgen: %s %s in %.1f s\n", step.name, step_ok ? "made" : "FAILED", seconds_since(t));
    ok = step_ok && ok;
  }
  ok = sounds.get() && ok;
  std::printf("assetgen: %zu files checked, %zu written, %.1f s in all\n", out.files_seen(),
              out.files_written(), seconds_since(start));
  return ok ? 0 : 1;
}
