/*
 * Connects the battle's canvas and sound interfaces to the real renderer, display, texture list
 * and sound component. Drawing calls pass through to global objects and are dropped while those
 * are null. Loaders turn a runtime error into a null result, so callers must check what they get.
 * For sound, each wave is wrapped in an object that owns its component data, and a per-channel
 * record links the playing data back to that wrapper.
 */
#include "battle/live_services.h"

#include <stdexcept>

#include "media/alpha32.h"
#include "media/archive.h"
#include "media/texture_list.h"
#include "platform/display.h"
#include "platform/sound.h"
#include "platform/surface.h"

void TRendererCanvas::Draw(TTexture* tex, uint32_t colour, float srcL, float srcT, float srcR, float srcB,
                           float cx, float cy, float scaleX, float scaleY, float angle, int32_t blend,
                           int32_t layer, uint8_t bilinear) {
  // Without a renderer the call does nothing, so battle code can draw without checking first.
  if (Alpha32 != nullptr)
    Alpha32->Draw(tex, colour, srcL, srcT, srcR, srcB, cx, cy, scaleX, scaleY, angle, blend, layer, bilinear);
}

void TRendererCanvas::FillRect(uint32_t colour, int32_t blend, float x1, float y1, float x2, float y2,
                               int32_t layer) {
  if (Alpha32 != nullptr) Alpha32->FillRect(colour, blend, x1, y1, x2, y2, layer);
}

void TRendererCanvas::DrawAt(TTexture* tex, uint32_t colour, float srcL, float srcT, float srcR, float srcB,
                             float x, float y, float dir, int32_t blend, int32_t layer) {
  if (Alpha32 != nullptr) Alpha32->DrawAt(tex, colour, srcL, srcT, srcR, srcB, x, y, dir, blend, layer);
}

void TRendererCanvas::DrawSkew(TTexture* tex, uint32_t colour, float srcL, float srcT, float srcR, float srcB,
                               float cx, float cy, float skew, float scaleX, float scaleY, float angle,
                               int32_t blend, int32_t layer, uint8_t bilinear) {
  if (Alpha32 != nullptr)
    Alpha32->DrawSkew(tex, colour, srcL, srcT, srcR, srcB, cx, cy, skew, scaleX, scaleY, angle, blend, layer,
                      bilinear);
}

void TRendererCanvas::DrawQuad(TTexture* tex, uint32_t colour, const float (&u)[4], const float (&v)[4],
                               const float (&x)[4], const float (&y)[4], int32_t blend, int32_t layer,
                               uint8_t bilinear) {
  if (Alpha32 != nullptr)
    Alpha32->DrawQuad(tex, colour, u[0], v[0], u[1], v[1], u[2], v[2], u[3], v[3], x[0], y[0], x[1], y[1], x[2],
                      y[2], x[3], y[3], blend, layer, bilinear);
}

void TRendererCanvas::Blit(const TSurface& surface, int32_t srcX, int32_t srcY, int32_t w, int32_t h, int32_t x,
                           int32_t y) {
  if (DDDD != nullptr) DDDD->Blit(surface, srcX, srcY, w, h, x, y);
}

TTexture* TRendererCanvas::LoadTextureFromArchive(const std::string& archive, const std::string& entry,
                                                  const std::string& paletteEntry) {
  try {
    // Only std::runtime_error and types derived from it become a null texture; any other exception
    // still reaches the caller.
    return textures_.LoadTextureFromArchive(archive, entry, paletteEntry);
  } catch (const std::runtime_error&) {  // a damaged archive: the slot stays empty
    return nullptr;
  }
}

TTexture* TRendererCanvas::LoadPremultipliedFromArchive(const std::string& archive, const std::string& entry,
                                                        const std::string& paletteEntry) {
  try {
    // The final true is the one difference from LoadTextureFromArchive and asks for premultiplied
    // colour.
    return textures_.LoadTextureFromArchive(archive, entry, paletteEntry, true);
  } catch (const std::runtime_error&) {
    return nullptr;
  }
}

TTexture* TRendererCanvas::LoadTexture(const std::string& file, const std::string& paletteFile) {
  try {
    return textures_.LoadTexture(file, paletteFile);
  } catch (const std::runtime_error&) {
    return nullptr;
  }
}

void TRendererCanvas::FreeTexture(TTexture*& tex) {
  textures_.FreeTexture(tex);
  // The pointer is taken by reference, so the caller's own variable is cleared and cannot be used
  // to reach the freed texture. Other copies of the pointer are not cleared.
  tex = nullptr;
}

namespace {

// Owns the component's wave data, which is freed with this object. Wave must not be null, because
// both getters dereference it without a test.
class TComponentWave final : public IWave {
 public:
  explicit TComponentWave(std::unique_ptr<TDDSDWaveData> wave) : Wave(std::move(wave)) {}
  int32_t Frequency() const override { return static_cast<int32_t>(Wave->Frequency()); }
  int64_t LengthSamples() const override { return Wave->SampleFrames(); }
  std::unique_ptr<TDDSDWaveData> Wave;
};

}  // namespace

std::unique_ptr<IWave> TSoundComponentSound::LoadWave(const std::string& file) {
  try {
    return std::make_unique<TComponentWave>(TDDSDWaveData::FromFile(sound_, file));
  } catch (const std::runtime_error&) {
    return nullptr;
  }
}

std::unique_ptr<IWave> TSoundComponentSound::LoadWaveFromArchive(const std::string& archive,
                                                                 const std::string& entry) {
  try {
    const std::vector<uint8_t> bytes = OpenArchiveEntryFromFile(archive, entry);
    // The joined archive and entry names identify data that has no file of its own.
    return std::make_unique<TComponentWave>(TDDSDWaveData::FromBytes(sound_, bytes, archive + ":" + entry));
  } catch (const std::runtime_error&) {
    return nullptr;
  }
}

void TSoundComponentSound::PlayOnChannel(int32_t channel, IWave& wave, int32_t frequency) {
  // Only waves made by this class's loaders carry component data. Any other IWave gives a null
  // cast and is ignored.
  auto* own = dynamic_cast<TComponentWave*>(&wave);
  if (own == nullptr) return;
  TDDSDWaveData* data = own->Wave.get();
  if (channel < 0 || channel >= 8) return;
  // Both pointers are kept without ownership: one to hand back to callers, one to compare with
  // what the component reports for the channel. The caller keeps the wave alive.
  held_[channel] = {own, data};
  // The new data is attached first so that the frequency, rewind and play calls apply to it.
  // Stopping and rewinding make a repeated sound start again from its beginning.
  sound_.Attach(channel, data);
  sound_.Stop(channel);
  sound_.SetFrequency(channel, frequency);
  sound_.Rewind(channel);
  sound_.PlayOnce(channel);
}

const IWave* TSoundComponentSound::ChannelWave(int32_t channel) const {
  if (channel < 0 || channel >= 8) return nullptr;
  const Held& h = held_[channel];
  // A wave freed or replaced since is no longer held there.
  return h.Data != nullptr && sound_.Wave(channel) == h.Data ? h.Wave : nullptr;
}

bool TSoundComponentSound::ChannelPlaying(int32_t channel) const { return sound_.IsPlaying(channel); }

void TSoundComponentSound::StopChannel(int32_t channel) {
  // An empty channel is left alone, so stopping one that never played does nothing.
  if (sound_.Wave(channel) != nullptr) sound_.Stop(channel);
}
