// The result screen (panel, result lines, menu, replay save dialog) and the continue
// screen, frame by frame on the battle driver with recording fakes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/bgd.h"
#include "battle/bsupport.h"
#include "battle/effects.h"
#include "battle/fighter_base.h"
#include "battle/replay_file.h"
#include "fakes/battle_fakes.h"
#include "fakes/temp_dir.h"
#include "media/alpha32.h"
#include "platform/files.h"
#include "state/game_state.h"

namespace {

// System sounds by wave id, with their pitch.
class SoundLog final : public ISystemSounds {
 public:
  // The wave is handed out as an address inside waves_, which is what lets PlaySystemSound turn
  // the pointer back into an id.
  const IWave* SystemWave(int32_t id) override { return &waves_[id]; }
  void PlaySystemSound(const IWave* wave, int32_t cooldown, float pitch) override {
    // Each system sound in these tests has to be played with a cooldown of 3; any other value
    // fails at the play itself, whichever test is running.
    EXPECT_EQ(cooldown, 3);
    // The distance from the first element gives the id. This holds only for pointers that
    // SystemWave returned, since subtracting a pointer from outside waves_ is undefined.
    const auto id = static_cast<int32_t>(static_cast<const FakeBattleWave*>(wave) - waves_.data());
    Played.push_back({id, pitch});
  }
  struct Play {
    int32_t Wave;
    float Pitch;
    friend bool operator==(const Play&, const Play&) = default;
  };
  std::vector<Play> Played;
  // Counts by wave id alone and ignores the pitch, so a sound played at 1.0 and again at 0.8
  // counts twice.
  int Count(int32_t wave) const {
    return static_cast<int>(std::count_if(Played.begin(), Played.end(), [wave](const Play& p) { return p.Wave == wave; }));
  }

 private:
  // One wave per system id, built once and not resized afterwards; growing the vector could move
  // the elements and break the pointers already given out.
  std::vector<FakeBattleWave> waves_ = std::vector<FakeBattleWave>(SystemWaveCount, FakeBattleWave(22050, 100));
};

// One frame's input of a player: directions held, buttons going down.
struct Keys {
  bool Down = false, Up = false, Left = false, Right = false, A = false, B = false;
};
constexpr Keys kNone{};
constexpr Keys kDown{.Down = true};
constexpr Keys kUp{.Up = true};
constexpr Keys kLeft{.Left = true};
constexpr Keys kRight{.Right = true};
constexpr Keys kA{.A = true};
constexpr Keys kB{.B = true};

// Starts in a versus battle that player 1 has just won, at frame 0 of the result phase. Tests
// change the globals first and then step frames, because the screen's state lives in bgd and in
// those globals.
class ResultScreenTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    files::SetExeDir(dir.path());
    files::CreateFolders(DataDir);
    files::CreateFolders(ReplayDir);
    f1 = std::make_unique<Tcch>(1, 0);
    f2 = std::make_unique<Tcch>(2, 0);
    bgd = std::make_unique<TBGd>();
    // Pieces compares draws with this handle, so a test that builds a new TBGd has to load the
    // picture again before its first frame.
    bgd->Round.ResultPicture = canvas.LoadTexture("aftersys.bmp", "");
    SystemSounds = &sounds;
    Scene = scBattleToMenu;
    MenuChoice.MainMenu = 1;
    BattleRunning = 1;
    BattlePhase = bpResult;
    Winner = 1;
  }
  void TearDown() override {
    // The objects go before the globals they were using are reset, and SystemSounds is reset
    // before the member it points to is destroyed with the fixture.
    bgd.reset();
    f1.reset();
    f2.reset();
    ResetSystemSounds();
    BattleTest::TearDown();
  }

  // Writes every direction and both buttons, so a key that is not named counts as released in that
  // frame.
  void Set(int p, const Keys& k) {
    TPlayerControl& c = PlayerControl[p];
    c.KeyDown = k.Down;
    c.KeyUp = k.Up;
    c.KeyLeft = k.Left;
    c.KeyRight = k.Right;
    // A hold value of 1 acts as a new press on each frame that has it: two kA frames in a row
    // press twice. Directions are different, as they need a frame without the key before they move
    // again.
    c.ButtonHold[0] = k.A ? 1 : 0;
    c.ButtonHold[1] = k.B ? 1 : 0;
  }
  // Forgets the last frame's sprites and overlay texts.
  void NewFrame() {
    canvas.Draws.clear();
    canvas.Fills.clear();
    // Style 0 marks an overlay slot as empty, and Texts relies on it to list just the texts of the
    // current frame.
    for (auto& t : OverlayTexts) t.Style = 0;
  }
  // One frame of the result screen with these inputs; the draws of that frame.
  void Frame(const Keys& p1 = kNone, const Keys& p2 = kNone) {
    // Both players are written on each call, so an omitted argument releases that player's keys.
    // Input is set and the old draws are cleared before MatchResult runs, which leaves only this
    // frame's output to check.
    Set(1, p1);
    Set(2, p2);
    NewFrame();
    bgd->MatchResult();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Runs to the first frame of the live menu (frame 45).
  void ToMenu() { Frames(45); }
  // Draws of the result picture cut at this source rectangle.
  std::vector<BattleDrawCall> Pieces(float l, float t, float r, float b) const {
    // Exact float comparison is fine here, because the source rectangles are small whole numbers
    // that a float holds exactly.
    std::vector<BattleDrawCall> out;
    for (const auto& d : canvas.Draws)
      if (d.Tex == bgd->Round.ResultPicture && d.L == l && d.T == t && d.R == r && d.B == b) out.push_back(d);
    return out;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    // Texts come back in slot order, not in order of screen position, and the expectations depend
    // on that order.
    for (int i = 0; i < kOverlaySlots; ++i)
      if (OverlayTexts[i].Style != 0) out.push_back(OverlayStrings[i]);
    return out;
  }
  std::vector<int> ShownLines() const {
    std::vector<int> out;
    for (int i = 0; i < 6; ++i)
      if (bgd->ResultLines[i].Shown != 0) out.push_back(i);
    return out;
  }
  // Round files of a recorded match of one round, as the recording leaves them.
  void Recorded() {
    ReplayRecording = 1;
    ReplayMatchSavable = true;
    RoundNumber = 1;
    for (int p = 1; p <= 2; ++p) Selection.Players[p].StartHp = 6000;  // as the fight's start keeps it
    // InputLength has to match the size of both input buffers. They are filled with different
    // values, 1 and 2, so a saved file shows whether each player's input landed in its own place.
    Selection.InputLength = 4;
    ReplayInputP1.assign(4, 1);
    ReplayInputP2.assign(4, 2);
  }

  TempDir dir;
  SoundLog sounds;
  std::unique_ptr<Tcch> f1, f2;
  std::unique_ptr<TBGd> bgd;
};

TEST_F(ResultScreenTest, PanelSlidesInAndTheLinesFollow) {
  Frames(30);
  EXPECT_TRUE(canvas.Draws.empty());
  EXPECT_EQ(PlayerStatus[1].Invulnerable, 1);
  Frame();  // 31
  ASSERT_EQ(Pieces(0, 3, 119, 104).size(), 1u);
  // The slide starts at −85 on frame 31 and ends at 45 on frame 44: 130 pixels in 13 frames, or 10
  // a frame on average.
  EXPECT_EQ(Pieces(0, 3, 119, 104)[0].Cx, 55.0f - 140.0f);
  EXPECT_EQ(Pieces(0, 3, 119, 104)[0].Blend, BlendDarken);
  EXPECT_EQ(bgd->LineBaseY, 40);
  Frames(12);
  EXPECT_TRUE(sounds.Played.empty());
  Frame();  // 44: the panel has arrived
  EXPECT_EQ(Pieces(0, 3, 119, 104)[0].Cx, 45.0f);
  // Comparing the whole log also proves that nothing else has sounded up to this frame. The lines
  // use the same wave at pitch 0.8, so the pitch tells the panel from a line.
  EXPECT_EQ(sounds.Played, (std::vector<SoundLog::Play>{{swSha00, 1.0f}}));
  // Versus, player 1 won: the player-1 label; the emblem of other battles.
  EXPECT_EQ(Pieces(0, 145, 25, 162).size(), 1u);
  EXPECT_EQ(Pieces(121, 0, 222, 62).size(), 1u);

  Frames(13);  // 57
  EXPECT_TRUE(ShownLines().empty());
  Frame();  // 58: the hits line, at the right edge
  EXPECT_EQ(ShownLines(), (std::vector<int>{0}));
  // The line enters at x 417 and rests at 227. Its label is drawn 41 to the left of the line's
  // position, hence 417 − 41 = 376 below.
  EXPECT_EQ(bgd->ResultLines[0].X, 417);
  ASSERT_EQ(Pieces(0, 162, 90, 178).size(), 1u);
  EXPECT_EQ(Pieces(0, 162, 90, 178)[0].Cx, 376.0f);
  EXPECT_EQ(Pieces(0, 162, 90, 178)[0].Cy, 40.0f);
  EXPECT_EQ(sounds.Played.back(), (SoundLog::Play{swSha00, 0.8f}));
  Frames(5);  // 63
  EXPECT_EQ(ShownLines(), (std::vector<int>{0, 1}));
  // Lines are 22 pixels apart, counted from LineBaseY, so the second one sits at 22.
  EXPECT_EQ(bgd->ResultLines[1].Y, 22);
  Frames(40);
  // 63 + 40 would be 103, but the counter stops at 100 so that waiting in the menu cannot run into
  // the fade, which begins after 200.
  EXPECT_EQ(bgd->Round.PhaseFrame, 100);  // held while the menu waits
  EXPECT_EQ(bgd->ResultLines[0].X, 227);
  // No move name, no record, no streak: only the win-loss line joins.
  EXPECT_EQ(ShownLines(), (std::vector<int>{0, 1, 4}));
  EXPECT_EQ(bgd->ResultLines[4].Y, 44);
  EXPECT_EQ(bgd->LineCount, 3);
}

TEST_F(ResultScreenTest, WhichLinesAppearAndWhen) {
  struct Case {
    const char* moveName;
    uint8_t newRecord;
    int32_t streak;
    std::vector<int> shownAt68_73_78_83;  // −1: none that turn
  };
  const Case cases[] = {
      {"", 0, 1, {4, -1, -1, -1}},
      {"Blade", 0, 1, {2, 4, -1, -1}},
      {"", 1, 2, {3, 4, 5, -1}},
      {"Blade", 1, 3, {2, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moveName + std::to_string(c.newRecord) + std::to_string(c.streak));
    // A new object restarts the frame counter and hides the lines. The globals and f1 carry over
    // from the case before, so each case sets all three of its inputs.
    bgd = std::make_unique<TBGd>();
    bgd->Round.ResultPicture = canvas.LoadTexture("aftersys.bmp", "");
    SystemSounds = &sounds;
    f1->MoveName = c.moveName;
    bgd->Round.NewComboRecord = c.newRecord;
    MatchStats.Streak[1] = c.streak;
    // Stops one frame short of 68. Each turn then takes one checked frame and four idle ones,
    // which lands the checks on 68, 73, 78 and 83.
    Frames(67);
    for (int turn : c.shownAt68_73_78_83) {
      const auto before = ShownLines();
      Frame();
      auto now = ShownLines();
      if (turn < 0) {
        // A turn of −1 means the list is finished, so this frame must not add a line or hide one.
        EXPECT_EQ(now, before);
      } else {
        EXPECT_EQ(now.size(), before.size() + 1);
        EXPECT_EQ(bgd->ResultLines[turn].Shown, 1);
        EXPECT_EQ(bgd->ResultLines[turn].Y, 22 * static_cast<int32_t>(before.size()));
      }
      Frames(4);
    }
  }
}

TEST_F(ResultScreenTest, LineContentsAndTexts) {
  f1->MoveName = "Blade";
  bgd->Round.NewComboRecord = 1;
  // 27 and 1406 share no digit, so each of the six digits must be drawn exactly once. A repeated
  // digit would make the size checks below ambiguous.
  PlayerStatus[1].MaxComboHits = 27;
  PlayerStatus[1].MaxComboDamage = 1406;
  MatchStats.Matches = 7;
  MatchStats.Wins[1] = 5;
  MatchStats.Wins[2] = 2;
  MatchStats.Streak[1] = 3;
  // Long enough for the sixth line, which starts at 83, and for the scroll to finish, so the
  // positions below are the resting ones.
  Frames(110);
  // The hits: tens and units. The damage: four digits.
  const auto digitAt = [this](int d) { return Pieces(55.0f + 11.0f * d, 221, 66.0f + 11.0f * d, 234); };
  // Digits are cut from a strip of cells 11 wide that starts at 55: digit 2 spans 77 to 88 and
  // digit 7 spans 132 to 143.
  EXPECT_EQ(digitAt(2).size(), 1u);
  EXPECT_EQ(digitAt(7).size(), 1u);
  EXPECT_EQ(digitAt(1).size(), 1u);
  EXPECT_EQ(digitAt(4).size(), 1u);
  EXPECT_EQ(digitAt(0).size(), 1u);
  EXPECT_EQ(digitAt(6).size(), 1u);
  EXPECT_EQ(digitAt(2)[0].Cx, 227.0f + 62.0f);
  EXPECT_EQ(digitAt(1)[0].Cx, 227.0f + 40.0f);
  EXPECT_EQ(Pieces(0, 200, 98, 215).size(), 1u);  // the record label
  // The record is told from the winner's side: 7 matches, 5 wins of player 1, and the 2 wins of
  // player 2 as losses.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Blade", "7戦 5勝 2敗", "3連勝"}));
  // Six lines scroll up to 16; the move name is right-aligned on its line.
  EXPECT_EQ(bgd->LineBaseY, 16);
  // Each character counts 6 pixels, so the five of Blade take 30 and the text starts at 227 + 70 −
  // 30 = 267. A longer name starts further left and keeps the same right edge.
  EXPECT_EQ(OverlayTexts[0].X, 227 - 6 * 5 + 70);
  // Base 16, plus 44 for the third line, less 7 for the text's own offset.
  EXPECT_EQ(OverlayTexts[0].Y, 16 + 44 - 7);
  EXPECT_EQ(OverlayTexts[0].Color, 0xFFFFFFu);
  EXPECT_EQ(OverlayTexts[0].ShadowColor, 0x226622u);
  EXPECT_EQ(OverlayTexts[2].X, 227 - 84);
}

TEST_F(ResultScreenTest, SixLinesScrollOnePixelAFrame) {
  f1->MoveName = "Blade";
  bgd->Round.NewComboRecord = 1;
  MatchStats.Streak[1] = 2;
  Frames(78);
  EXPECT_EQ(bgd->LineCount, 5);
  std::vector<int32_t> ys;
  // Covers frames 79 to 108. The base is 34 at frame 83, so at one pixel a frame it reaches 16 at
  // frame 101 and then has to stay there.
  for (int i = 0; i < 30; ++i) {
    Frame();
    ys.push_back(bgd->LineBaseY);
  }
  EXPECT_EQ(ys[0], 38);  // moving since the fifth line came at 78
  EXPECT_EQ(ys[4], 34);  // the sixth line came at 83: the goal fell to 16
  EXPECT_EQ(ys.back(), 16);
  // The step may be 0 once the goal is reached, but never more than 1, even when the goal changes
  // on the way.
  for (size_t i = 1; i < ys.size(); ++i) EXPECT_LE(ys[i - 1] - ys[i], 1);
}

TEST_F(ResultScreenTest, GlintRunsThreeFramesFading) {
  Frames(58);
  std::vector<uint32_t> alphas;
  // The frame on which the glint starts is not fixed by the test, so it searches up to 400 frames
  // and stops at the third strip. The limit keeps the loop finite if none is drawn.
  for (int i = 0; i < 400 && alphas.size() < 3; ++i) {
    Frame();
    for (const auto& d : Pieces(0, 0, 79, 1)) alphas.push_back(d.Colour >> 24);
  }
  ASSERT_EQ(alphas.size(), 3u);
  // The alpha is the top byte of the colour and falls by 82 each time: 246, 164, 82.
  EXPECT_EQ(alphas, (std::vector<uint32_t>{0xF6, 0xA4, 0x52}));
}

TEST_F(ResultScreenTest, PanelSweepsAlongItsEdges) {
  // Two strips, each up to 79 wide, run along the panel: one leftwards on the top edge at −50, the
  // other rightwards on the bottom edge at 51. They are cut short while entering or leaving, and
  // at 70 both are visible.
  struct Case {
    int32_t p;
    std::vector<std::vector<float>> sweeps;  // left, right, centre x − 55, centre y − 66
  };
  const Case cases[] = {
      {40, {}},
      {41, {{0, 6, 58, -50}}},
      {60, {{0, 79, -20, -50}}},
      {70, {{42, 79, -42, -50}, {19, 79, -30, 51}}},
      {90, {{0, 37, 42, 51}}},
      {96, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p);
    canvas.Draws.clear();
    // Drawing advances the counter by one, so starting at p − 1 puts this draw on step p.
    bgd->PanelFrame = c.p - 1;
    bgd->DrawResultPanel(55, 66);
    std::vector<std::vector<float>> got;
    // A source height of 0 to 2 picks out the sweep strips among the panel's pieces. Positions are
    // kept relative to the centre passed in.
    for (const auto& d : canvas.Draws)
      if (d.T == 0 && d.B == 2) got.push_back({d.L, d.R, d.Cx - 55, d.Cy - 66});
    EXPECT_EQ(got, c.sweeps);
  }
  // Past 100 the counter wraps to 0, which starts the cycle again.
  bgd->PanelFrame = 100;
  bgd->DrawResultPanel(55, 66);
  EXPECT_EQ(bgd->PanelFrame, 0);
}

TEST_F(ResultScreenTest, StoryBattlePanel) {
  Scene = scStoryBattleOver;
  MenuChoice.MainMenu = 0;
  Winner = 2;
  // Draws the panel directly, without stepping any frames, since the choice of pieces depends on
  // the scene and menu globals and not on the slide.
  bgd->DrawResultPanel(55, 66);
  EXPECT_EQ(Pieces(122, 62, 197, 85).size(), 1u);
  EXPECT_EQ(Pieces(121, 20, 222, 62).size(), 1u);
  EXPECT_EQ(Pieces(51, 145, 82, 162).size(), 1u);  // the story label, whoever won
  EXPECT_TRUE(Pieces(121, 0, 222, 62).empty());
}

TEST_F(ResultScreenTest, MenuItemsEndTheScreen) {
  struct Case {
    int downs;
    int32_t sceneAfter;
  };
  // Five downs have to end like two, because the cursor stops at the last item, 2.
  for (const Case& c : {Case{0, scBattleToMenu}, Case{2, scBattleToMenuClose}, Case{5, scBattleToMenuClose}}) {
    SCOPED_TRACE(c.downs);
    bgd = std::make_unique<TBGd>();
    bgd->Round.ResultPicture = canvas.LoadTexture("aftersys.bmp", "");
    Scene = scBattleToMenu;
    BattleRunning = 1;
    BattlePhase = bpResult;
    ToMenu();
    for (int i = 0; i < c.downs; ++i) {
      Frame(kDown);
      // The empty frame releases the direction; without it the next down would count as held and
      // not move the cursor.
      Frame();
    }
    Frame(kA);  // the first frame with no line shown when pressed at once
    if (c.downs == 0) {
      EXPECT_TRUE(ShownLines().empty());
    }
    // Confirming jumps the frame counter to 200, wherever the menu stood, so the fade has the same
    // length each time.
    EXPECT_EQ(bgd->Round.PhaseFrame, 200);
    Frame();  // 201: the panel is gone, the fade starts
    EXPECT_TRUE(Pieces(0, 3, 119, 104).empty());
    ASSERT_EQ(canvas.Fills.size(), 1u);
    // The alpha grows by 5 a frame while the text colour falls by 5 per channel: 255 − 5 = 250, or
    // 0xFA.
    EXPECT_EQ(canvas.Fills[0].Colour, 0x05000000u);
    EXPECT_EQ(canvas.Fills[0].Layer, 250);
    EXPECT_EQ(bgd->TextColour, 0xFAFAFAu);
    // Reaches frame 249, the last one on which the battle still runs.
    Frames(48);
    EXPECT_EQ(BattleRunning, 1);
    Frame();  // 250
    // At 5 a frame the fade would end at 250, so the last frame is set to full black instead of
    // following the ramp.
    EXPECT_EQ(canvas.Fills[0].Colour, 0xFF000000u);
    EXPECT_EQ(BattleRunning, 0);
    EXPECT_EQ(Scene, c.sceneAfter);
    // Phase and frame counter go back to their starting values along with the end of the battle,
    // ready for the next intro.
    EXPECT_EQ(BattlePhase, bpIntro);
    EXPECT_EQ(bgd->Round.PhaseFrame, 0);
  }
}

TEST_F(ResultScreenTest, LinesStayThroughTheFade) {
  // At frame 60 only the line from 58 is there. The press on 61 jumps to 200, so the second line,
  // due at 63, is skipped.
  Frames(60);
  Frame(kNone, kA);  // player 2 may end the screen too
  Frame();
  EXPECT_EQ(bgd->Round.PhaseFrame, 201);
  EXPECT_EQ(Pieces(0, 162, 90, 178).size(), 1u);
  EXPECT_EQ(ShownLines(), (std::vector<int>{0}));  // no new lines in the fade
}

TEST_F(ResultScreenTest, HeldDirectionMovesTheCursorOnce) {
  ToMenu();
  // Five frames of held down give a single step; the next step needs a frame with the key
  // released.
  for (int i = 0; i < 5; ++i) Frame(kDown);
  EXPECT_EQ(bgd->MenuCursor, 1);
  Frame();
  Frame(kDown);
  Frame(kDown);
  EXPECT_EQ(bgd->MenuCursor, 2);
  Frame();
  Frame(kDown);  // at most 2
  EXPECT_EQ(bgd->MenuCursor, 2);
  Frame(kNone, kUp);  // player 2 moves it with its own latch
  EXPECT_EQ(bgd->MenuCursor, 1);
  Frame(kNone, kUp);
  Frame();
  Frame(kNone, kUp);
  Frame();
  // The cursor is already at 0 after player 2's second step up, so player 1's up must leave it
  // there: no wrap at the top.
  Frame(kUp);
  EXPECT_EQ(bgd->MenuCursor, 0);
  ASSERT_FALSE(Pieces(0, 107, 104, 126).empty());
  EXPECT_EQ(Pieces(0, 107, 104, 126)[0].Cy, 66.0f - 9.0f);
  EXPECT_EQ(Pieces(0, 107, 104, 126)[0].Blend, BlendAdd);
}

TEST_F(ResultScreenTest, SavingAMatchThatWasNotRecordedIsRefused) {
  ReplayRecording = 0;
  ToMenu();
  Frame(kDown);
  Frame(kA);
  EXPECT_EQ(bgd->SaveMode, 0);
  EXPECT_EQ(bgd->MenuCursor, 1);
  EXPECT_EQ(sounds.Played.back(), (SoundLog::Play{swDeny, 1.0f}));
  // 45 frames, then one for the down and one for the press: 47. A confirmed exit would have made
  // it 200.
  EXPECT_EQ(bgd->Round.PhaseFrame, 47);  // the menu stays: no fade
}

TEST_F(ResultScreenTest, SaveDialogChoosesASlotAndSaves) {
  Recorded();
  // Leaves unreadable contents in slot 5, so the successful load at the end proves that saving
  // replaced the file.
  files::WriteFileAtomic(ReplaySlotPath(5, 1), std::vector<uint8_t>{1, 2, 3});  // not a replay
  ToMenu();
  Frame(kNone, kDown);
  Frame(kNone, kA);  // player 2 opens it
  ASSERT_EQ(bgd->SaveMode, 1);
  EXPECT_EQ(bgd->SavePlayer, 2);
  // The dialog belongs to the player who opened it, and SavePlayer is 2 here.
  Frame(kDown, kNone);  // player 1's keys do nothing now
  Frame(kA, kNone);
  EXPECT_EQ(bgd->SaveSlot, 0);
  EXPECT_EQ(bgd->SaveMode, 1);
  // Left from 0 is 39; up from 39 is 29; then down, right ... 35, down wraps to 5.
  struct Move {
    Keys k;
    int32_t slot;
  };
  // The 40 slots form rows of ten. Left and right step by one and wrap between 0 and 39; up and
  // down step by ten.
  for (const Move& m : {Move{kLeft, 39}, Move{kUp, 29}, Move{kDown, 39}, Move{kRight, 0}, Move{kDown, 10},
                        Move{kDown, 20}, Move{kDown, 30}, Move{kRight, 31}, Move{kLeft, 30}}) {
    Frame(kNone, m.k);
    Frame(kNone, m.k);  // held: no second step
    EXPECT_EQ(bgd->SaveSlot, m.slot);
    Frame();
  }
  // Set directly to save steps. Down from 35 gives 45, which wraps by 40 to slot 5.
  bgd->SaveSlot = 35;
  Frame(kNone, kDown);
  EXPECT_EQ(bgd->SaveSlot, 5);
  Frame();
  // The band and the slot's texts while the dialog is open.
  ASSERT_EQ(canvas.Fills.size(), 1u);
  EXPECT_EQ(canvas.Fills[0].Colour, 0x88000000u);
  EXPECT_EQ(canvas.Fills[0].Y1, 140.0f);
  // The dialog's two texts come last in slot order; result lines may already have put their own
  // texts before them.
  const auto texts = Texts();
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[texts.size() - 2], "ReplayData:5");
  EXPECT_EQ(texts.back(), ReplaySlotTitle);

  Frame(kNone, kA);
  EXPECT_EQ(bgd->SaveMode, 0);
  EXPECT_EQ(bgd->MenuCursor, 0);
  EXPECT_EQ(sounds.Played.back(), (SoundLog::Play{swPiron, 1.0f}));
  EXPECT_EQ(sounds.Count(swDeny), 0);
  TReplayRound saved;
  EXPECT_EQ(LoadReplayRound(ReplaySlotPath(5, 1), saved), ReplayLoad::Loaded);
  // Four bytes of value 2 show that player 2's input was stored under index 2 and at its full
  // length.
  EXPECT_EQ(saved.Input[2], (std::vector<uint8_t>{2, 2, 2, 2}));
  Frame();
  EXPECT_TRUE(canvas.Fills.empty());
  // The slot is kept for the next opening.
  Frame(kDown);
  Frame(kA);
  EXPECT_EQ(bgd->SaveSlot, 5);
  EXPECT_EQ(bgd->SavePlayer, 1);
}

TEST_F(ResultScreenTest, ButtonBClosesTheDialogWithoutSaving) {
  Recorded();
  ToMenu();
  Frame(kDown);
  Frame(kA);
  Frame(kB);
  EXPECT_EQ(bgd->SaveMode, 0);
  // Cancelling keeps the cursor on the save item, whereas a finished save moves it to 0.
  EXPECT_EQ(bgd->MenuCursor, 1);
  EXPECT_FALSE(files::Exists(ReplaySlotPath(0, 1)));
  EXPECT_EQ(sounds.Count(swPiron), 0);
}

TEST_F(ResultScreenTest, AFailedSaveIsRefusedAndLeavesTheSlot) {
  Recorded();
  ReplayMatchSavable = false;  // a round file of this match could not be written
  // Known old bytes in the target slot make it possible to see that a refused save has not touched
  // the file.
  const std::vector<uint8_t> old = {9, 9, 9};
  files::WriteFileAtomic(ReplaySlotPath(0, 1), old);
  ToMenu();
  Frame(kDown);
  Frame(kA);
  // The first press opens the dialog and the second one confirms slot 0, with no frame between
  // them.
  Frame(kA);
  EXPECT_EQ(bgd->SaveMode, 0);
  EXPECT_EQ(sounds.Played.back(), (SoundLog::Play{swDeny, 1.0f}));
  EXPECT_EQ(sounds.Count(swPiron), 0);
  EXPECT_EQ(files::ReadFile(ReplaySlotPath(0, 1), kTestFileLimit), old);
}

TEST_F(ResultScreenTest, PlaybackSkipsToTheFade) {
  ReplayPlayback = 1;
  Frames(30);
  Frame();  // 31
  // Frame 31, on which the panel would first appear, jumps straight to 200 instead, so playback
  // shows neither panel nor menu.
  EXPECT_EQ(bgd->Round.PhaseFrame, 200);
  EXPECT_TRUE(canvas.Draws.empty());
  Frames(49);
  EXPECT_EQ(BattleRunning, 1);
  Frame();  // 250
  EXPECT_EQ(BattleRunning, 0);
  EXPECT_EQ(Scene, scBattleToMenu);
  EXPECT_TRUE(ShownLines().empty());
  EXPECT_TRUE(sounds.Played.empty());
}

// --- the continue screen ---------------------------------------------------------------

class ContinueScreenTest : public ResultScreenTest {
 protected:
  void SetUp() override {
    ResultScreenTest::SetUp();
    // Answers matches draws against this picture, which the base fixture does not load.
    bgd->Round.Rounds2Picture = canvas.LoadTexture("Rounds2.bmp", "");
    BattlePhase = bpContinue;
    Scene = scStoryBattleOver;
    ContinueMode = 1;
    // The continue screen follows a lost story battle, so the winner is the opponent of player 1.
    Winner = 2;
  }
  // Sets only player 1's keys, and runs ContinueScreen where Frame runs MatchResult. Both count in
  // the same PhaseFrame.
  void Step(const Keys& p1 = kNone) {
    Set(1, p1);
    NewFrame();
    bgd->ContinueScreen();
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Step();
  }
  std::vector<BattleDrawCall> Answers() const {
    std::vector<BattleDrawCall> out;
    // The two answers are recognised by the top edge of their source, 173 and 194, so the question
    // and other pieces stay out of the list.
    for (const auto& d : canvas.Draws)
      if (d.Tex == bgd->Round.Rounds2Picture && (d.T == 173 || d.T == 194)) out.push_back(d);
    return out;
  }
};

TEST_F(ContinueScreenTest, BandClosesThenTheQuestionAndAnswers) {
  Step();
  EXPECT_TRUE(canvas.Fills.empty());
  Step();  // 2
  ASSERT_EQ(canvas.Fills.size(), 1u);
  EXPECT_EQ(canvas.Fills[0].Colour, 0x04000000u);
  // The band closes from both sides of the 240-pixel height: 4 from the top and 240 − 4 = 236 at
  // the bottom.
  EXPECT_EQ(canvas.Fills[0].Y1, 4.0f);
  EXPECT_EQ(canvas.Fills[0].Y2, 236.0f);
  Steps(38);  // 40
  // The alpha grows by 4 a frame, counted from frame 2: 39 × 4 = 156, or 0x9C.
  EXPECT_EQ(canvas.Fills[0].Colour, 0x9C000000u);
  Step();  // 41
  EXPECT_EQ(canvas.Fills[0].Y1, 80.0f);
  EXPECT_TRUE(Answers().empty());
  Step(kA);  // too early to answer
  // The press is ignored while the question is coming in; an accepted one would have set the
  // counter to 100.
  EXPECT_EQ(bgd->Round.PhaseFrame, 42);
  Steps(19);  // 61
  ASSERT_EQ(Answers().size(), 2u);
  EXPECT_EQ(Answers()[0].Colour, 0x0CFFFFFFu);
  Steps(19);  // 80
  EXPECT_EQ(Answers()[0].Colour, 0xFFFFFFFFu);
  Steps(30);
  EXPECT_EQ(bgd->Round.PhaseFrame, 80);  // held
  ASSERT_EQ(canvas.Fills.size(), 2u);
  // The second fill is the bar behind the chosen answer, 22 pixels high and resting on yes at
  // first.
  EXPECT_EQ(canvas.Fills[1].Colour, 0x8899BBFFu);
  EXPECT_EQ(canvas.Fills[1].Y1, 111.0f);
  EXPECT_EQ(canvas.Fills[1].Y2, 133.0f);
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0], "credit  4");
}

TEST_F(ContinueScreenTest, AnswersAndTheirOutcomes) {
  struct Case {
    // Here continues is the number already used. Yes adds one and starts again from round 1 with
    // no wins; no leaves the count and the round as they were and ends the battle.
    int downs;
    int32_t continues;
    int32_t continuesAfter, scene, running, round;
  };
  const Case cases[] = {
      {0, 0, 1, scStoryBattleOver, 1, 1},  // yes: the match again
      {0, 4, 5, scStoryBattleOver, 1, 1},  // the last credit
      {1, 0, 0, scBattleToMenuClose, 0, 3},  // no: to the title
      {2, 2, 3, scStoryBattleOver, 1, 1},  // down wraps back to yes
  };
  TBsupport support;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.downs * 10 + c.continues);
    SystemSounds = &sounds;
    Scene = scStoryBattleOver;
    BattleRunning = 1;
    BattlePhase = bpContinue;
    RoundNumber = 3;
    PlayerStatus[2].RoundWins = 2;
    MatchStats.Continues = c.continues;
    // One bgd serves all the cases, so the cursor and the frame counter are put back by hand.
    bgd->MenuCursor = 0;
    bgd->Round.PhaseFrame = 0;
    Steps(80);
    EXPECT_EQ(Texts()[0], "credit  " + std::to_string(4 - c.continues));
    for (int i = 0; i < c.downs; ++i) {
      // The second frame with the key held must not move the cursor again, so each pass makes
      // exactly one step.
      Step(kDown);
      Step(kDown);
      Step();
    }
    // An even number of downs ends on yes at 111, an odd one on no at 137, 26 pixels lower.
    EXPECT_EQ(canvas.Fills[1].Y1, c.downs % 2 == 0 ? 111.0f : 137.0f);
    Step(kA);
    EXPECT_EQ(bgd->Round.PhaseFrame, 100);
    Steps(49);
    // Frame 149 of a fade that started at 100: 49 × 5 = 245, or 0xF5.
    EXPECT_EQ(canvas.Fills[0].Colour, 0xF5000000u);
    Step();  // 150
    EXPECT_EQ(MatchStats.Continues, c.continuesAfter);
    EXPECT_EQ(Scene, c.scene);
    EXPECT_EQ(BattleRunning, c.running);
    EXPECT_EQ(RoundNumber, c.round);
    EXPECT_EQ(PlayerStatus[2].RoundWins, c.running == 1 ? 0 : 2);
    EXPECT_EQ(BattlePhase, bpIntro);
    EXPECT_EQ(bgd->Round.PhaseFrame, 0);
  }
}

TEST_F(ContinueScreenTest, NoContinuesLeft) {
  // In mode 2 no question is asked. The count still decides the scene afterwards: 5 is above 4 and
  // closes to the title, while 0 keeps the story scene.
  for (int32_t continues : {5, 0}) {
    SCOPED_TRACE(continues);
    ContinueMode = 2;
    MatchStats.Continues = continues;
    Scene = scStoryBattleOver;
    BattleRunning = 1;
    bgd->Round.PhaseFrame = 0;
    Steps(40);
    // Without answers to fade in, a press already counts on frame 41, earlier than when the
    // question is shown.
    Step(kA);  // from frame 41 on, with no answers shown
    EXPECT_TRUE(Answers().empty());
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(bgd->Round.PhaseFrame, 100);
    Steps(50);
    EXPECT_EQ(BattleRunning, 0);
    EXPECT_EQ(Scene, continues > 4 ? scBattleToMenuClose : scStoryBattleOver);
    EXPECT_EQ(MatchStats.Continues, continues);
  }
}

}  // namespace
