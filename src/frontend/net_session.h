// The network session routines: they reset the session state when a session opens
// or closes, send the input, chat and host-settings messages, keep the queue of
// remote inputs, turn an IPv4 address into the eight-letter connection password and
// back, and list the session's players.
//
// The network flags themselves (WaitingForGuest, NetBattle, NetRole, NetLowPrecision,
// NetFrame, NetSkipFrame, NetLagCount, NetLagLimit, NetStageCounter,
// SpectatorRoomState, OpponentId, RemoteReady, NetQueueLength) are globals of the
// shared game state (state/game_state.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/spin_edit.h"

namespace net {
class TDXPlay;
}

// The session component of the main window; null while there is none. The main
// window points it at its own session (DXPlay1).
extern net::TDXPlay* DXPlay;

// One remote input: the host's inputs on a joiner, the opponent's latest on the host.
struct TNetInputRec {
  TNetInputRec* Next = nullptr;
  uint8_t Dirs1 = 0;     // player 1 directions: bit 0 up, 1 right, 2 left, 3 down
  uint8_t Dirs2 = 0;     // player 2 directions
  uint8_t Buttons1 = 0;  // player 1 buttons: bits 0..3 = A..D
  uint8_t Buttons2 = 0;  // player 2 buttons
};

extern TNetInputRec* NetQueueHead;  // the oldest record; null when the queue is empty
extern TNetInputRec* NetQueueTail;
// A joiner appends the host's inputs while at most this many records are queued; an
// input arriving when more are queued (20 seconds behind at 60 frames per second)
// ends the session.
constexpr int32_t kNetQueueLimit = 1200;

// The opponent's last sent input and the number of unchanged calls since.
extern uint8_t NetLastSentDirs;
extern uint8_t NetLastSentButtons;
extern int32_t NetResendCount;

// The local IPv4 address, first byte = first number of the dotted form.
extern std::array<uint8_t, 4> LocalAddress;
// The host's stage detail level as a joiner received it (0 before any); see
// BattleDetailLevel.
extern uint8_t NetDetailLevel;
// What a guest or spectator keeps of the host's play between two messages.
struct TNetFollow {
  // The stage of the host's last battle start, until the battle it starts takes it;
  // -1 for none.
  int16_t HostStage = -1;
  // Spectator: the host's inputs have come since it began to follow them.
  bool InputsCame = false;
  // Spectator: a player other than the host left since the host's last input:
  // 0 nobody, 1 somebody (the host's inputs tell whether it was the opponent), 2 the
  // opponent, as nobody else is left who could have been playing.
  uint8_t Leaver = 0;
};
extern TNetFollow NetFollow;
// The request (jnAskPlay or jnAskWatch) a joiner sends to the host as soon as its
// join completes; 0 for none. Set by the set-up dialog before it joins.
extern uint8_t NetJoinAsk;

// The log window (TNetWinF): the session log, the players, the connection password,
// the session information and the chat line. Plain state and handlers; the view
// (platform/net_window_view.h) draws it.
struct TNetWinF {
  TNetWinF();
  std::vector<std::string> List1;  // the log: bracketed lines and chat lines (UTF-8)
  std::vector<std::string> LBox1;  // player names
  std::string InfoLabel = "情報： ";
  bool PasswordShown = false;      // Label1, EditIP and IPPassBtn (host only)
  bool Visible = false;
  std::string Label1 = "接続パスワード";
  std::string EditIP;              // the local password or the dotted address
  std::string Edit1;               // the chat line being typed
  bool InSession = false;          // a session is open: the chat line takes text
  bool ChatFocused = false;        // the chat line has the keyboard
  bool ConfirmingClose = false;    // "通信を切ってもよろしいですか？？" is up
  bool OutBtnVisible = false;      // hidden, as are the lag controls
  bool LagControlsVisible = false;
  TSpEdit SpEdit1;                 // the lag limit, 7..100

  void FormShow();
  void Button1Click();             // sends the chat line (Enter does the same)
  void OutBtnClick();
  // The window's close button: puts up the confirmation; true when it may close now.
  bool FormCloseQuery();
  // The confirmation's answer: Yes closes the session and the window.
  void CloseAnswer(bool yes);
  void IPPassBtnClick();
  void SpEdit1Change();
  // The chat line takes or gives up the keyboard (the game reads no keys meanwhile).
  void SetChatFocus(bool focused);
  // A session opened: the chat line takes text.
  void SessionOpened();
  // The session is over: the log says so once ("<通信が切れました>"), the players'
  // list empties, and the chat line is emptied and takes no text until the next
  // session opens. The window stays as it is.
  void SessionEnded();
};
extern TNetWinF NetWinF;

// Adds a line to the log window.
void NetLog(std::string_view line);
// True while DXPlay holds an open session.
bool NetSessionIsOpen();
// True when this PC hosts the open session.
bool NetIsHost();

void NetSessionOpened();
// The session closed (its close event, for a local close as for a lost connection):
// the session's end as NetSessionEnded, then the state reset.
void NetSessionClosed();
// The session is over, however that was found (its close event, or the host's
// departure that took the session with it): network mode ends and the log window
// shows the end, once per session.
void NetSessionEnded();

// Host: sends both players' input bits (bits 0..3 directions, 4..7 buttons A..D) of
// players first..last to all; at most one input message per value of NetFrame, so
// that every host pass sends exactly one whoever asks for it.
void NetSendInputs(int first, int last);
// Where NetSendInputs takes a player's input bits from (PlayerControl[p].InputBits);
// installed by the battle support. Without one the bits are 0.
using NetInputBitsSource = uint8_t (*)(int player);
void SetNetInputBitsSource(NetInputBitsSource source);

// The local device as read with player 1's bindings: keys in the binding order (up,
// down, left, right, buttons 1 to 4) and the stick of the first pad (−1, 0, +1; y +1
// is down).
struct TNetDeviceState {
  bool Keys[8] = {};
  int AxisX = 0;
  int AxisY = 0;
};
// Reads the local device with player 1's bindings; installed by the input stand-in.
using NetDeviceReader = TNetDeviceState (*)();
void SetNetDeviceReader(NetDeviceReader reader);
// The direction and button bytes of one device state.
void NetLocalInputBytes(const TNetDeviceState& s, uint8_t& dirs, uint8_t& buttons);
// Opponent: reads the local device and sends it to the host when it changed or when
// four calls in a row sent nothing.
void NetSendLocalInput();

// Appends a record to the remote input queue.
void NetQueueAppend(uint8_t dirs1, uint8_t dirs2, uint8_t buttons1, uint8_t buttons2);
void NetDelayQueuePop();
void NetDelayQueueClear();

// Sends a chat line (UTF-8; cut to 63 Shift-JIS bytes) to all and logs it locally.
void NetSendChat(std::string_view text);
// Host: sends the host settings to one player.
void NetSendSettings(uint32_t playerId);

// Host: the battle-start message to all (cursor cells, the fighters and versions of
// Selection, the stage, the seed counter and the start charge), and the battle-end
// message (cursor cells, the new RandomPick, the versions). The callers send the
// inputs right after (NetSendInputs).
void NetSendBattleStart();
void NetSendBattleEnd();

// The connection password: two letters "A".."P" per address byte.
std::string ByteToPassLetters(uint8_t b);
// Eight letters back to "a.b.c.d"; "" for a text shorter than 8 characters.
std::string PassLettersToIp(std::string_view text);
std::string NetPassword(const std::array<uint8_t, 4>& address);
// Fills LocalAddress with the first non-loopback IPv4 address; false (LocalAddress
// unchanged) when the machine has none.
bool NetGetLocalAddress();

// The names of the session's players, in its order.
void NetListPlayers(std::vector<std::string>& list);

// The stage detail level a battle uses: the host's on a network joiner, else the
// local setting.
uint8_t BattleDetailLevel();

// Back to the start state: queue freed, log window emptied, hooks kept (tests).
void ResetNetSession();
