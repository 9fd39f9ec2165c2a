// TNetSetF: the network set-up dialog. The player picks a handle and a role, then
// hosts the session or joins it by the host's password or address.
//
// The form is plain state: the view draws its fields and passes the player's clicks
// and answers to the handlers below; everything that touches the session, the
// settings file or the clock goes through TNetSetupServices. OK runs as a small state
// machine, because a join completes only later (the session's open event): while it
// waits the view keeps calling Service(), which services the network and runs no game
// frames.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/shell_hooks.h"

// The built-in network handles.
extern const std::array<const char*, 22> kNetHandles;

// A port typed by the player (the port prompt, the manual connection form), read
// leniently: a number from 0 to 65535, spaces round it allowed; 0 (the default port)
// for any other text. What an input method types for the ASCII keys (the full-width
// "４７７３１" of kana input) reads as that ASCII (text::TypedAscii), as the addresses do.
int32_t ParsePortAnswer(std::string_view text);

// The log window's "◇" toggle on `editIP`: exactly 8 characters (no digits, no dots)
// are read as a password and become the dotted address ("IPアドレス" in `label1`); more than 10
// characters holding exactly four numbers separated by single non-digits become the
// password ("接続パスワード"). Anything else changes nothing (false).
bool ToggleIpPassword(std::string& editIP, std::string& label1);

// What the dialog needs from the rest of the game.
class TNetSetupServices {
 public:
  virtual ~TNetSetupServices() = default;
  virtual int32_t RandomHandle(int32_t n) = 0;             // Random(n)
  virtual std::optional<std::string> SavedName() = 0;      // the "Nname" line
  virtual void SaveName(std::string_view name) = 0;
  virtual std::vector<std::string> Providers() = 0;        // the session's transports
  virtual bool GetLocalAddress() = 0;                      // fills LocalAddress
  virtual bool OpenSession(std::string_view name, int32_t port) = 0;
  virtual bool JoinSession(std::string_view address, int32_t port, std::string_view name) = 0;
  virtual void CloseSession() = 0;
  virtual bool SessionOpen() = 0;
  virtual bool SessionJoining() = 0;
  virtual void PollSession() = 0;                          // hands out the session's events
  virtual TNetJoinFailure TakeJoinFailure() = 0;           // why the last join failed
  virtual uint32_t NowMs() = 0;
  virtual void ShowMessage(std::string_view text) = 0;
  virtual void ShowBusyCursor(bool busy) = 0;              // the hourglass over the game's windows
};

// Dialog phases.
constexpr int32_t nsIdle = 0;        // the form waits for the player
constexpr int32_t nsAskPort = 1;     // the port prompt is up
constexpr int32_t nsConnecting = 2;  // a host session opens or a join waits for its answer
constexpr int32_t nsAskManual = 3;   // "try a manual connection?" is up
constexpr int32_t nsManual = 4;      // the manual connection form is up
constexpr int32_t nsClosed = 5;      // the dialog is done (ModalResult says how)

// Modal results.
constexpr int32_t mrNone = 0;
constexpr int32_t mrOk = 1;
constexpr int32_t mrCancel = 2;

// How long a join may wait for the session's answer before the dialog gives up.
constexpr uint32_t kNetJoinWaitMs = 15000;

class TNetSetF {
 public:
  explicit TNetSetF(TNetSetupServices& services) : s_(services) {}
  ~TNetSetF() { SetBusy(false); }
  TNetSetF(const TNetSetF&) = delete;
  TNetSetF& operator=(const TNetSetF&) = delete;

  // Fields, as the view shows and edits them (UTF-8).
  std::string Edit2;           // the handle
  int32_t RGroup1 = 0;         // 0 host, 1 join as player 2, 2 watch
  std::string Edit1;           // the connection path
  bool RadioPass = true;       // Edit1 is a password (else an address)
  int32_t CBox1 = 0;           // 0 high precision, 1 low precision
  bool GBox1Visible = true;    // host settings cover the connection path
  bool OKBtnEnabled = true;
  bool Busy = false;           // the hourglass, from OK until the attempt ends
  std::string StBar1;          // status panel
  std::string Report;          // why the last attempt failed, in the dialog's words
  std::string PortText;        // the port prompt's field: "0" each time it is asked
  std::string ManualAddress;   // the manual connection form
  std::string ManualPort = "0";
  std::string ManualReport;    // what the manual connection form says; it goes with the form
  int32_t Phase = nsIdle;
  int32_t ModalResult = mrNone;

  void FormShow();
  void RGroup1Click(int32_t item);
  // OK, with Shift held or not.
  void OKBtnClick(bool shiftHeld);
  void CanBtnClick();
  // The port prompt: the typed text, or nothing when it was cancelled (port 0).
  void PortAnswer(std::optional<std::string_view> text);
  // The manual-connection question and form.
  void ManualAnswer(bool yes);
  void ManualConnect();
  void ManualCancel();
  // Once per pass of the dialog's loop: services the network while connecting.
  void Service();

  // The joiner's host address as the path is read now ("" when a password is short),
  // what an input method typed for the ASCII keys read as that ASCII.
  std::string HostAddress() const;
  int32_t Port() const { return port_; }

 private:
  void Connect();
  void StartJoin(const std::string& address, int32_t port, bool manual);
  void Finish(bool opened);
  void EndAttempt();
  void SetBusy(bool busy);

  TNetSetupServices& s_;
  int32_t port_ = 0;
  bool manual_ = false;
  bool host_ = false;
  uint32_t joinStart_ = 0;
};

// The services of the running game: the session of the main window (DXPlay), the
// settings file, the game's random generator and the monotonic clock.
TNetSetupServices& GameNetSetupServices();
