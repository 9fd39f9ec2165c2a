// Mesa's software OpenGL under the offscreen driver strands a little memory of its
// own when its context starts; the leak check looks away while a window opens and
// draws its first frames.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

struct DriverStartUp {
#if defined(__SANITIZE_ADDRESS__)
  DriverStartUp() { __lsan_disable(); }
  ~DriverStartUp() { __lsan_enable(); }
#else
  DriverStartUp() {}
  ~DriverStartUp() {}
#endif
};
