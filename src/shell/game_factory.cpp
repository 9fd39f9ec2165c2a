/*
 * Joins the main window to the front end and the battle engine through thin adapters, each owning
 * one engine object and passing calls on to it. The factory methods hand ownership to the caller
 * and let a constructor's exception through; TForm1 catches it in TryCreate and reports its text.
 * The support adapter also sets program-wide links, which it undoes when it goes.
 */
#include "shell/game_factory.h"

#include "battle/battle_links.h"
#include "battle/battle_manager.h"
#include "battle/bgd.h"
#include "battle/bsupport.h"
#include "frontend/ending.h"
#include "frontend/net_session.h"
#include "frontend/story.h"
#include "frontend/topd.h"
#include "media/alpha32.h"
#include "platform/sound.h"
#include "shell/main_window.h"

namespace {

class TitleMenus : public ITitleMenus {
 public:
  explicit TitleMenus(std::unique_ptr<TopD> t) : t_(std::move(t)) {}
  void Update() override {
    t_->Update();
    // The Quit item ends the program: the main window closes after this pass.
    if (t_->QuitRequested) {
      // Cleared before the call, so one choice of Quit asks for one close, even if Update runs
      // again.
      t_->QuitRequested = false;
      if (Form1) Form1->FormClose();
    }
  }
  void EnterTitle() override { t_->EnterTitle(); }
  bool OpeningPlayed() const override { return t_->OpeningPlayed(); }

 private:
  std::unique_ptr<TopD> t_;
};

class StoryMode : public IStoryMode {
 public:
  void Update() override { s_.Update(); }
  int32_t Life1() const override { return s_.Life1; }
  int32_t Life2() const override { return s_.Life2; }
  // Points into s_, so the pointer is good only while this adapter lives.
  const Tstory* Object() const override { return &s_; }

 private:
  Tstory s_;
};

class EndingMode : public IEndingMode {
 public:
  explicit EndingMode(const Tstory* story) : e_(story) {}
  void Update() override { e_.Update(); }

 private:
  TedD1 e_;
};

class BattleManager : public IBattleManager {
 public:
  void Step() override { b_.Step(); }
  void SetHP(int32_t player, int32_t hp) override { b_.SetHP(player, hp); }

 private:
  TBmana b_;
};

// The battle support object, with the battle's services linked to the program's
// renderer, texture list and sound component while it lives.
class BattleSupport : public IBattleSupport {
 public:
  explicit BattleSupport(TTextureList* textures) {
    LinkBattleServices(textures, DDSD);
    // On a network joiner the stages run at the host's detail level.
    SetStageDetailSource(&BattleDetailLevel);
    // A constructor that throws gets no destructor call, so the links made above are undone here
    // before the exception goes on.
    try {
      b_ = std::make_unique<TBsupport>();
    } catch (...) {
      SetStageDetailSource(nullptr);
      UnlinkBattleServices();
      throw;
    }
  }
  ~BattleSupport() override {
    // Freed by hand first: left to member destruction, b_ would go after this body and so outlive
    // the links it works with.
    b_.reset();
    SetStageDetailSource(nullptr);
    UnlinkBattleServices();
  }
  void StopAllSounds() override { b_->StopAllSounds(); }
  void ClearController(int32_t p) override { b_->ClearController(p); }
  void TickCooldowns() override { b_->TickCooldowns(); }

 private:
  std::unique_ptr<TBsupport> b_;
};

}  // namespace

std::unique_ptr<ISpriteRenderer> TGameFactory::CreateRenderer() {
  return MakeRenderer ? MakeRenderer() : nullptr;
}

std::unique_ptr<IBattleSupport> TGameFactory::CreateSupport() {
  // A given maker wins; then come the list in Textures, that of Alpha32, and null. Alpha32 is read
  // at this call, so a renderer that is to lend its list must exist by now.
  if (MakeSupport) return MakeSupport();
  // The battle shares the renderer's texture list unless told otherwise.
  TTextureList* textures = Textures ? Textures : (Alpha32 ? &Alpha32->TextureList : nullptr);
  return std::make_unique<BattleSupport>(textures);
}

std::unique_ptr<ITitleMenus> TGameFactory::CreateTitle() {
  return std::make_unique<TitleMenus>(TopD::CreateTitle());
}

std::unique_ptr<ITitleMenus> TGameFactory::CreateCharSelect() {
  return std::make_unique<TitleMenus>(TopD::CreateCharSelect());
}

std::unique_ptr<IStoryMode> TGameFactory::CreateStory() { return std::make_unique<StoryMode>(); }
// The story is null when the window has no story mode running.
std::unique_ptr<IEndingMode> TGameFactory::CreateEnding(const Tstory* story) {
  return std::make_unique<EndingMode>(story);
}
std::unique_ptr<IBattleManager> TGameFactory::CreateBattle() { return std::make_unique<BattleManager>(); }
