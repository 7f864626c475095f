// Frame rate of the busiest scene in a real window: stage 20 in hard mode with the ball and ten
// items in flight, the shadows, the reach marker, the status and credit panels and the sky. Needs
// a display (bench/frame_rate.sh runs it under Xvfb at each screen size).
#pragma once

#include <string>
#include <vector>

namespace bench {

struct FrameRateOptions {
  int frames = 600;
  // Parts of the scene left out, to see what each costs: sky, field, blocks, block_shadows,
  // items, ball, paddle, panels.
  std::vector<std::string> hide;
  // Where to write the first frame of the measured scene as a PNG, to compare builds; empty: none.
  std::string shot;
};

// Reads "--frame-rate [FRAMES] [--hide a,b] [--shot FILE]" (argv[1] is "--frame-rate").
FrameRateOptions parse_frame_rate_options(int argc, char** argv);

// Draws the frames after a short warm-up, with a few blocks broken (each releasing an item) and
// the clock label changing among them; then turns the camera and stops it a few times. Prints
// the window size, the median frame time and the frames per second it gives, the spread of the
// frame times, the cost of the first frames after each kind of change as a ratio to the median,
// the CPU time per frame and the peak resident memory. Returns the process exit code.
int run_frame_rate(const FrameRateOptions& options);

}  // namespace bench
