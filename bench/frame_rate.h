// Frame rate of the game in a real window, as a recorded game played back: stage 20 in hard mode,
// its blocks breaking and their items falling, the shadows, the reach marker, the status and
// credit panels and the sky. Needs a display (bench/frame_rate.sh runs it under Xvfb at each
// screen size).
#pragma once

#include <string>
#include <vector>

namespace bench {

struct FrameRateOptions {
  int frames = 600;
  // Parts of the scene left out, to see what each costs: sky, field, blocks, block_shadows,
  // items, ball, paddle, panels.
  std::vector<std::string> hide;
  // Where to write the frame before the measured ones as a PNG, to compare builds; empty: none.
  std::string shot;
};

// Reads "--frame-rate [FRAMES] [--hide a,b] [--shot FILE]" (argv[1] is "--frame-rate").
FrameRateOptions parse_frame_rate_options(int argc, char** argv);

// Records stage 20 in hard mode without a window (a save continued, the ball launched with a
// click and followed with the pointer; in a child process, so that it adds nothing to the memory
// measured), then plays the recording back in the window: a lead-in of a few seconds of play, the
// measured frames, in which blocks break as the recorded play has them and the clock label
// changes every second, then the camera turned by arrow keys and stopped a few times. Prints the
// window size, the items in flight, the median frame time and the frames per second it gives,
// the spread of the frame times, the cost of the frames after each kind of change (those whose
// play broke a block, changed the clock label, or followed a camera stop) as a ratio to the
// median, the CPU time per frame and the peak resident memory. Returns the process exit code.
int run_frame_rate(const FrameRateOptions& options);

}  // namespace bench
