/*
 * Checks that the display's picture is saved as a bitmap file and that surfaces are loaded from
 * bitmaps, picture files and archives. Most pictures are made in memory, written to a temporary
 * folder and compared pixel by pixel after loading. Failures differ by source: a bad file gives no
 * surface, while a bad archive entry raises EQDAError.
 */
#include "media/display_files.h"

#include <gtest/gtest.h>

#include "fakes/memory_display.h"
#include "fakes/pictures.h"
#include "fakes/temp_dir.h"
#include "media/archive.h"
#include "media/archive_writer.h"
#include "platform/files.h"
#include "platform/jpeg_decode.h"
#include "platform/log.h"

namespace {

// A small 24-bit picture with a different colour in every pixel.
Bitmap Pattern(int32_t w, int32_t h) {
  Bitmap b(w, h, 24);
  // Red is 7x and green 5y, so pixel (2,1) is 0x0E0533. Colours stay distinct without spilling
  // into another channel up to 37 × 52 pixels.
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) b.SetPixelRGB(x, y, uint32_t(x * 7) << 16 | uint32_t(y * 5) << 8 | 0x33);
  return b;
}

// The sizes are checked first so that the loop stays inside both pictures. A failed ASSERT leaves
// only this helper, and the calling test runs on. The mask drops the bitmap's alpha, which the
// surface's pixels are compared without.
void ExpectSurfaceIs(const TSurface& s, const Bitmap& b) {
  ASSERT_EQ(s.Width(), b.Width);
  ASSERT_EQ(s.Height(), b.Height);
  for (int32_t y = 0; y < b.Height; ++y)
    for (int32_t x = 0; x < b.Width; ++x) ASSERT_EQ(s.Pixel(x, y), b.PixelARGB(x, y) & 0xFFFFFF);
}

TEST(DisplayFiles, SavePictureWritesA24BitBitmapOfThePicture) {
  TempDir dir;
  MemoryDisplay display;
  display.ClearPicture(0x102030);
  TSurface s(2, 1);
  s.SetPixel(0, 0, 0xFF0000);
  s.SetPixel(1, 0, 0x00FF00);
  display.Blit(s, 0, 0, 2, 1, 318, 239);  // the bottom-right corner

  ASSERT_TRUE(SavePicture(display, dir / "snap.bmp"));
  auto bytes = files::ReadFile(dir / "snap.bmp", kTestFileLimit);
  ASSERT_TRUE(bytes);
  auto bmp = DecodeBmp(*bytes);
  ASSERT_TRUE(bmp);
  EXPECT_EQ(bmp->Width, 320);
  EXPECT_EQ(bmp->Height, 240);
  EXPECT_EQ(bmp->BitsPerPixel, 24);
  EXPECT_EQ(bmp->PixelARGB(0, 0), 0xFF102030u);
  // Red left of green in the last row would show up flipped rows, mirrored columns or swapped
  // colour channels.
  EXPECT_EQ(bmp->PixelARGB(318, 239), 0xFFFF0000u);
  EXPECT_EQ(bmp->PixelARGB(319, 239), 0xFF00FF00u);
}

TEST(DisplayFiles, SavePictureIntoAMissingFolderFailsAndSaysSo) {
  TempDir dir;
  MemoryDisplay display;
  std::vector<std::string> lines;
  logging::SetSink([&](const std::string& l) { lines.push_back(l); });
  EXPECT_FALSE(SavePicture(display, dir / "bmps/00000.bmp"));
  // The sink holds a reference to lines, so it must be replaced before that vector goes out of
  // scope.
  logging::SetSink({});
  EXPECT_EQ(lines.size(), 1u);
  EXPECT_FALSE(files::Exists(dir / "bmps/00000.bmp"));
}

TEST(DisplayFiles, SurfacesFromBitmapsFilesAndArchives) {
  TempDir dir;
  const Bitmap b = Pattern(5, 3);
  ExpectSurfaceIs(SurfaceFromBitmap(b), b);

  dir.Write("bg/Back.bmp", EncodeBmp(b));
  auto loaded = LoadSurfaceFromFile(dir / "BG\\back.bmp");  // written the Windows way
  ASSERT_TRUE(loaded);
  ExpectSurfaceIs(*loaded, b);

  dir.Write("photo.jpg", EncodeJpeg(SolidPicture(16, 8, 0x3366CC), 95));
  auto photo = LoadSurfaceFromFile(dir / "photo.jpg");
  ASSERT_TRUE(photo);
  EXPECT_EQ(photo->Width(), 16);
  EXPECT_EQ(photo->Height(), 8);
  for (int shift : {0, 8, 16})
    EXPECT_NEAR(int((photo->Pixel(7, 3) >> shift) & 0xFF), int((0x3366CCu >> shift) & 0xFF), 4);

  dir.Write("pics.rla", WriteArchive({{"all02.bmp", EncodeBmp(b)}, {"bad.bmp", {1, 2, 3}}}, true));
  ExpectSurfaceIs(LoadSurfaceFromArchive(dir / "pics.rla", "ALL02.bmp"), b);
  EXPECT_THROW(LoadSurfaceFromArchive(dir / "pics.rla", "bad.bmp"), EQDAError);
  EXPECT_THROW(LoadSurfaceFromArchive(dir / "pics.rla", "none.bmp"), EQDAError);
}

TEST(DisplayFiles, MissingOrDamagedPictureFilesGiveNoSurface) {
  TempDir dir;
  // Both junk files start with their format's real signature and then break off, so it is the
  // decoding that has to fail, not the recognition.
  dir.Write("junk.bmp", std::vector<uint8_t>{'B', 'M', 0, 0});
  dir.Write("junk.jpg", std::vector<uint8_t>{0xFF, 0xD8, 0xFF, 0xE0, 0, 0});
  logging::SetSink([](const std::string&) {});
  EXPECT_FALSE(LoadSurfaceFromFile(dir / "none.bmp"));
  EXPECT_FALSE(LoadSurfaceFromFile(dir / "junk.bmp"));
  EXPECT_FALSE(LoadSurfaceFromFile(dir / "junk.jpg"));
  logging::SetSink({});
}

}  // namespace
