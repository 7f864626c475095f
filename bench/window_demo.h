// A small scene shown in a real window: a lit box, a textured card, a translucent box and
// Japanese text on aspect2d and on an overlay anchor. Used to look at the renderer under Xvfb
// and to time the way from process start to the first presented frame.
#pragma once

namespace demo {

// Runs the scene until Escape or the window closes. Options:
//   --screenshot FILE  save the frame drawn after --frames frames, then end
//   --frames N         (default 30)
int run_window_demo(int argc, char** argv);

// Opens the window with the scene, presents one frame and prints the monotonic clock in
// seconds on stdout.
int first_frame_child();

// Starts `runs` children one after another (`program`, or this program with --first-frame-child
// when it is null) and prints the median time from starting a child to its first presented frame,
// as the child reports it.
int measure_first_frame(const char* self, int runs, const char* program);

}  // namespace demo
