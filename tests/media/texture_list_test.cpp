/*
 * Checks that the texture list loads pictures, hands them to a device and shares the resulting
 * textures by name. Repeated loads of one picture return the same texture with a higher link
 * count, and the device texture goes away when the last link is freed. Premultiplied and straight
 * forms are kept apart, and palette loads are not shared. A fake device records what was created
 * and destroyed, so tests can read texels back and count live textures.
 */
#include "media/texture_list.h"

#include <gtest/gtest.h>

#include "fakes/fake_texture_device.h"
#include "fakes/pictures.h"
#include "fakes/temp_dir.h"
#include "media/archive_writer.h"
#include "platform/jpeg_decode.h"

namespace {

// The members are declared in the order they depend on each other: the list holds on to the
// device, so it must be destroyed before it.
class TextureList : public ::testing::Test {
 protected:
  // Lays out the same pictures as loose files and as archive entries. The 3×3 grey picture has its
  // black key pixel in the centre, so every other pixel has the key in its block.
  void SetUp() override {
    Bitmap pic = SolidPicture(3, 3, 0x808080);
    pic.SetPixelRGB(1, 1, 0);
    dir.Write("pic.bmp", EncodeBmp(pic));
    dir.Write("sheet.bmp", EncodeBmp(PalettisedPicture(0x100000)));
    dir.Write("pal2.bmp", EncodeBmp(PalettisedPicture(0x200000)));
    dir.Write("both.bmp", EncodeBmp(SolidPicture(2, 2, 0x102030)));
    dir.Write("both.jpg", EncodeJpeg(SolidPicture(2, 2, 0xF0F0F0)));
    dir.Write("own.bmp", EncodeBmp(SolidPicture(1, 1, 0x40FFFFFF, 32)));
    dir.Write("own_a.bmp", EncodeBmp(SolidPicture(1, 1, 0xFFFFFF)));
    dir.Write("broken.bmp", std::string_view("BM this is no picture"));
    dir.Write("a.rla", WriteArchive({{"pic.bmp", EncodeBmp(pic)},
                                     {"sheet.bmp", EncodeBmp(PalettisedPicture(0x100000))},
                                     {"pal2.bmp", EncodeBmp(PalettisedPicture(0x200000))},
                                     {"broken.bmp", {1, 2, 3}}},
                                    true));
  }

  TempDir dir;
  FakeTextureDevice device;
  TTextureList list{device};
};

TEST_F(TextureList, KeyColourAlpha) {
  TTexture* tex = list.LoadTexture(dir / "pic.bmp");
  ASSERT_NE(tex, nullptr);
  EXPECT_FALSE(tex->Premultiplied);
  EXPECT_EQ(device.Texel(tex, 1, 1), 0x00000000u);
  // Corner: 4 pixels of its block inside, one of them the key: 3 × 255 / 9 = 85.
  EXPECT_EQ(device.Texel(tex, 0, 0), 0x55808080u);

  // The switch acts on the next picture loaded: the centre turns from clear to opaque black, and
  // the corner's alpha rises from 0x55 to 0xFF.
  list.KeyAlpha = 0;
  TTexture* opaque = list.CreateTexture({}, dir / "pic.bmp", {});
  ASSERT_NE(opaque, nullptr);
  EXPECT_EQ(device.Texel(opaque, 1, 1), 0xFF000000u);
  EXPECT_EQ(device.Texel(opaque, 0, 0), 0xFF808080u);
  EXPECT_EQ(list.LinkCount(opaque), 0);  // made outside the list
}

TEST_F(TextureList, PremultipliedColour) {
  list.AlphaTextures = 0;
  TTexture* tex = list.LoadTexture(dir / "pic.bmp");
  ASSERT_NE(tex, nullptr);
  EXPECT_TRUE(tex->Premultiplied);
  // Texel (1, 0): six pixels of its block inside, one the key: alpha 5 × 255 / 9 =
  // 141; colour 0x80 × 141 shr 8 = 0x46.
  EXPECT_EQ(device.Texel(tex, 1, 0), 0x8D464646u);
  list.AlphaTextures = 1;
  // The straight form of the same file is another texture.
  TTexture* straight = list.LoadTexture(dir / "pic.bmp");
  EXPECT_NE(straight, tex);
  EXPECT_EQ(device.Texel(straight, 1, 0), 0x8D808080u);
  // The third argument asks for the premultiplied form directly, so the first texture is found
  // again although AlphaTextures is now 1.
  EXPECT_EQ(list.LoadTexture(dir / "pic.bmp", {}, true), tex);
}

TEST_F(TextureList, LinkCounts) {
  TTexture* a = list.LoadTexture(dir / "pic.bmp");
  // The "./" is dropped before the lookup, so both spellings share one texture and the device
  // creates only one.
  TTexture* b = list.LoadTexture(dir / "./pic.bmp");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_EQ(list.LinkCount(a), 2);
  EXPECT_EQ(device.Created.size(), 1u);

  // FreeTexture clears the pointer it is given, so a copy is kept for the stale call below.
  TTexture* keep = a;
  EXPECT_TRUE(list.FreeTexture(a));
  EXPECT_EQ(a, nullptr);
  // The first free only drops the count from 2 to 1; the texture must live on for the holder of b.
  EXPECT_EQ(device.LiveCount(), 1);
  EXPECT_TRUE(list.FreeTexture(b));
  EXPECT_EQ(device.LiveCount(), 0);
  EXPECT_EQ(list.Count(), 0u);

  TTexture* stale = keep;
  EXPECT_FALSE(list.FreeTexture(stale));  // no longer in the list: unchanged
  EXPECT_EQ(stale, keep);
  TTexture* none = nullptr;
  EXPECT_FALSE(list.FreeTexture(none));
  EXPECT_EQ(device.BadDestroys, 0);

  // Names differing in letter case are two keys (the file is found either way).
  TTexture* lower = list.LoadTexture(dir / "pic.bmp");
  // Sharing compares names exactly while the file search ignores case, so one file ends up as two
  // textures.
  TTexture* upper = list.LoadTexture(dir / "PIC.BMP");
  ASSERT_NE(upper, nullptr);
  EXPECT_NE(lower, upper);

  // Archive entries share by archive and entry name.
  TTexture* e1 = list.LoadTextureFromArchive(dir / "a.rla", "pic.bmp");
  ASSERT_NE(e1, nullptr);
  EXPECT_EQ(list.LoadTextureFromArchive(dir / "a.rla", "pic.bmp"), e1);
  EXPECT_EQ(list.LinkCount(e1), 2);
  EXPECT_EQ(device.Texel(e1, 1, 1), 0u);
}

TEST_F(TextureList, PaletteTexturesAreKeyedApart) {
  // The palette form is loaded first on purpose: if the plain load ignored palettes when looking
  // for a match, it would be handed the red texture.
  TTexture* red = list.LoadTexture(dir / "sheet.bmp", dir / "pal2.bmp");
  TTexture* plain = list.LoadTexture(dir / "sheet.bmp");
  ASSERT_NE(red, nullptr);
  ASSERT_NE(plain, nullptr);
  EXPECT_NE(red, plain);
  EXPECT_EQ(device.Texel(red, 1, 1) & 0xFFFFFF, 0x200003u);
  EXPECT_EQ(device.Texel(plain, 1, 1) & 0xFFFFFF, 0x100003u);
  EXPECT_EQ(list.LoadTexture(dir / "sheet.bmp"), plain);
  // A palette load never joins an earlier one, even with the same names, so each caller holds a
  // texture of its own.
  EXPECT_NE(list.LoadTexture(dir / "sheet.bmp", dir / "pal2.bmp"), red);  // always new

  TTexture* entryPlain = list.LoadTextureFromArchive(dir / "a.rla", "sheet.bmp");
  TTexture* entryRed = list.LoadTextureFromArchive(dir / "a.rla", "sheet.bmp", "pal2.bmp");
  ASSERT_NE(entryRed, nullptr);
  EXPECT_NE(entryPlain, entryRed);
  EXPECT_EQ(list.LoadTextureFromArchive(dir / "a.rla", "sheet.bmp"), entryPlain);
  EXPECT_EQ(device.Texel(entryRed, 1, 1) & 0xFFFFFF, 0x200003u);
}

TEST_F(TextureList, PictureChoice) {
  TTexture* both = list.LoadTexture(dir / "both.jpg");
  ASSERT_NE(both, nullptr);
  EXPECT_EQ(device.Texel(both, 0, 0) & 0xFFFFFF, 0x102030u);  // the bitmap wins
  TTexture* own = list.LoadTexture(dir / "own.bmp");
  ASSERT_NE(own, nullptr);
  // The three possible sources give different values here: own alpha 0x40, the alpha picture 0xFF,
  // and the key rule 1 × 255 / 9 = 28.
  EXPECT_EQ(device.Texel(own, 0, 0), 0x40FFFFFFu);  // its own alpha, not the alpha picture's
}

// Each failure returns null, whether the picture, palette, archive or device is at fault.
TEST_F(TextureList, FailuresGiveNoTexture) {
  EXPECT_EQ(list.LoadTexture(dir / "missing.bmp"), nullptr);
  EXPECT_EQ(list.LoadTexture(dir / "broken.bmp"), nullptr);
  EXPECT_EQ(list.LoadTexture(dir / "sheet.bmp", dir / "both.bmp"), nullptr);  // palette not 8-bit
  EXPECT_EQ(list.LoadTextureFromArchive(dir / "a.rla", "broken.bmp"), nullptr);
  EXPECT_EQ(list.LoadTextureFromArchive(dir / "a.rla", "missing.bmp"), nullptr);
  EXPECT_EQ(list.LoadTextureFromArchive(dir / "pic.bmp", "pic.bmp"), nullptr);  // not an archive
  // The picture itself is good, so only the device's refusal is tested.
  device.FailCreate = true;
  EXPECT_EQ(list.LoadTexture(dir / "pic.bmp"), nullptr);
  // Checked after all the failures together: none may leave an entry behind that a later load
  // could be given.
  EXPECT_EQ(list.Count(), 0u);
  EXPECT_TRUE(device.Created.empty());
}

}  // namespace
