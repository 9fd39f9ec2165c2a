// What the main window works with, as small interfaces: the clock, the display and
// its text canvas, the sprite renderer, the battle support object, the network
// session routines, the music, the pad map, and the factory that makes the renderer,
// the support object and the mode objects (title menus, story, ending, battle).
//
// The real program wires the platform's and the other folders' objects in; tests
// pass fakes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// A wait of the message loop with no time limit: until the next event comes.
inline constexpr uint32_t kWaitForEvent = 0xFFFFFFFFu;

// The frame loop's clock: 32-bit milliseconds that wrap.
class IFrameClock {
 public:
  virtual ~IFrameClock() = default;
  virtual uint32_t NowMs() = 0;
  virtual void SleepMs(uint32_t ms) = 0;
  // Waits until NowMs moves on to its next value, precisely; the frame limiter ends
  // each wait with it. A clock without a precise wait returns at once (the caller
  // then reads the clock again).
  virtual void SleepToNextMs() {}
};

// A canvas open on the 320×240 back buffer. Text is drawn with a transparent
// background; colours are Windows colours 0x00BBGGRR; sizes are points.
class ITextCanvas {
 public:
  virtual ~ITextCanvas() = default;
  virtual void TextOut(int32_t x, int32_t y, int32_t size, bool bold, uint32_t color,
                       std::string_view utf8) = 0;
};

// The display: the 320×240 back buffer and the window it is shown in.
class IGameDisplay {
 public:
  virtual ~IGameDisplay() = default;
  // Window mode 0 full screen (640×480 when fullscreen640, else 320×240), 1 window of
  // 320×240, 2 window of 640×480; vsync: wait for the vertical blank in a window.
  virtual void SetMode(int32_t windowMode, bool fullscreen640, bool vsync) = 0;
  virtual void Clear() = 0;  // fills the back buffer with the back colour (black)
  virtual void Present() = 0;
  // Shows the last presented picture again, as the window asks when it was covered
  // (nothing is drawn; a display whose window keeps its picture does nothing).
  virtual void PresentAgain() {}
  // Saves the back buffer as a Windows bitmap; false when the file cannot be written.
  virtual bool SaveBitmap(const std::string& path) = 0;
  // Opens a text canvas on the back buffer; null when it cannot.
  virtual ITextCanvas* OpenCanvas() = 0;
  virtual void CloseCanvas() = 0;
};

// The sprite renderer as the frame loop uses it (`TAlpha32`).
class ISpriteRenderer {
 public:
  virtual ~ISpriteRenderer() = default;
  virtual void Flush() = 0;  // draws the frame's sprites by layer and empties the queue
  virtual void Clear() = 0;  // empties the queue without drawing
};

// The battle support object as the main window uses it (`TBsupport`).
class IBattleSupport {
 public:
  virtual ~IBattleSupport() = default;
  virtual void StopAllSounds() = 0;
  virtual void ClearController(int32_t player) = 0;
  // One frame of the system-sound cooldowns. The battle counts them down itself; the
  // main window does so on every pass outside a battle, so a sound played there is not
  // held back until the next battle.
  virtual void TickCooldowns() = 0;
};

// The network session routines the frame loop and the transitions call.
class INetSession {
 public:
  virtual ~INetSession() = default;
  virtual void SendLocalInput() = 0;                           // NetSendLocalInput
  virtual void SendInputs(int32_t first, int32_t last) = 0;    // NetSendInputs
  virtual void DelayQueuePop() = 0;                            // NetDelayQueuePop
  virtual void DelayQueueClear() = 0;                          // NetDelayQueueClear
  virtual void SendBattleStart() = 0;  // nmBattle with nbStart to all
  virtual void SendBattleEnd() = 0;    // nmBattle with nbEnd (new picks) to all
  virtual bool SessionOpen() = 0;
  virtual void CloseSession() = 0;
  // Guest or spectator starting a battle: the stage of the host's battle start for
  // it, once; -1 when none came.
  virtual int32_t TakeHostStage() { return -1; }
  // Spectator whose queue is empty, `stalledMs` into the stall: when a player has
  // left and the host's frames have stopped, ends the watching (the battle, if one
  // runs, is over; the spectator waits for the next one) and returns true.
  virtual bool EndLostWatch(uint32_t stalledMs) { (void)stalledMs; return false; }
  // Spectator whose queue is empty, `stalledMs` into the stall: how much longer
  // EndLostWatch answers false if no message comes meanwhile (kWaitForEvent: until one
  // comes, as while nobody has left or the spectator waits for the next battle).
  virtual uint32_t LostWatchDueInMs(uint32_t stalledMs) {
    (void)stalledMs;
    return kWaitForEvent;
  }
};

// Music and sound channels as the main window uses them.
class IGameSound {
 public:
  virtual ~IGameSound() = default;
  virtual void PlayBattleBgm() = 0;        // TForm1.PlayBattleBgm
  virtual void DetachChannels(int32_t first, int32_t last) = 0;  // detach waves
  // Advances the channels' frame clock by one logic frame ("is playing" is counted
  // in game frames, so the battle is the same with or without a sound card).
  virtual void TickChannels() {}
};

// The input component's pad button maps.
class IPadMap {
 public:
  virtual ~IPadMap() = default;
  // Pad button numbers for game buttons 1 to 4 of a player (1 or 2).
  virtual void SetPadButtons(int32_t player, const uint8_t buttons[4]) = 0;
};

// ---------------------------------------------------------------------------
// Mode objects. A factory returns null (or throws) when the object cannot start,
// for instance because its data is missing.

class ITitleMenus {  // TopD
 public:
  virtual ~ITitleMenus() = default;
  virtual void Update() = 0;
  virtual void EnterTitle() = 0;  // from the character select back to the title menus
  // False while the character select's opening plays (the screen takes no input
  // yet); true on every other screen.
  virtual bool OpeningPlayed() const { return true; }
};

class Tstory;

class IStoryMode {  // Tstory
 public:
  virtual ~IStoryMode() = default;
  virtual void Update() = 0;
  // The story player itself (its variables are read by the endings); null for none.
  virtual const Tstory* Object() const { return nullptr; }
  virtual int32_t Life1() const = 0;  // hit points for the next story battle
  virtual int32_t Life2() const = 0;
};

class IEndingMode {  // TedD1
 public:
  virtual ~IEndingMode() = default;
  virtual void Update() = 0;
};

class IBattleManager {  // TBmana
 public:
  virtual ~IBattleManager() = default;
  virtual void Step() = 0;
  // Sets a player's hit points (a story battle's lives).
  virtual void SetHP(int32_t player, int32_t hp) = 0;
};

class IGameFactory {
 public:
  virtual ~IGameFactory() = default;
  virtual std::unique_ptr<ISpriteRenderer> CreateRenderer() = 0;
  virtual std::unique_ptr<IBattleSupport> CreateSupport() = 0;
  virtual std::unique_ptr<ITitleMenus> CreateTitle() = 0;      // TopD.CreateTitle
  virtual std::unique_ptr<ITitleMenus> CreateCharSelect() = 0; // TopD.CreateCharSelect
  virtual std::unique_ptr<IStoryMode> CreateStory() = 0;
  // `story`: the story the ending runs on top of (null for none).
  virtual std::unique_ptr<IEndingMode> CreateEnding(const Tstory* story) = 0;
  virtual std::unique_ptr<IBattleManager> CreateBattle() = 0;
};

// Everything the main window borrows; none of it is owned by the window.
struct TWindowServices {
  IFrameClock* Clock = nullptr;
  IGameDisplay* Display = nullptr;
  IGameFactory* Factory = nullptr;
  INetSession* Net = nullptr;
  IGameSound* Sound = nullptr;
  IPadMap* Pads = nullptr;
};
