#include "shell/game_links.h"

#include "frontend/net_session.h"
#include "platform/session.h"
#include "platform/sound.h"
#include "shell/bgms.h"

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

void TGameSoundLink::PlayBattleBgm() { ::PlayBattleBgm(); }
void TGameSoundLink::DetachChannels(int32_t first, int32_t last) {
  if (!DDSD) return;
  for (int32_t c = first; c <= last; ++c) DDSD->Detach(c);
}
