// What a game window shows, for the tests that open a real one (the tests do not see
// SDL's or OpenGL's headers): the window's own surface, where the picture goes on the
// CPU's present, and the OpenGL read that takes the back buffer while a present
// overlay draws, before it is shown.
#pragma once

#include <cstdint>

extern "C" {
struct SDL_Window;
struct SDL_Surface;
SDL_Surface* SDL_GetWindowSurface(SDL_Window* window);
// libepoxy's entry point.
extern void (*epoxy_glReadPixels)(int x, int y, int w, int h, unsigned format, unsigned type, void* pixels);
}
constexpr unsigned kGlBgra = 0x80E1, kGlUnsignedInt8888Rev = 0x8367;

// The first fields of SDL2's SDL_Surface (a fixed part of its interface), under a name
// of their own: the platform code in the same program defines SDL_Surface whole.
struct WindowSurfaceHead {
  uint32_t flags;
  void* format;
  int w, h, pitch;
  void* pixels;
};

// The surface of a window, or null.
inline const WindowSurfaceHead* WindowSurfaceOf(SDL_Window* window) {
  return reinterpret_cast<const WindowSurfaceHead*>(SDL_GetWindowSurface(window));
}

// Pixel (x, y) of a window surface, rows top-down.
inline uint32_t& SurfacePixel(const WindowSurfaceHead& s, int x, int y) {
  return static_cast<uint32_t*>(s.pixels)[static_cast<size_t>(y) * (s.pitch / 4) + x];
}
