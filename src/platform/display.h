// The display: the game's window and its 320×240 picture.
//
// The picture is one persistent back buffer: sprites (through the renderer's back
// end), surface copies and text pixels are drawn onto it, and it keeps its contents
// until the game clears it. Present shows it in the window, scaled (letterboxed in
// full screen).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render_backend.h"
#include "platform/surface.h"
#include "platform/texture.h"

constexpr int32_t PictureWidth = 320;
constexpr int32_t PictureHeight = 240;

struct DisplayOptions {
  // 0 full screen (the desktop's resolution, the picture scaled to 4:3 and
  // letterboxed), 1 a window of 320×240, 2 a window of 640×480.
  int32_t WindowMode = 1;
  // Wait for the vertical blank when presenting.
  bool Vsync = false;
};

class TDDDD {
 public:
  virtual ~TDDDD() = default;

  // Where the sprite renderer draws, and where the texture list makes its textures.
  virtual IRenderBackend& RenderBackend() = 0;
  virtual ITextureDevice& TextureDevice() = 0;

  // Changes the window's size, full screen and vertical sync. The picture stays.
  virtual void SetMode(const DisplayOptions& options) = 0;

  // Fills the whole picture with a colour 0x00RRGGBB.
  virtual void ClearPicture(uint32_t rgb = 0) = 0;
  // Shows the picture in the window. The picture itself is left as it is.
  virtual void Present() = 0;
  // Copies w × h pixels from (srcX, srcY) of the surface onto the picture at (x, y),
  // opaque; the parts outside the surface or the picture are left out.
  virtual void Blit(const TSurface& surface, int32_t srcX, int32_t srcY, int32_t w, int32_t h,
                    int32_t x, int32_t y) = 0;
  // Blends w × h pixels 0xAARRGGBB (straight alpha, rows top-down) over the picture at
  // (x, y); clipped to the picture. For text and other pictures made on the fly.
  virtual void BlendPixels(int32_t x, int32_t y, int32_t w, int32_t h, const uint32_t* argb) = 0;
  // The picture: 320 × 240 pixels 0x00RRGGBB, rows top-down.
  virtual std::vector<uint32_t> ReadPicture() = 0;
  // Waits until everything sent so far is drawn.
  virtual void Finish() = 0;
  // Draw calls issued for the last batch of quads of the renderer.
  virtual int32_t LastDrawCalls() const = 0;
  // The SDL window (SDL_Window*), or nullptr for a display without one.
  virtual void* NativeWindow() = 0;
  // Drawn by Present over the shown picture, across the whole window, just before it
  // is shown (the in-game log panel); empty: nothing.
  virtual void SetPresentOverlay(std::function<void()> draw) { (void)draw; }
};

// Opens the window titled "Kirameth" with an OpenGL 3.3 core context; the picture
// starts black. Nothing and the reason in `error` when the machine cannot give one.
// One display at a time: it keeps its OpenGL context current.
std::unique_ptr<TDDDD> CreateDisplay(const DisplayOptions& options, std::string* error = nullptr);

// The display of the main window (made and freed by it).
extern TDDDD* DDDD;

// Where the picture goes in a drawable of w × h pixels: the largest 4:3 rectangle,
// centred (bars left and right, or above and below).
struct ViewportRect {
  int32_t X = 0, Y = 0, Width = 0, Height = 0;
  friend bool operator==(const ViewportRect&, const ViewportRect&) = default;
};
ViewportRect PresentViewport(int32_t w, int32_t h);
