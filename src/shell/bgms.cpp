/*
 * Keeps one tune going on either of two players, and picks the tune for a battle. Play stops the
 * old tune, chooses the player by the name's ending and records that choice in State, which Stop
 * and the end-of-tune handlers read to know which player holds the open file. The handlers loop
 * the tune: an MP3 is opened again by FileName, a MIDI file is rewound. The overloads without a
 * TBGMs argument work on MusicPlayer and do nothing while it is null.
 */
#include "shell/bgms.h"

#include "platform/files.h"
#include "platform/music.h"
#include "state/game_state.h"
#include "state/settings.h"

namespace {

// One row per character id 0..9; ids 10 and above and negative ids use row 0.
// `mp3` is the tune of music mode 0, `midi` that of the other modes; character 8
// has a tune of its own for stage 8.
struct BattleTune {
  const char* mp3;
  const char* midi;
};

constexpr BattleTune kDefaultTune = {"hotarubi.mp3", "Battle06.mid"};
constexpr BattleTune kBattleTunes[] = {
    /* 0 */ kDefaultTune,
    /* 1 */ {"kanna_bt.mid", "kanna_bt.mid"},
    /* 2 */ {"chako_bt.mid", "chako_bt.mid"},
    /* 3 */ {"BATTLE09.MID", "BATTLE09.MID"},
    /* 4 */ {"eigen_bt.mid", "eigen_bt.mid"},
    /* 5 */ {"serto_bt.mid", "serto_bt.mid"},
    /* 6 */ {"soma2ma.mp3", "soma2maGS.mid"},
    /* 7 */ {"sarah_bt.mid", "sarah_bt.mid"},
    /* 8 */ {"colne_bt.mid", "colne_bt.mid"},
    /* 9 */ {"akarinaki.mp3", "boss14.mid"},
};
constexpr int32_t kColneId = 8;
constexpr int32_t kColneStage = 8;
constexpr const char* kColneStageTune = "colne_st8.mp3";

// Case counts: a name ending in ".MP3" would go to the MIDI player.
bool IsMp3Name(std::string_view name) { return name.ends_with(".mp3"); }

// Changes the switches only: a tune already playing goes on, since Play alone reads them.
void ApplyMusicSwitches(bool enabled, bool mp3Allowed) {
  if (!MusicPlayer) return;
  MusicPlayer->Enabled = enabled;
  MusicPlayer->Mp3Allowed = mp3Allowed;
}

}  // namespace

TBGMs::TBGMs(IMusicPlayer* mp3Player, IMusicPlayer* midiPlayer)
    : Mp3Player(mp3Player), MidiPlayer(midiPlayer) {
  SetMusicSwitchesHook(&ApplyMusicSwitches);
}

void TBGMs::Play(std::string_view fileName) {
  Stop();
  // Tested after Stop, so a call with music off still silences the old tune.
  if (Enabled == 0) return;
  if (IsMp3Name(fileName)) {
    if (Mp3Allowed == 0) return;
    if (!Mp3Player->Open(fileName)) return;
    Mp3Player->Play();
    State = kMp3Playing;
  } else {
    if (!MidiPlayer->Open(fileName)) return;
    MidiPlayer->Play();
    State = kMidiPlaying;
    MidiPlayer->SetNotify(true);
  }
  FileName = std::string(fileName);
}

void TBGMs::Stop() {
  if (State == kStopped) return;
  uint8_t was = State;
  // Cleared before the player is stopped, so that an end event raised by the stop finds nothing
  // playing and does not start the tune again.
  State = kStopped;
  if (was == kMp3Playing) {
    if (Mp3Player->Playing()) Mp3Player->Stop();
    Mp3Player->Close();
  } else {
    MidiPlayer->Stop();
    MidiPlayer->Close();
  }
}

void ApplyBgmMode(TBGMs& music, uint8_t bgmMode) {
  music.Enabled = bgmMode != 2;
  music.Mp3Allowed = bgmMode == 0;
}

std::string_view BattleBgmName(int32_t charId, int32_t stageKind, uint8_t bgmMode) {
  bool rowExists = charId >= 0 && charId < static_cast<int32_t>(std::size(kBattleTunes));
  const BattleTune& tune = rowExists ? kBattleTunes[charId] : kDefaultTune;
  // The mode is tested before the stage: character 8 on stage 8 gets "colne_st8.mp3" in mode 0 but
  // "colne_bt.mid" in mode 1.
  if (bgmMode != 0) return tune.midi;
  if (charId == kColneId && stageKind == kColneStage) return kColneStageTune;
  return tune.mp3;
}

void PlayBattleBgm(TBGMs& music, std::string_view dataDir, int32_t charId, int32_t stageKind,
                   uint8_t bgmMode) {
  music.Play(std::string(dataDir) + std::string(BattleBgmName(charId, stageKind, bgmMode)));
}

void PlayBattleBgm() {
  if (!MusicPlayer) return;
  PlayBattleBgm(*MusicPlayer, DataDir, Selection.Players[2].CharId, BattleInfo.StageKind, BgmModeInRange());
}

void MP3EndPlay(TBGMs& music, bool stopped, int32_t scene) {
  if (stopped || scene == scEnding || music.State != TBGMs::kMp3Playing) return;
  if (music.Mp3Player->Open(music.FileName)) {
    music.Mp3Player->Play();
  } else {
    // With State 0 a later Stop leaves the player alone.
    music.State = TBGMs::kStopped;  // the file went away while it played
  }
}

void MPlayer1Notify(TBGMs& music, bool successful) {
  if (!successful || music.State == TBGMs::kStopped) return;
  music.MidiPlayer->SetNotify(true);
  music.MidiPlayer->Rewind();
  music.MidiPlayer->Play();
}

void MP3EndPlay(bool stopped) {
  if (MusicPlayer) MP3EndPlay(*MusicPlayer, stopped, Scene);
}

void MPlayer1Notify(bool successful) {
  if (MusicPlayer) MPlayer1Notify(*MusicPlayer, successful);
}
