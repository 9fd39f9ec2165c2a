/*
 * Keeps pictures as top-down rows without padding and translates them to and from BMP files, whose
 * rows are padded to 4 bytes and usually run bottom-up. Decoding checks the header and the data
 * size before Reshape takes memory, then fills the palette and copies the rows. The depth
 * conversions build a second picture and move it into place. Row and Stride are computed from the
 * size and depth fields, so these must change together with the pixel buffer.
 */
#include "platform/bitmap.h"

#include <algorithm>

#include "platform/bytes.h"

namespace {

void SetError(std::string* error, const char* text) {
  if (error) *error = text;
}

}  // namespace

Bitmap::Bitmap(int32_t w, int32_t h, int32_t bpp) : Width(w), Height(h), BitsPerPixel(bpp) {
  // A full 256 entries mean that any index byte finds a colour.
  if (bpp == 8) Palette.assign(256, 0);
  Pixels.assign(Stride() * static_cast<size_t>(h), 0);
}

void Bitmap::Reshape(int32_t w, int32_t h, int32_t bpp) {
  Width = w;
  Height = h;
  BitsPerPixel = bpp;
  Palette.resize(bpp == 8 ? 256 : 0);
  // Stride reads the fields set above, so resizing earlier would use the old size.
  Pixels.resize(Stride() * static_cast<size_t>(h));
}

// The 64-bit parameters hold a negated 32-bit height and the product without overflow. 4096 × 2048
// passes; 4096 × 2049 fails on the pixel count although both sides are allowed.
bool PictureSizeAllowed(int64_t w, int64_t h) {
  return w > 0 && h > 0 && w <= kMaxPictureSide && h <= kMaxPictureSide && w * h <= kMaxPicturePixels;
}

// Coordinates are not checked here: x and y must lie inside the picture.
uint32_t Bitmap::PixelARGB(int32_t x, int32_t y) const {
  const uint8_t* p = Row(y) + static_cast<size_t>(x) * BytesPerPixel();
  switch (BitsPerPixel) {
    case 8: return 0xFF000000u | (Palette[p[0]] & 0xFFFFFFu);
    case 24: return 0xFF000000u | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
    default: return (uint32_t(p[3]) << 24) | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
  }
}

void Bitmap::SetPixelRGB(int32_t x, int32_t y, uint32_t rgb) {
  uint8_t* p = Row(y) + static_cast<size_t>(x) * BytesPerPixel();
  if (BitsPerPixel == 8) {
    // In an 8-bit picture the low byte is stored as the palette index; no matching colour is
    // looked up.
    p[0] = static_cast<uint8_t>(rgb);
    return;
  }
  p[0] = static_cast<uint8_t>(rgb);
  p[1] = static_cast<uint8_t>(rgb >> 8);
  p[2] = static_cast<uint8_t>(rgb >> 16);
  // The top byte becomes the alpha, so a plain 0x00RRGGBB value writes alpha 0.
  if (BitsPerPixel == 32) p[3] = static_cast<uint8_t>(rgb >> 24);
}

void Bitmap::ConvertTo24() {
  if (BitsPerPixel == 24) return;
  Bitmap out;
  out.Reshape(Width, Height, 24);
  // Rows have no padding, so one counter can run through the whole picture.
  const size_t n = static_cast<size_t>(Width) * static_cast<size_t>(Height);
  const uint8_t* src = Pixels.data();
  uint8_t* dst = out.Pixels.data();
  if (BitsPerPixel == 8) {
    for (size_t i = 0; i < n; ++i, dst += 3) {
      uint32_t c = Palette[src[i]];
      dst[0] = static_cast<uint8_t>(c);
      dst[1] = static_cast<uint8_t>(c >> 8);
      dst[2] = static_cast<uint8_t>(c >> 16);
    }
  } else {
    for (size_t i = 0; i < n; ++i, src += 4, dst += 3) {
      dst[0] = src[0];
      dst[1] = src[1];
      dst[2] = src[2];
    }
  }
  *this = std::move(out);
}

void Bitmap::ConvertTo32(uint8_t alpha) {
  if (BitsPerPixel == 32) return;
  Bitmap out;
  ConvertTo32(out, alpha);
  *this = std::move(out);
}

void Bitmap::ConvertTo32(Bitmap& out, uint8_t alpha) const {
  // This is why `out` must be another picture: reshaping itself would change the depth and the
  // pixels before they are read.
  out.Reshape(Width, Height, 32);
  const size_t n = static_cast<size_t>(Width) * static_cast<size_t>(Height);
  const uint8_t* src = Pixels.data();
  uint8_t* dst = out.Pixels.data();
  switch (BitsPerPixel) {
    case 8:
      for (size_t i = 0; i < n; ++i, dst += 4) {
        uint32_t c = Palette[src[i]];
        dst[0] = static_cast<uint8_t>(c);
        dst[1] = static_cast<uint8_t>(c >> 8);
        dst[2] = static_cast<uint8_t>(c >> 16);
        dst[3] = alpha;
      }
      break;
    case 24:
      for (size_t i = 0; i < n; ++i, src += 3, dst += 4) {
        dst[0] = src[0];
        dst[1] = src[1];
        dst[2] = src[2];
        dst[3] = alpha;
      }
      break;
    default:
      // A 32-bit source keeps its own alpha; the parameter is not used.
      std::copy_n(src, n * 4, dst);
      break;
  }
}

std::optional<Bitmap> DecodeBmp(std::span<const uint8_t> data, std::string* error) {
  Bitmap bmp;
  if (!DecodeBmpInto(data, bmp, error)) return std::nullopt;
  return bmp;
}

bool DecodeBmpInto(std::span<const uint8_t> data, Bitmap& bmp, std::string* error) {
  ByteReader r(data);
  if (r.u16() != 0x4D42) { SetError(error, "not a bitmap"); return false; }
  r.skip(8);
  uint32_t pixelOffset = r.u32();
  uint32_t infoSize = r.u32();
  if (!r.ok() || infoSize < 40 || infoSize > 1024) { SetError(error, "bad information header"); return false; }
  int32_t width = r.i32();
  int32_t height = r.i32();
  uint16_t planes = r.u16();
  uint16_t bits = r.u16();
  uint32_t compression = r.u32();
  r.skip(12);
  uint32_t colorsUsed = r.u32();
  if (!r.ok()) { SetError(error, "truncated header"); return false; }
  if (planes != 1 || (bits != 8 && bits != 24 && bits != 32)) { SetError(error, "unsupported bit depth"); return false; }
  // Uncompressed, or 32-bit bit fields in the standard order.
  if (compression != 0 && !(compression == 3 && bits == 32)) { SetError(error, "compressed bitmap"); return false; }
  bool topDown = height < 0;
  // Widened before negating, because the lowest 32-bit height has no positive 32-bit counterpart.
  int64_t absHeight = topDown ? -static_cast<int64_t>(height) : height;
  if (!PictureSizeAllowed(width, absHeight)) { SetError(error, "bad dimensions"); return false; }
  uint32_t paletteCount = colorsUsed == 0 ? 256 : colorsUsed;
  if (bits == 8 && paletteCount > 256) { SetError(error, "bad palette size"); return false; }

  // The data must hold every row before any memory is taken for the picture.
  size_t rowBytes = (static_cast<size_t>(width) * bits / 8 + 3) & ~size_t(3);
  // A row of 5 pixels at 24 bits takes 15 bytes, padded to 16, so 3 rows need 48, the last row's
  // padding included.
  size_t need = rowBytes * static_cast<size_t>(absHeight);
  // The offset is tested first so that the subtraction cannot wrap below zero.
  if (pixelOffset > data.size() || data.size() - pixelOffset < need) {
    SetError(error, "truncated pixel data");
    return false;
  }

  bmp.Reshape(width, static_cast<int32_t>(absHeight), bits);
  if (bits == 8) {
    // The palette follows the information header, whose length varies: a 40-byte header puts it at
    // byte 54.
    r.seek(14 + infoSize);
    for (uint32_t i = 0; i < paletteCount; ++i) {
      uint8_t b = r.u8(), g = r.u8(), rr = r.u8();
      r.u8();
      bmp.Palette[i] = (uint32_t(rr) << 16) | (uint32_t(g) << 8) | b;
    }
    // Reused memory may still hold an earlier picture's colours; clearing the rest makes indices
    // past the file's palette black.
    std::fill(bmp.Palette.begin() + paletteCount, bmp.Palette.end(), 0u);
    if (!r.ok()) { SetError(error, "truncated palette"); return false; }
  }

  const uint8_t* src = data.data() + pixelOffset;
  size_t stride = bmp.Stride();
  for (int32_t y = 0; y < bmp.Height; ++y) {
    // In a bottom-up file of 3 rows, picture row 0 comes from file row 2.
    int32_t fileRow = topDown ? y : bmp.Height - 1 - y;
    // Copies only the unpadded bytes, so the file's padding never reaches the picture.
    std::copy_n(src + rowBytes * static_cast<size_t>(fileRow), stride, bmp.Row(y));
  }
  return true;
}

std::vector<uint8_t> EncodeBmp(const Bitmap& bmp) {
  int32_t bits = bmp.BitsPerPixel;
  size_t rowBytes = (bmp.Stride() + 3) & ~size_t(3);
  uint32_t paletteBytes = bits == 8 ? 1024 : 0;
  // Pixels start at byte 54, or at 1078 when an 8-bit palette comes first.
  uint32_t offset = 14 + 40 + paletteBytes;
  uint32_t imageSize = static_cast<uint32_t>(rowBytes * static_cast<size_t>(bmp.Height));
  ByteWriter w(offset + imageSize);
  w.u16(0x4D42);
  w.u32(offset + imageSize);
  w.u32(0);
  w.u32(offset);
  w.u32(40);
  w.i32(bmp.Width);
  // A positive height marks the rows as bottom-up, which the last loop must match.
  w.i32(bmp.Height);
  w.u16(1);
  w.u16(static_cast<uint16_t>(bits));
  w.u32(0);
  w.u32(imageSize);
  w.i32(2835);
  w.i32(2835);
  w.u32(bits == 8 ? 256 : 0);
  w.u32(0);
  if (bits == 8) {
    for (int i = 0; i < 256; ++i) {
      // A palette with fewer than 256 entries is filled up with black, since the header promises
      // 256.
      uint32_t c = i < static_cast<int>(bmp.Palette.size()) ? bmp.Palette[i] : 0;
      w.u8(static_cast<uint8_t>(c));
      w.u8(static_cast<uint8_t>(c >> 8));
      w.u8(static_cast<uint8_t>(c >> 16));
      w.u8(0);
    }
  }
  for (int32_t y = bmp.Height - 1; y >= 0; --y) {
    w.bytes(bmp.Row(y), bmp.Stride());
    // Adds 0 to 3 bytes: a row of 3 pixels at 24 bits has 9 bytes and gets 3 zeros.
    w.zeros(rowBytes - bmp.Stride());
  }
  return w.take();
}
