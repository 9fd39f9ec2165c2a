#include "battle/battle_links.h"

#include <exception>

#include "media/alpha32.h"
#include "media/texture_list.h"
#include "media/wave_archive.h"
#include "platform/sound.h"

namespace {

class TSoundWave final : public IWave {
 public:
  explicit TSoundWave(std::unique_ptr<TDDSDWaveData> data) : Data(std::move(data)) {}
  int32_t Frequency() const override { return static_cast<int32_t>(Data->Frequency()); }
  int64_t LengthSamples() const override { return Data->SampleFrames(); }
  std::unique_ptr<TDDSDWaveData> Data;
};

template <class Make>
std::unique_ptr<IWave> MakeWave(Make make) {
  try {
    auto data = make();
    if (data) return std::make_unique<TSoundWave>(std::move(data));
  } catch (const std::exception&) {
    // The sound component and the archive reader log what they refused.
  }
  return nullptr;
}

std::unique_ptr<TRendererCanvas> linkedCanvas;
std::unique_ptr<TSoundChannels> linkedSound;

}  // namespace

void TRendererCanvas::Draw(const TTexture* tex, uint32_t colour, float srcL, float srcT, float srcR, float srcB,
                           float cx, float cy, float scaleX, float scaleY, float angle, int32_t blend,
                           int32_t layer, uint8_t bilinear) {
  renderer_.Draw(const_cast<TTexture*>(tex), colour, srcL, srcT, srcR, srcB, cx, cy, scaleX, scaleY, angle, blend,
                 layer, bilinear);
}

void TRendererCanvas::FillRect(uint32_t colour, int32_t blend, float x1, float y1, float x2, float y2,
                               int32_t layer) {
  renderer_.FillRect(colour, blend, x1, y1, x2, y2, layer);
}

TTexture* TRendererCanvas::LoadTextureFromArchive(const std::string& archive, const std::string& entry,
                                                  const std::string& paletteEntry) {
  return textures_.LoadTextureFromArchive(archive, entry, paletteEntry);
}

TTexture* TRendererCanvas::LoadTexture(const std::string& file, const std::string& paletteFile) {
  return textures_.LoadTexture(file, paletteFile);
}

void TRendererCanvas::FreeTexture(TTexture*& tex) {
  if (!textures_.FreeTexture(tex)) tex = nullptr;
}

std::unique_ptr<IWave> TSoundChannels::LoadWave(const std::string& file) {
  return MakeWave([&] { return TDDSDWaveData::FromFile(sound_, file); });
}

std::unique_ptr<IWave> TSoundChannels::LoadWaveFromArchive(const std::string& archive, const std::string& entry) {
  return MakeWave([&] { return ::LoadWaveFromArchive(sound_, archive, entry); });
}

void TSoundChannels::PlayOnChannel(int32_t channel, IWave& wave, int32_t frequency) {
  if (channel < 0 || channel >= static_cast<int32_t>(held_.size())) return;
  auto* w = dynamic_cast<TSoundWave*>(&wave);
  if (w == nullptr || !w->Data) return;
  if (sound_.Wave(channel) != w->Data.get()) sound_.Attach(channel, w->Data.get());
  sound_.Stop(channel);
  sound_.SetFrequency(channel, frequency);
  sound_.Rewind(channel);
  sound_.PlayOnce(channel);
  held_[static_cast<size_t>(channel)] = {w, w->Data.get()};
}

const IWave* TSoundChannels::ChannelWave(int32_t channel) const {
  if (channel < 0 || channel >= static_cast<int32_t>(held_.size())) return nullptr;
  const Held& h = held_[static_cast<size_t>(channel)];
  // A wave freed or replaced since is no longer held there.
  return h.Data != nullptr && sound_.Wave(channel) == h.Data ? h.Wave : nullptr;
}

bool TSoundChannels::ChannelPlaying(int32_t channel) const { return sound_.IsPlaying(channel); }

void TSoundChannels::StopChannel(int32_t channel) {
  if (sound_.Wave(channel) != nullptr) sound_.Stop(channel);
}

void LinkBattleServices(TAlpha32* renderer, TTextureList* textures, TDDSD* sound) {
  if (renderer != nullptr && textures != nullptr) {
    linkedCanvas = std::make_unique<TRendererCanvas>(*renderer, *textures);
    BattleCanvas = linkedCanvas.get();
  }
  if (sound != nullptr) {
    linkedSound = std::make_unique<TSoundChannels>(*sound);
    BattleSound = linkedSound.get();
  }
}

void UnlinkBattleServices() {
  IInputSources* input = InputSources;
  IBattleEffects* effects = BattleEffects;
  ResetBattleServices();
  InputSources = input;
  BattleEffects = effects;
  linkedCanvas.reset();
  linkedSound.reset();
}
