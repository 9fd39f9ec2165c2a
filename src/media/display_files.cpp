/*
 * Moves pictures between the display, picture files, archives and surfaces. Saving copies the
 * display's pixels into a 24-bit bitmap and encodes that; both loaders decode to a Bitmap first
 * and share SurfaceFromBitmap for the pixel copy. File failures are logged and shown in the return
 * value, while archive errors pass to the caller as exceptions.
 */
#include "media/display_files.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "media/archive.h"
#include "media/images.h"
#include "platform/files.h"
#include "platform/log.h"

bool SavePicture(TDDDD& display, std::string_view path) {
  const std::vector<uint32_t> pixels = display.ReadPicture();
  Bitmap bmp(PictureWidth, PictureHeight, 24);
  // The pixels come row after row: at width 320, x 5 and y 2 is index 645.
  for (int32_t y = 0; y < PictureHeight; ++y)
    for (int32_t x = 0; x < PictureWidth; ++x)
      bmp.SetPixelRGB(x, y, pixels[static_cast<size_t>(y) * PictureWidth + x]);
  if (files::WriteFileAtomic(path, EncodeBmp(bmp))) return true;
  logging::Line("cannot save the picture as " + std::string(path) + ": " + std::strerror(errno));
  return false;
}

TSurface SurfaceFromBitmap(const Bitmap& bmp) {
  TSurface s(bmp.Width, bmp.Height);
  for (int32_t y = 0; y < s.Height(); ++y)
    for (int32_t x = 0; x < s.Width(); ++x) s.SetPixel(x, y, bmp.PixelARGB(x, y));
  return s;
}

std::optional<TSurface> LoadSurfaceFromFile(std::string_view path) {
  files::ReadFailure failure = files::ReadFailure::None;
  auto bytes = files::ReadFile(path, kMaxPictureFileSize, &failure);
  // Reading and decoding are checked separately, so the log tells an unreadable file from an
  // undecodable one.
  if (!bytes) {
    logging::Line("cannot read the picture " + std::string(path) + ": it " + files::Describe(failure));
    return std::nullopt;
  }
  std::string why;
  std::optional<Bitmap> bmp = DecodePicture(*bytes, &why);
  if (!bmp) {
    logging::Line("cannot load the picture " + std::string(path) + ": " + why);
    return std::nullopt;
  }
  return SurfaceFromBitmap(*bmp);
}

TSurface LoadSurfaceFromArchive(std::string_view archiveFileName, std::string_view entry) {
  return SurfaceFromBitmap(LoadBitmapFromArchive(archiveFileName, entry));
}
