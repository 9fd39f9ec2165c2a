/*
 * Runs the dialog that hosts or joins a network session, as a state machine held in Phase.
 * OKBtnClick checks the providers and may stop to ask for a port; Connect then opens a hosted
 * session at once or starts a join, which Service must be called repeatedly to follow. A failed
 * first join leads to the question about a manual address, and ManualConnect repeats the join with
 * that address. Session, clock, saved name and message boxes are reached through s_, which
 * GameServices implements for the game. EndAttempt is the common way back to idle.
 */
#include "frontend/net_setup.h"

#include <cctype>
#include <limits>
#include <utility>

#include "frontend/net_messages.h"
#include "frontend/net_session.h"
#include "frontend/shell_hooks.h"
#include "frontend/settings_file.h"
#include "media/random.h"
#include "platform/busy_cursor.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/session.h"
#include "platform/text_encoding.h"
#include "state/game_state.h"

// The size must match the number of names: a missing one would leave a null pointer that FormShow
// could pick.
const std::array<const char*, 22> kNetHandles = {
    "ああああ", "トンヌラ", "もょもと", "ヌヌネノ", "ハレンチカイザー", "ア太郎", "ダルツム",
    "デストローにゃ", "腹筋", "( ﾟдﾟ )", "ゆゆさま", "ほぬげげ", "割り箸", "とぐろ弟", "とぐろ兄",
    "上腕二等菌", "unknown", "NEET", "ハラキリ", "ヴぉぬぅ", "通りすがり", "きらめき"};

namespace {

constexpr const char* kWaitText = "しばらくお待ちください･･･";
constexpr const char* kNoProvider = "お使いのPCとの相性が合わないようです･･･";
constexpr const char* kNoTcp = "このPCではTCP/IP接続ができないようです･･･";
constexpr const char* kNoLocalAddress = "ホストからのIP取得に失敗しました";
constexpr const char* kHostFailed = "ホストとして待機できませんでした（ポートが使用中かもしれません）";
constexpr const char* kJoinFailed = "接続できませんでした";
constexpr const char* kNoAddress = "接続先のアドレスを入力してください";
constexpr const char* kOtherVersion = "相手のPCはゲームのバージョンが違うようです･･･";

// Unicode characters of a UTF-8 text (a broken byte counts as one).
size_t CharCount(std::string_view s) {
  size_t n = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so "ああ" is six bytes but
  // two characters.
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int32_t ParsePortAnswer(std::string_view typed) {
  const std::string ascii = text::TypedAscii(typed);
  std::string_view text = ascii;
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  // Five digits at most keep the value within 99999, so the sum below cannot overflow.
  if (text.empty() || text.size() > 5) return 0;
  int32_t v = 0;
  for (char c : text) {
    if (!IsDigit(c)) return 0;
    v = v * 10 + (c - '0');
  }
  // 0 stands for no usable port: "70000", "12a" and an empty text all give it.
  return v <= 65535 ? v : 0;
}

// Eight characters are taken as a password and more than ten as a dotted address. Any other
// length, or a text that does not parse, returns false with both strings unchanged.
bool ToggleIpPassword(std::string& editIP, std::string& label1) {
  size_t length = CharCount(editIP);
  if (length == 8) {
    // Eight letters; a short dotted address ("10.1.2.3") is not read as a password.
    for (char c : editIP)
      if (static_cast<unsigned char>(c) >= 0x80 || IsDigit(c) || c == '.') return false;
    // The loop above left only ASCII, so eight characters are also the eight bytes that
    // PassLettersToIp indexes.
    editIP = PassLettersToIp(editIP);
    label1 = "IPアドレス";
    return true;
  }
  if (length <= 10) return false;
  // Four numbers, each ended by one non-digit; the last by the end of the text.
  std::array<int64_t, 4> numbers{};
  int count = 0;
  std::string digits;
  auto take = [&]() {
    // Empty digits mean a leading or doubled separator. The ten-digit limit keeps std::stoll from
    // throwing, and the count protects the array.
    if (digits.empty() || digits.size() > 10 || count >= 4) return false;
    int64_t v = std::stoll(digits);
    if (v > std::numeric_limits<int32_t>::max()) return false;
    numbers[count++] = v;
    digits.clear();
    return true;
  };
  for (char c : editIP) {
    if (IsDigit(c)) {
      digits.push_back(c);
    } else if (!take()) {
      return false;
    }
  }
  // The last number has no separator after it and is taken here; fewer than four numbers are
  // refused.
  if (!take() || count != 4) return false;
  std::string password;
  // Numbers above 255 wrap: 300 becomes 44, which gives "CM".
  for (int64_t v : numbers) password += ByteToPassLetters(static_cast<uint8_t>(v % 256));
  editIP = password;
  label1 = "接続パスワード";
  return true;
}

void TNetSetF::FormShow() {
  CBox1 = 0;
  Edit2 = kNetHandles[static_cast<size_t>(s_.RandomHandle(static_cast<int32_t>(kNetHandles.size())))];
  // A saved name replaces the random one, but an empty saved name does not.
  if (auto saved = s_.SavedName(); saved && !saved->empty()) Edit2 = *saved;
  // Applies the current choice again so that the visibility of GBox1 agrees with it.
  RGroup1Click(RGroup1);
}

void TNetSetF::RGroup1Click(int32_t item) {
  // 0 hosts, 1 joins to play and 2 joins to watch.
  if (item < 0 || item > 2) return;
  RGroup1 = item;
  GBox1Visible = item == 0;
}

std::string TNetSetF::HostAddress() const {
  // The path holds the address or its eight letters; either way, what an input method
  // typed for the ASCII keys is read as that ASCII.
  const std::string path = text::TypedAscii(Edit1);
  // A password shorter than eight characters gives an empty address, which StartJoin treats as a
  // failed join.
  return RadioPass ? PassLettersToIp(path) : path;
}

void TNetSetF::OKBtnClick(bool shiftHeld) {
  // A second click during an attempt is ignored; EndAttempt makes the button usable again.
  if (Phase != nsIdle || !OKBtnEnabled) return;
  StBar1 = kWaitText;
  OKBtnEnabled = false;
  SetBusy(true);
  Report.clear();
  s_.SaveName(Edit2);
  std::vector<std::string> providers = s_.Providers();
  if (providers.empty()) {
    s_.ShowMessage(kNoProvider);
    return EndAttempt();
  }
  bool tcp = false;
  for (const std::string& p : providers) tcp = tcp || p.find("TCP") != std::string::npos;
  if (!tcp) {
    s_.ShowMessage(kNoTcp);
    return EndAttempt();
  }
  // A missing local address is only reported; the attempt goes on.
  if (!s_.GetLocalAddress()) s_.ShowMessage(kNoLocalAddress);
  // A joiner starts as a spectator even when it will ask to play.
  NetRole = RGroup1 == 0 ? nrHost : nrSpectator;
  if (shiftHeld) {
    PortText = "0";
    // The busy state and the disabled button stay while the port question is open; PortAnswer
    // resumes the attempt.
    Phase = nsAskPort;
    return;
  }
  port_ = 0;
  Connect();
}

void TNetSetF::PortAnswer(std::optional<std::string_view> text) {
  if (Phase != nsAskPort) return;
  // Cancelling the question does not cancel the attempt: it connects with port 0, as without
  // Shift.
  port_ = text ? ParsePortAnswer(*text) : 0;
  Connect();
}

void TNetSetF::Connect() {
  manual_ = false;
  if (RGroup1 == 0) {
    host_ = true;
    NetLowPrecision = static_cast<uint8_t>(CBox1 == 1 ? 1 : 0);
    if (!s_.OpenSession(Edit2, port_)) {
      EndAttempt();
      Report = kHostFailed;
      return;
    }
    s_.PollSession();  // the open event: the log window shows the host's lines
    return Finish(s_.SessionOpen());
  }
  host_ = false;
  StartJoin(HostAddress(), port_, false);
}

void TNetSetF::StartJoin(const std::string& address, int32_t port, bool manual) {
  manual_ = manual;
  // The open event sends the request to the host as soon as the join completes.
  NetJoinAsk = RGroup1 == 1 ? jnAskPlay : jnAskWatch;
  // Discards a failure left by an earlier attempt, which Service would otherwise take for this
  // one's.
  s_.TakeJoinFailure();
  if (address.empty() || !s_.JoinSession(address, port, Edit2)) {
    NetJoinAsk = 0;
    Phase = nsConnecting;
    // Backdated so that the elapsed time is kNetJoinWaitMs + 1, just past the limit; a join that
    // never started thus takes the same failure path as a timed-out one.
    joinStart_ = s_.NowMs() - kNetJoinWaitMs - 1;  // fails on the next service
    return Service();
  }
  Phase = nsConnecting;
  joinStart_ = s_.NowMs();
}

void TNetSetF::Service() {
  if (Phase != nsConnecting) return;
  s_.PollSession();
  // Checked before the time limit, so a join that completes late still counts.
  if (s_.SessionOpen()) return Finish(true);
  bool waiting = s_.SessionJoining() && s_.NowMs() - joinStart_ <= kNetJoinWaitMs;
  if (waiting) return;
  // Still joining at this point means the wait ran out, so the pending join has to be closed.
  if (s_.SessionJoining()) s_.CloseSession();
  NetJoinAsk = 0;
  // The session's own reason is in its log line; the dialog says it in its words.
  if (s_.TakeJoinFailure().OtherVersion) {
    // The other PC answered: no manual connection can do better.
    Report = kOtherVersion;
    s_.ShowMessage(kOtherVersion);
    return EndAttempt();
  }
  Report = kJoinFailed;
  // Only the first attempt offers the manual connection; a failed manual one ends here, so the
  // question does not repeat.
  if (manual_) return EndAttempt();
  Phase = nsAskManual;
}

void TNetSetF::ManualAnswer(bool yes) {
  if (Phase != nsAskManual) return;
  if (!yes) return EndAttempt();
  // Offers the address that just failed, but keeps one typed in an earlier manual attempt.
  if (ManualAddress.empty()) ManualAddress = HostAddress();
  ManualReport.clear();
  Phase = nsManual;
}

void TNetSetF::ManualConnect() {
  if (Phase != nsManual) return;
  // An empty address keeps the manual form open; passing it to StartJoin would end the attempt.
  if (ManualAddress.empty()) {
    ManualReport = kNoAddress;
    return;
  }
  ManualReport.clear();
  Report.clear();
  StartJoin(text::TypedAscii(ManualAddress), ParsePortAnswer(ManualPort), true);
}

void TNetSetF::ManualCancel() {
  if (Phase != nsManual) return;
  ManualReport.clear();
  EndAttempt();
}

void TNetSetF::CanBtnClick() {
  if (Phase == nsConnecting && !host_) {
    s_.CloseSession();  // abandons the join
    NetJoinAsk = 0;
  }
  // EndAttempt sets nsIdle, so nsClosed must be set after it; Finish keeps the same order.
  EndAttempt();
  Phase = nsClosed;
  ModalResult = mrCancel;
}

void TNetSetF::Finish(bool opened) {
  EndAttempt();
  // Without an open session the dialog stays idle for another try, with ModalResult untouched.
  if (!opened) return;
  Phase = nsClosed;
  ModalResult = mrOk;
}

// Leaves Report alone, so the reason for a failure outlasts the attempt until the next one clears
// it.
void TNetSetF::EndAttempt() {
  StBar1.clear();
  SetBusy(false);
  OKBtnEnabled = true;
  Phase = nsIdle;
}

void TNetSetF::SetBusy(bool busy) {
  // EndAttempt also runs when nothing was busy, as on a plain cancel; the service is called only
  // on a real change.
  if (Busy == busy) return;
  Busy = busy;
  s_.ShowBusyCursor(busy);
}

namespace {

class GameServices final : public TNetSetupServices {
 public:
  int32_t RandomHandle(int32_t n) override { return Random(n); }
  std::optional<std::string> SavedName() override { return ReadNetName(); }
  void SaveName(std::string_view name) override { SaveNetName(name); }
  // The fixed entry contains "TCP", the text that OKBtnClick looks for.
  std::vector<std::string> Providers() override { return {"TCP/IP (UDP)"}; }
  bool GetLocalAddress() override { return NetGetLocalAddress(); }
  bool OpenSession(std::string_view name, int32_t port) override {
    return DXPlay != nullptr && DXPlay->Open(name, port);
  }
  bool JoinSession(std::string_view address, int32_t port, std::string_view name) override {
    return DXPlay != nullptr && DXPlay->Join(address, port, name);
  }
  void CloseSession() override {
    if (DXPlay != nullptr) DXPlay->Close();
  }
  bool SessionOpen() override { return NetSessionIsOpen(); }
  bool SessionJoining() override { return DXPlay != nullptr && DXPlay->Joining(); }
  void PollSession() override {
    if (NetPollSessionEvents) NetPollSessionEvents();
  }
  // Taking the failure leaves an empty one behind, so each is reported once.
  TNetJoinFailure TakeJoinFailure() override { return std::exchange(NetJoinFailure, TNetJoinFailure()); }
  uint32_t NowMs() override { return clk::NowMs(); }
  void ShowMessage(std::string_view text) override { ui::ShowMessageBox(text, "ネット対戦準備ウィンドウ"); }
  void ShowBusyCursor(bool busy) override { gui::ShowBusyCursor(busy); }
};

}  // namespace

TNetSetupServices& GameNetSetupServices() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  static GameServices services;
  return services;
}
