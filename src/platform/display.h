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
#include <string_view>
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
  // Shows again what the last Present showed (the window was uncovered, resized or
  // restored and asks to be drawn), scaled to the window as it is now; whatever was
  // drawn on the picture since is left out. Before the first Present: nothing.
  virtual void PresentAgain() = 0;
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
  // Drawn by Present with OpenGL over the shown picture, across the whole window, just
  // before it is shown (the in-game log panel); empty: nothing. `shown` tells whether
  // it draws anything this time (empty: it always does); while it does not, the
  // picture may reach the window without OpenGL (see ChoosePresentPath).
  virtual void SetPresentOverlay(std::function<void()> draw, std::function<bool()> shown = {}) {
    (void)draw;
    (void)shown;
  }
  // The OpenGL renderer's name (GL_RENDERER); empty for a display without one.
  virtual std::string RendererName() const { return {}; }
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

// How Present brings the finished picture to the window.
enum class PresentPath : uint8_t {
  // OpenGL draws it scaled into the window's back buffer, which is swapped.
  Gl,
  // It is read back (320 × 240 pixels) and scaled on the CPU into the window's own
  // surface (SDL's window framebuffer, X11's shared memory), without OpenGL.
  Cpu,
};

// Whether the OpenGL renderer draws on the CPU (Mesa's llvmpipe, softpipe, swrast
// and the like), by its GL_RENDERER string.
bool SoftwareRenderer(std::string_view glRenderer);

// The path for a renderer: a software renderer runs its whole per-pixel pipeline for
// every window pixel of the scaled picture (at 1440 × 1080 it cannot keep the pace on
// one raster thread), while a plain scaler on the CPU does the same for a small part
// of it; a GPU draws it for nothing, so it keeps OpenGL. An overlay drawn this time
// is drawn with OpenGL, so it takes the OpenGL path as well.
PresentPath ChoosePresentPath(std::string_view glRenderer, bool overlayShown);

// Whether SDL shows a window's surface through a renderer of its own (a texture, with
// an OpenGL context of its own on the window) rather than the window system's own
// surface, by its SDL_FRAMEBUFFER_ACCELERATION hint (null: not set) and the names of
// its render drivers: not for a hint that starts with 0, nor "false" or "software"
// (in any case); for one that starts with 1 and "true" (and without the hint) when a
// driver other than "software" is there; any other hint names the driver to take, and
// a name no driver has leaves the window system's surface.
bool SurfaceThroughRenderer(const char* hint, const std::vector<std::string>& renderDrivers);

// Scales the 320 × 240 picture (0x??RRGGBB, rows top-down) into a window of w × h
// pixels 0xFFRRGGBB whose rows are `pitch` pixels apart, as the OpenGL present does:
// into PresentViewport(w, h) with black bars beside it (the whole window black when
// the picture gets no pixel), whole multiples by repeating pixels, anything else
// smoothed (bilinear, edges clamped). The pixels between w and the pitch are left as
// they are. It keeps its tables and rows between calls.
struct PictureScaler {
  void Scale(const uint32_t* picture, uint32_t* window, int32_t w, int32_t h, int32_t pitch);

 private:
  struct Taps {
    std::vector<int32_t> First, Second;  // source indices
    std::vector<uint16_t> Weight;        // of the second, 0..255
    // The weights of the first and of the second, four times each (a pixel's channels).
    std::vector<uint16_t> FirstLanes, SecondLanes;
  };
  void Smooth(const uint32_t* picture, uint32_t* window, const ViewportRect& vp, int32_t pitch);
  static void MakeTaps(Taps& taps, int32_t from, int32_t to);
  // One row of the picture scaled across into `out` (the taps' length).
  static void MixAcross(const uint32_t* src, const Taps& taps, uint32_t* out);
  Taps columns_, rows_;
  std::vector<uint32_t> wide_;  // two of the picture's rows scaled across
};
