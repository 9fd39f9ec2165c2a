#include "shell/main_window.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <limits>
#include <string>

#include "media/random.h"
#include "media/utils.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/message_box.h"
#include "state/game_state.h"

namespace {

int32_t WrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// Creates a mode object through the factory; an exception counts as a failure, with
// its text as the reason.
template <class T, class Make>
std::unique_ptr<T> TryCreate(Make make, std::string& reason) {
  try {
    auto obj = make();
    if (!obj) reason = "it could not start";
    return obj;
  } catch (const std::exception& e) {
    reason = e.what();
  } catch (...) {
    reason = "it could not start";
  }
  return nullptr;
}

}  // namespace

TForm1* Form1 = nullptr;

TForm1::TForm1(const TWindowServices& services) : s_(services) { Form1 = this; }

TForm1::~TForm1() {
  if (Form1 == this) Form1 = nullptr;
  // FormDestroy
  if (started_ && s_.Net) s_.Net->DelayQueueClear();
  TitleMenus.reset();
  if (BattleManager) {
    BattleManager.reset();
    BattleManagerAlive = 0;
  }
  Story.reset();
  Ending.reset();
  support_.reset();
  renderer_.reset();
  // DDDD1Destroy: the overlay lines go with the window.
  for (auto& line : OverlayStrings) line.clear();
  for (auto& slot : OverlayTexts) slot = TOverlayText{};
}

void TForm1::InitGameState() {
  LastFrameTime = static_cast<int32_t>(s_.Clock->NowMs());
  FramePeriod = 16;
  Paused = 0;
  LimiterOn = 1;
  MovieRecording = 0;
  BmpCounter = 0;
  ::InitGameState();
}

bool TForm1::DDDD1Init() {
  started_ = true;
  // The clock already counts in milliseconds; there is no timer resolution to raise.
  s_.Display->SetMode(Settings.WindowMode, Settings.Fullscreen640 != 0, Settings.WindowVsync != 0);

  std::string reason;
  renderer_ = TryCreate<ISpriteRenderer>([&] { return s_.Factory->CreateRenderer(); }, reason);
  if (!renderer_) {
    ui::ShowMessageBox("The renderer could not start: " + reason, "Kirameth", ui::MessageIcon::Error);
    Terminated = true;
    return false;
  }
  MenuScreen = msTitle;
  if (!CreateTitleMenus()) return false;
  support_ = TryCreate<IBattleSupport>([&] { return s_.Factory->CreateSupport(); }, reason);
  if (!support_) {
    ui::ShowMessageBox("The battle support could not start: " + reason, "Kirameth",
                       ui::MessageIcon::Error);
    Terminated = true;
    return false;
  }
  Story.reset();
  Ending.reset();

  s_.Display->Clear();
  s_.Display->Present();
  s_.Display->Clear();

  ApplyPadMap();
  InitCosinTable();
  InitGameState();

  LoadSvDat();

  for (int32_t i = 0; i < kOverlaySlots; ++i) {
    OverlayTexts[i] = TOverlayText{};
    OverlayStrings[i].clear();
  }
  if (s_.Sound) s_.Sound->DetachChannels(0, 7);
  return true;
}

// ---------------------------------------------------------------------------
// One pass

void TForm1::AppIdle() {
  IdleWaitMs = 0;
  // 1. Waiting for a guest before any network battle: the notice, at the frame rate.
  // Nothing clears the picture, so each pass lays the notice over the last one and its
  // soft edges fill in; after kNoticeSettlePasses the notice no longer changes, and the
  // loop waits for the next event (a guest, a key) with that picture.
  if (WaitingForGuest && !NetBattle) {
    if (noticePasses_ >= kNoticeSettlePasses) {
      IdleWaitMs = kWaitForEvent;
      return;
    }
    noticePasses_ += 1;
    DrawStandingFrame();
    DrawTextNow(10, 200, 9, kWaitingForGuestText);
    s_.Display->Present();
    Pace();
    return;
  }
  noticePasses_ = 0;

  // 2. Network stall.
  bool ownFrame = false;  // a frame of this PC's own, none of the host's behind it
  if (!NetBattle) selectOpening_ = false;
  if (NetBattle) {
    if (NetRole == nrHost) {
      if (NetLagCount < std::numeric_limits<int32_t>::max()) NetLagCount += 1;
      if (NetLagCount > NetLagLimit) {
        DrawStandingFrame();
        if (NetLagCount > NetLagLimit + 20) DrawTextNow(45, 24, 9, kHostLagText);
        s_.Display->Present();
        return Stall();
      }
    }
    NetSkipFrame = (NetFrame % 2 == 0 && NetLowPrecision == 1) ? 1 : 0;
    if (NetRole == nrOpponent && !NetSkipFrame) {
      if (NetQueueLength == 0) return Stall();
      if (s_.Net) s_.Net->SendLocalInput();
    }
    if (NetRole == nrSpectator && !NetSkipFrame && NetQueueLength == 0) {
      ownFrame = SelectOpeningDue();
      if (!ownFrame) {
        // A spectator whose battle lost a player ends it and goes back to waiting; the
        // pass then runs the way back to the character select, and the passes after
        // it the select's own frames, until the screen stands.
        Stall();
        const uint32_t stalled = s_.Clock->NowMs() - stallSince_;
        if (!(s_.Net && s_.Net->EndLostWatch(stalled))) {
          // Another pass changes nothing until the host's next message comes (or a
          // player who left is due to end the watching): the loop waits for it.
          if (s_.Net) IdleWaitMs = std::max<uint32_t>(s_.Net->LostWatchDueInMs(stalled), 1);
          return;
        }
        if (BattleRunning == 1 || Scene != scBattleToMenu) return;
        selectOpening_ = true;
        ownFrame = true;
      }
      IdleWaitMs = 0;
    }
  }
  stalled_ = false;
  // The frame before this one was not drawn and the loop did not stop on it: its
  // sprites go unseen before this frame's logic queues its own.
  if (frameUndrawn_) {
    frameUndrawn_ = false;
    renderer_->Clear();
  }

  // 3. Counters. A frame of the spectator's own leaves NetFrame, whose parity keeps
  // it in step with the host's skip frames.
  FrameCounter = WrapAdd(FrameCounter, 1);
  if (!ownFrame) NetFrame = WrapAdd(NetFrame, 1);
  // A frame of the spectator's own reads no player's input: with its queue empty the
  // players would repeat the last input they had (the battle's), and the select,
  // once its opening has played, would move a cursor or pick a fighter with it.
  const bool standing = ownFrame && TitleMenus && TitleMenus->OpeningPlayed();
  if (ownFrame && support_) {
    support_->ClearController(1);
    support_->ClearController(2);
  }

  // 4. Logic.
  if (BattleRunning == 1) {
    if (BattleManager) BattleManager->Step();
    if (NetBattle && NetRole == nrHost && !NetSkipFrame && s_.Net) s_.Net->SendInputs(1, 2);
  } else {
    PerformScene();
    if (support_) support_->TickCooldowns();
  }
  if (s_.Sound) s_.Sound->TickChannels();
  if (Terminated) return;

  bool draw = true;
  // 5. Catch-up of guests and spectators.
  if (NetBattle && NetRole != nrHost && !NetSkipFrame && !ownFrame) {
    if (s_.Net) s_.Net->DelayQueuePop();
    if ((NetQueueLength > 10 && (FrameCounter & 7) != 7) ||
        (NetQueueLength > 0 && NetQueueLength <= 10 && (FrameCounter & 3) != 3))
      draw = false;
  }
  // 6. Thirty frames a second.
  if (draw && Settings.Fps30 == 1 && (FrameCounter & 2) == 0) draw = false;

  if (draw) {
    // 7. Drawing.
    DrawFrame(true);
    s_.Display->Present();
    // The select's opening is over once a frame of the screen as it stands after it
    // (the opening's bands gone) is shown; the spectator then waits with that picture.
    if (standing) selectOpening_ = false;
  } else {
    // Not drawn: its sprites are kept until the next frame's logic, so that a loop
    // that stops on this frame (stalled or paused) shows it.
    frameUndrawn_ = true;
  }

  // 8. Pacing.
  Pace();
}

void TForm1::DrawFrame(bool onTime) {
  renderer_->Flush();
  if (BattleRunning == 1) {
    if (TestMode) AddOverlayText(2, 117, 27, 9, 0x00FFFFFF, 0x00444400, "testmode");
    if (MovieRecording) {
      AddOverlayText(2, 117, 27, 9, 0x0099DDDD, 0x00004444, "Movie Rec");
      if (onTime && (FrameCounter & 1)) SaveFrameBitmap();
    }
  }
  if (WaitingForGuest) {
    std::string text = NetRole == nrHost ? std::string("通信中..il")
                                         : "遅延値： " + std::to_string(NetQueueLength);
    AddOverlayText(1, 15, 224, 9, 0x00FFFFFF, 0x00225500, text);
  }
  DrawOverlayTexts();
}

bool TForm1::DrawStandingFrame() {
  if (!frameUndrawn_) return false;
  frameUndrawn_ = false;
  DrawFrame(false);
  return true;
}

void TForm1::Pace() {
  bool wait = NetBattle ? (NetRole == nrHost || NetQueueLength <= 0) : LimiterOn != 0;
  if (wait) {
    // Sleeps through the frame but its last millisecond, then waits for the clock's
    // tick that ends the period: no core is burnt on the wait.
    const uint32_t since = static_cast<uint32_t>(LastFrameTime);
    const uint32_t period = static_cast<uint32_t>(FramePeriod);
    for (;;) {
      const uint32_t elapsed = s_.Clock->NowMs() - since;
      if (elapsed >= period) break;
      const uint32_t left = period - elapsed;
      if (left > 1) s_.Clock->SleepMs(left - 1);
      else s_.Clock->SleepToNextMs();
    }
  }
  LastFrameTime = static_cast<int32_t>(s_.Clock->NowMs());
}

bool TForm1::SelectOpeningDue() {
  // Not once the host's play is followed again, nor off the select (Esc).
  if (selectOpening_ &&
      !(SpectatorRoomState > 0 && BattleRunning == 0 && Scene == scMenus && MenuScreen == msCharSelect && TitleMenus))
    selectOpening_ = false;
  return selectOpening_;
}

void TForm1::Stall() {
  if (DrawStandingFrame()) s_.Display->Present();
  if (!stalled_) {
    stalled_ = true;
    stallSince_ = s_.Clock->NowMs();
  }
  IdleWaitMs = static_cast<uint32_t>(FramePeriod);
}

void TForm1::PerformScene() {
  switch (Scene) {
    case scMenus:
      if (TitleMenus) TitleMenus->Update();
      break;
    case scStartStory: EnterStory(); break;
    case scStartBattle: EnterBattle(); break;
    case scStory:
      if (Story) Story->Update();
      break;
    case scBattleToMenu: ReturnToMenu(); break;
    case scBattleToMenuClose: ReturnToMenuOffline(); break;
    case scStoryBattleOver: ReturnToStory(); break;
    case scLeaveStory: LeaveStory(); break;
    case scStartStoryBattle: EnterStoryBattle(); break;
    case scStartEnding: EnterEnding(); break;
    case scEnding:
      if (Ending) Ending->Update();
      break;
    case scEndingOver: LeaveEnding(); break;
    default: break;  // nothing: empty frames until something sets Scene
  }
}

// ---------------------------------------------------------------------------
// Transitions

void TForm1::StopAllSounds() {
  if (support_) support_->StopAllSounds();
}

void TForm1::ClearRenderer() {
  frameUndrawn_ = false;
  if (renderer_) renderer_->Clear();
}

bool TForm1::CreateTitleMenus() {
  std::string reason;
  TitleMenus.reset();
  TitleMenus = TryCreate<ITitleMenus>(
      [&] { return MenuScreen == msTitle ? s_.Factory->CreateTitle() : s_.Factory->CreateCharSelect(); },
      reason);
  if (TitleMenus) return true;
  ui::ShowMessageBox("The title menus could not start: " + reason, "Kirameth", ui::MessageIcon::Error);
  Terminated = true;
  return false;
}

void TForm1::FallBackToMenus(std::string_view what, std::string_view reason) {
  logging::Line("Kirameth: the " + std::string(what) + " could not start (" + std::string(reason) +
                "); back to the menus");
  if (BattleManager) {
    BattleManager.reset();
    BattleManagerAlive = 0;
  }
  BattleRunning = 0;
  Ending.reset();
  if (what != "battle") {
    // Every story mode fails back to the title menus; the story ends with it.
    Story.reset();
    MenuScreen = msTitle;
  }
  if (NetBattle && s_.Net && s_.Net->SessionOpen()) s_.Net->CloseSession();
  StopAllSounds();
  ReplayPlayback = 0;
  Scene = scMenus;
  ClearRenderer();
  if (!TitleMenus) CreateTitleMenus();
}

void TForm1::EnterBattle() {
  if (NetBattle && NetRole == nrHost && s_.Net) {
    s_.Net->SendBattleStart();
    s_.Net->SendInputs(1, 2);
  }
  StopAllSounds();
  TitleMenus.reset();
  ClearRenderer();
  std::string reason;
  if (NetBattle && NetRole != nrHost && s_.Net) {
    // The host's stage: a spectator's own stage counter need not be in step.
    int32_t stage = s_.Net->TakeHostStage();
    if (stage >= 0) Selection.Stage = BattleInfo.StageKind = static_cast<uint8_t>(stage);
  }
  BattleManager = TryCreate<IBattleManager>([&] { return s_.Factory->CreateBattle(); }, reason);
  if (!BattleManager) return FallBackToMenus("battle", reason);
  BattleManagerAlive = 1;
  BattleRunning = 1;
  Scene = scBattleToMenu;
  if (!(NetBattle && NetRole != nrHost)) RoundsToWinMatch = WinsPerMatchInRange();
  ClearRenderer();
  FrameCounter = 0;
  if (s_.Sound) s_.Sound->PlayBattleBgm();
}

void TForm1::ReturnToMenu() {
  Story.reset();
  if (support_) {
    support_->ClearController(1);
    support_->ClearController(2);
  }
  if (!NetBattle || NetRole == nrHost) {
    RandomPick[1] = static_cast<int16_t>(Random(8));
    RandomPick[2] = static_cast<int16_t>(Random(8));
    if (NetBattle && s_.Net) {
      s_.Net->SendBattleEnd();
      s_.Net->SendInputs(1, 2);
    }
  }
  StopAllSounds();
  bool titleUp = CreateTitleMenus();  // made before the battle objects go
  BattleManager.reset();
  BattleManagerAlive = 0;
  if (!titleUp) return;
  Scene = scMenus;
  ClearRenderer();
  ReplayPlayback = 0;
}

void TForm1::ReturnToMenuOffline() {
  MenuScreen = msTitle;
  if (s_.Net && s_.Net->SessionOpen()) s_.Net->CloseSession();
  ReturnToMenu();
}

void TForm1::ReturnToStory() {
  StopAllSounds();
  BattleManager.reset();
  BattleManagerAlive = 0;
  Scene = scStory;
  ClearRenderer();
  ReplayPlayback = 0;
}

void TForm1::EnterStory() {
  StopAllSounds();
  TitleMenus.reset();
  MatchStats.Matches = 0;
  for (int p = 1; p <= 2; ++p) {
    MatchStats.Wins[p] = 0;
    MatchStats.Streak[p] = 0;
  }
  for (auto& n : MatchStats.MoveUse) n = 0;
  std::string reason;
  Story = TryCreate<IStoryMode>([&] { return s_.Factory->CreateStory(); }, reason);
  if (!Story) return FallBackToMenus("story", reason);
  Scene = scStory;
  ClearRenderer();
}

void TForm1::LeaveStory() {
  StopAllSounds();
  Story.reset();
  Scene = scMenus;
  ClearRenderer();
  CreateTitleMenus();
}

void TForm1::EnterStoryBattle() {
  FrameCounter = 0;
  BattleInfo.StartCharge = 500;
  std::string reason;
  BattleManager = TryCreate<IBattleManager>([&] { return s_.Factory->CreateBattle(); }, reason);
  if (!BattleManager) return FallBackToMenus("story battle", reason);
  BattleManagerAlive = 1;
  BattleRunning = 1;
  Scene = scStoryBattleOver;
  ClearRenderer();
  if (Story) {
    BattleManager->SetHP(1, Story->Life1());
    BattleManager->SetHP(2, Story->Life2());
  }
}

void TForm1::EnterEnding() {
  std::string reason;
  const Tstory* story = Story ? Story->Object() : nullptr;
  Ending = TryCreate<IEndingMode>([&] { return s_.Factory->CreateEnding(story); }, reason);
  if (!Ending) return FallBackToMenus("ending", reason);
  Scene = scEnding;
}

void TForm1::LeaveEnding() {
  Ending.reset();
  Scene = scStory;
}

// ---------------------------------------------------------------------------
// Keys

void TForm1::FormKeyDown(WindowKey key, bool shift) {
  switch (key) {
    case WindowKey::Escape:
      if (support_) {
        support_->ClearController(1);
        support_->ClearController(2);
      }
      if (BattleRunning == 1) {
        BattleRunning = 0;
        if (Scene == scStoryBattleOver) Scene = scBattleToMenuClose;
        if (NetBattle && s_.Net && s_.Net->SessionOpen()) s_.Net->CloseSession();
      } else if (TitleMenus && MenuScreen == msCharSelect) {
        TitleMenus->EnterTitle();
      } else {
        FormClose();
      }
      break;
    case WindowKey::Enter: SaveSnapshot(); break;
    case WindowKey::Space:
      Paused = Paused ? 0 : 1;
      // Paused on a frame that was not drawn: that frame is the one shown meanwhile.
      if (Paused && DrawStandingFrame()) s_.Display->Present();
      break;
    // Ctrl pressed while Shift is held; Shift pressed while Ctrl is held is no key here.
    case WindowKey::Control:
      if (shift) LimiterOn = LimiterOn ? 0 : 1;
      break;
    case WindowKey::F1:
      if (shift) {
        switch (FramePeriod) {
          case 16: FramePeriod = 32; break;
          case 32: FramePeriod = 64; break;
          case 64: FramePeriod = 128; break;
          default: FramePeriod = 16; break;
        }
      }
      break;
    case WindowKey::F2:
      if (shift) {
        TestMode = TestMode ? 0 : 1;
      } else {
        TrainingOptions.Mode += 1;
        if (TrainingOptions.Mode > 2) TrainingOptions.Mode = 0;
      }
      break;
    case WindowKey::F3:
      if (Settings.AllowBmpOutput) MovieRecording = MovieRecording ? 0 : 1;
      break;
    default: break;
  }
}

// ---------------------------------------------------------------------------
// Text and pictures

void TForm1::DrawTextNow(int32_t x, int32_t y, int32_t size, std::string_view text) {
  ITextCanvas* canvas = s_.Display->OpenCanvas();
  if (!canvas) return;
  canvas->TextOut(x, y, size, true, 0x00000000, text);
  canvas->TextOut(x + 1, y + 2, size, true, 0x00FFFFFF, text);
  s_.Display->CloseCanvas();
}

void TForm1::DrawOverlayTexts() {
  ITextCanvas* canvas = s_.Display->OpenCanvas();
  if (!canvas) return;  // the texts stay queued
  for (int32_t i = 0; i < kOverlaySlots; ++i) {
    TOverlayText& t = OverlayTexts[i];
    if (t.Style <= 0) continue;
    bool bold = t.Style == 2;
    t.Style = 0;
    canvas->TextOut(t.X + 1, t.Y + 1, t.Size, bold, t.ShadowColor, OverlayStrings[i]);
    canvas->TextOut(t.X, t.Y, t.Size, bold, t.Color, OverlayStrings[i]);
  }
  s_.Display->CloseCanvas();
}

void TForm1::ApplyPadMap() {
  if (!s_.Pads) return;
  for (int p = 1; p <= 2; ++p) s_.Pads->SetPadButtons(p, KeyBindings[p].PadButtons);
}

void TForm1::SaveFrameBitmap() {
  char name[32];
  std::snprintf(name, sizeof name, "bmps/%.5d.bmp", BmpCounter);
  std::string path = files::Resolve(files::Join(ExeDir, name));
  if (!s_.Display->SaveBitmap(path)) {
    MovieRecording = 0;
    logging::Once("frame-bitmap", "Kirameth: cannot save the frame bitmap " + path +
                                      "; frame recording stopped");
    return;
  }
  BmpCounter += 1;
}

void TForm1::SaveSnapshot() {
  std::string path = files::Resolve(files::Join(ExeDir, "snap.bmp"));
  if (!s_.Display->SaveBitmap(path)) logging::Line("Kirameth: cannot save the snapshot " + path);
}

// ---------------------------------------------------------------------------

void RunMessageLoop(TForm1& form, IEventPump& events, int64_t maxPasses) {
  int64_t passes = 0;
  while (!form.Terminated) {
    events.PumpEvents(form, form.Paused != 0 ? kWaitForEvent : form.IdleWaitMs);
    form.IdleWaitMs = 0;
    if (form.Terminated) break;
    if (form.Paused) continue;
    form.AppIdle();
    if (maxPasses > 0 && ++passes >= maxPasses) break;
  }
}
