/*
 * Carries inputs, chat and settings between the session component and the shared game state. The
 * host gathers both players' bits in g_inputMsg and sends them to all once per NetFrame, while the
 * opponent sends its own device state on a change or after a run of silent calls. Received inputs
 * wait in a linked list of heap records, whose head, tail and length must change together.
 * NetSessionOpened sets the start values for a host or a joiner, and NetSessionClosed and
 * ResetNetSession clear them.
 */
#include "frontend/net_session.h"

#include <cstdio>
#include <limits>

#include "frontend/net_messages.h"
#include "platform/log.h"
#include "platform/session.h"
#include "platform/text_encoding.h"
#include "state/game_state.h"

net::TDXPlay* DXPlay = nullptr;

TNetInputRec* NetQueueHead = nullptr;
TNetInputRec* NetQueueTail = nullptr;
uint8_t NetLastSentDirs = 0;
uint8_t NetLastSentButtons = 0;
int32_t NetResendCount = 0;
std::array<uint8_t, 4> LocalAddress = {};
uint8_t NetDetailLevel = 0;
uint8_t NetJoinAsk = 0;
TNetFollow NetFollow;
TNetWinF NetWinF;

namespace {

NetInputBitsSource g_inputBits = nullptr;
NetDeviceReader g_deviceReader = nullptr;

// The input fields of the last input message, kept between calls: a call for one
// player leaves the other's fields as they were.
TNetInputMsg g_inputMsg;
// NetFrame of the last input message the host sent; one per frame.
int64_t g_inputsSentFrame = std::numeric_limits<int64_t>::min();

// The start state of the queue is an empty list; the shared state empties it through
// this hook as well.
struct InstallQueueHook {
  // Registered during static initialization, so no start-up code has to call it.
  InstallQueueHook() { SetNetQueueClearHook(&NetDelayQueueClear); }
} g_installQueueHook;

}  // namespace

void NetLog(std::string_view line) { NetWinF.List1.emplace_back(line); }

bool NetSessionIsOpen() { return DXPlay != nullptr && DXPlay->Opened(); }

bool NetIsHost() { return DXPlay != nullptr && DXPlay->IsHost(); }

void NetSessionOpened() {
  // Old records go first, so that the host's queue below starts with exactly one.
  NetDelayQueueClear();
  RemoteReady = 0;
  NetDetailLevel = 0;
  g_inputMsg = TNetInputMsg{};
  // The lowest value stands for nothing sent yet, so the first input message goes out even when
  // NetFrame is 0.
  g_inputsSentFrame = std::numeric_limits<int64_t>::min();
  NetFollow = TNetFollow{};
  if (NetIsHost()) {
    NetRole = nrHost;
    NetBattle = 0;
    // One neutral record gives the host a queue head to read before the opponent's first input
    // arrives.
    NetQueueAppend(0, 0, 0, 0);
    NetLagCount = 0;
    NetWinF.PasswordShown = true;
  } else {
    NetRole = nrSpectator;  // a joiner plays only once the host accepts it
    NetBattle = 1;
    OpponentId = DXPlay != nullptr ? DXPlay->HostPlayerId() : 0;
    NetFrame = 0;
    // 3 lies outside the states a host can report (0 to 2), so it cannot be mistaken for a
    // received one.
    SpectatorRoomState = 3;
    NetLastSentDirs = 0;
    NetLastSentButtons = 0;
    NetResendCount = 0;
    NetWinF.PasswordShown = false;
  }
  NetWinF.SessionOpened();
}

void NetSessionEnded() {
  NetBattle = 0;
  WaitingForGuest = 0;
  NetWinF.SessionEnded();
}

void NetSessionClosed() {
  // NetSessionEnded alone leaves the opponent's id, the ready flag and the queue in place; they
  // are cleared here.
  NetSessionEnded();
  OpponentId = 0;
  RemoteReady = 0;
  NetFollow = TNetFollow{};
  NetDelayQueueClear();
}

void SetNetInputBitsSource(NetInputBitsSource source) { g_inputBits = source; }

void NetSendInputs(int first, int last) {
  if (NetBattle == 0 || DXPlay == nullptr) return;
  // Once a frame's message is sent, a second call does nothing even for another player, so the
  // first call's range decides whose bits are fresh.
  if (g_inputsSentFrame == NetFrame) return;
  for (int p = std::max(first, 1); p <= std::min(last, 2); ++p) {
    // Bits 0x52, for example, split into directions 2 (right) and buttons 5 (A and C).
    uint8_t bits = g_inputBits != nullptr ? g_inputBits(p) : 0;
    g_inputMsg.Dirs[p] = bits & 0x0F;
    g_inputMsg.Buttons[p] = static_cast<uint8_t>(bits >> 4);
  }
  // The frame counts as sent only on success, so a later call in the same frame can try again.
  if (DXPlay->SendMessage(net::kAllPlayers, EncodeNetInput(g_inputMsg))) g_inputsSentFrame = NetFrame;
}

void SetNetDeviceReader(NetDeviceReader reader) { g_deviceReader = reader; }

void NetLocalInputBytes(const TNetDeviceState& s, uint8_t& dirs, uint8_t& buttons) {
  buttons = 0;
  for (int b = 0; b < 4; ++b)
    if (s.Keys[4 + b]) buttons |= static_cast<uint8_t>(1 << b);
  dirs = 0;
  // The binding order (up, down, left, right) differs from the bit order (up, right, left, down),
  // hence the crossed indices.
  if (s.Keys[0]) dirs |= 1;  // up
  if (s.Keys[3]) dirs |= 2;  // right
  if (s.Keys[2]) dirs |= 4;  // left
  if (s.Keys[1]) dirs |= 8;  // down
  // The stick adds to the keys and does not replace them: left key with stick right gives 4 | 2 =
  // 6.
  if (s.AxisX == -1) dirs |= 4;
  else if (s.AxisX == 1) dirs |= 2;
  if (s.AxisY == 1) dirs |= 8;
  else if (s.AxisY == -1) dirs |= 1;
}

void NetSendLocalInput() {
  if (NetBattle == 0) return;
  TNetDeviceState state = g_deviceReader != nullptr ? g_deviceReader() : TNetDeviceState{};
  uint8_t dirs = 0, buttons = 0;
  NetLocalInputBytes(state, dirs, buttons);
  // With an unchanged input the count runs from 0 to 4 over four silent calls, and the fifth call
  // sends.
  if (dirs == NetLastSentDirs && buttons == NetLastSentButtons && NetResendCount <= 3) {
    ++NetResendCount;
    return;
  }
  NetResendCount = 0;
  // Remembered whether or not the send succeeds; the repeat after four silent calls makes up for a
  // lost message.
  NetLastSentDirs = dirs;
  NetLastSentButtons = buttons;
  TNetInputMsg m;
  // The opponent is player 2, so player 1's fields stay 0.
  m.Dirs[2] = dirs;
  m.Buttons[2] = buttons;
  if (DXPlay != nullptr) DXPlay->SendMessage(OpponentId, EncodeNetInput(m));
}

void NetQueueAppend(uint8_t dirs1, uint8_t dirs2, uint8_t buttons1, uint8_t buttons2) {
  auto* rec = new TNetInputRec{nullptr, dirs1, dirs2, buttons1, buttons2};
  if (NetQueueHead == nullptr) {
    NetQueueHead = NetQueueTail = rec;
  } else {
    NetQueueTail->Next = rec;
    NetQueueTail = rec;
  }
  ++NetQueueLength;
}

void NetDelayQueuePop() {
  // Nothing is removed while WaitingForGuest is 0, even when records are queued.
  if (WaitingForGuest == 0 || NetQueueLength <= 0 || NetQueueHead == nullptr) return;
  TNetInputRec* rec = NetQueueHead;
  NetQueueHead = rec->Next;
  // Without this the tail would still point at the record deleted below.
  if (NetQueueHead == nullptr) NetQueueTail = nullptr;
  delete rec;
  --NetQueueLength;
}

void NetDelayQueueClear() {
  while (NetQueueHead != nullptr) {
    TNetInputRec* rec = NetQueueHead;
    NetQueueHead = rec->Next;
    delete rec;
  }
  NetQueueTail = nullptr;
  NetQueueLength = 0;
}

void NetSendChat(std::string_view text) {
  if (!NetSessionIsOpen()) return;
  // Only the sent copy is converted and cut; the local log line below keeps the full UTF-8 text.
  TNetChatMsg m{text::Utf8ToCp932(text)};
  DXPlay->SendMessage(net::kAllPlayers, EncodeNetChat(m));
  NetLog(text::ReplaceControlChars(DXPlay->LocalPlayerName() + ": " + std::string(text)));
}

void NetSendSettings(uint32_t playerId) {
  if (DXPlay == nullptr) return;
  TNetHostSettingsMsg m;
  m.WinsPerMatch = static_cast<int8_t>(WinsPerMatchInRange());
  m.LowPrecision = NetLowPrecision;
  m.RandomPick[1] = static_cast<int8_t>(RandomPick[1]);
  m.RandomPick[2] = static_cast<int8_t>(RandomPick[2]);
  m.DetailLevel = DetailLevelInRange();
  m.StageCounter = NetStageCounter;
  std::vector<uint8_t> bytes = EncodeNetHostSettings(m);
  TNetHostSettingsMsg check;
  std::string why;
  // Runs the receivers' own checks on the bytes, so a setting they would refuse shows up in this
  // log. The message is sent all the same.
  if (!DecodeNetHostSettings(bytes, check, &why))
    logging::Once("net-host-settings", "network: the other players will refuse this game's settings: " + why);
  DXPlay->SendMessage(playerId, bytes);
}

namespace {
// Fills the stage, seed counter and charge for both sub-kinds; EncodeNetBattle zeroes them for
// nbEnd.
TNetBattleMsg BattleMessage(uint8_t sub) {
  TNetBattleMsg m;
  m.Sub = sub;
  for (int p = 1; p <= 2; ++p) {
    m.CursorCell[p] = static_cast<int8_t>(CursorCell[p]);
    m.CharId[p] = static_cast<int8_t>(sub == nbStart ? Selection.Players[p].CharId : RandomPick[p]);
    m.Variant[p] = Selection.Players[p].Variant;
  }
  m.Stage = BattleInfo.StageKind;
  m.SeedCounter = BattleInfo.SeedCounter;
  // Only whether the charge differs from 500 is sent, not its amount.
  m.BigCharge = BattleInfo.StartCharge != 500 ? 1 : 0;
  return m;
}
}  // namespace

void NetSendBattleStart() {
  if (DXPlay != nullptr) DXPlay->SendMessage(net::kAllPlayers, EncodeNetBattle(BattleMessage(nbStart)));
}

void NetSendBattleEnd() {
  if (DXPlay != nullptr) DXPlay->SendMessage(net::kAllPlayers, EncodeNetBattle(BattleMessage(nbEnd)));
}

std::string ByteToPassLetters(uint8_t b) {
  // High half first: 168 = 10 * 16 + 8 becomes "KI".
  return {static_cast<char>('A' + b / 16), static_cast<char>('A' + b % 16)};
}

std::string PassLettersToIp(std::string_view text) {
  if (text.size() < 8) return {};
  int bytes[4];
  for (int i = 0; i < 4; ++i) {
    // Reverses ByteToPassLetters: "KI" gives 10 and 8, so 168. Characters after the eighth are
    // ignored.
    int hi = static_cast<unsigned char>(text[2 * i]) - 'A';
    int lo = static_cast<unsigned char>(text[2 * i + 1]) - 'A';
    bytes[i] = (hi * 16 + lo) & 0xFF;  // modulo 256, also for values below "A"
  }
  // Four numbers of up to three digits, three dots and the terminator make 16.
  char out[16];
  std::snprintf(out, sizeof out, "%d.%d.%d.%d", bytes[0], bytes[1], bytes[2], bytes[3]);
  return out;
}

std::string NetPassword(const std::array<uint8_t, 4>& address) {
  std::string s;
  for (uint8_t b : address) s += ByteToPassLetters(b);
  return s;
}

bool NetGetLocalAddress() {
  auto a = net::FirstLocalIPv4();
  if (!a) return false;
  LocalAddress = *a;
  return true;
}

void NetListPlayers(std::vector<std::string>& list) {
  list.clear();
  if (DXPlay == nullptr) return;
  for (const auto& p : DXPlay->Players()) list.push_back(text::ReplaceControlChars(p.Name));
}

uint8_t BattleDetailLevel() {
  // A level of 0 means the host's has not come or was not sent, and the local setting applies.
  if (NetBattle != 0 && NetRole != nrHost && NetDetailLevel != 0) return NetDetailLevel;
  return DetailLevelInRange();
}

void ResetNetSession() {
  NetDelayQueueClear();
  NetLastSentDirs = NetLastSentButtons = 0;
  NetResendCount = 0;
  LocalAddress = {};
  NetDetailLevel = 0;
  NetJoinAsk = 0;
  NetFollow = TNetFollow{};
  // Called before the assignment because a fresh TNetWinF would only reset the field, without
  // running SetChatFocus.
  NetWinF.SetChatFocus(false);
  NetWinF = TNetWinF{};
  g_inputMsg = TNetInputMsg{};
  g_inputsSentFrame = std::numeric_limits<int64_t>::min();
}
