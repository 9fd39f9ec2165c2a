#include "media/images.h"

#include <algorithm>

#include "media/archive.h"
#include "media/utils.h"
#include "platform/files.h"
#include "platform/jpeg_decode.h"
#include "platform/log.h"

namespace {

void LogBadPicture(std::string_view name, std::string_view why) {
  logging::Once(std::string("picture:") + std::string(name),
                "cannot decode the picture " + std::string(name) + ": " + std::string(why));
}

// A picture file decoded by content; nothing when it is missing or damaged.
std::optional<Bitmap> ReadPicture(const std::string& path) {
  auto bytes = files::ReadFile(path);
  if (!bytes) return std::nullopt;
  std::string why;
  auto pic = DecodePicture(*bytes, &why);
  if (!pic) LogBadPicture(path, why);
  return pic;
}

// Colour (32 bits) and alpha joined in place: the alpha picture's blue channel
// becomes the alpha; pixels outside a smaller alpha picture stay opaque.
void Combine(Bitmap& colour, const Bitmap& alpha) {
  for (int32_t y = 0; y < colour.Height; ++y) {
    uint8_t* c = colour.Row(y);
    const uint8_t* a = y < alpha.Height ? alpha.Row(y) : nullptr;
    for (int32_t x = 0; x < colour.Width; ++x, c += 4)
      c[3] = a && x < alpha.Width ? a[static_cast<size_t>(x) * 4] : 0xFF;
  }
}

// Steps 2 and 3 shared by every loader: `colour` is the decoded colour picture,
// `alpha` the decoded alpha picture when there is one.
Bitmap WithAlpha(Bitmap colour, std::optional<Bitmap> alpha, bool keyAlpha) {
  colour.ConvertTo32();
  if (alpha) {
    alpha->ConvertTo32();
  } else {
    alpha = AlphaFromColorKey(colour, 0, keyAlpha);
  }
  Combine(colour, *alpha);
  return colour;
}

std::string AlphaName(std::string_view base, const char* ext) {
  return std::string(base) + "_a" + ext;
}

// A loose colour picture joined with the file base + "_a" + ext when that exists.
std::optional<Bitmap> WithLooseAlpha(Bitmap colour, const std::string& base, const char* ext, bool keyAlpha) {
  std::string alphaName = AlphaName(base, ext);
  std::optional<Bitmap> alpha;
  if (files::Exists(alphaName)) {
    alpha = ReadPicture(alphaName);
    if (!alpha) return std::nullopt;
  }
  return WithAlpha(std::move(colour), std::move(alpha), keyAlpha);
}

}  // namespace

std::optional<Bitmap> DecodePicture(std::span<const uint8_t> data, std::string* error) {
  if (IsJpegData(data)) {
    try {
      return DecodeJpeg(data);
    } catch (const JpegError& e) {
      if (error) *error = e.what();
      return std::nullopt;
    }
  }
  return DecodeBmp(data, error);
}

std::string_view WithoutExtension(std::string_view name) {
  size_t dot = name.rfind('.');
  size_t slash = name.find_last_of("/\\");
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return name;
  return name.substr(0, dot);
}

std::optional<Bitmap> LoadImageWithAlpha(std::string_view fileName, std::string_view paletteFileName,
                                         bool keyAlpha) {
  std::string base(WithoutExtension(fileName));
  if (files::Exists(base + ".bmp")) return LoadBmpWithAlpha(fileName, paletteFileName, keyAlpha);
  if (files::Exists(base + ".jpg")) return LoadJpgWithAlpha(fileName, keyAlpha);
  return std::nullopt;
}

std::optional<Bitmap> LoadBmpWithAlpha(std::string_view fileName, std::string_view paletteFileName,
                                       bool keyAlpha) {
  std::string base(WithoutExtension(fileName));
  std::optional<Bitmap> colour;
  if (!paletteFileName.empty() && files::Exists(paletteFileName)) {
    colour = LoadBmpWithPalette(base + ".bmp", paletteFileName);
    if (!colour && files::Exists(base + ".bmp")) LogBadPicture(base + ".bmp", "the palette cannot be merged");
  } else {
    colour = ReadPicture(base + ".bmp");
    if (colour && colour->BitsPerPixel == 32) return colour;
  }
  if (!colour) return std::nullopt;

  return WithLooseAlpha(std::move(*colour), base, ".bmp", keyAlpha);
}

std::optional<Bitmap> LoadJpgWithAlpha(std::string_view fileName, bool keyAlpha) {
  std::string base(WithoutExtension(fileName));
  auto colour = ReadPicture(base + ".jpg");
  if (!colour) return std::nullopt;
  return WithLooseAlpha(std::move(*colour), base, ".jpg", keyAlpha);
}

std::optional<Bitmap> LoadArchiveImageWithAlpha(std::string_view archiveFileName, std::string_view entryName,
                                                std::string_view paletteEntryName, bool keyAlpha) {
  auto archive = files::ReadFile(archiveFileName);
  if (!archive) return std::nullopt;
  std::string where = std::string(archiveFileName) + ":" + std::string(entryName);
  try {
    std::vector<uint8_t> colourData = OpenArchiveEntry(*archive, entryName);
    std::optional<Bitmap> colour;
    std::string why;
    if (!paletteEntryName.empty()) {
      colour = MergePaletteStreams(std::move(colourData), OpenArchiveEntry(*archive, paletteEntryName));
      if (!colour) why = "the palette cannot be merged";
    } else {
      colour = DecodePicture(colourData, &why);
      if (colour && colour->BitsPerPixel == 32) return colour;
    }
    if (!colour) {
      LogBadPicture(where, why);
      return std::nullopt;
    }

    std::string alphaName = AlphaName(WithoutExtension(entryName), ".bmp");
    std::optional<Bitmap> alpha;
    if (FindArchiveEntry(*archive, alphaName) >= 0) {
      alpha = DecodePicture(OpenArchiveEntry(*archive, alphaName), &why);
      if (!alpha) {
        LogBadPicture(std::string(archiveFileName) + ":" + alphaName, why);
        return std::nullopt;
      }
    }
    return WithAlpha(std::move(*colour), std::move(alpha), keyAlpha);
  } catch (const EQDAError& e) {
    logging::Once("archive:" + where, "cannot read " + where + ": " + e.what());
    return std::nullopt;
  }
}

Bitmap AlphaFromColorKey(const Bitmap& pic, uint32_t key, bool keyAlpha) {
  Bitmap alpha(pic.Width, pic.Height, 32);
  if (keyAlpha) {
    MakeSmoothKeyMask(pic, alpha, key);
  } else {
    std::fill(alpha.Pixels.begin(), alpha.Pixels.end(), 0xFF);
  }
  return alpha;
}

void MakeSmoothKeyMask(const Bitmap& pic, Bitmap& alpha, uint32_t key) {
  const int32_t w = pic.Width, h = pic.Height;
  if (alpha.BitsPerPixel != 32 || alpha.Width != w || alpha.Height != h) return;
  // 1 for every pixel that is not the key, with a border of zeros around.
  const int32_t sw = w + 2;
  std::vector<uint8_t> solid(static_cast<size_t>(sw) * (h + 2), 0);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      uint32_t c = pic.PixelARGB(x, y);
      if (pic.BitsPerPixel != 32) c &= 0xFFFFFF;
      solid[static_cast<size_t>(y + 1) * sw + x + 1] = c != key;
    }
  for (int32_t y = 0; y < h; ++y) {
    uint8_t* out = alpha.Row(y);
    for (int32_t x = 0; x < w; ++x, out += 4) {
      const uint8_t* s = &solid[static_cast<size_t>(y + 1) * sw + x + 1];
      int32_t k = 0;
      if (*s) {
        for (int32_t dy = -1; dy <= 1; ++dy)
          for (int32_t dx = -1; dx <= 1; ++dx) k += s[dy * sw + dx];
      }
      uint8_t v = static_cast<uint8_t>(k * 255 / 9);
      out[0] = out[1] = out[2] = v;
      out[3] = 0;
    }
  }
}

std::vector<uint32_t> CopyToTexture(const Bitmap& pic) {
  std::vector<uint32_t> texels;
  if (pic.BitsPerPixel != 32 || pic.Empty()) return texels;
  texels.reserve(static_cast<size_t>(pic.Width) * pic.Height);
  for (int32_t y = 0; y < pic.Height; ++y)
    for (int32_t x = 0; x < pic.Width; ++x) texels.push_back(pic.PixelARGB(x, y));
  return texels;
}

std::vector<uint32_t> CopyToTexturePremultiplied(const Bitmap& pic) {
  std::vector<uint32_t> texels = CopyToTexture(pic);
  for (uint32_t& t : texels) {
    uint32_t a = t >> 24;
    uint32_t r = ((t >> 16) & 0xFF) * a >> 8;
    uint32_t g = ((t >> 8) & 0xFF) * a >> 8;
    uint32_t b = (t & 0xFF) * a >> 8;
    t = (a << 24) | (r << 16) | (g << 8) | b;
  }
  return texels;
}
