/*
 * Turns PCM wave files into wave data and plays them on numbered channels, through OpenAL when a
 * device is open. File bytes pass through ParseWave into a TDDSDWaveData, which registers itself
 * with the component and has its samples uploaded if a device is open at that moment. Each channel
 * keeps its own wave, frequency, position and playing flag; channel calls change those first, then
 * bring the OpenAL source in line, while Tick moves the position without asking OpenAL. Buffers
 * live only as long as the device, so waves made before an open, or kept across a close, have
 * buffer 0 and make no sound.
 */
#include "platform/sound.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/bytes.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/music.h"

TDDSD* DDSD = nullptr;

// ---------------------------------------------------------------------------------
// RIFF WAVE files

namespace {

// Also keeps the byte rate check in ParseWave within 32 bits: at most 384000 * 4 = 1536000.
constexpr uint32_t kMaxRate = 384000;

// Logs before throwing, so the reason is on record even when a caller catches the error. Being
// noreturn, it lets callers go on as if the refused case were excluded.
[[noreturn]] void Refuse(std::string_view name, std::string_view why) {
  std::string text = "wave \"" + std::string(name) + "\": " + std::string(why);
  logging::Line(text);
  throw ESoundError(text);
}

// Packs the four letters lowest byte first, the order in which the reader's u32 meets them in the
// file: "RIFF" gives 0x46464952. The step through uint8_t keeps a char above 127 from spreading
// its sign over the other bytes.
uint32_t Tag(const char (&s)[5]) {
  return static_cast<uint32_t>(static_cast<uint8_t>(s[0])) |
         static_cast<uint32_t>(static_cast<uint8_t>(s[1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(s[2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(s[3])) << 24;
}

}  // namespace

// Walks the chunks in file order, skips unknown ones and returns at the first data chunk, so
// whatever follows that is not looked at. The format must therefore come before the data.
TParsedWave ParseWave(std::span<const uint8_t> bytes, std::string_view name) {
  ByteReader r(bytes);
  uint32_t riff = r.u32();
  uint32_t riffSize = r.u32();
  uint32_t wave = r.u32();
  // One ok() check covers the three reads above; an image shorter than these 12 bytes is refused
  // here.
  if (!r.ok() || riff != Tag("RIFF") || wave != Tag("WAVE")) Refuse(name, "not a RIFF WAVE file");
  // Some tools write a RIFF size a little off; only the bytes that exist are read.
  size_t end = std::min<size_t>(bytes.size(), size_t{riffSize} + 8);
  if (riffSize < 4) Refuse(name, "RIFF size too small");

  bool haveFormat = false;
  TParsedWave out;
  uint32_t blockAlign = 0;
  while (r.pos() + 8 <= end) {
    uint32_t id = r.u32();
    uint32_t size = r.u32();
    // The loop condition left room for the 8 header bytes, so end - pos cannot wrap below zero.
    // Comparing this way round also avoids adding an untrusted size to the position.
    if (size > end - r.pos()) Refuse(name, "chunk runs past the end of the file");
    // Chunks start on even offsets: a size of 5 is followed by one pad byte that the size does not
    // count.
    size_t next = r.pos() + size + (size & 1u);
    if (id == Tag("fmt ")) {
      if (haveFormat) Refuse(name, "two format chunks");
      if (size < 16) Refuse(name, "format chunk too short");
      uint16_t tag = r.u16();
      uint16_t channels = r.u16();
      uint32_t rate = r.u32();
      uint32_t byteRate = r.u32();
      blockAlign = r.u16();
      uint16_t bits = r.u16();
      if (tag != 1) Refuse(name, "not uncompressed PCM (format " + std::to_string(tag) + ")");
      if (channels != 1 && channels != 2)
        Refuse(name, "unsupported channel count " + std::to_string(channels));
      if (bits != 8 && bits != 16) Refuse(name, "unsupported sample size " + std::to_string(bits));
      if (rate == 0 || rate > kMaxRate) Refuse(name, "sample rate out of range");
      // After this check blockAlign is 1, 2 or 4, so the remainder taken for the data chunk never
      // divides by zero.
      if (blockAlign != channels * bits / 8) Refuse(name, "block alignment does not match the format");
      if (byteRate != rate * blockAlign) Refuse(name, "byte rate does not match the format");
      out.Format = TWaveFormat{rate, bits, channels};
      haveFormat = true;
    } else if (id == Tag("data")) {
      if (!haveFormat) Refuse(name, "data chunk before the format chunk");
      // Drops a partial frame at the end: 10 bytes of 16-bit stereo (4 bytes a frame) leave 8.
      size_t whole = size - size % blockAlign;
      if (whole == 0) Refuse(name, "no samples");
      auto pcm = r.span(whole);
      out.Pcm.assign(pcm.begin(), pcm.end());
      return out;
    }
    // An odd-sized last chunk may lack its pad byte, which puts next one past the end; there is
    // nothing more to read then.
    if (next > end) break;
    r.seek(next);
  }
  Refuse(name, haveFormat ? "no data chunk" : "no format chunk");
}

// The RIFF size counts everything after its own 8 bytes, pad included, while the data size leaves
// the pad out. Five bytes of PCM give a RIFF size of 42, a data size of 5 and an image of 50
// bytes.
std::vector<uint8_t> EncodeWave(const TWaveFormat& f, std::span<const uint8_t> pcm) {
  uint16_t align = static_cast<uint16_t>(f.Channels * f.Bits / 8);
  ByteWriter w(44 + pcm.size() + 1);
  w.bytes("RIFF", 4);
  w.u32(static_cast<uint32_t>(36 + pcm.size() + (pcm.size() & 1u)));
  w.bytes("WAVE", 4);
  w.bytes("fmt ", 4);
  w.u32(16);
  w.u16(1);
  w.u16(f.Channels);
  w.u32(f.Rate);
  w.u32(f.Rate * align);
  w.u16(align);
  w.u16(f.Bits);
  w.bytes("data", 4);
  w.u32(static_cast<uint32_t>(pcm.size()));
  w.bytes(pcm);
  if (pcm.size() & 1u) w.u8(0);
  return w.take();
}

// ---------------------------------------------------------------------------------
// Wave data

TDDSDWaveData::TDDSDWaveData(TDDSD* sound, TParsedWave wave, std::string name)
    : sound_(sound), format_(wave.Format), frames_(wave.SampleFrames()), name_(std::move(name)) {
  sound_->waves_.push_back(this);
  sound_->UploadWave(*this, wave);
}

// sound_ is null when the component was destroyed first; its buffers went with the device then,
// and there is no list left to leave.
TDDSDWaveData::~TDDSDWaveData() {
  if (sound_) sound_->Forget(this);
}

std::unique_ptr<TDDSDWaveData> TDDSDWaveData::FromFile(TDDSD& sound, std::string_view path) {
  files::ReadFailure failure = files::ReadFailure::None;
  auto bytes = files::ReadFile(path, kMaxWaveFileSize, &failure);
  if (!bytes) Refuse(path, std::string("the file ") + files::Describe(failure));
  return FromBytes(sound, *bytes, path);
}

// Parsing comes before construction, so a refused image never enters the component's list of
// waves.
std::unique_ptr<TDDSDWaveData> TDDSDWaveData::FromBytes(TDDSD& sound, std::span<const uint8_t> bytes,
                                                        std::string_view name) {
  TParsedWave wave = ParseWave(bytes, name);
  return std::unique_ptr<TDDSDWaveData>(new TDDSDWaveData(&sound, std::move(wave), std::string(name)));
}

// ---------------------------------------------------------------------------------
// The component

struct TDDSD::Device {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  // Null for an ordinary output device, which makes Render return silence.
  LPALCRENDERSAMPLESSOFT render = nullptr;  // loopback only
};

TDDSD::TDDSD() = default;

// Waves may outlive the component: clearing their back pointer keeps their destructors from
// calling into it.
TDDSD::~TDDSD() {
  Close();
  for (TDDSDWaveData* w : waves_) w->sound_ = nullptr;
  for (TMusicStream* s : streams_) s->SoundGone();
}

// Tells only that a device is open: also true for loopback and while muted.
bool TDDSD::Audible() const { return device_ != nullptr; }
bool TDDSD::HasContext() const { return device_ != nullptr; }

namespace {

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// OpenAL Soft and the ALSA library under it write their own error lines to the
// terminal: a machine without a sound card gets about ten of them before the game's
// one "playing silently" line. They stay out unless the player asked for OpenAL's log
// (ALSOFT_LOGLEVEL or ALSOFT_LOGFILE set). OpenAL reads its level at its first call;
// ALSA's handler is one per process, so setting it in the library OpenAL loads later
// (the same one) holds for OpenAL's use of it.
void QuietAudioLibraries() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (std::getenv("ALSOFT_LOGLEVEL") || std::getenv("ALSOFT_LOGFILE")) return;
    // The last argument 0 leaves a value already in the environment alone. This must run before
    // the first OpenAL call, hence its place ahead of the alc calls in both open methods.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!alsa) return;  // no ALSA: nothing to quiet
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler) setHandler(&IgnoreAlsaError);
    // The library stays loaded, and the handler with it.
  });
}

}  // namespace

// Closes any open device first, so even a failed open leaves the earlier waves without buffers.
// device_ is set only once the context is current, since the other methods take a non-null device_
// as leave to make OpenAL calls.
bool TDDSD::OpenDevice() {
  Close();
  QuietAudioLibraries();
  ALCdevice* dev = alcOpenDevice(nullptr);
  if (!dev) {
    logging::Once("sound.nodevice", "sound: no output device; playing silently");
    return false;
  }
  ALCcontext* ctx = alcCreateContext(dev, nullptr);
  if (!ctx || !alcMakeContextCurrent(ctx)) {
    if (ctx) alcDestroyContext(ctx);
    alcCloseDevice(dev);
    logging::Once("sound.nodevice", "sound: cannot start the output device; playing silently");
    return false;
  }
  device_ = std::make_unique<Device>();
  device_->device = dev;
  device_->context = ctx;
  MakeSources();
  return true;
}

bool TDDSD::OpenLoopback(uint32_t rate) {
  Close();
  QuietAudioLibraries();
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
      alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
      alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!open || !render) return false;
  ALCdevice* dev = open(nullptr);
  if (!dev) return false;
  // A loopback context needs its output format stated. Stereo shorts match the two int16_t per
  // frame that Render allocates, and HRTF is off so that no headphone filtering alters the mix.
  const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                          ALC_FORMAT_TYPE_SOFT,     ALC_SHORT_SOFT,
                          ALC_FREQUENCY,            static_cast<ALCint>(rate),
                          ALC_HRTF_SOFT,            ALC_FALSE,
                          0};
  ALCcontext* ctx = alcCreateContext(dev, attrs);
  if (!ctx || !alcMakeContextCurrent(ctx)) {
    if (ctx) alcDestroyContext(ctx);
    alcCloseDevice(dev);
    return false;
  }
  device_ = std::make_unique<Device>();
  device_->device = dev;
  device_->context = ctx;
  device_->render = render;
  MakeSources();
  return true;
}

// Needs the new context to be current.
void TDDSD::MakeSources() {
  for (Channel& c : channels_) {
    alGenSources(1, &c.source);
    // Plain, unpositioned playback: the listener hears every channel at full level.
    alSourcei(c.source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(c.source, AL_POSITION, 0.f, 0.f, 0.f);
    alSourcef(c.source, AL_ROLLOFF_FACTOR, 0.f);
  }
  // The gain belongs to the context, so a mute set earlier, or while no device was open, has to be
  // applied again here.
  alListenerf(AL_GAIN, muted_ ? 0.f : 1.f);
  for (TDDSDWaveData* w : waves_) w->buffer_ = 0;  // made while silent: they stay silent
  if (alGetError() != AL_NO_ERROR) logging::Once("sound.alsetup", "sound: OpenAL refused the channel setup");
}

// The order matters: streams are told while the context is still current, sources let go of their
// buffers before those are deleted (OpenAL refuses to delete a buffer in use), and the context
// goes before its device. Channel state is left alone, so Tick carries on as before.
void TDDSD::Close() {
  if (!device_) return;
  for (TMusicStream* s : streams_) s->DeviceClosing();
  for (Channel& c : channels_) {
    alSourceStop(c.source);
    alSourcei(c.source, AL_BUFFER, 0);
    alDeleteSources(1, &c.source);
    c.source = 0;
  }
  for (TDDSDWaveData* w : waves_) {
    if (w->buffer_) alDeleteBuffers(1, &w->buffer_);
    w->buffer_ = 0;
  }
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(device_->context);
  alcCloseDevice(device_->device);
  device_.reset();
}

void TDDSD::SetMuted(bool muted) {
  muted_ = muted;
  if (device_) alListenerf(AL_GAIN, muted ? 0.f : 1.f);
}

std::vector<int16_t> TDDSD::Render(uint32_t frames) {
  std::vector<int16_t> out(size_t{frames} * 2, 0);
  if (device_ && device_->render) device_->render(device_->device, out.data(), static_cast<ALCsizei>(frames));
  return out;
}

// Fills the wave's buffer, or leaves it at 0 when no device is open or OpenAL refuses the data.
// Neither case is an error for the caller: the wave still has its length and rate for the channel
// clock.
void TDDSD::UploadWave(TDDSDWaveData& wave, const TParsedWave& pcm) {
  if (!device_) return;
  const TWaveFormat& f = pcm.Format;
  ALenum format = f.Channels == 1 ? (f.Bits == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16)
                                  : (f.Bits == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16);
  // Clears an error left by earlier calls, so the check below answers for this upload only.
  alGetError();
  alGenBuffers(1, &wave.buffer_);
  // OpenAL wants host-order 16-bit samples; the file's are little-endian.
  std::vector<uint8_t> host = pcm.Pcm;
  if (f.Bits == 16) {
    for (size_t i = 0; i + 1 < host.size(); i += 2) {
      // Low byte first: 0x34 then 0x12 becomes 0x1234, whatever the host's own byte order.
      int16_t v = static_cast<int16_t>(pcm.Pcm[i] | (pcm.Pcm[i + 1] << 8));
      std::memcpy(&host[i], &v, 2);
    }
  }
  alBufferData(wave.buffer_, format, host.data(), static_cast<ALsizei>(host.size()),
               static_cast<ALsizei>(f.Rate));
  if (alGetError() != AL_NO_ERROR) {
    logging::Line("sound: OpenAL refused wave \"" + wave.name_ + "\"; it plays silently");
    alDeleteBuffers(1, &wave.buffer_);
    wave.buffer_ = 0;
  }
}

// Channels are detached first, because OpenAL will not delete a buffer that a source still holds.
void TDDSD::Forget(TDDSDWaveData* wave) {
  for (int ch = 0; ch < kChannels; ++ch)
    if (channels_[ch].wave == wave) Detach(ch);
  if (device_ && wave->buffer_) alDeleteBuffers(1, &wave->buffer_);
  wave->buffer_ = 0;
  std::erase(waves_, wave);
}

// Brings the channel's OpenAL source in line with the channel after a change of
// wave, frequency or position.
void TDDSD::SyncSource(const Channel& c, bool restartIfPlaying) {
  if (!device_) return;
  uint32_t buffer = c.wave ? c.wave->buffer_ : 0;
  if (c.wave && c.frequency) {
    // Pitch is relative to the wave's own rate: a 22050 Hz wave at 44100 Hz plays at 2.0, twice as
    // fast.
    float pitch = static_cast<float>(c.frequency) / static_cast<float>(c.wave->Frequency());
    alSourcef(c.source, AL_PITCH, pitch);
  }
  if (!restartIfPlaying || !c.playing || !buffer) return;
  ALint state = AL_INITIAL;
  alGetSourcei(c.source, AL_SOURCE_STATE, &state);
  if (state == AL_PLAYING) alSourceStop(c.source);  // the tail of an earlier run
  if (c.position == 0) {
    alSourceRewind(c.source);
  } else {
    // The position is in thousandths of a frame: 352800 starts at frame 352. Set on a source that
    // is not playing, the offset takes effect at the next play.
    alSourcei(c.source, AL_SAMPLE_OFFSET, static_cast<ALint>(c.position / 1000));
  }
  alSourcePlay(c.source);
}

// Attaching the wave a channel already holds also stops it and resets its frequency and position.
// A null wave leaves frequency 0.
void TDDSD::Attach(int channel, TDDSDWaveData* wave) {
  if (!Valid(channel)) return;
  Channel& c = channels_[channel];
  c.wave = wave;
  c.frequency = wave ? wave->Frequency() : 0;
  c.position = 0;
  c.playing = false;
  if (device_) {
    // OpenAL does not let the buffer of a playing or paused source be changed, so the source stops
    // first.
    alSourceStop(c.source);
    alSourcei(c.source, AL_BUFFER, wave && wave->buffer_ ? static_cast<ALint>(wave->buffer_) : 0);
    SyncSource(c, false);
  }
}

void TDDSD::Detach(int channel) { Attach(channel, nullptr); }

TDDSDWaveData* TDDSD::Wave(int channel) const { return Valid(channel) ? channels_[channel].wave : nullptr; }

// The position stays where Tick last put it, and a later PlayOnce starts from there, not from
// where the paused source stood.
void TDDSD::Stop(int channel) {
  if (!Valid(channel)) return;
  Channel& c = channels_[channel];
  c.playing = false;
  if (device_) alSourcePause(c.source);
}

// Clamps in 64 bits before narrowing, so a negative value becomes 100 instead of wrapping to a
// huge one. The position is kept: a change during play affects only the ticks that follow. The
// next Attach replaces the value.
void TDDSD::SetFrequency(int channel, int64_t hz) {
  if (!Valid(channel)) return;
  Channel& c = channels_[channel];
  c.frequency = static_cast<uint32_t>(std::clamp<int64_t>(hz, kMinFrequency, kMaxFrequency));
  SyncSource(c, false);
}

uint32_t TDDSD::Frequency(int channel) const { return Valid(channel) ? channels_[channel].frequency : 0; }

// A playing channel starts over at once and goes on playing; a stopped one stays stopped.
void TDDSD::Rewind(int channel) {
  if (!Valid(channel)) return;
  Channel& c = channels_[channel];
  c.position = 0;
  if (!device_) return;
  alSourceRewind(c.source);
  if (c.playing) SyncSource(c, true);
}

void TDDSD::PlayOnce(int channel) {
  if (!Valid(channel)) return;
  Channel& c = channels_[channel];
  // A call during play does nothing; Rewind is what restarts a playing channel.
  if (!c.wave || c.playing) return;
  c.playing = true;
  SyncSource(c, true);
}

bool TDDSD::IsPlaying(int channel) const { return Valid(channel) && channels_[channel].playing; }

void TDDSD::Tick() {
  for (Channel& c : channels_) {
    if (!c.playing || !c.wave) continue;
    // Hz times milliseconds gives thousandths of a frame, so no fraction is lost: 22050 Hz adds
    // 352800, or 352.8 frames, each tick.
    c.position += uint64_t{c.frequency} * kFrameMilliseconds;
    // Compared in 64 bits, as frames * 1000 would pass 32 bits from about 4.3 million frames. One
    // second at 22050 Hz needs 22050000, reached on the 63rd tick.
    if (c.position >= uint64_t{c.wave->SampleFrames()} * 1000) {
      // Only the clock ends here. The source is left to play out, and SyncSource cuts off what
      // remains if the channel is started again.
      c.playing = false;
      c.position = 0;
    }
  }
}
