/*
 * Checks how loose picture files and archive entries become 32-bit bitmaps with alpha, and how
 * those become texels. The loading tests write small pictures into a temporary folder, load them
 * back and compare chosen pixels as 0xAARRGGBB values. Three sources of alpha compete: a 32-bit
 * bitmap's own bytes, a second picture whose name ends in _a, and the smooth black key when
 * neither is there. The loaders that fill a caller's bitmap are held to the same results as those
 * that return a new one.
 */
#include "media/images.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "fakes/pictures.h"
#include "fakes/temp_dir.h"
#include "media/archive_writer.h"
#include "platform/jpeg_decode.h"

namespace {

uint8_t AlphaAt(const Bitmap& b, int x, int y) { return static_cast<uint8_t>(b.PixelARGB(x, y) >> 24); }

// A 5×5 grey picture with one black pixel in the middle.
Bitmap WithBlackCentre() {
  Bitmap b = SolidPicture(5, 5, 0x808080);
  b.SetPixelRGB(2, 2, 0);
  return b;
}

// A key pixel gets alpha 0; another pixel gets the share of its 3×3 block that lies inside the
// picture and is not the key, as count × 255 / 9 rounded down. A pixel off the border with no
// black near it therefore reaches 9 × 255 / 9 = 255.
TEST(Images, SmoothKeyAlpha) {
  TempDir dir;
  dir.Write("pic.bmp", EncodeBmp(WithBlackCentre()));
  auto pic = LoadImageWithAlpha(dir / "pic.bmp");
  ASSERT_TRUE(pic);
  EXPECT_EQ(pic->BitsPerPixel, 32);
  EXPECT_EQ(AlphaAt(*pic, 2, 2), 0);
  // The eight neighbours each have a full block with one black pixel in it: 8 × 255 / 9 = 226.
  for (auto [x, y] : {std::pair{1, 1}, {2, 1}, {3, 1}, {1, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}})
    EXPECT_EQ(AlphaAt(*pic, x, y), 226) << x << "," << y;
  EXPECT_EQ(AlphaAt(*pic, 0, 0), 113);  // corner: four pixels of the block inside
  EXPECT_EQ(AlphaAt(*pic, 2, 0), 170);  // edge: six
  EXPECT_EQ(AlphaAt(*pic, 4, 4), 113);
  // The key changes alpha only; the colour stays straight, not multiplied by the 113.
  EXPECT_EQ(pic->PixelARGB(0, 0) & 0xFFFFFF, 0x808080u);

  // With the key switch off, black is opaque too.
  auto opaque = LoadImageWithAlpha(dir / "pic.bmp", {}, false);
  ASSERT_TRUE(opaque);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(AlphaAt(*opaque, x, y), 255);
  EXPECT_EQ(opaque->PixelARGB(2, 2), 0xFF000000u);
}

TEST(Images, AlphaPictures) {
  TempDir dir;
  dir.Write("pic.bmp", EncodeBmp(WithBlackCentre()));
  // Red 0 and green 0xFF are there so that reading the wrong channel, or a mix of them, would not
  // give 0x40.
  Bitmap alpha = SolidPicture(3, 2, 0x00FF40);  // blue 0x40 counts; smaller than the colour
  dir.Write("pic_a.bmp", EncodeBmp(alpha));
  auto pic = LoadImageWithAlpha(dir / "PIC.dds");  // any extension: the bitmap is found
  ASSERT_TRUE(pic);
  // This pixel touches the black centre, so the key rule would give 226; 0x40 shows that the alpha
  // picture replaces the key instead of combining with it.
  EXPECT_EQ(pic->PixelARGB(1, 1), 0x40808080u);
  EXPECT_EQ(pic->PixelARGB(2, 1), 0x40808080u);
  EXPECT_EQ(pic->PixelARGB(3, 1), 0xFF808080u);  // outside the alpha picture: opaque
  EXPECT_EQ(pic->PixelARGB(0, 2), 0xFF808080u);

  // A 32-bit bitmap keeps its own alpha even beside an alpha picture.
  Bitmap own = SolidPicture(2, 2, 0x11223344, 32);
  dir.Write("own.bmp", EncodeBmp(own));
  dir.Write("own_a.bmp", EncodeBmp(SolidPicture(2, 2, 0xFFFFFF)));
  auto got = LoadImageWithAlpha(dir / "own.bmp");
  ASSERT_TRUE(got);
  EXPECT_EQ(got->PixelARGB(1, 1), 0x11223344u);

  // An alpha picture that cannot be decoded fails the load.
  dir.Write("bad.bmp", EncodeBmp(WithBlackCentre()));
  // The colour picture beside it is sound, so the refusal can only come from the alpha picture: a
  // broken one is not treated as a missing one.
  dir.Write("bad_a.bmp", std::string_view("BM broken"));
  EXPECT_FALSE(LoadImageWithAlpha(dir / "bad.bmp"));
}

TEST(Images, BitmapWinsOverJpeg) {
  TempDir dir;
  dir.Write("both.bmp", EncodeBmp(SolidPicture(4, 4, 0x102030)));
  dir.Write("both.jpg", EncodeJpeg(SolidPicture(4, 4, 0xF0F0F0)));
  dir.Write("only.jpg", EncodeJpeg(SolidPicture(8, 8, 0xF0F0F0)));
  dir.Write("only_a.jpg", EncodeJpeg(SolidPicture(8, 8, 0x000000)));
  auto both = LoadImageWithAlpha(dir / "both.jpg");
  ASSERT_TRUE(both);
  // The pixel is off the border, where the key rule gives a full 255; a border pixel of this plain
  // picture would be partly transparent.
  EXPECT_EQ(both->PixelARGB(1, 1), 0xFF102030u);
  auto only = LoadImageWithAlpha(dir / "only.bmp");
  ASSERT_TRUE(only);
  EXPECT_EQ(only->Width, 8);
  // JPEG is lossy, so colour and alpha are compared within 8 steps instead of exactly.
  EXPECT_NEAR(static_cast<int>(only->PixelARGB(3, 3) & 0xFF), 0xF0, 8);
  EXPECT_LE(AlphaAt(*only, 3, 3), 8);  // from the JPEG alpha picture
  EXPECT_FALSE(LoadImageWithAlpha(dir / "none.bmp"));
}

TEST(Images, PalettePictures) {
  TempDir dir;
  dir.Write("sheet.bmp", EncodeBmp(PalettisedPicture(0x100000)));
  dir.Write("pal2.bmp", EncodeBmp(PalettisedPicture(0x200000)));
  dir.Write("flat.bmp", EncodeBmp(SolidPicture(2, 2, 0x123456)));
  auto plain = LoadBmpWithAlpha(dir / "sheet.bmp");
  auto coloured = LoadBmpWithAlpha(dir / "sheet.bmp", dir / "pal2.bmp");
  ASSERT_TRUE(plain && coloured);
  // The same pixel reads 0x100003 with the sheet's own palette and 0x200003 with the other, so the
  // high byte of the colour tells which palette was used.
  EXPECT_EQ(plain->PixelARGB(1, 1) & 0xFFFFFF, 0x100003u);
  EXPECT_EQ(coloured->PixelARGB(1, 1) & 0xFFFFFF, 0x200003u);
  // A palette file that is missing is no palette; one that is not 8-bit fails.
  EXPECT_TRUE(LoadBmpWithAlpha(dir / "sheet.bmp", dir / "none.bmp"));
  EXPECT_FALSE(LoadBmpWithAlpha(dir / "sheet.bmp", dir / "flat.bmp"));
}

TEST(Images, ArchivePictures) {
  TempDir dir;
  Bitmap own = SolidPicture(2, 2, 0x80FFFFFF, 32);
  dir.Write("a.rla", WriteArchive({{"pic.bmp", EncodeBmp(WithBlackCentre())},
                                   {"pic_a.bmp", EncodeBmp(SolidPicture(5, 5, 0x000077))},
                                   {"photo.bmp", EncodeJpeg(SolidPicture(4, 4, 0x0000F0))},
                                   {"sheet.bmp", EncodeBmp(PalettisedPicture(0x100000))},
                                   {"pal.bmp", EncodeBmp(PalettisedPicture(0x300000))},
                                   {"own.bmp", EncodeBmp(own)},
                                   {"broken.bmp", {'B', 'M', 1, 2, 3}}},
                                  true));
  std::string a = dir / "a.rla";
  auto pic = LoadArchiveImageWithAlpha(a, "PIC.BMP");
  ASSERT_TRUE(pic);
  // The key would make this black pixel 0x00000000.
  EXPECT_EQ(pic->PixelARGB(2, 2), 0x77000000u);  // the alpha entry, not the key

  auto photo = LoadArchiveImageWithAlpha(a, "photo.bmp");  // JPEG content under a .bmp name
  ASSERT_TRUE(photo);
  EXPECT_EQ(photo->Width, 4);
  // The content decides the decoder, not the entry's name. With no alpha entry the key rule
  // applies, and this inner pixel has all nine of its block.
  EXPECT_EQ(AlphaAt(*photo, 1, 1), 255);

  auto sheet = LoadArchiveImageWithAlpha(a, "sheet.bmp", "pal.bmp");
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->PixelARGB(1, 0) & 0xFFFFFF, 0x300001u);
  EXPECT_EQ(LoadArchiveImageWithAlpha(a, "own.bmp")->PixelARGB(0, 0), 0x80FFFFFFu);

  EXPECT_FALSE(LoadArchiveImageWithAlpha(a, "none.bmp"));
  // A palette entry that is named but absent fails the load, unlike the missing loose palette file
  // in PalettePictures.
  EXPECT_FALSE(LoadArchiveImageWithAlpha(a, "sheet.bmp", "none.bmp"));
  EXPECT_FALSE(LoadArchiveImageWithAlpha(a, "broken.bmp"));
  // A missing archive and a file that is no archive both come back as an empty result, with no
  // exception for the caller to catch.
  EXPECT_FALSE(LoadArchiveImageWithAlpha(dir / "none.rla", "pic.bmp"));
  dir.Write("junk.rla", std::string_view("not an archive at all"));
  EXPECT_FALSE(LoadArchiveImageWithAlpha(dir / "junk.rla", "pic.bmp"));
}

// Pictures loaded one after another into the same memory come out as if each were
// loaded alone: nothing of a larger picture before them shows through.
TEST(Images, LoadsIntoReusedMemoryMatchFreshLoads) {
  TempDir dir;
  dir.Write("big.bmp", EncodeBmp(SolidPicture(9, 7, 0xFFFFFF)));
  dir.Write("small.bmp", EncodeBmp(WithBlackCentre()));
  dir.Write("sheet.bmp", EncodeBmp(PalettisedPicture(0x100000)));
  dir.Write("pal.bmp", EncodeBmp(PalettisedPicture(0x300000)));
  dir.Write("photo.jpg", EncodeJpeg(SolidPicture(4, 4, 0x0000F0)));
  dir.Write("a.rla", WriteArchive({{"big.bmp", EncodeBmp(SolidPicture(9, 7, 0xFFFFFF))},
                                   {"small.bmp", EncodeBmp(WithBlackCentre())},
                                   {"small_a.bmp", EncodeBmp(SolidPicture(3, 3, 0x000055))}},
                                  true));
  // One bitmap lives through all the steps, so each load finds the size, format and pixels left by
  // the one before.
  Bitmap reused;
  // Pairs a load into the given bitmap with the same load into a new one.
  struct Step { std::function<bool(Bitmap&)> into; std::function<std::optional<Bitmap>()> fresh; };
  const std::string a = dir / "a.rla";
  // The order matters: the white 9×7 picture comes before the 5×5 one both times, so any pixel the
  // smaller load failed to write would show as leftover white.
  const Step steps[] = {
      {[&](Bitmap& b) { return LoadImageWithAlphaInto(b, dir / "big.bmp"); },
       [&] { return LoadImageWithAlpha(dir / "big.bmp"); }},
      {[&](Bitmap& b) { return LoadImageWithAlphaInto(b, dir / "small.bmp"); },
       [&] { return LoadImageWithAlpha(dir / "small.bmp"); }},
      {[&](Bitmap& b) { return LoadArchiveImageWithAlphaInto(b, a, "big.bmp"); },
       [&] { return LoadArchiveImageWithAlpha(a, "big.bmp"); }},
      {[&](Bitmap& b) { return LoadArchiveImageWithAlphaInto(b, a, "small.bmp"); },
       [&] { return LoadArchiveImageWithAlpha(a, "small.bmp"); }},
      {[&](Bitmap& b) { return LoadImageWithAlphaInto(b, dir / "sheet.bmp", dir / "pal.bmp"); },
       [&] { return LoadImageWithAlpha(dir / "sheet.bmp", dir / "pal.bmp"); }},
      {[&](Bitmap& b) { return LoadImageWithAlphaInto(b, dir / "photo.jpg", {}, false); },
       [&] { return LoadImageWithAlpha(dir / "photo.jpg", {}, false); }},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(steps[i].into(reused));
    std::optional<Bitmap> fresh = steps[i].fresh();
    ASSERT_TRUE(fresh);
    // Sizes are compared as well as texels, since two pictures of different shape can hold the
    // same number of texels.
    EXPECT_EQ(reused.Width, fresh->Width);
    EXPECT_EQ(reused.Height, fresh->Height);
    EXPECT_EQ(CopyToTexture(reused), CopyToTexture(*fresh));
  }
}

TEST(Images, TexelCopies) {
  Bitmap b(2, 1, 32);
  uint8_t* p = b.Row(0);
  // Bytes lie in memory as blue, green, red, alpha, which reads as 0xAARRGGBB once packed.
  p[0] = 0x20; p[1] = 0x40; p[2] = 0xFF; p[3] = 0x80;   // 0x80FF4020
  p[4] = 0xFF; p[5] = 0xFF; p[6] = 0xFF; p[7] = 0xFF;   // opaque white
  EXPECT_EQ(CopyToTexture(b), (std::vector<uint32_t>{0x80FF4020u, 0xFFFFFFFFu}));
  // Each colour is multiplied by alpha and shifted right by 8, while alpha itself is kept: 0xFF ×
  // 0x80 gives 0x7F. The shift divides by 256, not 255, so even opaque white drops to 0xFE.
  EXPECT_EQ(CopyToTexturePremultiplied(b), (std::vector<uint32_t>{0x807F2010u, 0xFFFEFEFEu}));
  EXPECT_TRUE(CopyToTexture(SolidPicture(2, 2, 0)).empty());  // only 32-bit pictures
}

}  // namespace

namespace {

// Only what follows the last dot of the last path part is cut. Both slash kinds end a folder name,
// so the dot in dat.v2 is left alone.
TEST(Images, WithoutExtension) {
  const std::pair<const char*, const char*> cases[] = {
      {"dat/pic.bmp", "dat/pic"},       {"dat/pic", "dat/pic"},
      {"dat.v2/pic", "dat.v2/pic"},     {"dat.v2\\pic.jpg", "dat.v2\\pic"},
      {"pic.tar.bmp", "pic.tar"},       {"", ""},
  };
  for (auto [name, base] : cases) EXPECT_EQ(WithoutExtension(name), base) << name;
}

}  // namespace
