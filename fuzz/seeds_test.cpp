// Every seed of every harness (the folders kirameth-fuzz-seeds lays) is an input of
// the format its harness reads, taken whole by the reader the harness drives: a
// picture decodes, an archive's directory reads, a settings file reads without a
// damaged line, a datagram is taken by a stream... A seed its reader refuses at once
// only tries the reader's first check. KIRAMETH_FUZZ_SEEDS names another seed folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "datagram_script.h"
#include "fuzz_files.h"
#include "stream_pair.h"
#include "battle/replay_file.h"
#include "frontend/net_messages.h"
#include "frontend/settings_file.h"
#include "frontend/story_script.h"
#include "media/archive.h"
#include "media/images.h"
#include "media/utils.h"
#include "platform/bytes.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/reliable_stream.h"
#include "platform/sound.h"
#include "state/game_state.h"
#include "state/settings.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;
using Fits = std::function<bool(const Bytes&)>;

bool Picture(const Bytes& b) {
  if (DecodePicture(b)) return true;
  // The harness's two halves: a 256-colour picture and the palette for it.
  const size_t half = b.size() / 2;
  return MergePaletteStreams(Bytes(b.begin(), b.begin() + half), Bytes(b.begin() + half, b.end())).has_value();
}

bool Archive(const Bytes& b) {
  try {
    if (IsArchiveHeader(b)) return FindArchiveEntry(b, "") == -1;  // the whole directory read
    // The harness's byte-pair input: the unpacked length (three bytes), the blocks.
    if (b.size() < 4) return false;
    const uint32_t unpacked = (b[0] | b[1] << 8 | uint32_t(b[2]) << 16) & 0xFFFFF;
    return BytePairDecode(std::span<const uint8_t>(b).subspan(3), unpacked).size() == unpacked;
  } catch (const EQDAError&) {
    return false;
  }
}

bool Wave(const Bytes& b) {
  try {
    ParseWave(b, "seed.wav");
    return true;
  } catch (const ESoundError&) {
    return false;
  }
}

bool StoryScript(const Bytes& b) {
  auto lines = story::ScriptLines(b);
  return lines && !lines->empty();
}

// The files' readers look beside the executable: a folder of the test's own.
const std::string& ExeFolder() {
  static const std::string folder = [] {
    char name[] = "/tmp/kirameth-seeds-XXXXXX";
    files::SetExeDir(mkdtemp(name));
    files::CreateFolder(DataDir);
    return std::string(name);
  }();
  return folder;
}

bool SettingsFile(const Bytes& b) {
  ExeFolder();
  if (!WriteInput(KeysFilePath(), b.data(), b.size())) return false;
  std::vector<std::string> lines;
  logging::SetSink([&](const std::string& line) { lines.push_back(line); });
  SetDefaultSettings();
  const bool found = ReadKeysFile().Found;
  logging::SetSink(nullptr);
  for (const std::string& line : lines) ADD_FAILURE() << line;
  return found && lines.empty();
}

bool ProgressFile(const Bytes& b) {
  ExeFolder();
  return WriteInput(SvDatPath(), b.data(), b.size()) && LoadSvDat() == SvDatLoad::Loaded;
}

bool Replay(const Bytes& b) {
  TReplayRound round;
  return ParseReplayFile(b, round) == nullptr;
}

bool NetMessage(const Bytes& b) {
  switch (NetMessageKind(b)) {
    case nmInput: { TNetInputMsg m; return DecodeNetInput(b, m); }
    case nmChat: { TNetChatMsg m; return DecodeNetChat(b, m); }
    case nmHostSettings: { TNetHostSettingsMsg m; return DecodeNetHostSettings(b, m); }
    case nmReady: { uint8_t ready = 0; return DecodeNetReady(b, ready); }
    case nmJoin: { TNetJoinMsg m; return DecodeNetJoin(b, m); }
    case nmBattle: { TNetBattleMsg m; return DecodeNetBattle(b, m); }
  }
  return false;
}

// Every datagram taken by the harness's stream, or an older version's greeting read.
bool Datagrams(const Bytes& b) {
  datagram_script::Listener listener;
  int datagrams = 0, taken = 0;
  datagram_script::ForEach(b.data(), b.size(), [&](std::span<const uint8_t> d) {
    std::span<const uint8_t> greeting;
    ++datagrams;
    if (listener.Take(d) == net::ReliableStream::Intake::Taken || net::ReadOlderDatagram(d, greeting)) ++taken;
  });
  return datagrams > 0 && taken == datagrams;
}

bool WireScript(const Bytes& b) {
  const std::string fault = stream_pair::Run(b.data(), b.size());
  if (!fault.empty()) ADD_FAILURE() << fault;
  return fault.empty();
}

const std::map<std::string, Fits>& Readers() {
  static const std::map<std::string, Fits> readers = {
      {"fuzz_archive", Archive},           {"fuzz_net_datagrams", Datagrams}, {"fuzz_net_messages", NetMessage},
      {"fuzz_net_stream_pair", WireScript}, {"fuzz_pictures", Picture},       {"fuzz_progress", ProgressFile},
      {"fuzz_replay", Replay},             {"fuzz_settings", SettingsFile},   {"fuzz_story_scripts", StoryScript},
      {"fuzz_waves", Wave},
  };
  return readers;
}

fs::path SeedRoot() {
  const char* root = std::getenv("KIRAMETH_FUZZ_SEEDS");
  return root ? fs::path(root) : fs::path(KIRAMETH_FUZZ_SEEDS_DIR);
}

TEST(FuzzSeeds, EveryHarnessHasSeedsItsReaderTakes) {
  ASSERT_TRUE(fs::is_directory(SeedRoot())) << SeedRoot();
  int harnesses = 0;
  for (const auto& harness : fs::directory_iterator(SeedRoot())) {
    if (!harness.is_directory()) continue;
    const std::string name = harness.path().filename().string();
    SCOPED_TRACE(name);
    auto reader = Readers().find(name);
    ASSERT_NE(reader, Readers().end()) << "a harness whose seeds nothing here checks";
    int seeds = 0;
    for (const auto& seed : fs::recursive_directory_iterator(harness.path())) {
      if (!seed.is_regular_file()) continue;
      std::ifstream in(seed.path(), std::ios::binary);
      const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      EXPECT_TRUE(reader->second(bytes)) << seed.path().filename().string() << " is not what " << name << " reads";
      ++seeds;
    }
    EXPECT_GT(seeds, 0);
    ++harnesses;
  }
  EXPECT_EQ(harnesses, static_cast<int>(Readers().size()));
}

}  // namespace
