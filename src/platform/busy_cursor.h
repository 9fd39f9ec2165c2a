// The system's busy pointer over the game's windows, while the player waits for the
// game (the network set-up dialog opening a session).
#pragma once

namespace gui {

// On: the mouse pointer over every window of the game is the system's busy one (SDL's
// wait cursor), and the forms keep it (their own pointers, the I-beam over an edit,
// wait meanwhile). Off: the usual arrow comes back. Under a video driver without
// pointers (offscreen) only the state is kept.
void ShowBusyCursor(bool busy);
bool BusyCursorShown();

}  // namespace gui
