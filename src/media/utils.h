// Small routines many parts of the game share.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "media/random.h"
#include "platform/bitmap.h"

// A Windows rectangle: right and bottom edges exclusive.
struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  friend bool operator==(const TRect&, const TRect&) = default;
};

// The rectangle of width w and height h centred on (cx, cy).
TRect CenterRect(int32_t cx, int32_t cy, int32_t w, int32_t h);
// Strict overlap: rectangles that only touch do not overlap, and a rectangle with no
// width or height overlaps nothing.
bool RectsOverlap(const TRect& a, const TRect& b);
// v := max(v − n, 0).
void DecClamp(int32_t& v, int32_t n);

// The 256-step cosine table; filled once at start-up (and on first use).
void InitCosinTable();
double Cos256(int32_t i);
double Sin256(int32_t i);

// Gives an 8-bit Windows bitmap the palette of a second 8-bit bitmap. Nothing (and no
// error) when either is not a 256-colour picture with a 40-byte information header,
// or is shorter than its headers and palette.
std::optional<Bitmap> LoadBmpWithPalette(std::string_view colourFile, std::string_view paletteFile);
std::optional<Bitmap> MergePaletteStreams(std::vector<uint8_t> colourStream,
                                          const std::vector<uint8_t>& paletteStream);
// The same from bytes that may be changed (the palette is written into the colour
// bytes), into `out` reusing its memory; false when the palette cannot be merged.
bool MergePaletteInto(std::span<uint8_t> colourStream, std::span<const uint8_t> paletteStream, Bitmap& out);

// Mixes a rectangle of `source` into `destination` through `mask` (the source's size),
// channel by channel: d := d + floor((s − d) × m / 256). All three become 24-bit.
void BlendBitmap(int32_t destX, int32_t destY, int32_t srcX, int32_t srcY, int32_t width,
                 int32_t height, Bitmap& source, Bitmap& destination, Bitmap& mask);
