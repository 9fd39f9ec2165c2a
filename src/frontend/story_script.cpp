/*
 * Decodes a script's bytes into UTF-8 lines, splits a line into a command and text arguments, and
 * works out what those arguments mean. TStoryProgram holds all the running state: Next hands out a
 * stored line and moves the index, and ParseLine trims that line and cuts it up. Arguments stay
 * text until EvalArg or SubstituteText reads them against variables the caller passes in. Jump
 * searches the stored, untrimmed lines through FindLabel. Load, Call and Return change script
 * through Take, which alters nothing unless the file was loaded.
 */
#include "frontend/story_script.h"

#include <algorithm>
#include <limits>

#include "platform/text_encoding.h"
#include "state/game_state.h"

namespace story {
namespace {

struct CommandName {
  std::string_view Letters;
  Op Command;
};

// RT and AR count only as the whole line; they are looked up apart.
constexpr CommandName kCommands[] = {
    {":a", Op::SpeakerA}, {":b", Op::SpeakerB}, {":t", Op::TypeLine}, {":k", Op::TypeLineKey},
    {"TS", Op::TS},       {"TC", Op::TC},       {"T0", Op::T0},       {"TF", Op::TF},
    {"WT", Op::WT},       {"WK", Op::WK},       {"WJ", Op::WJ},       {"IF", Op::IF},
    {"IS", Op::IS},       {"FL", Op::FL},       {"FC", Op::FC},       {"FS", Op::FS},
    {"FR", Op::FR},       {"FG", Op::FG},       {"FD", Op::FD},       {"FZ", Op::FZ},
    {"PF", Op::PF},       {"PR", Op::PR},       {"P0", Op::P0},       {"PA", Op::PA},
    {"PP", Op::PP},       {"PW", Op::PW},       {"PS", Op::PS},       {"BT", Op::BT},
    {"BS", Op::BS},       {"BH", Op::BH},       {"BA", Op::BA},       {"B0", Op::B0},
    {"BQ", Op::BQ},       {"BG", Op::BG},       {"BZ", Op::BZ},       {"SE", Op::SE},
    {"IE", Op::IE},
};

// Bytes from 0x80 up are not blank, so trimming cannot cut into a multi-byte UTF-8 character; a
// full-width space therefore stays in the line.
bool IsBlank(unsigned char c) { return c <= 0x20 || c == 0x7F; }

// Bytes of the UTF-8 character that starts with `lead`.
size_t CharBytes(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;  // a stray continuation byte counts alone
}

// The byte offset just past `count` characters from `at` (the end when fewer).
size_t SkipChars(std::string_view s, size_t at, size_t count) {
  // The minimum stops a character cut short at the end of the text from pushing the offset past
  // the size, so callers can pass the result straight to substr.
  for (size_t k = 0; k < count && at < s.size(); ++k)
    at = std::min(s.size(), at + CharBytes(static_cast<unsigned char>(s[at])));
  return at;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Replaces each `marker` and the two characters after it by what `value` makes of
// those two characters; scanning goes on after each replacement.
template <class Value>
std::string Substitute(std::string_view text, char marker, Value value) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == marker) {
      const size_t start = i + 2;
      // The two characters are counted as UTF-8 characters, not bytes. With fewer than two left,
      // the backslash is copied as ordinary text and the scan moves on by one byte.
      const size_t end = SkipChars(text, start, 2);
      if (CharCount(text.substr(start, end - start)) == 2) {
        out += value(text.substr(start, end - start));
        // The scan resumes after the operand and does not look at the inserted text again. With
        // variable 7 at 42, "HP\N07!" becomes "HP42!".
        i = end;
        continue;
      }
    }
    out += text[i];
    ++i;
  }
  return out;
}

}  // namespace

std::optional<std::vector<std::string>> ScriptLines(std::span<const uint8_t> cp932) {
  if (cp932.size() > kMaxScriptBytes) return std::nullopt;
  // An empty input passes both checks and gives an empty list, which is different from the refusal
  // returned here.
  if (std::find(cp932.begin(), cp932.end(), uint8_t{0}) != cp932.end()) return std::nullopt;
  std::vector<std::string> lines;
  const std::string_view all(reinterpret_cast<const char*>(cp932.data()), cp932.size());
  size_t start = 0;
  while (start < all.size()) {
    // Splitting before conversion is sound because the second byte of a code page 932 character is
    // 0x40 or higher, so it cannot look like CR or LF. Empty lines are kept, since line indexes
    // count them.
    size_t end = all.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.push_back(text::Cp932ToUtf8(all.substr(start)));
      break;
    }
    lines.push_back(text::Cp932ToUtf8(all.substr(start, end - start)));
    start = end + 1;
    // CR LF ends one line, but LF followed by CR ends two and leaves an empty line between them.
    if (all[end] == '\r' && start < all.size() && all[start] == '\n') ++start;
  }
  return lines;
}

std::string_view TrimLine(std::string_view line) {
  size_t b = 0, e = line.size();
  while (b < e && IsBlank(static_cast<unsigned char>(line[b]))) ++b;
  while (e > b && IsBlank(static_cast<unsigned char>(line[e - 1]))) --e;
  // The result is a view into the caller's text and lives only as long as that text; a line of
  // blanks gives an empty view.
  return line.substr(b, e - b);
}

TScriptLine ParseLine(std::string_view stored) {
  TScriptLine out;
  const std::string_view line = TrimLine(stored);
  // Text is a copy, so the result stays valid after the stored line is gone.
  out.Text = std::string(line);
  if (CharCount(line) <= 1) return out;
  if (line == "RT") {
    out.Command = Op::RT;
  } else if (line == "AR") {
    out.Command = Op::AR;
  } else {
    // Two bytes are enough here because every name in the table is ASCII. "RTX" finds nothing,
    // since RT is missing from the table and matches only as the whole line.
    const std::string_view letters = line.substr(0, 2);
    for (const CommandName& c : kCommands)
      if (c.Letters == letters) out.Command = c.Command;
  }
  if (out.Command == Op::None) return out;

  // Arguments start at the fourth character; the third is skipped whatever it is.
  size_t i = SkipChars(line, 0, 3);
  // Example: "FS(3,+,\N05)" skips the "(" and yields "3", "+" and "\N05". A line of three
  // characters or fewer keeps its command with all arguments empty.
  if (CharCount(line) <= 3) return out;
  std::string current;
  int32_t index = 0;
  bool quoted = false;
  while (i < line.size()) {
    const char c = line[i];
    // The pair \| switches quoting on or off and is not copied. Between two of them, commas and
    // closing brackets are plain text: "(\|a,b\|,2)" gives "a,b" and "2".
    if (c == '\\' && i + 1 < line.size() && line[i + 1] == '|') {
      quoted = !quoted;
      i += 2;
      continue;
    }
    if (!quoted && c == ',') {
      // Arguments beyond kMaxArgs are still scanned, so the closing bracket is found, but they are
      // not stored.
      if (index < kMaxArgs) out.Args[index] = std::move(current);
      ++index;
      current.clear();
    } else if (!quoted && c == ')') {
      if (index < kMaxArgs) out.Args[index] = std::move(current);
      // Whatever follows the closing bracket is ignored.
      break;
    } else {
      current += c;
    }
    ++i;
  }
  // Without a closing ")" the argument being collected is dropped.
  return out;
}

std::optional<int32_t> ParseIntegerText(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  // The sign comes before any hexadecimal prefix, so "-$10" is -16.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  bool hex = false;
  if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
    hex = true;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }
  // A sign or prefix with no digits after it, or an empty text, is no number.
  if (i == text.size()) return std::nullopt;
  uint64_t value = 0;
  for (; i < text.size(); ++i) {
    const int d = hex ? HexDigit(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
    if (d < 0) return std::nullopt;
    value = value * (hex ? 16 : 10) + static_cast<uint64_t>(d);
    // Testing after each digit keeps the value within 32 bits before the next multiplication, so
    // the 64-bit sum cannot overflow however long the text is.
    if (value > 0xFFFFFFFFull) return std::nullopt;
  }
  if (hex) {
    const uint32_t bits = static_cast<uint32_t>(value);
    // Negation is done on unsigned bits and wraps: both "$FFFFFFFF" and "-$1" give -1.
    return static_cast<int32_t>(negative ? 0u - bits : bits);
  }
  // The negative range reaches one further: "-2147483648" converts, "2147483648" does not.
  const uint64_t limit = negative ? uint64_t{1} << 31 : (uint64_t{1} << 31) - 1;
  if (value > limit) return std::nullopt;
  return static_cast<int32_t>(negative ? -static_cast<int64_t>(value) : static_cast<int64_t>(value));
}

std::optional<int32_t> EvalArg(std::string_view arg, int32_t def, const TNVars& n, const TRVars& r) {
  if (arg.empty()) return def;
  // The backslash must be the very first character. An argument such as " \N05", with a blank in
  // front, is read as integer text, fails and gives the default.
  if (arg[0] != '\\') return ParseIntegerText(arg).value_or(def);
  if (arg.size() < 2 || (arg[1] != 'N' && arg[1] != 'R')) return def;
  // Characters 3 to 7 name the variable.
  const std::optional<int32_t> number = ParseIntegerText(arg.substr(2, 5));
  // The taken characters must convert as a whole, so "\N" alone or "\N5x" gives the default.
  if (!number) return def;
  if (arg[1] == 'N') {
    // A number that converts but lies outside the range, such as \N100 or \N-1, returns nothing
    // instead of the default, so callers must tell the two apart.
    if (*number < 0 || *number >= kStoryVars) return std::nullopt;
    return n[static_cast<size_t>(*number)];
  }
  if (*number < 0 || *number >= kRegistryVars) return std::nullopt;
  return r[static_cast<size_t>(*number)];
}

std::string SubstituteText(std::string_view text, const TNVars& n) {
  // The \N pass runs first so that its output can serve as the operand of \C: with variable 5 at
  // 12, "\C\N05" becomes "\C12" and then that character's name.
  const std::string numbers = Substitute(text, 'N', [&n](std::string_view digits) {
    const std::optional<int32_t> v = ParseIntegerText(digits);
    if (!v || *v < 0 || *v >= kStoryVars) return std::string("0");
    return std::to_string(n[static_cast<size_t>(*v)]);
  });
  return Substitute(numbers, 'C', [](std::string_view digits) {
    const std::optional<int32_t> v = ParseIntegerText(digits);
    if (!v || *v < 0 || *v >= static_cast<int32_t>(CharNameTable.size())) return std::string();
    return std::string(CharNameTable[static_cast<size_t>(*v)]);
  });
}

size_t CharCount(std::string_view utf8) {
  size_t count = 0;
  for (size_t at = 0; at < utf8.size(); at = SkipChars(utf8, at, 1)) ++count;
  return count;
}

std::string_view FirstChars(std::string_view utf8, size_t count) {
  // This is a view into the same text; a count beyond the end returns the whole text.
  return utf8.substr(0, SkipChars(utf8, 0, count));
}

int32_t FindLabel(const std::vector<std::string>& lines, int32_t from, std::string_view target) {
  const int32_t last = static_cast<int32_t>(lines.size()) - 1;
  const int32_t start = std::max(from, 0);
  for (int32_t i = start; i <= last; ++i)
    if (lines[static_cast<size_t>(i)] == target) return i;
  // The clamp covers a start past the end. For an empty list it gives -1, so neither loop runs.
  for (int32_t i = std::min(start, last); i >= 0; --i)
    if (lines[static_cast<size_t>(i)] == target) return i;
  return -1;
}

std::optional<int32_t> ApplyFs(int32_t current, std::string_view op, int32_t value) {
  // Unsigned arithmetic makes overflow wrap, where signed overflow would be undefined: 2147483647
  // + 1 gives -2147483648.
  const uint32_t a = static_cast<uint32_t>(current), b = static_cast<uint32_t>(value);
  if (op == "=") return value;
  if (op == "+") return static_cast<int32_t>(a + b);
  if (op == "-") return static_cast<int32_t>(a - b);
  if (op == "*") return static_cast<int32_t>(a * b);
  if (op == "/" || op == "%") {
    if (value == 0) return std::nullopt;
    // Dividing the smallest integer by -1 overflows in signed arithmetic, so this divisor is
    // handled by unsigned negation.
    if (value == -1) return op == "/" ? static_cast<int32_t>(0u - a) : 0;
    // Division truncates toward zero: -7 / 2 is -3 and -7 % 2 is -1.
    return op == "/" ? current / value : current % value;
  }
  return std::nullopt;
}

bool CompareIf(int32_t current, std::string_view op, int32_t value) {
  if (op == "=") return current == value;
  if (op == ">") return current > value;
  if (op == "<") return current < value;
  return false;
}

// ---------------------------------------------------------------------------

TScriptLines MakeScriptLines(std::vector<std::string> lines) {
  return std::make_shared<const std::vector<std::string>>(std::move(lines));
}

std::optional<std::string> TStoryProgram::Next() {
  // Both ends are checked because a caller may give Load or Call any line number and Take stores
  // it untested.
  if (!Lines || LineIndex < 0 || LineIndex >= static_cast<int32_t>(Lines->size())) return std::nullopt;
  // The line is returned as a copy, so it survives a command that replaces Lines while it is being
  // carried out.
  return (*Lines)[static_cast<size_t>(LineIndex++)];
}

bool TStoryProgram::Jump(std::string_view target) {
  if (!Lines) return false;
  const int32_t at = FindLabel(*Lines, LineIndex, target);
  if (at < 0) return false;
  // The index rests on the label's own line, so the following Next returns the label itself.
  LineIndex = at;
  return true;
}

TScriptFile::Result TStoryProgram::Take(TScriptFile file, std::string_view name, int32_t line) {
  if (file.Outcome != TScriptFile::Result::Loaded) return file.Outcome;
  // Lines, index and name change together here, after the outcome test, so a failed read leaves
  // the running script whole.
  Lines = std::move(file.Lines);
  LineIndex = line;
  ScriptName = std::string(name);
  return TScriptFile::Result::Loaded;
}

TScriptFile::Result TStoryProgram::Load(std::string_view name, int32_t line, const ScriptReader& read) {
  return Take(read(name), name, line);
}

TScriptFile::Result TStoryProgram::Call(std::string_view name, int32_t line, const ScriptReader& read) {
  // The file is read before the stack is touched, so a failed call leaves no entry behind.
  TScriptFile file = read(name);
  if (file.Outcome != TScriptFile::Result::Loaded) return file.Outcome;
  for (TCallEntry& e : CallStack) {
    if (!e.Name.empty()) continue;
    e.Name = ScriptName;
    e.Line = LineIndex;
    break;
  }
  return Take(std::move(file), name, line);
}

TScriptFile::Result TStoryProgram::Return(const ScriptReader& read) {
  for (int32_t k = kCallDepth - 1; k >= 0; --k) {
    TCallEntry& e = CallStack[static_cast<size_t>(k)];
    if (e.Name.empty()) continue;
    // Name and line are copied out because the entry is cleared before they are used. It is
    // cleared before the read, so the return point is gone even when that read fails.
    const std::string name = e.Name;
    const int32_t line = e.Line;
    e = TCallEntry{};
    return Take(read(name), name, line);
  }
  return TScriptFile::Result::Loaded;
}

}  // namespace story
