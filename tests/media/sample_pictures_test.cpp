// The fixture data folder's sample pictures load alike from loose files, the stored
// archive and the packed archive.
#include <gtest/gtest.h>

#include "fakes/fake_texture_device.h"
#include "fakes/laid_fixture_suite.h"
#include "fixture/fixture.h"
#include "fixture/sample_pictures.h"
#include "media/images.h"
#include "media/texture_list.h"

namespace {

// Builds paths into the laid fixture folder. Loose appends the name with no separator of its own,
// so the folder constant has to supply it.
class SamplePictures : public fakes::LaidFixtureSuite {
 protected:
  static std::string Loose(const char* name) { return *dir / fixture::kSamplePictureFolder + name; }
  static std::string Archive(bool packed) {
    return *dir / (packed ? fixture::kSamplePackedArchive : fixture::kSampleStoredArchive);
  }
};

TEST_F(SamplePictures, ArchivesMatchLooseFiles) {
  for (bool packed : {false, true}) {
    SCOPED_TRACE(packed ? "packed" : "stored");
    // An empty second name means no palette. The sheet appears twice, to compare its own palette
    // and a foreign one.
    for (auto [name, palette] : {std::pair{"sample.bmp", ""}, {"keyed.bmp", ""}, {"own32.bmp", ""},
                                 {"sheet8.bmp", ""}, {"sheet8.bmp", "sheet8_pal2.bmp"}}) {
      // Loose("") would name the folder itself, so an empty palette is passed on as an empty
      // string.
      auto loose = LoadImageWithAlpha(Loose(name), *palette ? Loose(palette) : std::string());
      auto entry = LoadArchiveImageWithAlpha(Archive(packed), name, palette);
      ASSERT_TRUE(loose && entry) << name;
      // Whole pixel buffers are compared, so alpha has to match as well as colour.
      EXPECT_EQ(loose->Pixels, entry->Pixels) << name << " " << palette;
    }
    auto photo = LoadArchiveImageWithAlpha(Archive(packed), "photo.jpg");
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->Width, 32);
  }
}

TEST_F(SamplePictures, AlphaAndPalettes) {
  auto sample = LoadImageWithAlpha(Loose("sample.bmp"));
  ASSERT_TRUE(sample);
  EXPECT_EQ(sample->PixelARGB(10, 0) >> 24, 40u);  // the alpha picture's ramp
  auto keyed = LoadImageWithAlpha(Loose("keyed.bmp"));
  ASSERT_TRUE(keyed);
  EXPECT_EQ(keyed->PixelARGB(0, 0) >> 24, 0u);
  EXPECT_EQ(keyed->PixelARGB(8, 8) >> 24, 255u);
  auto own = LoadImageWithAlpha(Loose("own32.bmp"));
  ASSERT_TRUE(own);
  EXPECT_EQ(own->PixelARGB(2, 0), 0x4080FF80u);
  auto photo = LoadImageWithAlpha(Loose("photo.bmp"));  // only the JPEG exists
  ASSERT_TRUE(photo);
  // Key alpha comes in ninths of 255, such as 56 or 85, so the value near 64 below can only come
  // from an alpha picture. The margin of 6 allows for JPEG loss.
  EXPECT_NEAR(static_cast<int>(photo->PixelARGB(5, 2) >> 24), 255, 6);
  EXPECT_NEAR(static_cast<int>(photo->PixelARGB(5, 28) >> 24), 64, 6);

  // The list refers to the device, so the device is declared first and destroyed last.
  FakeTextureDevice device;
  TTextureList list(device);
  // Loading one sheet with and without a palette must give two textures; the same texel then shows
  // a different colour for the same index.
  TTexture* plain = list.LoadTextureFromArchive(Archive(true), "sheet8.bmp");
  TTexture* second = list.LoadTextureFromArchive(Archive(true), "sheet8.bmp", "sheet8_pal2.bmp");
  ASSERT_TRUE(plain && second);
  EXPECT_EQ(device.Texel(plain, 5, 0) & 0xFFFFFF, 0x2C4060u);   // index 1
  EXPECT_EQ(device.Texel(second, 5, 0) & 0xFFFFFF, 0x60201Cu);
}

}  // namespace
