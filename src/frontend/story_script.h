// The story's script language, as plain text in and commands and values out: the
// lines of a ".scs" file, the command and arguments of a line, numeric arguments with
// the \N and \R variables, the \N and \C substitutions of texts, label search, the
// FS arithmetic and IF comparison, and the program with its script, line index and
// call stack (FL, FC, RT). The story player (story.h) runs it.
//
// Scripts are code page 932 on disk; inside the program every line is UTF-8.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace story {

inline constexpr int32_t kStoryVars = 100;     // \N0..\N99
inline constexpr int32_t kRegistryVars = 50;   // \R0..\R49
inline constexpr int32_t kMaxArgs = 11;
inline constexpr int32_t kCallDepth = 6;
// A script larger than this is not a story script.
inline constexpr size_t kMaxScriptBytes = 4u << 20;

using TNVars = std::array<int32_t, kStoryVars>;
using TRVars = std::array<int32_t, kRegistryVars>;

// The commands, by their two letters.
enum class Op {
  None,
  SpeakerA, SpeakerB, TypeLine, TypeLineKey,           // :a :b :t :k
  TS, TC, T0, TF, WT, WK, WJ, IF, IS, FL, FC, RT, AR, FS, FR, FG, FD, FZ,
  PF, PR, P0, PA, PP, PW, PS, BT, BS, BH, BA, B0, BQ, BG, BZ, SE, IE,
};

// A script line as executed: the line trimmed, its command and its arguments.
struct TScriptLine {
  std::string Text;  // trimmed
  Op Command = Op::None;
  std::array<std::string, kMaxArgs> Args;
};

// The script file's bytes as lines (CR, LF or CR LF end a line; a last line without
// one counts), each turned into UTF-8. Nothing when the bytes are no text script (a
// NUL byte, or larger than kMaxScriptBytes).
std::optional<std::vector<std::string>> ScriptLines(std::span<const uint8_t> cp932);

// Leading and trailing blanks and control characters removed.
std::string_view TrimLine(std::string_view line);
// The command of a trimmed line's first two characters (RT and AR only as the whole
// line), and its arguments.
TScriptLine ParseLine(std::string_view stored);

// Integer text: leading blanks, an optional sign, then decimal digits, or hexadecimal
// digits after "$", "x" or "0x". Nothing unless the whole text converts to a 32-bit
// value (hexadecimal may use all 32 bits: $FFFFFFFF is −1).
std::optional<int32_t> ParseIntegerText(std::string_view text);

// A numeric argument: empty gives `def`; "\N" or "\R" and a number name a variable
// (a number that does not convert, or another letter, gives `def`); anything else
// is integer text (else `def`). Nothing when a variable's number is outside its
// range: the command is then left out.
std::optional<int32_t> EvalArg(std::string_view arg, int32_t def, const TNVars& n, const TRVars& r);

// A text with every "\N" and two characters replaced by that story variable's value
// ("0" for a number that does not convert or is outside 0..99), then every "\C"
// and two characters by that character id's short name ("" outside 0..12). A
// marker with fewer than two characters after it stays.
std::string SubstituteText(std::string_view text, const TNVars& n);

// Characters of a UTF-8 text, and its first `count` characters.
size_t CharCount(std::string_view utf8);
std::string_view FirstChars(std::string_view utf8, size_t count);

// The line equal to `target` (stored text, untrimmed): forward from `from` to the
// last line, then backward from `from` (the last line when past the end) to line 0.
// −1 when there is none.
int32_t FindLabel(const std::vector<std::string>& lines, int32_t from, std::string_view target);

// FS: the variable's new value for operator "=", "+", "-", "*", "/" or "%" (32-bit
// wrapping; INT_MIN / −1 is INT_MIN, remainder 0). Nothing for another operator or
// a division by 0.
std::optional<int32_t> ApplyFs(int32_t current, std::string_view op, int32_t value);
// IF: "=", ">" or "<" of the variable against the value; any other operator is false.
bool CompareIf(int32_t current, std::string_view op, int32_t value);

// A script's lines, never changed once read: the program and the story's scripts
// already read share them.
using TScriptLines = std::shared_ptr<const std::vector<std::string>>;
TScriptLines MakeScriptLines(std::vector<std::string> lines);

// A script file as the program's reader finds it.
struct TScriptFile {
  enum class Result { Loaded, Missing, Refused, Failed };
  Result Outcome = Result::Missing;
  TScriptLines Lines;  // Loaded: never null
  std::string Reason;  // Refused and Failed: why (for the log)
};
using ScriptReader = std::function<TScriptFile(std::string_view name)>;

struct TCallEntry {
  std::string Name;  // empty: a free entry
  int32_t Line = 0;
};

// The running script: its lines, the index of the next line, its name and the call
// stack of FC and RT.
class TStoryProgram {
 public:
  TScriptLines Lines;  // null: no lines
  int32_t LineIndex = 0;
  std::string ScriptName;
  std::array<TCallEntry, kCallDepth> CallStack;

  // The next line to run, the index moved past it; nothing past the last line.
  std::optional<std::string> Next();
  // WJ, IF, IS: the index moves to the label's line; false (nothing changes) when
  // there is none.
  bool Jump(std::string_view target);
  // FL: the script's lines replace the current ones, the index becomes `line` and the
  // name `name`. Missing, refused or failed files change nothing.
  TScriptFile::Result Load(std::string_view name, int32_t line, const ScriptReader& read);
  // FC: as Load, first keeping the caller (name and index) in the first free call
  // entry; with none free the return point is lost and the call still loads.
  TScriptFile::Result Call(std::string_view name, int32_t line, const ScriptReader& read);
  // RT: back to the last caller (its script read again), the entry freed. Loaded
  // (nothing done) with no caller kept.
  TScriptFile::Result Return(const ScriptReader& read);

 private:
  TScriptFile::Result Take(TScriptFile file, std::string_view name, int32_t line);
};

}  // namespace story
