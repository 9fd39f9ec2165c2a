/*
 * Plays matches frame by frame from scripted keys and keeps a hash of the battle state per frame,
 * so that two runs can be compared. StartVersus or StartPlayback sets the globals and then makes
 * the manager; Run presses the keys, steps the manager and files the hash under its round;
 * EndMatch drops the manager. The battle globals are shared, so two harnesses alive at once would
 * disturb each other. The scripts work from their arguments alone, apart from BlockInput, which
 * also reads the players' positions.
 */
#include "fakes/battle_harness.h"

#include <string_view>

#include "battle/fighter_factory.h"
#include "battle/input_sources.h"
#include "battle/records.h"
#include "battle/replay_file.h"
#include "battle/state_hash.h"
#include "fakes/test_fighter.h"
#include "media/random.h"
#include "platform/files.h"
#include "platform/log.h"
#include "state/game_state.h"
#include "state/settings.h"

namespace {

// Key numbers bound to player p: up, down, left, right, buttons 1..4.
int32_t KeyOf(int32_t player, int k) { return player * 100 + k; }

}  // namespace

BattleHarness::BattleHarness() {
  logging::SetSink([this](const std::string& line) { log.push_back(line); });
  SetFighterMaker([](std::string_view, uint8_t player, uint8_t alt) -> std::unique_ptr<Tcch> {
    return std::make_unique<TTestFighter>(player, alt);
  });
  FreshState();
}

BattleHarness::~BattleHarness() {
  manager.reset();
  support.reset();
  SetFighterMaker({});
  ResetBattleServices();
  // The sink captures this harness, so it has to go before the log member is destroyed.
  logging::SetSink({});
  ResetGameState();
  ResetBattleRecords();
}

void BattleHarness::FreshState() {
  // Both objects go before the globals are reset, and the new support object is made only once the
  // canvas and sound are set.
  manager.reset();
  support.reset();
  ResetGameState();
  ResetBattleRecords();
  ResetBattleServices();
  ReplayMatchSavable = true;
  logging::ResetOnce();
  SetDefaultSettings();
  files::SetExeDir(dir.path());
  files::CreateFolders(DataDir);
  files::CreateFolders(ReplayDir);
  // Fixed start values let two matches from a fresh state begin alike, so that their hashes can
  // agree.
  RandSeed = 1;
  BattleInfo.SeedCounter = 777;
  for (int p = 1; p <= 2; ++p) {
    KeyBindings[p].UsePad = 0;
    // Player 1 gets keys 100 to 107 and player 2 gets 200 to 207, so no key serves both.
    for (int k = 0; k < 8; ++k) KeyBindings[p].Keys[k] = KeyOf(p, k);
  }
  devices.ReleaseAll();
  BattleCanvas = &canvas;
  BattleSound = &sound;
  support = std::make_unique<TBsupport>();
  Rounds.clear();
  FramesRun = 0;
  MatchEndFrame = -1;
}

// Rounds, FramesRun and MatchEndFrame carry over from an earlier match unless FreshState is called
// first.
void BattleHarness::StartVersus(bool recording, int32_t winsToMatch, int16_t char1, int16_t char2) {
  MenuChoice.MainMenu = 1;
  MenuChoice.BattleMenu = 0;
  MenuChoice.VersusMenu = VersusMenu;
  Selection.Players[1].CharId = char1;
  Selection.Players[2].CharId = char2;
  for (int p = 1; p <= 2; ++p) Selection.Players[p].Variant = Variants[p];
  BattleInfo.StageKind = Stage;
  BattleInfo.StartCharge = 500;
  ReplayRecording = recording ? 1 : 0;
  ReplayPlayback = 0;
  RoundsToWinMatch = winsToMatch;
  manager = std::make_unique<TBmana>();
  BattleRunning = 1;
}

bool BattleHarness::StartPlayback(int32_t slot) {
  // A failed load returns before the replay flags are set or a manager is made.
  if (!LoadReplay(ReplaySlotPath(slot, 1))) return false;
  ReplaySlot = slot;
  ReplayRecording = 0;
  ReplayPlayback = 1;
  BattleInfo.StageKind = Selection.Stage;
  BattleInfo.StartCharge = 500;
  RoundsToWinMatch = 2;
  manager = std::make_unique<TBmana>();
  BattleRunning = 1;
  return true;
}

void BattleHarness::Press(uint8_t bits, int32_t player) {
  constexpr uint8_t kBits[8] = {ibUp, ibDown, ibLeft, ibRight, ibButtonA, ibButtonB, ibButtonC, ibButtonD};
  // Each key is either pressed or released, so a zero byte lets go of all eight. kBits has to keep
  // the order of KeyOf's key numbers.
  for (int k = 0; k < 8; ++k) {
    if (bits & kBits[k]) {
      devices.Press(KeyOf(player, k));
    } else {
      devices.Release(KeyOf(player, k));
    }
  }
}

void BattleHarness::Run(const InputScript& script, int64_t maxFrames, bool onlyWhileClockRuns) {
  // i counts the frames of this call, while FramesRun goes on across calls, so a script continues
  // where the last Run stopped.
  for (int64_t i = 0; i < maxFrames && BattleRunning == 1 && manager; ++i) {
    ++FramesRun;
    const bool scripted = !onlyWhileClockRuns || FightClockOn != 0;
    // Without scripted keys the zero byte releases everything, which also gives the tap below its
    // released frames.
    for (int32_t p = 1; p <= 2; ++p) Press(scripted ? script(p, FramesRun) : 0, p);
    // A match whose script leaves the result screen alone ends there by player 1's
    // A on the first item, tapped every other frame.
    if (!scripted && BattlePhase == bpResult && FramesRun % 2 == 0) Press(ibButtonA, 1);
    if (KeepOnlyLastFrameDraws) {
      canvas.Draws.clear();
      canvas.Fills.clear();
    }
    // Round and phase are read before the step because it may change them: a step that moves
    // RoundNumber from 1 to 2 is still hashed under round 1.
    const int32_t round = RoundNumber;
    const bool over = BattlePhase == bpResult || BattlePhase == bpContinue;
    manager->Step();
    if (over) continue;
    if (BattlePhase == bpResult || BattlePhase == bpContinue) {
      MatchEndFrame = static_cast<int32_t>(FramesRun);
      continue;
    }
    if (Rounds.empty() || Rounds.back().Round != round) Rounds.push_back({round, {}});
    Rounds.back().Hashes.push_back(BattleStateHash());
  }
}

void BattleHarness::EndMatch() {
  manager.reset();
  BattleRunning = 0;
}

void ExpectSameCourse(const std::vector<RoundHashes>& played, const std::vector<RoundHashes>& recorded) {
  // The sizes are compared first so that indexing played stays in range; ASSERT_EQ then returns at
  // the first mismatch instead of reporting each later frame.
  ASSERT_EQ(played.size(), recorded.size());
  for (size_t r = 0; r < recorded.size(); ++r) {
    SCOPED_TRACE("round " + std::to_string(recorded[r].Round));
    ASSERT_EQ(played[r].Hashes.size(), recorded[r].Hashes.size());
    for (size_t f = 0; f < recorded[r].Hashes.size(); ++f)
      ASSERT_EQ(played[r].Hashes[f], recorded[r].Hashes[f]) << "first difference at frame " << f;
  }
}

uint8_t BrawlScript(int32_t player, int64_t frame) {
  if (player == 1) {
    const int64_t t = frame % 40;
    if (t < 12) return ibRight;
    if (t == 14 || t == 26) return ibButtonA;
    // The test on 120 lets the jump come in one 40-frame cycle of three: at frames 30, 150 and
    // 270.
    if (t == 30 && frame % 120 == 30) return ibUp | ibRight;
    return 0;
  }
  // 97 and 40 share no factor, so the two players' cycles drift against each other and line up
  // again only after 3880 frames.
  const int64_t t = frame % 97;
  if (t < 10) return ibRight;  // holding back: guards player 1's attacks
  if (t == 40) return ibDown;
  if (t == 41) return 0;
  if (t == 42) return ibDown;
  if (t == 43) return ibDown | ibButtonA;  // the projectile
  if (t == 70) return ibUp;
  return 0;
}

uint8_t BusyScript(int32_t player, int64_t frame) {
  // The integer division holds the same keys for 4 frames for player 1 and for 5 for player 2. The
  // arithmetic is unsigned, so overflow wraps.
  const uint64_t step = static_cast<uint64_t>(frame / (3 + player)) * 2654435761u + static_cast<uint64_t>(player) * 97u;
  const uint64_t k = (step ^ (step >> 13)) * 0x9E3779B97F4A7C15ull;
  uint8_t bits = static_cast<uint8_t>(k >> 56);
  // Opposite directions are not sent together: a byte with all four keeps right and down.
  if ((bits & (ibLeft | ibRight)) == (ibLeft | ibRight)) bits &= static_cast<uint8_t>(~ibLeft);
  if ((bits & (ibUp | ibDown)) == (ibUp | ibDown)) bits &= static_cast<uint8_t>(~ibUp);
  return bits;
}

uint8_t CommandFrame(TCommand command, int64_t t, uint8_t fwd, uint8_t back, uint8_t button) {
  switch (command) {
    case TCommand::DownForward:
      return t < 3 ? ibDown : t < 5 ? fwd : t == 5 ? static_cast<uint8_t>(fwd | button) : 0;
    case TCommand::DownBack:
      return t < 3 ? ibDown : t < 5 ? back : t == 5 ? static_cast<uint8_t>(back | button) : 0;
    case TCommand::DownDown:
      // Frame 2 stays empty to part the two downs into separate presses.
      return t < 2 || (t >= 3 && t < 5) ? ibDown : t == 5 ? button : 0;
    case TCommand::Super:
      return t < 2 ? fwd : t < 4 ? back : t < 6 ? ibDown : t < 8 ? fwd : t == 8 ? static_cast<uint8_t>(fwd | ibButtonC) : 0;
  }
  return 0;
}

uint8_t CommandBlock(const TBlockInput& b, int32_t n) {
  const int64_t t = b.T;
  switch (n) {
    case 0:
      return CommandFrame(TCommand::DownForward, t, b.Fwd, b.Back, b.Button);
    case 1:
      return CommandFrame(TCommand::DownBack, t, b.Fwd, b.Back, b.Button);
    case 2:
      return CommandFrame(TCommand::DownDown, t, b.Fwd, b.Back, b.Button);
    case 3:
      return CommandFrame(TCommand::Super, t, b.Fwd, b.Back, b.Button);
    case 4:  // crouching C, then up: the jump cancel when the sweep connected
      // Up starts at frame 11, so a block of 14 frames holds it for three.
      return t < 3 ? ibDown : t == 3 ? static_cast<uint8_t>(ibDown | ibButtonC) : t < 11 ? ibDown : ibUp;
    case 6:  // the release button
      return t == 0 ? ibButtonD : 0;
    case 7:  // walk in and press
      return t < 8 ? b.Fwd : t == 9 ? b.Button : 0;
    case 8:  // guard
      return b.Back;
    case 9:  // standing C with forward: the throw when close
      return t < 6 ? b.Fwd : t == 6 ? static_cast<uint8_t>(b.Fwd | ibButtonC) : 0;
    case 10:  // back dash
      return t == 0 || t == 2 ? b.Back : 0;
    case 11:  // run
      return t == 0 || t >= 2 ? b.Fwd : 0;
    default:  // crouching normals
      return static_cast<uint8_t>(ibDown | (t == 4 ? b.Button : 0));
  }
}

TBlockInput BlockInput(int32_t player, int64_t frame, int64_t length) {
  TBlockInput b{};
  // With frames counted from 1 the first block starts at T 1: at length 14, frame 13 is block 0, T
  // 13, and frame 14 is block 1, T 0. length must not be zero.
  b.Block = frame / length;
  b.T = frame % length;
  // Sides are read anew on each call, so the directions swap as soon as the players cross; at
  // equal X both get left as forward.
  const bool right = PlayerStatus[player].X < PlayerStatus[3 - player].X;
  b.Fwd = right ? ibRight : ibLeft;
  b.Back = right ? ibLeft : ibRight;
  constexpr uint8_t kButtons[3] = {ibButtonA, ibButtonB, ibButtonC};
  // 7 leaves 1 when divided by 3, so the button moves on by one per block: player 1 gets B, C, A
  // in blocks 0, 1, 2.
  b.Button = kButtons[(b.Block * 7 + player) % 3];
  return b;
}
