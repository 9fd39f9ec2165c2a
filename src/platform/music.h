// Music: MIDI files through a General MIDI synthesizer, MP3 files through a
// decoder, both streamed into one OpenAL source of the sound component.
//
// The stream is fed either from the frame loop (Pump) or from a thread of its own
// (StartFeeder). End-of-play reports are queued and handed to the players'
// handlers on the main thread by PollEvents.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <atomic>
#include <condition_variable>
#include <vector>

class TDDSD;

// The largest tune file read (MIDI or MP3).
inline constexpr size_t kMaxMusicFileSize = size_t{64} << 20;

// What the music object drives: the launcher's MP3 player and its MIDI player.
class IMusicPlayer {
 public:
  virtual ~IMusicPlayer() = default;
  // Opens a file; false when it is missing or cannot be decoded (logged once).
  virtual bool Open(std::string_view fileName) = 0;
  virtual void Play() = 0;   // from the current position
  virtual void Stop() = 0;   // keeps the position
  virtual void Close() = 0;  // stops and forgets the file
  virtual void Rewind() = 0;
  virtual bool Playing() const = 0;
  // The MIDI player's notify switch: the next end of playback is reported once,
  // after which the switch is off again. The MP3 player reports every end.
  virtual void SetNotify(bool on) = 0;
};

// Stereo 16-bit PCM from a music file.
class TMusicDecoder {
 public:
  virtual ~TMusicDecoder() = default;
  virtual uint32_t Rate() const = 0;
  // Writes up to `frames` stereo frames (interleaved); returns how many, 0 at the end.
  virtual size_t Read(int16_t* out, size_t frames) = 0;
  // Back to the start of the tune.
  virtual void Rewind() = 0;
};

// The General MIDI SoundFont the MIDI decoder uses ("" when none is installed).
std::string DefaultSoundFont();
// Return nullptr (after one log line per file) when the file is missing or is not
// a MIDI / MP3 file that can be decoded.
std::unique_ptr<TMusicDecoder> OpenMidiDecoder(std::string_view path, uint32_t rate = 44100);
std::unique_ptr<TMusicDecoder> OpenMp3Decoder(std::string_view path);

class TMusicPlayer;

// The one streaming source. Without an audible sound component a tune "plays"
// without being decoded and never ends by itself; so does a tune that was playing
// when the device closed. The stream may outlive the sound component.
class TMusicStream {
 public:
  static constexpr int kBuffers = 4;
  static constexpr size_t kBufferFrames = 4096;

  explicit TMusicStream(TDDSD& sound);
  ~TMusicStream();
  TMusicStream(const TMusicStream&) = delete;
  TMusicStream& operator=(const TMusicStream&) = delete;

  // Refills the buffers that have played; notices the end of a tune.
  void Pump();
  // Feeds the stream from a thread of its own every few milliseconds while a tune
  // streams; the thread sleeps while none does.
  void StartFeeder();
  void StopFeeder();
  // Hands queued end-of-play reports to the players' OnEnd (main thread).
  void PollEvents();
  // Called by Pump (on the feeder's thread) when a tune's end by itself is queued for
  // PollEvents, so that a main thread waiting for events wakes for it. Set before
  // StartFeeder.
  std::function<void()> OnQueued;

 private:
  friend class TMusicPlayer;
  friend class TDDSD;
  void DeviceClosing();  // the sound component's device is about to close
  void SoundGone();      // the sound component is gone
  bool HasContext() const;
  struct Event {
    TMusicPlayer* player;
    uint64_t generation;
    bool stopped;
  };
  void Start(TMusicPlayer* player, TMusicDecoder* decoder, uint64_t generation);
  void Stop(TMusicPlayer* player);
  bool IsActive(const TMusicPlayer* player) const;
  void Forget(TMusicPlayer* player);
  void EnsureSource();
  void ReleaseSource();
  bool FillAndQueue(uint32_t buffer);
  void StopLocked(bool report);
  // Pump with the lock held; true when the tune ended by itself.
  bool PumpLocked();

  TDDSD* sound_;
  mutable std::mutex mutex_;
  uint32_t source_ = 0;
  uint32_t buffers_[kBuffers] = {};
  TMusicPlayer* player_ = nullptr;  // the player whose tune is on the stream
  TMusicDecoder* decoder_ = nullptr;
  uint64_t generation_ = 0;
  bool decoderDone_ = false;
  std::vector<int16_t> scratch_;
  std::vector<Event> events_;
  std::thread feeder_;
  std::atomic<bool> feederRun_{false};
  std::condition_variable feederWake_;  // a tune started streaming, or the feeder stops
};

class TMusicPlayer : public IMusicPlayer {
 public:
  enum class Kind { Midi, Mp3 };
  TMusicPlayer(TMusicStream& stream, Kind kind);
  ~TMusicPlayer() override;

  bool Open(std::string_view fileName) override;
  void Play() override;
  void Stop() override;
  void Close() override;
  void Rewind() override;
  bool Playing() const override;
  void SetNotify(bool on) override { notify_ = on; }

  // End of playback: `stopped` is false when the tune ran to its end by itself.
  std::function<void(bool stopped)> OnEnd;

 private:
  friend class TMusicStream;
  void Deliver(uint64_t generation, bool stopped);

  TMusicStream& stream_;
  Kind kind_;
  std::unique_ptr<TMusicDecoder> decoder_;
  uint64_t generation_ = 0;
  bool notify_ = false;
};
