// A network spectator on the whole game (main window, frame loop, title object,
// battle) over the software picture, its host's frames put into its queue by hand:
// what it shows when the battle it watches loses its opponent.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "fakes/game_road.h"
#include "frontend/net_messages.h"
#include "frontend/net_session.h"
#include "frontend/topd.h"
#include "shell/net_events.h"
#include "state/game_state.h"

namespace {

constexpr uint32_t kHostId = 7;

std::vector<uint32_t> Picture(const SoftPicture& p) {
  std::vector<uint32_t> px;
  for (int32_t y = 0; y < SoftPicture::H; ++y)
    for (int32_t x = 0; x < SoftPicture::W; ++x) px.push_back(p.Pixel(x, y) & 0xFFFFFF);
  return px;
}

// Where the frame loop's waiting line ("遅延値： " and the queue length, at 15,224)
// and its shadow fall.
bool InWaitingLine(int32_t x, int32_t y) { return x >= 12 && x < 120 && y >= 220; }

void Start(GameRoad& road) {
  ASSERT_TRUE(road.form->DDDD1Init());
  for (int id = 0; id < 16; ++id) SaveData[id] = 1;
  // The cursors as the last select left them: on fighters neither player fights with,
  // so that a pick would show in the selection.
  CursorCell[1] = 4;
  CursorCell[2] = 5;
}

// The pixels of the picture's top rows (where the select's opening keeps a black band
// until it has played) that are not black.
int32_t LitInTopBand(const std::vector<uint32_t>& px) {
  int32_t lit = 0;
  for (size_t i = 0; i < static_cast<size_t>(SoftPicture::W) * 20; ++i) lit += px[i] != 0 ? 1 : 0;
  return lit;
}

// Passes until the spectator has played every queued frame of the host's.
void PlayQueue(GameRoad& road) {
  for (int i = 0; i < 1000 && NetQueueLength > 0; ++i) road.Run(1);
  ASSERT_EQ(NetQueueLength, 0);
}

TEST(NetWatchRoad, SpectatorWhoseBattleLostItsOpponentShowsTheSelectWithItsWaitingLine) {
  // The character select after a battle, offline, with black under it: the way back,
  // its opening, and its first frame as the players see it once the opening is over.
  std::vector<uint32_t> select;
  {
    GameRoad road("net_watch_road", false, true);
    ASSERT_NO_FATAL_FAILURE(Start(road));
    MenuScreen = msCharSelect;
    Scene = scBattleToMenu;
    road.Run(2 + kSelectOpeningFrames);
    road.Shot("00_offline_select");
    select = Picture(road.picture);
    ASSERT_GT(LitInTopBand(select), 100);  // the caption, no band over it
  }

  GameRoad road("net_watch_road", false, true);
  ASSERT_NO_FATAL_FAILURE(Start(road));
  // Watching Tchain against Tkanna.
  JoinTchainAgainstTkanna(nrSpectator, kHostId);
  SpectatorRoomState = 0;
  // The last of the host's frames has player 1 holding right and both pressing A.
  for (int i = 0; i < 90; ++i)
    NetQueueAppend(i % 3 ? 2 : 0, 4, static_cast<uint8_t>(i % 2), static_cast<uint8_t>(i % 2));
  Scene = scStartBattle;
  ASSERT_NO_FATAL_FAILURE(PlayQueue(road));
  ASSERT_EQ(BattleRunning, 1);
  road.Run(3);  // waiting for the host's next frames: nothing drawn
  road.Shot("01_battle");
  const std::vector<uint32_t> battle = Picture(road.picture);
  const int32_t netFrame = NetFrame;

  // The opponent left, nobody else was there: the host's frames have stopped.
  NetFollow.Leaver = 2;
  std::vector<int32_t> drawnAt;  // passes that showed a picture
  for (int pass = 0; pass < 200; ++pass) {
    const int32_t presents = road.picture.Presents;
    road.Run(1);
    if (road.picture.Presents != presents) drawnAt.push_back(pass);
  }
  EXPECT_EQ(BattleRunning, 0);
  EXPECT_EQ(Scene, scMenus);
  EXPECT_EQ(MenuScreen, msCharSelect);
  EXPECT_EQ(SpectatorRoomState, rsSelecting);
  EXPECT_EQ(NetFrame, netFrame);  // none of these frames was the host's
  ASSERT_NE(road.form->TitleMenus, nullptr);
  EXPECT_TRUE(road.form->TitleMenus->OpeningPlayed());
  // The way back, the select's opening and its first frame after it, one picture
  // each; then nothing, and the loop waits for the next event.
  ASSERT_EQ(drawnAt.size(), 2u + kSelectOpeningFrames);
  EXPECT_EQ(drawnAt.back(), kSelectOpeningFrames + 1);
  EXPECT_EQ(road.form->IdleWaitMs, kWaitForEvent);
  // The battle's last input moved no cursor and picked nobody.
  EXPECT_EQ(CursorCell[1], 4);
  EXPECT_EQ(CursorCell[2], 5);
  EXPECT_EQ(Selection.Players[1].CharId, 0);
  EXPECT_EQ(Selection.Players[2].CharId, 1);
  EXPECT_EQ(NetQueueLength, 0);

  // The picture shown is the select with the waiting line, not the battle.
  road.Shot("02_select_waiting");
  const std::vector<uint32_t> shown = Picture(road.picture);
  int32_t offSelect = 0, line = 0, asBattle = 0;
  for (int32_t y = 0; y < SoftPicture::H; ++y)
    for (int32_t x = 0; x < SoftPicture::W; ++x) {
      const size_t i = static_cast<size_t>(y) * SoftPicture::W + x;
      if (shown[i] == battle[i]) ++asBattle;
      if (InWaitingLine(x, y))
        line += shown[i] != select[i] ? 1 : 0;
      else
        offSelect += shown[i] != select[i] ? 1 : 0;
    }
  EXPECT_EQ(offSelect, 0);
  EXPECT_GT(line, 100);
  EXPECT_LT(asBattle, SoftPicture::W * SoftPicture::H / 2);

  // The players' next battle ends after all: the spectator follows the host again,
  // from the start of the select, as the host's own select starts.
  TNetBattleMsg end;
  end.Sub = nbEnd;
  end.CursorCell[1] = 1;
  end.CursorCell[2] = 2;
  DXPlay1Message(kHostId, EncodeNetBattle(end));
  EXPECT_EQ(SpectatorRoomState, 0);
  NetQueueAppend(0, 0, 0, 0);  // the host's frame that ended its battle
  const int32_t presents = road.picture.Presents;
  road.Run(1);
  EXPECT_EQ(NetFrame, netFrame + 1);
  EXPECT_EQ(NetQueueLength, 0);
  EXPECT_FALSE(road.form->TitleMenus->OpeningPlayed());
  EXPECT_EQ(road.picture.Presents, presents + 1);
}

}  // namespace
