// The main window's handlers of the session events, and the receiver of the network
// messages. The main window polls the session between two passes of the frame loop
// (PollSessionEvents); every handler runs there, on the main thread.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/session.h"
#include "shell/window_services.h"

// Hands every queued session event (at most `limit`) to its handler below.
void PollSessionEvents(int limit = 4096);
void DispatchSessionEvent(const net::SessionEvent& ev);

void DXPlay1Open();
void DXPlay1AddPlayer(uint32_t player, std::string_view name);
void DXPlay1DeletePlayer(uint32_t player, std::string_view name);
void DXPlay1Close();
void DXPlay1Message(uint32_t sender, std::span<const uint8_t> data);
// A join that did not complete: the reason is kept for the set-up dialog
// (NetJoinFailure, frontend/shell_hooks.h).
void DXPlay1JoinFailed(std::string_view why, net::JoinFailure reason = net::JoinFailure::Other);

// Sets the log window's information label.
void ShowNetInfo();

// Sends a 12-byte message of `kind` with `code` at offset 6 to one player.
void SendNetControl(uint32_t to, uint16_t kind, uint8_t code);
// Host: the room state (rsEmpty, rsSelecting, rsFighting) and its message to one player.
uint8_t HostRoomState();
void SendRoomState(uint32_t to);

// What the game has no use for yet, for the loop's wait (net::TDXPlay::WaitWithWindows):
// a spectator waiting for the players' next battle (or the end of theirs) drops the
// host's inputs, so they need not wake it; they stay queued, in order, and are handled
// (and dropped) the next time the loop looks. Nothing otherwise.
net::TDXPlay::QuietMessage QuietSessionMessages();

// Guest or spectator starting a battle: the stage of the host's battle start, once;
// -1 when none came.
int32_t TakeHostBattleStage();

// A spectator whose battle lost a player: the host goes on alone and sends no more
// frames. When a player (not the host) has left and the spectator's queue has run
// empty, the watching ends at once if nobody but the host is left who could have been
// playing, else once the host's frames have stayed away for kLostWatchWaitMs: the
// battle is over, the spectator waits for the next one (as one that joined while
// fighters were chosen), and the log says so. True when it ended the watching.
bool EndLostWatch(uint32_t stalledMs);
// How much longer EndLostWatch answers false, `stalledMs` into the stall, if no message
// comes meanwhile: 0 when it ends the watching now, kWaitForEvent when only a message
// can change its answer.
uint32_t LostWatchDueInMs(uint32_t stalledMs);
inline constexpr uint32_t kLostWatchWaitMs = 3000;
inline constexpr const char* kLostWatchText = "<対戦者が退場したため、観戦を中断します>";

// How the receiver shows a message box (tests replace it).
extern void (*NetShowMessage)(std::string_view text);
