// The story player frame by frame with scripted keys: typing, waits, keys, the choice
// cursor, fades, picture animations, the registry file, story battles and the game
// values they leave, endings and unlocks, music and sound, and scripts that cannot run.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/fighter_factory.h"
#include "battle/input_sources.h"
#include "battle/gauge_limits.h"
#include "battle/records.h"
#include "frontend/net_messages.h"
#include "fakes/fake_menu_music.h"
#include "fakes/game_sandbox.h"
#include "fakes/memory_display.h"
#include "fakes/menu_rig.h"
#include "fakes/recording_renderer.h"
#include "fakes/scoped_env.h"
#include "fakes/scripted_devices.h"
#include "fakes/temp_dir.h"
#include "fakes/fake_texture_device.h"
#include "fixture/fixture.h"
#include "frontend/story.h"
#include "media/alpha32.h"
#include "media/random.h"
#include "platform/bitmap.h"
#include "platform/bytes.h"
#include "platform/files.h"
#include "platform/sound.h"
#include "platform/text_encoding.h"
#include "state/game_state.h"

namespace {

struct StoryRig {
  GameSandbox sandbox;
  RecordingBackend backend;
  FakeTextureDevice device;
  TAlpha32 renderer{&backend, &device};
  MemoryDisplay display;
  TDDSD sound;
  FakeMenuMusic music;
  ScriptedDevices keys;
  std::unique_ptr<Tstory> story;
  int frames = 0;

  StoryRig() {
    ResetBattleRecords();
    files::CreateFolders(DataDir + "nov");
    Alpha32 = &renderer;
    DDDD = &display;
    DDSD = &sound;
    Scene = scStory;
  }
  ~StoryRig() {
    story.reset();
    Alpha32 = nullptr;
    DDDD = nullptr;
    DDSD = nullptr;
    ResetBattleRecords();
  }

  // A script in the story folder, written in code page 932.
  void Script(const std::string& name, const std::string& utf8) {
    const std::string cp932 = text::Utf8ToCp932(utf8);
    ASSERT_TRUE(files::WriteFileAtomic(DataDir + "nov/" + name, std::vector<uint8_t>(cp932.begin(), cp932.end())));
  }
  void Start(const std::string& main) {
    Script("m_st.scs", main);
    story = std::make_unique<Tstory>();
  }
  // One frame with player 1's input held; the frame's sprites and texts stay to be
  // looked at until the next one.
  void Frame(uint8_t p1 = 0) {
    menus::Hold(keys, 1, p1);
    renderer.Clear();
    for (int i = 0; i < kOverlaySlots; ++i) {
      OverlayTexts[i] = TOverlayText{};
      OverlayStrings[i].clear();
    }
    story->Update();
    ++frames;
  }
  void Frames(int n, uint8_t p1 = 0) {
    for (int i = 0; i < n; ++i) Frame(p1);
  }
  // Frames until story variable `var` is set (at most `limit`); the frame count.
  int Until(int var, int limit = 500, uint8_t p1 = 0) {
    for (int i = 1; i <= limit; ++i) {
      Frame(p1);
      if (story->NVars[static_cast<size_t>(var)] != 0) return i;
    }
    return -1;
  }
  // The overlay text queued at (x, y) this frame, or nothing.
  const std::string* TextAt(int32_t x, int32_t y) const {
    for (int i = 0; i < kOverlaySlots; ++i)
      if (OverlayTexts[i].Style != 0 && OverlayTexts[i].X == x && OverlayTexts[i].Y == y) return &OverlayStrings[i];
    return nullptr;
  }
  std::vector<const TAlphaQueueEntry*> Layer(int32_t layer) const {
    std::vector<const TAlphaQueueEntry*> out;
    for (int i = 0; i < renderer.QueueCount; ++i)
      if (menus::LayerOf(renderer.Queue[i]) == layer) out.push_back(&renderer.Queue[i]);
    return out;
  }
};

// A w × h picture in the data folder: left half red, right half blue.
void WritePicture(const std::string& name, int32_t w, int32_t h) {
  Bitmap b(w, h, 24);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) b.SetPixelRGB(x, y, x < w / 2 ? 0xFF0000 : 0x0000FF);
  ASSERT_TRUE(files::WriteFileAtomic(DataDir + name, EncodeBmp(b)));
}

TEST(StoryPlayer, TypingSpeedAndTheResumeAfterTheLastCharacter) {
  for (const bool skip : {false, true}) {
    SCOPED_TRACE(skip ? "C held" : "no key");
    StoryRig r;
    r.Start("TS(0,12,34,SW,abcdefghij)\nFS(0,=,1)");
    const uint8_t keys = skip ? ibButtonC : 0;
    r.Frame(keys);
    ASSERT_EQ(r.story->State, stTyping);
    ASSERT_NE(r.TextAt(12, 34), nullptr);
    EXPECT_EQ(*r.TextAt(12, 34), skip ? "abcde" : "");  // 15 + 100 while skipping
    if (!skip) {
      r.Frame();
      EXPECT_EQ(*r.TextAt(12, 34), "a");  // 30 / 20
    }
    // 10 characters are 200: 14 frames at 15, 2 at 115; the script goes on a frame later.
    const int resumed = r.Until(0, 50, keys) + (skip ? 1 : 2);
    EXPECT_EQ(resumed, skip ? 3 : 15);
    EXPECT_EQ(*r.TextAt(12, 34), "abcdefghij");
  }
}

TEST(StoryPlayer, TextFlagsSlotsAndSpeakers) {
  StoryRig r;
  r.Start(
      "FS(3,=,42)\n"
      "TS(1,10,10,BK,bold \\N03)\n"  // shows at once and does not wait
      ":a(チャコ)\n"
      ":b(誰か,,$123456)\n"
      "TF(2,14,$00FF00,20)\n"
      "TS(2,0,100,,now)\n"
      "TS(11,0,0,,never)\n"
      "TS(0,0,0,K,wait)\n"
      "TC\n"
      "WK\n"
      "TC(10)\n"
      "TS(3,0,0,,x)\n"
      "T0\n"
      "WK\n");
  r.Frame();
  const auto& t = r.story->TextSlots;
  EXPECT_EQ(r.story->State, stWaitKey);
  EXPECT_EQ(t[1].Style, 2);
  EXPECT_EQ(t[1].Text, "bold 42");
  EXPECT_EQ(t[1].Progress, 20 * 7);
  EXPECT_EQ(t[9].Text, "チャコ");
  EXPECT_EQ(t[9].Color, 0xFFBBFFu);
  EXPECT_EQ(t[9].Size, 11);
  EXPECT_EQ(t[9].Speed, 10);
  ASSERT_NE(r.TextAt(70, 170), nullptr);
  EXPECT_EQ(*r.TextAt(70, 170), "チャコ");
  EXPECT_EQ(t[10].Color, 0x123456u);
  EXPECT_EQ(*r.TextAt(70, 10), "誰か");
  EXPECT_EQ(t[2].Size, 14);
  EXPECT_EQ(t[2].Color, 0x00FF00u);
  EXPECT_EQ(t[2].Speed, 20);
  EXPECT_EQ(*r.TextAt(0, 0), "wait");
  EXPECT_EQ(r.sandbox.log.size(), 1u);  // slot 11 is left out, once

  // A key: TC without a slot hides 0..8 and keeps both speakers.
  r.Frame(ibButtonA);
  EXPECT_EQ(r.story->State, stWaitKey);
  for (int i = 0; i <= 8; ++i) EXPECT_EQ(t[static_cast<size_t>(i)].Style, 0) << i;
  EXPECT_NE(t[9].Style, 0);
  EXPECT_NE(t[10].Style, 0);
  r.Frame();
  r.Frame(ibButtonA);
  EXPECT_EQ(t[10].Style, 0);
  for (const TStoryText& s : t) {
    EXPECT_EQ(s.Style, 0);
    EXPECT_EQ(s.Speed, 15);
    EXPECT_EQ(s.Size, 10);
    EXPECT_EQ(s.Color, 0xFFFFFFu);
  }
  EXPECT_EQ(t[3].Text, "x");  // texts stay
}

TEST(StoryPlayer, TypeLinesWaitForAKeyAfterTyping) {
  StoryRig r;
  r.Start(":k(1,ab)\n:t(5,c)\nFS(0,=,1)");
  r.Frame();
  EXPECT_EQ(r.story->TextSlots[1].Y, 186 + 16);
  r.Frames(3);
  EXPECT_EQ(r.story->State, stWaitKey);  // typed, then waiting
  r.Frames(5);
  EXPECT_EQ(r.story->State, stWaitKey);
  r.Frame(ibButtonA);
  EXPECT_EQ(r.story->TextSlots[5].Y, 16 * 5 - 38);
  EXPECT_EQ(r.story->State, stTyping);
  EXPECT_GT(r.Until(0, 5), 0);
}

TEST(StoryPlayer, WaitsResumeOnTheFrameAfterTheirCount) {
  struct Case {
    const char* Wait;
    bool Skip;
    int Resumes;  // the frame on which the next line runs; the command runs on frame 1
  };
  const Case cases[] = {{"WT(30)", false, 32}, {"WT()", false, 3}, {"WT", false, 3},
                        {"WT(0)", false, 2},   {"WT(30)", true, 17}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Wait);
    StoryRig r;
    r.Start(std::string(c.Wait) + "\nFS(0,=,1)");
    EXPECT_EQ(r.Until(0, 100, c.Skip ? ibButtonC : 0), c.Resumes);
  }
  // WK: a press of A (a held A counts once), or C held.
  StoryRig r;
  r.Start("WK\nFS(0,=,1)\nWK\nFS(1,=,1)");
  r.Frames(3, ibButtonA);
  EXPECT_EQ(r.story->NVars[0], 0);  // held from before the wait: no press
  r.Frame();
  r.Frame(ibButtonA);
  EXPECT_EQ(r.story->NVars[0], 1);
  EXPECT_EQ(r.story->NVars[1], 0);
  r.Frame(ibButtonC);
  EXPECT_EQ(r.story->NVars[1], 1);
}

TEST(StoryPlayer, ChoiceCursorRepeatsWrapsAndJumps) {
  StoryRig r;
  r.Start(
      "IS(10,20,100,16,3)\n"
      "#0\nFS(0,=,10)\nWK\n"
      "#1\nFS(0,=,11)\nWK\n"
      "#2\nFS(0,=,12)\nWK\n"
      "#Can\nFS(0,=,99)\nWK\n");
  r.Frame();
  ASSERT_EQ(r.story->State, stChoosing);
  // Down held: a move on the first frame and every 20 frames after.
  std::vector<int> cursor;
  for (int f = 1; f <= 41; ++f) {
    r.Frame(ibDown);
    cursor.push_back(r.story->ChoiceCursor);
  }
  EXPECT_EQ(cursor[0], 1);
  EXPECT_EQ(cursor[19], 1);
  EXPECT_EQ(cursor[20], 2);
  EXPECT_EQ(cursor[40], 0);  // wrapped from the last item
  r.Frame();
  r.Frame(ibUp);
  EXPECT_EQ(r.story->ChoiceCursor, 2);  // up from the first item wraps to the last
  // The bar over the item.
  const auto bars = r.Layer(210);
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(bars[0]->Color, 0xAA6688BBu);
  EXPECT_FLOAT_EQ(bars[0]->Y[0], 20.0f + 16 * 2);
  EXPECT_FLOAT_EQ(bars[0]->X[1], 110.0f);
  // B without cancelling does nothing; A jumps to the item's label.
  r.Frame();
  r.Frame(ibButtonB);
  EXPECT_EQ(r.story->State, stChoosing);
  r.Frame();
  r.Frame(ibButtonA);
  EXPECT_EQ(r.story->NVars[0], 12);
  EXPECT_EQ(r.story->State, stWaitKey);

  StoryRig c;
  c.Start("IS(0,0,100,20,0,Can)\nWK\n#Can\nFS(0,=,99)\nWK");
  c.Frame();
  EXPECT_EQ(c.story->ChoiceCount, 1);  // a count below 1 counts 1
  c.Frame(ibButtonB);
  EXPECT_EQ(c.story->NVars[0], 99);
}

TEST(StoryPlayer, FadesAtChosenFrames) {
  StoryRig r;
  r.Start("FD(10,$FF8000,200)\nFS(0,=,1)\nFZ(4)\nFS(1,=,1)\nFD(0,0,77)\nWK\nFD(60,0)\nFS(2,=,1)");
  r.Frame();
  EXPECT_EQ(r.story->State, stFading);
  EXPECT_EQ(r.story->FadeAlpha, 0);
  r.Frames(3);
  EXPECT_EQ(r.story->FadeAlpha, 200 * 3 / 10);
  auto fill = r.Layer(200);
  ASSERT_EQ(fill.size(), 1u);
  EXPECT_EQ(fill[0]->Color, (60u << 24) | 0xFF8000u);  // red in the high byte
  EXPECT_EQ(r.Until(0), 7);  // the 10th step, and the next line on the same frame
  EXPECT_EQ(r.story->FadeAlpha, 200);
  r.Frames(2);
  EXPECT_EQ(r.story->FadeAlpha, 200 * 2 / 4);
  EXPECT_EQ(r.story->FadeColor, 0xFF8000u);  // FZ keeps the colour
  r.Frames(2);
  EXPECT_EQ(r.story->NVars[1], 1);
  EXPECT_EQ(r.story->FadeAlpha, 77);  // FD(0) sets it at once
  EXPECT_EQ(r.story->FadeColor, 0u);
  // FD(60) run with C held takes 30 steps; the next line runs on the last of them.
  EXPECT_EQ(r.Until(2, 100, ibButtonC), 1 + 30);
  EXPECT_EQ(r.story->FadeTotal, 30);
  EXPECT_EQ(r.story->FadeAlpha, 255);
}

TEST(StoryPlayer, PictureSlotsLoadAnimateAndDraw) {
  StoryRig r;
  WritePicture("pic.bmp", 40, 20);
  r.Start(
      "PF(3,pic.bmp)\n"
      "PP(3,100,50)\n"
      "PS(3,255)\n"
      "PP(3,200,150,10)\n"
      "PW(3,300,50,4)\n"
      "PS(3,55,5)\n"
      "PA(16,1,1,1,1)\n"
      "PF(4,missing.bmp)\n"
      "PF(5,..\\keys.sav)\n"
      "WK\n"
      "P0\n"
      "WK\n");
  r.Frame();
  const TStoryPicture& p = r.story->Pictures[3];
  EXPECT_EQ(p.Visible, 1);
  EXPECT_EQ(p.Width, 40);
  EXPECT_EQ(p.Height, 20);
  EXPECT_EQ(r.story->Pictures[4].Visible, 0);
  // Each animation took its first step on the frame of its command.
  EXPECT_EQ(p.X, 100 + 100 / 10);
  EXPECT_EQ(p.Y, 50 + 100 / 10);
  EXPECT_FLOAT_EQ(p.ScaleX, (1.0f * 3 + 3.0f) / 4);
  EXPECT_EQ(p.Alpha, (255 * 4 + 55) / 5);
  r.Frames(3);
  EXPECT_EQ(p.X, 140);
  EXPECT_FLOAT_EQ(p.ScaleX, 3.0f);
  EXPECT_FLOAT_EQ(p.ScaleY, 0.5f);
  EXPECT_EQ(p.Alpha, (255 * 1 + 55 * 4) / 5);
  auto sprites = r.Layer(103);
  ASSERT_EQ(sprites.size(), 1u);
  EXPECT_EQ(sprites[0]->Color >> 24, p.Alpha);
  // Centred at (140, 90), 40 × 3 by 20 × 0.5.
  EXPECT_FLOAT_EQ(sprites[0]->X[0], 140 - 60);
  EXPECT_FLOAT_EQ(sprites[0]->Y[2], 90 + 5);
  r.Frames(6);
  EXPECT_EQ(p.X, 200);
  EXPECT_EQ(p.Y, 150);
  EXPECT_EQ(p.Alpha, 55);
  // Slots outside 0..15 and files outside the data folder are left out, with a line.
  EXPECT_EQ(r.sandbox.log.size(), 2u);
  r.Frame(ibButtonA);
  EXPECT_EQ(p.Visible, 0);
  EXPECT_EQ(p.Alpha, 0);
  EXPECT_TRUE(r.Layer(103).empty());
}

TEST(StoryPlayer, SlotZeroIsCopiedBeneathAtItsPlaceAndOnlySwitchesOnOrOff) {
  StoryRig r;
  WritePicture("back.bmp", 320, 240);
  r.Start("PF(0,back.bmp)\nPP(0,160,120)\nPS(0,255)\nWK\nPS(0,0,30)\nPS(0,0)\nWK\nPF(0,gone.bmp)\nPS(0,9)\nWK");
  r.Frame();
  EXPECT_EQ(r.display.Pixel(10, 10), 0xFF0000u);
  EXPECT_EQ(r.display.Pixel(300, 10), 0x0000FFu);
  r.Frame(ibButtonA);  // a fade of slot 0 does not run; PS(0,0) at once switches it off
  EXPECT_EQ(r.display.Pixel(10, 10), 0u);
  r.Frame();
  r.Frame(ibButtonA);  // a missing picture shows the previous one again
  EXPECT_EQ(r.display.Pixel(10, 10), 0xFF0000u);
}

TEST(StoryPlayer, RegistryFileRoundTripAndShortFile) {
  {
    StoryRig r;
    r.Start("FR(2,-5)\nFR(\\N0,$01020304)\nFR(50,1)\nWK");
    r.Frame();
    const auto bytes = files::ReadFile(DataDir + "nov/reg.dat", kTestFileLimit);
    ASSERT_TRUE(bytes);
    ASSERT_EQ(bytes->size(), 200u);
    ByteReader in(bytes->data(), bytes->size());
    EXPECT_EQ(in.i32(), 0x01020304);
    in.skip(4);
    EXPECT_EQ(in.i32(), -5);
    r.story.reset();
    r.Script("m_st.scs", "IF(R,2,<,0,x)\n#falsex\nWK\n#truex\nFS(0,=,1)");
    r.story = std::make_unique<Tstory>();
    EXPECT_EQ(r.story->RVars[2], -5);
    EXPECT_EQ(r.story->RVars[0], 0x01020304);
    r.Frame();
    EXPECT_EQ(r.story->NVars[0], 1);
  }
  StoryRig r;
  ASSERT_TRUE(files::WriteFileAtomic(DataDir + "nov/reg.dat", std::vector<uint8_t>{7, 0, 0, 0, 1, 1}));
  r.Start("WK");
  EXPECT_EQ(r.story->RVars[0], 7);
  EXPECT_EQ(r.story->RVars[1], 0x0101);
  EXPECT_EQ(r.story->RVars[49], 0);
  EXPECT_EQ(ContinueMode, 1);
  r.story.reset();
  EXPECT_EQ(ContinueMode, 0);
}

// A data folder that cannot be written: the story starts from the file that came with
// it and keeps its variables in the player's own folder from then on.
TEST(StoryPlayer, RegistryFileOfAReadOnlyDataFolderGoesToThePlayersFolder) {
  TempDir home;
  ScopedEnv xdg("XDG_DATA_HOME", home.path().c_str());
  StoryRig r;
  ASSERT_TRUE(files::WriteFileAtomic(DataDir + "nov/reg.dat", std::vector<uint8_t>{7, 0, 0, 0}));
  ASSERT_EQ(::chmod(DataDir.c_str(), 0555), 0);
  struct Writable {
    ~Writable() { ::chmod(DataDir.c_str(), 0755); }
  } restore;
  r.Start("FR(1,9)\nWK");
  EXPECT_EQ(r.story->RVars[0], 7);
  r.Frame();
  const auto bytes = files::ReadFile(home / "kirameth/nov/reg.dat", kTestFileLimit);
  ASSERT_TRUE(bytes);
  ByteReader in(bytes->data(), bytes->size());
  EXPECT_EQ(in.i32(), 7);
  EXPECT_EQ(in.i32(), 9);
  EXPECT_EQ(files::ReadFile(DataDir + "nov/reg.dat", kTestFileLimit)->size(), 4u);  // left as it came
  r.story.reset();
  r.story = std::make_unique<Tstory>();
  EXPECT_EQ(r.story->RVars[1], 9);
}

TEST(StoryPlayer, VariablesIfAndJumps) {
  StoryRig r;
  r.Start(
      "FS(1,=,4)\n"
      "FS(\\N1,=,7)\n"     // \N4 := 7
      "FS(3,+,\\N4)\n"     // 7
      "FS(3,/,)\n"         // by the default 1
      "FS(3,%,0)\n"        // by 0: left alone
      "FS(100,=,1)\n"      // out of range: left out
      "FS(\\N200,=,1)\n"
      "IF(N,3,>,6,a)\n"
      "#falsea\nFS(5,=,-1)\nWK\n"
      "#truea\nIF(N,-1,=,0,b)\nFS(5,=,1)\nWJ(#end)\nFS(5,=,2)\n#end\nWK\n");
  r.Frame();
  EXPECT_EQ(r.story->NVars[4], 7);
  EXPECT_EQ(r.story->NVars[3], 7);
  EXPECT_EQ(r.story->NVars[5], 1);
  EXPECT_EQ(r.story->State, stWaitKey);
}

TEST(StoryPlayer, ScriptsCallAndReturnAcrossFiles) {
  StoryRig r;
  r.Script("sub.scs", "FS(1,=,1)\nRT\n");
  r.Script("next.scs", "#there\nFS(3,=,3)\nWK");
  r.Start("FC(sub.scs)\nFS(2,=,2)\nFL(none.scs)\nFL(..\\m_st.scs)\nFL(next.scs,1)\nFS(9,=,9)");
  r.Frame();
  EXPECT_EQ(r.story->NVars[1], 1);
  EXPECT_EQ(r.story->NVars[2], 2);
  EXPECT_EQ(r.story->NVars[3], 3);
  EXPECT_EQ(r.story->NVars[9], 0);
  EXPECT_EQ(r.story->Program.ScriptName, "next.scs");
  EXPECT_EQ(Scene, scStory);
  EXPECT_EQ(r.sandbox.log.size(), 1u);  // the refused name
}

TEST(StoryPlayer, EightyOneLinesAFrame) {
  StoryRig r;
  std::string s;
  for (int i = 0; i < 100; ++i) s += "FS(0,+,1)\n";
  r.Start(s);
  r.Frame();  // the built-in first line and 80 of the script
  EXPECT_EQ(r.story->NVars[0], 80);
  r.Frame();
  EXPECT_EQ(r.story->NVars[0], 100);
}

TEST(StoryPlayer, AStoryThatCannotStartOrGoOnIsLeft) {
  {
    StoryRig r;
    r.story = std::make_unique<Tstory>();  // no m_st.scs
    r.Frame();
    EXPECT_EQ(Scene, scLeaveStory);
    EXPECT_EQ(r.sandbox.log.size(), 1u);
  }
  {
    StoryRig r;
    ASSERT_TRUE(files::WriteFileAtomic(DataDir + "nov/bad.scs", std::vector<uint8_t>{'W', 0, 'K'}));
    r.Start("FS(0,=,1)\nFL(bad.scs)\nFS(1,=,1)");
    r.Frame();
    EXPECT_EQ(Scene, scLeaveStory);
    EXPECT_EQ(r.story->NVars[1], 0);
    EXPECT_EQ(r.sandbox.log.size(), 1u);
  }
  // D leaves at any moment, even during a choice.
  StoryRig r;
  r.Start("IS()");
  r.Frame();
  r.Frame(ibButtonD);
  EXPECT_EQ(Scene, scLeaveStory);
}

TEST(StoryPlayer, StoryBattleSettingsAndTheHandOver) {
  StoryRig r;
  Settings.WinsPerMatch = 2;
  Settings.CpuLevel = 4;
  r.Start(
      "BT(108,3)\n"
      "FS(0,=,1)\n"
      "BT(208,107)\n"
      "FS(0,=,2)\n"
      "BS(9,3,0)\n"
      "BH(3000,100)\n"
      "BT()\n"
      "BS(-1)\n"
      "BT(113)\n"
      "BT(0,0,10)\n"
      "BT(0,-1)\n"
      "FS(1,=,1)\n"
      "WK");
  EXPECT_EQ(r.story->StoryRounds, 2);
  EXPECT_EQ(r.story->OpponentLevel, 4);
  r.Frame();
  EXPECT_EQ(Scene, scStartStoryBattle);
  EXPECT_EQ(r.story->NVars[0], 0);  // halted
  EXPECT_EQ(Selection.Players[1].CharId, 8);
  EXPECT_EQ(Selection.Players[1].Variant, 1);
  EXPECT_EQ(Selection.Players[2].CharId, 3);
  EXPECT_EQ(Selection.Players[2].Variant, 0);
  EXPECT_EQ(BattleInfo.StageKind, 3);
  EXPECT_EQ(Selection.Players[1].Controller, 0);
  EXPECT_EQ(Selection.Players[2].Controller, 4);
  EXPECT_EQ(RoundsToWinMatch, 2);
  EXPECT_EQ(ContinueMode, 1);

  Scene = scStory;  // the battle is over
  r.Frame();
  EXPECT_EQ(r.story->NVars[0], 1);
  // The hundreds are the version byte as they stand: 2 is no second version, so the
  // first class of the pair fights.
  EXPECT_EQ(Selection.Players[1].CharId, 8);
  EXPECT_EQ(Selection.Players[1].Variant, 2);
  EXPECT_EQ(FighterClassName(8, Selection.Players[1].Variant), "Tcolne");
  EXPECT_EQ(Selection.Players[2].Variant, 1);
  EXPECT_EQ(FighterClassName(7, Selection.Players[2].Variant), "Tsarah2");

  Scene = scStory;
  r.Frame();
  EXPECT_EQ(r.story->NVars[0], 2);
  EXPECT_EQ(Scene, scStartStoryBattle);
  EXPECT_EQ(Selection.Players[1].CharId, 0);
  EXPECT_EQ(Selection.Players[2].Controller, 5);  // level 9 comes within 1..5
  EXPECT_EQ(RoundsToWinMatch, 3);
  EXPECT_EQ(ContinueMode, 0);
  EXPECT_EQ(r.story->Life1, 3000);
  EXPECT_EQ(r.story->Life2, 100);

  Scene = scStory;
  r.Frame();  // bad fighters and stages are left out
  EXPECT_EQ(Scene, scStory);
  EXPECT_EQ(r.story->NVars[1], 1);
  EXPECT_EQ(r.story->OpponentLevel, -1);
  EXPECT_EQ(r.sandbox.log.size(), 3u);
}

TEST(StoryPlayer, GameValuesFromTheLastBattle) {
  StoryRig r;
  Winner = 1;
  MatchStats.TotalFrames = 1234;
  MatchStats.DamageTaken[2] = 5000;
  MatchStats.Wins[1] = 3;
  MatchStats.MoveUse[10] = 6;
  MatchStats.Matches = 4;
  PlayerStatus[2].HP = 321;
  PlayerStatus[1].MaxComboHits = 12;
  PlayerStatus[2].MaxComboDamage = 2222;
  Selection.Players[2].CharId = 7;
  Settings.CpuLevel = 5;
  SaveData[20] = 1;
  r.Start(
      "FG(0,Win)\nFG(1,Tim)\nFG(2,Dg,2)\nFG(3,HP,2)\nFG(4,WN)\nFG(5,Sel,2)\nFG(6,Cb)\nFG(7,Dm,2)\n"
      "FG(8,Wz,10)\nFG(9,Con)\nFG(10,useC,20)\nFG(11,CP)\nFG(12,Rnd,3)\n"
      "FS(20,=,-7)\nFG(20,HP,3)\nFG(20,Wz,11)\nFG(20,useC,144)\nFG(20,Rnd,-1)\nFG(20,Nope)\nFG(-1,Win)\n"
      "BA\nFS(21,=,\\N9)\nBA(Con)\nB0\nWK");
  MatchStats.Continues = 2;  // the story's start counts them from 0
  r.Frame();
  const auto& n = r.story->NVars;
  EXPECT_EQ(n[0], 1);
  EXPECT_EQ(n[1], 1234);
  EXPECT_EQ(n[2], 5000);
  EXPECT_EQ(n[3], 321);
  EXPECT_EQ(n[4], 3);
  EXPECT_EQ(n[5], 7);
  EXPECT_EQ(n[6], 12);
  EXPECT_EQ(n[7], 2222);
  EXPECT_EQ(n[8], 6);
  EXPECT_EQ(n[9], 2);
  EXPECT_EQ(n[10], 1);
  EXPECT_EQ(n[11], 5);
  EXPECT_GE(n[12], 0);
  EXPECT_LE(n[12], 3);
  EXPECT_EQ(n[20], -7);  // out-of-range players, indexes and counts leave it alone
  EXPECT_EQ(n[21], 2);   // BA without "Con" kept the continues
  EXPECT_EQ(MatchStats.Continues, 0);
  EXPECT_EQ(MatchStats.Matches, 0);
  EXPECT_EQ(MatchStats.Wins[1], 0);
  EXPECT_EQ(MatchStats.MoveUse[10], 0);
  EXPECT_EQ(MatchStats.TotalFrames, 1234);  // B0 keeps the rest
}

// FG "Rnd" sets a random integer 0..n in one draw of the game's generator, 0 for
// n = 0; a negative n leaves the variable and the generator alone.
TEST(StoryPlayer, RndDrawsOnceFromZeroToN) {
  struct Case {
    const char* N;
    int32_t Lo, Hi;
    bool Draws;
  };
  const Case cases[] = {{"-1", -7, -7, false}, {"0", 0, 0, true}, {"", 0, 1, true}, {"3", 0, 3, true},
                        {"2147483647", 0, INT_MAX, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("n = ") + c.N);
    StoryRig r;
    r.Start(std::string("FS(0,=,-7)\nFG(0,Rnd,") + c.N + ")\nWK");
    constexpr uint32_t kSeed = 12345;
    RandSeed = kSeed;
    Random(1);
    const uint32_t afterOneDraw = RandSeed;
    RandSeed = kSeed;
    r.Frame();
    EXPECT_GE(r.story->NVars[0], c.Lo);
    EXPECT_LE(r.story->NVars[0], c.Hi);
    EXPECT_EQ(RandSeed, c.Draws ? afterOneDraw : kSeed);
  }
}

// Values a script gives beyond what the game can use are held to their range and
// told once per line: lives to 1..MaxStartLife, the rounds to win to 1..127, the
// places of texts and pictures to ±kStoryPlaceLimit (far off the picture, where the
// drawing's sums stay in range).
TEST(StoryPlayer, ValuesBeyondTheirRangeAreHeldAndToldOncePerLine) {
  struct Case {
    const char* Line;
    int32_t Expected;
    bool Told;
    int32_t (*Got)(const Tstory&);
  };
  auto life1 = [](const Tstory& s) { return s.Life1; };
  auto life2 = [](const Tstory& s) { return s.Life2; };
  auto rounds = [](const Tstory& s) { return s.StoryRounds; };
  auto textX = [](const Tstory& s) { return s.TextSlots[0].X; };
  auto textY = [](const Tstory& s) { return s.TextSlots[0].Y; };
  auto backX = [](const Tstory& s) { return s.Pictures[0].X; };
  auto backY = [](const Tstory& s) { return s.Pictures[0].Y; };
  const Case cases[] = {
      {"BH(-2147483648,7)", 1, true, life1},
      {"BH(7,-1)", 1, true, life2},
      {"BH(0,0)", 1, true, life2},  // both held, told once
      {"BH(1,7)", 1, false, life1},
      {"BH(7,32767)", 32767, false, life2},
      {"BH(32768,7)", MaxStartLife, true, life1},
      {"BH(7,2147483647)", MaxStartLife, true, life2},
      {"BS(3,0)", 1, true, rounds},
      {"BS(3,127)", 127, false, rounds},
      {"BS(3,2147483647)", kNetMaxWinsPerMatch, true, rounds},
      {"TS(0,2147483647,5,,a)", kStoryPlaceLimit, true, textX},
      {"TS(0,5,-2147483648,,a)", -kStoryPlaceLimit, true, textY},
      {"TS(0,5,-32767,,a)", -32767, false, textY},
      {"PP(0,-2147483648,5)", -kStoryPlaceLimit, true, backX},
      {"PP(0,5,2147483647,10)", kStoryPlaceLimit, true, backY},  // the end of its move
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Line);
    StoryRig r;
    // The line twice, and slot 0 shown so that it is drawn at its place.
    r.Start(std::string("PF(0,none.bmp)\nPS(0,255)\n") + c.Line + "\n" + c.Line + "\nWT(20)");
    r.Frames(12);
    EXPECT_EQ(c.Got(*r.story), c.Expected);
    EXPECT_EQ(r.sandbox.log.size(), c.Told ? 1u : 0u);
  }
}

// Each script is read from the story folder once per story: a script changed or
// added on disk while the story runs changes nothing until the next story.
TEST(StoryPlayer, EachScriptIsReadOncePerStory) {
  StoryRig r;
  r.Script("sub.scs", "FS(1,+,1)\nRT");
  r.Start("FC(sub.scs)\nFL(late.scs)\nWK\nFC(sub.scs)\nFL(late.scs)\nFS(2,=,1)\nWK");
  r.Frame();
  EXPECT_EQ(r.story->NVars[1], 1);
  r.Script("sub.scs", "FS(1,+,100)\nRT");
  r.Script("late.scs", "FS(3,=,1)\nWK");
  r.Frame(ibButtonA);
  EXPECT_EQ(r.story->NVars[1], 2);
  EXPECT_EQ(r.story->NVars[2], 1);
  EXPECT_EQ(r.story->NVars[3], 0);

  r.story = std::make_unique<Tstory>();
  r.Frame();
  EXPECT_EQ(r.story->NVars[1], 100);
  EXPECT_EQ(r.story->NVars[3], 1);
}

// What is kept of the scripts read stays within a script's own cap: past it the
// scripts kept are let go, and one of them is read again when next called.
TEST(StoryPlayer, ScriptsKeptStayWithinAScriptsCap) {
  StoryRig r;
  const std::string filler = "; " + std::string(900 << 10, 'x') + "\n";
  for (char name : std::string("abcde")) r.Script(std::string(1, name) + ".scs", filler + "FS(1,+,1)\nRT");
  r.Start("FC(a.scs)\nFC(b.scs)\nFC(c.scs)\nFC(d.scs)\nFC(e.scs)\nWK\nFC(a.scs)\nFC(e.scs)\nWK");
  r.Frame();
  EXPECT_EQ(r.story->NVars[1], 5);
  r.Script("a.scs", filler + "FS(1,+,100)\nRT");
  r.Script("e.scs", filler + "FS(1,+,100)\nRT");
  r.Frame(ibButtonA);
  EXPECT_EQ(r.story->NVars[1], 5 + 100 + 1);  // a.scs read again, e.scs as it was kept
}

TEST(StoryPlayer, UnlocksAndEndings) {
  StoryRig r;
  r.Start("BQ(5)\nBQ(144)\nIE(2)\nFS(0,=,1)\nWT(1)\nFS(1,=,1)");
  r.Frame();
  EXPECT_EQ(SaveData[5], 2);
  const auto file = files::ReadFile(SvDatPath(), kTestFileLimit);
  ASSERT_TRUE(file);
  ASSERT_EQ(file->size(), kSaveDataSize);
  EXPECT_EQ((*file)[5], 2);
  EXPECT_EQ(EndingNumber, 2);
  EXPECT_EQ(Scene, scStartEnding);
  EXPECT_EQ(r.story->NVars[0], 1);  // the line after IE runs in the same frame
  EXPECT_EQ(r.sandbox.log.size(), 1u);  // BQ(144)
}

TEST(StoryPlayer, MusicAndSoundEffects) {
  StoryRig r;
  ASSERT_TRUE(files::WriteFileAtomic(DataDir + "a.mid", std::vector<uint8_t>{1}));
  ASSERT_TRUE(files::WriteFileAtomic(DataDir + "a.mp3", std::vector<uint8_t>{1}));
  const TWaveFormat format{22050, 16, 1};
  ASSERT_TRUE(files::WriteFileAtomic(DataDir + "se.wav", EncodeWave(format, std::vector<uint8_t>(4000, 0))));
  Settings.BgmMode = 0;
  r.Start("BG(a.mid,a.mp3)\nWK\nBG(a.mid,a.mp3)\nWK\nBZ\nSE(se.wav,50)\nWK\nSE(se.wav,0)\nSE(none.wav)\nWK");
  r.Frame();
  EXPECT_EQ(r.story->BgmName, "a.mp3");
  EXPECT_EQ(r.music.FileName, DataDir + "a.mp3");
  r.music.FileName.clear();
  r.Frame(ibButtonA);  // the stored name is the alternative: the tune starts again
  EXPECT_EQ(r.story->BgmName, "a.mp3");
  EXPECT_EQ(r.music.FileName, DataDir + "a.mp3");
  r.Frame();
  r.Frame(ibButtonA);
  EXPECT_TRUE(r.story->BgmName.empty());
  EXPECT_FALSE(r.music.Playing);
  EXPECT_TRUE(r.sound.IsPlaying(1));
  EXPECT_EQ(r.sound.Frequency(1), 22050u / 2);
  r.Frame();
  r.Frame(ibButtonA);  // pitch 0: the lowest rate; a missing wave stops channel 1
  EXPECT_FALSE(r.sound.IsPlaying(1));
  EXPECT_EQ(r.story->SoundName, "se.wav");
}

}  // namespace

namespace {

// The fixture data's story is the one `make run` plays without real data: it must
// use every command, in code page 932 with half-width katakana.
TEST(StoryPlayer, TheFixtureStoryUsesEveryCommand) {
  GameSandbox sandbox;
  std::string error;
  ASSERT_TRUE(fixture::Build(sandbox.dir.path(), &error)) << error;
  std::set<story::Op> used;
  bool halfWidthKana = false;
  for (const char* name : {"m_st.scs", "battle.scs", "m_end.scs"}) {
    const auto bytes = files::ReadFile(DataDir + "nov/" + name, kTestFileLimit);
    ASSERT_TRUE(bytes) << name;
    for (uint8_t b : *bytes) halfWidthKana = halfWidthKana || (b >= 0xA1 && b <= 0xDF);
    const auto lines = story::ScriptLines(*bytes);
    ASSERT_TRUE(lines) << name;
    for (const std::string& line : *lines) used.insert(story::ParseLine(line).Command);
  }
  EXPECT_TRUE(halfWidthKana);
  for (int op = static_cast<int>(story::Op::SpeakerA); op <= static_cast<int>(story::Op::IE); ++op)
    EXPECT_TRUE(used.count(static_cast<story::Op>(op))) << "command number " << op;
}

}  // namespace
