#include "platform/sound.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "fakes/log_capture.h"
#include "fakes/temp_dir.h"
#include "platform/bytes.h"
#include "platform/log.h"

namespace {

constexpr uint32_t kDeviceRate = 48000;
constexpr uint32_t kFrameSamples = kDeviceRate * TDDSD::kFrameMilliseconds / 1000;  // 768
// A wave of 12 game frames at its own frequency: 384 samples a frame.
constexpr uint32_t kRate = 24000;
constexpr uint32_t kLength = 384 * 12;
constexpr double kHeard = kLength * 2.0;  // rendered frames at the device's rate
// OpenAL fades a stopped source out over a few samples instead of cutting it.
constexpr size_t kFadeOut = 64;

// A wave whose every sample is `level` (16-bit) or `level` around 128 (8-bit).
std::vector<uint8_t> FlatWave(TWaveFormat f, uint32_t frames, int level) {
  ByteWriter pcm;
  for (uint32_t i = 0; i < frames * f.Channels; ++i) {
    if (f.Bits == 8) pcm.u8(static_cast<uint8_t>(128 + level / 256));
    else pcm.i16(static_cast<int16_t>(level));
  }
  return EncodeWave(f, pcm.data());
}

// A loopback device with game frames driven by hand: each Frame() ticks the
// channels once and renders one frame's worth of samples.
class LoopbackTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(sound.OpenLoopback(kDeviceRate)); }

  std::unique_ptr<TDDSDWaveData> Wave(uint32_t rate, uint32_t frames, int level = 8000,
                                      uint16_t bits = 16, uint16_t channels = 1) {
    return TDDSDWaveData::FromBytes(sound, FlatWave({rate, bits, channels}, frames, level), "test.wav");
  }
  // Runs `n` game frames; appends the left channel of what was heard.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      sound.Tick();
      auto out = sound.Render(kFrameSamples);
      for (size_t s = 0; s < out.size(); s += 2) heard.push_back(out[s]);
    }
  }
  // Number of rendered frames louder than the dither of an idle output.
  size_t Audible(size_t from = 0) const {
    size_t n = 0;
    for (size_t i = from; i < heard.size(); ++i) n += std::abs(heard[i]) > 200;
    return n;
  }
  void PlayFromStart(int ch) {
    sound.Stop(ch);
    sound.Rewind(ch);
    sound.PlayOnce(ch);
  }

  TDDSD sound;
  std::vector<int16_t> heard;
};

TEST_F(LoopbackTest, ChannelPlaysAWaveOnceAndStops) {
  auto wave = Wave(kRate, kLength);
  sound.Attach(2, wave.get());
  EXPECT_EQ(sound.Wave(2), wave.get());
  EXPECT_EQ(sound.Frequency(2), kRate);
  PlayFromStart(2);
  Frames(11);
  EXPECT_TRUE(sound.IsPlaying(2));
  Frames(1);
  EXPECT_FALSE(sound.IsPlaying(2));
  Frames(30);
  EXPECT_NEAR(static_cast<double>(Audible()), kHeard, 64.0);
  // Nothing after the end: the wave played once.
  EXPECT_EQ(Audible(12 * kFrameSamples + 64), 0u);
  // The wave stays on the channel for the next start.
  EXPECT_EQ(sound.Wave(2), wave.get());
}

TEST_F(LoopbackTest, FrequencySetsSpeedAndLength) {
  struct Case {
    int64_t hz;
    uint32_t expectHz;
    double heardFrames;
    int frames;  // game frames until the channel reports the end
  };
  const Case cases[] = {
      {kRate, kRate, kHeard, 12},
      {2 * kRate, 2 * kRate, kHeard / 2, 6},  // twice the frequency: half the length
      {kRate / 2, kRate / 2, kHeard * 2, 24},
      {kRate * 11, 200000, kLength * double{kDeviceRate} / 200000, 2},  // clamped
      {-5, 100, 0, 0},  // clamped up to the lowest frequency
  };
  auto wave = Wave(kRate, kLength);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hz);
    heard.clear();
    sound.Attach(3, wave.get());
    sound.SetFrequency(3, c.hz);
    EXPECT_EQ(sound.Frequency(3), c.expectHz);
    PlayFromStart(3);
    if (c.frames == 0) {
      Frames(2);
      EXPECT_TRUE(sound.IsPlaying(3));
      sound.Stop(3);
      continue;
    }
    Frames(c.frames - 1);
    EXPECT_TRUE(sound.IsPlaying(3));
    Frames(1);
    EXPECT_FALSE(sound.IsPlaying(3));
    Frames(30);
    EXPECT_NEAR(static_cast<double>(Audible()), c.heardFrames, 80.0);
  }
}

TEST_F(LoopbackTest, StopKeepsThePlaceAndRewindStartsOver) {
  auto wave = Wave(kRate, kLength);
  sound.Attach(4, wave.get());
  PlayFromStart(4);
  Frames(3);
  sound.Stop(4);
  EXPECT_FALSE(sound.IsPlaying(4));
  size_t before = Audible();
  Frames(10);
  EXPECT_LT(Audible(), before + kFadeOut) << "a stopped channel is silent";
  // Playing again goes on from where it stopped: the whole wave is heard once.
  sound.PlayOnce(4);
  Frames(8);
  EXPECT_TRUE(sound.IsPlaying(4));
  Frames(1);
  EXPECT_FALSE(sound.IsPlaying(4));
  Frames(10);
  EXPECT_NEAR(static_cast<double>(Audible()), kHeard, 80.0);

  // Rewind while playing: the wave starts over and plays its full length.
  heard.clear();
  PlayFromStart(4);
  Frames(6);
  sound.Rewind(4);
  EXPECT_TRUE(sound.IsPlaying(4));
  Frames(11);
  EXPECT_TRUE(sound.IsPlaying(4));
  Frames(1);
  EXPECT_FALSE(sound.IsPlaying(4));
  Frames(10);
  EXPECT_NEAR(static_cast<double>(Audible()), 6 * kFrameSamples + kHeard, 80.0);
}

TEST_F(LoopbackTest, TwoChannelsMix) {
  auto a = Wave(kRate, kLength, 4000);
  auto b = Wave(2 * kRate, kLength, 6000, 16, 2);
  auto heardAlone = [this](int ch) {
    heard.clear();
    PlayFromStart(ch);
    Frames(3);
    return heard[kFrameSamples];
  };
  sound.Attach(0, a.get());
  sound.Attach(1, b.get());
  int16_t onlyA = heardAlone(0);
  sound.Stop(0);
  int16_t onlyB = heardAlone(1);
  sound.Stop(1);
  EXPECT_GT(onlyA, 1000);
  EXPECT_GT(onlyB, onlyA);

  heard.clear();
  PlayFromStart(0);
  PlayFromStart(1);
  Frames(3);
  EXPECT_NEAR(heard[kFrameSamples], onlyA + onlyB, 4);
  // b (6 frames) ends before a (12 frames); a goes on alone.
  Frames(6);
  EXPECT_FALSE(sound.IsPlaying(1));
  EXPECT_TRUE(sound.IsPlaying(0));
  EXPECT_NEAR(heard.back(), onlyA, 4);
}

TEST_F(LoopbackTest, FreeingAPlayingWaveStopsAndDetachesItsChannels) {
  auto wave = Wave(22050, 22050);
  auto other = Wave(22050, 22050);
  sound.Attach(2, wave.get());
  sound.Attach(5, wave.get());
  sound.Attach(6, other.get());
  PlayFromStart(2);
  PlayFromStart(5);
  PlayFromStart(6);
  Frames(2);
  wave.reset();
  EXPECT_EQ(sound.Wave(2), nullptr);
  EXPECT_EQ(sound.Wave(5), nullptr);
  EXPECT_FALSE(sound.IsPlaying(2));
  EXPECT_FALSE(sound.IsPlaying(5));
  EXPECT_EQ(sound.Wave(6), other.get());
  EXPECT_TRUE(sound.IsPlaying(6));
  sound.Stop(6);
  heard.clear();
  sound.PlayOnce(2);  // nothing attached: nothing happens
  Frames(3);
  EXPECT_LT(Audible(), kFadeOut);
}

TEST_F(LoopbackTest, MutedOutputKeepsTheChannelsRunning) {
  auto wave = Wave(kRate, kLength);
  sound.Attach(2, wave.get());
  sound.SetMuted(true);
  PlayFromStart(2);
  Frames(11);
  EXPECT_TRUE(sound.IsPlaying(2));
  EXPECT_EQ(Audible(), 0u);
  Frames(1);
  EXPECT_FALSE(sound.IsPlaying(2));
}

TEST(SoundChannels, SilentComponentAnswersLikeAnAudibleOne) {
  // The same calls give the same playing states with and without a device.
  TDDSD silent;
  TDDSD loud;
  ASSERT_TRUE(loud.OpenLoopback(kDeviceRate));
  auto bytes = FlatWave({11025, 8, 1}, 2000, 5000);
  std::unique_ptr<TDDSDWaveData> waves[2] = {TDDSDWaveData::FromBytes(silent, bytes, "s.wav"),
                                             TDDSDWaveData::FromBytes(loud, bytes, "l.wav")};
  TDDSD* both[2] = {&silent, &loud};
  std::vector<int> ends[2];
  for (int k = 0; k < 2; ++k) {
    TDDSD& s = *both[k];
    EXPECT_EQ(s.Audible(), k == 1);
    s.Attach(0, waves[k].get());
    s.SetFrequency(0, 11025 * 3 / 2);
    s.PlayOnce(0);
    for (int f = 0; f < 20; ++f) {
      if (f == 3) s.Stop(0);
      if (f == 5) s.PlayOnce(0);
      s.Tick();
      loud.Render(kFrameSamples);
      ends[k].push_back(s.IsPlaying(0));
    }
  }
  EXPECT_EQ(ends[0], ends[1]);
  EXPECT_EQ(ends[0][2], 1);
  EXPECT_EQ(ends[0][3], 0);  // stopped
  EXPECT_EQ(ends[0][8], 1);
  EXPECT_EQ(ends[0][9], 0);  // 2000 samples at 16537 Hz: about 7.6 frames of play
  // Closing the device keeps the channels and their waves; they go on silently.
  loud.Close();
  EXPECT_FALSE(loud.Audible());
  loud.Rewind(0);
  loud.PlayOnce(0);
  loud.Tick();
  EXPECT_TRUE(loud.IsPlaying(0));
}

TEST(SoundChannels, ChannelNumbersOutsideTheEightAreIgnored) {
  TDDSD sound;
  auto wave = TDDSDWaveData::FromBytes(sound, FlatWave({22050, 16, 1}, 100, 1), "w.wav");
  for (int ch : {-1, 8, 1000}) {
    sound.Attach(ch, wave.get());
    sound.SetFrequency(ch, 44100);
    sound.PlayOnce(ch);
    sound.Rewind(ch);
    sound.Stop(ch);
    sound.Detach(ch);
    EXPECT_FALSE(sound.IsPlaying(ch));
    EXPECT_EQ(sound.Wave(ch), nullptr);
  }
}

TEST(SoundChannels, WaveOutlivingItsComponentIsSafe) {
  auto sound = std::make_unique<TDDSD>();
  ASSERT_TRUE(sound->OpenLoopback(kDeviceRate));
  auto wave = TDDSDWaveData::FromBytes(*sound, FlatWave({22050, 16, 1}, 100, 1), "w.wav");
  sound->Attach(0, wave.get());
  sound->PlayOnce(0);
  sound.reset();
  wave.reset();
}

// --- Wave files ---------------------------------------------------------------

std::vector<uint8_t> GoodWave() { return FlatWave({22050, 16, 1}, 10, 100); }

// Replaces bytes at `at` of a good wave's image.
std::vector<uint8_t> Patched(size_t at, std::initializer_list<uint8_t> bytes) {
  auto w = GoodWave();
  size_t i = at;
  for (uint8_t b : bytes) w.at(i++) = b;
  return w;
}

TEST(WaveFiles, ReadsEveryPcmLayoutWithItsRateAndLength) {
  TDDSD sound;
  const TWaveFormat formats[] = {{22050, 16, 1}, {44100, 16, 2}, {11025, 8, 1}, {8000, 8, 2}, {96000, 16, 1}};
  for (const TWaveFormat& f : formats) {
    SCOPED_TRACE(testing::Message() << f.Rate << " Hz " << f.Bits << " bit " << f.Channels << " ch");
    auto wave = TDDSDWaveData::FromBytes(sound, FlatWave(f, 321, 1000), "w.wav");
    EXPECT_EQ(wave->Frequency(), f.Rate);
    EXPECT_EQ(wave->SampleFrames(), 321u);
    EXPECT_EQ(wave->Format().Bits, f.Bits);
    EXPECT_EQ(wave->Format().Channels, f.Channels);
  }
}

TEST(WaveFiles, SkipsOtherChunksAndTrimsAPartialSampleFrame) {
  TWaveFormat f{22050, 16, 2};
  ByteWriter w;
  w.bytes("RIFF", 4);
  w.u32(0);  // patched below
  w.bytes("WAVE", 4);
  w.bytes("LIST", 4);
  w.u32(3);  // odd size: one pad byte follows
  w.bytes("abc\0", 4);
  auto fmt = EncodeWave(f, std::vector<uint8_t>(4));
  w.bytes(std::span(fmt).subspan(12, 24));  // the "fmt " chunk
  w.bytes("data", 4);
  w.u32(10);  // two whole frames and half of a third
  w.zeros(10);
  w.patch_u32(4, static_cast<uint32_t>(w.size() - 8));
  TParsedWave wave = ParseWave(w.data(), "x.wav");
  EXPECT_EQ(wave.SampleFrames(), 2u);
  EXPECT_EQ(wave.Pcm.size(), 8u);
}

TEST(WaveFiles, RefusesDamagedWavesWithALogLine) {
  auto good = GoodWave();
  std::vector<uint8_t> truncated(good.begin(), good.begin() + 30);
  std::vector<uint8_t> shortData = good;
  shortData.resize(good.size() - 6);  // the data chunk says more than the file holds
  std::vector<uint8_t> noData(good.begin(), good.begin() + 36);
  auto riffSize = static_cast<uint8_t>(noData.size() - 8);
  noData[4] = riffSize;
  noData[5] = noData[6] = noData[7] = 0;

  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"empty file", {}},
      {"not RIFF", Patched(0, {'R', 'I', 'F', 'X'})},
      {"not WAVE", Patched(8, {'A', 'V', 'I', ' '})},
      {"compressed", Patched(20, {2, 0})},
      {"float", Patched(20, {3, 0})},
      {"three channels", Patched(22, {3, 0})},
      {"24 bits", Patched(34, {24, 0})},
      {"rate 0", Patched(24, {0, 0, 0, 0})},
      {"absurd rate", Patched(24, {0, 0, 0, 0x7F})},
      {"block alignment", Patched(32, {4, 0})},
      {"byte rate", Patched(28, {1, 2, 3, 0})},
      {"short format chunk", Patched(16, {14, 0, 0, 0})},
      {"format chunk past the end", Patched(16, {0xFF, 0xFF, 0, 0})},
      {"truncated header", truncated},
      {"data past the end", shortData},
      {"no data chunk", noData},
      {"no samples", Patched(40, {1, 0, 0, 0})},
      {"data before format", Patched(12, {'d', 'a', 't', 'a'})},
  };
  TDDSD sound;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogCapture log;
    EXPECT_THROW(TDDSDWaveData::FromBytes(sound, c.bytes, "bad.wav"), ESoundError);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("bad.wav"), std::string::npos);
  }
}

TEST(WaveFiles, FromFileResolvesTheNameAndRefusesAMissingFile) {
  TempDir dir;
  dir.Write("dat/WSTO.WAV", GoodWave());
  TDDSD sound;
  auto wave = TDDSDWaveData::FromFile(sound, dir / "dat\\wsto.wav");
  EXPECT_EQ(wave->SampleFrames(), 10u);
  LogCapture log;
  EXPECT_THROW(TDDSDWaveData::FromFile(sound, dir / "dat/missing.wav"), ESoundError);
  EXPECT_EQ(log.lines.size(), 1u);
}

TEST(WaveFiles, FixtureSystemWavesLoad) {
  TDDSD sound;
  for (const char* name : {"wsto.wav", "wbisi.wav", "wji-.wav", "SplashA1_22.wav"}) {
    SCOPED_TRACE(name);
    auto wave = TDDSDWaveData::FromFile(sound, std::string(KIRAMETH_BUILD_DIR) + "/dat/" + name);
    EXPECT_GT(wave->SampleFrames(), 0u);
  }
}

}  // namespace
