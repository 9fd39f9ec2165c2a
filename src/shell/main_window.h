// The main game window `TForm1`: start-up, the idle-time frame loop, the top-level
// mode switch with its transitions, the window keys, text on the picture, picture
// output and shut-down.
//
// One pass of the frame loop (AppIdle) is a plain routine over the shared game state,
// the window's fields and the services it is given; window, session and music events
// are handled by the message loop between passes (RunMessageLoop).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "shell/window_services.h"

// The keys the window answers itself.
enum class WindowKey { Other, Escape, Enter, Space, Control, F1, F2, F3 };

class TForm1 {
 public:
  explicit TForm1(const TWindowServices& services);
  ~TForm1();  // FormDestroy and DDDD1Destroy
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // Start-up, called once the display is ready. False when the title menus cannot
  // start (reported; the window then asks to be closed).
  bool DDDD1Init();
  // Resets the window's own fields and the shared game state.
  void InitGameState();

  // One pass of the frame loop.
  void AppIdle();

  // Transitions of the top-level mode switch.
  void EnterBattle();
  void ReturnToMenu();
  void ReturnToMenuOffline();
  void ReturnToStory();
  void EnterStory();
  void LeaveStory();
  void EnterStoryBattle();
  void EnterEnding();
  void LeaveEnding();

  // Window keys; `shift` is true when Shift is held as the key goes down. Each press
  // comes once: the event pump leaves out a held key's repeats.
  void FormKeyDown(WindowKey key, bool shift);

  // Draws a text at once on the back buffer: bold, black at (x, y) and white at
  // (x + 1, y + 2).
  void DrawTextNow(int32_t x, int32_t y, int32_t size, std::string_view text);
  // Draws the queued overlay texts (shadow, then text) and frees their slots.
  void DrawOverlayTexts();
  void ApplyPadMap();

  // Closing the window: the message loop ends after the current pass.
  void FormClose() { Terminated = true; }

  // Fields of the window.
  std::unique_ptr<ITitleMenus> TitleMenus;
  std::unique_ptr<IBattleManager> BattleManager;
  std::unique_ptr<IStoryMode> Story;
  std::unique_ptr<IEndingMode> Ending;
  int32_t LastFrameTime = 0;
  int32_t FramePeriod = 16;
  uint8_t Paused = 0;
  uint8_t LimiterOn = 1;
  uint8_t MovieRecording = 0;
  int32_t BmpCounter = 0;
  bool Terminated = false;  // the application is to end
  // Set by a pass that had nothing to step on (a network stall, the waiting screen
  // once its notice stands): how long the message loop may wait for an event before
  // the next pass (kWaitForEvent: until one comes). 0 after every other pass.
  uint32_t IdleWaitMs = 0;

  // The renderer and the support object made at start-up (Alpha32, Bsupport).
  ISpriteRenderer* Renderer() const { return renderer_.get(); }
  IBattleSupport* Support() const { return support_.get(); }

 private:
  void PerformScene();
  void SaveFrameBitmap();
  void SaveSnapshot();
  void Pace();
  // A pass that stepped nothing: the loop shows the frame it stands on (if it was not
  // drawn) and waits for the next frame or the next event.
  void Stall();
  // Step 7 without the present: the frame's sprites, then the texts over them. A
  // frame drawn `onTime` (in its own pass) is also saved as a frame bitmap while they
  // are recorded.
  void DrawFrame(bool onTime);
  // A loop that stops (stalled, paused, waiting) on a frame it did not draw draws it
  // now, late, with no frame bitmap; true when there was one to draw (the caller
  // presents it).
  bool DrawStandingFrame();
  // A waiting spectator back on the character select from a battle that lost a
  // player: whether the select still has frames of the spectator's own to run (its
  // opening, then one frame of the screen as it stands after it), with no input.
  bool SelectOpeningDue();
  // Creates the title menus as MenuScreen asks; on failure reports and ends the run.
  bool CreateTitleMenus();
  // A mode object failed to start: report once, free what was half made and go back
  // to the menus.
  void FallBackToMenus(std::string_view what, std::string_view reason);
  void StopAllSounds();
  void ClearRenderer();

  TWindowServices s_;
  std::unique_ptr<ISpriteRenderer> renderer_;
  std::unique_ptr<IBattleSupport> support_;
  bool started_ = false;
  bool stalled_ = false;      // the passes since stallSince_ stepped nothing
  bool frameUndrawn_ = false;  // the last frame run was not drawn; its sprites are kept
  bool selectOpening_ = false;  // the spectator's select opening runs (SelectOpeningDue)
  int32_t noticePasses_ = 0;    // passes of the waiting screen so far
  uint32_t stallSince_ = 0;
};

// The main window while it exists (null otherwise).
extern TForm1* Form1;

// Where the message loop gets its events between passes.
class IEventPump {
 public:
  virtual ~IEventPump() = default;
  // Handles the window's pending events (keys go to FormKeyDown, closing to
  // FormClose), the session's and the music's. With `waitMs` > 0 it first waits up to
  // that long (kWaitForEvent: with no limit) for a window key or a session event (a
  // paused window, or a pass that had nothing to step on, does no work meanwhile).
  virtual void PumpEvents(TForm1& form, uint32_t waitMs) = 0;
};

// The passes that draw the waiting screen's notice; after them it no longer changes
// the picture. Each pass lays it over the picture once more and moves every pixel it
// covers partly a step on towards its own colour, or leaves it where it stays: with
// 256 levels a colour, no pixel moves more than 255 times.
inline constexpr int32_t kNoticeSettlePasses = 256;

// The application's message loop: events, then one pass unless paused, until the
// window is closed. After a pass that stalled the events are waited for as long as
// it asks; while paused, until one comes. `maxPasses` > 0 ends it after that many
// passes (automation).
void RunMessageLoop(TForm1& form, IEventPump& events, int64_t maxPasses = 0);

// Texts of the frame loop.
inline constexpr const char* kWaitingForGuestText = "来客までお待ちください･･･";
inline constexpr const char* kHostLagText = "2Pが遅延しているので一時停止します";
