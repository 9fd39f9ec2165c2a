// The story player: creation, the frame, the interpreter's states, the script and
// text commands, waits, the choice, fades and the registry file.
#include "frontend/story.h"

#include <algorithm>
#include <cstdint>

#include "battle/bsupport.h"
#include "battle/input_sources.h"
#include "battle/records.h"
#include "media/alpha32.h"
#include "platform/bytes.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/progress_files.h"
#include "platform/sound.h"
#include "state/game_state.h"

using story::Op;
using story::TScriptFile;
using story::TScriptLine;

namespace {

constexpr const char* kFirstScript = "FL(m_st.scs,0)";
constexpr uint32_t kTextShadow = 0x664422;
constexpr uint32_t kChoiceBarColor = 0xAA6688BB;
constexpr int32_t kChoiceBarLayer = 210;
constexpr int32_t kFadeLayer = 200;
constexpr int32_t kButtonA = 0, kButtonB = 1, kButtonC = 2, kButtonD = 3;

// Speaker names with their own text colour.
struct SpeakerColor {
  std::string_view Name;
  uint32_t Color;
};
constexpr SpeakerColor kSpeakerColors[] = {
    {"チェイン", 0xFFDDBB}, {"カンナ", 0xAAFFFF}, {"チャコ", 0xFFBBFF},
    {"タカヤ", 0x88AABB},   {"エイゲン", 0xAAFFAA}, {"セルト", 0xFFBBBB},
    {"サラ", 0xFFFF99},     {"ソ－マ", 0xDD44DD},   {"コルネ", 0xFF99FF},
};

bool JustPressed(int32_t button) { return PlayerControl[1].ButtonHold[button] == 1; }

void PlayChoiceSound(IWave* (*pick)(TBsupport&)) {
  if (Bsupport) Bsupport->PlaySystemSound(pick(*Bsupport), 3, 1.0f);
}
IWave* CursorWave(TBsupport& b) { return b.WavePi64.get(); }
IWave* DecideWave(TBsupport& b) { return b.WavePiron.get(); }
IWave* RefuseWave(TBsupport& b) { return b.WaveDeny.get(); }

bool Contains(std::string_view s, char c) { return s.find(c) != std::string_view::npos; }

}  // namespace

namespace {

// What a script line does not carry out as written, told once per line.
void TellStoryLine(const TScriptLine& line, std::string_view what) {
  logging::Once("story:" + line.Text, "Kirameth: story line \"" + line.Text + "\" " + std::string(what));
}

}  // namespace

void StoryLineLeftOut(const TScriptLine& line, std::string_view why) { TellStoryLine(line, std::string(why) + "; left out"); }

// Returns the value held to lo..hi and logs when that changed it: 300 with a range of 0..255 gives
// 255 and a message.
int32_t StoryValueHeld(const TScriptLine& line, std::string_view what, int32_t value, int32_t lo, int32_t hi) {
  const int32_t held = std::clamp(value, lo, hi);
  if (held != value)
    TellStoryLine(line, "sets " + std::string(what) + " " + std::to_string(value) + ", outside " + std::to_string(lo) +
                            ".." + std::to_string(hi) + "; held to " + std::to_string(held));
  return held;
}

int32_t StoryPlaceHeld(const TScriptLine& line, std::string_view what, int32_t value) {
  return StoryValueHeld(line, what, value, -kStoryPlaceLimit, kStoryPlaceLimit);
}

std::optional<std::string> StoryFilePath(std::string_view folder, std::string_view name) {
  const std::string n = files::Normalize(name);
  // Absolute paths and drive letters are refused, as they would bypass the folder; the loop below
  // refuses a ".." part. "a/../b.scs" splits into "a", ".." and "b.scs" and fails, while
  // "a..b.scs" is a single part and passes.
  if (n.empty() || n.front() == '/' || (n.size() > 1 && n[1] == ':')) return std::nullopt;
  size_t start = 0;
  while (start <= n.size()) {
    size_t end = n.find('/', start);
    if (end == std::string::npos) end = n.size();
    if (std::string_view(n).substr(start, end - start) == "..") return std::nullopt;
    start = end + 1;
  }
  return files::Resolve(files::Join(folder, n));
}

// ---------------------------------------------------------------------------
// Creation

Tstory::Tstory() : StoryDir(DataDir + "nov/"), BackSurface(10, 10) {
  StoryRounds = WinsPerMatchInRange();
  OpponentLevel = CpuLevelInRange();
  Program.Lines = story::MakeScriptLines({kFirstScript});
  // Only the first 200 bytes are ever read, whatever the file's size.
  if (auto file = files::FileReader::Open(files::ProgressFileToRead(kStoryRegFile), UINT64_MAX)) {
    // What a short file lacks reads as zeros.
    std::vector<uint8_t> image(kStoryRegFileSize, 0);
    const size_t held = static_cast<size_t>(std::min<uint64_t>(file->Size(), kStoryRegFileSize));
    // When the read fails, RVars keep the values they were created with; none is half filled,
    // since the bytes go to the image first.
    if (file->ReadAt(0, image.data(), held)) {
      ByteReader r(image.data(), image.size());
      for (int32_t& v : RVars) v = r.i32();
      if (held < kStoryRegFileSize)
        logging::Line("Kirameth: reg.dat holds " + std::to_string(held) +
                      " bytes, not 200; the registry variables it lacks start at 0");
    }
  }
  ContinueMode = 1;
  MatchStats.Continues = 0;
}

Tstory::~Tstory() {
  ContinueMode = 0;
  // No queued sprite may refer to a picture released here.
  if (Alpha32) Alpha32->Clear();
  for (TStoryPicture& p : Pictures)
    if (p.Texture && Alpha32) Alpha32->FreeTexture(p.Texture);
  Sound.reset();
}

bool Tstory::Skipping() const { return PlayerControl[1].ButtonHold[kButtonC] > 0; }

// ---------------------------------------------------------------------------
// The frame

void Tstory::Update() {
  // Input comes first so that Skipping and JustPressed answer for this frame in the steps below.
  ReadDeviceInput(1);
  DecodeInput(1);
  if (DDDD) DDDD->ClearPicture(0);
  // Before RunScript, so a wait that ends here lets the script go on within the same frame.
  StepState();
  if (State == stRunning) RunScript();
  DrawTexts();
  DrawPictures();
  // Alpha goes in the top byte: alpha 128 over colour 0x102030 gives 0x80102030. The fill is
  // repeated each frame, so a finished fade stays on screen until its alpha returns to 0.
  if (FadeAlpha != 0 && Alpha32)
    Alpha32->FillRect((static_cast<uint32_t>(FadeAlpha) << 24) | (FadeColor & 0xFFFFFF), BlendAlpha, 0, 0, 320,
                      240, kFadeLayer);
  if (JustPressed(kButtonD)) Scene = scLeaveStory;
}

void Tstory::StepState() {
  switch (State) {
    case stWaitFrames:
      // Zero is noticed on the frame after the count reaches it: WT with 2 goes 2, 1, 0 and
      // resumes on the third step. With the skip button held, 5 goes 5, 3, 1, 0 and resumes on the
      // fourth; the second test keeps the count from passing below 0.
      if (WaitFrames <= 0) {
        State = stRunning;
      } else {
        WaitFrames -= 1;
        if (Skipping() && WaitFrames > 0) WaitFrames -= 1;
      }
      break;
    case stWaitKey:
      if (Skipping() || JustPressed(kButtonA)) State = stRunning;
      break;
    case stTyping: {
      const TStoryText& t = TextSlots[static_cast<size_t>(TypingSlot)];
      // Progress counts 20 units per character, so 10 characters are done at 200. DrawTexts
      // advances it after this test, so the end is seen one frame later. A slot with Style 0 is no
      // longer advanced and would otherwise hold the script for good.
      if (t.Progress >= 20 * t.Length || t.Style == 0) State = KeyAfterTyping == 1 ? stWaitKey : stRunning;
      break;
    }
    case stChoosing: StepChoice(); break;
    case stFading: {
      FadeRemaining -= 1;
      const int64_t rem = std::max(FadeRemaining, 0);
      // Linear mix of start and target by frames left. From 0 to 255 over 4 frames it gives 63,
      // 127, 191 and 255. FadeTotal is not 0 here because Fade enters stFading with a positive
      // count.
      const int64_t alpha = (int64_t{FadeTarget} * (FadeTotal - rem) + int64_t{FadeStart} * rem) / FadeTotal;
      FadeAlpha = static_cast<uint8_t>(std::clamp<int64_t>(alpha, 0, 255));
      if (FadeRemaining <= 0) State = stRunning;
      break;
    }
    default: State = stRunning; break;
  }
}

void Tstory::StepChoice() {
  const TPlayerControl& c = PlayerControl[1];
  // Moves on the first frame of the hold and again at counts 21, 41 and so on, giving a slow
  // repeat.
  if (c.AxisY != 0 && c.AxisYHold % 20 == 1) {
    ChoiceCursor += c.AxisY > 0 ? 1 : -1;
    if (ChoiceCursor >= ChoiceCount) ChoiceCursor = 0;
    if (ChoiceCursor < 0) ChoiceCursor = ChoiceCount - 1;
    PlayChoiceSound(CursorWave);
  }
  if (Alpha32) {
    const float top = static_cast<float>(ChoiceY) + static_cast<float>(ChoiceItemHeight) * ChoiceCursor;
    Alpha32->FillRect(kChoiceBarColor, BlendAlpha, static_cast<float>(ChoiceX), top,
                      static_cast<float>(ChoiceX) + static_cast<float>(ChoiceWidth),
                      top + static_cast<float>(ChoiceItemHeight), kChoiceBarLayer);
  }
  if (JustPressed(kButtonA)) {
    // An item's label is its index from 0, so the second item continues at "#1". The running state
    // set here makes Update call RunScript in this same frame.
    Program.Jump("#" + std::to_string(ChoiceCursor));
    State = stRunning;
    PlayChoiceSound(DecideWave);
  } else if (JustPressed(kButtonB)) {
    if (ChoiceCancel) {
      Program.Jump("#Can");
      State = stRunning;
    } else {
      PlayChoiceSound(RefuseWave);
    }
  }
}

void Tstory::DrawTexts() {
  const int32_t extra = Skipping() ? 100 : 0;
  for (size_t i = 0; i < TextSlots.size(); ++i) {
    TStoryText& t = TextSlots[i];
    if (t.Style == 0) continue;
    const int64_t full = int64_t{20} * t.Length;
    // At speed 10 a character appears every second frame; holding skip adds 100 units, five
    // characters a frame. The sum is made in 64 bits and capped at full, the value the typing test
    // waits for.
    t.Progress = static_cast<int32_t>(std::min<int64_t>(int64_t{t.Progress} + t.Speed + extra, full));
    // A negative speed from a TF line can take Progress below 0, which must not become a huge
    // size_t.
    const size_t shown = static_cast<size_t>(std::max(t.Progress, 0) / 20);
    AddOverlayText(t.Style, t.X, t.Y, t.Size, t.Color, kTextShadow, story::FirstChars(t.Text, shown));
  }
}

// ---------------------------------------------------------------------------
// The interpreter

void Tstory::RunScript() {
  // The cap returns control to the frame when a script jumps in circles without a wait. A line
  // that calls Abandon ends the loop through the flag.
  for (int32_t n = 0; n < kStoryLinesPerFrame && !abandoned_; ++n) {
    std::optional<std::string> stored = Program.Next();
    if (!stored) return;
    if (Execute(story::ParseLine(*stored))) return;
  }
}

// On nullopt the line has already been logged, so callers drop it without a message of their own.
std::optional<int32_t> Tstory::Num(const TScriptLine& line, int32_t index, int32_t def) const {
  std::optional<int32_t> v = story::EvalArg(line.Args[static_cast<size_t>(index)], def, NVars, RVars);
  if (!v) StoryLineLeftOut(line, "names a variable that does not exist");
  return v;
}

void Tstory::Abandon(const std::string& why) {
  logging::Line("Kirameth: the story stops: " + why);
  abandoned_ = true;
  Scene = scLeaveStory;
}

TScriptFile Tstory::ReadScript(std::string_view name) {
  if (auto known = scripts_.find(name); known != scripts_.end()) return known->second;
  TScriptFile f;
  const std::optional<std::string> path = StoryFilePath(StoryDir, name);
  if (!path) {
    f.Outcome = TScriptFile::Result::Refused;
    f.Reason = "the script name \"" + std::string(name) + "\" leaves the story folder";
    return f;
  }
  size_t bytes = 0;
  if (files::Exists(*path)) {
    // A story script is a few kilobytes of text.
    constexpr size_t kMaxScriptFileSize = size_t{1} << 20;
    files::ReadFailure failure = files::ReadFailure::None;
    std::optional<std::vector<uint8_t>> data = files::ReadFile(*path, kMaxScriptFileSize, &failure);
    if (!data) {
      f.Outcome = TScriptFile::Result::Failed;
      f.Reason = *path + " " + files::Describe(failure);
      return f;
    }
    std::optional<std::vector<std::string>> lines = story::ScriptLines(*data);
    if (!lines) {
      f.Outcome = TScriptFile::Result::Failed;
      f.Reason = *path + " is not a story script";
      return f;
    }
    f.Outcome = TScriptFile::Result::Loaded;
    f.Lines = story::MakeScriptLines(std::move(*lines));
    bytes = data->size();
  }
  // Each script is read once per story, a missing one looked for once: kept by name
  // while what is kept stays within a script's own cap; past it the older ones go.
  bytes += name.size();
  // The size counted is the file's bytes plus the name's: 3000 bytes under "m_st.scs" add 3008.
  // When the new entry would not fit, the whole store is emptied, not just its oldest part.
  if (scriptBytes_ + bytes > story::kMaxScriptBytes) {
    scripts_.clear();
    scriptBytes_ = 0;
  }
  scripts_.emplace(std::string(name), f);
  scriptBytes_ += bytes;
  return f;
}

// True gives up the rest of this frame, normally because a waiting State was set; false lets
// RunScript take the next line at once.
bool Tstory::Execute(const TScriptLine& line) {
  switch (line.Command) {
    case Op::None:
    case Op::AR: return false;
    case Op::SpeakerA:
    case Op::SpeakerB:
    case Op::TypeLine:
    case Op::TypeLineKey:
    case Op::TS:
    case Op::TC:
    case Op::T0:
    case Op::TF: return Text(line);
    case Op::WT:
    case Op::WK:
    case Op::WJ:
    case Op::IF:
    case Op::IS:
    case Op::FL:
    case Op::FC:
    case Op::RT:
    case Op::FS:
    case Op::FR: return Script(line);
    case Op::FD:
    case Op::FZ: return Fade(line);
    case Op::PF:
    case Op::PR:
    case Op::P0:
    case Op::PA:
    case Op::PP:
    case Op::PW:
    case Op::PS: Picture(line); return false;
    case Op::BG:
    case Op::BZ:
    case Op::SE: MusicAndSound(line); return false;
    case Op::FG: GameValue(line); return false;
    case Op::BT:
    case Op::BS:
    case Op::BH:
    case Op::BA:
    case Op::B0:
    case Op::BQ:
    case Op::IE: return Battle(line);
  }
  return false;
}

// Waits, jumps, the choice, script loading and calls, and the variables.
bool Tstory::Script(const TScriptLine& line) {
  const auto& a = line.Args;
  std::string reason;  // why the last script could not be read
  const story::ScriptReader read = [this, &reason](std::string_view name) {
    TScriptFile f = ReadScript(name);
    reason = f.Reason;
    return f;
  };
  // What a load or call did: a missing script is passed over, a refused one is
  // told, one that cannot be read ends the story.
  auto loaded = [&](TScriptFile::Result result, std::string_view name) {
    switch (result) {
      case TScriptFile::Result::Loaded: started_ = true; break;
      case TScriptFile::Result::Missing:
        // Before any script has loaded there is nothing to go on with, so a missing one ends the
        // story; later the current script continues.
        if (!started_) Abandon("the first script " + std::string(name) + " is missing in " + StoryDir);
        break;
      case TScriptFile::Result::Refused:
        StoryLineLeftOut(line, "names a script outside the story folder");
        break;
      case TScriptFile::Result::Failed: Abandon(reason); break;
    }
  };
  switch (line.Command) {
    case Op::WT: {
      const std::optional<int32_t> frames = Num(line, 0, 1);
      if (!frames) return false;
      WaitFrames = *frames;
      State = stWaitFrames;
      return true;
    }
    case Op::WK: State = stWaitKey; return true;
    case Op::WJ: Program.Jump(a[0]); return false;
    case Op::IF: {
      // The default -1 stands for no number and drops the line silently; a number past the end is
      // logged.
      const std::optional<int32_t> number = Num(line, 1, -1);
      if (!number || *number < 0) return false;
      const std::optional<int32_t> value = Num(line, 3, 0);
      if (!value) return false;
      const bool registry = a[0] == "R";
      if (*number >= (registry ? story::kRegistryVars : story::kStoryVars)) {
        StoryLineLeftOut(line, "names a variable that does not exist");
        return false;
      }
      const int32_t current = registry ? RVars[static_cast<size_t>(*number)] : NVars[static_cast<size_t>(*number)];
      // a[4] is a suffix that lets one script hold several tests: with "7" the jump goes to
      // "#true7" or "#false7".
      Program.Jump((story::CompareIf(current, a[2], *value) ? "#true" : "#false") + a[4]);
      return false;
    }
    case Op::IS: {
      const std::optional<int32_t> x = Num(line, 0, 0), y = Num(line, 1, 0), w = Num(line, 2, 100),
                                   h = Num(line, 3, 20), count = Num(line, 4, 2);
      if (!x || !y || !w || !h || !count) return false;
      ChoiceX = *x;
      ChoiceY = *y;
      ChoiceWidth = *w;
      ChoiceItemHeight = *h;
      // At least one item, because StepChoice wraps to ChoiceCount - 1, which with 0 would put the
      // cursor at -1.
      ChoiceCount = std::max(*count, 1);
      ChoiceCursor = 0;
      ChoiceCancel = a[5] == "Can";
      State = stChoosing;
      return true;
    }
    case Op::FL:
    case Op::FC: {
      const std::optional<int32_t> at = Num(line, 1, 0);
      if (!at) return false;
      if (*at < 0) {
        StoryLineLeftOut(line, "names a negative line");
        return false;
      }
      loaded(line.Command == Op::FL ? Program.Load(a[0], *at, read) : Program.Call(a[0], *at, read), a[0]);
      // False after a load, so the new script's first lines run in this same frame.
      return abandoned_;
    }
    case Op::RT: {
      std::string back;
      // Taken before Return runs and used just for the messages: the last entry with a name wins,
      // as entries may have none.
      for (const story::TCallEntry& e : Program.CallStack)
        if (!e.Name.empty()) back = e.Name;
      const TScriptFile::Result result = Program.Return(read);
      // A missing script is passed over by loaded, but here there would be no caller to go back
      // to, so the story ends.
      if (result == TScriptFile::Result::Missing)
        Abandon("the calling script " + back + " has gone from " + StoryDir);
      else
        loaded(result, back);
      return abandoned_;
    }
    case Op::FS: {
      const std::optional<int32_t> number = Num(line, 0, -1);
      if (!number || *number < 0) return false;
      if (*number >= story::kStoryVars) {
        StoryLineLeftOut(line, "names a variable that does not exist");
        return false;
      }
      // The default operand is 1 for / and %, since 0 would divide by zero.
      const std::optional<int32_t> value = Num(line, 2, a[1] == "/" || a[1] == "%" ? 1 : 0);
      if (!value) return false;
      int32_t& v = NVars[static_cast<size_t>(*number)];
      if (std::optional<int32_t> next = story::ApplyFs(v, a[1], *value)) v = *next;
      return false;
    }
    case Op::FR: {
      const std::optional<int32_t> number = Num(line, 0, -1);
      const std::optional<int32_t> value = Num(line, 1, 0);
      if (!number || !value || *number < 0) return false;
      if (*number >= story::kRegistryVars) {
        StoryLineLeftOut(line, "names a variable that does not exist");
        return false;
      }
      RVars[static_cast<size_t>(*number)] = *value;
      // Written at once, so the value outlasts this story if the file can be written; the
      // constructor reads it back.
      WriteRegFile();
      return false;
    }
    default: return false;
  }
}

void Tstory::WriteRegFile() {
  ByteWriter w(kStoryRegFileSize);
  for (int32_t v : RVars) w.i32(v);
  // Beside the story's scripts when the data folder can be written, else in the
  // player's own folder (under its own "nov/").
  const std::string folder = files::ProgressFolder();
  files::CreateFolders(folder + "nov/");
  const std::string path = files::Resolve(folder + kStoryRegFile);
  if (!files::WriteFileAtomic(path, w.data()))
    logging::Once("story-reg", "Kirameth: cannot write " + path + "; the registry variables are not kept");
}

// ---------------------------------------------------------------------------
// Texts

bool Tstory::ShowText(int32_t slot, int32_t x, int32_t y, std::string_view flags, std::string_view text) {
  // The caller must have checked the slot. Size, colour and speed are not set here: they come from
  // earlier TF, T0 or speaker lines. Returns true when the script has to wait.
  TStoryText& t = TextSlots[static_cast<size_t>(slot)];
  t.Style = Contains(flags, 'B') ? 2 : 1;
  t.X = x;
  t.Y = y;
  t.Text = story::SubstituteText(text, NVars);
  // Counted after the variables are filled in and in characters, not bytes, because Progress and
  // FirstChars work in characters.
  t.Length = static_cast<int32_t>(story::CharCount(t.Text));
  if (!Contains(flags, 'S')) {
    t.Progress = 20 * t.Length;
    // Without S the text stands complete, and K waits only when it is the sole flag; "BK" shows
    // and goes on.
    if (flags == "K") {
      State = stWaitKey;
      return true;
    }
    return false;
  }
  t.Progress = 0;
  if (Contains(flags, 'W')) {
    TypingSlot = slot;
    KeyAfterTyping = Contains(flags, 'K') ? 1 : 0;
    State = stTyping;
    return true;
  }
  // K without W: the script waits for the key while DrawTexts goes on typing.
  if (Contains(flags, 'K')) {
    State = stWaitKey;
    return true;
  }
  return false;
}

bool Tstory::Text(const TScriptLine& line) {
  const auto& a = line.Args;
  auto inRange = [&](int32_t slot) {
    if (slot >= 0 && slot < kStoryTextSlots) return true;
    StoryLineLeftOut(line, "names a text slot that does not exist");
    return false;
  };
  switch (line.Command) {
    case Op::SpeakerA:
    case Op::SpeakerB: {
      const std::optional<int32_t> color = Num(line, 2, 0xFFFFFF);
      if (!color) return false;
      // Two name places: slot 9 at y 170 and slot 10 at y 10. The flag "N" holds none of B, S, W
      // or K, so the name appears at once and the script goes on.
      const bool a9 = line.Command == Op::SpeakerA;
      TStoryText& t = TextSlots[a9 ? 9 : 10];
      t.Size = 11;
      t.Speed = 10;
      t.Color = static_cast<uint32_t>(*color);
      for (const SpeakerColor& s : kSpeakerColors)
        if (s.Name == a[0]) t.Color = s.Color;
      return ShowText(a9 ? 9 : 10, 70, a9 ? 170 : 10, "N", a[0]);
    }
    case Op::TypeLine:
    case Op::TypeLineKey: {
      const std::optional<int32_t> slot = Num(line, 0, 99);
      if (!slot || !inRange(*slot)) return false;
      // Slots 0 to 3 make a block at y 186 to 234; slot 4 starts an upper block at 26, slot 5 is
      // at 42.
      const int32_t y = *slot <= 3 ? 186 + 16 * *slot : 16 * *slot - 38;
      return ShowText(*slot, 70, y, line.Command == Op::TypeLine ? "SW" : "SWK", a[1]);
    }
    case Op::TS: {
      const std::optional<int32_t> slot = Num(line, 0, 99), x = Num(line, 1, 0), y = Num(line, 2, 0);
      if (!slot || !x || !y || !inRange(*slot)) return false;
      return ShowText(*slot, StoryPlaceHeld(line, "x", *x), StoryPlaceHeld(line, "y", *y), a[3], a[4]);
    }
    case Op::TC: {
      const std::optional<int32_t> slot = Num(line, 0, 99);
      // min lets a slot past the end through, since that means clearing several, and refuses
      // negative ones.
      if (!slot || !inRange(std::min(*slot, 0))) return false;
      if (*slot < kStoryTextSlots) {
        TextSlots[static_cast<size_t>(*slot)].Style = 0;
      } else {
        // Slots 9 and 10, the speaker names, are left showing.
        for (int32_t i = 0; i <= 8; ++i) TextSlots[static_cast<size_t>(i)].Style = 0;
      }
      return false;
    }
    case Op::T0:
      // Resets the look of all slots, speaker names included. X, Y, Text and Progress stay and are
      // overwritten by ShowText.
      for (TStoryText& t : TextSlots) {
        t.Style = 0;
        t.Speed = 15;
        t.Size = 10;
        t.Color = 0xFFFFFF;
      }
      return false;
    case Op::TF: {
      const std::optional<int32_t> slot = Num(line, 0, 99), size = Num(line, 1, 11), color = Num(line, 2, 0xFFFFFF),
                                   speed = Num(line, 3, 10);
      if (!slot || !size || !color || !speed || !inRange(*slot)) return false;
      // DrawTexts reads these fields each frame, so text already on show changes too.
      TStoryText& t = TextSlots[static_cast<size_t>(*slot)];
      t.Size = *size;
      t.Color = static_cast<uint32_t>(*color);
      t.Speed = *speed;
      return false;
    }
    default: return false;
  }
}

// ---------------------------------------------------------------------------
// Fades

bool Tstory::Fade(const TScriptLine& line) {
  const std::optional<int32_t> frames = Num(line, 0, 0);
  if (!frames) return false;
  // FZ keeps target 0 and the present FadeColor, so it clears the cover in the colour it was laid
  // in.
  int32_t target = 0;
  if (line.Command == Op::FD) {
    const std::optional<int32_t> color = Num(line, 1, 0), alpha = Num(line, 2, 255);
    if (!color || !alpha) return false;
    FadeColor = static_cast<uint32_t>(*color) & 0xFFFFFF;
    target = std::clamp(*alpha, 0, 255);
  }
  int32_t n = *frames;
  // Skipping halves the length; 1 / 2 is 0 and takes the immediate path below, where the script
  // goes on without a wait.
  if (Skipping()) n /= 2;
  if (n <= 0) {
    FadeAlpha = static_cast<uint8_t>(target);
    return false;
  }
  // Starts from the present alpha, so a fade begun on a half-covered screen does not jump.
  FadeStart = FadeAlpha;
  FadeTarget = target;
  FadeRemaining = FadeTotal = n;
  State = stFading;
  return true;
}
