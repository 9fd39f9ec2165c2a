// SDL's one event queue shared by several windows: the game window, the network log
// window, the dialogs. Each window reads through its own EventReader, which gets the
// events of its window (by SDL window id) and, when it asks for them, the events of no
// window (the quit request among them). An event nobody reads is dropped.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

union SDL_Event;

namespace evroute {

// Reads every window's events (before any window is known, or for a reader that
// serves them all).
constexpr uint32_t kAnyWindow = 0xFFFFFFFFu;

class EventReader {
 public:
  // `windowId` is SDL's id of the window (SDL_GetWindowID), or kAnyWindow.
  EventReader(uint32_t windowId, bool windowless);
  ~EventReader();
  EventReader(const EventReader&) = delete;
  EventReader& operator=(const EventReader&) = delete;

  void SetWindow(uint32_t windowId) { window_ = windowId; }
  void SetWindowless(bool windowless) { windowless_ = windowless; }
  uint32_t Window() const { return window_; }

  // Hands out this reader's next event; SDL's queue is drained into the readers
  // first. False when none is waiting.
  bool Next(SDL_Event& e);
  // The same, waiting up to `ms` milliseconds for one to come.
  bool Wait(SDL_Event& e, uint32_t ms);
  // Waits up to `ms` milliseconds until this reader has an event, and leaves it
  // queued. Events of other windows that come meanwhile are handed to their readers.
  bool WaitPending(uint32_t ms);
  // While `front`, this reader's window is the one the player answers first (a modal
  // dialog, a box over a window): every other window is disabled, as a disabled window
  // ignores its keys, its mouse and its close button. Their keys, text, mouse events and
  // close requests, queued and to come, are dropped; their other window events stay
  // queued, and so does the quit request. Of several, the last one made front is.
  void SetFront(bool front);
  // Whether a window this one disabled was clicked or typed into since the last call
  // (the player went to it).
  bool TakeDisabledTouch();
  // Takes the queued events for which `which` is true out of this reader's queue,
  // leaving the rest in order; true when there was one.
  bool TakeOut(bool (*which)(const SDL_Event&));

  bool Wants(uint32_t eventWindow) const;
  void Push(const SDL_Event& e);

 private:
  uint32_t window_;
  bool windowless_;
  struct Queue;
  std::unique_ptr<Queue> queue_;
};

// A wait with no time limit (WaitAny).
constexpr uint32_t kNoLimit = 0xFFFFFFFFu;

// Watches a file (a network session's socket) for something to read, for as long as
// it lives, with one thread of its own started with it: a WaitAny given the watch ends
// when something comes on the file, or, given a look as well, when the look finds
// something worth ending it for. The watch itself reads nothing. The thread wakes a
// wait only while one is in progress; it is itself woken by what comes on the file at
// most once between two waits, and never again by what lies there unread; what came
// before a wait began is seen by the wait itself. End the watch before the file is
// closed.
class FileWatch {
 public:
  explicit FileWatch(int fd);
  ~FileWatch();
  FileWatch(const FileWatch&) = delete;
  FileWatch& operator=(const FileWatch&) = delete;

  int Fd() const;
  // Whether its thread runs (false when the system would not let it watch the file).
  bool Watching() const;

 private:
  struct Impl;
  friend bool WaitAny(uint32_t ms, FileWatch* watch, const std::function<bool()>& look,
                      const std::function<uint32_t()>& lookDue);
  std::unique_ptr<Impl> impl_;
};

// Waits up to `ms` milliseconds (kNoLimit: with no limit) until anything comes: an
// event of any window (handed to its readers), a Wake() from any thread (SDL's timers
// wake it too), or, with a `watch`, something to read on its file. True when something
// came before the time ran out, or was already waiting (something unread on the watched
// file ends every wait until it is read). SDL's events must be running.
//
// With a `look` as well, what is on the file is the look's to take: it is called at
// once on this thread for what lies there already, and for what comes while the wait
// is in progress on the watch's thread, only then (this thread does nothing meanwhile,
// so the look may use what it owns; a look in progress ends before WaitAny returns).
// The look answers whether what it took ends the wait; what it leaves unread wakes it
// again. With a `lookDue` as well (asked after each look: milliseconds until the look is
// wanted again with nothing come, kNoLimit: not until something comes), the watch's
// thread also calls the look when that time comes, while the wait is in progress: the
// look's own times are met with this thread asleep.
bool WaitAny(uint32_t ms, FileWatch* watch = nullptr, const std::function<bool()>& look = {},
             const std::function<uint32_t()>& lookDue = {});
// How many WaitAny calls have slept and ended (however they ended), on any thread, since
// the program started: how often a waiting loop wakes, for tests.
uint64_t WaitsEnded();
// Ends a WaitAny in progress, from any thread (the next one returns at once when none
// is in progress).
void Wake();

// The SDL window id an event belongs to; 0 for an event of no window.
uint32_t WindowOf(const SDL_Event& e);
// SDL's id of a window (an SDL_Window*); 0 for none.
uint32_t WindowIdOf(void* sdlWindow);

// Puts an event into SDL's queue as the desktop would send it (tests, automation): a
// key going down in a window (an SDL keycode, with the SDL modifier bits `mods` held),
// the repeat of a held key, the key coming up, text typed into it (UTF-8, at most 31
// bytes), its close button, the window uncovered (to be drawn again), or the quit
// request (no window).
enum class Posted { KeyDown, KeyRepeat, KeyUp, Text, Close, Exposed, Quit };
bool Post(Posted kind, uint32_t windowId, int32_t keycode = 0, const char* text = nullptr, uint16_t mods = 0);
// What the input method is composing for a window's field, as it tells it (UTF-8, its
// caret in characters from the start; empty: nothing); while it converts, the clause
// being converted starts at the caret and is `clause` characters long (-1: none).
// Longer than an editing event holds (31 bytes), it comes as SDL lends it
// (SDL_TEXTEDITING_EXT).
bool PostEditing(uint32_t windowId, const char* text, int caret, int clause = -1);
// The mouse moving to (x, y) in a window (its pixels), or its left button going down
// or up there.
enum class PostedMouse { Move, Down, Up };
bool PostMouse(PostedMouse kind, uint32_t windowId, int x, int y);

}  // namespace evroute
