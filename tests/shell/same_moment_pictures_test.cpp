// The same moment of a network battle on two PCs: the whole game (main window, frame
// loop, the program's own mode objects, the complete fixture data) on the OpenGL
// display (offscreen), the host's frames put into the queue by hand. A window that
// draws every frame is the reference. A window that skips drawing some frames (a
// guest catching up on frames that came together, the thirty-frames option) and then
// stops on one of them (paused, or stalled for the next frame) shows the picture the
// reference drew for the battle frame it stands on, not one of an earlier frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/input_sources.h"
#include "fakes/game_road.h"
#include "fakes/laid_fixture.h"
#include "frontend/net_session.h"
#include "frontend/topd.h"
#include "platform/window_events.h"
#include "state/game_state.h"
#include "state/settings.h"

namespace {

using Picture = std::vector<uint32_t>;

// The display the window shows its pictures on; each present keeps the picture it
// shows, read back from the OpenGL display at that moment.
class ShownPictures final : public IGameDisplay {
 public:
  ShownPictures(IGameDisplay& shown, TDDDD& gl) : shown_(shown), gl_(gl) {}
  void SetMode(int32_t m, bool fs640, bool vsync) override { shown_.SetMode(m, fs640, vsync); }
  void Clear() override { shown_.Clear(); }
  void Present() override {
    ++Presents;
    Shown = gl_.ReadPicture();
    shown_.Present();
  }
  bool SaveBitmap(const std::string& path) override { return shown_.SaveBitmap(path); }
  ITextCanvas* OpenCanvas() override { return shown_.OpenCanvas(); }
  void CloseCanvas() override { shown_.CloseCanvas(); }

  int32_t Presents = 0;
  Picture Shown;

 private:
  IGameDisplay& shown_;
  TDDDD& gl_;
};

// The parts of the picture that differ by right. The waiting line at (15, 224) tells
// the queue's length, which a window catching up has longer. And the bottom row keeps
// a third of the frame drawn before it: with the camera at its lowest, stage 1's
// nearest strip puts its picture's last row there, and a picture's edge is drawn at
// two thirds (its colour key's smooth mask).
bool DiffersByRight(int32_t x, int32_t y) { return (x >= 12 && x < 120 && y >= 220) || y == PictureHeight - 1; }

int32_t DifferingPixels(const Picture& a, const Picture& b) {
  int32_t n = 0;
  for (int32_t y = 0; y < PictureHeight; ++y)
    for (int32_t x = 0; x < PictureWidth; ++x) {
      const size_t i = static_cast<size_t>(y) * PictureWidth + x;
      if (!DiffersByRight(x, y) && (a[i] & 0xFFFFFF) != (b[i] & 0xFFFFFF)) ++n;
    }
  return n;
}

// Tchain against Tkanna on stage 1 as `role` plays or watches it, from its start.
class Watch {
 public:
  Watch(uint8_t role, bool fps30) : road_("same_moment_pictures", true, false) {
    std::string error;
    EXPECT_TRUE(LayFixture(road_.sandbox.dir.path(), &error)) << error;
    road_.OpenWindow();
    if (!road_.gl) return;
    DDDD = road_.gl.get();  // the stage's far background is copied onto its picture
    shown_ = std::make_unique<ShownPictures>(*road_.display, *road_.gl);
    road_.form = std::make_unique<TForm1>(
        TWindowServices{&road_.clock, shown_.get(), &road_.factory, &road_.net, &road_.soundLink, nullptr});
    EXPECT_TRUE(road_.form->DDDD1Init());
    Settings.Fps30 = fps30 ? 1 : 0;
    JoinTchainAgainstTkanna(role, 7);
    NetLagLimit = 20;
    NetDetailLevel = 3;
    BattleInfo.SeedCounter = 1234;
    Scene = scStartBattle;
  }
  ~Watch() { DDDD = nullptr; }
  Watch(const Watch&) = delete;
  Watch& operator=(const Watch&) = delete;

  bool Opened() const { return road_.gl != nullptr; }
  TForm1& Form() { return *road_.form; }
  const Picture& Shown() const { return shown_->Shown; }

  // The host's next n frames into a guest's queue.
  void Send(int32_t n) {
    for (int32_t i = 0; i < n; ++i, ++sent_)
      NetQueueAppend(Brawler(sent_, ibRight), Brawler(sent_ + 20, ibLeft), Brawler(sent_, 0) >> 4,
                     Brawler(sent_ + 20, 0) >> 4);
  }
  // One pass of the loop; on the host with player 1's keys of its frame n, and its
  // opponent's input on time unless `lagging` (the pass then stalls). True when it
  // drew the battle frame it ran.
  bool Pass(bool lagging = false) {
    if (NetRole == nrHost) {
      menus::Hold(road_.keys, 1, Brawler(BattleFrame, ibRight));
      NetLagCount = lagging ? NetLagLimit : 0;
    }
    const int32_t presents = shown_->Presents, frame = BattleFrame;
    road_.form->AppIdle();
    const bool drawn = shown_->Presents != presents && BattleFrame != frame;
    if (drawn && KeepDrawn && BattleFrame >= kCoveredFrom) Drawn[BattleFrame] = Shown();
    return drawn;
  }

  // Whether to keep the pictures of the frames drawn, and those kept by battle frame.
  // Until kCoveredFrom the first frames' picture still has parts no frame drew over
  // (the picture is never cleared), which differ with the frames drawn before.
  static constexpr int32_t kCoveredFrom = 60;
  bool KeepDrawn = false;
  std::map<int32_t, Picture> Drawn;

 private:
  GameRoad road_;
  std::unique_ptr<ShownPictures> shown_;
  int32_t sent_ = 0;
};

// The battle frames a run stopped on, with the picture shown there.
using Stops = std::map<int32_t, Picture>;

constexpr int32_t kFrames = 330;
// A stop on the first frame not drawn from each of these battle frames on: fighters,
// stage and effects have moved since the frame drawn before it.
constexpr int32_t kStopFrom[] = {150, 210, 270};

// Whether a stop is due: the last pass ran a battle frame it did not draw, at or past
// the next of kStopFrom.
bool StopDue(const Stops& stops, bool drawn) {
  if (drawn || stops.size() >= std::size(kStopFrom)) return false;
  return BattleRunning == 1 && BattleFrame >= kStopFrom[stops.size()];
}

// A guest that catches up on frames that come twelve at a time and is paused (Space)
// on a frame it did not draw.
Stops PausedWhileCatchingUp(Watch& w) {
  Stops stops;
  for (int32_t pass = 0; pass < 4 * kFrames && BattleFrame < kFrames; ++pass) {
    if (NetQueueLength == 0) w.Send(12);
    if (!StopDue(stops, w.Pass())) continue;
    w.Form().FormKeyDown(WindowKey::Space, false);
    EXPECT_EQ(w.Form().Paused, 1);
    stops[BattleFrame] = w.Shown();
    w.Form().FormKeyDown(WindowKey::Space, false);
  }
  return stops;
}

// A guest with the thirty-frames option whose host's frames come one at a time, each a
// little late: it stalls on its empty queue after every frame.
Stops StalledWithThirtyFrames(Watch& w) {
  Stops stops;
  for (int32_t pass = 0; pass < 4 * kFrames && BattleFrame < kFrames; ++pass) {
    w.Send(1);
    const bool drawn = w.Pass();
    const int32_t frame = BattleFrame;
    w.Pass();  // the stall
    EXPECT_EQ(BattleFrame, frame);
    if (StopDue(stops, drawn)) stops[frame] = w.Shown();
  }
  return stops;
}

// A host with the thirty-frames option whose opponent's input is late after a frame
// it did not draw: it stalls (before its notice, which comes 20 passes later).
Stops HostStalledWithThirtyFrames(Watch& w) {
  Stops stops;
  for (int32_t pass = 0; pass < 4 * kFrames && BattleFrame < kFrames; ++pass) {
    if (!StopDue(stops, w.Pass())) continue;
    const int32_t frame = BattleFrame;
    w.Pass(true);
    EXPECT_EQ(BattleFrame, frame);
    stops[frame] = w.Shown();
  }
  return stops;
}

// The reference: the same role drawing every frame as it comes. Each picture shown at
// a stop, and each frame the other run drew, looks as the reference drew it.
void CompareWithEveryFrameDrawn(uint8_t role, const Stops& stops, const std::map<int32_t, Picture>& drawn) {
  Watch w(role, false);
  ASSERT_TRUE(w.Opened());
  size_t stopsCompared = 0, drawnCompared = 0;
  for (int32_t pass = 0; pass < 4 * kFrames && BattleFrame < kFrames; ++pass) {
    if (role != nrHost) w.Send(1);
    if (!w.Pass()) continue;
    for (const auto* pictures : {&stops, &drawn}) {
      auto it = pictures->find(BattleFrame);
      if (it == pictures->end()) continue;
      ++(pictures == &stops ? stopsCompared : drawnCompared);
      EXPECT_EQ(DifferingPixels(it->second, w.Shown()), 0)
          << (pictures == &stops ? "stopped on" : "drawn") << " battle frame " << BattleFrame << ": pixels of "
          << PictureWidth * PictureHeight << " differ";
    }
  }
  EXPECT_EQ(stopsCompared, std::size(kStopFrom));
  EXPECT_EQ(drawnCompared, drawn.size());
}

TEST(SameMomentPictures, AWindowThatStopsOnAFrameItDidNotDrawShowsThatFrame) {
  struct Case {
    const char* name;
    uint8_t role;
    bool fps30;
    std::function<Stops(Watch&)> run;
  };
  const Case cases[] = {
      {"spectator paused while catching up", nrSpectator, false, PausedWhileCatchingUp},
      {"opponent with thirty frames stalled on its empty queue", nrOpponent, true, StalledWithThirtyFrames},
      {"host with thirty frames stalled for its opponent", nrHost, true, HostStalledWithThirtyFrames},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stops stops;
    std::map<int32_t, Picture> drawn;
    {
      Watch w(c.role, c.fps30);
      ASSERT_TRUE(w.Opened());
      w.KeepDrawn = true;
      stops = c.run(w);
      drawn = std::move(w.Drawn);
    }
    ASSERT_EQ(stops.size(), std::size(kStopFrom));
    EXPECT_GT(drawn.size(), 40u);
    CompareWithEveryFrameDrawn(c.role, stops, drawn);
  }
}

}  // namespace
