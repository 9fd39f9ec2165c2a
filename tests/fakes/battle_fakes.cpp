/*
 * Answers the battle's service calls from data the tests prepare and keeps a record of the calls
 * for later checks. Input goes from Push into a queue per player, from there one byte at a time
 * into PlayerControl, where decoding picks it up. The fixture resets the global state before it
 * installs its own members as the services, and detaches them again at the end.
 */
#include "fakes/battle_fakes.h"

#include "battle/fighter_base.h"
#include "battle/input_sources.h"
#include "media/random.h"
#include "platform/log.h"
#include "state/game_state.h"

// The request is recorded before the search, so a spawn that finds no free slot and returns -1
// still shows in Spawned. With slots 0 and 1 taken, the effect goes into slot 2. Fields not
// assigned here keep what the slot held before.
int32_t RecordingEffects::SpawnEffect(int32_t kind, int32_t x, int32_t y, int32_t dir) {
  Spawned.push_back({kind, x, y, dir});
  for (int32_t slot = 0; slot <= 40; ++slot) {
    TBattleObject& o = BattleObjects[0][slot];
    if (o.Kind != 0) continue;
    o.Kind = kind;
    o.Age = 0;
    o.X = x;
    o.Y = y;
    o.Direction = dir;
    o.Color = 0;
    o.HitsLeft = 0;
    return slot;
  }
  return -1;
}

void RecordingEffects::LaunchEffect(int32_t slot, float speed, float angle, float p1, float p2) {
  Launched.push_back({slot, speed, angle, p1, p2});
}

std::vector<int32_t> RecordingEffects::KindsSpawned() const {
  std::vector<int32_t> kinds;
  for (const auto& e : Spawned) kinds.push_back(e.Kind);
  return kinds;
}

// An empty queue gives 0, meaning all keys released; the last byte is not repeated.
void ScriptedInputSources::ReadDeviceInput(int32_t p) {
  Calls.push_back("device" + std::to_string(p));
  uint8_t bits = 0;
  if (!Script[p].empty()) {
    bits = Script[p].front();
    Script[p].pop_front();
  }
  PlayerControl[p].InputBits = bits;
}

void ScriptedInputSources::DecodeInput(int32_t p) { DecodeInputBits(p); }

void ScriptedInputSources::Push(int32_t p, uint8_t bits, int frames) {
  for (int i = 0; i < frames; ++i) Script[p].push_back(bits);
}

// Inside ScriptedInputSources the member DecodeInput would hide the function that takes a control
// record, so the call is made from this free function.
void DecodeInputBits(int32_t p) { DecodeInput(PlayerControl[p]); }

void RecordingCanvas::Draw(TTexture* tex, uint32_t colour, float srcL, float srcT, float srcR, float srcB,
                           float cx, float cy, float scaleX, float scaleY, float angle, int32_t blend,
                           int32_t layer, uint8_t bilinear) {
  // The values are matched to the fields by position, so their order must follow BattleDrawCall.
  Draws.push_back({tex, colour, srcL, srcT, srcR, srcB, cx, cy, scaleX, scaleY, angle, blend, layer, bilinear});
}

void RecordingCanvas::FillRect(uint32_t colour, int32_t blend, float x1, float y1, float x2, float y2,
                               int32_t layer) {
  Fills.push_back({colour, blend, x1, y1, x2, y2, layer});
}

TTexture* RecordingCanvas::LoadTextureFromArchive(const std::string& archive, const std::string& entry,
                                                  const std::string& paletteEntry) {
  ArchiveRequests.push_back({archive, entry, paletteEntry});
  // Missing must list an archive entry in this joined form, archive, slash, entry.
  return Hand(archive + "/" + entry);
}

TTexture* RecordingCanvas::LoadTexture(const std::string& file, const std::string& paletteFile) {
  LooseRequests.emplace_back(file, paletteFile);
  return Hand(file);
}

TTexture* RecordingCanvas::Hand(const std::string& file) {
  if (Missing.count(file) != 0) return nullptr;
  textures_.push_back(std::make_unique<TTexture>());
  ++Live;
  return textures_.back().get();
}

// Only the count and the caller's pointer change. The texture stays in textures_, so pointers kept
// in Draws remain valid as long as the canvas does.
void RecordingCanvas::FreeTexture(TTexture*& tex) {
  if (tex != nullptr) --Live;
  tex = nullptr;
}

std::unique_ptr<IWave> FakeBattleSound::LoadWave(const std::string& file) {
  auto it = Waves.find(file);
  if (it == Waves.end()) return nullptr;
  return std::make_unique<FakeBattleWave>(it->second.first, it->second.second);
}

std::unique_ptr<IWave> FakeBattleSound::LoadWaveFromArchive(const std::string&, const std::string& entry) {
  return LoadWave(entry);
}

void FakeBattleSound::PlayOnChannel(int32_t channel, IWave&, int32_t frequency) {
  Plays.push_back({channel, frequency});
}

void BattleTest::SetUp() {
  ResetGameState();
  ResetBattleRecords();
  BattleEffects = &effects;
  InputSources = &input;
  BattleCanvas = &canvas;
  BattleSound = &sound;
  RandSeed = 12345;
  logging::ResetOnce();
  // The sink captures this fixture, so TearDown has to replace it before the fixture is destroyed.
  logging::SetSink([this](const std::string& line) { logLines.push_back(line); });
  BattleInfo.StartCharge = 500;
  CameraX = 90;
  CameraY = 160;
  ResetPlayerRecord(1, true, 500, CameraX, CameraY);
  ResetPlayerRecord(2, true, 500, CameraX, CameraY);
}

void BattleTest::TearDown() {
  ResetBattleServices();
  logging::SetSink({});
  for (auto& f : Fighters) f = nullptr;
}
