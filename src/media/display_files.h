// Pictures in and out of the display: the picture saved as a bitmap file, surfaces
// loaded from bitmap files, archive entries and pictures in memory.
#pragma once

#include <optional>
#include <string_view>

#include "platform/bitmap.h"
#include "platform/display.h"
#include "platform/surface.h"

// Saves the display's 320×240 picture as a 24-bit Windows bitmap (written whole or
// not at all). On failure the reason is logged and false returned; the game goes on.
bool SavePicture(TDDDD& display, std::string_view path);

// A surface holding the picture (8, 24 or 32 bits; alpha is dropped).
TSurface SurfaceFromBitmap(const Bitmap& bmp);
// A surface from a Windows bitmap or JPEG file; nothing (and a log line) when the
// file is missing or is not a picture this game reads.
std::optional<TSurface> LoadSurfaceFromFile(std::string_view path);
// A surface from a bitmap entry of a data archive. Raises EQDAError, as the archive
// reader does, when the entry cannot be read or decoded.
TSurface LoadSurfaceFromArchive(std::string_view archiveFileName, std::string_view entry);
