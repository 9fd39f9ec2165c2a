/*
 * Turns session events and network messages into changes of the shared net state.
 * PollSessionEvents takes queued events one by one, DispatchSessionEvent chooses the handler, and
 * DXPlay1Message passes a message on by its kind to a receiver, which changes state only after
 * decoding succeeded. A joiner asks for a place when the session opens; the host makes it the
 * opponent or sends it the room state as a spectator, who then waits while SpectatorRoomState is
 * above 0 until a battle message lets it in. NetFollow keeps what TakeHostBattleStage and
 * EndLostWatch need later.
 */
#include "shell/net_events.h"

#include <algorithm>

#include "frontend/net_messages.h"
#include "frontend/net_session.h"
#include "frontend/shell_hooks.h"
#include "platform/log.h"
#include "platform/message_box.h"
#include "platform/session.h"
#include "platform/text_encoding.h"
#include "state/game_state.h"


namespace {

void ShowBox(std::string_view text) { ui::ShowMessageBox(text, "Kirameth"); }

// A player's name as shown: control characters replaced.
std::string NameOf(uint32_t id) {
  // With no session, or for a player the session no longer knows, the name is empty and the log
  // line is written without it.
  if (DXPlay == nullptr) return {};
  const net::SessionPlayer* p = DXPlay->FindPlayer(id);
  return p != nullptr ? text::ReplaceControlChars(p->Name) : std::string();
}

// The log key joins kind and reason, so different reasons for one kind are logged separately. Kind
// 0 leaves the kind out of the text. Returning void lets receivers leave with "return Drop(...)".
void Drop(uint16_t kind, const std::string& why) {
  logging::Once("net-drop-" + std::to_string(kind) + why,
                "network: dropped " + why + (kind ? " (message kind " + std::to_string(kind) + ")" : ""));
}

bool IsHostRole() { return NetRole == nrHost; }

// On a joiner, the host is OpponentId.
bool FromHost(uint32_t sender) { return !IsHostRole() && OpponentId != 0 && sender == OpponentId; }

void OnInput(uint32_t sender, std::span<const uint8_t> data) {
  bool allowed = IsHostRole() ? (OpponentId != 0 && sender == OpponentId) : FromHost(sender);
  if (!allowed) return Drop(nmInput, "an input from a player who does not send inputs");
  TNetInputMsg m;
  std::string why;
  if (!DecodeNetInput(data, m, &why)) return Drop(nmInput, why);
  if (IsHostRole()) {
    // The host does not queue the opponent's input but writes it into the frame at the head of its
    // queue, so a second input for the same head replaces the first. With an empty queue the input
    // is discarded and the lag count keeps its value.
    if (NetQueueHead != nullptr) {
      NetQueueHead->Dirs1 = m.Dirs[1];
      NetQueueHead->Dirs2 = m.Dirs[2];
      NetQueueHead->Buttons1 = m.Buttons[1];
      NetQueueHead->Buttons2 = m.Buttons[2];
      NetLagCount = 0;
    }
    return;
  }
  // A waiting spectator discards inputs without a log entry, since they belong to a battle it is
  // not showing.
  if (NetRole == nrSpectator && SpectatorRoomState > 0) return;
  // A queue exactly at the limit still takes one more frame; the next input after that closes the
  // session.
  if (NetQueueLength > kNetQueueLimit) {  // appended while at most the limit is queued
    NetShowMessage("<観戦の遅延が20秒を超えました！>");
    NetShowMessage("<一旦切断します>");
    if (DXPlay != nullptr) DXPlay->Close();
    return;
  }
  NetQueueAppend(m.Dirs[1], m.Dirs[2], m.Buttons[1], m.Buttons[2]);
  // The host goes on: whoever left was not playing.
  NetFollow.InputsCame = true;
  // Leaver 1 was only a suspicion that the opponent had gone, and this input disproves it. Leaver
  // 2 stays, as nobody else was left who could have been playing.
  if (NetFollow.Leaver == 1) NetFollow.Leaver = 0;
}

void OnChat(uint32_t sender, std::span<const uint8_t> data) {
  TNetChatMsg m;
  std::string why;
  if (!DecodeNetChat(data, m, &why)) return Drop(nmChat, why);
  if (m.Text.empty()) return;
  // Converted to UTF-8 before control characters are replaced, so the replacement works on whole
  // characters rather than on bytes of a CP932 pair.
  NetLog(NameOf(sender) + ": " + text::ReplaceControlChars(text::Cp932ToUtf8(m.Text)));
}

void OnHostSettings(uint32_t sender, std::span<const uint8_t> data) {
  if (IsHostRole()) return;
  if (!FromHost(sender)) return Drop(nmHostSettings, "host settings from a player who is not the host");
  TNetHostSettingsMsg m;
  std::string why;
  if (!DecodeNetHostSettings(data, m, &why)) return Drop(nmHostSettings, why);
  // The settings are copied only after the whole message decoded, so a malformed one leaves the
  // old set intact. ShowNetInfo must follow, because a joiner's label reads the values stored
  // here.
  RoundsToWinMatch = m.WinsPerMatch;
  NetLowPrecision = m.LowPrecision;
  NetStageCounter = m.StageCounter;
  RandomPick[1] = m.RandomPick[1];
  RandomPick[2] = m.RandomPick[2];
  NetDetailLevel = m.DetailLevel;
  ShowNetInfo();
  NetLog("<" + NameOf(sender) + "さんがオーナー(1P)です>");
}

void OnReady(std::span<const uint8_t> data) {
  uint8_t ready = 0;
  // A malformed message or any value other than 1 leaves RemoteReady as it was.
  if (DecodeNetReady(data, ready) && ready == 1) RemoteReady = 1;
}

void OnJoin(uint32_t sender, std::span<const uint8_t> data) {
  TNetJoinMsg m;
  std::string why;
  if (!DecodeNetJoin(data, m, &why)) return Drop(nmJoin, why);
  bool request = m.Code == jnAskPlay || m.Code == jnAskWatch;
  // Requests are for the host and replies for joiners; this one comparison drops both a request
  // reaching a joiner and a reply reaching the host.
  if (request != IsHostRole()) return Drop(nmJoin, "a join message for the other side");
  if (!request && !FromHost(sender)) return Drop(nmJoin, "a join reply from a player who is not the host");
  std::string name = NameOf(sender);
  switch (m.Code) {
    case jnAskPlay:
      // There is one opponent's place and the first to ask gets it. Later askers are refused and
      // then sent the room state, the same message that a player asking to watch receives.
      if (OpponentId == 0) {
        NetBattle = 1;
        NetFrame = 0;
        OpponentId = sender;
        NetLog("<" + name + "さんは対戦者です>");
        NetLog("<バトルを開始します>");
        SendNetControl(sender, nmJoin, jnAccepted);
      } else {
        NetLog("<" + name + "さんが対戦者として入室しようとしました>");
        NetLog("<･･･が、既に対戦者が居るので観戦者として扱います>");
        SendNetControl(sender, nmJoin, jnRefused);
        SendRoomState(sender);
      }
      break;
    case jnAskWatch:
      NetLog("<" + name + "さんが観戦されます>");
      SendRoomState(sender);
      break;
    case jnAccepted:
      NetLog("<対戦者として入室しました>");
      NetRole = nrOpponent;
      break;
    // Only logged: NetRole is left alone, and the room state that the host sends next sets up the
    // watching.
    case jnRefused:
      NetLog("<対戦者として入室できませんでした>");
      NetLog("<観戦者として入室します>");
      break;
    case jnRoomState:
      NetLog("<観戦者として入室しました>");
      SpectatorRoomState = m.RoomState;
      // Inputs seen before must not count as a sign that the coming battle is being followed.
      NetFollow.InputsCame = false;
      if (m.RoomState == rsEmpty) {
        NetLog("<対戦者はまだ不在です>");
      } else if (m.RoomState == rsSelecting) {
        NetLog("<現在キャラ選択中です>");
        NetLog("<バトル開始までお待ちください>");
      } else {
        NetLog("<現在対戦中です>");
        NetLog("<この対戦が終わるまでお待ちください>");
      }
      break;
  }
}

void OnBattle(uint32_t sender, std::span<const uint8_t> data) {
  if (IsHostRole()) return;
  if (!FromHost(sender)) return Drop(nmBattle, "a battle message from a player who is not the host");
  TNetBattleMsg m;
  std::string why;
  if (!DecodeNetBattle(data, m, &why)) return Drop(nmBattle, why);
  bool waiting = NetRole == nrSpectator && SpectatorRoomState > 0;
  if (m.Sub == nbStart) {
    // Accepting it would change the seed counter under the running battle.
    if (BattleRunning != 0) return Drop(nmBattle, "a battle start while a battle runs");
    BattleInfo.SeedCounter = m.SeedCounter;
    NetFollow.HostStage = m.Stage;
    // A guest, or a spectator already following, needs just the seed and the stage. A waiting
    // spectator has missed the character select, so everything below is filled in from the message
    // and the scene goes straight to the battle start.
    if (!waiting) return;
    SpectatorRoomState = 0;
    MenuScreen = msCharSelect;
    NetLog("<準備が完了しました。観戦を開始します>");
    CursorCell[1] = m.CursorCell[1];
    CursorCell[2] = m.CursorCell[2];
    if (NetTitleSetVariants != nullptr) NetTitleSetVariants(m.Variant[1], m.Variant[2]);
    for (int p = 1; p <= 2; ++p) {
      Selection.Players[p].CharId = m.CharId[p];
      Selection.Players[p].Variant = m.Variant[p];
    }
    Selection.Stage = m.Stage;
    BattleInfo.StageKind = m.Stage;
    // Any nonzero BigCharge starts the battle at 1000, zero at 500.
    BattleInfo.StartCharge = m.BigCharge != 0 ? 1000 : 500;
    Scene = scStartBattle;
    AddOverlayText(1, 242, 213, 9, 0x00DDDDFF, 0x00004444, "Please Wait...");
    return;
  }
  // Reached for any sub-code but nbStart. A stage nobody took is cleared, so it cannot be mistaken
  // for that of the next battle. The character fields feed RandomPick here, not Selection.
  NetFollow.HostStage = -1;
  RandomPick[1] = m.CharId[1];
  RandomPick[2] = m.CharId[2];
  CursorCell[1] = m.CursorCell[1];
  CursorCell[2] = m.CursorCell[2];
  if (waiting) {
    SpectatorRoomState = 0;
    NetLog("<対戦が終了しました。観戦を開始します>");
    if (NetTitleSkipTransition != nullptr) NetTitleSkipTransition();
  } else {
    NetLog("<対戦終了: キャラ選択に戻ります>");
  }
}

}  // namespace

void (*NetShowMessage)(std::string_view text) = &ShowBox;

void PollSessionEvents(int limit) {
  net::SessionEvent ev;
  // The limit is tested before Poll, so no event is taken from the queue and left unhandled.
  // DXPlay is tested again each time in case a handler has cleared it.
  for (int i = 0; i < limit && DXPlay != nullptr && DXPlay->Poll(ev); ++i) DispatchSessionEvent(ev);
}

void DispatchSessionEvent(const net::SessionEvent& ev) {
  switch (ev.Kind) {
    case net::SessionEventKind::Open: DXPlay1Open(); break;
    case net::SessionEventKind::JoinFailed: DXPlay1JoinFailed(ev.Text, ev.Reason); break;
    case net::SessionEventKind::Close: DXPlay1Close(); break;
    case net::SessionEventKind::AddPlayer: DXPlay1AddPlayer(ev.Player, ev.Name); break;
    case net::SessionEventKind::DeletePlayer: DXPlay1DeletePlayer(ev.Player, ev.Name); break;
    case net::SessionEventKind::Message: DXPlay1Message(ev.Player, ev.Data); break;
  }
}

void DXPlay1Open() {
  NetSessionOpened();
  NetListPlayers(NetWinF.LBox1);
  NetWinF.Visible = true;
  NetWinF.FormShow();
  // The host adds its own name if the list lacks it, while a joiner sends its request to the host,
  // whose id is in OpponentId. Clearing NetJoinAsk afterwards means the request is sent once per
  // join.
  if (NetIsHost()) {
    std::string self = text::ReplaceControlChars(DXPlay->LocalPlayerName());
    if (std::find(NetWinF.LBox1.begin(), NetWinF.LBox1.end(), self) == NetWinF.LBox1.end())
      NetWinF.LBox1.push_back(self);
    NetLog("<ホスト(1P)として参加しました>");
    NetLog("<2Pの参加を待ちます>");
    ShowNetInfo();
  } else if (NetJoinAsk == jnAskPlay || NetJoinAsk == jnAskWatch) {
    SendNetControl(OpponentId, nmJoin, NetJoinAsk);
  }
  NetJoinAsk = 0;
}

void DXPlay1JoinFailed(std::string_view why, net::JoinFailure reason) {
  NetJoinFailure = {std::string(why), reason == net::JoinFailure::OtherVersion};
  NetJoinAsk = 0;
}

void DXPlay1AddPlayer(uint32_t player, std::string_view name) {
  // The session may report the local player too, which needs neither a log line nor settings.
  if (DXPlay != nullptr && player == DXPlay->LocalPlayerId()) return;
  NetListPlayers(NetWinF.LBox1);
  NetLog("<" + text::ReplaceControlChars(name) + "さんが入室しました>");
  if (NetIsHost()) NetSendSettings(player);
}

void DXPlay1DeletePlayer(uint32_t player, std::string_view name) {
  NetLog("<" + text::ReplaceControlChars(name) + "さんが退場しました>");
  NetListPlayers(NetWinF.LBox1);
  // On a joiner OpponentId is the host, so this also covers the host leaving.
  if (player == OpponentId) {
    NetBattle = 0;
    WaitingForGuest = 0;
    NetLog("<対戦者不在のため、通信対戦解除します>");
  }
  if (!NetSessionIsOpen()) {
    NetSessionEnded();  // its close event follows
    return;
  }
  // A spectator following the host's play cannot tell the opponent from another
  // spectator; the host's inputs will (EndLostWatch).
  if (player != OpponentId && NetBattle && NetRole == nrSpectator && SpectatorRoomState == 0 &&
      (NetFollow.InputsCame || BattleRunning == 1)) {
    const auto& players = DXPlay->Players();
    bool othersStay = std::any_of(players.begin(), players.end(), [](const net::SessionPlayer& p) {
      return p.Id != DXPlay->LocalPlayerId() && p.Id != OpponentId;
    });
    // 2 means nobody but the host remains, so the watching can end at once; 1 means somebody else
    // stays who may be the opponent, so EndLostWatch gives the host's inputs time to arrive. If
    // the opponent leaves and another spectator remains, the value is 1.
    NetFollow.Leaver = othersStay ? 1 : 2;
  }
}

net::TDXPlay::QuietMessage QuietSessionMessages() {
  // OnInput drops them while the spectator waits; what it waits for changes only with
  // the host's messages, handled in the order they came, so these can wait their turn.
  if (NetRole != nrSpectator || SpectatorRoomState == 0 || OpponentId == 0) return {};
  // The host's id is captured by value, so the filter keeps to the host known when it was made.
  return [host = OpponentId](net::PlayerId from, std::span<const uint8_t> data) {
    return from == host && NetMessageKind(data, nullptr) == nmInput;
  };
}

int32_t TakeHostBattleStage() {
  int32_t stage = NetFollow.HostStage;
  NetFollow.HostStage = -1;
  return stage;
}

// With Leaver 1 and 1200 ms stalled the answer is 3000 - 1200 = 1800; from 3000 ms on, or with
// Leaver 2, it is 0. The comparison also keeps the unsigned subtraction from wrapping.
uint32_t LostWatchDueInMs(uint32_t stalledMs) {
  if (NetRole != nrSpectator || SpectatorRoomState != 0 || NetFollow.Leaver == 0) return kWaitForEvent;
  if (NetFollow.Leaver == 1 && stalledMs < kLostWatchWaitMs) return kLostWatchWaitMs - stalledMs;
  return 0;
}

bool EndLostWatch(uint32_t stalledMs) {
  if (LostWatchDueInMs(stalledMs) != 0) return false;
  // Clearing Leaver makes this happen once per lost battle. The room state puts the spectator back
  // among the waiting, and queued frames are discarded so that they cannot run into the next
  // battle.
  NetFollow.Leaver = 0;
  NetFollow.InputsCame = false;
  SpectatorRoomState = rsSelecting;
  NetDelayQueueClear();
  BattleRunning = 0;  // the battle's own way back to the menus follows
  NetLog(kLostWatchText);
  NetLog("<バトル開始までお待ちください>");
  return true;
}

void DXPlay1Close() { NetSessionClosed(); }

void DXPlay1Message(uint32_t sender, std::span<const uint8_t> data) {
  std::string why;
  switch (NetMessageKind(data, &why)) {
    case nmInput: OnInput(sender, data); break;
    case nmChat: OnChat(sender, data); break;
    case nmHostSettings: OnHostSettings(sender, data); break;
    case nmReady: OnReady(data); break;
    case nmJoin: OnJoin(sender, data); break;
    case nmBattle: OnBattle(sender, data); break;
    default: Drop(0, why); break;
  }
}

void ShowNetInfo() {
  // The host shows its own setting brought into range, a joiner the number the host sent.
  int rounds = IsHostRole() ? WinsPerMatchInRange() : RoundsToWinMatch;
  NetWinF.InfoLabel = std::string("情報： ") + (NetLowPrecision == 0 ? "高精度" : "低精度") + ", " +
                      std::to_string(rounds) + "勝マッチ";
}

void SendNetControl(uint32_t to, uint16_t kind, uint8_t code) {
  if (DXPlay == nullptr) return;
  // The kind goes into bytes 4 and 5, low byte first: 0x0102 would be sent as 02 01. Bytes 7 to 11
  // stay zero.
  uint8_t msg[12] = {0, 0, 0, 0, static_cast<uint8_t>(kind), static_cast<uint8_t>(kind >> 8), code};
  DXPlay->SendMessage(to, msg);
}

uint8_t HostRoomState() {
  // Tested first, so without an opponent the room counts as empty even while a battle runs.
  if (OpponentId == 0) return rsEmpty;
  return BattleRunning != 0 ? rsFighting : rsSelecting;
}

void SendRoomState(uint32_t to) {
  if (DXPlay == nullptr || !NetIsHost()) return;
  DXPlay->SendMessage(to, EncodeNetJoin({jnRoomState, HostRoomState()}));
}
