// The window's events as the game sees them: the keys the main window answers itself
// and the request to close. Read from SDL on the main thread, between frame passes.
#pragma once

#include <cstdint>
#include <vector>

namespace winev {

enum class Key { Other, Escape, Enter, Space, Control, Shift, F1, F2, F3 };

struct Event {
  enum class Type { KeyDown, Quit } type = Type::KeyDown;
  Key key = Key::Other;
  bool shift = false;  // Shift was held as the key went down
};

// Takes the pending events (SDL's video must be running). With waitMs > 0 it first
// waits up to that long for one to come.
std::vector<Event> Poll(uint32_t waitMs);

}  // namespace winev
