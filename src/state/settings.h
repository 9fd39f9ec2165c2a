// The launcher's and the options screen's choices, and both players' key and pad
// bindings. They live for the whole run and are saved in "keys.sav".
#pragma once

#include <cstdint>

struct TGameSettings {
  uint8_t BgmMode = 0;         // 0 MP3 where the tune has one (else MIDI), 1 MIDI only, 2 no music
  uint8_t MusicVolume = 0;     // kept in the file; nothing else uses it
  uint8_t Fps30 = 0;           // 1 = draw only every other pair of frames
  uint8_t CardWorkaround = 0;  // video-card workaround for the flash overlay; never saved
  uint8_t DetailLevel = 0;     // stage detail 1..3
  int16_t CpuLevel = 0;        // computer opponent strength 1..5
  int16_t WindowMode = 0;      // 0 full screen, 1 window 320×240, 2 window 640×480
  int16_t WinsPerMatch = 0;    // round wins that end a match, 1..3
  uint8_t NoVoice = 0;         // 1 = fighter voices off
  uint8_t NoRecord = 0;        // 1 = battles are not recorded
  uint8_t HideLogo = 0;        // 1 = the launcher's side picture is hidden
  uint8_t InitPad = 0;         // 1 = the launcher lists the pads at start-up
  uint8_t AllowBmpOutput = 0;  // 1 = frame-bitmap recording is allowed
  uint8_t WindowVsync = 0;     // 1 = wait for vertical sync in a window
  uint8_t Fullscreen640 = 0;   // 1 = full screen at 640×480 instead of 320×240
};

struct TKeyConfig {
  uint8_t UsePad = 0;          // 1 = input also comes from this player's pad
  int32_t Keys[8] = {};        // key numbers of up, down, left, right, buttons 1 to 4
  uint8_t PadButtons[4] = {};  // pad button number 0..8 for buttons 1 to 4
};

extern TGameSettings Settings;
extern TKeyConfig KeyBindings[3];  // index 1 and 2; 0 unused

// The defaults that stand before the settings file is read.
void SetDefaultSettings();

// The settings as the game plays them. The record keeps what the settings file held
// (it is written back as it was), but a value outside its option's range, which only
// a file edited by hand can hold, is held to the range wherever the game uses it or
// sends it to the other players: a match is 1 to 3 round wins, the stage detail and
// the music setting those the options offer, the computer 1 to 5.
int16_t WinsPerMatchInRange();  // 1..3
uint8_t DetailLevelInRange();   // 1..3
int16_t CpuLevelInRange();      // 1..5
uint8_t BgmModeInRange();       // 0..2
