// Test doubles of the services the fighter base calls out to, and a fixture that
// puts the battle globals into a fresh round with them installed.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <string>
#include <vector>

#include "battle/fighter_base.h"
#include "battle/records.h"
#include "battle/services.h"
#include "platform/texture.h"

// Input bits of one frame.
constexpr uint8_t inUp = 0x01;
constexpr uint8_t inRight = 0x02;
constexpr uint8_t inLeft = 0x04;
constexpr uint8_t inDown = 0x08;
constexpr uint8_t inA = 0x10;
constexpr uint8_t inB = 0x20;
constexpr uint8_t inC = 0x40;
constexpr uint8_t inD = 0x80;

struct SpawnedEffect {
  int32_t Kind, X, Y, Dir;
  friend bool operator==(const SpawnedEffect&, const SpawnedEffect&) = default;
};

// Takes row-0 slots as the battle driver does (first free of 0..40, else −1) and
// records every spawn and launch.
class RecordingEffects final : public IBattleEffects {
 public:
  int32_t SpawnEffect(int32_t kind, int32_t x, int32_t y, int32_t dir) override;
  void LaunchEffect(int32_t slot, float speed, float angle, float p1, float p2) override;
  std::vector<SpawnedEffect> Spawned;
  struct Launch {
    int32_t Slot;
    float Speed, Angle, P1, P2;
  };
  std::vector<Launch> Launched;
  std::vector<int32_t> KindsSpawned() const;
};

// Feeds scripted input bytes from the devices (one per read) and decodes them the way
// the support object does; the other sources are recorded by name.
class ScriptedInputSources final : public IInputSources {
 public:
  void ReadDeviceInput(int32_t p) override;
  void ReadNetInput(int32_t p) override { Calls.push_back("net" + std::to_string(p)); }
  void ReadReplayInput(int32_t p) override { Calls.push_back("replay" + std::to_string(p)); }
  void ThinkCpu(int32_t p) override { Calls.push_back("cpu" + std::to_string(p)); }
  void TrainingDummyInput(int32_t p) override { Calls.push_back("dummy" + std::to_string(p)); }
  void DecodeInput(int32_t p) override;
  // Queues `frames` frames of `bits` for player p.
  void Push(int32_t p, uint8_t bits, int frames = 1);
  std::deque<uint8_t> Script[3];
  std::vector<std::string> Calls;
};

// Decodes player p's InputBits into keys, axes and hold counts.
void DecodeInputBits(int32_t p);

struct BattleDrawCall {
  const TTexture* Tex;
  uint32_t Colour;
  float L, T, R, B, Cx, Cy, ScaleX, ScaleY, Angle;
  int32_t Blend, Layer;
  uint8_t Bilinear;
};
struct BattleFillCall {
  uint32_t Colour;
  int32_t Blend;
  float X1, Y1, X2, Y2;
  int32_t Layer;
};

// Records the sprite queue; hands out textures for every entry not listed as missing.
class RecordingCanvas final : public IBattleCanvas {
 public:
  void Draw(TTexture* tex, uint32_t colour, float srcL, float srcT, float srcR, float srcB, float cx,
            float cy, float scaleX, float scaleY, float angle, int32_t blend, int32_t layer,
            uint8_t bilinear) override;
  void FillRect(uint32_t colour, int32_t blend, float x1, float y1, float x2, float y2, int32_t layer) override;
  TTexture* LoadTextureFromArchive(const std::string& archive, const std::string& entry,
                                   const std::string& paletteEntry) override;
  TTexture* LoadTexture(const std::string& file, const std::string& paletteFile) override;
  void FreeTexture(TTexture*& tex) override;
  std::vector<BattleDrawCall> Draws;
  std::vector<BattleFillCall> Fills;
  std::set<std::string> Missing;
  int Live = 0;  // textures handed out and not yet freed
  // Every archive entry asked for, with its palette entry, in order.
  struct ArchiveRequest {
    std::string Archive, Entry, Palette;
    friend bool operator==(const ArchiveRequest&, const ArchiveRequest&) = default;
  };
  std::vector<ArchiveRequest> ArchiveRequests;
  // Every loose picture asked for, with its palette picture, in order.
  std::vector<std::pair<std::string, std::string>> LooseRequests;

 private:
  // A texture for `file`, or nullptr when it is listed as missing.
  TTexture* Hand(const std::string& file);
  std::vector<std::unique_ptr<TTexture>> textures_;
};

// Passes everything on to a recording canvas and records the sheets asked for: entry,
// palette entry, premultiplied form.
class SheetLoadRecorder final : public IBattleCanvas {
 public:
  explicit SheetLoadRecorder(RecordingCanvas& inner) : inner_(inner) {}
  void Draw(TTexture* tex, uint32_t colour, float l, float t, float r, float b, float cx, float cy, float sx, float sy,
            float angle, int32_t blend, int32_t layer, uint8_t bilinear) override {
    inner_.Draw(tex, colour, l, t, r, b, cx, cy, sx, sy, angle, blend, layer, bilinear);
  }
  void FillRect(uint32_t colour, int32_t blend, float x1, float y1, float x2, float y2, int32_t layer) override {
    inner_.FillRect(colour, blend, x1, y1, x2, y2, layer);
  }
  TTexture* LoadTextureFromArchive(const std::string& archive, const std::string& entry,
                                   const std::string& palette) override {
    Requests.emplace_back(entry, palette, false);
    return inner_.LoadTextureFromArchive(archive, entry, palette);
  }
  TTexture* LoadPremultipliedFromArchive(const std::string& archive, const std::string& entry,
                                         const std::string& palette) override {
    Requests.emplace_back(entry, palette, true);
    return inner_.LoadTextureFromArchive(archive, entry, palette);
  }
  TTexture* LoadTexture(const std::string& file, const std::string& palette) override {
    return inner_.LoadTexture(file, palette);
  }
  void FreeTexture(TTexture*& tex) override { inner_.FreeTexture(tex); }
  std::vector<std::tuple<std::string, std::string, bool>> Requests;

 private:
  RecordingCanvas& inner_;
};

class FakeBattleWave final : public IWave {
 public:
  FakeBattleWave(int32_t frequency, int64_t samples) : frequency_(frequency), samples_(samples) {}
  int32_t Frequency() const override { return frequency_; }
  int64_t LengthSamples() const override { return samples_; }

 private:
  int32_t frequency_;
  int64_t samples_;
};

// Waves by file or entry name with a known frequency and length; records what plays.
class FakeBattleSound final : public IBattleSound {
 public:
  std::unique_ptr<IWave> LoadWave(const std::string& file) override;
  std::unique_ptr<IWave> LoadWaveFromArchive(const std::string& archive, const std::string& entry) override;
  void PlayOnChannel(int32_t channel, IWave& wave, int32_t frequency) override;
  struct Play {
    int32_t Channel, Frequency;
  };
  std::map<std::string, std::pair<int32_t, int64_t>> Waves;  // name → frequency, samples
  std::vector<Play> Plays;
};

// A fresh round: shared state and records reset, player records as the round reset
// leaves them (player 1 at x 180 facing right, player 2 at 320 facing left), the
// fakes installed, the random seed fixed.
class BattleTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  RecordingEffects effects;
  ScriptedInputSources input;
  RecordingCanvas canvas;
  FakeBattleSound sound;
  std::vector<std::string> logLines;
};

// BattleTest with two fighters of class F made for players 1 and 2.
template <class F>
class FighterPairTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    f1 = std::make_unique<F>(1, 0);
    f2 = std::make_unique<F>(2, 0);
  }
  void TearDown() override {
    f1.reset();
    f2.reset();
    BattleTest::TearDown();
  }
  std::unique_ptr<F> f1, f2;
};
