/*
 * Finds a font that covers Japanese, opens it with FreeType and blends text into a caller's ARGB
 * picture. Create asks fontconfig for candidates and keeps the first that FreeType can open; the
 * library and face then live as long as the renderer. Draw decodes the text, renders one glyph
 * after another along a pen position and mixes each pixel by its coverage. It sets the size on the
 * shared face and reuses its glyph slot, so two Draw calls on one renderer must not overlap.
 */
#include "platform/text_render.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <vector>

namespace text {
namespace {

// Decodes UTF-8; a malformed sequence gives U+FFFD and moves on by one byte.
std::vector<char32_t> DecodeUtf8(std::string_view s) {
  std::vector<char32_t> out;
  size_t i = 0;
  while (i < s.size()) {
    auto b = static_cast<uint8_t>(s[i]);
    // The lead byte's top bits give n, the number of continuation bytes, or -1 if it cannot start
    // a character. E3 81 82 has n = 2 and starts with 3; adding six bits twice gives 0xC1, then
    // U+3042.
    int n = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    char32_t cp = n == 0 ? b : n == 1 ? (b & 0x1F) : n == 2 ? (b & 0x0F) : (b & 0x07);
    // The whole sequence must fit in the string before its continuation bytes are read; a
    // truncated one counts as malformed.
    bool ok = n >= 0 && i + static_cast<size_t>(n) < s.size();
    for (int k = 1; ok && k <= n; ++k) {
      auto c = static_cast<uint8_t>(s[i + k]);
      if ((c & 0xC0) != 0x80) ok = false;
      else cp = (cp << 6) | (c & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(n) + 1;
  }
  return out;
}

// Characters a game font must show: hiragana, kanji, full-width and half-width forms.
constexpr const char* kProbeText = "来客までお待ちください･･･通信中遅延値：ｷﾗﾒｽ";

struct FontChoice {
  std::string file;
  int index = 0;
};

// Asks fontconfig for Japanese sans-serif fonts, best first, and takes the first one
// that covers the probe characters.
std::vector<FontChoice> FindJapaneseFonts() {
  std::vector<FontChoice> found;
  // A configuration of our own, released afterwards, keeps fontconfig's global one
  // (and its memory) out of the run.
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return found;
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=ja"));
  if (!pat) {
    FcConfigDestroy(config);
    return found;
  }
  // Both substitutions have to run before the sort: they apply the configuration's rules and fill
  // in the defaults that matching relies on.
  FcConfigSubstitute(config, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result = FcResultNoMatch;
  // FcFalse turns trimming off, so fonts that add no new characters to those before them still
  // appear in the list.
  FcFontSet* set = FcFontSort(config, pat, FcFalse, nullptr, &result);
  if (set) {
    std::vector<char32_t> probe = DecodeUtf8(kProbeText);
    for (int i = 0; i < set->nfont; ++i) {
      FcPattern* font = set->fonts[i];
      FcChar8* file = nullptr;
      FcCharSet* chars = nullptr;
      int index = 0;
      if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) continue;
      FcPatternGetInteger(font, FC_INDEX, 0, &index);
      if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch) continue;
      bool covers = std::all_of(probe.begin(), probe.end(),
                                [&](char32_t c) { return FcCharSetHasChar(chars, c); });
      // Every covering font is kept, in fontconfig's order, so that Create can fall back to the
      // next. The path is copied because the string belongs to the pattern, which goes with the
      // set.
      if (covers) found.push_back({reinterpret_cast<const char*>(file), index});
    }
    FcFontSetDestroy(set);
  }
  FcPatternDestroy(pat);
  FcConfigDestroy(config);
  return found;
}

// Blends one glyph pixel over dst, with coverage 0 to 255 as the source alpha. On a transparent
// pixel, coverage 128 gives alpha 128 and the unchanged text colour; on opaque black, white at 128
// gives channels of 128 and alpha stays 255.
uint32_t Mix(uint32_t dst, uint32_t rgb, uint32_t coverage) {
  if (coverage == 0) return dst;
  uint32_t da = dst >> 24;
  // Straight-alpha "over": out_a = s + d(1 − s); each channel weighted accordingly.
  uint32_t oa = coverage * 255 + da * (255 - coverage);  // × 255
  if (oa == 0) return 0;
  uint32_t out = (oa + 127) / 255 << 24;
  for (int shift = 0; shift <= 16; shift += 8) {
    uint32_t sc = (rgb >> shift) & 0xFF;
    uint32_t dc = (dst >> shift) & 0xFF;
    // Dividing by oa takes the alpha weight out again, and oa / 2 rounds to nearest. The sum stays
    // at or below about 255 cubed, well within 32 bits.
    uint32_t c = (sc * coverage * 255 + dc * da * (255 - coverage) + oa / 2) / oa;
    out |= std::min<uint32_t>(c, 255) << shift;
  }
  return out;
}

}  // namespace

struct TextRenderer::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  std::string file;
  ~Impl() {
    // The face goes first: closing the library also destroys the faces opened from it, so the
    // other order would release the face twice.
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

TextRenderer::TextRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is complete, since unique_ptr needs the full type to delete it.
TextRenderer::~TextRenderer() = default;

std::unique_ptr<TextRenderer> TextRenderer::Create(std::string* error) {
  auto impl = std::make_unique<Impl>();
  if (FT_Init_FreeType(&impl->library) != 0) {
    if (error) *error = "FreeType could not start";
    return nullptr;
  }
  for (const FontChoice& f : FindJapaneseFonts()) {
    if (FT_New_Face(impl->library, f.file.c_str(), f.index, &impl->face) == 0) {
      impl->file = f.file;
      return std::unique_ptr<TextRenderer>(new TextRenderer(std::move(impl)));
    }
    impl->face = nullptr;
  }
  if (error) *error = "no font that shows Japanese text was found (install fonts-vlgothic)";
  return nullptr;
}

const std::string& TextRenderer::FontFile() const { return impl_->file; }

bool TextRenderer::HasGlyphs(std::string_view utf8) const {
  // Empty text gives true; a malformed byte is looked up as U+FFFD.
  for (char32_t c : DecodeUtf8(utf8))
    if (FT_Get_Char_Index(impl_->face, c) == 0) return false;
  return true;
}

void TextRenderer::Draw(uint32_t* argb, int32_t w, int32_t h, int32_t stride, int32_t x, int32_t y,
                        int32_t sizePoints, bool bold, uint32_t windowsColor, std::string_view utf8) {
  if (sizePoints <= 0 || sizePoints > 400) return;
  FT_Face face = impl_->face;
  // FreeType takes sizes in 1/64 point, so 12 points pass as 768 and give 16 pixels per em at 96
  // dpi.
  if (FT_Set_Char_Size(face, 0, sizePoints * 64, 96, 96) != 0) return;
  // Windows colour 0x00BBGGRR to 0xRRGGBB.
  uint32_t rgb = ((windowsColor & 0xFF) << 16) | (windowsColor & 0xFF00) | ((windowsColor >> 16) & 0xFF);
  // Metrics are in 1/64 pixel; adding 32 before the shift rounds to the nearest pixel. The
  // ascender turns the top of the cell, y, into the baseline that glyphs are placed from.
  int32_t baseline = y + static_cast<int32_t>((face->size->metrics.ascender + 32) >> 6);
  int32_t penX = x;
  for (char32_t c : DecodeUtf8(utf8)) {
    // Embedded bitmaps are refused so that an outline is loaded, which the emboldening and the
    // grey rendering below work on. A character that fails to load or render is skipped and does
    // not move the pen.
    if (FT_Load_Char(face, c, FT_LOAD_NO_BITMAP) != 0) continue;
    FT_GlyphSlot slot = face->glyph;
    if (bold) FT_GlyphSlot_Embolden(slot);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) continue;
    const FT_Bitmap& bm = slot->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY) continue;
    int32_t left = penX + slot->bitmap_left;
    int32_t top = baseline - slot->bitmap_top;
    for (int32_t row = 0; row < static_cast<int32_t>(bm.rows); ++row) {
      int32_t py = top + row;
      // Clipping is done pixel by pixel, so text may start left of or above the picture and still
      // show its visible part.
      if (py < 0 || py >= h) continue;
      const uint8_t* src = bm.buffer + row * bm.pitch;
      for (int32_t col = 0; col < static_cast<int32_t>(bm.width); ++col) {
        int32_t px = left + col;
        if (px < 0 || px >= w) continue;
        uint32_t& d = argb[static_cast<size_t>(py) * stride + px];
        d = Mix(d, rgb, src[col]);
      }
    }
    penX += static_cast<int32_t>((slot->advance.x + 32) >> 6);
  }
}

}  // namespace text
