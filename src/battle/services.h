// What the fighter base needs from the rest of the game, as small interfaces.
//
// The fighter base calls out for four things: shared effects (the battle driver),
// the frame's input (devices, network queue, replay, computer opponent, training
// dummy), drawing and textures (the renderer and its texture list), and waves and the
// sound channels. Each is reached through one pointer that the owner of the real
// service installs (live_services.h adapts the renderer and the sound component).
// Until then a stand-in answers: no effect, nothing drawn, nothing loaded, and input
// from the standard sources with the computer opponent and the dummy silent; so a
// battle runs without any of them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct TTexture;
class TSurface;

// Shared effects in row 0 of the object table.
class IBattleEffects {
 public:
  virtual ~IBattleEffects() = default;
  // Starts effect `kind` at (x, y) facing `dir`; returns the row-0 slot it took, or
  // −1 when there is none (the row is full, or no battle driver).
  virtual int32_t SpawnEffect(int32_t kind, int32_t x, int32_t y, int32_t dir) = 0;
  // Sets a spawned effect flying at `speed` in direction `angle` (turns).
  virtual void LaunchEffect(int32_t slot, float speed, float angle, float p1, float p2) = 0;
};

// Where a player's input bits come from, and what is done with them.
class IInputSources {
 public:
  virtual ~IInputSources() = default;
  virtual void ReadDeviceInput(int32_t p) = 0;
  virtual void ReadNetInput(int32_t p) = 0;
  virtual void ReadReplayInput(int32_t p) = 0;
  virtual void ThinkCpu(int32_t p) = 0;
  virtual void TrainingDummyInput(int32_t p) = 0;
  // Turns the input bits of p into keys, axes and button hold counts.
  virtual void DecodeInput(int32_t p) = 0;
};

// Sprite queue and texture list.
class IBattleCanvas {
 public:
  virtual ~IBattleCanvas() = default;
  virtual void Draw(TTexture* tex, uint32_t colour, float srcL, float srcT, float srcR, float srcB,
                    float cx, float cy, float scaleX, float scaleY, float angle, int32_t blend,
                    int32_t layer, uint8_t bilinear) = 0;
  virtual void FillRect(uint32_t colour, int32_t blend, float x1, float y1, float x2, float y2,
                        int32_t layer) = 0;
  // Unscaled, top-left corner at (x, y); dir −1 mirrors it in place. Point sampling.
  virtual void DrawAt(TTexture* /*tex*/, uint32_t /*colour*/, float /*srcL*/, float /*srcT*/, float /*srcR*/,
                      float /*srcB*/, float /*x*/, float /*y*/, float /*dir*/, int32_t /*blend*/,
                      int32_t /*layer*/) {}
  // As Draw, with the top edge moved by −skew and the bottom edge by +skew pixels.
  virtual void DrawSkew(TTexture* /*tex*/, uint32_t /*colour*/, float /*srcL*/, float /*srcT*/, float /*srcR*/,
                        float /*srcB*/, float /*cx*/, float /*cy*/, float /*skew*/, float /*scaleX*/,
                        float /*scaleY*/, float /*angle*/, int32_t /*blend*/, int32_t /*layer*/,
                        uint8_t /*bilinear*/) {}
  // Texel corners (u, v) and screen corners (x, y): top-left, top-right, bottom-left,
  // bottom-right.
  virtual void DrawQuad(TTexture* /*tex*/, uint32_t /*colour*/, const float (&/*u*/)[4], const float (&/*v*/)[4],
                        const float (&/*x*/)[4], const float (&/*y*/)[4], int32_t /*blend*/, int32_t /*layer*/,
                        uint8_t /*bilinear*/) {}
  // Copies w × h pixels from (srcX, srcY) of a surface straight onto the picture at
  // (x, y), opaque and before every queued sprite (the stage's far background).
  virtual void Blit(const TSurface& /*surface*/, int32_t /*srcX*/, int32_t /*srcY*/, int32_t /*w*/,
                    int32_t /*h*/, int32_t /*x*/, int32_t /*y*/) {}
  // A shared texture from an archive entry, or nullptr.
  virtual TTexture* LoadTextureFromArchive(const std::string& archive, const std::string& entry,
                                           const std::string& paletteEntry) = 0;
  // The same in the colour-premultiplied form (for the screen and additive blends).
  virtual TTexture* LoadPremultipliedFromArchive(const std::string& archive, const std::string& entry,
                                                 const std::string& paletteEntry) {
    return LoadTextureFromArchive(archive, entry, paletteEntry);
  }
  // A shared texture from a picture file, or nullptr.
  virtual TTexture* LoadTexture(const std::string& file, const std::string& paletteFile) = 0;
  // Releases one reference; the variable becomes nullptr.
  virtual void FreeTexture(TTexture*& tex) = 0;
};

// One loaded wave.
class IWave {
 public:
  virtual ~IWave() = default;
  virtual int32_t Frequency() const = 0;      // samples per second
  virtual int64_t LengthSamples() const = 0;  // sample frames
};

// Loading waves and playing them on the numbered channels (0 and 1 the voices).
class IBattleSound {
 public:
  virtual ~IBattleSound() = default;
  // nullptr when the file or entry is missing or not a readable wave.
  virtual std::unique_ptr<IWave> LoadWave(const std::string& file) = 0;
  virtual std::unique_ptr<IWave> LoadWaveFromArchive(const std::string& archive, const std::string& entry) = 0;
  // Attaches the wave to the channel, stops it, sets the frequency, rewinds and plays once.
  virtual void PlayOnChannel(int32_t channel, IWave& wave, int32_t frequency) = 0;
  // The wave a channel holds (as PlayOnChannel gave it), nullptr for none; whether the
  // channel is playing; stopping it. The system sounds choose their channel by these.
  virtual const IWave* ChannelWave(int32_t /*channel*/) const { return nullptr; }
  virtual bool ChannelPlaying(int32_t /*channel*/) const { return false; }
  virtual void StopChannel(int32_t /*channel*/) {}
};

extern IBattleEffects* BattleEffects;
extern IInputSources* InputSources;
extern IBattleCanvas* BattleCanvas;
extern IBattleSound* BattleSound;

// Puts the stand-ins back in place of every service.
void ResetBattleServices();
