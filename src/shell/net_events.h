// The main window's handlers of the session events, and the receiver of the network
// messages. The main window polls the session between two passes of the frame loop
// (PollSessionEvents); every handler runs there, on the main thread.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace net {
struct SessionEvent;
}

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
void DXPlay1JoinFailed(std::string_view why);

// Sets the log window's information label.
void ShowNetInfo();

// Sends a 12-byte message of `kind` with `code` at offset 6 to one player.
void SendNetControl(uint32_t to, uint16_t kind, uint8_t code);
// Host: the room state (rsEmpty, rsSelecting, rsFighting) and its message to one player.
uint8_t HostRoomState();
void SendRoomState(uint32_t to);

// How the receiver shows a message box (tests replace it).
extern void (*NetShowMessage)(std::string_view text);
