/*
 * Turns rounds of a match into replay files and back, and keeps the input arrays in step with the
 * fight clock. While recording, a round reset sizes the arrays, StoreReplayInput fills them at
 * FightFrame, AdvanceFightClock grows them, and each finished round is written to a temporary
 * file; SaveReplaySlot then gathers the rounds into a slot. Loading goes through ReadRoundFile and
 * ParseReplayFile, and CommitRound replaces the shared state only after a file has passed.
 * Selection, the two input arrays and FightFrame are the state these routines share.
 */
#include "battle/replay_file.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

#include "battle/gauge_limits.h"
#include "platform/bytes.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/progress_files.h"

bool ReplayMatchSavable = true;

namespace {

// A p other than 2 selects player 1's array.
std::vector<uint8_t>& ReplayInput(int p) { return p == 2 ? ReplayInputP2 : ReplayInputP1; }

// Only the first reason in a match is logged: once the flag is false, later calls return at once,
// so a failure repeated each frame does not fill the log.
void MarkNotSavable(std::string_view why) {
  if (!ReplayMatchSavable) return;
  ReplayMatchSavable = false;
  logging::Line("replay: " + std::string(why) + "; this match can not be saved");
}

// Seed, controllers, start values and input length are not compared, because they may differ
// between rounds of one match.
bool SameFightersAndStage(const TMatchSetup& a, const TMatchSetup& b) {
  if (a.Stage != b.Stage) return false;
  for (int p = 1; p <= 2; ++p) {
    if (a.Players[p].CharId != b.Players[p].CharId) return false;
    if (a.Players[p].Variant != b.Players[p].Variant) return false;
  }
  return true;
}

// Reads and checks a round file; keeps its bytes in `raw` when asked to.
ReplayLoad ReadRoundFile(std::string_view path, TReplayRound& out, const TMatchSetup* firstRound,
                         std::vector<uint8_t>* raw) {
  if (!files::Exists(path)) return ReplayLoad::Missing;
  // Nothing larger than the longest recording is read into memory.
  constexpr size_t kLargest = kMatchSetupSize + 2 * static_cast<size_t>(kReplayInputCap);
  // The limit is 56 + 2 * 120600 = 241256 bytes, the size of a file at the longest input length.
  files::ReadFailure failure = files::ReadFailure::None;
  std::optional<std::vector<uint8_t>> bytes = files::ReadFile(path, kLargest, &failure);
  TReplayRound round;
  const char* why = nullptr;
  if (!bytes) why = failure == files::ReadFailure::TooLarge ? "larger than any replay" : "can not be read";
  else why = ParseReplayFile(*bytes, round);
  // This comparison runs only after a successful parse, since round.Setup holds nothing from the
  // file until then.
  if (!why && firstRound && !SameFightersAndStage(round.Setup, *firstRound))
    why = "its fighters or stage differ from the first round's";
  if (why) {
    std::string text = "replay: " + std::string(path) + " ignored: " + why;
    logging::Once(text, text);
    return ReplayLoad::Invalid;
  }
  // The parse copied the inputs into round, so the file's bytes can be moved away afterwards.
  out = std::move(round);
  if (raw) *raw = std::move(*bytes);
  return ReplayLoad::Loaded;
}

// Moves the inputs out, so round must not be used for them afterwards. Callers check the file
// first, which keeps Selection and both arrays from ever mixing two rounds.
void CommitRound(TReplayRound& round) {
  Selection = round.Setup;
  ReplayInputP1 = std::move(round.Input[1]);
  ReplayInputP2 = std::move(round.Input[2]);
}

// Also changes the shared Selection: its tag and stage are brought up to date before encoding.
std::vector<uint8_t> EncodeCurrentRound() {
  Selection.FormatTag = kReplayFormatTag;
  Selection.Stage = BattleInfo.StageKind;
  return EncodeReplayFile(Selection, ReplayInputP1, ReplayInputP2);
}

// Replaces a group of files as one: every new file is written under a staging name,
// the files to be replaced or removed are moved aside, the new ones are renamed into
// place and only then are the old ones deleted. On any failure everything is put back
// as it was. `failure` tells what went wrong.
bool ReplaceFiles(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& writes,
                  const std::vector<std::string>& removes, std::string& failure) {
  std::vector<std::string> staged;
  std::vector<std::pair<std::string, std::string>> aside;  // (original, moved-aside name)
  std::vector<std::string> placed;
  // The order matters: placed files go first to free their names, then the old files are renamed
  // back, last moved first, and finally the staging files are deleted.
  auto undo = [&] {
    for (const auto& p : placed) files::Delete(p);
    for (auto it = aside.rbegin(); it != aside.rend(); ++it) files::Rename(it->second, it->first);
    for (const auto& s : staged) files::Delete(s);
  };

  // Nothing that already exists under a final name is touched until every new file has been
  // written in full.
  for (const auto& [path, bytes] : writes) {
    std::string stage = path + ".new";
    if (!files::WriteFileAtomic(stage, bytes)) {
      failure = "can not write " + stage;
      undo();
      return false;
    }
    staged.push_back(stage);
  }
  std::vector<std::string> targets = removes;
  for (const auto& w : writes) targets.push_back(w.first);
  for (const auto& t : targets) {
    // A target that does not exist yet needs no moving aside, and undo then has nothing to restore
    // for it.
    if (!files::Exists(t)) continue;
    std::string real = files::Resolve(t);
    std::string old = real + ".old";
    if (!files::Rename(real, old)) {
      failure = "can not move " + real + " aside";
      undo();
      return false;
    }
    // Recorded only after the rename worked, so undo moves back just what was really moved.
    aside.emplace_back(real, old);
  }
  for (size_t i = 0; i < writes.size(); ++i) {
    // staged[i] belongs to writes[i], because the first loop either added one name for each write,
    // in order, or returned.
    if (!files::Rename(staged[i], writes[i].first)) {
      failure = "can not rename " + staged[i] + " into place";
      undo();
      return false;
    }
    placed.push_back(writes[i].first);
  }
  // The new files are in place by now, so an old file that can not be deleted is only logged and
  // the replacement still counts as done.
  for (const auto& a : aside)
    if (!files::Delete(a.second)) logging::Line("replay: can not delete " + a.second);
  return true;
}

}  // namespace

// Writes 16 bytes: 2 + 1 + 1 + 2 + 2 + 2 + 2 + 4. DecodePlayerSetup must read the same widths in
// the same order, padding included.
void EncodePlayerSetup(ByteWriter& w, const TPlayerSetup& p) {
  w.i16(p.CharId);
  w.u8(p.Variant);
  w.zeros(1);
  w.i16(p.Controller);
  w.i16(p.StartHp);
  w.i16(p.StartCharge);
  w.zeros(2);
  w.i32(p.StartPower);
}

TPlayerSetup DecodePlayerSetup(ByteReader& r) {
  TPlayerSetup p;
  p.CharId = r.i16();
  p.Variant = r.u8();
  r.skip(1);
  p.Controller = r.i16();
  p.StartHp = r.i16();
  p.StartCharge = r.i16();
  r.skip(2);
  p.StartPower = r.i32();
  return p;
}

// The sum is 8 + 4 + 2 * 16 + 4 + 8 = 56 bytes. A change of layout has to be made here, in
// DecodeMatchSetup and in kMatchSetupSize together, as the parser relies on that size.
void EncodeMatchSetup(ByteWriter& w, const TMatchSetup& m) {
  w.u8(m.FormatTag);
  w.u8(m.Stage);
  w.u8(m.Reserved2);
  w.zeros(5);
  w.i32(m.Seed);
  EncodePlayerSetup(w, m.Players[1]);
  EncodePlayerSetup(w, m.Players[2]);
  w.i32(m.InputLength);
  w.zeros(8);
}

TMatchSetup DecodeMatchSetup(ByteReader& r) {
  TMatchSetup m;
  m.FormatTag = r.u8();
  m.Stage = r.u8();
  m.Reserved2 = r.u8();
  r.skip(5);
  m.Seed = r.i32();
  m.Players[1] = DecodePlayerSetup(r);
  m.Players[2] = DecodePlayerSetup(r);
  m.InputLength = r.i32();
  r.skip(8);
  return m;
}

std::vector<uint8_t> EncodeReplayFile(const TMatchSetup& setup, std::span<const uint8_t> p1,
                                      std::span<const uint8_t> p2) {
  const size_t n = setup.InputLength > 0 ? static_cast<size_t>(setup.InputLength) : 0;
  ByteWriter w(kMatchSetupSize + 2 * n);
  EncodeMatchSetup(w, setup);
  for (auto input : {p1, p2}) {
    // Each player's part is exactly n bytes long: with n = 3000, an array of 2990 bytes is
    // followed by 10 zeros, and a longer one is cut at 3000.
    const size_t have = std::min(n, input.size());
    w.bytes(input.first(have));
    w.zeros(n - have);
  }
  return w.take();
}

const char* ParseReplayFile(std::span<const uint8_t> bytes, TReplayRound& out) {
  // The size is checked before decoding, and the length's range before it is used in the size sum
  // below.
  if (bytes.size() < kMatchSetupSize) return "shorter than a replay header";
  ByteReader r(bytes);
  TMatchSetup setup = DecodeMatchSetup(r);
  if (setup.FormatTag != kReplayFormatTag) return "not a replay file";
  if (setup.InputLength < 0 || setup.InputLength > kReplayInputCap) return "input length out of range";
  const size_t n = static_cast<size_t>(setup.InputLength);
  // Exact match, so trailing bytes are refused too: an input length of 3000 needs 56 + 6000 = 6056
  // bytes. This also guarantees that both spans read below exist.
  if (bytes.size() != kMatchSetupSize + 2 * n) return "size does not match its input length";
  if (setup.Stage >= kReplayStageCount) return "unknown stage";
  for (int p = 1; p <= 2; ++p) {
    const TPlayerSetup& ps = setup.Players[p];
    if (ps.CharId < 0 || ps.CharId >= kReplayCharacterCount) return "unknown character";
    if (ps.Controller < -1 || ps.Controller > 5) return "unknown controller type";
    // Start values no fight can have: a life already lost, a meter past the range
    // the gauge step holds it to. (A class's own charge may pass the usual caps.)
    if (ps.StartHp <= 0) return "start life out of range";
    if (ps.StartPower < -MeterLimit || ps.StartPower > MeterLimit) return "start power out of range";
  }
  out.Setup = setup;
  out.Input[0].clear();
  for (int p = 1; p <= 2; ++p) {
    // The reader stands just behind the header, so the first span is player 1's and the second
    // player 2's.
    auto s = r.span(n);
    out.Input[p].assign(s.begin(), s.end());
  }
  return nullptr;
}

ReplayLoad LoadReplayRound(std::string_view path, TReplayRound& out, const TMatchSetup* firstRound) {
  return ReadRoundFile(path, out, firstRound, nullptr);
}

std::string ReplaySlotFileName(int slot, int round) {
  char name[32];
  // The slot is padded to two digits and the round is not: slot 3, round 1 gives rep031.mrd, and
  // slot 12, round 10 gives rep1210.mrd.
  std::snprintf(name, sizeof name, "rep%.2d%d.mrd", slot, round);
  return name;
}

std::string ReplaySlotPath(int slot, int round) { return ReplayDir + ReplaySlotFileName(slot, round); }

std::string TempReplayPath(int round) { return files::ProgressFolder() + "tmprpl" + std::to_string(round); }

std::string ReplayTitle(const TMatchSetup& setup) {
  std::string title;
  for (int p = 1; p <= 2; ++p) {
    const TPlayerSetup& ps = setup.Players[p];
    if (p == 2) title += " vs ";
    // An id outside the table leaves the name blank, which matters for a setup that did not come
    // through ParseReplayFile.
    if (ps.CharId >= 0 && ps.CharId < kReplayCharacterCount) title += CharNameTable[ps.CharId];
    title += ps.Controller == 0 ? std::string("(Man)") : "(Com" + std::to_string(ps.Controller) + ")";
  }
  return title;
}

bool WriteReplayFile(std::string_view path) {
  std::vector<uint8_t> bytes = EncodeCurrentRound();
  if (files::WriteFileAtomic(path, bytes)) return true;
  logging::Line("replay: can not write " + std::string(path));
  return false;
}

bool ReadReplayFile(std::string_view path) {
  TReplayRound round;
  // Selection still describes the round being played here; CommitRound then replaces it with the
  // loaded one.
  if (LoadReplayRound(path, round, &Selection) != ReplayLoad::Loaded) return false;
  CommitRound(round);
  return true;
}

// Reads and checks the whole file, then drops the result, so the shared state stays as it is.
bool ReplaySlotHasRound(int slot, int round) {
  TReplayRound next;
  return LoadReplayRound(ReplaySlotPath(slot, round), next, &Selection) == ReplayLoad::Loaded;
}

bool LoadReplay(std::string_view path) {
  TReplayRound round;
  if (LoadReplayRound(path, round) != ReplayLoad::Loaded) return false;
  CommitRound(round);
  return true;
}

bool ReadReplaySlotTitle(int slot) {
  // Set first so that every failing exit leaves the empty title. ReplayTitleHeader keeps its
  // former value in those cases.
  ReplaySlotTitle = "           -Empty-";
  if (slot < 0 || slot >= kReplaySlotCount) return false;
  TReplayRound round;
  if (LoadReplayRound(ReplaySlotPath(slot, 1), round) != ReplayLoad::Loaded) return false;
  ReplayTitleHeader = round.Setup;
  ReplaySlotTitle = ReplayTitle(round.Setup);
  return true;
}

bool SaveReplaySlot(int slot) {
  auto refuse = [slot](const std::string& why) {
    logging::Line("replay: slot " + std::to_string(slot) + " not saved: " + why);
    return false;
  };
  if (slot < 0 || slot >= kReplaySlotCount) return refuse("no such slot");
  if (!ReplayRecording) return refuse("this match was not recorded");
  if (!ReplayMatchSavable) return refuse("its recording is incomplete");
  const int rounds = RoundNumber;
  if (rounds < 1) return refuse("no round was fought");

  std::vector<std::pair<std::string, std::vector<uint8_t>>> writes;
  // Encoded before the loop because this also sets Selection.Stage, which the loop compares with
  // each earlier round.
  std::vector<uint8_t> last = EncodeCurrentRound();
  // With three rounds fought, rounds 1 and 2 come from their temporary files and are copied byte
  // for byte, while round 3 comes from memory.
  for (int k = 1; k < rounds; ++k) {
    TReplayRound round;
    std::vector<uint8_t> raw;
    if (ReadRoundFile(TempReplayPath(k), round, &Selection, &raw) != ReplayLoad::Loaded)
      return refuse("the file of round " + std::to_string(k) + " is missing or damaged");
    writes.emplace_back(ReplaySlotPath(slot, k), std::move(raw));
  }
  writes.emplace_back(ReplaySlotPath(slot, rounds), std::move(last));

  // Later rounds of an older match: rounds up to 5 always, beyond that as long as
  // they follow on without a gap (playback never reaches past a gap).
  std::vector<std::string> removes;
  // After a two-round match, 3, 4 and 5 are looked at even if one is missing; from 6 on the first
  // missing round ends the search.
  for (int k = rounds + 1; k <= 99; ++k) {
    std::string path = ReplaySlotPath(slot, k);
    bool exists = files::Exists(path);
    if (exists) removes.push_back(path);
    else if (k > 5) break;
  }

  if (!files::CreateFolders(ReplayDir)) return refuse("can not create " + ReplayDir);
  std::string failure;
  if (!ReplaceFiles(writes, removes, failure)) return refuse(failure);
  return true;
}

void ResetReplayRecording(bool newMatch) {
  if (newMatch) ReplayMatchSavable = true;
  // Without recording the arrays are left alone, so inputs loaded for playback survive the round
  // reset.
  if (!ReplayRecording) return;
  Selection.InputLength = kReplayInputStart;
  ReplayInputP1.assign(kReplayInputStart, 0);
  ReplayInputP2.assign(kReplayInputStart, 0);
}

void AdvanceFightClock() {
  if (!FightClockOn) return;
  // The test comes before the step, so the clock comes to rest at 120001, one above the cap.
  if (FightFrame <= kFightFrameCap) ++FightFrame;
  // Keeps a margin of ten frames: with 3000 entries, frame 2990 still returns here, and frame 2991
  // grows the arrays to 3600 or ends a playback.
  if (FightFrame + 10 <= Selection.InputLength) return;
  if (ReplayRecording) {
    // Growth is allowed up to a length of 120000, which gives 120600. Starting from 3000, that is
    // enough even for the clock's last value, as 120001 + 10 is below it.
    if (Selection.InputLength > kReplayInputCap - kReplayInputGrowth) {
      MarkNotSavable("the fight outgrew the recording");
      return;
    }
    Selection.InputLength += kReplayInputGrowth;
    // The length in Selection and both array sizes must change together, since the encoder writes
    // InputLength bytes for each player.
    ReplayInputP1.resize(static_cast<size_t>(Selection.InputLength), 0);
    ReplayInputP2.resize(static_cast<size_t>(Selection.InputLength), 0);
  } else if (ReplayPlayback) {
    FightClockOn = 0;
  }
}

void StoreReplayInput(int p, uint8_t input) {
  std::vector<uint8_t>& inputs = ReplayInput(p);
  // The negative test has to come before the cast, which would turn such a frame into a huge
  // index.
  if (FightFrame < 0 || FightFrame > kFightFrameCap || static_cast<size_t>(FightFrame) >= inputs.size()) {
    MarkNotSavable("the fight ran past the recording's end");
    return;
  }
  inputs[static_cast<size_t>(FightFrame)] = input;
}

uint8_t ReplayInputAt(int p, int32_t frame) {
  const std::vector<uint8_t>& inputs = ReplayInput(p);
  if (frame < 0 || static_cast<size_t>(frame) >= inputs.size()) return 0;
  return inputs[static_cast<size_t>(frame)];
}

bool SaveTempReplayRound(int round) {
  // A lost round spoils the whole match, because SaveReplaySlot needs every earlier round's file.
  if (WriteReplayFile(TempReplayPath(round))) return true;
  MarkNotSavable("round " + std::to_string(round) + " could not be kept");
  return false;
}
