// The whole game on the real main window and frame loop with the program's own mode
// objects, as a player drives it: a temporary game folder, the software picture or the
// OpenGL display (offscreen in tests), silent sound channels, recorded music, scripted
// keys and a clock that moves only when read. Pictures of the way are saved in a folder
// of the build folder to be looked at.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "battle/input_sources.h"
#include "fakes/fake_music_player.h"
#include "fakes/game_sandbox.h"
#include "fakes/menu_rig.h"
#include "fakes/scripted_devices.h"
#include "fakes/soft_raster.h"
#include "fakes/window_fakes.h"
#include "frontend/net_session.h"
#include "frontend/topd.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/sound.h"
#include "shell/bgms.h"
#include "shell/display_link.h"
#include "shell/game_factory.h"
#include "shell/game_links.h"
#include "shell/main_window.h"
#include "shell/picture_links.h"
#include "state/game_state.h"

struct GameRoad {
  GameSandbox sandbox;
  SoftPicture picture;
  std::unique_ptr<TDDDD> gl;
  std::unique_ptr<TDisplayLink> glLink;
  IGameDisplay* display = &picture;
  IRenderBackend* backend = &picture;
  ITextureDevice* device = &picture;
  TDDSD sound;
  FakeMusicPlayer mp3, midi;
  TBGMs music{&mp3, &midi};
  ScriptedDevices keys;
  fakes::FakeClock clock;
  TGameFactory factory;
  TNetSessionLink net;
  TGameSoundLink soundLink;
  std::unique_ptr<TForm1> form;
  std::string shotFolder;
  std::string shots = shotFolder;  // folder and name prefix
  bool onGl_ = false;

  // On the software picture, or on the OpenGL display (offscreen in tests). The
  // display and the main window open at once unless `openWindow` is false (as when
  // the launcher comes first): OpenWindow then.
  // Pictures go to `folder` in the build folder.
  GameRoad(const std::string& folder, bool onGl, bool openWindow)
      : shotFolder(std::string(KIRAMETH_BUILD_DIR) + "/" + folder + "/"), onGl_(onGl) {
    menus::CopyMenuFiles();
    ResetBattleRecords();
    ResetNetSession();
    DDSD = &sound;
    MusicPlayer = &music;
    files::CreateFolders(shotFolder);
    factory.MakeRenderer = [this] { return std::make_unique<TAlpha32Renderer>(backend, device); };
    if (onGl) shots += "gl_";
    if (openWindow) OpenWindow();
  }
  void OpenWindow() {
    if (onGl_) {
      std::string error;
      gl = CreateDisplay(DisplayOptions{}, &error);
      EXPECT_TRUE(gl) << error;
      if (gl) {
        glLink = std::make_unique<TDisplayLink>(*gl);
        display = glLink.get();
        backend = &gl->RenderBackend();
        device = &gl->TextureDevice();
      }
    }
    form = std::make_unique<TForm1>(TWindowServices{&clock, display, &factory, &net, &soundLink, nullptr});
  }
  ~GameRoad() {
    form.reset();
    DDSD = nullptr;
    MusicPlayer = nullptr;
    ResetBattleRecords();
    ResetNetSession();
  }

  // Passes of the frame loop with these inputs held.
  void Run(int passes, uint8_t p1 = 0, uint8_t p2 = 0) {
    menus::Hold(keys, 1, p1);
    menus::Hold(keys, 2, p2);
    for (int i = 0; i < passes; ++i) form->AppIdle();
  }
  void Press(uint8_t p1, uint8_t p2 = 0) {
    Run(1, p1, p2);
    Run(1);
  }
  void Shot(const std::string& name) { EXPECT_TRUE(display->SaveBitmap(shots + name + ".bmp")); }
};

// A player who walks in (toward `in`) and attacks, again and again: the input bits of
// pass (or frame) n.
inline uint8_t Brawler(int32_t n, uint8_t in) {
  const int32_t t = n % 40;
  if (t < 12) return in;
  if (t == 14 || t == 26) return ibButtonA;
  return 0;
}

// A network player or spectator in session with the host `hostId`, whose next battle
// (from the character select) is Tchain against Tkanna on stage 1.
inline void JoinTchainAgainstTkanna(uint8_t role, uint32_t hostId) {
  WaitingForGuest = 1;
  NetBattle = 1;
  NetRole = role;
  OpponentId = hostId;
  MenuScreen = msCharSelect;
  MenuChoice.VersusMenu = vmVsPlayer;
  Selection.Players[1].CharId = 0;
  Selection.Players[2].CharId = 1;
  Selection.Stage = BattleInfo.StageKind = 1;
}
