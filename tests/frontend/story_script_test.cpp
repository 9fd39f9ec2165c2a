// The story's script language without a window: lines to commands and arguments,
// integer text, numeric arguments with variables, text substitutions, label search,
// FS and IF, and loading, calling and returning between scripts.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frontend/story_script.h"
#include "platform/text_encoding.h"

namespace {

using namespace story;
using Strings = std::vector<std::string>;

TEST(StoryScript, LinesToCommandsAndArguments) {
  struct Case {
    const char* Line;
    Op Command;
    Strings Args;  // the first arguments; the rest must be empty
  };
  const Case cases[] = {
      {"WT(30)", Op::WT, {"30"}},
      {"WT()", Op::WT, {""}},
      {"WT", Op::WT, {}},
      {"  \tFS(3,+,\\N4)  \r", Op::FS, {"3", "+", "\\N4"}},
      // The third character is skipped whatever it is.
      {"FS[1,=,2)", Op::FS, {"1", "=", "2"}},
      // Quoting keeps commas and parentheses; the marks themselves are dropped.
      {"TS(1,10,20,,\\|a, b)\\|)", Op::TS, {"1", "10", "20", "", "a, b)"}},
      // A backslash before anything else stays.
      {"PF(1,nov\\a.bmp)", Op::PF, {"1", "nov\\a.bmp"}},
      // No closing parenthesis: the argument being collected is dropped.
      {"TS(1,2", Op::TS, {"1"}},
      {"TS(1,\\|2)", Op::TS, {"1"}},
      // Anything after the closing parenthesis is ignored.
      {"FS(1,=,2) trailing, words)", Op::FS, {"1", "=", "2"}},
      // At most eleven arguments.
      {"TS(0,1,2,3,4,5,6,7,8,9,10,11,12)", Op::TS, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
      {":t(0,ｷﾗﾒｽの朝)", Op::TypeLine, {"0", "ｷﾗﾒｽの朝"}},
      {":a(チェイン)", Op::SpeakerA, {"チェイン"}},
      {"RT", Op::RT, {}},
      {" AR ", Op::AR, {}},
      // RT and AR count only as the whole line.
      {"RT()", Op::None, {}},
      {"ARx", Op::None, {}},
      {"#label", Op::None, {}},
      {"X", Op::None, {}},
      {"wt(3)", Op::None, {}},
      {"", Op::None, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Line);
    const TScriptLine line = ParseLine(c.Line);
    EXPECT_EQ(line.Command, c.Command);
    for (size_t i = 0; i < line.Args.size(); ++i)
      EXPECT_EQ(line.Args[i], i < c.Args.size() ? c.Args[i] : "") << "argument " << i;
  }
  EXPECT_EQ(ParseLine("  FS(1,=,2)\t").Text, "FS(1,=,2)");
}

TEST(StoryScript, ScriptFilesAreCp932TextLines) {
  const std::string text = text::Utf8ToCp932("FS(1,=,2)\r\n:t(0,ｷﾗﾒｽ)\n\r#end\rlast");
  const std::vector<uint8_t> bytes(text.begin(), text.end());
  EXPECT_EQ(ScriptLines(bytes), (Strings{"FS(1,=,2)", ":t(0,ｷﾗﾒｽ)", "", "#end", "last"}));
  const std::vector<uint8_t> trailing = {'W', 'K', '\n'};
  EXPECT_EQ(ScriptLines(trailing), (Strings{"WK"}));
  const std::vector<uint8_t> withNul = {'W', 'K', 0, '\n'};
  EXPECT_EQ(ScriptLines(withNul), std::nullopt);
  // The trail byte of "ソ" is a backslash in code page 932; it never starts a marker.
  const std::string so = text::Utf8ToCp932("TS(0,0,0,,ソ|x)");
  const std::optional<Strings> lines = ScriptLines(std::vector<uint8_t>(so.begin(), so.end()));
  ASSERT_TRUE(lines);
  EXPECT_EQ(ParseLine((*lines)[0]).Args[4], "ソ|x");
}

TEST(StoryScript, IntegerText) {
  struct Case {
    const char* Text;
    std::optional<int32_t> Value;
  };
  const Case cases[] = {
      {"12", 12},           {"  -5", -5},         {"+7", 7},
      {"$1F", 31},          {"x10", 16},          {"0x10", 16},
      {"0XfF", 255},        {"-$10", -16},        {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN}, {"$FFFFFFFF", -1}, {"0xFFFFFF", 0xFFFFFF},
      {"2147483648", std::nullopt}, {"$100000000", std::nullopt}, {"12 ", std::nullopt},
      {"", std::nullopt},   {"-", std::nullopt},  {"0x", std::nullopt},
      {"1.5", std::nullopt}, {"ab", std::nullopt}, {"1 2", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseIntegerText(c.Text), c.Value) << c.Text;
}

TEST(StoryScript, NumericArgumentsAndVariables) {
  TNVars n{};
  TRVars r{};
  n[0] = 9;
  n[3] = 30;
  n[12] = 120;
  r[2] = -2;
  r[49] = 49;
  struct Case {
    const char* Arg;
    std::optional<int32_t> Value;  // default 7; nothing: out of range
  };
  const Case cases[] = {
      {"", 7},         {"5", 5},           {"\\N3", 30},       {"\\N03", 30},
      {"\\N12", 120},  {"\\R2", -2},       {"\\R49", 49},      {"\\X3", 7},
      {"\\N", 7},      {"\\Nx", 7},        {"abc", 7},         {"5 ", 7},
      {"\\N100", std::nullopt}, {"\\R50", std::nullopt}, {"\\N-1", std::nullopt},
      // Only characters 3 to 7 name the variable.
      {"\\N00003", 30}, {"\\N0000003", 9}, {"\\N12345678", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(EvalArg(c.Arg, 7, n, r), c.Value) << c.Arg;
}

TEST(StoryScript, TextSubstitutions) {
  TNVars n{};
  n[3] = 42;
  n[0] = 9;
  n[99] = -1;
  const std::pair<const char*, const char*> cases[] = {
      {"day \\N03", "day 42"},
      {"\\N3 x", "0x"},  // "3 " is no number
      {"\\N99!", "-1!"},
      {"\\C01 and \\C12", "kanna and pelsona"},
      {"\\C13|", "|"},
      {"\\N00\\C00", "9chain"},
      {"\\N3", "\\N3"},  // fewer than two characters after the marker
      {"end\\N", "end\\N"},
      {"\\Q01", "\\Q01"},
      {"ｷﾗﾒｽ\\N03日", "ｷﾗﾒｽ42日"},
      {"\\Nｷﾗ", "0"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(SubstituteText(in, n), out) << in;
  EXPECT_EQ(CharCount("aｷﾗ物語"), 5u);
  EXPECT_EQ(FirstChars("aｷﾗ物語", 3), "aｷﾗ");
  EXPECT_EQ(FirstChars("ab", 5), "ab");
}

TEST(StoryScript, LabelSearchGoesForwardThenBackward) {
  const Strings lines = {"#a", "WK", "#b ", "#c", "#a", "#b"};
  EXPECT_EQ(FindLabel(lines, 1, "#a"), 4);   // forward first
  EXPECT_EQ(FindLabel(lines, 5, "#a"), 4);   // then backward
  EXPECT_EQ(FindLabel(lines, 5, "#c"), 3);
  EXPECT_EQ(FindLabel(lines, 0, "#b"), 5);   // a stored line with a trailing blank differs
  EXPECT_EQ(FindLabel(lines, 9, "#a"), 4);   // past the end: from the last line back
  EXPECT_EQ(FindLabel(lines, 2, "#zz"), -1);
  EXPECT_EQ(FindLabel({}, 0, "#a"), -1);
}

TEST(StoryScript, FsArithmeticAndIfComparisons) {
  struct Case {
    int32_t Current;
    const char* Op;
    int32_t Value;
    std::optional<int32_t> Result;
  };
  const Case cases[] = {
      {5, "=", 9, 9},           {5, "+", 9, 14},          {5, "-", 9, -4},
      {5, "*", -3, -15},        {17, "/", 5, 3},          {-17, "/", 5, -3},
      {17, "%", 5, 2},          {-17, "%", 5, -2},        {INT_MAX, "+", 1, INT_MIN},
      {INT_MIN, "-", 1, INT_MAX}, {65536, "*", 65536, 0}, {INT_MIN, "/", -1, INT_MIN},
      {INT_MIN, "%", -1, 0},    {7, "/", 0, std::nullopt}, {7, "%", 0, std::nullopt},
      {7, "^", 2, std::nullopt}, {7, "", 2, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ApplyFs(c.Current, c.Op, c.Value), c.Result) << c.Current << c.Op << c.Value;

  EXPECT_TRUE(CompareIf(3, "=", 3));
  EXPECT_TRUE(CompareIf(11, ">", 10));
  EXPECT_FALSE(CompareIf(10, ">", 10));
  EXPECT_TRUE(CompareIf(-1, "<", 0));
  EXPECT_FALSE(CompareIf(3, "==", 3));
  EXPECT_FALSE(CompareIf(3, ">=", 3));
}

// Scripts by name; a name not in the map is missing, "bad.scs" cannot be read.
struct Scripts {
  std::map<std::string, Strings> files;
  std::vector<std::string> reads;
  ScriptReader Reader() {
    return [this](std::string_view name) {
      reads.emplace_back(name);
      TScriptFile f;
      if (name == "bad.scs") {
        f.Outcome = TScriptFile::Result::Failed;
        return f;
      }
      auto it = files.find(std::string(name));
      if (it == files.end()) return f;
      f.Outcome = TScriptFile::Result::Loaded;
      f.Lines = story::MakeScriptLines(it->second);
      return f;
    };
  }
};

TEST(StoryScript, LoadsCallsAndReturns) {
  Scripts s;
  s.files["m_st.scs"] = {"FC(sub.scs,1)", "WK"};
  s.files["sub.scs"] = {"#skipped", "RT"};
  const ScriptReader read = s.Reader();
  TStoryProgram p;
  p.Lines = story::MakeScriptLines({"FL(m_st.scs,0)"});

  EXPECT_EQ(p.Load("none.scs", 3, read), TScriptFile::Result::Missing);
  EXPECT_EQ(*p.Lines, Strings{"FL(m_st.scs,0)"});
  EXPECT_EQ(p.Load("bad.scs", 0, read), TScriptFile::Result::Failed);
  EXPECT_EQ(*p.Lines, Strings{"FL(m_st.scs,0)"});

  ASSERT_EQ(p.Load("m_st.scs", 0, read), TScriptFile::Result::Loaded);
  EXPECT_EQ(p.ScriptName, "m_st.scs");
  EXPECT_EQ(p.Next(), "FC(sub.scs,1)");
  // The caller is kept with the index of the line after the call.
  ASSERT_EQ(p.Call("sub.scs", 1, read), TScriptFile::Result::Loaded);
  EXPECT_EQ(p.CallStack[0].Name, "m_st.scs");
  EXPECT_EQ(p.CallStack[0].Line, 1);
  EXPECT_EQ(p.Next(), "RT");
  EXPECT_EQ(p.Next(), std::nullopt);  // the script ended
  ASSERT_EQ(p.Return(read), TScriptFile::Result::Loaded);
  EXPECT_EQ(p.ScriptName, "m_st.scs");
  EXPECT_EQ(p.Next(), "WK");
  EXPECT_TRUE(p.CallStack[0].Name.empty());
  // With no caller kept RT does nothing.
  s.reads.clear();
  EXPECT_EQ(p.Return(read), TScriptFile::Result::Loaded);
  EXPECT_TRUE(s.reads.empty());
  EXPECT_EQ(p.ScriptName, "m_st.scs");
  // A call to a missing script keeps no return point.
  EXPECT_EQ(p.Call("none.scs", 0, read), TScriptFile::Result::Missing);
  EXPECT_TRUE(p.CallStack[0].Name.empty());
}

TEST(StoryScript, SixCallsAreKeptAndASeventhLosesItsWayBack) {
  Scripts s;
  for (int i = 0; i <= 7; ++i) s.files["s" + std::to_string(i) + ".scs"] = {"x", "y"};
  const ScriptReader read = s.Reader();
  TStoryProgram p;
  ASSERT_EQ(p.Load("s0.scs", 0, read), TScriptFile::Result::Loaded);
  for (int i = 1; i <= 7; ++i) {
    p.LineIndex = i;
    ASSERT_EQ(p.Call("s" + std::to_string(i) + ".scs", 0, read), TScriptFile::Result::Loaded);
  }
  EXPECT_EQ(p.ScriptName, "s7.scs");
  // Returns unwind s5 .. s0; the seventh call's caller (s6) was not kept.
  for (int i = 5; i >= 0; --i) {
    ASSERT_EQ(p.Return(read), TScriptFile::Result::Loaded);
    EXPECT_EQ(p.ScriptName, "s" + std::to_string(i) + ".scs");
    EXPECT_EQ(p.LineIndex, i + 1);
  }
  EXPECT_EQ(p.Return(read), TScriptFile::Result::Loaded);
  EXPECT_EQ(p.ScriptName, "s0.scs");
}

TEST(StoryScript, JumpsMoveTheIndexOnlyToAnExistingLabel) {
  TStoryProgram p;
  p.Lines = story::MakeScriptLines({"#top", "WJ(#end)", "WK", "#end"});
  p.LineIndex = 2;
  EXPECT_TRUE(p.Jump("#end"));
  EXPECT_EQ(p.LineIndex, 3);
  EXPECT_TRUE(p.Jump("#top"));
  EXPECT_EQ(p.LineIndex, 0);
  EXPECT_FALSE(p.Jump("#nowhere"));
  EXPECT_EQ(p.LineIndex, 0);
}

}  // namespace
