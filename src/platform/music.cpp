/*
 * Decodes tune files to 16-bit stereo and keeps them flowing through one OpenAL source. A player
 * owns its decoder and lends it to the stream by raw pointer while it plays; the stream reads
 * blocks from it into four buffers, refilling those heard. The stream's mutex guards the source,
 * the lent decoder and the event queue, as refilling may run on the feeder thread. Ends are queued
 * with the number of the start they belong to, and PollEvents delivers them outside the lock. A
 * decoder must leave the stream before it is rewound or freed.
 */
#include "platform/music.h"

#include <AL/al.h>
#include <fluidsynth.h>
#include <mpg123.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "platform/bytes.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/sound.h"

namespace {

// The key holds the path but not the reason, so a second failure of the same file stays silent
// even when its cause differs.
void RefuseOnce(std::string_view path, std::string_view why) {
  std::string text = "music \"" + std::string(path) + "\": " + std::string(why) + "; playing nothing";
  logging::Once("music:" + std::string(path), text);
}

// ---------------------------------------------------------------------------------
// MIDI

void FluidLog(int level, const char* message, void*) {
  // Lower levels are graver in FluidSynth. The message is its own key, so a repeated one is not
  // told again.
  if (level <= FLUID_ERR) logging::Once(std::string("fluidsynth:") + message, std::string("fluidsynth: ") + message);
}

void QuietFluidSynth() {
  static std::once_flag once;
  std::call_once(once, [] {
    fluid_set_log_function(FLUID_PANIC, FluidLog, nullptr);
    fluid_set_log_function(FLUID_ERR, FluidLog, nullptr);
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
  });
}

// A Standard MIDI File: "MThd" of length 6 or more, format 0..2, at least one
// track, a non-zero division, and the first track chunk where the header says.
bool LooksLikeMidi(const std::vector<uint8_t>& bytes) {
  ByteReader r(bytes);
  char tag[4];
  r.bytes(tag, 4);
  // Big-endian fields.
  auto be32 = [&r] {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | r.u8();
    return v;
  };
  auto be16 = [&r] { return static_cast<uint16_t>(r.u8() << 8 | r.u8()); };
  uint32_t length = be32();
  if (!r.ok() || std::memcmp(tag, "MThd", 4) != 0 || length < 6) return false;
  uint16_t format = be16();
  uint16_t tracks = be16();
  uint16_t division = be16();
  if (!r.ok() || format > 2 || tracks == 0 || division == 0) return false;
  // The header chunk is skipped by its stated length, counted from byte 8: a length of 6 leads to
  // byte 14, a longer header further on.
  r.seek(8 + size_t{length});
  r.bytes(tag, 4);
  uint32_t trackLength = be32();
  return r.ok() && std::memcmp(tag, "MTrk", 4) == 0 && trackLength <= r.remaining();
}

class MidiDecoder final : public TMusicDecoder {
 public:
  ~MidiDecoder() override {
    // Freed in the reverse order of creation, since the player uses the synth and the synth its
    // settings. An Open that failed midway leaves the later ones null.
    if (player_) delete_fluid_player(player_);
    if (synth_) delete_fluid_synth(synth_);
    if (settings_) delete_fluid_settings(settings_);
  }

  bool Open(std::string_view path, uint32_t rate) {
    files::ReadFailure failure = files::ReadFailure::None;
    auto bytes = files::ReadFile(path, kMaxMusicFileSize, &failure);
    if (!bytes) return RefuseOnce(path, std::string("the file ") + files::Describe(failure)), false;
    if (!LooksLikeMidi(*bytes)) return RefuseOnce(path, "not a MIDI file"), false;
    std::string font = DefaultSoundFont();
    if (font.empty()) return RefuseOnce(path, "no General MIDI SoundFont installed"), false;
    QuietFluidSynth();
    // Kept for the decoder's whole life: StartPlayer loads the tune from here again on each
    // Rewind.
    data_ = std::move(*bytes);
    rate_ = rate;
    settings_ = new_fluid_settings();
    if (!settings_) return false;
    fluid_settings_setnum(settings_, "synth.sample-rate", rate);
    // Tunes advance with the samples rendered, never with the wall clock.
    fluid_settings_setstr(settings_, "player.timing-source", "sample");
    // The synth then does no locking of its own. The stream calls Read under its mutex, and a
    // player takes the decoder off the stream before rewinding or freeing it, so two threads do
    // not meet here.
    fluid_settings_setint(settings_, "synth.threadsafe-api", 0);
    synth_ = new_fluid_synth(settings_);
    if (!synth_ || fluid_synth_sfload(synth_, font.c_str(), 1) == FLUID_FAILED)
      return RefuseOnce(path, "the SoundFont \"" + font + "\" cannot be loaded"), false;
    return StartPlayer();
  }

  uint32_t Rate() const override { return rate_; }

  size_t Read(int16_t* out, size_t frames) override {
    if (!player_ || fluid_player_get_status(player_) != FLUID_PLAYER_PLAYING) return 0;
    // The player lingers for a while after the last event; the tune is over once
    // every track has ended and the last note has faded.
    int total = fluid_player_get_total_ticks(player_);
    // Without the check for a total above 0, tick 0 of 0 with no voice sounding would pass for the
    // end before the first sample is rendered.
    if (total > 0 && fluid_player_get_current_tick(player_) >= total &&
        fluid_synth_get_active_voice_count(synth_) == 0)
      return 0;
    // Left goes to offset 0 and right to offset 1, both in steps of 2, which interleaves them:
    // frame 3 lands in out[6] and out[7].
    if (fluid_synth_write_s16(synth_, static_cast<int>(frames), out, 0, 2, out, 1, 2) != FLUID_OK) return 0;
    return frames;
  }

  // A new player starts the tune from its first event; the synth reset clears notes and
  // controllers the old one left behind. The new player is set playing at once but advances only
  // as Read renders samples.
  void Rewind() override {
    if (player_) {
      fluid_player_stop(player_);
      delete_fluid_player(player_);
      player_ = nullptr;
    }
    fluid_synth_system_reset(synth_);
    StartPlayer();
  }

 private:
  bool StartPlayer() {
    player_ = new_fluid_player(synth_);
    if (!player_ || fluid_player_add_mem(player_, data_.data(), data_.size()) != FLUID_OK ||
        fluid_player_play(player_) != FLUID_OK) {
      // A player that was created but would not start stays in player_, to be deleted by the
      // destructor or the next Rewind.
      logging::Once("music.midiplayer", "music: the MIDI player cannot start a tune");
      return false;
    }
    return true;
  }

  std::vector<uint8_t> data_;
  uint32_t rate_ = 44100;
  fluid_settings_t* settings_ = nullptr;
  fluid_synth_t* synth_ = nullptr;
  fluid_player_t* player_ = nullptr;
};

// ---------------------------------------------------------------------------------
// MP3

class Mp3Decoder final : public TMusicDecoder {
 public:
  ~Mp3Decoder() override {
    if (handle_) {
      mpg123_close(handle_);
      mpg123_delete(handle_);
    }
  }

  bool Open(std::string_view path) {
    static std::once_flag once;
    std::call_once(once, [] { mpg123_init(); });
    files::ReadFailure failure = files::ReadFailure::None;
    auto bytes = files::ReadFile(path, kMaxMusicFileSize, &failure);
    if (!bytes) return RefuseOnce(path, std::string("the file ") + files::Describe(failure)), false;
    data_ = std::move(*bytes);
    if (!Start()) return RefuseOnce(path, "not an MP3 file"), false;
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(handle_, &rate, &channels, &encoding) != MPG123_OK || rate <= 0)
      return RefuseOnce(path, "not an MP3 file"), false;
    rate_ = static_cast<uint32_t>(rate);
    return true;
  }

  uint32_t Rate() const override { return rate_; }

  size_t Read(int16_t* out, size_t frames) override {
    // A stereo frame takes 4 bytes, so 4096 frames ask for 16384.
    size_t wanted = frames * 2 * sizeof(int16_t);
    size_t got = 0;
    auto* bytes = reinterpret_cast<unsigned char*>(out);
    while (got < wanted) {
      size_t done = 0;
      int rc = mpg123_read(handle_, bytes + got, wanted - got, &done);
      got += done;
      // A format notice is no failure and may come without any bytes, so it must not end the loop.
      if (rc == MPG123_NEW_FORMAT) continue;
      // What was decoded before the stop is still returned; the stream takes the tune as over only
      // when a call yields no frame.
      if (rc != MPG123_OK) break;  // MPG123_DONE, MPG123_NEED_MORE at the end, or damage
      if (done == 0) break;
    }
    return got / (2 * sizeof(int16_t));
  }

  void Rewind() override { Start(); }

 private:
  // A fresh decoder fed with the whole file, read up to the first frame's format.
  bool Start() {
    // Rewinding replaces the handle altogether, so no decoding state or unread input of the last
    // pass remains.
    if (handle_) {
      mpg123_close(handle_);
      mpg123_delete(handle_);
    }
    int err = MPG123_OK;
    handle_ = mpg123_new(nullptr, &err);
    if (!handle_) return false;
    mpg123_param(handle_, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // A file that is not MP3 must not be scanned to its end for something that looks like a frame.
    mpg123_param(handle_, MPG123_RESYNC_LIMIT, 4096, 0);
    // Only 16-bit stereo is then allowed, at any rate the library knows. Mono files come out as
    // stereo, which Read's 4-byte frames and the stream's buffer format rely on.
    mpg123_format_none(handle_);
    const long* rates = nullptr;
    size_t count = 0;
    mpg123_rates(&rates, &count);
    for (size_t i = 0; i < count; ++i) mpg123_format(handle_, rates[i], MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open_feed(handle_) != MPG123_OK) return false;
    if (mpg123_feed(handle_, data_.data(), data_.size()) != MPG123_OK) return false;
    off_t frame = 0;
    unsigned char* audio = nullptr;
    size_t bytes = 0;
    // The format comes with the first frame, before any sample is handed out.
    return mpg123_decode_frame(handle_, &frame, &audio, &bytes) == MPG123_NEW_FORMAT;
  }

  std::vector<uint8_t> data_;
  mpg123_handle* handle_ = nullptr;
  uint32_t rate_ = 0;
};

}  // namespace

std::string DefaultSoundFont() {
  static const char* const kCandidates[] = {
      "/usr/share/sounds/sf2/default-GM.sf2",
      "/usr/share/sounds/sf2/TimGM6mb.sf2",
      "/usr/share/sounds/sf2/FluidR3_GM.sf2",
      "/usr/share/soundfonts/default.sf2",
  };
  // The first file that exists wins, so the order of the list is the order of preference.
  for (const char* p : kCandidates)
    if (files::Exists(p)) return p;
  return {};
}

std::unique_ptr<TMusicDecoder> OpenMidiDecoder(std::string_view path, uint32_t rate) {
  auto d = std::make_unique<MidiDecoder>();
  if (!d->Open(path, rate)) return nullptr;
  return d;
}

std::unique_ptr<TMusicDecoder> OpenMp3Decoder(std::string_view path) {
  auto d = std::make_unique<Mp3Decoder>();
  if (!d->Open(path)) return nullptr;
  return d;
}

// ---------------------------------------------------------------------------------
// The stream

TMusicStream::TMusicStream(TDDSD& sound) : sound_(&sound) { sound_->streams_.push_back(this); }

TMusicStream::~TMusicStream() {
  // Must come before the lock: the feeder needs the mutex to finish its round, and joining it with
  // the mutex held would deadlock.
  StopFeeder();
  std::lock_guard lock(mutex_);
  StopLocked(false);
  ReleaseSource();
  if (sound_) std::erase(sound_->streams_, this);
}

bool TMusicStream::HasContext() const { return sound_ && sound_->HasContext(); }

// The player stays set although the source goes, so Playing remains true while PumpLocked, finding
// no source, neither refills nor ends the tune.
void TMusicStream::DeviceClosing() {
  std::lock_guard lock(mutex_);
  if (source_) {
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
  }
  ReleaseSource();
}

void TMusicStream::SoundGone() {
  std::lock_guard lock(mutex_);
  sound_ = nullptr;
}

void TMusicStream::EnsureSource() {
  if (source_ || !HasContext()) return;
  // Clears any earlier error, so the check below judges only the two calls that create the source
  // and its buffers.
  alGetError();
  alGenSources(1, &source_);
  alGenBuffers(kBuffers, buffers_);
  if (alGetError() != AL_NO_ERROR) {
    logging::Once("music.source", "music: OpenAL refused the music source; playing silently");
    ReleaseSource();
    return;
  }
  // Placed relative to the listener and without distance falloff, the music keeps its loudness
  // wherever the listener moves.
  alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
  alSourcef(source_, AL_ROLLOFF_FACTOR, 0.f);
}

void TMusicStream::ReleaseSource() {
  if (!HasContext()) {  // the device went away with its names
    source_ = 0;
    std::fill(std::begin(buffers_), std::end(buffers_), 0u);
    return;
  }
  // The source goes first and lets go of its queue, because OpenAL refuses to delete a buffer that
  // is still attached to a source.
  if (source_) {
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
    alDeleteSources(1, &source_);
  }
  for (uint32_t& b : buffers_)
    if (b) alDeleteBuffers(1, &b);
  source_ = 0;
  std::fill(std::begin(buffers_), std::end(buffers_), 0u);
}

bool TMusicStream::FillAndQueue(uint32_t buffer) {
  if (decoderDone_ || !decoder_) return false;
  scratch_.assign(kBufferFrames * 2, 0);
  // A full block is 4096 frames, about 93 ms at 44100 Hz, so four buffers hold about 370 ms. A
  // short last block is queued at its real length, without the zeros behind it.
  size_t got = decoder_->Read(scratch_.data(), kBufferFrames);
  if (got == 0) {
    decoderDone_ = true;
    return false;
  }
  alBufferData(buffer, AL_FORMAT_STEREO16, scratch_.data(), static_cast<ALsizei>(got * 2 * sizeof(int16_t)),
               static_cast<ALsizei>(decoder_->Rate()));
  alSourceQueueBuffers(source_, 1, &buffer);
  return true;
}

void TMusicStream::Start(TMusicPlayer* player, TMusicDecoder* decoder, uint64_t generation) {
  std::lock_guard lock(mutex_);
  // One tune at a time: whatever played before is cut off, and its player gets a stopped report.
  StopLocked(true);
  player_ = player;
  decoder_ = decoder;
  generation_ = generation;
  decoderDone_ = false;
  EnsureSource();
  if (!source_) return;  // silent: the tune "plays" and never ends
  // A tune shorter than four blocks leaves the remaining buffers unqueued.
  for (uint32_t b : buffers_)
    if (!FillAndQueue(b)) break;
  alSourcePlay(source_);
  feederWake_.notify_all();
}

// Needs the mutex held. With no player set it does nothing, so stopping twice queues one report.
// Clearing decoder_ ends the loan, after which the owner may free it.
void TMusicStream::StopLocked(bool report) {
  if (!player_) return;
  if (source_) {
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);  // unqueues everything
  }
  if (report) events_.push_back({player_, generation_, true});
  player_ = nullptr;
  decoder_ = nullptr;
}

void TMusicStream::Stop(TMusicPlayer* player) {
  std::lock_guard lock(mutex_);
  if (player_ == player) StopLocked(true);
}

bool TMusicStream::IsActive(const TMusicPlayer* player) const {
  std::lock_guard lock(mutex_);
  return player_ == player;
}

// Runs from the player's destructor, before its decoder is destroyed. Reports still queued for it
// are dropped, as PollEvents would otherwise call through a dangling pointer.
void TMusicStream::Forget(TMusicPlayer* player) {
  std::lock_guard lock(mutex_);
  if (player_ == player) StopLocked(false);
  std::erase_if(events_, [player](const Event& e) { return e.player == player; });
}

void TMusicStream::Pump() {
  bool ended = false;
  {
    std::lock_guard lock(mutex_);
    ended = PumpLocked();
  }
  // Called after the lock is released, so the handler may use the stream's locking methods.
  if (ended && OnQueued) OnQueued();
}

bool TMusicStream::PumpLocked() {
  if (!player_ || !source_) return false;
  ALint processed = 0;
  alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
  while (processed-- > 0) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(source_, 1, &buffer);
    // When the decoder has nothing left, the buffer stays off the queue. The count thus falls from
    // four to zero as the last blocks are heard, which is how the end is noticed below.
    FillAndQueue(buffer);
  }
  ALint queued = 0, state = AL_STOPPED;
  alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  if (queued == 0) {
    // Everything decoded has been heard: the tune ended by itself.
    events_.push_back({player_, generation_, false});
    alSourcei(source_, AL_BUFFER, 0);
    player_ = nullptr;
    decoder_ = nullptr;
    return true;
  }
  if (state != AL_PLAYING) alSourcePlay(source_);  // ran dry for a moment (a long frame): go on
  return false;
}

void TMusicStream::StartFeeder() {
  if (feeder_.joinable()) return;
  feederRun_ = true;
  feeder_ = std::thread([this] {
    while (feederRun_) {
      Pump();
      std::unique_lock lock(mutex_);
      // Nothing to refill until a tune streams into a source (none plays, or there is
      // no sound device): the thread sleeps until one does instead of waking every 10 ms.
      feederWake_.wait(lock, [this] { return !feederRun_ || (player_ && source_); });
      // Sleeping without the lock lets other threads start and stop tunes meanwhile.
      lock.unlock();
      if (feederRun_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
}

void TMusicStream::StopFeeder() {
  if (!feeder_.joinable()) return;
  {
    // Set under the mutex though it is atomic: otherwise the change could fall between the
    // feeder's test of its condition and its wait, and the wake-up would be lost.
    std::lock_guard lock(mutex_);
    feederRun_ = false;
  }
  feederWake_.notify_all();
  feeder_.join();
}

void TMusicStream::PollEvents() {
  std::vector<Event> events;
  {
    std::lock_guard lock(mutex_);
    // Taken out under the lock and delivered without it, so that an OnEnd handler can call Play or
    // Stop, which lock the mutex themselves.
    events.swap(events_);
  }
  for (const Event& e : events) e.player->Deliver(e.generation, e.stopped);
}

// ---------------------------------------------------------------------------------
// Players

TMusicPlayer::TMusicPlayer(TMusicStream& stream, Kind kind) : stream_(stream), kind_(kind) {}

TMusicPlayer::~TMusicPlayer() { stream_.Forget(this); }

bool TMusicPlayer::Open(std::string_view fileName) {
  // The old tune is given up even when the new file then fails to open.
  Close();
  decoder_ = kind_ == Kind::Midi ? OpenMidiDecoder(fileName) : OpenMp3Decoder(fileName);
  return decoder_ != nullptr;
}

// Goes on from where the decoder stands. After a tune that ran out, Rewind must come first;
// otherwise the decoder yields nothing and the next Pump reports another end.
void TMusicPlayer::Play() {
  if (!decoder_ || Playing()) return;
  stream_.Start(this, decoder_.get(), ++generation_);
}

void TMusicPlayer::Stop() { stream_.Stop(this); }

void TMusicPlayer::Close() {
  // Stop waits for the mutex, so a Read under way on the feeder thread finishes before the decoder
  // is freed.
  Stop();
  decoder_.reset();
}

void TMusicPlayer::Rewind() {
  if (!decoder_) return;
  bool wasPlaying = Playing();
  // Takes the decoder from the feeder before it is rewound. If start 3 was playing, its stopped
  // report carries 3 while Play begins start 4, so Deliver discards it and a rewind during play
  // reports no end.
  Stop();
  decoder_->Rewind();
  if (wasPlaying) Play();
}

bool TMusicPlayer::Playing() const { return stream_.IsActive(this); }

void TMusicPlayer::Deliver(uint64_t generation, bool stopped) {
  if (generation != generation_) return;  // a report of an earlier start
  // The stale-report check comes first so that an old report does not use up the one-time switch.
  if (kind_ == Kind::Midi) {
    if (!notify_) return;
    notify_ = false;
  }
  if (OnEnd) OnEnd(stopped);
}
