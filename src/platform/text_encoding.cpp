/*
 * Converts text between CP932 and UTF-8 through iconv, and measures, cuts, folds and cleans
 * strings byte by byte. Both conversions share one loop that replaces what iconv rejects and
 * carries on. The CP932 helpers walk from the start of the string, because a trail byte can look
 * like an ASCII letter or a lead byte when seen alone. Nothing is kept between calls.
 */
#include "platform/text_encoding.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>

namespace text {
namespace {

// Converts with iconv, replacing each byte that does not convert with `bad`.
std::string Convert(const char* to, const char* from, std::string_view in, std::string_view bad) {
  iconv_t cd = iconv_open(to, from);
  // Without a converter the input comes back unconverted.
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(in);
  std::string out;
  out.reserve(in.size() * 2);
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char buf[1024];
  while (srcLeft > 0) {
    char* dst = buf;
    size_t dstLeft = sizeof buf;
    size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    out.append(buf, static_cast<size_t>(dst - buf));
    if (r == static_cast<size_t>(-1)) {
      // The output buffer is full, not the input bad: src and srcLeft have already moved past what
      // was converted, so the next turn resumes there.
      if (errno == E2BIG) continue;
      // EILSEQ or EINVAL (truncated sequence): replace one byte and go on.
      out += bad;
      ++src;
      --srcLeft;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  char* dst = buf;
  size_t dstLeft = sizeof buf;
  iconv(cd, nullptr, nullptr, &dst, &dstLeft);
  out.append(buf, static_cast<size_t>(dst - buf));
  iconv_close(cd);
  return out;
}

char FoldAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

}  // namespace

std::string Cp932ToUtf8(std::string_view cp932) { return Convert("UTF-8", "CP932", cp932, "\xEF\xBF\xBD"); }
std::string Utf8ToCp932(std::string_view utf8) { return Convert("CP932", "UTF-8", utf8, "?"); }

size_t Cp932CharCount(std::string_view s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); ++n)
    i += (IsCp932Lead(static_cast<unsigned char>(s[i])) && i + 1 < s.size()) ? 2 : 1;
  return n;
}

std::string_view Cp932CutBytes(std::string_view s, size_t limit) {
  size_t i = 0;
  while (i < s.size()) {
    size_t w = IsCp932Lead(static_cast<unsigned char>(s[i])) ? 2 : 1;
    // With limit 3, two double-byte characters give 2 bytes. A lone lead byte at the end counts as
    // width 2 and is dropped.
    if (i + w > limit || i + w > s.size()) break;
    i += w;
  }
  return s.substr(0, i);
}

std::string Cp932UpperAscii(std::string_view s) {
  std::string out(s);
  for (size_t i = 0; i < out.size(); ++i) {
    if (IsCp932Lead(static_cast<unsigned char>(out[i]))) { ++i; continue; }
    out[i] = FoldAscii(out[i]);
  }
  return out;
}

bool Cp932EqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && Cp932UpperAscii(a) == Cp932UpperAscii(b);
}

std::string TypedAscii(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    // Every character read here takes three bytes: EF BC 81..EF BD 9E, E3 80 80, E3 80 82, EF BD A1.
    uint32_t c = 0;
    if (i + 2 < s.size()) {
      const auto b0 = static_cast<unsigned char>(s[i]), b1 = static_cast<unsigned char>(s[i + 1]),
                 b2 = static_cast<unsigned char>(s[i + 2]);
      if ((b0 & 0xF0) == 0xE0 && (b1 & 0xC0) == 0x80 && (b2 & 0xC0) == 0x80)
        c = (static_cast<uint32_t>(b0 & 0x0F) << 12) | (static_cast<uint32_t>(b1 & 0x3F) << 6) | (b2 & 0x3Fu);
    }
    char ascii = 0;
    // Full-width "1" arrives as EF BC 91, which decodes to U+FF11; 0xFF11 - 0xFF01 + 0x21 is 0x31,
    // the ASCII "1".
    if (c >= 0xFF01 && c <= 0xFF5E) ascii = static_cast<char>(c - 0xFF01 + 0x21);
    else if (c == 0x3000) ascii = ' ';
    else if (c == 0x3002 || c == 0xFF61) ascii = '.';
    if (ascii != 0) {
      out += ascii;
      // The loop's own step adds the third byte.
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

std::string ReplaceControlChars(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) c = ' ';
  }
  return out;
}

}  // namespace text
