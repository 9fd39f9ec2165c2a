// Pictures made by hand to hurt the loader: headers that claim far more pixels than
// their data holds, and JPEG data cut short. Every way the game loads a picture
// refuses them at once, with little memory, whether the picture is a loose file or an
// archive entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/bounded_run.h"
#include "fakes/pictures.h"
#include "fakes/temp_dir.h"
#include "media/archive.h"
#include "media/archive_writer.h"
#include "media/display_files.h"
#include "media/images.h"
#include "platform/bytes.h"
#include "platform/jpeg_decode.h"

namespace {

constexpr size_t kLittleMemory = size_t{16} << 20;

// The 54 bytes of a bitmap's headers alone, claiming w × h pixels of `bits`.
std::vector<uint8_t> BmpHeadersOnly(int32_t w, int32_t h, uint16_t bits) {
  ByteWriter b;
  b.u16(0x4D42);
  b.u32(54);
  b.u32(0);
  b.u32(54);  // the pixels would start right after the headers
  b.u32(40);
  b.i32(w);
  b.i32(h);
  b.u16(1);
  b.u16(bits);
  b.u32(0);
  b.u32(0);
  b.i32(2835);
  b.i32(2835);
  b.u32(0);
  b.u32(0);
  return b.take();
}

// A small real JPEG picture whose frame header is changed to claim w × h.
std::vector<uint8_t> JpegClaiming(uint16_t w, uint16_t h) {
  return WithJpegSize(EncodeJpeg(SolidPicture(16, 16, 0x406080)), w, h);
}

// A real JPEG picture without its last `cut` bytes.
std::vector<uint8_t> JpegCutShort(size_t cut) {
  Bitmap b(96, 64, 24);
  for (int32_t y = 0; y < 64; ++y)
    for (int32_t x = 0; x < 96; ++x) b.SetPixelRGB(x, y, static_cast<uint32_t>(x * 2654435761u ^ y * 40503u));
  std::vector<uint8_t> d = EncodeJpeg(b);
  d.resize(d.size() - cut);
  return d;
}

struct Hostile {
  const char* name;
  std::vector<uint8_t> bytes;
};

std::vector<Hostile> HostilePictures() {
  return {
      {"bitmap headers claiming 16384 x 16384 x 32", BmpHeadersOnly(16384, 16384, 32)},
      {"bitmap headers claiming 4096 x 2048 x 32", BmpHeadersOnly(4096, -2048, 32)},
      {"bitmap headers claiming 4096 x 2048 x 8", BmpHeadersOnly(4096, 2048, 8)},
      {"small JPEG claiming 8192 x 8192", JpegClaiming(8192, 8192)},
      {"small JPEG claiming 4096 x 2048", JpegClaiming(4096, 2048)},
      {"JPEG without its end marker", JpegCutShort(2)},
      {"JPEG cut inside its pixels", JpegCutShort(400)},
  };
}

TEST(HostilePictures, EveryLoaderRefusesThemWithLittleMemory) {
  for (const Hostile& h : HostilePictures()) {
    SCOPED_TRACE(h.name);
    TempDir dir;
    dir.Write("pic.bmp", h.bytes);
    dir.Write("photo.jpg", h.bytes);
    dir.Write("sheets.rla", WriteArchive({{"pic.bmp", h.bytes}}, true));
    const std::string archive = dir / "sheets.rla";
    EXPECT_TRUE(RunBounded(
        [&] {
          std::string why;
          bool refused = !DecodePicture(h.bytes, &why) && !LoadImageWithAlpha(dir / "pic.bmp") &&
                         !LoadImageWithAlpha(dir / "photo.jpg") && !LoadArchiveImageWithAlpha(archive, "pic.bmp") &&
                         !LoadSurfaceFromFile(dir / "pic.bmp");
          try {
            LoadBitmapFromArchive(archive, "pic.bmp");
            refused = false;
          } catch (const EQDAError&) {
          }
          return refused && !why.empty();
        },
        kLittleMemory));
  }
}

// Files far larger than any picture or archive are refused before they are read.
TEST(HostilePictures, HugeFilesAreRefusedUnread) {
  TempDir dir;
  const uint64_t huge = uint64_t{64} << 30;
  dir.WriteSparse("pic.bmp", BmpHeadersOnly(64, 64, 24), huge);
  std::vector<uint8_t> header = WriteArchive({{"pic.bmp", EncodeBmp(SolidPicture(4, 4, 0x102030))}}, false);
  dir.WriteSparse("sheets.rla", header, huge);
  EXPECT_TRUE(RunBounded(
      [&] {
        bool refused = !LoadImageWithAlpha(dir / "pic.bmp") && !LoadSurfaceFromFile(dir / "pic.bmp") &&
                       !LoadArchiveImageWithAlpha(dir / "sheets.rla", "pic.bmp") &&
                       FindArchiveEntry(dir / "sheets.rla", "pic.bmp") == -1;
        try {
          OpenArchiveEntryFromFile(dir / "sheets.rla", "pic.bmp");
          refused = false;
        } catch (const EQDAError& e) {
          refused = refused && std::string(e.what()).find("sheets.rla") != std::string::npos;
        }
        return refused;
      },
      kLittleMemory));
}

// The largest picture the game loads still loads, when its data is all there.
TEST(HostilePictures, TheLargestPictureWithAllItsDataLoads) {
  Bitmap big(kMaxPictureSide, static_cast<int32_t>(kMaxPicturePixels / kMaxPictureSide), 8);
  big.Row(big.Height - 1)[kMaxPictureSide - 1] = 7;
  auto bytes = EncodeBmp(big);
  auto back = DecodePicture(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Width, kMaxPictureSide);
  EXPECT_EQ(back->Row(back->Height - 1)[kMaxPictureSide - 1], 7);
  bytes[18] = static_cast<uint8_t>((kMaxPictureSide + 1) & 0xFF);  // one pixel wider
  bytes[19] = static_cast<uint8_t>((kMaxPictureSide + 1) >> 8);
  EXPECT_FALSE(DecodePicture(bytes));
}

}  // namespace
