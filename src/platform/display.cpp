#include "platform/display.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstring>
#include <strings.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

TDDDD* DDDD = nullptr;

ViewportRect PresentViewport(int32_t w, int32_t h) {
  if (w <= 0 || h <= 0) return {};
  // Width over height against 4:3, in integers.
  if (static_cast<int64_t>(w) * 3 > static_cast<int64_t>(h) * 4) {
    int32_t vw = static_cast<int32_t>(static_cast<int64_t>(h) * 4 / 3);
    return {(w - vw) / 2, 0, vw, h};
  }
  int32_t vh = static_cast<int32_t>(static_cast<int64_t>(w) * 3 / 4);
  return {0, (h - vh) / 2, w, vh};
}

bool SoftwareRenderer(std::string_view glRenderer) {
  std::string name(glRenderer);
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Mesa's llvmpipe (also under zink), softpipe and the old swrast; OpenSWR; the
  // Basic Render Driver of Windows' subsystem for Linux.
  for (const char* software : {"llvmpipe", "softpipe", "software rasterizer", "basic render driver"})
    if (name.find(software) != std::string::npos) return true;
  return name.rfind("swr ", 0) == 0 || name == "swr";
}

PresentPath ChoosePresentPath(std::string_view glRenderer, bool overlayShown) {
  return SoftwareRenderer(glRenderer) && !overlayShown ? PresentPath::Cpu : PresentPath::Gl;
}

bool SurfaceThroughRenderer(const char* hint, const std::vector<std::string>& renderDrivers) {
  if (hint && (hint[0] == '0' || strcasecmp(hint, "false") == 0 || strcasecmp(hint, "software") == 0)) return false;
  // Any accelerated renderer, or the one named.
  const bool any = !hint || hint[0] == '1' || strcasecmp(hint, "true") == 0;
  for (const std::string& driver : renderDrivers)
    if (any ? strcasecmp(driver.c_str(), "software") != 0 : strcasecmp(driver.c_str(), hint) == 0) return true;
  return false;
}

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

// a × (256 − w) + b × w over 256, rounded, per channel (w 0..256); the alpha byte is
// dropped.
inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t w) {
  const uint32_t v = 256 - w;
  const uint32_t rb = (((a & 0xFF00FFu) * v + (b & 0xFF00FFu) * w + 0x800080u) >> 8) & 0xFF00FFu;
  const uint32_t g = (((a & 0x00FF00u) * v + (b & 0x00FF00u) * w + 0x008000u) >> 8) & 0x00FF00u;
  return rb | g;
}

#if defined(__SSE2__)
// Four pixels of a mixed with four of b, each byte a × (256 − w) + b × w over 256,
// rounded; the weights (256 − w and w) per 16-bit lane, first for pixels 0 and 1
// (`lo`), then for 2 and 3 (`hi`). Widened to 16 bits a byte's sum stays below 65536.
inline __m128i MixPixels(__m128i a, __m128i b, __m128i loA, __m128i loB, __m128i hiA, __m128i hiB) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i half = _mm_set1_epi16(128);
  auto mix = [&](__m128i x, __m128i y, __m128i wx, __m128i wy) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(x, wx), _mm_mullo_epi16(y, wy)), half), 8);
  };
  return _mm_packus_epi16(mix(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), loA, loB),
                          mix(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), hiA, hiB));
}
#endif

// out[i] = a[i] mixed with b[i] by w (1..255), all four bytes.
void MixRows(const uint32_t* a, const uint32_t* b, uint32_t* out, int32_t n, uint32_t w) {
  int32_t i = 0;
#if defined(__SSE2__)
  const __m128i wb = _mm_set1_epi16(static_cast<int16_t>(w));
  const __m128i wa = _mm_set1_epi16(static_cast<int16_t>(256 - w));
  for (; i + 4 <= n; i += 4) {
    const __m128i pa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
    const __m128i pb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), MixPixels(pa, pb, wa, wb, wa, wb));
  }
#endif
  for (; i < n; ++i) out[i] = Mix(a[i], b[i], w) | kOpaque;
}

void FillBlack(uint32_t* row, int32_t n) {
  int32_t i = 0;
#if defined(__SSE2__)
  const __m128i black = _mm_set1_epi32(static_cast<int>(kOpaque));
  for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), black);
#endif
  for (; i < n; ++i) row[i] = kOpaque;
}

}  // namespace

// Where output pixel i of `to` samples `from` pixels, as a linear filter does: its
// centre (i + 0.5) × from / to − 0.5 in 1/256ths of a pixel, the neighbours clamped
// to the edge.
void PictureScaler::MakeTaps(Taps& taps, int32_t from, int32_t to) {
  taps.First.resize(static_cast<size_t>(to));
  taps.Second.resize(static_cast<size_t>(to));
  taps.Weight.resize(static_cast<size_t>(to));
  for (int32_t i = 0; i < to; ++i) {
    const int64_t num = (static_cast<int64_t>(2 * i + 1) * from - to) * 128;
    const int64_t at = num >= 0 ? num / to : -((-num + to - 1) / to);  // rounded down
    const int64_t left = at >> 8;
    taps.First[static_cast<size_t>(i)] = static_cast<int32_t>(std::clamp<int64_t>(left, 0, from - 1));
    taps.Second[static_cast<size_t>(i)] = static_cast<int32_t>(std::clamp<int64_t>(left + 1, 0, from - 1));
    taps.Weight[static_cast<size_t>(i)] = static_cast<uint16_t>(at & 255);
  }
  taps.FirstLanes.resize(static_cast<size_t>(to) * 4);
  taps.SecondLanes.resize(static_cast<size_t>(to) * 4);
  for (size_t i = 0; i < taps.FirstLanes.size(); ++i) {
    taps.SecondLanes[i] = taps.Weight[i / 4];
    taps.FirstLanes[i] = static_cast<uint16_t>(256 - taps.Weight[i / 4]);
  }
}

void PictureScaler::MixAcross(const uint32_t* src, const Taps& taps, uint32_t* out) {
  const int32_t n = static_cast<int32_t>(taps.First.size());
  const int32_t* first = taps.First.data();
  const int32_t* second = taps.Second.data();
  int32_t i = 0;
#if defined(__SSE2__)
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(kOpaque));
  auto lanes = [](const std::vector<uint16_t>& v, int32_t at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(v.data() + static_cast<size_t>(at) * 4));
  };
  auto gather = [src](const int32_t* at) {
    return _mm_setr_epi32(static_cast<int>(src[at[0]]), static_cast<int>(src[at[1]]), static_cast<int>(src[at[2]]),
                          static_cast<int>(src[at[3]]));
  };
  for (; i + 4 <= n; i += 4) {
    const __m128i mixed = MixPixels(gather(first + i), gather(second + i), lanes(taps.FirstLanes, i),
                                    lanes(taps.SecondLanes, i), lanes(taps.FirstLanes, i + 2),
                                    lanes(taps.SecondLanes, i + 2));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_or_si128(mixed, opaque));
  }
#endif
  for (; i < n; ++i) out[i] = Mix(src[first[i]], src[second[i]], taps.Weight[static_cast<size_t>(i)]) | kOpaque;
}

void PictureScaler::Scale(const uint32_t* picture, uint32_t* window, int32_t w, int32_t h, int32_t pitch) {
  if (w <= 0 || h <= 0) return;
  const ViewportRect vp = PresentViewport(w, h);
  auto row = [&](int32_t y) { return window + static_cast<ptrdiff_t>(y) * pitch; };
  // The bars, every time: the window system may hand over a new surface (of the same
  // size, at the same place) whenever the window changes, with nothing in it.
  for (int32_t y = 0; y < vp.Y; ++y) FillBlack(row(y), w);
  for (int32_t y = vp.Y + vp.Height; y < h; ++y) FillBlack(row(y), w);
  for (int32_t y = vp.Y; y < vp.Y + vp.Height; ++y) {
    FillBlack(row(y), vp.X);
    FillBlack(row(y) + vp.X + vp.Width, w - vp.X - vp.Width);
  }
  if (vp.Width <= 0 || vp.Height <= 0) return;
  if (vp.Width % PictureWidth != 0 || vp.Height % PictureHeight != 0) {
    Smooth(picture, window, vp, pitch);
    return;
  }
  // A whole multiple: each pixel repeated across, each row repeated down.
  const int32_t sx = vp.Width / PictureWidth, sy = vp.Height / PictureHeight;
  for (int32_t j = 0; j < PictureHeight; ++j) {
    const uint32_t* src = picture + static_cast<size_t>(j) * PictureWidth;
    uint32_t* first = row(vp.Y + j * sy) + vp.X;
    uint32_t* out = first;
    for (int32_t i = 0; i < PictureWidth; ++i) {
      const uint32_t p = src[i] | kOpaque;
      for (int32_t k = 0; k < sx; ++k) *out++ = p;
    }
    for (int32_t k = 1; k < sy; ++k)
      std::memcpy(row(vp.Y + j * sy + k) + vp.X, first, static_cast<size_t>(vp.Width) * sizeof(uint32_t));
  }
}

void PictureScaler::Smooth(const uint32_t* picture, uint32_t* window, const ViewportRect& vp, int32_t pitch) {
  // The tables are made for a picture of the viewport's size: one tap per pixel.
  if (columns_.First.size() != static_cast<size_t>(vp.Width) || rows_.First.size() != static_cast<size_t>(vp.Height)) {
    MakeTaps(columns_, PictureWidth, vp.Width);
    MakeTaps(rows_, PictureHeight, vp.Height);
  }
  // The picture's rows scaled across two at a time: the rows down ask for them in
  // order (each output row mixes row r with row r + 1, r never falling), so the slot
  // of the lower row is the one to reuse, and each row is scaled across once.
  const size_t width = static_cast<size_t>(vp.Width);
  wide_.resize(width * 2);
  int32_t held[2] = {-1, -1};
  auto wide = [&](int32_t j) -> const uint32_t* {
    int slot = held[1] == j ? 1 : held[0] == j ? 0 : -1;
    if (slot < 0) {
      slot = held[0] <= held[1] ? 0 : 1;
      held[slot] = j;
      MixAcross(picture + static_cast<size_t>(j) * PictureWidth, columns_, wide_.data() + slot * width);
    }
    return wide_.data() + slot * width;
  };
  for (int32_t y = 0; y < vp.Height; ++y) {
    uint32_t* out = window + static_cast<ptrdiff_t>(vp.Y + y) * pitch + vp.X;
    const size_t t = static_cast<size_t>(y);
    const uint32_t* a = wide(rows_.First[t]);
    const uint32_t weight = rows_.Weight[t];
    if (weight == 0)
      std::memcpy(out, a, width * sizeof(uint32_t));
    else
      MixRows(a, wide(rows_.Second[t]), out, vp.Width, weight);
  }
}
