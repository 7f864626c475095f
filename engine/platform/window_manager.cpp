/*
 * Asks the X server, through the window information SDL reports, whether an EWMH window manager is
 * running. When SDL cannot report X11 information, or another video driver is built, the answer is
 * yes.
 */
#include "engine/platform/window_manager.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace engine {

bool has_window_manager(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  Display* display = info.info.x11.display;
  // With only_if_exists set to True, XInternAtom returns None when no client has ever created the
  // atom, so no window manager can have announced itself.
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                                        &type, &format, &count, &after, &data);
  // Found only when the root window's check property holds exactly one 32-bit window value.
  const bool found = status == Success && type == XA_WINDOW && format == 32 && count == 1;
  if (data) XFree(data);
  return found;
#else
  (void)window;
  return true;
#endif
}

}  // namespace engine
