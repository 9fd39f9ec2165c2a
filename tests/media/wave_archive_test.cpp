/*
 * Checks that a wave is found in an archive and decoded, packed or stored, and that damaged sound
 * data raises a different exception from a missing entry or archive.
 */
#include "media/wave_archive.h"

#include <gtest/gtest.h>

#include "fakes/log_capture.h"
#include "fakes/temp_dir.h"
#include "media/archive.h"
#include "media/archive_writer.h"

namespace {

TEST(WaveArchive, LoadsAWaveEntryAndRefusesMissingOrDamagedOnes) {
  std::vector<uint8_t> pcm(2000, 0x40);
  auto wave = EncodeWave({11025, 16, 1}, pcm);
  for (bool packed : {false, true}) {
    SCOPED_TRACE(packed ? "packed" : "stored");
    TempDir dir;
    dir.Write("dat/syvoice.nrla",
              WriteArchive({{"1rnd_one.wav", wave}, {"1fight.wav", {'R', 'I', 'F', 'F'}}}, packed));
    TDDSD sound;
    // The entry was written in lower case, so the lookup has to ignore case.
    auto loaded = LoadWaveFromArchive(sound, dir / "dat/syvoice.nrla", "1RND_ONE.WAV");
    EXPECT_EQ(loaded->Frequency(), 11025u);
    // 2000 bytes of 16-bit mono sound are 1000 frames.
    EXPECT_EQ(loaded->SampleFrames(), 1000u);
    LogCapture log;
    EXPECT_THROW(LoadWaveFromArchive(sound, dir / "dat/syvoice.nrla", "1fight.wav"), ESoundError);
    EXPECT_THROW(LoadWaveFromArchive(sound, dir / "dat/syvoice.nrla", "2fight.wav"), EQDAError);
    EXPECT_THROW(LoadWaveFromArchive(sound, dir / "dat/none.nrla", "1fight.wav"), EQDAError);
  }
}

}  // namespace
