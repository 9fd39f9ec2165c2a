// Services for the network set-up form in tests: one that reaches nothing, and the
// game's own (its session, the clock, the pointer) without the settings file and the
// message boxes.
#pragma once

#include <string>
#include <vector>

#include "frontend/net_setup.h"

// Finds one provider and a local address, but opening or joining a session is refused, so a form
// can be driven without any network.
class IdleNetSetupServices : public TNetSetupServices {
 public:
  // The same handle whatever the bound, so that runs repeat exactly.
  int32_t RandomHandle(int32_t) override { return 9; }
  std::optional<std::string> SavedName() override { return std::nullopt; }
  void SaveName(std::string_view) override {}
  std::vector<std::string> Providers() override { return {"TCP/IP"}; }
  bool GetLocalAddress() override { return true; }
  bool OpenSession(std::string_view, int32_t) override { return false; }
  bool JoinSession(std::string_view, int32_t, std::string_view) override { return false; }
  void CloseSession() override {}
  bool SessionOpen() override { return false; }
  bool SessionJoining() override { return false; }
  void PollSession() override {}
  TNetJoinFailure TakeJoinFailure() override { return {}; }
  // The clock stands still: a wait measured by it never runs out.
  uint32_t NowMs() override { return 0; }
  void ShowMessage(std::string_view) override {}
  void ShowBusyCursor(bool) override {}
};

// Passes calls on to the game's services, except that no name is loaded or saved and messages are
// kept in a list.
class QuietGameNetSetupServices final : public TNetSetupServices {
 public:
  // Held by reference, not owned: destroying this object does not call CloseSession, so a session
  // opened through it is not ended here.
  TNetSetupServices& game = GameNetSetupServices();
  std::vector<std::string> messages;
  int32_t RandomHandle(int32_t n) override { return game.RandomHandle(n); }
  // Answers nothing even after SaveName, which drops the name, so a test does not depend on the
  // settings of the machine it runs on.
  std::optional<std::string> SavedName() override { return std::nullopt; }
  void SaveName(std::string_view) override {}
  std::vector<std::string> Providers() override { return game.Providers(); }
  bool GetLocalAddress() override { return game.GetLocalAddress(); }
  bool OpenSession(std::string_view name, int32_t port) override { return game.OpenSession(name, port); }
  bool JoinSession(std::string_view address, int32_t port, std::string_view name) override {
    return game.JoinSession(address, port, name);
  }
  void CloseSession() override { game.CloseSession(); }
  bool SessionOpen() override { return game.SessionOpen(); }
  bool SessionJoining() override { return game.SessionJoining(); }
  void PollSession() override { game.PollSession(); }
  TNetJoinFailure TakeJoinFailure() override { return game.TakeJoinFailure(); }
  uint32_t NowMs() override { return game.NowMs(); }
  // Copied into a string, since the view's text need not outlive the call; the messages stay in
  // the order shown.
  void ShowMessage(std::string_view text) override { messages.emplace_back(text); }
  void ShowBusyCursor(bool busy) override { game.ShowBusyCursor(busy); }
};
