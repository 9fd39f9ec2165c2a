#include "platform/jpeg_decode.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "fakes/pictures.h"

namespace {

Bitmap Stripes(int w, int h) {
  Bitmap b;
  b.Width = w;
  b.Height = h;
  b.BitsPerPixel = 24;
  b.Pixels.resize(b.Stride() * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = b.Row(y) + x * 3;
      p[0] = 0x20;                         // blue
      p[1] = 0x80;                         // green
      p[2] = x < w / 2 ? 0xF0 : 0x10;      // red: left half red, right half dark
    }
  return b;
}

TEST(Jpeg, RoundTripKeepsSizeAndColours) {
  auto data = EncodeJpeg(Stripes(32, 16), 95);
  EXPECT_TRUE(IsJpegData(data));
  Bitmap got = DecodeJpeg(data);
  EXPECT_EQ(got.Width, 32);
  EXPECT_EQ(got.Height, 16);
  EXPECT_EQ(got.BitsPerPixel, 24);
  const uint8_t* left = got.Row(8) + 2 * 3;
  const uint8_t* right = got.Row(8) + 29 * 3;
  EXPECT_NEAR(left[2], 0xF0, 12);
  EXPECT_NEAR(right[2], 0x10, 12);
  EXPECT_NEAR(left[1], 0x80, 12);
  EXPECT_NEAR(left[0], 0x20, 12);
}

// Damaged data raises JpegError; it never stops the program, and nothing is made up
// for data that is missing.
TEST(Jpeg, DamagedDataRaises) {
  auto good = EncodeJpeg(Stripes(16, 16));
  auto patchSize = [&](uint16_t w, uint16_t h) { return WithJpegSize(good, w, h); };
  struct Case { const char* name; std::vector<uint8_t> data; };
  std::vector<uint8_t> garbage = {0xFF, 0xD8, 0xFF};
  for (int i = 0; i < 200; ++i) garbage.push_back(static_cast<uint8_t>(i * 37));
  const Case mustFail[] = {
      {"empty", {}},
      {"start marker only", {0xFF, 0xD8, 0xFF}},
      {"header cut short", std::vector<uint8_t>(good.begin(), good.begin() + 40)},
      {"garbage after the marker", garbage},
      {"too wide", patchSize(20000, 16)},
      {"zero height", patchSize(16, 0)},
  };
  for (const auto& c : mustFail) EXPECT_THROW(DecodeJpeg(c.data), JpegError) << c.name;

  // Data cut inside the scan, or without its end marker, is refused: the library
  // would complete the picture with made-up pixels.
  auto big = EncodeJpeg(Stripes(64, 64));
  EXPECT_EQ(DecodeJpeg(big).Width, 64);
  for (size_t cut : {size_t(2), size_t(40)}) {
    std::vector<uint8_t> shortData(big.begin(), big.end() - static_cast<std::ptrdiff_t>(cut));
    try {
      DecodeJpeg(shortData);
      ADD_FAILURE() << "cut by " << cut << " was accepted";
    } catch (const JpegError& e) {
      EXPECT_NE(std::string(e.what()).find("Premature end"), std::string::npos) << e.what();
    }
  }
  // A frame header that claims more blocks than the data could hold.
  EXPECT_THROW(DecodeJpeg(patchSize(2048, 2048)), JpegError);
  EXPECT_FALSE(IsJpegData(std::vector<uint8_t>{'B', 'M', 0}));
}

}  // namespace
