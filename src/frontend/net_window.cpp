// The log window's handlers (TNetWinF).
#include "frontend/net_session.h"
#include "frontend/net_setup.h"
#include "platform/input_devices.h"
#include "platform/session.h"
#include "state/game_state.h"

TNetWinF::TNetWinF() {
  SpEdit1.MinValue = 7;
  SpEdit1.MaxValue = 100;
  SpEdit1.SetValue(10);
}

void TNetWinF::FormShow() {
  // 192.168.x.x is a private range that a PC outside the local network cannot reach, so the field
  // shows the failure text instead of a password made from it.
  if (LocalAddress[0] == 192 && LocalAddress[1] == 168)
    EditIP = "IPｱﾄﾞﾚｽの取得に失敗";
  else
    EditIP = NetPassword(LocalAddress);
  Label1 = "接続パスワード";
}

void TNetWinF::Button1Click() {
  if (Edit1.empty()) return;
  NetSendChat(Edit1);
  Edit1.clear();
}

void TNetWinF::OutBtnClick() {
  if (DXPlay != nullptr) DXPlay->Close();
  ConfirmingClose = false;
  SetChatFocus(false);
  Visible = false;
}

bool TNetWinF::FormCloseQuery() {
  ConfirmingClose = true;
  // False holds the close back; CloseAnswer carries it out once the answer is yes.
  return false;
}

void TNetWinF::CloseAnswer(bool yes) {
  if (!ConfirmingClose) return;
  ConfirmingClose = false;
  if (yes) OutBtnClick();
}

void TNetWinF::IPPassBtnClick() { ToggleIpPassword(EditIP, Label1); }

void TNetWinF::SpEdit1Change() { NetLagLimit = static_cast<uint8_t>(SpEdit1.Value()); }

void TNetWinF::SessionOpened() { InSession = true; }

void TNetWinF::SessionEnded() {
  LBox1.clear();
  Edit1.clear();
  SetChatFocus(false);
  // The clean-up above runs on each call, but the log line needs a session that SessionOpened
  // marked, so a repeated end is not logged twice.
  if (!InSession) return;
  InSession = false;
  NetLog("<通信が切れました>");
}

void TNetWinF::SetChatFocus(bool focused) {
  if (ChatFocused == focused) return;
  ChatFocused = focused;
  SetKeyboardTaken(focused);
}
