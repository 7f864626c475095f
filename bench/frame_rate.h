// Frame rate of the busiest scene in a real window: stage 20 in hard mode with the ball and ten
// items in flight, the shadows, the reach marker, the status and credit panels and the sky. Needs
// a display (bench/frame_rate.sh runs it under Xvfb at each screen size).
#pragma once

namespace bench {

// Draws `frames` frames after a short warm-up and prints the window size, the median frame time
// and the frames per second it gives. Returns the process exit code.
int run_frame_rate(int frames);

}  // namespace bench
