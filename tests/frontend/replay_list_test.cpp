// The replay list: slot moves, descriptions, loading and starting playback.
#include <gtest/gtest.h>

#include "battle/replay_file.h"
#include "frontend/topd.h"
#include "fakes/menu_rig.h"

namespace {

using menus::MenuRig;

TMatchSetup Match(int16_t char1, int16_t ctl1, int16_t char2, int16_t ctl2, uint8_t stage = 4) {
  // Players is indexed from 1. InputLength agrees with the four input bytes per player that
  // WriteSlot encodes.
  TMatchSetup m;
  m.FormatTag = kReplayFormatTag;
  m.Stage = stage;
  m.Players[1].CharId = char1;
  m.Players[1].Controller = ctl1;
  m.Players[2].CharId = char2;
  m.Players[2].Controller = ctl2;
  for (int p = 1; p <= 2; ++p) m.Players[p].StartHp = 6000;  // as a fight's start keeps it
  m.InputLength = 4;
  return m;
}

void WriteSlot(int slot, int round, const TMatchSetup& m) {
  // The two players' bytes differ, so a mix-up of their inputs would show.
  const uint8_t p1[4] = {1, 2, 3, 4}, p2[4] = {5, 6, 7, 8};
  files::CreateFolders(ReplayDir);
  ASSERT_TRUE(files::WriteFileAtomic(ReplaySlotPath(slot, round), EncodeReplayFile(m, p1, p2)));
}

void ToReplayList(MenuRig& r) {
  r.ToMainMenu();
  MenuChoice.MainMenu = mmBattle;
  r.Tap(ibButtonA);
  MenuChoice.BattleMenu = bmReplay;
  r.Tap(ibButtonA);
  ASSERT_EQ(r.t->State, tsReplayList);
}

TEST(ReplayList, DescriptionsOfSlots) {
  MenuRig r;
  // Controller 0 is described as Man and 3 as Com3; character 0 is chain and 1 is kanna.
  WriteSlot(0, 1, Match(0, 0, 1, 3));
  WriteSlot(1, 2, Match(0, 0, 1, 3));  // rounds 2 and up without round 1
  WriteSlot(2, 1, Match(8, 2, 12, 0));
  files::CreateFolders(ReplayDir);
  files::WriteFileAtomic(ReplaySlotPath(3, 1), std::vector<uint8_t>{35, 1, 2});  // damaged
  const struct {
    int slot;
    bool found;
    const char* title;
  } cases[] = {{0, true, "chain(Man) vs kanna(Com3)"},
               {1, false, ""},
               {2, true, "colne(Com2) vs pelsona(Man)"},
               {3, false, ""},
               {4, false, ""}};
  for (const auto& c : cases) {
    // The stale title shows that a refused slot clears it rather than leaving the last
    // description.
    ReplaySlotTitle = "left over";
    EXPECT_EQ(DescribeReplay(c.slot), c.found) << c.slot;
    EXPECT_EQ(ReplaySlotTitle, c.title) << c.slot;
  }
}

TEST(ReplayList, SlotMovesWrap) {
  MenuRig r;
  ToReplayList(r);
  // Up and down move by 10, left and right by 1, around 40 slots: 35 + 10 = 45 gives 5, and 3 - 10
  // = -7 gives 33.
  const struct {
    int from;
    uint8_t dir;
    int to;
  } cases[] = {{35, ibDown, 5}, {3, ibUp, 33}, {39, ibRight, 0}, {0, ibLeft, 39}, {12, ibUp, 2}, {7, ibRight, 8}};
  for (const auto& c : cases) {
    ReplaySlot = c.from;
    EXPECT_EQ(r.Tap(c.dir), std::vector<std::string>{"pi64.wav"});
    EXPECT_EQ(ReplaySlot, c.to) << c.from;
  }
  // Holding down steps ten slots every twenty frames.
  ReplaySlot = 0;
  // Steps fall on frames 1, 21 and 41, so 41 frames is the shortest hold that gives three: 3 * 10
  // = 30.
  r.Frames(41, ibDown);
  EXPECT_EQ(ReplaySlot, 30);
}

TEST(ReplayList, ShowsTheSlotAndItsDescription) {
  MenuRig r;
  WriteSlot(6, 1, Match(0, 0, 1, 3));
  ToReplayList(r);
  ReplaySlot = 5;
  // The move from 5 to 6 and the new slot's description must both show after this single frame.
  r.Frame(ibRight);
  int found = 0;
  for (int i = 0; i < kOverlaySlots; ++i) {
    // Each text must be there exactly once: a second copy of either would push the count past 2.
    if (OverlayStrings[i] == "ReplayData:6" && OverlayTexts[i].X == 105 && OverlayTexts[i].Style == 2) ++found;
    if (OverlayStrings[i] == "chain(Man) vs kanna(Com3)" && OverlayTexts[i].Y == 144) ++found;
  }
  EXPECT_EQ(found, 2);
  r.Tap(ibButtonB);
  EXPECT_EQ(r.t->State, tsBattleMenu);
}

TEST(ReplayList, ASoundSlotStartsPlayback) {
  MenuRig r;
  WriteSlot(7, 1, Match(3, 0, 4, 5, 6));
  ToReplayList(r);
  ReplaySlot = 7;
  // Set beforehand to show that starting playback turns recording off.
  ReplayRecording = 1;
  EXPECT_EQ(r.Frame(ibButtonA), std::vector<std::string>{"wpiron.wav"});
  EXPECT_EQ(Scene, scStartBattle);
  EXPECT_EQ(ReplayPlayback, 1);
  EXPECT_EQ(ReplayRecording, 0);
  EXPECT_EQ(BattleInfo.StageKind, 6);
  EXPECT_EQ(Selection.Players[2].CharId, 4);
  EXPECT_EQ(ReplayInputP2, (std::vector<uint8_t>{5, 6, 7, 8}));
}

// A slot that is empty or fails its checks refuses and changes nothing.
TEST(ReplayList, AnEmptyOrDamagedSlotRefuses) {
  MenuRig r;
  TMatchSetup bad = Match(3, 0, 4, 0);
  // The file itself is complete; it is the character number 40 that fails the checks.
  bad.Players[1].CharId = 40;
  WriteSlot(8, 1, bad);
  ToReplayList(r);
  // Marks that a refused load must leave alone: neither the selection nor the inputs may be half
  // replaced.
  Selection.Players[1].CharId = 2;
  ReplayInputP1 = {9};
  for (int slot : {8, 9}) {
    ReplaySlot = slot;
    EXPECT_EQ(r.Tap(ibButtonA), std::vector<std::string>{"wdeny.wav"});
    EXPECT_EQ(Scene, scMenus);
    EXPECT_EQ(ReplayPlayback, 0);
    EXPECT_EQ(Selection.Players[1].CharId, 2);
    EXPECT_EQ(ReplayInputP1, std::vector<uint8_t>{9});
  }
  // Moving right from 7 lands on the damaged slot 8, whose description is empty.
  ReplaySlot = 7;
  r.Tap(ibRight);
  EXPECT_EQ(ReplaySlotTitle, "");
}

}  // namespace
