/*
 * Builds the fake mode objects and starts a window over them. The objects write their births,
 * deaths and calls into the factory's journal, and most keep a pointer to the factory, so a script
 * or value that a test changes there takes effect at the next call. The journal and the factory
 * must therefore outlive them; FakeWindow declares its form last, so the form is destroyed first.
 */
#include "fakes/window_fakes.h"

#include <algorithm>
#include <stdexcept>

#include "shell/game_factory.h"
#include "state/game_state.h"

namespace fakes {
namespace {

// Logs its birth and death into the journal.
class Logged {
 public:
  // The entry is built from the member, because the parameter has already been moved from.
  Logged(Journal* j, std::string kind) : journal_(j), kind_(std::move(kind)) {
    journal_->push_back("new " + kind_);
  }
  ~Logged() { journal_->push_back("free " + kind_); }
  Logged(const Logged&) = delete;
  Logged& operator=(const Logged&) = delete;

 protected:
  // The entry is written before the script runs, so whatever the script logs follows it: "story
  // update" comes first, then the script's own entries. An empty script is skipped, as calling it
  // would throw.
  void Run(const std::function<void()>& script, const char* what) {
    journal_->push_back(kind_ + " " + what);
    if (script) script();
  }
  Journal* journal_;
  std::string kind_;
};

class Renderer : public ISpriteRenderer, Logged {
 public:
  explicit Renderer(Journal* j) : Logged(j, "renderer") {}
  void Flush() override { journal_->push_back("flush"); }
  void Clear() override { journal_->push_back("clear"); }
};

class Support : public IBattleSupport, Logged {
 public:
  Support(Journal* j, int32_t* ticks) : Logged(j, "support"), ticks_(ticks) {}
  // Counted in the factory's SupportTicks and not journaled; the count outlives this object and
  // runs on if another is made.
  void TickCooldowns() override { ++*ticks_; }
  void StopAllSounds() override { journal_->push_back("stop sounds"); }
  void ClearController(int32_t p) override { journal_->push_back("clear controller " + std::to_string(p)); }

 private:
  int32_t* ticks_;
};

// Serves as both the title and the character select. Only the kind in the journal differs; both
// run OnTitleUpdate.
class Title : public ITitleMenus, Logged {
 public:
  Title(FakeFactory* f, const char* kind) : Logged(f->journal, kind), f_(f) {}
  void Update() override { Run(f_->OnTitleUpdate, "update"); }
  void EnterTitle() override { journal_->push_back("enter title"); }

 private:
  FakeFactory* f_;
};

class Story : public IStoryMode, Logged {
 public:
  explicit Story(FakeFactory* f) : Logged(f->journal, "story"), f_(f) {}
  void Update() override { Run(f_->OnStoryUpdate, "update"); }
  int32_t Life1() const override { return f_->Life1; }
  int32_t Life2() const override { return f_->Life2; }
  const Tstory* Object() const override { return f_->StoryObject; }

 private:
  FakeFactory* f_;
};

class Ending : public IEndingMode, Logged {
 public:
  explicit Ending(FakeFactory* f) : Logged(f->journal, "ending"), f_(f) {}
  void Update() override { Run(f_->OnEndingUpdate, "update"); }

 private:
  FakeFactory* f_;
};

class Battle : public IBattleManager, Logged {
 public:
  explicit Battle(FakeFactory* f) : Logged(f->journal, "battle"), f_(f) {}
  void Step() override { Run(f_->OnBattleStep, "step"); }
  // HP has three elements, so p must be 0 to 2.
  void SetHP(int32_t p, int32_t hp) override { f_->HP[p] = hp; }

 private:
  FakeFactory* f_;
};

}  // namespace

void FakeNet::DelayQueuePop() {
  journal->push_back("net pop");
  // The pop is journaled even when the queue is empty, but the length stops at 0: 2 becomes 1, and
  // 0 stays 0.
  if (NetQueueLength > 0) NetQueueLength -= 1;
}

void FakeNet::CloseSession() {
  journal->push_back("net close");
  Open = false;
  NetBattle = 0;
  WaitingForGuest = 0;
}

std::unique_ptr<ISpriteRenderer> FakeFactory::CreateRenderer() { return std::make_unique<Renderer>(journal); }
std::unique_ptr<IBattleSupport> FakeFactory::CreateSupport() { return std::make_unique<Support>(journal, &SupportTicks); }
std::unique_ptr<ITitleMenus> FakeFactory::CreateTitle() {
  // A failed creation gives null and leaves no "new" entry. This one flag fails the character
  // select too.
  if (FailTitle) return nullptr;
  return std::make_unique<Title>(this, "title");
}
std::unique_ptr<ITitleMenus> FakeFactory::CreateCharSelect() {
  if (FailTitle) return nullptr;
  return std::make_unique<Title>(this, "char select");
}
std::unique_ptr<IStoryMode> FakeFactory::CreateStory() {
  if (FailStory) return nullptr;
  return std::make_unique<Story>(this);
}
std::unique_ptr<IEndingMode> FakeFactory::CreateEnding(const Tstory* story) {
  // Stored before the failure test, so a test can also see which story a failed ending was asked
  // for.
  EndingStory = story;
  if (FailEnding) return nullptr;
  return std::make_unique<Ending>(this);
}
std::unique_ptr<IBattleManager> FakeFactory::CreateBattle() {
  // Tested before FailBattle, so with both flags set the creation throws.
  if (ThrowBattle) throw std::runtime_error("stage picture missing");
  if (FailBattle) return nullptr;
  return std::make_unique<Battle>(this);
}

void FakeWindow::Start() { Open(Services()); }

bool FakeWindow::Start(TGameFactory& program) {
  // The lambda holds this window's address, so the window must still exist whenever `program`
  // makes a renderer.
  program.MakeRenderer = [this] { return factory.CreateRenderer(); };
  TWindowServices services = Services();
  services.Factory = &program;
  return Open(services);
}

bool FakeWindow::Open(const TWindowServices& services) {
  // On a second start the new form is built before the assignment frees the old one, so two forms
  // exist for a moment.
  form = std::make_unique<TForm1>(services);
  const bool ok = form->DDDD1Init();
  // Drops what starting logged, so that tests see only what follows. The display's counters
  // restart as well, but its Texts and Saved lists and the clock carry on.
  journal.clear();
  display.Clears = display.Presents = 0;
  return ok;
}

// Matches any part of an entry, while Count compares whole entries. With "new title" and "free
// title" in the journal, Entries("title") returns both and Count("title") is 0.
std::vector<std::string> FakeWindow::Entries(const std::string& part) const {
  std::vector<std::string> out;
  for (const auto& e : journal)
    if (e.find(part) != std::string::npos) out.push_back(e);
  return out;
}

size_t FakeWindow::Count(const std::string& entry) const {
  return static_cast<size_t>(std::count(journal.begin(), journal.end(), entry));
}

}  // namespace fakes
