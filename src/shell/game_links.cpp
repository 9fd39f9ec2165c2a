/*
 * Connects the program's layers by plain forwarding: function hooks lead from the menus to the
 * music player, and two stateless link classes lead from the main window to the session and sound
 * routines. The global components are looked up at each call, and a call that finds its component
 * null does nothing.
 */
#include "shell/game_links.h"

#include "fighters/fighter_factory.h"
#include "frontend/net_session.h"
#include "frontend/shell_hooks.h"
#include "platform/session.h"
#include "platform/sound.h"
#include "shell/bgms.h"
#include "shell/net_events.h"
#include "state/game_state.h"

void InstallGameLinks() {
  InstallFighterClasses();
  // MusicPlayer is tested when the hook runs, so the hooks can be installed before a player
  // exists.
  MenuMusicPlay = [](std::string_view fileName) {
    if (MusicPlayer) MusicPlayer->Play(fileName);
  };
  MenuMusicStop = [] {
    if (MusicPlayer) MusicPlayer->Stop();
  };
  MenuMusicApplyBgmMode = [](uint8_t bgmMode) {
    if (MusicPlayer) ApplyBgmMode(*MusicPlayer, bgmMode);
  };
  NetPollSessionEvents = [] { PollSessionEvents(); };
}

void TNetSessionLink::SendLocalInput() { NetSendLocalInput(); }
void TNetSessionLink::SendInputs(int32_t first, int32_t last) { NetSendInputs(first, last); }
void TNetSessionLink::DelayQueuePop() { NetDelayQueuePop(); }
void TNetSessionLink::DelayQueueClear() { NetDelayQueueClear(); }
void TNetSessionLink::SendBattleStart() { NetSendBattleStart(); }
void TNetSessionLink::SendBattleEnd() { NetSendBattleEnd(); }
bool TNetSessionLink::SessionOpen() { return NetSessionIsOpen(); }
void TNetSessionLink::CloseSession() {
  if (DXPlay) DXPlay->Close();
}

int32_t TNetSessionLink::TakeHostStage() { return TakeHostBattleStage(); }
// Without the leading :: the name would find this member and call itself without end.
bool TNetSessionLink::EndLostWatch(uint32_t stalledMs) { return ::EndLostWatch(stalledMs); }
uint32_t TNetSessionLink::LostWatchDueInMs(uint32_t stalledMs) { return ::LostWatchDueInMs(stalledMs); }

void TGameSoundLink::PlayBattleBgm() { ::PlayBattleBgm(); }
void TGameSoundLink::TickChannels() {
  if (DDSD) DDSD->Tick();
}

void TGameSoundLink::DetachChannels(int32_t first, int32_t last) {
  if (!DDSD) return;
  // Both ends count: 0 to 7 detaches eight channels, and a first above last detaches none.
  for (int32_t c = first; c <= last; ++c) DDSD->Detach(c);
}
