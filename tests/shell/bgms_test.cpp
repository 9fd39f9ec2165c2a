/*
 * Drives TBGMs, which hands each tune to one of two players: files ending in ".mp3" to the first,
 * the rest to the MIDI player. State tells which is in use: 0 for none, 1 for MIDI, 3 for MP3.
 * Most tests give it two fakes that record their calls as text, so both the calls and their order
 * can be compared. Tune choice, refusal, failure and looping are checked that way, then the calls
 * that work on the shared game state, and last the real players.
 */
#include "shell/bgms.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "fakes/fake_music_player.h"
#include "platform/music.h"
#include "platform/files.h"
#include "platform/sound.h"
#include "state/game_state.h"
#include "state/settings.h"

namespace {

using Calls = std::vector<std::string>;

class BgmsTest : public ::testing::Test {
 protected:
  FakeMusicPlayer mp3;
  FakeMusicPlayer midi;
  // Declared after the two fakes it points to, so that they are built before it and destroyed
  // after it.
  TBGMs music{&mp3, &midi};

  // Only the records are emptied. What the fakes play and which files fail stay as they are, so a
  // test can set up a tune first and then look at the next step alone.
  void ClearCalls() {
    mp3.calls.clear();
    midi.calls.clear();
  }
};

TEST_F(BgmsTest, StartsWithMusicOnAndNothingPlaying) {
  EXPECT_EQ(music.State, 0);
  EXPECT_EQ(music.Enabled, 1);
  EXPECT_EQ(music.Mp3Allowed, 1);
  struct Case {
    uint8_t mode, enabled, mp3Allowed;
  };
  // Mode 0 allows both kinds, mode 1 keeps music on but bars MP3, and mode 2 turns both switches
  // off.
  for (Case c : {Case{0, 1, 1}, Case{1, 1, 0}, Case{2, 0, 0}}) {
    ApplyBgmMode(music, c.mode);
    EXPECT_EQ(music.Enabled, c.enabled);
    EXPECT_EQ(music.Mp3Allowed, c.mp3Allowed);
  }
}

TEST_F(BgmsTest, BattleTuneByPlayer2CharacterStageAndMusicMode) {
  struct Case {
    int32_t charId, stage;
    uint8_t mode;
    const char* file;
    uint8_t state;
  };
  // Ids without a tune of their own, negative ones included, share one pair: hotarubi.mp3 in mode
  // 0 and Battle06.mid in mode 1. Character 8 is the one whose stage matters here: stage 8 gives
  // colne_st8.mp3 in mode 0, while mode 1 goes back to colne_bt.mid.
  const Case cases[] = {
      {3, 0, 0, "BATTLE09.MID", 1},  {3, 0, 1, "BATTLE09.MID", 1},
      {6, 0, 0, "soma2ma.mp3", 3},   {6, 0, 1, "soma2maGS.mid", 1},
      {9, 2, 0, "akarinaki.mp3", 3}, {9, 2, 1, "boss14.mid", 1},
      {0, 0, 0, "hotarubi.mp3", 3},  {0, 0, 1, "Battle06.mid", 1},
      {10, 0, 0, "hotarubi.mp3", 3}, {12, 0, 1, "Battle06.mid", 1},
      {-1, 0, 0, "hotarubi.mp3", 3}, {-7, 8, 1, "Battle06.mid", 1},
      {1, 0, 0, "kanna_bt.mid", 1},  {1, 0, 1, "kanna_bt.mid", 1},
      {8, 3, 0, "colne_bt.mid", 1},  {8, 8, 0, "colne_st8.mp3", 3},
      {8, 8, 1, "colne_bt.mid", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "char " << c.charId << " stage " << c.stage << " mode " << int{c.mode});
    // The mode is needed twice: here it sets the switches in music, and below it picks the file
    // name. If the two disagreed, an MP3 name could be chosen while MP3 is barred, and nothing
    // would play.
    ApplyBgmMode(music, c.mode);
    PlayBattleBgm(music, "/game/dat/", c.charId, c.stage, c.mode);
    EXPECT_EQ(music.FileName, std::string("/game/dat/") + c.file);
    EXPECT_EQ(music.State, c.state);
    FakeMusicPlayer& used = c.state == 3 ? mp3 : midi;
    EXPECT_TRUE(used.playing);
    EXPECT_EQ(used.file, music.FileName);
  }
}

TEST_F(BgmsTest, CharacterTunesAreSevenFilesOfTheirOwnAndMidiModeNeverAsksForMp3) {
  std::set<std::string> own;
  for (int32_t id : {1, 2, 4, 5, 7, 8}) own.insert(std::string(BattleBgmName(id, 0, 0)));
  own.insert(std::string(BattleBgmName(8, 8, 0)));
  // A set drops duplicates, so seven entries mean that the six character tunes and the stage 8
  // tune of character 8 all differ.
  EXPECT_EQ(own.size(), 7u);
  for (const char* named : {"BATTLE09.MID", "soma2ma.mp3", "soma2maGS.mid", "akarinaki.mp3", "boss14.mid",
                            "hotarubi.mp3", "Battle06.mid"})
    EXPECT_EQ(own.count(named), 0u) << named;
  EXPECT_TRUE(BattleBgmName(8, 8, 0).ends_with(".mp3"));
  // Character 8 is left out because its stage 8 tune is an MP3, as checked above.
  for (int32_t id : {1, 2, 4, 5, 7}) {
    EXPECT_FALSE(BattleBgmName(id, 8, 0).ends_with(".mp3"));
    EXPECT_EQ(BattleBgmName(id, 0, 0), BattleBgmName(id, 0, 1));
  }
  // Runs past both ends of the ids with tunes, so the fallback must keep to MIDI as well.
  for (int32_t id = -3; id <= 13; ++id)
    for (int32_t stage = 0; stage <= 9; ++stage)
      EXPECT_FALSE(BattleBgmName(id, stage, 1).ends_with(".mp3")) << id << " " << stage;
}

TEST_F(BgmsTest, PlayPicksThePlayerByTheExactExtension) {
  music.Play("a/tune.mp3");
  EXPECT_EQ(music.State, 3);
  EXPECT_EQ(mp3.calls, (Calls{"open a/tune.mp3", "play"}));
  ClearCalls();
  // ".MP3" in capitals is not ".mp3": the MIDI player gets it.
  music.Play("a/TUNE.MP3");
  EXPECT_EQ(music.State, 1);
  // The old player is stopped and closed when the other kind takes over. Each fake keeps its own
  // list, so the order between the two players does not show here.
  EXPECT_EQ(mp3.calls, (Calls{"stop", "close"}));
  EXPECT_EQ(midi.calls, (Calls{"open a/TUNE.MP3", "play", "notify on"}));
  EXPECT_EQ(music.FileName, "a/TUNE.MP3");
}

TEST_F(BgmsTest, SameFileTwiceRestartsFromTheBeginning) {
  music.Play("x.mid");
  ClearCalls();
  music.Play("x.mid");
  EXPECT_EQ(midi.calls, (Calls{"stop", "close", "open x.mid", "play", "notify on"}));
  EXPECT_EQ(music.State, 1);
}

TEST_F(BgmsTest, Mp3NotAllowedStopsTheTuneAndPlaysNothing) {
  ApplyBgmMode(music, 1);
  music.Play("menu.mid");
  ClearCalls();
  music.Play("battle.mp3");
  EXPECT_EQ(music.State, 0);
  EXPECT_EQ(midi.calls, (Calls{"stop", "close"}));
  EXPECT_TRUE(mp3.calls.empty());
  // A refused tune leaves the name alone, so FileName can name a tune that no longer plays; State
  // is what tells.
  EXPECT_EQ(music.FileName, "menu.mid");
}

TEST_F(BgmsTest, MusicOffPlaysNothing) {
  music.Play("menu.mp3");
  ApplyBgmMode(music, 2);
  ClearCalls();
  music.Play("battle.mid");
  music.Play("battle.mp3");
  PlayBattleBgm(music, "", 6, 0, 2);
  EXPECT_EQ(music.State, 0);
  // Changing the mode did not stop the tune, or the cleared record would have lost these calls.
  // The first Play stops it, and the later ones find State 0 and add nothing.
  EXPECT_EQ(mp3.calls, (Calls{"stop", "close"}));  // the tune that played is stopped
  EXPECT_TRUE(midi.calls.empty());
}

TEST_F(BgmsTest, AFileThatCannotBeOpenedLeavesState0AndTheLastName) {
  music.Play("good.mp3");
  // From here on the fakes refuse to open these names. The good tune is given up before the new
  // file is tried, so a failed open ends in silence rather than in the old tune.
  mp3.failing.insert("gone.mp3");
  midi.failing.insert("gone.mid");
  music.Play("gone.mp3");
  EXPECT_EQ(music.State, 0);
  EXPECT_EQ(music.FileName, "good.mp3");
  music.Play("gone.mid");
  EXPECT_EQ(music.State, 0);
  EXPECT_FALSE(midi.playing);
  EXPECT_EQ(music.FileName, "good.mp3");
}

TEST_F(BgmsTest, StopClosesOnlyWhatPlays) {
  music.Stop();  // nothing plays: no call at all
  EXPECT_TRUE(mp3.calls.empty() && midi.calls.empty());
  music.Play("t.mp3");
  mp3.playing = false;  // the tune has just ended by itself
  ClearCalls();
  music.Stop();
  // A tune that ended by itself needs no stop, but its file is still open and has to be closed.
  EXPECT_EQ(mp3.calls, (Calls{"close"}));
  EXPECT_EQ(music.State, 0);
}

TEST_F(BgmsTest, Mp3LoopsUnlessStoppedEndingOrNotPlayingMp3) {
  struct Case {
    const char* what;
    bool stopped;
    int32_t scene;
    bool mp3State;
    bool restarts;
  };
  const Case cases[] = {
      {"natural end in a battle", false, 0, true, true},
      {"natural end in the story", false, 10, true, true},
      {"stopped", true, 0, true, false},
      {"during the ending", false, 30, true, false},
      {"a MIDI tune plays now", false, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    music.Play(c.mp3State ? "loop.mp3" : "loop.mid");
    // Drops the calls made by Play, including the stop and close of the tune left over from the
    // case before.
    ClearCalls();
    MP3EndPlay(music, c.stopped, c.scene);
    // The restart opens FileName again and plays it, with no stop or close before.
    EXPECT_EQ(mp3.calls, (c.restarts ? Calls{"open loop.mp3", "play"} : Calls{}));
    // State stays as it was even where nothing restarts, so 3 does not prove that a new tune
    // began.
    EXPECT_EQ(music.State, c.mp3State ? 3 : 1);
  }
  // The file vanished meanwhile: the music stops quietly.
  music.Play("loop.mp3");
  mp3.failing.insert("loop.mp3");
  MP3EndPlay(music, false, 0);
  EXPECT_EQ(music.State, 0);
}

TEST_F(BgmsTest, MidiLoopsOnASuccessfulEndWhileMusicPlays) {
  music.Play("loop.mid");
  ClearCalls();
  MPlayer1Notify(music, true);
  // A MIDI loop rewinds the open file instead of opening it again, and asks for the next end
  // notice before it plays.
  EXPECT_EQ(midi.calls, (Calls{"notify on", "rewind", "play"}));
  ClearCalls();
  MPlayer1Notify(music, false);
  EXPECT_TRUE(midi.calls.empty());
  // The loop rule for MIDI asks only that something plays (State not 0).
  music.Play("other.mp3");
  ClearCalls();
  MPlayer1Notify(music, true);
  EXPECT_EQ(midi.calls, (Calls{"notify on", "rewind", "play"}));
  music.Stop();
  ClearCalls();
  MPlayer1Notify(music, true);
  EXPECT_TRUE(midi.calls.empty());
}

// The main window's and the launcher's calls work on the shared game state.
TEST_F(BgmsTest, GlobalCallsUseTheSharedGameState) {
  ResetGameState();
  MusicPlayer = &music;
  // Kept so that the end of the test can put the folder back; it is shared by the whole process.
  std::string exeDir = ExeDir;
  files::SetExeDir("/game");
  Selection.Players[2].CharId = 8;
  // Player 1 gets another character so that the tune is seen to follow player 2.
  Selection.Players[1].CharId = 9;
  BattleInfo.StageKind = 8;
  Settings.BgmMode = 0;
  InitGameState();  // hands the music switches over
  EXPECT_EQ(music.Enabled, 1);
  EXPECT_EQ(music.Mp3Allowed, 1);
  PlayBattleBgm();
  EXPECT_EQ(music.FileName, DataDir + "colne_st8.mp3");
  EXPECT_EQ(music.State, 3);

  Scene = scEnding;
  ClearCalls();
  MP3EndPlay(false);
  EXPECT_TRUE(mp3.calls.empty());
  Scene = scStory;
  MP3EndPlay(false);
  EXPECT_EQ(mp3.calls, (Calls{"open " + DataDir + "colne_st8.mp3", "play"}));

  Settings.BgmMode = 1;
  InitGameState();
  EXPECT_EQ(music.Enabled, 1);
  EXPECT_EQ(music.Mp3Allowed, 0);
  PlayBattleBgm();
  EXPECT_EQ(music.FileName, DataDir + "colne_bt.mid");
  ClearCalls();
  MPlayer1Notify(true);
  EXPECT_EQ(midi.calls, (Calls{"notify on", "rewind", "play"}));

  Settings.BgmMode = 2;
  InitGameState();
  EXPECT_EQ(music.Enabled, 0);
  PlayBattleBgm();
  EXPECT_EQ(music.State, 0);

  // Also needed before the fixture goes away, since the global pointer would otherwise outlive
  // music.
  MusicPlayer = nullptr;
  PlayBattleBgm();  // no music object: nothing happens
  MP3EndPlay(false);
  MPlayer1Notify(true);
  ResetGameState();
  SetDefaultSettings();
  files::SetExeDir(exeDir);
}

// The real players on the loopback device: the MP3 tune ends and starts again.
TEST(BgmsWithRealPlayers, FixtureMp3LoopsThroughTheLauncherHandler) {
  TDDSD sound;
  ASSERT_TRUE(sound.OpenLoopback(44100));
  TMusicStream stream(sound);
  TMusicPlayer mp3(stream, TMusicPlayer::Kind::Mp3);
  TMusicPlayer midi(stream, TMusicPlayer::Kind::Midi);
  TBGMs music(&mp3, &midi);
  int ends = 0;
  // Counts each end and then does what the launcher does with it, with scene 0 so that looping is
  // allowed.
  mp3.OnEnd = [&](bool stopped) {
    ++ends;
    MP3EndPlay(music, stopped, 0);
  };
  PlayBattleBgm(music, std::string(KIRAMETH_BUILD_DIR) + "/dat/", 9, 0, 0);
  ASSERT_EQ(music.State, 3);
  // At most 200 * 1024 = 204800 frames, about 4.6 seconds at 44100 Hz. The fixture tune must end
  // twice within that, and a tune that never ends cannot hang the test.
  for (int i = 0; i < 200 && ends < 2; ++i) {
    sound.Render(1024);
    stream.Pump();
    stream.PollEvents();
  }
  // The second end can only come from the restarted tune, so it proves that the loop really
  // played.
  EXPECT_EQ(ends, 2);
  EXPECT_TRUE(mp3.Playing());
  EXPECT_EQ(music.State, 3);
  music.Stop();
  stream.PollEvents();
  EXPECT_EQ(ends, 3);  // the stop is reported as a stop and starts nothing
  EXPECT_FALSE(mp3.Playing());
}

TEST(BgmsWithRealPlayers, MissingMusicLeavesState0) {
  TDDSD sound;
  TMusicStream stream(sound);
  TMusicPlayer mp3(stream, TMusicPlayer::Kind::Mp3);
  TMusicPlayer midi(stream, TMusicPlayer::Kind::Midi);
  TBGMs music(&mp3, &midi);
  PlayBattleBgm(music, "/nonexistent/dat/", 6, 0, 0);
  EXPECT_EQ(music.State, 0);
  // Mode 0 asked for soma2ma.mp3 and mode 1 asks for soma2maGS.mid, so each of the two players
  // gets a file it cannot open.
  PlayBattleBgm(music, "/nonexistent/dat/", 6, 0, 1);
  EXPECT_EQ(music.State, 0);
  // The name is taken over only once a file has opened, and here none did.
  EXPECT_TRUE(music.FileName.empty());
}

}  // namespace
