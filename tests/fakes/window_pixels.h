// What a game window shows, for the tests that open a real one (the tests do not see
// SDL's or OpenGL's headers): the window's own surface, where the picture goes on the
// CPU's present, and the OpenGL read that takes the back buffer while a present
// overlay draws, before it is shown.
#pragma once

#include <cstdint>

extern "C" {
struct SDL_Window;
// The first fields of SDL2's SDL_Surface (a fixed part of its interface).
struct SDL_Surface {
  uint32_t flags;
  void* format;
  int w, h, pitch;
  void* pixels;
};
SDL_Surface* SDL_GetWindowSurface(SDL_Window* window);
// libepoxy's entry point.
extern void (*epoxy_glReadPixels)(int x, int y, int w, int h, unsigned format, unsigned type, void* pixels);
}
constexpr unsigned kGlBgra = 0x80E1, kGlUnsignedInt8888Rev = 0x8367;

// Pixel (x, y) of a window surface, rows top-down.
inline uint32_t& SurfacePixel(const SDL_Surface& s, int x, int y) {
  return static_cast<uint32_t*>(s.pixels)[static_cast<size_t>(y) * (s.pitch / 4) + x];
}
