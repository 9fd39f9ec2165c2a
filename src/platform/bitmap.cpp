#include "platform/bitmap.h"

#include <algorithm>

#include "platform/bytes.h"

namespace {

void SetError(std::string* error, const char* text) {
  if (error) *error = text;
}

}  // namespace

Bitmap::Bitmap(int32_t w, int32_t h, int32_t bpp) : Width(w), Height(h), BitsPerPixel(bpp) {
  if (bpp == 8) Palette.assign(256, 0);
  Pixels.assign(Stride() * static_cast<size_t>(h), 0);
}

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
    p[0] = static_cast<uint8_t>(rgb);
    return;
  }
  p[0] = static_cast<uint8_t>(rgb);
  p[1] = static_cast<uint8_t>(rgb >> 8);
  p[2] = static_cast<uint8_t>(rgb >> 16);
  if (BitsPerPixel == 32) p[3] = static_cast<uint8_t>(rgb >> 24);
}

void Bitmap::ConvertTo24() {
  if (BitsPerPixel == 24) return;
  Bitmap out(Width, Height, 24);
  for (int32_t y = 0; y < Height; ++y)
    for (int32_t x = 0; x < Width; ++x) out.SetPixelRGB(x, y, PixelARGB(x, y) & 0xFFFFFF);
  *this = std::move(out);
}

void Bitmap::ConvertTo32(uint8_t alpha) {
  if (BitsPerPixel == 32) return;
  Bitmap out(Width, Height, 32);
  for (int32_t y = 0; y < Height; ++y)
    for (int32_t x = 0; x < Width; ++x) {
      uint8_t* p = out.Row(y) + static_cast<size_t>(x) * 4;
      uint32_t c = PixelARGB(x, y);
      p[0] = static_cast<uint8_t>(c);
      p[1] = static_cast<uint8_t>(c >> 8);
      p[2] = static_cast<uint8_t>(c >> 16);
      p[3] = alpha;
    }
  *this = std::move(out);
}

std::optional<Bitmap> DecodeBmp(std::span<const uint8_t> data, std::string* error) {
  ByteReader r(data);
  if (r.u16() != 0x4D42) { SetError(error, "not a bitmap"); return std::nullopt; }
  r.skip(8);
  uint32_t pixelOffset = r.u32();
  uint32_t infoSize = r.u32();
  if (!r.ok() || infoSize < 40 || infoSize > 1024) { SetError(error, "bad information header"); return std::nullopt; }
  int32_t width = r.i32();
  int32_t height = r.i32();
  uint16_t planes = r.u16();
  uint16_t bits = r.u16();
  uint32_t compression = r.u32();
  r.skip(12);
  uint32_t colorsUsed = r.u32();
  if (!r.ok()) { SetError(error, "truncated header"); return std::nullopt; }
  if (planes != 1 || (bits != 8 && bits != 24 && bits != 32)) { SetError(error, "unsupported bit depth"); return std::nullopt; }
  // Uncompressed, or 32-bit bit fields in the standard order.
  if (compression != 0 && !(compression == 3 && bits == 32)) { SetError(error, "compressed bitmap"); return std::nullopt; }
  bool topDown = height < 0;
  int64_t absHeight = topDown ? -static_cast<int64_t>(height) : height;
  if (width <= 0 || absHeight <= 0 || width > 16384 || absHeight > 16384) { SetError(error, "bad dimensions"); return std::nullopt; }

  Bitmap bmp(width, static_cast<int32_t>(absHeight), bits);
  if (bits == 8) {
    uint32_t count = colorsUsed == 0 ? 256 : colorsUsed;
    if (count > 256) { SetError(error, "bad palette size"); return std::nullopt; }
    r.seek(14 + infoSize);
    for (uint32_t i = 0; i < count; ++i) {
      uint8_t b = r.u8(), g = r.u8(), rr = r.u8();
      r.u8();
      bmp.Palette[i] = (uint32_t(rr) << 16) | (uint32_t(g) << 8) | b;
    }
    if (!r.ok()) { SetError(error, "truncated palette"); return std::nullopt; }
  }

  size_t rowBytes = (static_cast<size_t>(width) * bits / 8 + 3) & ~size_t(3);
  size_t need = rowBytes * static_cast<size_t>(absHeight);
  if (pixelOffset > data.size() || data.size() - pixelOffset < need) {
    SetError(error, "truncated pixel data");
    return std::nullopt;
  }
  const uint8_t* src = data.data() + pixelOffset;
  size_t stride = bmp.Stride();
  for (int32_t y = 0; y < bmp.Height; ++y) {
    int32_t fileRow = topDown ? y : bmp.Height - 1 - y;
    std::copy_n(src + rowBytes * static_cast<size_t>(fileRow), stride, bmp.Row(y));
  }
  return bmp;
}

std::vector<uint8_t> EncodeBmp(const Bitmap& bmp) {
  int32_t bits = bmp.BitsPerPixel;
  size_t rowBytes = (bmp.Stride() + 3) & ~size_t(3);
  uint32_t paletteBytes = bits == 8 ? 1024 : 0;
  uint32_t offset = 14 + 40 + paletteBytes;
  uint32_t imageSize = static_cast<uint32_t>(rowBytes * static_cast<size_t>(bmp.Height));
  ByteWriter w(offset + imageSize);
  w.u16(0x4D42);
  w.u32(offset + imageSize);
  w.u32(0);
  w.u32(offset);
  w.u32(40);
  w.i32(bmp.Width);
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
      uint32_t c = i < static_cast<int>(bmp.Palette.size()) ? bmp.Palette[i] : 0;
      w.u8(static_cast<uint8_t>(c));
      w.u8(static_cast<uint8_t>(c >> 8));
      w.u8(static_cast<uint8_t>(c >> 16));
      w.u8(0);
    }
  }
  for (int32_t y = bmp.Height - 1; y >= 0; --y) {
    w.bytes(bmp.Row(y), bmp.Stride());
    w.zeros(rowBytes - bmp.Stride());
  }
  return w.take();
}
