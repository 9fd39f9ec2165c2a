#include "media/images.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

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

// This thread's working memory for loading pictures, kept from one load to the next
// so that a load takes no fresh memory (and fills none with zeros) once the first
// pictures have been loaded.
struct Scratch {
  ByteBuffer Bytes;    // a file's contents or an archive entry
  ByteBuffer Palette;  // a palette file or entry
  ByteBuffer Solid;    // the key mask's pixels that are not the key
  Bitmap Colour;       // the decoded colour picture
  Bitmap Alpha;        // the decoded alpha picture

  // Gives back what one unusually large picture took.
  void Trim() {
    ReleaseLargeScratch(Bytes);
    ReleaseLargeScratch(Palette);
    ReleaseLargeScratch(Solid);
    ReleaseLargeScratch(Colour.Pixels);
    ReleaseLargeScratch(Alpha.Pixels);
  }
};

// This thread's scratch for one load, trimmed when the load ends. A load inside
// another (none does so now) gets scratch of its own.
class ScratchUse {
 public:
  ScratchUse() {
    if (!Busy()) {
      Busy() = true;
      s_ = &Shared();
    } else {
      own_ = std::make_unique<Scratch>();
      s_ = own_.get();
    }
  }
  ~ScratchUse() {
    if (own_) return;
    s_->Trim();
    Busy() = false;
  }
  ScratchUse(const ScratchUse&) = delete;
  ScratchUse& operator=(const ScratchUse&) = delete;
  Scratch* operator->() { return s_; }

 private:
  static Scratch& Shared() {
    thread_local Scratch scratch;
    return scratch;
  }
  static bool& Busy() {
    thread_local bool busy = false;
    return busy;
  }
  Scratch* s_ = nullptr;
  std::unique_ptr<Scratch> own_;
};

// A loose picture file decoded by content into `out`; false when it is missing or
// damaged (anything but a missing file is logged).
bool ReadPicture(const std::string& path, ByteBuffer& bytes, Bitmap& out) {
  files::ReadFailure failure = files::ReadFailure::None;
  if (!files::ReadFileInto(path, kMaxPictureFileSize, bytes, &failure)) {
    if (failure != files::ReadFailure::Missing) LogBadPicture(path, files::Describe(failure));
    return false;
  }
  std::string why;
  if (DecodePictureInto(bytes, out, &why)) return true;
  LogBadPicture(path, why);
  return false;
}

// Calls putRow(y, alpha) with the smooth key alpha of every pixel of row y: 0 where
// the pixel equals the key, else 255 × (pixels of its 3×3 block inside the picture
// and not the key) / 9. Pixels of 32-bit pictures are compared with all 32 bits,
// others with their colour.
template <typename PutRow>
void ForEachKeyAlphaRow(const Bitmap& pic, uint32_t key, ByteBuffer& solid, PutRow putRow) {
  const int32_t w = pic.Width, h = pic.Height;
  // 1 for every pixel that is not the key, with a border of zeros around; then a row
  // of column sums (three rows each) and a row of alphas.
  const size_t sw = static_cast<size_t>(w) + 2;
  solid.resize(sw * (static_cast<size_t>(h) + 4));
  std::fill_n(solid.begin(), sw, 0);
  std::fill_n(solid.begin() + static_cast<std::ptrdiff_t>(sw * (static_cast<size_t>(h) + 1)), sw, 0);
  for (int32_t y = 0; y < h; ++y) {
    uint8_t* s = &solid[static_cast<size_t>(y + 1) * sw];
    s[0] = 0;
    s[w + 1] = 0;
    if (pic.BitsPerPixel == 32) {
      const uint8_t* p = pic.Row(y);
      for (int32_t x = 0; x < w; ++x, p += 4) {
        uint32_t c = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
        s[x + 1] = c != key;
      }
    } else {
      for (int32_t x = 0; x < w; ++x) s[x + 1] = (pic.PixelARGB(x, y) & 0xFFFFFF) != key;
    }
  }
  uint8_t* columns = &solid[sw * (static_cast<size_t>(h) + 2)];
  uint8_t* alpha = columns + sw;
  for (int32_t y = 0; y < h; ++y) {
    const uint8_t* s = &solid[static_cast<size_t>(y + 1) * sw];
    const uint8_t* above = s - sw;
    const uint8_t* below = s + sw;
    for (size_t x = 0; x < sw; ++x) columns[x] = static_cast<uint8_t>(above[x] + s[x] + below[x]);
    for (int32_t x = 0; x < w; ++x) {
      const uint16_t k = static_cast<uint16_t>(columns[x] + columns[x + 1] + columns[x + 2]);
      alpha[x] = static_cast<uint8_t>(k * 255u / 9u * s[x + 1]);
    }
    putRow(y, static_cast<const uint8_t*>(alpha));
  }
}

// The blue channel of an alpha picture's pixel (any depth).
inline uint8_t AlphaBlue(const Bitmap& alpha, const uint8_t* row, int32_t x) {
  switch (alpha.BitsPerPixel) {
    case 8: return static_cast<uint8_t>(alpha.Palette[row[x]]);
    case 24: return row[static_cast<size_t>(x) * 3];
    default: return row[static_cast<size_t>(x) * 4];
  }
}

// Steps 2 and 3 shared by every loader: `colour` (the decoded colour picture) becomes
// the 32-bit `out` with its alpha from `alpha` when given (its blue channel; pixels
// outside a smaller alpha picture stay opaque), else from the colour key black (or
// opaque when `keyAlpha` is false).
void WithAlpha(const Bitmap& colour, const Bitmap* alpha, bool keyAlpha, Bitmap& out, ByteBuffer& solid) {
  colour.ConvertTo32(out);
  if (alpha) {
    for (int32_t y = 0; y < out.Height; ++y) {
      uint8_t* c = out.Row(y) + 3;
      const uint8_t* a = y < alpha->Height ? alpha->Row(y) : nullptr;
      for (int32_t x = 0; x < out.Width; ++x, c += 4) *c = a && x < alpha->Width ? AlphaBlue(*alpha, a, x) : 0xFF;
    }
  } else if (keyAlpha) {
    ForEachKeyAlphaRow(out, 0, solid, [&](int32_t y, const uint8_t* a) {
      uint8_t* c = out.Row(y) + 3;
      for (int32_t x = 0; x < out.Width; ++x, c += 4) *c = a[x];
    });
  } else {
    for (size_t i = 3; i < out.Pixels.size(); i += 4) out.Pixels[i] = 0xFF;
  }
}

std::string AlphaName(std::string_view base, const char* ext) {
  return std::string(base) + "_a" + ext;
}

// A loose colour picture joined with the file base + "_a" + ext when that exists.
bool WithLooseAlpha(ScratchUse& s, const std::string& base, const char* ext, bool keyAlpha, Bitmap& out) {
  std::string alphaName = AlphaName(base, ext);
  bool hasAlpha = files::Exists(alphaName);
  if (hasAlpha && !ReadPicture(alphaName, s->Bytes, s->Alpha)) return false;
  WithAlpha(s->Colour, hasAlpha ? &s->Alpha : nullptr, keyAlpha, out, s->Solid);
  return true;
}

bool LoadBmpWithAlphaInto(Bitmap& out, std::string_view fileName, std::string_view paletteFileName, bool keyAlpha) {
  ScratchUse s;
  std::string base(WithoutExtension(fileName));
  std::string colourName = base + ".bmp";
  if (!paletteFileName.empty() && files::Exists(paletteFileName)) {
    bool merged = files::ReadFileInto(colourName, kMaxPictureFileSize, s->Bytes) &&
                  files::ReadFileInto(paletteFileName, kMaxPictureFileSize, s->Palette) &&
                  MergePaletteInto(s->Bytes, s->Palette, s->Colour);
    if (!merged) {
      if (files::Exists(colourName)) LogBadPicture(colourName, "the palette cannot be merged");
      return false;
    }
  } else {
    if (!ReadPicture(colourName, s->Bytes, s->Colour)) return false;
    if (s->Colour.BitsPerPixel == 32) {
      std::swap(out, s->Colour);
      return true;
    }
  }
  return WithLooseAlpha(s, base, ".bmp", keyAlpha, out);
}

bool LoadJpgWithAlphaInto(Bitmap& out, std::string_view fileName, bool keyAlpha) {
  ScratchUse s;
  std::string base(WithoutExtension(fileName));
  if (!ReadPicture(base + ".jpg", s->Bytes, s->Colour)) return false;
  return WithLooseAlpha(s, base, ".jpg", keyAlpha, out);
}

std::optional<Bitmap> Loaded(bool ok, Bitmap& pic) {
  if (!ok) return std::nullopt;
  return std::move(pic);
}

}  // namespace

std::optional<Bitmap> DecodePicture(std::span<const uint8_t> data, std::string* error) {
  Bitmap out;
  return Loaded(DecodePictureInto(data, out, error), out);
}

bool DecodePictureInto(std::span<const uint8_t> data, Bitmap& out, std::string* error) {
  if (IsJpegData(data)) {
    try {
      DecodeJpegInto(data, out);
      return true;
    } catch (const JpegError& e) {
      if (error) *error = e.what();
      return false;
    }
  }
  return DecodeBmpInto(data, out, error);
}

std::string_view WithoutExtension(std::string_view name) {
  size_t dot = name.rfind('.');
  size_t slash = name.find_last_of("/\\");
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return name;
  return name.substr(0, dot);
}

std::optional<Bitmap> LoadImageWithAlpha(std::string_view fileName, std::string_view paletteFileName,
                                         bool keyAlpha) {
  Bitmap out;
  return Loaded(LoadImageWithAlphaInto(out, fileName, paletteFileName, keyAlpha), out);
}

bool LoadImageWithAlphaInto(Bitmap& out, std::string_view fileName, std::string_view paletteFileName,
                            bool keyAlpha) {
  std::string base(WithoutExtension(fileName));
  if (files::Exists(base + ".bmp")) return LoadBmpWithAlphaInto(out, fileName, paletteFileName, keyAlpha);
  if (files::Exists(base + ".jpg")) return LoadJpgWithAlphaInto(out, fileName, keyAlpha);
  return false;
}

std::optional<Bitmap> LoadBmpWithAlpha(std::string_view fileName, std::string_view paletteFileName,
                                       bool keyAlpha) {
  Bitmap out;
  return Loaded(LoadBmpWithAlphaInto(out, fileName, paletteFileName, keyAlpha), out);
}

std::optional<Bitmap> LoadJpgWithAlpha(std::string_view fileName, bool keyAlpha) {
  Bitmap out;
  return Loaded(LoadJpgWithAlphaInto(out, fileName, keyAlpha), out);
}

std::optional<Bitmap> LoadArchiveImageWithAlpha(std::string_view archiveFileName, std::string_view entryName,
                                                std::string_view paletteEntryName, bool keyAlpha) {
  Bitmap out;
  return Loaded(LoadArchiveImageWithAlphaInto(out, archiveFileName, entryName, paletteEntryName, keyAlpha), out);
}

bool LoadArchiveImageWithAlphaInto(Bitmap& out, std::string_view archiveFileName, std::string_view entryName,
                                   std::string_view paletteEntryName, bool keyAlpha) {
  if (!files::Exists(archiveFileName)) return false;
  std::string where = std::string(archiveFileName) + ":" + std::string(entryName);
  ScratchUse s;
  try {
    TArchiveFile archive(archiveFileName);
    archive.ReadEntry(entryName, s->Bytes);
    bool decoded;
    std::string why;
    if (!paletteEntryName.empty()) {
      archive.ReadEntry(paletteEntryName, s->Palette);
      decoded = MergePaletteInto(s->Bytes, s->Palette, s->Colour);
      if (!decoded) why = "the palette cannot be merged";
    } else {
      decoded = DecodePictureInto(s->Bytes, s->Colour, &why);
      if (decoded && s->Colour.BitsPerPixel == 32) {
        std::swap(out, s->Colour);
        return true;
      }
    }
    if (!decoded) {
      LogBadPicture(where, why);
      return false;
    }

    std::string alphaName = AlphaName(WithoutExtension(entryName), ".bmp");
    bool hasAlpha = archive.Find(alphaName) >= 0;
    if (hasAlpha) {
      archive.ReadEntry(alphaName, s->Bytes);
      if (!DecodePictureInto(s->Bytes, s->Alpha, &why)) {
        LogBadPicture(std::string(archiveFileName) + ":" + alphaName, why);
        return false;
      }
    }
    WithAlpha(s->Colour, hasAlpha ? &s->Alpha : nullptr, keyAlpha, out, s->Solid);
    return true;
  } catch (const EQDAError& e) {
    logging::Once("archive:" + where, "cannot read " + where + ": " + e.what());
    return false;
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
  if (alpha.BitsPerPixel != 32 || alpha.Width != pic.Width || alpha.Height != pic.Height) return;
  ScratchUse s;
  ForEachKeyAlphaRow(pic, key, s->Solid, [&](int32_t y, const uint8_t* a) {
    uint8_t* out = alpha.Row(y);
    for (int32_t x = 0; x < pic.Width; ++x, out += 4) {
      out[0] = out[1] = out[2] = a[x];
      out[3] = 0;
    }
  });
}

void CopyToTexture(const Bitmap& pic, bool premultiplied, TexelBuffer& out) {
  out.clear();
  if (pic.BitsPerPixel != 32 || pic.Empty()) return;
  const size_t n = static_cast<size_t>(pic.Width) * static_cast<size_t>(pic.Height);
  out.resize(n);
  const uint8_t* p = pic.Pixels.data();
  // Bytes blue, green, red, alpha read on a little-endian machine are 0xAARRGGBB already.
  if (!premultiplied && std::endian::native == std::endian::little) {
    std::memcpy(out.data(), p, n * 4);
    return;
  }
  for (size_t i = 0; i < n; ++i, p += 4) {
    uint32_t a = p[3], r = p[2], g = p[1], b = p[0];
    if (premultiplied) {
      r = r * a >> 8;
      g = g * a >> 8;
      b = b * a >> 8;
    }
    out[i] = (a << 24) | (r << 16) | (g << 8) | b;
  }
}

std::vector<uint32_t> CopyToTexture(const Bitmap& pic) {
  TexelBuffer texels;
  CopyToTexture(pic, false, texels);
  return {texels.begin(), texels.end()};
}

std::vector<uint32_t> CopyToTexturePremultiplied(const Bitmap& pic) {
  TexelBuffer texels;
  CopyToTexture(pic, true, texels);
  return {texels.begin(), texels.end()};
}
