// The main window's links to the program's own session routines and sound: the
// network session routines (frontend/net_session.h) and the music and sound
// channels (shell/bgms.h, platform/sound.h); and the hooks through which the layers
// below reach the program.
#pragma once

#include "shell/window_services.h"

// Installs, once at start-up: the fighter classes as the battle's fighter factory,
// the music player as the menus' music, and the session event handlers for the
// network set-up dialog.
void InstallGameLinks();

class TNetSessionLink : public INetSession {
 public:
  void SendLocalInput() override;
  void SendInputs(int32_t first, int32_t last) override;
  void DelayQueuePop() override;
  void DelayQueueClear() override;
  void SendBattleStart() override;
  void SendBattleEnd() override;
  bool SessionOpen() override;
  void CloseSession() override;
  int32_t TakeHostStage() override;
  bool EndLostWatch(uint32_t stalledMs) override;
  uint32_t LostWatchDueInMs(uint32_t stalledMs) override;
};

class TGameSoundLink : public IGameSound {
 public:
  void PlayBattleBgm() override;
  void DetachChannels(int32_t first, int32_t last) override;
  void TickChannels() override;
};
