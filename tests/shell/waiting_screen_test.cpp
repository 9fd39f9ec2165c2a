// The host's waiting screen on the whole game, on the software picture and on the
// OpenGL display: its notice, laid over the picture on every pass, stops changing it
// within the passes it is drawn for.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "fakes/game_road.h"
#include "state/game_state.h"

namespace {

std::vector<uint32_t> Shown(GameRoad& road) {
  if (road.gl) return road.gl->ReadPicture();
  std::vector<uint32_t> px;
  for (int32_t y = 0; y < SoftPicture::H; ++y)
    for (int32_t x = 0; x < SoftPicture::W; ++x) px.push_back(road.picture.Pixel(x, y) & 0xFFFFFF);
  return px;
}

TEST(WaitingScreen, TheNoticeStandsAfterItsPasses) {
  for (const bool onGl : {false, true}) {
    SCOPED_TRACE(onGl ? "OpenGL" : "software picture");
    GameRoad road("waiting_screen", onGl, true);
    ASSERT_TRUE(road.form->DDDD1Init());
    road.Run(60);  // the title menus under it
    const std::vector<uint32_t> title = Shown(road);
    WaitingForGuest = 1;
    road.Run(1);
    const std::vector<uint32_t> first = Shown(road);
    road.Run(kNoticeSettlePasses - 1);
    road.Shot("notice");
    const std::vector<uint32_t> settled = Shown(road);
    EXPECT_NE(settled, title);
    EXPECT_NE(settled, first);  // the notice's edges filled in over the passes
    // Laid once more, it changes nothing: the screen may stand.
    road.form->DrawTextNow(10, 200, 9, kWaitingForGuestText);
    EXPECT_EQ(Shown(road), settled);
  }
}

}  // namespace
