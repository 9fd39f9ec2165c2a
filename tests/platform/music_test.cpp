#include "platform/music.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "fakes/log_capture.h"
#include "fakes/temp_dir.h"
#include "platform/log.h"
#include "platform/sound.h"

namespace {

std::string Fixture(const char* name) { return std::string(KIRAMETH_BUILD_DIR) + "/dat/" + name; }

struct Decoded {
  std::vector<int16_t> samples;
  bool ended = false;
  int peak() const {
    int p = 0;
    for (int16_t s : samples) p = std::max(p, std::abs(int{s}));
    return p;
  }
};

// Reads a decoder to its end, at most `maxSeconds` of sound.
Decoded ReadAll(TMusicDecoder& d, double maxSeconds = 30) {
  Decoded out;
  std::vector<int16_t> chunk(1024 * 2);
  size_t limit = static_cast<size_t>(d.Rate() * maxSeconds);
  while (out.samples.size() / 2 < limit) {
    size_t got = d.Read(chunk.data(), 1024);
    if (got == 0) {
      out.ended = true;
      break;
    }
    out.samples.insert(out.samples.end(), chunk.begin(), chunk.begin() + got * 2);
  }
  return out;
}

TEST(MusicDecoders, FixtureTunesSoundAndEnd) {
  struct Case {
    const char* file;
    bool midi;
    uint32_t rate;
    double minSeconds, maxSeconds;
    size_t rewindTolerance;  // samples the second run may differ in length
  };
  const Case cases[] = {
      // Four eighth notes at 120 beats a minute: one second, then the last note fades.
      {"Battle06.mid", true, 44100, 1.0, 2.5, 4096},
      // Half a second, plus the encoder's padding; decoding is exact on the second run.
      {"hotarubi.mp3", false, 22050, 0.5, 0.62, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    if (c.midi && DefaultSoundFont().empty()) continue;  // no General MIDI SoundFont installed
    auto d = c.midi ? OpenMidiDecoder(Fixture(c.file)) : OpenMp3Decoder(Fixture(c.file));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Rate(), c.rate);
    Decoded first = ReadAll(*d);
    EXPECT_TRUE(first.ended);
    EXPECT_GT(first.peak(), 1000);
    double seconds = first.samples.size() / 2.0 / c.rate;
    EXPECT_GE(seconds, c.minSeconds);
    EXPECT_LT(seconds, c.maxSeconds);
    // Rewound, it plays again from the start.
    d->Rewind();
    Decoded again = ReadAll(*d);
    EXPECT_TRUE(again.ended);
    EXPECT_NEAR(static_cast<double>(again.samples.size()), static_cast<double>(first.samples.size()),
                static_cast<double>(c.rewindTolerance));
    if (c.rewindTolerance == 0) {
      EXPECT_EQ(again.samples, first.samples);
    }
    EXPECT_GT(again.peak(), 1000);
  }
}

TEST(MusicDecoders, RefuseWhatTheyCannotPlayOncePerFile) {
  TempDir dir;
  const char header[] = "MThd\0\0\0\6\0\0\0\1\0\140MTrk\0\0\1\0 short";
  dir.Write("noise.mid", std::vector<uint8_t>(header, header + sizeof header - 1));
  dir.Write("text.mp3", std::string(20000, 'x'));
  dir.Write("empty.mp3", "");
  struct Case {
    std::string path;
    bool midi;
  };
  const Case cases[] = {
      {dir / "missing.mid", true},
      {dir / "noise.mid", true},               // track longer than the file
      {Fixture("hotarubi.mp3"), true},         // an MP3 given to the MIDI player
      {dir / "missing.mp3", false},
      {dir / "text.mp3", false},
      {dir / "empty.mp3", false},
      {Fixture("wsto.wav"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    logging::ResetOnce();
    LogCapture log;
    for (int i = 0; i < 2; ++i) {
      auto d = c.midi ? OpenMidiDecoder(c.path) : OpenMp3Decoder(c.path);
      EXPECT_EQ(d, nullptr);
    }
    EXPECT_EQ(log.lines.size(), 1u);
  }
}

// A music stream on the loopback device, driven by hand.
class StreamTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(sound.OpenLoopback(44100)); }

  // Renders and feeds until a report arrives or `seconds` of sound have passed.
  void RunUntilReport(double seconds) {
    for (int i = 0; i < seconds * 44100 / 1024 && reports.empty(); ++i) Step();
  }
  void Step() {
    auto out = sound.Render(1024);
    for (int16_t s : out) peak = std::max(peak, std::abs(int{s}));
    stream.Pump();
    stream.PollEvents();
  }
  void Listen(TMusicPlayer& p) {
    p.OnEnd = [this](bool stopped) { reports.push_back(stopped); };
  }

  TDDSD sound;
  TMusicStream stream{sound};
  std::vector<bool> reports;
  int peak = 0;
};

TEST_F(StreamTest, Mp3PlaysToItsEndAndReportsANaturalEnd) {
  TMusicPlayer mp3(stream, TMusicPlayer::Kind::Mp3);
  Listen(mp3);
  int queued = 0;  // a waiting main thread would be woken for the report
  stream.OnQueued = [&queued] { ++queued; };
  ASSERT_TRUE(mp3.Open(Fixture("akarinaki.mp3")));
  mp3.Play();
  EXPECT_TRUE(mp3.Playing());
  RunUntilReport(0.3);
  EXPECT_TRUE(reports.empty()) << "still playing after 0.3 s";
  EXPECT_EQ(queued, 0);
  RunUntilReport(3);
  ASSERT_EQ(reports, std::vector<bool>{false});
  EXPECT_EQ(queued, 1);
  EXPECT_FALSE(mp3.Playing());
  EXPECT_GT(peak, 1000);
  // Rewound, it plays again.
  reports.clear();
  mp3.Rewind();
  mp3.Play();
  RunUntilReport(3);
  EXPECT_EQ(reports, std::vector<bool>{false});
}

TEST_F(StreamTest, StopIsReportedAsAStop) {
  TMusicPlayer mp3(stream, TMusicPlayer::Kind::Mp3);
  Listen(mp3);
  ASSERT_TRUE(mp3.Open(Fixture("hotarubi.mp3")));
  mp3.Play();
  Step();
  mp3.Stop();
  EXPECT_FALSE(mp3.Playing());
  Step();
  EXPECT_EQ(reports, std::vector<bool>{true});
  // A report of an earlier start is dropped once the tune has started again.
  reports.clear();
  mp3.Play();
  mp3.Stop();
  mp3.Play();
  RunUntilReport(3);
  EXPECT_EQ(reports, std::vector<bool>{false});
}

TEST_F(StreamTest, MidiReportsItsEndOncePerNotify) {
  if (DefaultSoundFont().empty()) GTEST_SKIP() << "no General MIDI SoundFont installed";
  TMusicPlayer midi(stream, TMusicPlayer::Kind::Midi);
  Listen(midi);
  ASSERT_TRUE(midi.Open(Fixture("boss14.mid")));
  midi.Play();
  midi.SetNotify(true);
  RunUntilReport(4);
  ASSERT_EQ(reports, std::vector<bool>{false});
  EXPECT_GT(peak, 500);
  // Without the switch turned on again the next end goes unreported.
  reports.clear();
  midi.Rewind();
  midi.Play();
  RunUntilReport(4);
  EXPECT_TRUE(reports.empty());
  EXPECT_FALSE(midi.Playing());
}

TEST_F(StreamTest, StartingAnotherPlayerStopsTheFirst) {
  TMusicPlayer mp3(stream, TMusicPlayer::Kind::Mp3);
  TMusicPlayer other(stream, TMusicPlayer::Kind::Mp3);
  Listen(mp3);
  ASSERT_TRUE(mp3.Open(Fixture("hotarubi.mp3")));
  ASSERT_TRUE(other.Open(Fixture("soma2ma.mp3")));
  mp3.Play();
  other.Play();
  EXPECT_FALSE(mp3.Playing());
  EXPECT_TRUE(other.Playing());
  Step();
  EXPECT_EQ(reports, std::vector<bool>{true});
}

TEST(MusicStreamDevice, ClosingTheDeviceOrLosingTheComponentMidTuneIsSafe) {
  auto sound = std::make_unique<TDDSD>();
  ASSERT_TRUE(sound->OpenLoopback(44100));
  TMusicStream stream(*sound);
  TMusicPlayer mp3(stream, TMusicPlayer::Kind::Mp3);
  std::vector<bool> reports;
  mp3.OnEnd = [&](bool stopped) { reports.push_back(stopped); };
  ASSERT_TRUE(mp3.Open(Fixture("hotarubi.mp3")));
  stream.StartFeeder();
  mp3.Play();
  sound->Render(2048);
  sound->Close();  // the tune goes on silently
  stream.StopFeeder();
  stream.Pump();
  stream.PollEvents();
  EXPECT_TRUE(mp3.Playing());
  EXPECT_TRUE(reports.empty());
  // A new device: the next start is heard again.
  ASSERT_TRUE(sound->OpenLoopback(44100));
  mp3.Rewind();
  int peak = 0;
  for (int i = 0; i < 8; ++i) {
    for (int16_t s : sound->Render(1024)) peak = std::max(peak, std::abs(int{s}));
    stream.Pump();
  }
  EXPECT_GT(peak, 1000);
  // The component goes away: the stream goes on without it.
  sound.reset();
  stream.Pump();
  mp3.Stop();
  stream.PollEvents();
  EXPECT_EQ(reports, std::vector<bool>{true});
  mp3.Play();
  stream.Pump();
  EXPECT_TRUE(mp3.Playing());
}

TEST(MusicStreamDevice, SoundCardOrNotTheComponentWorks) {
  TDDSD sound;
  bool opened = sound.OpenDevice();  // false on a machine without a sound card
  EXPECT_EQ(sound.Audible(), opened);
  TMusicStream stream(sound);
  TMusicPlayer mp3(stream, TMusicPlayer::Kind::Mp3);
  ASSERT_TRUE(mp3.Open(Fixture("hotarubi.mp3")));
  mp3.SetNotify(false);
  mp3.Play();
  EXPECT_TRUE(mp3.Playing());
  mp3.Close();
  sound.SetMuted(true);
}

TEST(MusicStreamSilent, TunesPlayWithoutADeviceAndNeverEnd) {
  TDDSD sound;
  TMusicStream stream(sound);
  TMusicPlayer mp3(stream, TMusicPlayer::Kind::Mp3);
  std::vector<bool> reports;
  mp3.OnEnd = [&](bool stopped) { reports.push_back(stopped); };
  ASSERT_TRUE(mp3.Open(Fixture("hotarubi.mp3")));
  mp3.Play();
  for (int i = 0; i < 100; ++i) {
    stream.Pump();
    stream.PollEvents();
  }
  EXPECT_TRUE(mp3.Playing());
  EXPECT_TRUE(reports.empty());
  mp3.Close();
  stream.PollEvents();
  EXPECT_EQ(reports, std::vector<bool>{true});
}

TEST(MusicStreamDevice, FeederStartedBeforeTheTuneRefillsAndReportsItsEnd) {
  TDDSD sound;
  ASSERT_TRUE(sound.OpenLoopback(44100));
  TMusicStream stream(sound);
  TMusicPlayer mp3(stream, TMusicPlayer::Kind::Mp3);
  std::vector<bool> reports;
  mp3.OnEnd = [&](bool stopped) { reports.push_back(stopped); };
  ASSERT_TRUE(mp3.Open(Fixture("hotarubi.mp3")));
  stream.StartFeeder();
  // The feeder has had nothing to do for a while when the tune starts.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  mp3.Play();
  // The whole tune is heard; only the feeder pumps the stream and notices the end.
  for (int i = 0; i < 200 && reports.empty(); ++i) {
    sound.Render(4096);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    stream.PollEvents();
  }
  stream.StopFeeder();
  EXPECT_EQ(reports, std::vector<bool>{false});
  EXPECT_FALSE(mp3.Playing());
}

TEST(MusicStreamSilent, FeederThreadStartsAndStops) {
  TDDSD sound;
  ASSERT_TRUE(sound.OpenLoopback(44100));
  TMusicStream stream(sound);
  TMusicPlayer mp3(stream, TMusicPlayer::Kind::Mp3);
  ASSERT_TRUE(mp3.Open(Fixture("hotarubi.mp3")));
  stream.StartFeeder();
  mp3.Play();
  sound.Render(4096);
  mp3.Close();
  stream.StopFeeder();
}

}  // namespace
