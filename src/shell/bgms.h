// Background music: one tune at a time, MIDI or MP3 by the file's extension, as the
// launcher's music setting allows. The launcher's player events loop the tunes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class IMusicPlayer;

class TBGMs {
 public:
  static constexpr uint8_t kStopped = 0;
  static constexpr uint8_t kMidiPlaying = 1;
  static constexpr uint8_t kMp3Playing = 3;

  // Both players belong to the launcher and outlive this object. Installs the hook
  // through which InitGameState hands the music switches to `MusicPlayer`.
  TBGMs(IMusicPlayer* mp3Player, IMusicPlayer* midiPlayer);

  // Stops whatever plays, then starts `fileName` when music is on: a name ending
  // exactly in ".mp3" goes to the MP3 player (only while MP3 is allowed), any other
  // to the MIDI player. A file that cannot be opened leaves State 0 and FileName
  // as it was.
  void Play(std::string_view fileName);
  void Stop();

  IMusicPlayer* Mp3Player;
  IMusicPlayer* MidiPlayer;
  std::string FileName;     // the file last started
  uint8_t Enabled = 1;      // music is on
  uint8_t Mp3Allowed = 1;   // MP3 files may play
  uint8_t State = kStopped; // 0 nothing, 1 MIDI playing, 3 MP3 playing
};

// The launcher's music object is the global `MusicPlayer` (state/game_state.h).

// The music switches from the launcher's music mode (0 MP3 and MIDI, 1 MIDI only,
// 2 no music).
void ApplyBgmMode(TBGMs& music, uint8_t bgmMode);

// The battle tune (a file name inside the data folder) for player 2's character on
// the given stage and music mode.
std::string_view BattleBgmName(int32_t charId, int32_t stageKind, uint8_t bgmMode);
// Starts the battle tune from `dataDir`.
void PlayBattleBgm(TBGMs& music, std::string_view dataDir, int32_t charId, int32_t stageKind,
                   uint8_t bgmMode);
// The main window's call when a battle begins: player 2's character of `Selection`,
// `BattleInfo.StageKind` and `Settings.BgmMode`, from `DataDir`, on `MusicPlayer`
// (nothing while there is none).
void PlayBattleBgm();

// The launcher's player events.
// The MP3 player finished (`stopped` false: it reached the end by itself): outside
// the ending (scene 30) the same tune starts again while State is 3.
void MP3EndPlay(TBGMs& music, bool stopped, int32_t scene);
// The MIDI player reported its end (`successful`: it played to the end): while
// State is not 0 the notify switch goes on again and the tune restarts.
void MPlayer1Notify(TBGMs& music, bool successful);
// The same on `MusicPlayer` and the current `Scene`: the handlers the launcher
// gives its players (TMusicPlayer::OnEnd with `successful` = !stopped).
void MP3EndPlay(bool stopped);
void MPlayer1Notify(bool successful);
