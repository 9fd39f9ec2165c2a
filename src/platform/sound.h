// The sound component: wave data and eight numbered channels.
//
// Channels 0 and 1 carry the fighters' voices, 2 to 6 the system sounds. A channel
// holds at most one wave and plays it once from its current position.
//
// Whether a channel is playing is answered from a clock of whole game frames (Tick,
// once per frame), never from the sound card: a battle runs the same with sound, with
// sound muted and on a machine without a sound device. The audible output follows
// the same calls through OpenAL when a device is open.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class TDDSD;
class TMusicStream;

// Raised when a wave cannot be made (missing, damaged or of a kind the game does
// not play). The message names the wave.
class ESoundError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The PCM layout of a wave.
struct TWaveFormat {
  uint32_t Rate = 22050;   // samples per second per channel
  uint16_t Bits = 16;      // 8 (unsigned) or 16 (signed)
  uint16_t Channels = 1;   // 1 or 2
};

// A checked wave: its format and its sample bytes (as stored in the file).
struct TParsedWave {
  TWaveFormat Format;
  std::vector<uint8_t> Pcm;
  uint32_t SampleFrames() const {
    return static_cast<uint32_t>(Pcm.size() / (Format.Bits / 8u * Format.Channels));
  }
};

// The largest wave file read: the game's effects and voices are a few seconds long.
inline constexpr size_t kMaxWaveFileSize = size_t{64} << 20;

// Reads a RIFF WAVE file image. Throws ESoundError naming `name` for anything but
// uncompressed PCM of 8 or 16 bits, mono or stereo, 1..384000 Hz with a consistent
// header and at least one whole sample frame.
TParsedWave ParseWave(std::span<const uint8_t> bytes, std::string_view name);
// Writes a RIFF WAVE file image (the fixture builder and tests).
std::vector<uint8_t> EncodeWave(const TWaveFormat& format, std::span<const uint8_t> pcm);

// Wave data of the sound component; freed by its owner. Freeing it stops and
// detaches every channel that holds it.
class TDDSDWaveData {
 public:
  // Throw ESoundError (after one log line) when the wave cannot be made.
  static std::unique_ptr<TDDSDWaveData> FromFile(TDDSD& sound, std::string_view path);
  static std::unique_ptr<TDDSDWaveData> FromBytes(TDDSD& sound, std::span<const uint8_t> bytes,
                                                  std::string_view name);
  ~TDDSDWaveData();
  TDDSDWaveData(const TDDSDWaveData&) = delete;
  TDDSDWaveData& operator=(const TDDSDWaveData&) = delete;

  // The wave's own frequency (its sample rate) in Hz.
  uint32_t Frequency() const { return format_.Rate; }
  const TWaveFormat& Format() const { return format_; }
  // Length in sample frames.
  uint32_t SampleFrames() const { return frames_; }
  const std::string& Name() const { return name_; }

 private:
  friend class TDDSD;
  TDDSDWaveData(TDDSD* sound, TParsedWave wave, std::string name);

  TDDSD* sound_;
  TWaveFormat format_;
  uint32_t frames_;
  std::string name_;
  uint32_t buffer_ = 0;  // the OpenAL buffer; 0 while silent
};

class TDDSD {
 public:
  static constexpr int kChannels = 8;
  // Playback frequencies outside this range are clamped.
  static constexpr uint32_t kMinFrequency = 100;
  static constexpr uint32_t kMaxFrequency = 200000;
  // The game frame that Tick counts.
  static constexpr uint32_t kFrameMilliseconds = 16;

  TDDSD();
  ~TDDSD();
  TDDSD(const TDDSD&) = delete;
  TDDSD& operator=(const TDDSD&) = delete;

  // Opens the default output device. Without one, logs once, stays silent and
  // returns false; everything else works the same.
  bool OpenDevice();
  // Opens OpenAL's loopback device (stereo 16-bit at `rate`): nothing reaches a
  // sound card; Render hands out the mixed samples. False when unavailable.
  bool OpenLoopback(uint32_t rate = 44100);
  // Closes the device; waves and channels stay and go on silently.
  void Close();
  bool Audible() const;
  // Silences the output (the channels' clock runs on).
  void SetMuted(bool muted);
  // Loopback only: mixes `frames` stereo frames (interleaved left, right).
  std::vector<int16_t> Render(uint32_t frames);

  // Channel operations; a channel number outside 0..7 is ignored (false, nullptr).
  void Attach(int channel, TDDSDWaveData* wave);  // stops; position 0
  void Detach(int channel);
  TDDSDWaveData* Wave(int channel) const;
  void Stop(int channel);                     // keeps the position
  void SetFrequency(int channel, int64_t hz);  // clamped to kMinFrequency..kMaxFrequency
  uint32_t Frequency(int channel) const;      // the wave's own rate after Attach
  void Rewind(int channel);
  void PlayOnce(int channel);                 // from the current position
  bool IsPlaying(int channel) const;
  // One game frame (16 ms) passes: each playing channel moves on by its frequency ×
  // 16 / 1000 samples and stops at the end of its wave (position back to 0).
  void Tick();

  // The OpenAL context is current while open; the music stream shares it.
  bool HasContext() const;

 private:
  friend class TDDSDWaveData;
  friend class TMusicStream;
  struct Channel {
    TDDSDWaveData* wave = nullptr;
    uint32_t frequency = 0;
    uint64_t position = 0;  // in 1/1000 of a sample frame
    bool playing = false;
    uint32_t source = 0;
  };
  bool Valid(int channel) const { return channel >= 0 && channel < kChannels; }
  void Forget(TDDSDWaveData* wave);
  void MakeSources();
  void UploadWave(TDDSDWaveData& wave, const TParsedWave& pcm);
  void SyncSource(const Channel& c, bool restartIfPlaying);

  struct Device;
  std::unique_ptr<Device> device_;
  Channel channels_[kChannels];
  std::vector<TDDSDWaveData*> waves_;
  std::vector<TMusicStream*> streams_;  // told before the device closes
  bool muted_ = false;
};

// The main window's sound component (nullptr until it is made).
extern TDDSD* DDSD;
