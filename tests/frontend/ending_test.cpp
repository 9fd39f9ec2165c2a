// The endings: results, score and rank; the staff-roll files and their drawing; the
// fade overlay; ending 0's keys and cross-fade; ending 1's phases from their first to
// their last frame.
#include "frontend/ending.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fakes/ending_files.h"
#include "fakes/menu_rig.h"
#include "fixture/endings.h"
#include "frontend/story.h"

namespace {

using menus::LayerOf;

// Holds one ending at a time over a renderer, texture device, music and input that a test can
// inspect. The game's state lives in globals such as Alpha32, Settings, EndingNumber and Scene, so
// the rig sets them for a test and puts Alpha32 and the battle records back afterwards.
struct EndingRig {
  GameSandbox sandbox;
  RecordingBackend backend;
  FakeTextureDevice device;
  TAlpha32 renderer{&backend, &device};
  FakeMenuMusic music;
  ScriptedDevices keys;
  std::unique_ptr<TedD1> e;

  // The files must be in place before Start, because the ending loads its pictures and roll while
  // it is built. CPU level 3 is the factor on the scores in the tests that use the rig.
  EndingRig() {
    endings::CopyEndingFiles();
    ResetBattleRecords();
    Alpha32 = &renderer;
    Settings.CpuLevel = 3;
  }
  // The ending goes first, while Alpha32 still points at a live renderer: on its way out it takes
  // its textures off that renderer's list.
  ~EndingRig() {
    e.reset();
    Alpha32 = nullptr;
    ResetBattleRecords();
  }

  // EndingNumber must be set before the ending is built, because that is when its files are
  // chosen. The old ending is dropped first so that two do not hold textures at once. Scene is put
  // back to scEnding so that one test can run several endings and see them leave. A null story
  // counts as no play time and no penalty.
  void Start(int32_t number, const Tstory* story = nullptr) {
    e.reset();
    EndingNumber = number;
    e = std::make_unique<TedD1>(story);
    Scene = scEnding;
  }
  // One frame with player 1's input held: the queue and the overlay texts hold only
  // this frame's.
  void Frame(uint8_t p1 = 0) {
    // The input is set before Update reads it. Buttons left out of p1 are up, so an empty frame
    // between two frames with A makes the second a fresh press.
    menus::Hold(keys, 1, p1);
    renderer.Clear();
    for (auto& t : OverlayTexts) t = TOverlayText{};
    e->Update();
  }
  void Frames(int n, uint8_t p1 = 0) {
    for (int i = 0; i < n; ++i) Frame(p1);
  }

  // Copies the entries in queue order, so that they outlive the Clear of the next frame.
  std::vector<TAlphaQueueEntry> Queued(int32_t layer) const {
    std::vector<TAlphaQueueEntry> out;
    for (int32_t i = 0; i < renderer.QueueCount; ++i)
      if (LayerOf(renderer.Queue[i]) == layer) out.push_back(renderer.Queue[i]);
    return out;
  }
  // The sprites of texture `index` queued this frame.
  std::vector<TAlphaQueueEntry> Of(int32_t index) const {
    std::vector<TAlphaQueueEntry> out;
    // The null test matters when the slot holds no texture: a sprite drawn without one would
    // otherwise match it.
    for (int32_t i = 0; i < renderer.QueueCount; ++i)
      if (renderer.Queue[i].Texture != nullptr && renderer.Queue[i].Texture == e->Textures[index])
        out.push_back(renderer.Queue[i]);
    return out;
  }
  // Lists the texts in slot order. Frame resets OverlayTexts but not OverlayStrings, so an idle
  // slot may still hold an old string; a Style above 0 marks the slots in use.
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (int i = 0; i < kOverlaySlots; ++i)
      if (OverlayTexts[i].Style > 0) out.push_back(OverlayStrings[i]);
    return out;
  }
};

// Corner 0 is the top left, 1 the top right, 2 the bottom left and 3 the bottom right, so the mean
// of corners 0 and 3 is the centre.
float CentreX(const TAlphaQueueEntry& q) { return (q.X[0] + q.X[3]) / 2; }
float CentreY(const TAlphaQueueEntry& q) { return (q.Y[0] + q.Y[3]) / 2; }
// Alpha is the top byte of the colour: 0xE5000000 gives 229.
uint32_t Alpha(uint32_t argb) { return argb >> 24; }

// ---------------------------------------------------------------------------
// Results

TEST(EndingResults, TimeScoreAndRankFromTheStorysValues) {
  // The score is (5000 − 200 per whole minute − penalty / 30 − 1000 per continue + combo − 1000) ×
  // CPU level, with 61 frames to a second. In the first case 73200 / 61 = 1200 seconds, or 20
  // minutes, so (5000 − 4000 + 2000) × 3 = 9000. Remainders are dropped: 104999 / 30 counts as
  // 3499.
  struct Case {
    const char* what;
    int32_t frames, penalty, continues, combo, cpu;
    const char* time;
    int32_t score;
    const char* rank;
  };
  // A combo of 1000 adds nothing, so the rows that test another term use it. In the wrapping case
  // (5000 − 858991000) × 5 = −4294930000, and adding 2^32 leaves 37296.
  const Case cases[] = {
      {"twenty minutes, a 3000 combo, level 3", 73200, 0, 0, 3000, 3, "20分0秒", 9000, "D+"},
      {"one frame short of a minute", 3659, 0, 0, 1000, 1, "0分59秒", 5000, "E+"},
      {"a whole minute", 3660, 0, 0, 1000, 1, "1分0秒", 4800, "E+"},
      {"exactly 25000 is not above it", 0, 0, 0, 1000, 5, "0分0秒", 25000, "SSS"},
      {"above 25000", 0, 0, 0, 21001, 1, "0分0秒", 25001, "GOD"},
      {"exactly 1500", 0, 105000, 0, 1000, 1, "0分0秒", 1500, "orz"},
      {"just above 1500; the penalty counts in thirtieths", 0, 104999, 0, 1000, 1, "0分0秒", 1501, "F+"},
      {"continues cost 1000 each; below zero", 0, 0, 10, 0, 2, "0分0秒", -12000, "orz"},
      {"a score past 32 bits wraps", 0, 0, 858991, 1000, 5, "0分0秒", 37296, "GOD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TEndingResults r = ComputeEndingResults(c.frames, c.penalty, c.continues, c.combo, c.cpu);
    EXPECT_EQ(r.TimeText, c.time);
    EXPECT_EQ(r.Score, c.score);
    EXPECT_EQ(r.ScoreText, std::to_string(c.score));
    EXPECT_EQ(r.RankText, c.rank);
  }
  // A limit belongs to the rank below it: 22000 is still A+ and 22001 is S. These scores go
  // straight into EndingRank, since the cases above reach few of the ranks.
  const std::pair<int32_t, const char*> ranks[] = {{24001, "SSS"}, {22001, "S"}, {22000, "A+"}, {20000, "A"},
                                                   {6001, "D"},    {4501, "E+"}, {3001, "E"}};
  for (auto [score, rank] : ranks) EXPECT_STREQ(EndingRank(score), rank) << score;
}

// The full ending takes the play time and the penalty from the story, the continues
// from the match statistics and the best combo of the last battle's winner (none when
// no winner is set).
TEST(EndingResults, TheFullEndingReadsTheStoryTheContinuesAndTheWinnersCombo) {
  EndingRig r;
  Tstory story;
  // 73200 frames cost 4000 points, and the penalty costs 300 / 30 = 10.
  story.NVars[3] = 73200;
  story.NVars[4] = 300;
  MatchStats.Continues = 1;
  PlayerStatus[1].MaxComboDamage = 500;
  PlayerStatus[2].MaxComboDamage = 3000;
  struct Case {
    uint16_t winner;
    const Tstory* story;
    int32_t score;
  };
  // The combo term is the winner's MaxComboDamage − 1000: 2000 for player 2, −500 for player 1 and
  // −1000 without a winner. The last row has no story, so time and penalty drop out while the
  // continue and the combo still count.
  const Case cases[] = {{2, &story, (5000 - 4000 - 10 - 1000 + 2000) * 3},
                        {1, &story, (5000 - 4000 - 10 - 1000 - 500) * 3},
                        {0, &story, (5000 - 4000 - 10 - 1000 - 1000) * 3},
                        {2, nullptr, (5000 - 1000 + 2000) * 3}};
  for (const Case& c : cases) {
    // The results are worked out while the ending is built, so Winner has to be set before Start.
    Winner = c.winner;
    r.Start(1, c.story);
    EXPECT_EQ(r.e->Results.Score, c.score) << "winner " << c.winner;
  }
  // The ending still alive is that of the last row, which had no story to take a play time from.
  EXPECT_EQ(r.e->Results.TimeText, "0分0秒");
}

// ---------------------------------------------------------------------------
// Roll files

TEST(EndingRoll, GoodShortAndLyingFiles) {
  EndingRig r;
  // The numbers of an entry are RollY, X, SrcLeft, SrcTop, Width and Height. The −7 shows that
  // they are read as signed.
  const std::vector<TRollEntry> two = {{300, 220, 0, 16, 50, 14}, {-7, 5, 3, 4, 5, 6}};
  auto cut = [](std::vector<uint8_t> bytes, size_t size) {
    bytes.resize(size);
    return bytes;
  };
  std::vector<uint8_t> tail = fixture::EncodeRollFile(two);
  tail.insert(tail.end(), {1, 2, 3});
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;  // none: no file at all
    size_t entries;
    bool logged;
  };
  // The header takes 16 bytes and an entry 24, so 16 + 24 + 23 is one byte short of two entries. A
  // file gives the entries its count promises or none at all: the whole first entry of a cut file
  // is not kept. INT32_MAX × 24 does not fit in 32 bits, so that row would catch a size check that
  // overflows.
  const Case cases[] = {
      {"a good file", fixture::EncodeRollFile(two), 2, false},
      {"bytes after the last entry", tail, 2, false},
      {"no entries", fixture::EncodeRollFile({}), 0, false},
      {"a count beyond the entries", fixture::EncodeRollFile(two, 3), 0, true},
      {"the last entry cut short", cut(fixture::EncodeRollFile(two), 16 + 24 + 23), 0, true},
      {"a negative count", fixture::EncodeRollFile(two, -1), 0, true},
      {"a huge count", fixture::EncodeRollFile(two, INT32_MAX), 0, true},
      {"a header cut short", cut(fixture::EncodeRollFile(two), 10), 0, true},
      {"no file", {}, 0, true},
  };
  r.Start(7);  // no such ending: nothing of its own is loaded
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    r.e->Roll = two;  // what an earlier roll left
    // The file of the previous case is still there; without this the last case would find one.
    files::Delete(DataDir + "roll.umd");
    if (!c.bytes.empty()) {
      ASSERT_TRUE(files::WriteFileAtomic(DataDir + "roll.umd", c.bytes));
    }
    // Cleared after the write, so that the count below holds just what LoadRoll logs: one line for
    // a bad file, none for a good one, even with an empty roll.
    r.sandbox.log.clear();
    r.e->LoadRoll("roll.umd");
    EXPECT_EQ(r.e->Roll.size(), c.entries);
    EXPECT_EQ(r.e->RollCount, static_cast<int32_t>(c.entries));
    EXPECT_EQ(r.sandbox.log.size(), c.logged ? 1u : 0u);
    if (c.entries == 2) {
      EXPECT_EQ(r.e->Roll[0].RollY, 300);
      EXPECT_EQ(r.e->Roll[0].X, 220);
      EXPECT_EQ(r.e->Roll[0].SrcTop, 16);
      EXPECT_EQ(r.e->Roll[0].Width, 50);
      EXPECT_EQ(r.e->Roll[1].RollY, -7);
      EXPECT_EQ(r.e->Roll[1].SrcLeft, 3);
      EXPECT_EQ(r.e->Roll[1].Height, 6);
    }
  }
}

// An entry shows while its centre's screen y lies strictly between −20 and 260.
TEST(EndingRoll, AnEntryIsDrawnWhileItsScreenYIsStrictlyBetweenMinus20And260) {
  EndingRig r;
  r.Start(0);
  ASSERT_NE(r.e->Textures[0], nullptr);
  // Screen y is RollY − RollScroll, so 981 gives −19 and 1259 gives 259, while 980 and 1260 fall
  // exactly on the limits. The first frame after Start leaves the scroll alone, as it steps on the
  // fourth.
  r.e->RollScroll = 1000;
  r.e->Roll.clear();
  for (int32_t y : {979, 980, 981, 1259, 1260, 1261}) r.e->Roll.push_back({y, 200, 0, 0, 40, 14});
  r.Frame();
  std::vector<float> ys;
  for (const auto& q : r.Queued(kStaffRollLayer0)) {
    if (q.Texture != r.e->Textures[0]) continue;  // a picture shares the layer
    EXPECT_EQ(q.Color, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(CentreX(q), 200);
    EXPECT_FLOAT_EQ(q.X[1] - q.X[0], 40);
    EXPECT_EQ(q.Bilinear, 0);
    ys.push_back(CentreY(q));
  }
  EXPECT_EQ(ys, (std::vector<float>{-19, 259}));
}

// ---------------------------------------------------------------------------
// Fade overlay

TEST(EndingFade, AFadeReachesItsEndOnItsLastFrameAndHoldsIt) {
  EndingRig r;
  r.Start(7);
  struct Case {
    bool out;
    int32_t length;
    std::vector<uint32_t> alphas;  // after frames 1, 2, ...
  };
  // After frame n the alpha is 255 × n / length going out and 255 × (length − n) / length coming
  // in, rounded down: 255 / 4 gives 63 and 255 × 2 / 3 gives 170. A length of zero or less reaches
  // the end value on the first frame. The last number of a row is one frame past the end.
  const Case cases[] = {{true, 4, {63, 127, 191, 255, 255}},
                        {false, 3, {170, 85, 0, 0}},
                        {true, 0, {255, 255}},
                        {false, -5, {0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.out ? "out " : "in ") + std::to_string(c.length));
    // Starts from the opposite end, so that the expected alpha cannot be left over from the case
    // before.
    r.e->FadeColour = c.out ? 0 : 0xFF000000u;
    if (c.out)
      r.e->StartFadeOut(c.length, 10, 20, 110, 220);
    else
      r.e->StartFadeIn(c.length);
    for (uint32_t alpha : c.alphas) {
      r.Frame();
      const auto overlay = r.Queued(kFadeLayer);
      // The overlay is queued even at alpha 0 and after the fade is over.
      ASSERT_EQ(overlay.size(), 1u);
      EXPECT_EQ(overlay[0].Color, alpha << 24);
      // The rectangle is given as left, top, width and height, so its bottom is 20 + 220 = 240.
      // The fade in is started without one and covers the same left and bottom edges.
      EXPECT_FLOAT_EQ(overlay[0].X[0], 10);
      EXPECT_FLOAT_EQ(overlay[0].Y[3], 240);
    }
    EXPECT_EQ(r.e->FadeMode, fmIdle);
  }
}

// ---------------------------------------------------------------------------
// Ending 0

TEST(StaffRollEnding, SetUpLoadsItsPicturesAndRollAndPlaysTheFirstTuneAsMidi) {
  EndingRig r;
  // Set to 0 so that the check after Start sees the ending turn it on.
  Alpha32->KeyAlpha = 0;
  r.Start(0);
  EXPECT_EQ(Alpha32->KeyAlpha, 1);
  EXPECT_NE(r.e->Textures[0], nullptr);
  EXPECT_NE(r.e->Textures[1], nullptr);
  EXPECT_EQ(r.e->Textures[2], nullptr);
  EXPECT_EQ(r.e->RollCount, static_cast<int32_t>(fixture::StaffRoll0().size()));
  EXPECT_EQ(r.music.FileName, DataDir + "ending1.mid");
  EXPECT_TRUE(r.music.Playing);
  r.Frame();
  // One frame of ten leaves 255 × 9 / 10 = 229.5, rounded down.
  EXPECT_EQ(Alpha(r.e->FadeColour), 229u);  // a 10-frame fade from black
  r.e.reset();
  EXPECT_EQ(r.renderer.TextureList.Count(), 0u);
}

TEST(StaffRollEnding, PicturesCrossFadeEvery64FramesAndZoomOutWithTheRoll) {
  EndingRig r;
  r.Start(0);
  struct Case {
    int32_t c;
    uint32_t alphaA, alphaB;
    int32_t layerB;
  };
  // The picture that fades lies above an opaque one, so the background does not show through. The
  // first picture stays on layer 52. From 64 to 127 the second lies under it on 51 while the first
  // loses 4 a frame: 255 − 63 × 4 = 3 at 127. From 192 to 255 the second is above, on 53, and
  // fades over the first in the same way.
  const Case cases[] = {{0, 255, 0, 51},   {63, 255, 0, 51},   {64, 255, 255, 51}, {127, 3, 255, 51},
                        {128, 0, 255, 53}, {191, 0, 255, 53}, {192, 255, 255, 53}, {255, 255, 3, 53}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.c);
    // Frame adds one to FrameCount before it draws, hence the − 1. Starting three cycles of 256 in
    // shows that the pattern repeats.
    r.e->FrameCount = 256 * 3 + c.c - 1;
    r.Frame();
    const auto pictures = r.Of(1);
    // Both sprites are queued even when one has alpha 0, so the order in the queue tells them
    // apart.
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(Alpha(pictures[0].Color), c.alphaA);
    EXPECT_EQ(LayerOf(pictures[0]), 52);
    EXPECT_EQ(Alpha(pictures[1].Color), c.alphaB);
    EXPECT_EQ(LayerOf(pictures[1]), c.layerB);
    for (const auto& q : pictures) {
      EXPECT_FLOAT_EQ(q.X[0], 15);
      EXPECT_FLOAT_EQ(q.Y[3], 230);
      EXPECT_EQ(q.Bilinear, 1);
    }
  }
  // The source windows: 130 × 260 at the start, 185 × 370 from scroll 1600 on (less
  // the renderer's quarter-texel inset on each side for bilinear sampling).
  for (auto [scroll, w, h] : {std::tuple{0, 129.5f, 259.5f}, {1600, 184.5f, 369.5f}, {1889, 184.5f, 369.5f}}) {
    // The window grows with the scroll up to 1600 and then keeps its size, as the equal values at
    // 1600 and 1889 show.
    r.e->RollScroll = scroll;
    r.e->FrameCount = 0;
    r.Frame();
    const auto pictures = r.Of(1);
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_FLOAT_EQ(pictures[0].U[1] - pictures[0].U[0], w) << scroll;
    EXPECT_FLOAT_EQ(pictures[1].V[2] - pictures[1].V[0], h) << scroll;
    // The second picture's window stays centred on 277.5 whatever its size, so the zoom does not
    // slide sideways.
    EXPECT_FLOAT_EQ((pictures[1].U[0] + pictures[1].U[1]) / 2, 277.5f);
  }
}

TEST(StaffRollEnding, TheRollStopsAt1890AndTheEndingWaitsForAButton) {
  EndingRig r;
  r.Start(0);
  r.Frames(400);
  EXPECT_EQ(r.e->RollScroll, 100);  // a pixel every four frames
  // 8000 frames at a pixel in four would make 2000, so the roll must have been held at its end.
  r.Frames(7600);
  EXPECT_EQ(r.e->RollScroll, kStaffRollEnd0);
  EXPECT_EQ(Scene, scEnding);
  EXPECT_EQ(r.Of(1).size(), 2u);  // the pictures go on
}

TEST(StaffRollEnding, AHurriesTheRollAndAFreshPressOfAAtItsEndLeaves) {
  EndingRig r;
  r.Start(0);
  r.Frames(3);
  r.Frame(ibButtonA);
  EXPECT_EQ(r.e->RollScroll, 3);  // 2 for A, 1 for the fourth frame
  r.Frame(ibButtonA | ibButtonC);
  r.Frame(ibButtonA | ibButtonD);
  EXPECT_EQ(Scene, scEnding) << "C and D do nothing while A is held";
  // Held through to the end: no way out until A is let go and pressed again.
  r.Frames(1000, ibButtonA);
  // Two pixels a frame for 1000 frames is more than the roll is long, so A has been down since
  // before the end was reached.
  EXPECT_EQ(r.e->RollScroll, kStaffRollEnd0);
  EXPECT_EQ(Scene, scEnding);
  r.Frame();
  r.Frame(ibButtonA);
  EXPECT_EQ(Scene, scEndingOver);

  // With A up, C and D leave in the middle of the roll. A new ending is started for the second
  // button because the first has already changed Scene.
  for (uint8_t button : {ibButtonC, ibButtonD}) {
    r.Start(0);
    r.Frames(5);
    r.Frame(button);
    EXPECT_EQ(Scene, scEndingOver);
  }
  r.Start(0);
  r.Frame(ibButtonB);
  EXPECT_EQ(Scene, scEnding);
}

TEST(Ending, AnEndingNumberTheGameDoesNotHaveEndsOnItsFirstFrame) {
  EndingRig r;
  r.music.Playing = true;  // the story's tune
  // An unknown number still builds an ending: it stops the tune and loads no textures, and the
  // first Update moves on.
  r.Start(2);
  EXPECT_FALSE(r.music.Playing);
  EXPECT_EQ(r.renderer.TextureList.Count(), 0u);
  r.Frame();
  EXPECT_EQ(Scene, scEndingOver);
}

// ---------------------------------------------------------------------------
// Ending 1

// What a frame of the full ending shows: the framed or zoomed picture with its source
// corner (the zoomed one bilinear, a quarter texel inside), the scroll of the roll.
struct PhaseFrame {
  // Frames are counted from 1, the first Update after Start.
  int32_t n;
  int32_t texture;  // −1: no picture
  int32_t layer;
  float srcLeft, srcTop;
  int32_t scroll;
};

TEST(FullEnding, EachPhaseFromItsFirstToItsLastFrame) {
  EndingRig r;
  // Mode 0 picks the mp3 file for the first tune; mode 1, in the next test, picks a MIDI file.
  Settings.BgmMode = 0;
  r.Start(1);
  EXPECT_EQ(r.music.FileName, DataDir + "ending1.mp3");
  EXPECT_EQ(r.e->RollCount, static_cast<int32_t>(fixture::ResultLabels().size()));
  // The rows come in pairs, the first and last frame of a phase, so that a limit off by one shows.
  // The scroll is 0 at 1980 although the labels have been climbing, because that frame swaps them
  // for the staff roll and starts the scroll again.
  const PhaseFrame frames[] = {
      {1, 1, 50, 0.25, 128.25, 0},    {1980, 1, 50, 61.25, 20.25, 0},  // results
      {1981, 2, 30, 0, 36, 0},        {3560, 2, 30, 190, 36, 334},  // character scenes
      {3561, 4, 41, 0, 0, 334},       {4980, 4, 41, 330, 0, 807},   // first series
      {4981, 4, 41, 0, 220, 807},     {6160, 4, 41, 396, 220, 1200},  // pans
      {6161, 5, 41, 0, 0, 1201},      {7540, 5, 41, 330, 0, 1660},  // second series
      {7541, 5, 41, 330, 0, 1660},    {10000, 5, 41, 330, 0, 1885}, // end of the roll
      {10001, -1, 0, 0, 0, 1885},     {15519, -1, 0, 0, 0, 1885},   // hidden messages
  };
  std::map<int32_t, std::vector<std::string>> texts;
  // The messages are timed by a = n − 10000. Both sides of a = 600 and a = 5400 are sampled, where
  // a text goes away.
  for (int32_t a : {1, 600, 601, 1801, 3001, 5400, 5401}) texts[10000 + a] = {};
  size_t next = 0;
  for (int32_t n = 1; n <= 15519; ++n) {
    r.Frame();
    ASSERT_EQ(Scene, scEnding) << n;
    if (texts.count(n)) texts[n] = r.Texts();
    // This needs the rows in rising order of n. The check of next after the loop proves that none
    // was passed over.
    if (next >= std::size(frames) || frames[next].n != n) continue;
    const PhaseFrame& f = frames[next++];
    SCOPED_TRACE(n);
    EXPECT_EQ(r.e->RollScroll, f.scroll);
    for (int32_t t : {1, 2, 4, 5}) {
      const auto sprites = r.Of(t);
      // The listed textures of other phases must be gone at these frames, or two phases would
      // overlap.
      if (t != f.texture) {
        EXPECT_TRUE(sprites.empty()) << "texture " << t;
        continue;
      }
      ASSERT_FALSE(sprites.empty());
      EXPECT_EQ(LayerOf(sprites[0]), f.layer);
      EXPECT_NEAR(sprites[0].U[0], f.srcLeft, 0.01);
      EXPECT_NEAR(sprites[0].V[0], f.srcTop, 0.01);
      if (f.layer == 41) {  // the framed picture: 110 × 220 in the frame
        EXPECT_FLOAT_EQ(CentreX(sprites[0]), 65);
        EXPECT_FLOAT_EQ(CentreY(sprites[0]), 120);
      }
    }
    if (n > kFullEndingPhaseEnd[5]) {
      EXPECT_EQ(r.Queued(kStaffRollLayer1).size(), 1u) << "the roll's last line";
    }
  }
  EXPECT_EQ(next, std::size(frames));
  r.Frame();
  EXPECT_EQ(Scene, scEndingOver);  // after 15520 frames

  using Lines = std::vector<std::string>;
  EXPECT_EQ(texts[10001], Lines{"3ボタンで最初に戻れます"});
  EXPECT_EQ(texts[10600], Lines{"3ボタンで最初に戻れます"});
  EXPECT_EQ(texts[10601], Lines{});
  EXPECT_EQ(texts[11801], Lines{"このまま待っても良い事はありません"});
  EXPECT_EQ(texts[13001], (Lines{"…エンディング後にしばらく待つと", "隠しメッセージが出るって、常識？"}));
  EXPECT_EQ(texts[15400], (Lines{"FreeBattle 追加ステージ出現方法", "キャラ選択時に3ボタンを3回押す"}));
  EXPECT_EQ(texts[15401], Lines{});
  EXPECT_EQ(r.music.FileName, DataDir + "ending1.mid");  // from frame 9100 on
}

TEST(FullEnding, TheResultsRollUpWithTheLabelsThenTheStaffRollLoads) {
  EndingRig r;
  Settings.BgmMode = 1;
  MatchStats.Continues = 2;
  r.Start(1);
  EXPECT_EQ(r.music.FileName, DataDir + "ending2.mid");
  // The labels climb a pixel every three frames, faster than the roll of ending 0: 300 / 3 = 100.
  r.Frames(300);
  EXPECT_EQ(r.e->RollScroll, 100);
  // No winner: (5000 − 2 × 1000 − 1000) × 3.
  EXPECT_EQ(r.Texts(), (std::vector<std::string>{"2", "0分0秒", "6000", "E+"}));
  for (int i = 0; i < kOverlaySlots; ++i)
    if (OverlayTexts[i].Style > 0) {
      EXPECT_EQ(OverlayTexts[i].Size, 12);
      EXPECT_EQ(OverlayTexts[i].Color, 0x00FFFFFFu);
      EXPECT_EQ(OverlayTexts[i].ShadowColor, 0x00880000u);
    }
  // The texts climb with the labels: slot 0 starts at y 420 and loses the scroll.
  EXPECT_EQ(OverlayTexts[0].Y, 420 - 100);
  r.Frames(1945 - 300);
  // The screen is going dark by frame 1945. The new roll is in place at 1980, when the fade back
  // in has just begun, so the swap is hidden.
  EXPECT_EQ(r.e->FadeMode, fmToBlack);
  r.Frames(1980 - 1945);
  EXPECT_EQ(r.e->RollCount, static_cast<int32_t>(fixture::StaffRoll1().size()));
  EXPECT_EQ(r.e->FadeMode, fmFromBlack);
}

TEST(FullEnding, CharacterSpritesChangeBySetsThatKeepWhatTheyDoNotList) {
  EndingRig r;
  r.Start(1);
  r.Frames(1981);  // a = 1: set 1, no pan
  auto sprites = r.Of(3);
  ASSERT_EQ(sprites.size(), 3u);
  EXPECT_FLOAT_EQ(CentreX(sprites[0]), 50);
  EXPECT_FLOAT_EQ(CentreY(sprites[2]), 200);
  EXPECT_EQ(LayerOf(sprites[0]), 31);
  EXPECT_EQ(r.Queued(40).size(), 2u);  // the masks beside the frame
  // The pan is taken off x: 50 − 110 = −60. The sprite is queued even so, which keeps the count at
  // three.
  r.Frames(309);  // a = 310: set 2, panned by 110
  sprites = r.Of(3);
  ASSERT_EQ(sprites.size(), 3u);
  EXPECT_FLOAT_EQ(CentreX(sprites[0]), 50 - 110);
  EXPECT_FLOAT_EQ(CentreY(sprites[2]), 195);
  EXPECT_FLOAT_EQ(sprites[1].U[0], 40);
  r.Frames(890);  // a = 1200: set 3
  sprites = r.Of(3);
  ASSERT_EQ(sprites.size(), 3u);
  EXPECT_FLOAT_EQ(CentreX(sprites[2]), 180 - 10);  // the pan stayed at 10 since a = 400
  EXPECT_FLOAT_EQ(CentreY(sprites[2]), 185);
  EXPECT_FLOAT_EQ(CentreY(sprites[0]), 170);
  EXPECT_FLOAT_EQ(sprites[0].U[0], 89);
  // Between, the framed pictures of texture 5, the last rising over its predecessor.
  r.Start(1);
  // Frame a = 961 lies before the 1200 already reached, and an ending runs forwards, so a new one
  // was started.
  r.Frames(1980 + 961);
  const auto framed = r.Of(5);
  ASSERT_EQ(framed.size(), 2u);
  EXPECT_EQ(LayerOf(framed[1]), 42);
  EXPECT_EQ(Alpha(framed[1].Color), 123u);
}

TEST(FullEnding, CorDEndsItAtAnyFrame) {
  EndingRig r;
  // The samples lie in the results, the character scenes and the hidden messages. After n − 1 idle
  // frames the button goes down on frame n itself; for n = 1 that is the very first Update.
  for (int32_t n : {1, 700, 2500, 10001}) {
    for (uint8_t button : {ibButtonC, ibButtonD}) {
      r.Start(1);
      r.Frames(n - 1);
      r.Frame(button);
      EXPECT_EQ(Scene, scEndingOver) << n;
    }
  }
  r.Start(1);
  r.Frames(5, ibButtonA | ibButtonB);
  EXPECT_EQ(Scene, scEnding);
}

}  // namespace
