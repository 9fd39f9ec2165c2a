#include "platform/event_router.h"

#include <SDL.h>
#include <poll.h>
#include <pthread.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <deque>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/log.h"
#include "platform/text_input.h"

namespace evroute {

namespace {

// A reader that is not read for a while (the game window under a modal dialog) keeps
// at most this many events; older ones go first.
constexpr size_t kQueueLimit = 512;

std::vector<EventReader*>& Readers() {
  static std::vector<EventReader*> readers;
  return readers;
}

// The readers made front, the one that takes the input last.
std::vector<EventReader*>& Fronts() {
  static std::vector<EventReader*> fronts;
  return fronts;
}
// A window that a front one disabled was clicked or typed into.
bool g_disabledTouched = false;

// What a disabled window does not get.
bool IsDisabled(const SDL_Event& e) {
  switch (e.type) {
    case SDL_WINDOWEVENT:
      return e.window.event == SDL_WINDOWEVENT_CLOSE;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTEDITING:
    case SDL_TEXTINPUT:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
      return true;
    default:
      return false;
  }
}

// The event Wake() puts into SDL's queue; nobody reads it.
uint32_t WakeEvent() {
  static const uint32_t type = SDL_RegisterEvents(1);
  return type;
}

// Hands an event to every reader that wants it, but the input of the windows that a
// front one disables. What the input method composes is noted first (and made an
// event the readers can copy).
void Hand(SDL_Event& e) {
  // A window system's own event was read as it came (textin); its message is SDL's,
  // gone at the next poll.
  if (e.type == WakeEvent() || e.type == SDL_SYSWMEVENT) return;
  textin::TakeEditing(e);
  uint32_t window = WindowOf(e);
  EventReader* front = Fronts().empty() ? nullptr : Fronts().back();
  const bool disabled = front != nullptr && IsDisabled(e);
  for (EventReader* r : Readers()) {
    if (!r->Wants(window)) continue;
    if (disabled && r != front) {
      g_disabledTouched = g_disabledTouched || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_KEYDOWN;
      continue;
    }
    r->Push(e);
  }
}

// Hands each of SDL's pending events to the readers; true when there was one.
bool Drain() {
  SDL_Event e;
  bool any = false;
  while (SDL_PollEvent(&e)) {
    Hand(e);
    any = true;
  }
  return any;
}

// Whether there is something to read on a file now (or its other end has gone).
bool Readable(int fd) {
  pollfd p{fd, POLLIN, 0};
  int r;
  do r = poll(&p, 1, 0);
  while (r < 0 && errno == EINTR);
  return r > 0 && (p.revents & (POLLIN | POLLERR | POLLHUP)) != 0;
}

}  // namespace

struct EventReader::Queue {
  std::deque<SDL_Event> events;
};

// The watch's thread sleeps in an epoll set that holds the file and an eventfd that
// ends it. The file is in the set for one wake-up at a time (EPOLLONESHOT): each wait
// puts it back, so that between waits (a battle's passes) what comes on the file wakes
// the thread once at the most, and never again for what lies there unread. A wait arms
// the watch, looks at the file itself and only then puts it back into the set: nothing
// that came before the thread could see the wait is missed. Whichever of the two takes
// the arm first ends the wait; the other does nothing. A wait with a look hands it to
// the thread while it is armed; the thread calls it holding `Looking`, which the wait
// takes once it has disarmed the watch, so that no look outlasts the wait. A look with a
// time of its own (lookDue) is called again by the thread when that time comes: the
// wait kicks the thread (an eventfd) to sleep until then at the most.
struct FileWatch::Impl {
  int Fd = -1, Epoll = -1, Stop = -1, Kick = -1;
  std::atomic<bool> Armed{false};
  std::mutex Looking;
  const std::function<bool()>* Look = nullptr;  // the armed wait's look, if it has one
  const std::function<uint32_t()>* LookDue = nullptr;  // ...and its time, if it has one
  uint32_t LookAt = 0;  // when the look is due again (with LookDue)
  std::thread Thread;

  static constexpr uint32_t kStopTag = 1, kFileTag = 2, kKickTag = 3;

  // The look's next time, after it looked (with `Looking` held).
  void NoteLookDue() {
    if (LookDue == nullptr) return;
    const uint32_t due = (*LookDue)();
    LookAt = due == kNoLimit ? kNoLimit : clk::NowMs() + std::max<uint32_t>(due, 1);
  }
  // How long the thread may sleep before the armed wait's look is due (-1: until
  // something comes).
  int SleepMs() {
    std::lock_guard lock(Looking);
    if (Look == nullptr || LookDue == nullptr || LookAt == kNoLimit || !Armed.load()) return -1;
    const uint32_t now = clk::NowMs();
    return static_cast<int32_t>(LookAt - now) > 0 ? static_cast<int>(std::min<uint32_t>(LookAt - now, INT_MAX)) : 0;
  }

  // Puts the file (back) into the set for its next wake-up.
  bool Watch(int op) const {
    epoll_event file{EPOLLIN | EPOLLONESHOT, {.u32 = kFileTag}};
    return epoll_ctl(Epoll, op, Fd, &file) == 0;
  }

  // Something came on the file: whether it ends the wait in progress (the arm is
  // taken). A look that keeps the wait going puts the file back for what comes next.
  bool Ends() {
    std::lock_guard lock(Looking);
    if (Look != nullptr && Armed.load() && !(*Look)()) {
      NoteLookDue();
      Watch(EPOLL_CTL_MOD);
      return false;
    }
    return Armed.exchange(false);
  }
  // The armed wait's look came due with nothing come: whether it ends the wait.
  bool LookEnds() {
    {
      std::lock_guard lock(Looking);
      if (Look == nullptr || LookDue == nullptr || !Armed.load()) return false;
      if (!(*Look)()) {
        NoteLookDue();
        return false;
      }
    }
    return Armed.exchange(false);
  }

  void Run() {
    pthread_setname_np(pthread_self(), "file watch");  // as tools (top -H, ps -L) show it
    epoll_event events[3];
    for (;;) {
      const int n = epoll_wait(Epoll, events, 3, SleepMs());
      if (n < 0) {
        if (errno == EINTR) continue;
        logging::Once("file-watch-epoll", "events: a watched file is no longer watched (epoll failed)");
        return;
      }
      if (n == 0) {
        if (LookEnds()) Wake();
        continue;
      }
      bool came = false;
      for (int i = 0; i < n; ++i) {
        if (events[i].data.u32 == kStopTag) return;
        if (events[i].data.u32 == kKickTag) {
          uint64_t count = 0;
          if (read(Kick, &count, sizeof count) < 0) {}  // only its wake-up counts
          continue;
        }
        came = true;
      }
      if (came && Ends()) Wake();
    }
  }
};

FileWatch::FileWatch(int fd) : impl_(std::make_unique<Impl>()) {
  Impl& w = *impl_;
  w.Fd = fd;
  if (fd < 0) return;
  w.Epoll = epoll_create1(EPOLL_CLOEXEC);
  w.Stop = eventfd(0, EFD_CLOEXEC);
  w.Kick = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  epoll_event stop{EPOLLIN, {.u32 = Impl::kStopTag}};
  epoll_event kick{EPOLLIN, {.u32 = Impl::kKickTag}};
  bool ok = w.Epoll >= 0 && w.Stop >= 0 && w.Kick >= 0 && epoll_ctl(w.Epoll, EPOLL_CTL_ADD, w.Stop, &stop) == 0 &&
            epoll_ctl(w.Epoll, EPOLL_CTL_ADD, w.Kick, &kick) == 0 && w.Watch(EPOLL_CTL_ADD);
  if (ok) {
    try {
      w.Thread = std::thread([&w] { w.Run(); });
    } catch (const std::system_error&) {
      ok = false;
    }
  }
  if (!ok) logging::Once("file-watch-start", "events: a file cannot be watched; what comes on it ends no wait");
}

FileWatch::~FileWatch() {
  Impl& w = *impl_;
  if (w.Thread.joinable()) {
    const uint64_t one = 1;
    if (write(w.Stop, &one, sizeof one) == static_cast<ssize_t>(sizeof one)) w.Thread.join();
    else w.Thread.detach();  // cannot happen with an eventfd: it ends with the process
  }
  if (w.Epoll >= 0) close(w.Epoll);
  if (w.Stop >= 0) close(w.Stop);
  if (w.Kick >= 0) close(w.Kick);
}

int FileWatch::Fd() const { return impl_->Fd; }

bool FileWatch::Watching() const { return impl_->Thread.joinable(); }

namespace {
std::atomic<uint64_t> waitsEnded{0};
}  // namespace

uint64_t WaitsEnded() { return waitsEnded.load(std::memory_order_relaxed); }

bool WaitAny(uint32_t ms, FileWatch* watch, const std::function<bool()>& look,
             const std::function<uint32_t()>& lookDue) {
  if (Drain()) return true;
  FileWatch::Impl* w = watch != nullptr ? watch->impl_.get() : nullptr;
  const bool looks = w != nullptr && look;
  // What lies on the file already is looked at here, before the watch's thread may.
  if (looks && look()) return true;
  if (ms == 0) return false;
  if (w != nullptr) {
    const bool timed = looks && lookDue && w->Thread.joinable();
    if (looks) {
      std::lock_guard lock(w->Looking);
      w->Look = &look;
      w->LookDue = timed ? &lookDue : nullptr;
      w->NoteLookDue();
    }
    w->Armed.store(true);
    if (timed) {
      const uint64_t one = 1;
      if (write(w->Kick, &one, sizeof one) < 0) {}  // a kick already waiting will do
    }
    // Something that came before the wait ends it at once, unless the watch's thread
    // took the arm meanwhile: its wake is then on its way and ends the wait. (With a
    // look, what came since it looked is the thread's to look at.)
    if (!looks && Readable(w->Fd)) {
      if (w->Armed.exchange(false)) return true;
    } else if (w->Thread.joinable()) {
      w->Watch(EPOLL_CTL_MOD);  // what comes from now on
    }
  }
  SDL_Event e;
  const bool came =
      SDL_WaitEventTimeout(&e, ms == kNoLimit ? -1 : static_cast<int>(std::min<uint32_t>(ms, INT_MAX))) != 0;
  waitsEnded.fetch_add(1, std::memory_order_relaxed);
  // The watch wakes no wait that has ended, and a look in progress ends first. (Should
  // its thread have taken the arm just as the wait ended otherwise, its wake ends the
  // next wait early: one wake-up more.)
  if (w != nullptr) {
    w->Armed.store(false);
    if (looks) {
      std::lock_guard lock(w->Looking);
      w->Look = nullptr;
      w->LookDue = nullptr;
    }
  }
  if (!came) return false;
  Hand(e);
  Drain();
  return true;
}

void Wake() {
  SDL_Event e{};
  e.type = WakeEvent();
  SDL_PushEvent(&e);
}

uint32_t WindowOf(const SDL_Event& e) {
  switch (e.type) {
    case SDL_WINDOWEVENT: return e.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP: return e.key.windowID;
    case SDL_TEXTEDITING: return e.edit.windowID;
    case SDL_TEXTINPUT: return e.text.windowID;
    case SDL_MOUSEMOTION: return e.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return e.button.windowID;
    case SDL_MOUSEWHEEL: return e.wheel.windowID;
    case SDL_DROPFILE:
    case SDL_DROPTEXT:
    case SDL_DROPBEGIN:
    case SDL_DROPCOMPLETE: return e.drop.windowID;
    default: return 0;
  }
}

uint32_t WindowIdOf(void* sdlWindow) {
  return sdlWindow != nullptr ? SDL_GetWindowID(static_cast<SDL_Window*>(sdlWindow)) : 0;
}

bool Post(Posted kind, uint32_t windowId, int32_t keycode, const char* text, uint16_t mods) {
  SDL_Event e{};
  switch (kind) {
    case Posted::KeyDown:
    case Posted::KeyRepeat:
    case Posted::KeyUp:
      e.type = kind == Posted::KeyUp ? SDL_KEYUP : SDL_KEYDOWN;
      e.key.windowID = windowId;
      e.key.state = kind == Posted::KeyUp ? SDL_RELEASED : SDL_PRESSED;
      e.key.repeat = kind == Posted::KeyRepeat ? 1 : 0;
      e.key.keysym.sym = keycode;
      e.key.keysym.scancode = SDL_GetScancodeFromKey(keycode);
      e.key.keysym.mod = mods;
      break;
    case Posted::Text:
      e.type = SDL_TEXTINPUT;
      e.text.windowID = windowId;
      SDL_strlcpy(e.text.text, text != nullptr ? text : "", sizeof e.text.text);
      break;
    case Posted::Close:
    case Posted::Exposed:
      e.type = SDL_WINDOWEVENT;
      e.window.windowID = windowId;
      e.window.event = kind == Posted::Close ? SDL_WINDOWEVENT_CLOSE : SDL_WINDOWEVENT_EXPOSED;
      break;
    case Posted::Quit:
      e.type = SDL_QUIT;
      break;
  }
  e.common.timestamp = SDL_GetTicks();
  return SDL_PushEvent(&e) == 1;
}

bool PostEditing(uint32_t windowId, const char* text, int caret, int clause) {
  SDL_Event e{};
  const std::string_view composed = text != nullptr ? text : "";
  if (composed.size() < sizeof e.edit.text) {
    e.type = SDL_TEXTEDITING;
    e.edit.windowID = windowId;
    e.edit.start = caret;
    e.edit.length = clause;
    SDL_strlcpy(e.edit.text, composed.data(), sizeof e.edit.text);
  } else {
    e.type = SDL_TEXTEDITING_EXT;
    e.editExt.windowID = windowId;
    e.editExt.start = caret;
    e.editExt.length = clause;
    e.editExt.text = SDL_strdup(composed.data());
  }
  e.common.timestamp = SDL_GetTicks();
  if (SDL_PushEvent(&e) == 1) return true;
  if (e.type == SDL_TEXTEDITING_EXT) SDL_free(e.editExt.text);
  return false;
}

bool PostMouse(PostedMouse kind, uint32_t windowId, int x, int y) {
  SDL_Event e{};
  if (kind == PostedMouse::Move) {
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = windowId;
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.type = kind == PostedMouse::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = windowId;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = kind == PostedMouse::Down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
  }
  e.common.timestamp = SDL_GetTicks();
  return SDL_PushEvent(&e) == 1;
}

EventReader::EventReader(uint32_t windowId, bool windowless)
    : window_(windowId), windowless_(windowless), queue_(std::make_unique<Queue>()) {
  Readers().push_back(this);
}

EventReader::~EventReader() {
  auto& readers = Readers();
  readers.erase(std::remove(readers.begin(), readers.end(), this), readers.end());
  SetFront(false);
}

bool EventReader::Wants(uint32_t eventWindow) const {
  if (window_ == kAnyWindow) return true;
  return eventWindow == 0 ? windowless_ : eventWindow == window_;
}

void EventReader::Push(const SDL_Event& e) {
  if (queue_->events.size() >= kQueueLimit) queue_->events.pop_front();
  queue_->events.push_back(e);
}

bool EventReader::Next(SDL_Event& e) {
  Drain();
  if (queue_->events.empty()) return false;
  e = queue_->events.front();
  queue_->events.pop_front();
  return true;
}

bool EventReader::Wait(SDL_Event& e, uint32_t ms) { return WaitPending(ms) && Next(e); }

bool EventReader::WaitPending(uint32_t ms) {
  Drain();
  if (!queue_->events.empty()) return true;
  uint32_t start = SDL_GetTicks();
  for (;;) {
    uint32_t spent = SDL_GetTicks() - start;
    if (spent >= ms) return false;
    // Any window's event wakes the wait; it is handed to its readers.
    SDL_Event first;
    if (!SDL_WaitEventTimeout(&first, static_cast<int>(ms - spent))) {
      Drain();
      return !queue_->events.empty();
    }
    Hand(first);
    Drain();
    if (!queue_->events.empty()) return true;
  }
}

void EventReader::SetFront(bool front) {
  auto& fronts = Fronts();
  fronts.erase(std::remove(fronts.begin(), fronts.end(), this), fronts.end());
  if (!front) return;
  Drain();
  fronts.push_back(this);
  for (EventReader* r : Readers()) {
    if (r == this) continue;
    auto& q = r->queue_->events;
    q.erase(std::remove_if(q.begin(), q.end(), [](const SDL_Event& e) { return IsDisabled(e); }), q.end());
  }
  g_disabledTouched = false;
}

bool EventReader::TakeDisabledTouch() {
  Drain();
  const bool touched = g_disabledTouched;
  g_disabledTouched = false;
  return touched;
}

bool EventReader::TakeOut(bool (*which)(const SDL_Event&)) {
  Drain();
  auto& q = queue_->events;
  const auto kept = std::remove_if(q.begin(), q.end(), which);
  const bool any = kept != q.end();
  q.erase(kept, q.end());
  return any;
}

}  // namespace evroute
