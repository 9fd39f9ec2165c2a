// Whole matches of the built fighter classes, every pairing and against the computer,
// kept as per-frame state-hash traces: a change to the fighter framework that must not
// change behaviour leaves every trace as it was recorded. With
// KIRAMETH_RECORD_TRACES=1 in the environment the test writes the traces instead.
//
// A trace line holds, for one round: its frames, the frame of its knock-out, the
// loser's basic state on that frame, and a running digest of the frame hashes at
// every 256th frame and at the round's end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "battle/fighter_factory.h"
#include "battle/records.h"
#include "fakes/battle_harness.h"
#include "state/game_state.h"

namespace {

constexpr int64_t kMatchFrames = 80000;  // a mirror match of long rounds runs past 45000
constexpr int64_t kStep = 256;

struct Side {
  const char* Name;
  int16_t CharId;
  uint8_t Variant;
};
constexpr Side kBuilt[] = {{"Tchain", 0, 0}, {"Tchain2", 0, 1}, {"Tkanna", 1, 0}, {"Tcolne", 8, 0},
                           {"Tchako", 2, 0}, {"Tsarah", 7, 0}, {"Ttakaya", 3, 0}, {"Teigen", 4, 0},
                           {"Tserto", 5, 0}, {"Tlucy", 9, 0}, {"Tsarah2", 7, 1}, {"TBcolne", 8, 1},
                           {"Tchako2", 2, 1}, {"Tsoma", 6, 0}, {"Tchoin", 10, 1}};

struct TraceCase {
  Side P1, P2;
  bool Computer;  // player 2 is the computer
  std::string Name() const {
    return std::string(P1.Name) + "_" + (Computer ? "cpu" : "") + P2.Name;
  }
};

// Every pairing of kBuilt, and each class against the computer.
std::vector<TraceCase> AllCases() {
  std::vector<TraceCase> cases;
  for (const Side& a : kBuilt)
    for (const Side& b : kBuilt) cases.push_back({a, b, false});
  for (const Side& a : kBuilt) cases.push_back({a, a, true});
  return cases;
}

struct RoundTrace {
  int64_t Frames = 0;
  int64_t KoFrame = -1;
  int32_t KoState = -1;  // the loser's basic state on the knock-out frame
  std::vector<uint64_t> Digests;  // every kStep frames, then the round's end
};

std::string Line(const std::string& match, size_t round, const RoundTrace& t) {
  std::ostringstream out;
  out << match << " " << round + 1 << " " << t.Frames << " " << t.KoFrame << " " << t.KoState;
  for (const uint64_t d : t.Digests) out << " " << std::hex << d << std::dec;
  return out.str();
}

// Plays the match and returns its trace lines; also whether the round end's fallback
// for a fighter that never settles was reached.
std::vector<std::string> PlayTrace(const TraceCase& c, bool* fallback) {
  BattleHarness h;
  SetFighterMaker({});
  h.Variants[1] = c.P1.Variant;
  h.Variants[2] = c.P2.Variant;
  h.VersusMenu = c.Computer ? 0 : 1;
  h.StartVersus(false, 2, c.P1.CharId, c.P2.CharId);
  std::vector<RoundTrace> rounds;
  int32_t lastRound = -1;
  uint64_t digest = 0;
  while (h.MatchEndFrame < 0 && BattleRunning == 1 && h.FramesRun < kMatchFrames) {
    const int32_t before = KoState;
    h.Run(BusyScript, 1);
    if (h.Rounds.empty()) continue;
    const RoundHashes& r = h.Rounds.back();
    if (r.Round != lastRound) {
      if (lastRound >= 0 && !rounds.empty()) rounds.back().Digests.push_back(digest);
      rounds.emplace_back();
      lastRound = r.Round;
      digest = 0;
    }
    RoundTrace& t = rounds.back();
    if (static_cast<int64_t>(r.Hashes.size()) == t.Frames) continue;  // a frame after the match ended
    t.Frames = static_cast<int64_t>(r.Hashes.size());
    digest = (digest ^ r.Hashes.back()) * 1099511628211ull;
    if (t.Frames % kStep == 0) t.Digests.push_back(digest);
    if (before == koNone && KoState != koNone && t.KoFrame < 0) {
      t.KoFrame = t.Frames;
      const int32_t loser = PlayerStatus[1].HP < 1 ? 1 : 2;
      t.KoState = PlayerStatus[loser].BasicState;
    }
  }
  if (!rounds.empty()) rounds.back().Digests.push_back(digest);
  EXPECT_GE(h.MatchEndFrame, 0) << "the match did not end";
  *fallback = false;
  for (const std::string& l : h.log)
    if (l.find("did not settle") != std::string::npos) *fallback = true;
  std::vector<std::string> lines;
  for (size_t i = 0; i < rounds.size(); ++i) lines.push_back(Line(c.Name(), i, rounds[i]));
  return lines;
}

std::string TracePath(const char* file) { return std::string(KIRAMETH_SOURCE_DIR) + "/tests/fighters/data/" + file; }

// The recorded lines of one match, by the match's name.
std::vector<std::string> Recorded(const char* file, const std::string& match) {
  std::ifstream in(TracePath(file));
  std::vector<std::string> lines;
  std::string l;
  while (std::getline(in, l))
    if (l.rfind(match + " ", 0) == 0) lines.push_back(l);
  return lines;
}

// A match by its name in test listings.
void PrintTo(const TraceCase& c, std::ostream* out) { *out << c.Name(); }

class HashTrace : public ::testing::TestWithParam<TraceCase> {};

// Plays the match and compares its lines with the recorded ones (or appends them
// when KIRAMETH_RECORD_TRACES is set).
void ExpectRecordedTrace(const TraceCase& c) {
  bool fallback = false;
  const std::vector<std::string> lines = PlayTrace(c, &fallback);
  ASSERT_FALSE(::testing::Test::HasFailure());
  if (std::getenv("KIRAMETH_RECORD_TRACES") != nullptr) {
    // Appends the match in one write; the recording run starts from an empty file.
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    std::ofstream(TracePath("hash_traces.txt"), std::ios::app) << text;
    GTEST_SKIP() << "recorded";
  }
  EXPECT_FALSE(fallback) << "a knocked-out fighter never settled";
  EXPECT_EQ(lines, Recorded("hash_traces.txt", c.Name()));
}

TEST_P(HashTrace, TheMatchRepeatsItsRecordedTrace) { ExpectRecordedTrace(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Built, HashTrace, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<TraceCase>& i) { return i.param.Name(); });

}  // namespace
