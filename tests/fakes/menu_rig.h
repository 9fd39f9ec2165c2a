// A title object on the real renderer queue, texture list, silent sound channels and
// recorded menu music, with the fixture's menu pictures and waves in a temporary data
// folder and scripted keys for both players.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/input_sources.h"
#include "battle/records.h"
#include "fakes/fake_menu_music.h"
#include "fakes/fake_texture_device.h"
#include "fakes/game_sandbox.h"
#include "fakes/recording_renderer.h"
#include "fakes/scripted_devices.h"
#include "frontend/net_session.h"
#include "frontend/topd.h"
#include "media/alpha32.h"
#include "media/utils.h"
#include "platform/files.h"
#include "platform/sound.h"
#include "state/game_state.h"
#include "state/settings.h"

namespace menus {

// Every picture and wave the title object opens, copied from the fixture data folder.
inline const char* const kMenuFiles[] = {
    "100.rla",     "title1.bmp",   "title2.bmp",  "noize.bmp",    "opt0.bmp",     "opt1.bmp",
    "charsel.bmp", "chain_0.bmp",  "kanna_0.bmp", "chako_0.bmp",  "takaya_0.bmp", "eigen_0.bmp",
    "serto_0.bmp", "sarah_0.bmp",  "soma_0.bmp",  "colne_0.bmp",  "chlucy_0.bmp", "wpiron.wav",
    "wdeny.wav",   "pi64.wav",     "fatals.mid",  "charsel2.mid", "battle2.mp3"};

inline void CopyMenuFiles() {
  for (const char* name : kMenuFiles) {
    const std::string from = std::string(KIRAMETH_BUILD_DIR) + "/dat/" + name;
    ASSERT_TRUE(files::Copy(from, DataDir + name)) << from;
  }
}

// Input bits by player, held on the scripted keyboard through the default bindings.
inline void Hold(ScriptedDevices& keys, int p, uint8_t bits) {
  // Keys: up, down, left, right, buttons 1..4; bits: up, right, left, down, A..D.
  const uint8_t order[8] = {ibUp, ibDown, ibLeft, ibRight, ibButtonA, ibButtonB, ibButtonC, ibButtonD};
  for (int i = 0; i < 8; ++i) {
    if (bits & order[i])
      keys.Press(KeyBindings[p].Keys[i]);
    else
      keys.Release(KeyBindings[p].Keys[i]);
  }
}

inline int32_t LayerOf(const TAlphaQueueEntry& e) { return static_cast<int32_t>(e.SortKey >> 32); }

struct MenuRig {
  GameSandbox sandbox;
  RecordingBackend backend;
  FakeTextureDevice device;  // keeps the texels of every texture
  TAlpha32 renderer{&backend, &device};
  TDDSD sound;
  FakeMenuMusic music;
  ScriptedDevices keys;
  std::unique_ptr<TopD> t;
  std::vector<std::string> played;  // "<wave file>" per sound started, in order

  MenuRig() {
    CopyMenuFiles();
    InitCosinTable();
    ResetBattleRecords();
    ResetNetSession();
    for (int id = 0; id < 16; ++id) SaveData[id] = 1;
    Alpha32 = &renderer;
    DDSD = &sound;
  }
  ~MenuRig() {
    t.reset();
    Alpha32 = nullptr;
    DDSD = nullptr;
    ShowNetSetupDialog = nullptr;
    ResetBattleRecords();
    ResetNetSession();
  }

  void Title() { t = TopD::CreateTitle(); }
  void CharSelect() { t = TopD::CreateCharSelect(); }

  // One frame with these inputs held (both players); returns the waves started
  // during it (file names), and drops the frame's sprites unless `keep`.
  std::vector<std::string> Frame(uint8_t p1 = 0, uint8_t p2 = 0, bool keep = false) {
    Hold(keys, 1, p1);
    Hold(keys, 2, p2);
    if (!keep) renderer.Clear();
    t->Update();
    std::vector<std::string> out;
    if (sound.IsPlaying(0) && sound.Wave(0)) {
      std::string name = sound.Wave(0)->Name();
      out.push_back(name.substr(name.rfind('/') + 1));
      sound.Stop(0);
    }
    played.insert(played.end(), out.begin(), out.end());
    return out;
  }
  void Frames(int n, uint8_t p1 = 0, uint8_t p2 = 0) {
    for (int i = 0; i < n; ++i) Frame(p1, p2);
  }
  // A press: one frame held, one released.
  std::vector<std::string> Tap(uint8_t p1, uint8_t p2 = 0) {
    auto w = Frame(p1, p2);
    auto w2 = Frame();
    w.insert(w.end(), w2.begin(), w2.end());
    return w;
  }

  // Title: through the intro onto the main menu.
  void ToMainMenu() {
    Title();
    while (t->State == tsIntro) Frame();
  }
  // The character select with its opening animation done.
  void ToSelect(int16_t versus = vmVsPlayer) {
    MenuChoice.VersusMenu = versus;
    CharSelect();
    while (t->SelectClock < 80) Frame();
  }

  // The queued sprites of the frame (renderer queue).
  std::vector<TAlphaQueueEntry> Queued() const {
    return {renderer.Queue.get(), renderer.Queue.get() + renderer.QueueCount};
  }
};

}  // namespace menus
