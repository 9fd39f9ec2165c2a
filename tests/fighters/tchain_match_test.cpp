// Whole matches of Tchain in the headless harness: against the test fighter and
// against itself a recorded match plays back frame for frame; a scripted Tchain
// against a level-5 computer Tchain keeps the battle's gauges and positions in range
// on every frame, and its replay plays back frame for frame with voices on and off.
#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include "battle/input_sources.h"
#include "battle/records.h"
#include "fighters/match_player.h"
#include "fighters/tchain/tchain.h"
#include "fakes/test_fighter.h"
#include "platform/files.h"
#include "state/game_state.h"

namespace {

using namespace match_player;

constexpr int16_t kChain = 0;
constexpr int16_t kStandIn = 1;  // made the test fighter below

// Player p's direction toward the other player, and away from it.
uint8_t Toward(int32_t p) { return PlayerStatus[p].X < PlayerStatus[3 - p].X ? ibRight : ibLeft; }
uint8_t Away(int32_t p) { return Toward(p) == ibRight ? ibLeft : ibRight; }

// Player 1 walks in and attacks with A; player 2 walks back guarding, walks in,
// crouches, jumps and dashes both ways.
uint8_t AttackerScript(int32_t player, int64_t frame) {
  if (player == 1) {
    const int64_t t = frame % 40;
    if (t < 12) return Toward(1);
    if (t == 14 || t == 26) return ibButtonA;
    return 0;
  }
  const int64_t t = frame % 150;
  if (t < 20) return Away(2);                   // walks back, guarding
  if (t >= 30 && t < 45) return Toward(2);      // walks in
  if (t >= 50 && t < 60) return ibDown;         // crouches
  if (t == 70) return ibUp | Toward(2);         // a forward jump
  if (t == 100 || t == 102) return Toward(2);   // a dash
  if (t == 120 || t == 122) return Away(2);     // a back dash
  return 0;
}

// Player 1 plays through Tchain's commands: walks, normals, jumps with air normals,
// quarter circles with each button, the stock charge and plain button mashing.
uint8_t CommandScript(int32_t player, int64_t frame) {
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

// His voices: one archive and a short wave for every entry.
void HisVoices(BattleHarness& h) {
  ASSERT_TRUE(files::WriteFileAtomic(DataDir + "01v.nrla", std::vector<uint8_t>{1}));
  for (const char* entry : {"hu.wav", "hu2.wav", "ha2.wav", "si.wav", "sei.wav", "tua.wav", "sokoka.wav",
                            "atare.wav", "tomare.wav", "gu.wav", "gua.wav", "uwa.wav", "tu.wav", "ku.wav",
                            "ensho.wav", "retukyaku.wav", "metushou.wav", "sanrenge.wav", "goren.wav",
                            "botaru.wav", "rakuhou.wav", "moero.wav", "korede.wav", "owarini.wav",
                            "wilbring_yo.wav", "sonotikara2.wav", "tokihanate2.wav", "haaa.wav", "ara.wav"}) {
    h.sound.Waves[entry] = {22050, 11025};
  }
}

bool IsTchain(const Tcch* f) { return dynamic_cast<const Tchain*>(f) != nullptr; }

// Tchain for its class, the test fighter for every other.
const FighterUnderTest kAgainstTheTestFighter{
    .Char = kChain,
    .Is = IsTchain,
    .Maker = [](std::string_view name, uint8_t player, uint8_t alt) -> std::unique_ptr<Tcch> {
      if (name == "Tchain") return std::make_unique<Tchain>(player, alt);
      return std::make_unique<TTestFighter>(player, alt);
    }};

// Gauges in range on every frame: the gauge step clamps the meter to 80000 and the
// super release adds its 40000 later in the frame; the stock count stays 0 to 3, and
// nobody leaves the stage or sinks below the ground.
const FighterUnderTest kTchain{.Char = kChain,
                               .PastEdge = 8,
                               .BelowGround = 0,
                               .MeterFloor = true,
                               .MeterCeiling = 80000 + 40000,
                               .ToTheClose = true,
                               .Is = IsTchain,
                               .EachFrame =
                                   [](int32_t player, int64_t frame) {
                                     const TPlayerStatus& s = PlayerStatus[player];
                                     ASSERT_GE(s.StockCount, 0) << "frame " << frame;
                                     ASSERT_LE(s.StockCount, 3) << "frame " << frame;
                                     ASSERT_GE(s.Move, 0) << "frame " << frame;
                                   },
                               .Voices = HisVoices};

INSTANTIATE_TEST_SUITE_P(
    Tchain, FighterMatch,
    ::testing::Values(
        // Player 1 attacks and player 2 only moves and guards, so player 1 wins; the
        // second player of the mirror match wears the alternate colours.
        MatchCase{.Name = "AgainstTheTestFighterAndItselfARecordedMatchPlaysBackFrameForFrame",
                  .Fighter = &kAgainstTheTestFighter,
                  .Pairings = {{"the test fighter against Tchain", kStandIn, kChain, Computer::None, AttackerScript},
                               {"against itself", kChain, kChain, Computer::None, AttackerScript}},
                  .AfterEach =
                      [](const Pairing&, const MatchPlayer&) {
                        EXPECT_EQ(Winner, 1);
                        EXPECT_EQ(PlayerStatus[1].RoundWins, 2);
                      }},
        // Recorded with voices heard, played back with voices off and on; the
        // playback never runs the computer and plays what it played.
        MatchCase{.Name = "AgainstTheComputerAtLevel5AndBackFromTheReplayWithVoicesOnAndOff",
                  .Fighter = &kTchain,
                  .Pairings = {{"against the computer at level 5", kChain, kChain, Computer::MenuPlayer2,
                                CommandScript, 0, 5}},
                  .Voices = true,
                  .AfterEach =
                      [](const Pairing&, const MatchPlayer& m) {
                        EXPECT_EQ(PlayerControl[2].ControllerType, 5);
                        std::set<int32_t> moves = m.PlayerMoves[1];
                        moves.insert(m.PlayerMoves[2].begin(), m.PlayerMoves[2].end());
                        EXPECT_GE(moves.size(), 7u) << "the match used several moves besides standing";
                      }}),
    CaseName);

}  // namespace
