// Whole matches of Tchain in the headless harness: a scripted Tchain against a level-5
// computer Tchain keeps the battle's invariants, and its replay plays back frame for
// frame with the same state hashes whether voices are heard or not.
#include <gtest/gtest.h>

#include <set>

#include "battle/fighter_factory.h"
#include "battle/input_sources.h"
#include "battle/records.h"
#include "battle/replay_file.h"
#include "battle/state_hash.h"
#include "fakes/battle_harness.h"
#include "fighters/tchain/tchain.h"
#include "platform/files.h"
#include "state/game_state.h"
#include "state/settings.h"

namespace {

constexpr int64_t kMatchFrames = 40000;
constexpr int32_t kSlot = 5;

// Player 1 plays through Tchain's commands: walks, normals, jumps with air normals,
// quarter circles with each button, the stock charge and plain button mashing.
uint8_t ChainScript(int32_t player, int64_t frame) {
  if (player != 1) return 0;
  const int64_t phase = (frame / 240) % 6;
  const int64_t t = frame % 48;
  switch (phase) {
    case 0:  // walk in and press the buttons
      if (t < 14) return ibRight;
      if (t == 16) return ibButtonA;
      if (t == 24) return ibButtonB;
      if (t == 34) return ibButtonC;
      if (t == 40) return ibRight | ibButtonC;  // the throw when close
      return 0;
    case 1: {  // down, down-forward, forward + a button
      constexpr uint8_t buttons[3] = {ibButtonA, ibButtonB, ibButtonC};
      const uint8_t b = buttons[(frame / 48) % 3];
      if (t < 3) return ibDown;
      if (t < 6) return ibDown | ibRight;
      if (t < 8) return ibRight;
      if (t == 8) return static_cast<uint8_t>(ibRight | b);
      return 0;
    }
    case 2:  // jump in with an air normal, down + C in the air
      if (t < 3) return ibUp | ibRight;
      if (t == 12) return ibButtonA;
      if (t == 22) return ibButtonB;
      if (t == 30) return ibDown | ibButtonC;
      return 0;
    case 3:  // crouching normals and the launcher
      if (t == 10) return ibDown | ibButtonA;
      if (t == 18) return ibDown | ibButtonB;
      if (t == 26) return ibDown | ibButtonC;
      if (t < 30) return ibDown;
      if (t < 36) return ibUp;
      return 0;
    case 4: {  // down, down-back, back + a button; then forward, down, down-forward
      if (t < 3) return ibDown;
      if (t < 6) return ibDown | ibLeft;
      if (t < 8) return ibLeft;
      if (t == 8) return ibLeft | ibButtonC;
      if (t >= 20 && t < 23) return ibRight;
      if (t >= 23 && t < 26) return ibDown;
      if (t >= 26 && t < 29) return ibDown | ibRight;
      if (t == 29) return ibDown | ibRight | ibButtonB;
      return 0;
    }
    default: {  // mashing
      const uint32_t k = static_cast<uint32_t>(frame) * 2654435761u;
      return static_cast<uint8_t>((k >> 24) & 0xFB);
    }
  }
}

class ChainMatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFighterMaker([](std::string_view, uint8_t player, uint8_t alt) -> std::unique_ptr<Tcch> {
      return std::make_unique<Tchain>(player, alt);
    });
    // The voices: one archive and a short wave for every entry.
    files::WriteFileAtomic(DataDir + "01v.nrla", std::vector<uint8_t>{1});
    for (const char* entry : {"hu.wav", "hu2.wav", "ha2.wav", "si.wav", "sei.wav", "tua.wav", "sokoka.wav",
                              "atare.wav", "tomare.wav", "gu.wav", "gua.wav", "uwa.wav", "tu.wav", "ku.wav",
                              "ensho.wav", "retukyaku.wav", "metushou.wav", "sanrenge.wav", "goren.wav",
                              "botaru.wav", "rakuhou.wav", "moero.wav", "korede.wav", "owarini.wav",
                              "wilbring_yo.wav", "sonotikara2.wav", "tokihanate2.wav", "haaa.wav", "ara.wav"}) {
      h.sound.Waves[entry] = {22050, 11025};
    }
  }
  void TearDown() override { SetFighterMaker({}); }
  // A versus match against the computer at level 5, recorded.
  void StartAgainstComputer() {
    MenuChoice.MainMenu = 1;
    MenuChoice.BattleMenu = 0;
    MenuChoice.VersusMenu = 0;
    Settings.CpuLevel = 5;
    Selection.Players[1].CharId = 0;
    Selection.Players[2].CharId = 0;
    BattleInfo.StageKind = 3;
    BattleInfo.StartCharge = 500;
    ReplayRecording = 1;
    ReplayPlayback = 0;
    RoundsToWinMatch = 2;
    h.manager = std::make_unique<TBmana>();
    BattleRunning = 1;
  }
  BattleHarness h;
};

// The state hash of the frame just run, without the computer's own work: a playback
// reads the computer's decoded inputs from the replay and never runs it, so neither
// its work fields nor the raw input byte it wrote (the replay keeps the decoded keys)
// are part of the played state.
uint64_t PlayedStateHash() {
  struct Own {
    int32_t State, Action, DownHold, Hold;
    uint8_t Bits;
  } saved[3];
  for (int p = 1; p <= 2; ++p) {
    TPlayerStatus& s = PlayerStatus[p];
    saved[p] = {s.AiState, s.AiAction, s.AiDownHold, s.AiHold, PlayerControl[p].InputBits};
    s.AiState = s.AiAction = s.AiDownHold = s.AiHold = 0;
    PlayerControl[p].InputBits = 0;
  }
  const uint64_t hash = BattleStateHash();
  for (int p = 1; p <= 2; ++p) {
    TPlayerStatus& s = PlayerStatus[p];
    s.AiState = saved[p].State;
    s.AiAction = saved[p].Action;
    s.AiDownHold = saved[p].DownHold;
    s.AiHold = saved[p].Hold;
    PlayerControl[p].InputBits = saved[p].Bits;
  }
  return hash;
}

void ExpectInvariants(int64_t frame) {
  for (int p = 1; p <= 2; ++p) {
    const TPlayerStatus& s = PlayerStatus[p];
    // The gauge step clamps the meter to 80000; the super release adds its 40000 later
    // in the frame.
    ASSERT_LE(s.Meter, 80000 + 40000) << "frame " << frame;
    ASSERT_GE(s.Meter, -80000) << "frame " << frame;
    ASSERT_TRUE(s.Facing == 1 || s.Facing == -1) << "frame " << frame;
    ASSERT_GE(s.X, StageMinX - 8) << "frame " << frame;
    ASSERT_LE(s.X, StageMaxX + 8) << "frame " << frame;
    ASSERT_GE(s.StockCount, 0) << "frame " << frame;
    ASSERT_LE(s.StockCount, 3) << "frame " << frame;
    ASSERT_GE(s.Move, 0) << "frame " << frame;
    ASSERT_LE(s.Y, GroundY) << "frame " << frame;
  }
}

TEST_F(ChainMatchTest, AgainstTheComputerAtLevel5AndBackFromTheReplayWithVoicesOnAndOff) {
  VoicesOn = 1;
  StartAgainstComputer();
  ASSERT_EQ(PlayerControl[2].ControllerType, 5);
  std::set<int32_t> moves;
  std::vector<std::pair<int64_t, uint64_t>> recorded;  // (frame, hash of the frame before)
  int64_t frame = 0;
  h.Run(
      [&](int32_t p, int64_t f) {
        if (p == 1) {
          frame = f;
          ExpectInvariants(f);
          for (int q = 1; q <= 2; ++q) moves.insert(PlayerStatus[q].Move);
          recorded.emplace_back(f, PlayedStateHash());
        }
        return ChainScript(p, f);
      },
      kMatchFrames);
  ASSERT_EQ(BattleRunning, 0) << "the match did not end by frame " << frame;
  EXPECT_GT(h.MatchEndFrame, 0);
  EXPECT_GE(moves.size(), 8u) << "the match used several moves";
  ASSERT_TRUE(SaveReplaySlot(kSlot));
  const int32_t endFrame = h.MatchEndFrame;

  for (const uint8_t voices : {uint8_t{1}, uint8_t{0}}) {
    SCOPED_TRACE(voices != 0 ? "voices on" : "voices off");
    h.FreshState();
    VoicesOn = voices;
    ASSERT_TRUE(h.StartPlayback(kSlot));
    std::vector<std::pair<int64_t, uint64_t>> played;
    h.Run(
        [&](int32_t p, int64_t f) -> uint8_t {
          if (p == 1) played.emplace_back(f, PlayedStateHash());
          return 0;
        },
        kMatchFrames);
    EXPECT_EQ(BattleRunning, 0);
    EXPECT_EQ(h.MatchEndFrame, endFrame);
    ASSERT_EQ(played.size(), recorded.size());
    for (size_t i = 0; i < recorded.size(); ++i)
      ASSERT_EQ(played[i], recorded[i]) << "first difference at scripted frame " << i;
  }
}

}  // namespace
