// Pictures with alpha for textures: a colour picture (Windows bitmap or JPEG, loose
// or inside a data archive) joined with its "_a" alpha picture, or with an alpha made
// from the colour key black, soft at the edges.
//
// Every picture returned is 32 bits per pixel (bytes blue, green, red, alpha; pixels
// read as 0xAARRGGBB). Failures give nothing: a missing file or entry, a damaged
// picture (logged once), or a palette that cannot be merged.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bitmap.h"

// A Windows bitmap or a JPEG picture, told apart by content. Nothing (with the
// reason in `error`) for anything else or a damaged picture.
std::optional<Bitmap> DecodePicture(std::span<const uint8_t> data, std::string* error = nullptr);
// The same into `out`, reusing its memory; false (out unspecified) on failure.
bool DecodePictureInto(std::span<const uint8_t> data, Bitmap& out, std::string* error = nullptr);

// The name without its extension (the last '.' of the last path component on).
std::string_view WithoutExtension(std::string_view name);

// base + ".bmp" when it exists (LoadBmpWithAlpha), else base + ".jpg"
// (LoadJpgWithAlpha), where base is the name without its extension.
// `keyAlpha`: pictures without an alpha picture take their alpha from the colour key
// black; false makes them fully opaque.
std::optional<Bitmap> LoadImageWithAlpha(std::string_view fileName, std::string_view paletteFileName = {},
                                         bool keyAlpha = true);
// LoadImageWithAlpha and LoadArchiveImageWithAlpha into `out`, reusing its memory
// (the texture list loads every picture into one); false when nothing was loaded.
bool LoadImageWithAlphaInto(Bitmap& out, std::string_view fileName, std::string_view paletteFileName = {},
                            bool keyAlpha = true);
bool LoadArchiveImageWithAlphaInto(Bitmap& out, std::string_view archiveFileName, std::string_view entryName,
                                   std::string_view paletteEntryName = {}, bool keyAlpha = true);
// Colour base + ".bmp" (with the palette of `paletteFileName` when that file exists;
// a 32-bit picture is returned as it is, with its own alpha), alpha base + "_a.bmp".
std::optional<Bitmap> LoadBmpWithAlpha(std::string_view fileName, std::string_view paletteFileName = {},
                                       bool keyAlpha = true);
// Colour base + ".jpg", alpha base + "_a.jpg".
std::optional<Bitmap> LoadJpgWithAlpha(std::string_view fileName, bool keyAlpha = true);
// The same from archive entries: colour `entryName` (with the palette entry when
// given), alpha (entry name without extension) + "_a.bmp". The archive file is read
// once.
std::optional<Bitmap> LoadArchiveImageWithAlpha(std::string_view archiveFileName, std::string_view entryName,
                                                std::string_view paletteEntryName = {}, bool keyAlpha = true);

// A 32-bit alpha picture of the picture's size: the smooth key mask, or all white
// when `keyAlpha` is false.
Bitmap AlphaFromColorKey(const Bitmap& pic, uint32_t key = 0, bool keyAlpha = true);
// Fills `alpha` (32 bits, the picture's size): 0 where the pixel equals the key,
// else 255 × (pixels of its 3×3 block inside the picture and not the key) / 9, as a
// grey. Pixels of 32-bit pictures are compared with all 32 bits, others with their
// colour (alpha 0).
void MakeSmoothKeyMask(const Bitmap& pic, Bitmap& alpha, uint32_t key);

// The texels of a 32-bit picture as 0xAARRGGBB, rows top-down (empty for other
// depths); the premultiplied form has each colour channel × alpha shr 8.
std::vector<uint32_t> CopyToTexture(const Bitmap& pic);
std::vector<uint32_t> CopyToTexturePremultiplied(const Bitmap& pic);
// Either form into a buffer reused from one picture to the next.
using TexelBuffer = std::vector<uint32_t, DefaultInitAllocator<uint32_t>>;
void CopyToTexture(const Bitmap& pic, bool premultiplied, TexelBuffer& out);
