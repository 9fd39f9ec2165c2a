/*
 * Provides rectangle arithmetic, sine and cosine from one fixed table, palette merging for 8-bit
 * bitmaps and masked blending. The three palette routines form a chain: the file version reads
 * both files and passes the bytes to the stream version, which calls MergePaletteInto, where the
 * checks, the palette copy and the decoding happen. Blending first brings its pictures to one
 * pixel format, then clips the rectangle, then mixes byte by byte. Nothing here keeps state
 * between calls.
 */
#include "media/utils.h"

#include <algorithm>

#include "platform/bytes.h"
#include "platform/files.h"

namespace {

// cos(i / 256 × 2π) for i = 0..255, kept as exact literals so every machine that
// runs the game reads the same values.
constexpr double kCosTable[256] = {
    0x1.0000000000000p+0, 0x1.ffd886084cd0dp-1, 0x1.ff621e3796d7ep-1, 0x1.fe9cdad01883ap-1,
    0x1.fd88da3d12526p-1, 0x1.fc26470e19fd3p-1, 0x1.fa7557f08a517p-1, 0x1.f8764fa714ba9p-1,
    0x1.f6297cff75cb0p-1, 0x1.f38f3ac64e589p-1, 0x1.f0a7efb9230d7p-1, 0x1.ed740e7684963p-1,
    0x1.e9f4156c62ddap-1, 0x1.e6288ec48e112p-1, 0x1.e212104f686e5p-1, 0x1.ddb13b6ccc23dp-1,
    0x1.d906bcf328d46p-1, 0x1.d4134d14dc93ap-1, 0x1.ced7af43cc773p-1, 0x1.c954b213411f5p-1,
    0x1.c38b2f180bdb1p-1, 0x1.bd7c0ac6f952ap-1, 0x1.b728345196e3ep-1, 0x1.b090a58150200p-1,
    0x1.a9b66290ea1a3p-1, 0x1.a29a7a0462782p-1, 0x1.9b3e047f38741p-1, 0x1.93a22499263fcp-1,
    0x1.8bc806b151741p-1, 0x1.83b0e0bff976ep-1, 0x1.7b5df226aafafp-1, 0x1.72d0837efff97p-1,
    0x1.6a09e667f3bcdp-1, 0x1.610b7551d2cdfp-1, 0x1.57d69348cec9fp-1, 0x1.4e6cabbe3e5e9p-1,
    0x1.44cf325091dd6p-1, 0x1.3affa292050b9p-1, 0x1.30ff7fce17036p-1, 0x1.26d054cdd12dfp-1,
    0x1.1c73b39ae68c9p-1, 0x1.11eb3541b4b23p-1, 0x1.073879922ffedp-1, 0x1.f8ba4dbf89abbp-2,
    0x1.e2b5d3806f63ep-2, 0x1.cc66e9931c45ep-2, 0x1.b5d1009e15cc2p-2, 0x1.9ef7943a8ed8ap-2,
    0x1.87de2a6aea964p-2, 0x1.7088530fa45a1p-2, 0x1.58f9a75ab1fddp-2, 0x1.4135c94176603p-2,
    0x1.294062ed59f05p-2, 0x1.111d262b1f678p-2, 0x1.f19f97b215f1ep-3, 0x1.c0b826a7e4f62p-3,
    0x1.8f8b83c69a60dp-3, 0x1.5e214448b3fcbp-3, 0x1.2c8106e8e613ap-3, 0x1.f564e56a97314p-4,
    0x1.917a6bc29b438p-4, 0x1.2d52092ce19f8p-4, 0x1.91f65f10dd824p-5, 0x1.92155f7a36677p-6,
    0x1.1a62633145c07p-54, -0x1.92155f7a36654p-6, -0x1.91f65f10dd813p-5, -0x1.2d52092ce19efp-4,
    -0x1.917a6bc29b42fp-4, -0x1.f564e56a9730bp-4, -0x1.2c8106e8e6136p-3, -0x1.5e214448b3fc7p-3,
    -0x1.8f8b83c69a608p-3, -0x1.c0b826a7e4f5ep-3, -0x1.f19f97b215f1ap-3, -0x1.111d262b1f676p-2,
    -0x1.294062ed59f02p-2, -0x1.4135c94176600p-2, -0x1.58f9a75ab1fdbp-2, -0x1.7088530fa459fp-2,
    -0x1.87de2a6aea962p-2, -0x1.9ef7943a8ed88p-2, -0x1.b5d1009e15cbcp-2, -0x1.cc66e9931c460p-2,
    -0x1.e2b5d3806f63cp-2, -0x1.f8ba4dbf89ab9p-2, -0x1.073879922ffedp-1, -0x1.11eb3541b4b21p-1,
    -0x1.1c73b39ae68c6p-1, -0x1.26d054cdd12dfp-1, -0x1.30ff7fce17035p-1, -0x1.3affa292050b8p-1,
    -0x1.44cf325091dd5p-1, -0x1.4e6cabbe3e5e7p-1, -0x1.57d69348ceca0p-1, -0x1.610b7551d2cdfp-1,
    -0x1.6a09e667f3bccp-1, -0x1.72d0837efff95p-1, -0x1.7b5df226aafadp-1, -0x1.83b0e0bff976ep-1,
    -0x1.8bc806b151741p-1, -0x1.93a22499263fbp-1, -0x1.9b3e047f38740p-1, -0x1.a29a7a0462781p-1,
    -0x1.a9b66290ea1a4p-1, -0x1.b090a58150200p-1, -0x1.b728345196e3dp-1, -0x1.bd7c0ac6f9529p-1,
    -0x1.c38b2f180bdb0p-1, -0x1.c954b213411f4p-1, -0x1.ced7af43cc773p-1, -0x1.d4134d14dc93ap-1,
    -0x1.d906bcf328d46p-1, -0x1.ddb13b6ccc23cp-1, -0x1.e212104f686e4p-1, -0x1.e6288ec48e112p-1,
    -0x1.e9f4156c62ddap-1, -0x1.ed740e7684963p-1, -0x1.f0a7efb9230d7p-1, -0x1.f38f3ac64e588p-1,
    -0x1.f6297cff75cb0p-1, -0x1.f8764fa714ba9p-1, -0x1.fa7557f08a517p-1, -0x1.fc26470e19fd3p-1,
    -0x1.fd88da3d12525p-1, -0x1.fe9cdad01883ap-1, -0x1.ff621e3796d7ep-1, -0x1.ffd886084cd0dp-1,
    -0x1.0000000000000p+0, -0x1.ffd886084cd0dp-1, -0x1.ff621e3796d7ep-1, -0x1.fe9cdad01883ap-1,
    -0x1.fd88da3d12526p-1, -0x1.fc26470e19fd3p-1, -0x1.fa7557f08a517p-1, -0x1.f8764fa714baap-1,
    -0x1.f6297cff75cb0p-1, -0x1.f38f3ac64e589p-1, -0x1.f0a7efb9230d7p-1, -0x1.ed740e7684964p-1,
    -0x1.e9f4156c62ddbp-1, -0x1.e6288ec48e113p-1, -0x1.e212104f686e5p-1, -0x1.ddb13b6ccc23dp-1,
    -0x1.d906bcf328d47p-1, -0x1.d4134d14dc93ap-1, -0x1.ced7af43cc774p-1, -0x1.c954b213411f5p-1,
    -0x1.c38b2f180bdb1p-1, -0x1.bd7c0ac6f952ap-1, -0x1.b728345196e3ep-1, -0x1.b090a58150201p-1,
    -0x1.a9b66290ea1a5p-1, -0x1.a29a7a0462782p-1, -0x1.9b3e047f38741p-1, -0x1.93a22499263fcp-1,
    -0x1.8bc806b151742p-1, -0x1.83b0e0bff9770p-1, -0x1.7b5df226aafafp-1, -0x1.72d0837efff97p-1,
    -0x1.6a09e667f3bcep-1, -0x1.610b7551d2ce0p-1, -0x1.57d69348ceca2p-1, -0x1.4e6cabbe3e5ecp-1,
    -0x1.44cf325091ddap-1, -0x1.3affa292050bdp-1, -0x1.30ff7fce17033p-1, -0x1.26d054cdd12dep-1,
    -0x1.1c73b39ae68c8p-1, -0x1.11eb3541b4b23p-1, -0x1.073879922ffeep-1, -0x1.f8ba4dbf89abdp-2,
    -0x1.e2b5d3806f63fp-2, -0x1.cc66e9931c464p-2, -0x1.b5d1009e15cc7p-2, -0x1.9ef7943a8ed93p-2,
    -0x1.87de2a6aea96dp-2, -0x1.7088530fa459bp-2, -0x1.58f9a75ab1fdbp-2, -0x1.4135c94176601p-2,
    -0x1.294062ed59f07p-2, -0x1.111d262b1f67ap-2, -0x1.f19f97b215f23p-3, -0x1.c0b826a7e4f6ep-3,
    -0x1.8f8b83c69a619p-3, -0x1.5e214448b3fd7p-3, -0x1.2c8106e8e614ep-3, -0x1.f564e56a972fdp-4,
    -0x1.917a6bc29b421p-4, -0x1.2d52092ce19f1p-4, -0x1.91f65f10dd816p-5, -0x1.92155f7a3669bp-6,
    -0x1.a79394c9e8a0ap-53, 0x1.92155f7a36631p-6, 0x1.91f65f10dd7e1p-5, 0x1.2d52092ce19d6p-4,
    0x1.917a6bc29b407p-4, 0x1.f564e56a972e3p-4, 0x1.2c8106e8e6141p-3, 0x1.5e214448b3fcap-3,
    0x1.8f8b83c69a60cp-3, 0x1.c0b826a7e4f61p-3, 0x1.f19f97b215f16p-3, 0x1.111d262b1f674p-2,
    0x1.294062ed59f00p-2, 0x1.4135c941765fbp-2, 0x1.58f9a75ab1fd5p-2, 0x1.7088530fa4595p-2,
    0x1.87de2a6aea967p-2, 0x1.9ef7943a8ed8dp-2, 0x1.b5d1009e15cc1p-2, 0x1.cc66e9931c45ep-2,
    0x1.e2b5d3806f63ap-2, 0x1.f8ba4dbf89ab7p-2, 0x1.073879922ffecp-1, 0x1.11eb3541b4b20p-1,
    0x1.1c73b39ae68c5p-1, 0x1.26d054cdd12dbp-1, 0x1.30ff7fce17031p-1, 0x1.3affa292050bbp-1,
    0x1.44cf325091dd7p-1, 0x1.4e6cabbe3e5e9p-1, 0x1.57d69348cec9fp-1, 0x1.610b7551d2cdep-1,
    0x1.6a09e667f3bcbp-1, 0x1.72d0837efff94p-1, 0x1.7b5df226aafadp-1, 0x1.83b0e0bff976bp-1,
    0x1.8bc806b15173ep-1, 0x1.93a22499263f8p-1, 0x1.9b3e047f38742p-1, 0x1.a29a7a0462782p-1,
    0x1.a9b66290ea1a3p-1, 0x1.b090a581501ffp-1, 0x1.b728345196e3dp-1, 0x1.bd7c0ac6f9529p-1,
    0x1.c38b2f180bdafp-1, 0x1.c954b213411f3p-1, 0x1.ced7af43cc771p-1, 0x1.d4134d14dc938p-1,
    0x1.d906bcf328d44p-1, 0x1.ddb13b6ccc23dp-1, 0x1.e212104f686e5p-1, 0x1.e6288ec48e112p-1,
    0x1.e9f4156c62ddap-1, 0x1.ed740e7684963p-1, 0x1.f0a7efb9230d7p-1, 0x1.f38f3ac64e588p-1,
    0x1.f6297cff75cafp-1, 0x1.f8764fa714ba8p-1, 0x1.fa7557f08a516p-1, 0x1.fc26470e19fd3p-1,
    0x1.fd88da3d12526p-1, 0x1.fe9cdad01883ap-1, 0x1.ff621e3796d7ep-1, 0x1.ffd886084cd0dp-1,};

}  // namespace

// Right and bottom are derived from the rounded left and top, so the size stays exact for odd
// values: cx = 10 and w = 5 give 8 to 13. With w = 4 the result is 8 to 12, so cx is the first
// pixel of the right half.
TRect CenterRect(int32_t cx, int32_t cy, int32_t w, int32_t h) {
  TRect r;
  r.Left = cx - w / 2;
  r.Top = cy - h / 2;
  r.Right = r.Left + w;
  r.Bottom = r.Top + h;
  return r;
}

bool RectsOverlap(const TRect& a, const TRect& b) {
  // Without this test an empty rectangle inside another would count: one from 5 to 5 against one
  // from 0 to 10 passes both horizontal comparisons below.
  if (a.Right <= a.Left || a.Bottom <= a.Top || b.Right <= b.Left || b.Bottom <= b.Top) return false;
  return b.Top < a.Bottom && a.Top < b.Bottom && b.Left < a.Right && a.Left < b.Right;
}

void DecClamp(int32_t& v, int32_t n) {
  // Subtracting as unsigned makes an overflow wrap instead of being undefined. With v = 3 and n =
  // 5 the result reads as −2 and the next line makes it 0.
  v = static_cast<int32_t>(static_cast<uint32_t>(v) - static_cast<uint32_t>(n));
  if (v < 0) v = 0;
}

// Cos256 and Sin256 give the same values whether or not this has been called.
void InitCosinTable() {
  // The table is constant data; nothing to compute.
}

// The mask wraps any index into one full turn, negative ones too: 256 reads entry 0 and −1 reads
// entry 255.
double Cos256(int32_t i) { return kCosTable[i & 255]; }
// A sine is the cosine a quarter turn earlier: 64 steps back is the same as 192 steps forward.
// Sin256(64) reads entry 256 & 255 = 0, which is 1. Sin256(0) reads entry 192, a tiny negative
// number and not an exact 0, so don't compare results with zero.
double Sin256(int32_t i) { return kCosTable[(i + 192) & 255]; }

std::optional<Bitmap> LoadBmpWithPalette(std::string_view colourFile, std::string_view paletteFile) {
  auto colour = files::ReadFile(colourFile, kMaxPictureFileSize);
  auto palette = files::ReadFile(paletteFile, kMaxPictureFileSize);
  if (!colour || !palette) return std::nullopt;
  // The colour bytes are moved, as the merge writes the new palette straight into them.
  return MergePaletteStreams(std::move(*colour), *palette);
}

// Takes the colour bytes by value because they get overwritten; a caller that passes a copy keeps
// its own unchanged.
std::optional<Bitmap> MergePaletteStreams(std::vector<uint8_t> colourStream,
                                          const std::vector<uint8_t>& paletteStream) {
  Bitmap out;
  if (!MergePaletteInto(colourStream, paletteStream, out)) return std::nullopt;
  return out;
}

bool MergePaletteInto(std::span<uint8_t> colourStream, std::span<const uint8_t> paletteStream, Bitmap& out) {
  // The palette is 256 entries of 4 bytes and starts at byte 14 + 40 = 54, so each stream needs at
  // least 1078 bytes. The size tests below keep the fixed-offset copy inside both streams.
  constexpr size_t kFileHeader = 14, kInfoHeader = 40, kPaletteBytes = 1024;
  constexpr size_t kPaletteAt = kFileHeader + kInfoHeader;
  if (colourStream.size() < kPaletteAt + kPaletteBytes) return false;
  if (paletteStream.size() < kPaletteAt + kPaletteBytes) return false;

  ByteReader colour(colourStream.data(), colourStream.size());
  ByteReader palette(paletteStream.data(), paletteStream.size());
  if (colour.u16() != 0x4D42) return false;

  // Information headers: size (must be 40), width, height, planes, bit count,
  // compression, image size, resolution, colours used, important colours.
  auto readInfo = [](ByteReader& r, uint32_t& headerSize, uint16_t& bits, uint32_t& used) {
    r.seek(kFileHeader);
    headerSize = r.u32();
    // Passes over width, height and planes; the later skip passes over compression, image size and
    // both resolutions, which leaves the reader at byte 46 for the colours used.
    r.skip(8 + 2);
    bits = r.u16();
    r.skip(4 + 4 + 8);
    used = r.u32();
  };
  uint32_t cSize, pSize, cUsed, pUsed;
  uint16_t cBits, pBits;
  readInfo(colour, cSize, cBits, cUsed);
  readInfo(palette, pSize, pBits, pUsed);
  if (!colour.ok() || !palette.ok()) return false;
  if (cBits != 8 || pBits != 8) return false;
  // A longer header would push the palette beyond byte 54, and the copy would then hit the wrong
  // bytes.
  if (cSize != kInfoHeader || pSize != kInfoHeader) return false;
  // A count of 0 stands for the full 256 in an 8-bit bitmap. A shorter palette is refused because
  // the copy always moves 256 entries and could run over pixel data.
  if ((cUsed != 0 && cUsed != 256) || (pUsed != 0 && pUsed != 256)) return false;

  // Must come before decoding, which takes the palette from these bytes. The colour stream is
  // unchanged when a check above fails, but stays altered if the decoder then refuses the picture.
  std::copy(paletteStream.begin() + kPaletteAt, paletteStream.begin() + kPaletteAt + kPaletteBytes,
            colourStream.begin() + kPaletteAt);
  return DecodeBmpInto(colourStream, out);
}

void BlendBitmap(int32_t destX, int32_t destY, int32_t srcX, int32_t srcY, int32_t width,
                 int32_t height, Bitmap& source, Bitmap& destination, Bitmap& mask) {
  // The callers' own pictures are converted, even if clipping leaves nothing to draw. Afterwards
  // all three use 3 bytes per pixel, so one byte index serves them all.
  source.ConvertTo24();
  destination.ConvertTo24();
  mask.ConvertTo24();

  // A negative destination start cuts off the leading rows and moves the source start by as many:
  // destY = −3, srcY = 0, height = 10 become 0, 3 and 7. The start is zeroed last because the
  // other two steps read it.
  if (destY < 0) { srcY -= destY; height += destY; destY = 0; }
  if (destX < 0) { srcX -= destX; width += destX; destX = 0; }
  // A source start that is still negative now moves the destination forward. That can only raise
  // it, so the destination start stays at 0 or more and needs no second pass.
  if (srcY < 0) { destY -= srcY; height += srcY; srcY = 0; }
  if (srcX < 0) { destX -= srcX; width += srcX; srcX = 0; }
  // The far edges are limited only after both starts are final, since the room left depends on
  // them.
  height = std::min(height, destination.Height - destY);
  width = std::min(width, destination.Width - destX);
  height = std::min(height, source.Height - srcY);
  width = std::min(width, source.Width - srcX);
  // The mask has the source's size; a smaller one is never read past its edge.
  height = std::min(height, mask.Height - srcY);
  width = std::min(width, mask.Width - srcX);
  // A rectangle wholly outside a picture ends with a size of 0 or less; leaving here avoids
  // forming row pointers beyond the pixels.
  if (width <= 0 || height <= 0) return;

  for (int32_t r = 0; r < height; ++r) {
    uint8_t* d = destination.Row(destY + r) + static_cast<size_t>(destX) * 3;
    const uint8_t* s = source.Row(srcY + r) + static_cast<size_t>(srcX) * 3;
    const uint8_t* m = mask.Row(srcY + r) + static_cast<size_t>(srcX) * 3;
    // Runs over bytes, not pixels, so each colour channel is weighted by the mask's own channel.
    for (int32_t i = 0; i < width * 3; ++i) {
      int32_t dv = d[i];
      // The product lies within ±65025. With s = 200, d = 100 and m = 128 it is 12800, the step is
      // 50 and the result 150.
      int32_t diff = (static_cast<int32_t>(s[i]) - dv) * m[i];
      // floor division by 256
      int32_t step = diff >= 0 ? diff / 256 : -((-diff + 255) / 256);
      // The step never passes the source value, so the sum fits a byte. Rounding down makes a mask
      // of 255 uneven: from 0 towards 255 it reaches 254, while from 255 towards 0 it reaches 0
      // exactly.
      d[i] = static_cast<uint8_t>(dv + step);
    }
  }
}
