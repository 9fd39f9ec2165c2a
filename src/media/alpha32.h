// The sprite renderer: the game queues quads during a frame's logic; once per drawn
// frame Flush sorts them by layer and hands them to the display; frames that are not
// drawn drop them with Clear.
//
// Coordinates are pixels of the 320×240 picture; texture coordinates are texels of
// the source picture. Colours are 0xAARRGGBB.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "media/texture_list.h"
#include "platform/render_backend.h"
#include "platform/texture.h"

struct TQuadCorners;

// Blend modes.
constexpr int32_t BlendAlpha = 0;
constexpr int32_t BlendAdd = 1;
constexpr int32_t BlendMultiply = 2;
constexpr int32_t BlendDarken = 3;
constexpr int32_t BlendBrighten = 4;
constexpr int32_t BlendInvert = 5;
constexpr int32_t BlendScreen = 6;
constexpr int32_t BlendDodge = 7;

// a shl 24 or r shl 16 or g shl 8 or b.
uint32_t PackARGB(uint32_t a, uint32_t r, uint32_t g, uint32_t b);
// Each channel (from × (255 − t) + to × t) shr 8, with t above 255 counting as 255.
uint32_t LerpColor(uint32_t from, uint32_t to, uint32_t t);

struct TAlphaQueueEntry {
  uint8_t InUse = 0;
  TTexture* Texture = nullptr;
  // Corners top-left, top-right, bottom-left, bottom-right.
  float U[4] = {};
  float V[4] = {};
  float X[4] = {};
  float Y[4] = {};
  // (layer, number in the frame): lower layers first, then the order of queuing.
  int64_t SortKey = 0;
  uint32_t Color = 0;
  int32_t BlendMode = 0;
  uint8_t Bilinear = 0;
};

class TAlpha32 {
 public:
  static constexpr int32_t QueueSize = 8193;

  // Draws through `backend` and makes its textures on `device`; neither is owned.
  // Without a device no texture can be loaded (loads give nullptr).
  explicit TAlpha32(IRenderBackend* backend, ITextureDevice* device = nullptr);
  ~TAlpha32();
  TAlpha32(const TAlpha32&) = delete;
  TAlpha32& operator=(const TAlpha32&) = delete;

  // Corners top-left, top-right, bottom-left, bottom-right.
  void DrawQuad(TTexture* tex, uint32_t color, float tu0, float tv0, float tu1, float tv1,
                float tu2, float tv2, float tu3, float tv3, float x0, float y0, float x1,
                float y1, float x2, float y2, float x3, float y3, int32_t blend, int32_t layer,
                uint8_t bilinear);
  // The source rectangle scaled and turned (angle in turns, clockwise on screen) about
  // its centre, centred on (cx, cy).
  void Draw(TTexture* tex, uint32_t color, float srcL, float srcT, float srcR, float srcB,
            float cx, float cy, float scaleX, float scaleY, float angle, int32_t blend,
            int32_t layer, uint8_t bilinear);
  // Unscaled, top-left corner at (x, y); dir = −1.0 mirrors it in place. Point sampling.
  void DrawAt(TTexture* tex, uint32_t color, float srcL, float srcT, float srcR, float srcB,
              float x, float y, float dir, int32_t blend, int32_t layer);
  // As Draw, with the top edge moved by −skew and the bottom edge by +skew pixels.
  void DrawSkew(TTexture* tex, uint32_t color, float srcL, float srcT, float srcR, float srcB,
                float cx, float cy, float skew, float scaleX, float scaleY, float angle,
                int32_t blend, int32_t layer, uint8_t bilinear);
  // The source rectangle stretched from (x1, y1) to (x2, y2), thickness pixels high.
  void DrawBetween(TTexture* tex, uint32_t color, float srcL, float srcT, float srcR, float srcB,
                   float x1, float y1, float x2, float y2, float thickness, int32_t blend,
                   int32_t layer);
  void Line(uint32_t color, int32_t blend, float x1, float y1, float x2, float y2,
            float thickness, int32_t layer);
  void FillRect(uint32_t color, int32_t blend, float x1, float y1, float x2, float y2,
                int32_t layer);

  // The shared texture list (see TTextureList).
  TTexture* LoadTexture(std::string_view fileName, std::string_view paletteFileName = {}) {
    return TextureList.LoadTexture(fileName, paletteFileName);
  }
  TTexture* LoadTextureFromArchive(std::string_view archiveFileName, std::string_view entryName,
                                   std::string_view paletteEntryName = {}) {
    return TextureList.LoadTextureFromArchive(archiveFileName, entryName, paletteEntryName);
  }
  bool FreeTexture(TTexture*& tex) { return TextureList.FreeTexture(tex); }

  // Draws the queue sorted by layer and empties it.
  void Flush();
  // Empties the queue without drawing.
  void Clear();

  // The queue: entries 0 .. QueueCount − 1 are this frame's; Order is the sorted
  // drawing order of the last flush.
  std::unique_ptr<TAlphaQueueEntry[]> Queue;
  std::unique_ptr<int32_t[]> Order;
  int32_t QueueCount = 0;

  TTextureList TextureList;
  // The list's loading switches. AlphaTextures is also read when drawing: 1 = the
  // alpha is texel alpha × vertex alpha; 0 = the vertex alpha alone, black texels
  // keyed out.
  uint8_t& AlphaTextures = TextureList.AlphaTextures;
  uint8_t& KeyAlpha = TextureList.KeyAlpha;

  // How far each texel corner moves toward the quad's texture centre.
  float UvInsetBilinear = 0.25f;
  float UvInsetPoint = 0.0f;
  // Added to every corner when drawing. The old Direct3D placement put pixel centres
  // on integers and used −0.47; with centres on halves the same placement is +0.03.
  float ScreenOffset = 0.03f;

  // Draw calls refused because the queue was full: this frame's, and all so far.
  int32_t DroppedThisFrame = 0;
  int64_t DroppedTotal = 0;

 private:
  // The next entry, in use on `layer` with its number in the frame; nullptr when the
  // queue is full (the call counted as dropped).
  TAlphaQueueEntry* NewEntry(int32_t layer);
  // DrawQuad's work: the quad queued unless a corner is not finite or the queue is full.
  void Enqueue(TTexture* tex, uint32_t color, const TQuadCorners& corners, int32_t blend, int32_t layer,
               uint8_t bilinear);
  // DrawSkew's work (Draw is DrawSkew without a skew).
  void Turned(TTexture* tex, uint32_t color, float srcL, float srcT, float srcR, float srcB, float cx, float cy,
              float skew, float scaleX, float scaleY, float angle, int32_t blend, int32_t layer, uint8_t bilinear);
  // Order = the queue sorted by layer, queuing order within a layer.
  void SortByLayer();
  void EndFrame();

  IRenderBackend* backend_;
  std::unique_ptr<TRenderQuad[]> quads_;
  std::unique_ptr<uint64_t[]> keys_;     // sorting room for layers far apart
  std::unique_ptr<int32_t[]> layers_;    // each entry's layer
  std::unique_ptr<int32_t[]> counts_;    // sorting room for layers close together
  int32_t lastLayer_ = INT32_MIN;        // the layer queued last in this frame
  bool inLayerOrder_ = true;             // no layer of the frame below the one before
  // The sines and cosines of the angles turned by lately, each kept in the slot its
  // angle's bits choose: sprites share angles within a frame, and turning sprites that
  // stand still (hit-stop, held objects) keep theirs from frame to frame.
  struct TurnSlot {
    uint32_t AngleBits = 0;  // 0 (an angle of 0.0, never turned): no angle yet
    double Sin = 0.0, Cos = 1.0;
  };
  static constexpr int32_t kTurnSlots = 64;
  std::unique_ptr<TurnSlot[]> turns_;
  // The slot filled with the angle's (its bits `bits`) sine and cosine.
  void Turn(TurnSlot& slot, float angle, uint32_t bits);
};

// The one renderer of the game, made by the main window at start-up; null while
// there is none.
extern TAlpha32* Alpha32;
