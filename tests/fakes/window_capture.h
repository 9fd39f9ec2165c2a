// A dialog window's captured frame saved as a 24-bit bitmap, to be looked at.
#pragma once

#include <string>

#include "platform/bitmap.h"
#include "platform/files.h"
#include "platform/imgui_window.h"

inline bool SaveWindowCapture(const gui::TCapture& capture, const std::string& path) {
  Bitmap bmp(capture.Width, capture.Height, 24);
  for (int32_t y = 0; y < capture.Height; ++y)
    for (int32_t x = 0; x < capture.Width; ++x) {
      const uint8_t* p = &capture.Rgba[(static_cast<size_t>(y) * capture.Width + x) * 4];
      bmp.SetPixelRGB(x, y, (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2]);
    }
  return files::WriteFileAtomic(path, EncodeBmp(bmp));
}
