// Test doubles of the main window's services: a clock that moves only when read, a
// display that records what is drawn on it, and a factory whose mode objects log
// when they are made, updated and freed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/main_window.h"
#include "shell/window_services.h"

class TGameFactory;

namespace fakes {

// Every fake writes what happens to it into one journal, so tests can check order.
using Journal = std::vector<std::string>;

class FakeClock : public IFrameClock {
 public:
  uint32_t Now = 1000;
  uint32_t Step = 1;  // each read moves the clock on by this much
  int32_t Reads = 0;
  std::vector<uint32_t> Sleeps;
  int32_t TickWaits = 0;  // waits for the clock's next millisecond
  uint32_t NowMs() override {
    ++Reads;
    // A clock that moves only when slept on still ends a wait that spins on it.
    if (Step == 0 && Reads % 100000 == 0) Now += 1;
    uint32_t t = Now;
    Now += Step;
    return t;
  }
  void SleepMs(uint32_t ms) override { Sleeps.push_back(ms); Now += ms; }
  void SleepToNextMs() override { ++TickWaits; Now += 1; }
};

struct TextCall {
  int32_t X, Y, Size;
  bool Bold;
  uint32_t Color;
  std::string Text;
};

class FakeDisplay : public IGameDisplay, public ITextCanvas {
 public:
  explicit FakeDisplay(Journal* j = nullptr) : journal(j) {}
  Journal* journal;
  int32_t Clears = 0, Presents = 0;
  int32_t Mode = -1;
  bool Fullscreen640 = false, Vsync = false;
  bool CanvasWorks = true;
  bool SaveWorks = true;
  std::vector<std::string> Saved;  // paths of saved pictures, failed ones included
  std::vector<TextCall> Texts;

  void SetMode(int32_t m, bool fs640, bool vsync) override { Mode = m, Fullscreen640 = fs640, Vsync = vsync; }
  void Clear() override { ++Clears; Log("display clear"); }
  void Present() override { ++Presents; Log("present"); }
  bool SaveBitmap(const std::string& path) override {
    Saved.push_back(path);
    Log("save " + path);
    return SaveWorks;
  }
  ITextCanvas* OpenCanvas() override { return CanvasWorks ? this : nullptr; }
  void CloseCanvas() override {}
  void TextOut(int32_t x, int32_t y, int32_t size, bool bold, uint32_t color, std::string_view t) override {
    Texts.push_back({x, y, size, bold, color, std::string(t)});
    Log("text " + std::string(t));
  }

 private:
  void Log(const std::string& s) { if (journal) journal->push_back(s); }
};

class FakeNet : public INetSession {
 public:
  explicit FakeNet(Journal* j) : journal(j) {}
  Journal* journal;
  bool Open = false;
  void SendLocalInput() override { journal->push_back("net local input"); }
  void SendInputs(int32_t a, int32_t b) override {
    journal->push_back("net inputs " + std::to_string(a) + "-" + std::to_string(b));
  }
  void DelayQueuePop() override;
  void DelayQueueClear() override { journal->push_back("net queue clear"); }
  void SendBattleStart() override { journal->push_back("net battle start"); }
  void SendBattleEnd() override { journal->push_back("net battle end"); }
  bool SessionOpen() override { return Open; }
  void CloseSession() override;
  // The host's stage for the next battle (-1 none), taken once.
  int32_t HostStage = -1;
  int32_t TakeHostStage() override {
    int32_t s = HostStage;
    HostStage = -1;
    return s;
  }
  // What EndLostWatch answers, given the stall's length so far.
  std::function<bool(uint32_t)> LostWatch;
  bool EndLostWatch(uint32_t stalledMs) override { return LostWatch && LostWatch(stalledMs); }
  // What LostWatchDueInMs answers (until a message comes, when not set).
  std::function<uint32_t(uint32_t)> LostWatchDue;
  uint32_t LostWatchDueInMs(uint32_t stalledMs) override {
    return LostWatchDue ? LostWatchDue(stalledMs) : kWaitForEvent;
  }
};

class FakeSound : public IGameSound {
 public:
  explicit FakeSound(Journal* j) : journal(j) {}
  Journal* journal;
  void PlayBattleBgm() override { journal->push_back("battle bgm"); }
  void DetachChannels(int32_t a, int32_t b) override {
    journal->push_back("detach " + std::to_string(a) + "-" + std::to_string(b));
  }
};

class FakePads : public IPadMap {
 public:
  uint8_t Buttons[3][4] = {};
  void SetPadButtons(int32_t p, const uint8_t b[4]) override {
    for (int i = 0; i < 4; ++i) Buttons[p][i] = b[i];
  }
};

// Makes fake mode objects. Each logs "new <kind>" and "free <kind>"; updates run the
// test's script for that kind (if any) and log "<kind> update".
class FakeFactory : public IGameFactory {
 public:
  explicit FakeFactory(Journal* j) : journal(j) {}
  Journal* journal;
  bool FailTitle = false, FailStory = false, FailEnding = false, FailBattle = false;
  bool ThrowBattle = false;
  std::function<void()> OnTitleUpdate, OnStoryUpdate, OnEndingUpdate, OnBattleStep;
  int32_t Life1 = 6000, Life2 = 6000;
  int32_t HP[3] = {};  // what the battle manager was told
  int32_t SupportTicks = 0;  // system-sound cooldown ticks of the main window
  const Tstory* StoryObject = nullptr;  // what the fake story gives as its player
  const Tstory* EndingStory = nullptr;  // what the last ending was made with

  std::unique_ptr<ISpriteRenderer> CreateRenderer() override;
  std::unique_ptr<IBattleSupport> CreateSupport() override;
  std::unique_ptr<ITitleMenus> CreateTitle() override;
  std::unique_ptr<ITitleMenus> CreateCharSelect() override;
  std::unique_ptr<IStoryMode> CreateStory() override;
  std::unique_ptr<IEndingMode> CreateEnding(const Tstory* story) override;
  std::unique_ptr<IBattleManager> CreateBattle() override;
};

// A whole window over fakes, started (DDDD1Init) in a fresh game state with a
// temporary executable folder.
struct FakeWindow {
  Journal journal;
  FakeClock clock;
  FakeDisplay display{&journal};
  FakeNet net{&journal};
  FakeSound sound{&journal};
  FakePads pads;
  FakeFactory factory{&journal};
  std::unique_ptr<TForm1> form;

  TWindowServices Services() { return {&clock, &display, &factory, &net, &sound, &pads}; }
  // Makes and starts the window; the journal is emptied afterwards.
  void Start();
  // The same with the program's own mode objects from `program` in place of the
  // fake factory's (the renderer still the fake one); false when the display does
  // not start.
  bool Start(TGameFactory& program);
  // The journal entries that contain `part`, in order.
  std::vector<std::string> Entries(const std::string& part) const;
  size_t Count(const std::string& entry) const;

 private:
  bool Open(const TWindowServices& services);
};

}  // namespace fakes
