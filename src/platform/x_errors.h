// Errors of the X server that the program's requests bring. Xlib's own handler ends
// the program on any of them, and a request on a window that is gone (one the window
// manager destroyed a moment before, a race no program can rule out) is enough. The
// game's handler tells each kind of error once on the terminal and lets the program go
// on. A lost connection to the server still ends it (Xlib's handler of that).
#pragma once

namespace xerrors {

// Installs the game's handler in place of the one in force (SDL's, which restores the
// desktop's display mode and then hands the error to Xlib's, which ends the program).
// Called after SDL's video has started on X11 (each start installs SDL's anew); does
// nothing on another window system.
void Tolerate();

}  // namespace xerrors
