// Pictures in memory, and the Windows bitmap (BMP) format the game's data uses.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/bytes.h"

// The largest picture the game loads: no picture of its data comes near it, and a
// file that claims more is refused before anything is allocated for it.
inline constexpr int32_t kMaxPictureSide = 4096;
inline constexpr int64_t kMaxPicturePixels = int64_t{4096} * 2048;
// The largest picture file read: a 32-bit bitmap of the largest picture size.
inline constexpr size_t kMaxPictureFileSize = size_t(kMaxPicturePixels) * 4 + 65536;

// A picture held top-down with tightly packed rows.
//   8 bits: one palette index per pixel, `Palette` holds 256 entries 0x00RRGGBB;
//  24 bits: blue, green, red per pixel;
//  32 bits: blue, green, red, alpha per pixel.
struct Bitmap {
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t BitsPerPixel = 24;
  std::vector<uint32_t> Palette;
  ByteBuffer Pixels;

  Bitmap() = default;
  // A picture of zeros (black, palette index 0).
  Bitmap(int32_t w, int32_t h, int32_t bpp);
  // Gives the picture a new size and depth with its pixels (and palette entries)
  // unset, keeping the memory it already holds: for a decoder that writes every
  // pixel next.
  void Reshape(int32_t w, int32_t h, int32_t bpp);

  bool Empty() const { return Width <= 0 || Height <= 0; }
  int32_t BytesPerPixel() const { return BitsPerPixel / 8; }
  size_t Stride() const { return static_cast<size_t>(Width) * BytesPerPixel(); }
  uint8_t* Row(int32_t y) { return Pixels.data() + Stride() * y; }
  const uint8_t* Row(int32_t y) const { return Pixels.data() + Stride() * y; }

  // The colour of a pixel as 0xAARRGGBB (alpha 0xFF unless the picture has 32 bits).
  uint32_t PixelARGB(int32_t x, int32_t y) const;
  void SetPixelRGB(int32_t x, int32_t y, uint32_t rgb);
  // Converts in place to 24 bits per pixel (palette applied, alpha dropped).
  void ConvertTo24();
  // Converts in place to 32 bits per pixel. Pictures without alpha get the alpha
  // byte `alpha` (0 as Windows leaves it, so that black reads 0x00000000).
  void ConvertTo32(uint8_t alpha = 0);
  // The same into `out` (reshaped, its memory reused); `out` must be another picture.
  void ConvertTo32(Bitmap& out, uint8_t alpha = 0) const;
};

// True when a picture of w × h pixels may be loaded (see kMaxPictureSide).
bool PictureSizeAllowed(int64_t w, int64_t h);

// Decodes an uncompressed Windows bitmap of 8 (palettised), 24 or 32 bits, bottom-up
// or top-down. Every size and offset is checked against the data: a damaged or
// unsupported picture gives nothing, with the reason in `error` when given.
std::optional<Bitmap> DecodeBmp(std::span<const uint8_t> data, std::string* error = nullptr);
// The same into `out`, reusing its memory; false (out unspecified) on failure. The
// data must hold every pixel before anything is allocated for them.
bool DecodeBmpInto(std::span<const uint8_t> data, Bitmap& out, std::string* error = nullptr);

// Encodes a bitmap file (bottom-up rows padded to 4 bytes): 8-bit pictures with
// their 256-entry palette, 24 and 32-bit pictures as they are.
std::vector<uint8_t> EncodeBmp(const Bitmap& bmp);
