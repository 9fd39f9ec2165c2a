// What the menus and the network dialogs ask of the program above them, and what the
// program's network receiver writes into the title object. The program installs the
// first group at start-up (the shell's InstallGameLinks); the title object installs
// the second while it exists. A hook left null does nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// --- installed by the program ------------------------------------------------------
// The menus' music: start a tune file (a full path), stop the music, and apply the
// options screen's music setting (Settings.BgmMode: 0 MP3 allowed, 1 MIDI only, 2 off).
extern void (*MenuMusicPlay)(std::string_view fileName);
extern void (*MenuMusicStop)();
extern void (*MenuMusicApplyBgmMode)(uint8_t bgmMode);

// Hands the queued session events to the program's handlers (the network set-up
// dialog waits on them).
extern void (*NetPollSessionEvents)();

// Why the last join did not complete: the session's words ("" none), and whether the
// other PC runs another version of the game. Written by the program's session
// handlers and taken by the set-up dialog.
struct TNetJoinFailure {
  std::string Text;
  bool OtherVersion = false;
};
extern TNetJoinFailure NetJoinFailure;

// --- installed by the title object -------------------------------------------------
// What the receiver writes into the title object while one exists: its two version
// cursors (on a battle start a waiting spectator takes over), and the flag that ends
// the transition into the character select at once. Null while it does not exist.
extern void (*NetTitleSetVariants)(uint8_t variant1, uint8_t variant2);
extern void (*NetTitleSkipTransition)();
