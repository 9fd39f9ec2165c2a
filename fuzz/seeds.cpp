// Lays one seed folder per fuzz harness, each with inputs of the format that harness
// reads: the fixture data folder's files where it has them (pictures, archives,
// waves, story scripts), the rest made with the game's own writers (the settings,
// progress and replay files, network messages, the datagrams of a peer's stream and
// wire scripts for two streams). Every seed is small, so that one run of it takes
// milliseconds, not seconds.
//
//   kirameth-fuzz-seeds <seed folder> <data folder> <harness>...
//
// A harness without seeds here is an error: a new harness brings its seeds with it.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/replay_file.h"
#include "datagram_script.h"
#include "frontend/net_messages.h"
#include "frontend/settings_file.h"
#include "media/archive_writer.h"
#include "platform/bytes.h"
#include "platform/reliable_stream.h"
#include "state/game_state.h"
#include "state/settings.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;
using Seeds = std::map<std::string, Bytes>;  // file name → content

// Files of the data folder at most this large are seeds; a larger one adds little a
// small one of its format does not, and costs a run as long as it is.
constexpr uintmax_t kMaxDataSeed = 64 * 1024;

Bytes ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The data folder's files with one of the extensions (any case) and at most
// kMaxDataSeed bytes, named by their path in the folder.
Seeds FromData(const fs::path& data, const std::set<std::string>& extensions) {
  Seeds seeds;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(data, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->file_size(ec) > kMaxDataSeed) continue;
    std::string ext = it->path().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (!extensions.count(ext)) continue;
    std::string name = fs::relative(it->path(), data, ec).generic_string();
    std::replace(name.begin(), name.end(), '/', '_');
    seeds[name] = ReadBytes(it->path());
  }
  return seeds;
}

// One of the fixture's sample pictures (every kind the game reads), by name. The
// seeds made of them are the only ones that reach some readers (an archive's entries
// by the names the harness asks for, a second palette): without them, no seeds.
Bytes SamplePicture(const fs::path& data, const char* name) {
  const fs::path path = data / "fixture_pictures" / name;
  std::error_code ec;
  if (!fs::is_regular_file(path, ec))
    throw std::runtime_error("the fixture's sample picture " + path.string() + " is missing");
  return ReadBytes(path);
}

Bytes Joined(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Seeds Pictures(const fs::path& data) {
  Seeds seeds = FromData(data, {".bmp", ".jpg", ".jpeg"});
  // The harness's second half gives its first a palette: a 256-colour picture, then
  // one with a second palette, the shorter made as long with zeros after it.
  Bytes colour = SamplePicture(data, "sheet8.bmp");
  Bytes palette = SamplePicture(data, "sheet8_pal2.bmp");
  const size_t half = std::max(colour.size(), palette.size());
  colour.resize(half);
  palette.resize(half);
  seeds["palette_pair.bmp"] = Joined(colour, palette);
  return seeds;
}

Seeds Archives(const fs::path& data) {
  Seeds seeds = FromData(data, {".rla", ".nrla"});
  // The entries the harness opens: "a.bmp" with its alpha picture "p.bmp", and "b.bmp".
  const Bytes picture = SamplePicture(data, "sample.bmp");
  const Bytes alpha = SamplePicture(data, "sample_a.bmp");
  const Bytes sheet = SamplePicture(data, "sheet8.bmp");
  const std::vector<ArchiveEntry> entries = {{"a.bmp", picture}, {"p.bmp", alpha}, {"b.bmp", sheet}};
  seeds["entries_stored.rla"] = WriteArchive(entries, false);
  seeds["entries_packed.nrla"] = WriteArchive(entries, true);
  // Its byte-pair decoding of the input after a 3-byte unpacked length.
  ByteWriter w;
  w.u16(static_cast<uint16_t>(picture.size()));
  w.u8(static_cast<uint8_t>(picture.size() >> 16));
  w.bytes(BytePairEncode(picture, 1024));
  seeds["byte_pairs.bin"] = w.take();
  return seeds;
}

Seeds SettingsFiles() {
  Seeds seeds;
  SetDefaultSettings();
  TNameValueList list;
  list.Lines = BuildSettingsLines();
  seeds["defaults.sav"] = list.Text();
  Settings.Fps30 = 1;
  Settings.WinsPerMatch = 3;
  Settings.DetailLevel = 1;
  list.Lines = BuildSettingsLines();
  list.SetValue("Nname", "\xE3\x81\x8B\xE3\x81\xAA player");  // "かな player"
  seeds["changed_named.sav"] = list.Text();
  SetDefaultSettings();
  return seeds;
}

Seeds Progress() {
  InitGameState();
  Seeds seeds;
  seeds["defaults.dat"] = Bytes(SaveData, SaveData + kSaveDataSize);
  Bytes played = seeds["defaults.dat"];
  std::fill(played.begin(), played.begin() + 16, 2);  // every character available
  for (size_t id = 0; id < 16; ++id) {                // best combos: hits, damage
    played[48 + 2 * id] = static_cast<uint8_t>(3 + id);
    played[80 + 2 * id] = static_cast<uint8_t>(40 * id);
    played[81 + 2 * id] = static_cast<uint8_t>(id / 4);
  }
  seeds["played.dat"] = played;
  return seeds;
}

Seeds Replays() {
  Seeds seeds;
  TMatchSetup m;
  m.FormatTag = kReplayFormatTag;
  m.Stage = 3;
  m.Seed = 123457;
  m.Players[1] = {2, 0, 0, 1000, 500, 0};
  m.Players[2] = {7, 1, 3, 1000, 500, 0};
  m.InputLength = kReplayInputStart;
  Bytes p1(kReplayInputStart), p2(kReplayInputStart);
  for (size_t i = 0; i < p1.size(); ++i) {  // a few presses and held directions
    p1[i] = static_cast<uint8_t>((i / 20) % 3 == 0 ? 0x02 : (i % 97 == 0 ? 0x10 : 0));
    p2[i] = static_cast<uint8_t>((i / 35) % 4 == 1 ? 0x04 : (i % 61 == 0 ? 0x20 : 0));
  }
  seeds["round.mrd"] = EncodeReplayFile(m, p1, p2);
  m.InputLength = 4;
  m.Players[2].Controller = -1;  // the training dummy
  seeds["short.mrd"] = EncodeReplayFile(m, Bytes{1, 2, 3, 4}, Bytes{});
  return seeds;
}

Seeds NetMessages() {
  Seeds seeds;
  TNetInputMsg input;
  input.Dirs[1] = 0x3;
  input.Buttons[1] = 0x1;
  input.Dirs[2] = 0x8;
  seeds["input.msg"] = EncodeNetInput(input);
  TNetChatMsg chat;
  chat.Text = "\x82\xb1\x82\xf1\x82\xc9\x82\xbf\x82\xcd";  // "こんにちは" in Shift-JIS
  seeds["chat.msg"] = EncodeNetChat(chat);
  TNetHostSettingsMsg settings;
  settings.WinsPerMatch = 2;
  settings.RandomPick[1] = 3;
  settings.RandomPick[2] = 5;
  settings.StageCounter = 4;
  seeds["host_settings.msg"] = EncodeNetHostSettings(settings);
  seeds["ready.msg"] = EncodeNetReady();
  seeds["join_play.msg"] = EncodeNetJoin({jnAskPlay, 0});
  seeds["join_room.msg"] = EncodeNetJoin({jnRoomState, rsFighting});
  TNetBattleMsg start;
  start.CharId[1] = 4;
  start.CharId[2] = 9;
  start.Variant[2] = 1;
  start.Stage = 6;
  start.SeedCounter = 1234;
  seeds["battle_start.msg"] = EncodeNetBattle(start);
  TNetBattleMsg end;
  end.Sub = nbEnd;
  end.CharId[1] = 2;
  end.CharId[2] = 7;
  seeds["battle_end.msg"] = EncodeNetBattle(end);
  return seeds;
}

// What a peer's stream sends the datagram harness's (datagram_script.h): answers
// carrying game messages and acknowledgements, a resend, a copy and datagrams out of
// order, an older version's greeting.
Seeds Datagrams() {
  Seeds seeds;
  datagram_script::Listener harness;
  uint32_t now = harness.Now;
  net::ReliableStream peer(now, 100);
  std::vector<Bytes> fromPeer, delivered;
  // The peer hears the harness, answers with its input every frame and a chat.
  std::vector<Bytes> answers;
  TNetInputMsg input;
  for (int frame = 0; frame < 12; ++frame) {
    now += 16;
    if (frame == 1)
      for (const Bytes& d : harness.Sent) peer.Receive(d, now, delivered);
    input.Dirs[1] = static_cast<uint8_t>(frame % 4 == 0 ? 0x2 : 0);
    input.Buttons[1] = static_cast<uint8_t>(frame % 5 == 0 ? 0x1 : 0);
    peer.Queue(EncodeNetInput(input));
    if (frame == 6) peer.Queue(EncodeNetChat({"gg"}));
    fromPeer.clear();
    peer.Flush(now, fromPeer);
    answers.insert(answers.end(), fromPeer.begin(), fromPeer.end());
  }
  ByteWriter inOrder, shuffled, resent, older;
  for (const Bytes& d : answers) datagram_script::Append(inOrder, d);
  seeds["in_order.bin"] = inOrder.take();
  // Lost, late and copied: the third goes missing until the end, the fifth comes twice.
  for (size_t i = 0; i < answers.size(); ++i) {
    if (i == 2) continue;
    datagram_script::Append(shuffled, answers[i]);
    if (i == 4) datagram_script::Append(shuffled, answers[i]);
  }
  if (answers.size() > 2) datagram_script::Append(shuffled, answers[2]);
  seeds["lost_late_copied.bin"] = shuffled.take();
  // A resend after a long silence.
  now += 2000;
  fromPeer.clear();
  peer.Flush(now, fromPeer);
  if (!answers.empty()) datagram_script::Append(resent, answers.front());
  for (const Bytes& d : fromPeer) datagram_script::Append(resent, d);
  seeds["resent.bin"] = resent.take();
  // A peer of the version before, greeting.
  datagram_script::Append(older, net::WriteOlderDatagram(0, 1000, EncodeNetJoin({jnAskPlay, 0})));
  seeds["older_greeting.bin"] = older.take();
  return seeds;
}

// The stream pair harness's input: each step a byte (its low three bits say what) and,
// for some, a byte more.
class WireScript {
 public:
  // A peer queues a message of `length` (1..40) bytes of `fill` (0..15); a numbered one
  // starts with a count of its own.
  WireScript& Queue(int side, uint8_t fill, uint8_t length, bool numbered = false) {
    return Step(static_cast<uint8_t>((numbered ? 0x80 : 0) | (fill & 0xF) << 3 | side), length - 1);
  }
  WireScript& Flush(int side) { return Step(static_cast<uint8_t>(2 + side)); }
  WireScript& Arrive(uint8_t index = 0) { return Step(4, index); }
  WireScript& Lose(uint8_t index = 0) { return Step(5, index); }
  WireScript& Copy(uint8_t index = 0) { return Step(6, index); }
  WireScript& Wait(uint8_t ms) { return Step(7, ms); }
  WireScript& WaitSeconds(uint8_t s) { return Step(0x87, s); }
  Bytes Take() { return std::move(bytes_); }

 private:
  WireScript& Step(uint8_t op, int arg = -1) {
    bytes_.push_back(op);
    if (arg >= 0) bytes_.push_back(static_cast<uint8_t>(arg));
    return *this;
  }
  Bytes bytes_;
};

Seeds WireScripts() {
  Seeds seeds;
  WireScript s;
  // Both sides talk over a clean wire.
  for (int frame = 0; frame < 8; ++frame)
    s.Queue(0, 1, 12, true).Queue(1, 2, 12, true).Flush(0).Flush(1).Wait(16).Arrive().Arrive();
  seeds["clean.wire"] = s.Take();
  // A datagram lost, its messages sent again after the resend time.
  s.Queue(0, 3, 20).Flush(0).Lose().Wait(16).Queue(0, 4, 8).Flush(0).Arrive().Flush(1).Arrive();
  s.Wait(250).Flush(0).Arrive().Flush(1).Arrive();
  seeds["lost.wire"] = s.Take();
  // Copies, and datagrams taken in another order than sent.
  for (int i = 0; i < 4; ++i) s.Queue(1, static_cast<uint8_t>(i), 30).Flush(1).Wait(5);
  s.Copy(1).Copy(0).Arrive(3).Arrive(0).Arrive(2).Arrive(1).Arrive(0).Arrive(0).Flush(0).Arrive();
  seeds["copied_reordered.wire"] = s.Take();
  // A backlog larger than one flush sends, drained over a few flushes.
  for (int i = 0; i < 120; ++i) s.Queue(0, static_cast<uint8_t>(i), 40);
  for (int i = 0; i < 4; ++i) s.Flush(0).Wait(16);
  for (int i = 0; i < 24; ++i) s.Arrive();
  s.Flush(1).Arrive().Wait(16).Flush(0);
  seeds["backlog.wire"] = s.Take();
  // Silence for seconds (keep-alives), the clock wrapping on the way.
  s.Queue(0, 5, 4).Flush(0).Arrive().WaitSeconds(3).Flush(0).Flush(1).WaitSeconds(5).Flush(1).Arrive().Arrive();
  seeds["silence.wire"] = s.Take();
  return seeds;
}

const std::map<std::string, std::function<Seeds(const fs::path&)>>& Makers() {
  static const std::map<std::string, std::function<Seeds(const fs::path&)>> makers = {
      {"fuzz_archive", Archives},
      {"fuzz_net_datagrams", [](const fs::path&) { return Datagrams(); }},
      {"fuzz_net_messages", [](const fs::path&) { return NetMessages(); }},
      {"fuzz_net_stream_pair", [](const fs::path&) { return WireScripts(); }},
      {"fuzz_pictures", Pictures},
      {"fuzz_progress", [](const fs::path&) { return Progress(); }},
      {"fuzz_replay", [](const fs::path&) { return Replays(); }},
      {"fuzz_settings", [](const fs::path&) { return SettingsFiles(); }},
      {"fuzz_story_scripts", [](const fs::path& data) { return FromData(data, {".scs"}); }},
      {"fuzz_waves", [](const fs::path& data) { return FromData(data, {".wav"}); }},
  };
  return makers;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: kirameth-fuzz-seeds <seed folder> <data folder> <harness>...\n");
    return 2;
  }
  const fs::path root = argv[1], data = argv[2];
  for (int i = 3; i < argc; ++i) {
    const std::string harness = argv[i];
    auto maker = Makers().find(harness);
    if (maker == Makers().end()) {
      std::fprintf(stderr, "kirameth-fuzz-seeds: no seeds for %s (add them in fuzz/seeds.cpp)\n", harness.c_str());
      return 1;
    }
    Seeds seeds;
    try {
      seeds = maker->second(data);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "kirameth-fuzz-seeds: %s: %s\n", harness.c_str(), e.what());
      return 1;
    }
    if (seeds.empty()) {
      std::fprintf(stderr, "kirameth-fuzz-seeds: no seeds for %s in %s\n", harness.c_str(), data.c_str());
      return 1;
    }
    const fs::path folder = root / harness;
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    for (const auto& [name, bytes] : seeds) {
      std::ofstream out(folder / name, std::ios::binary);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
      if (!out.flush()) {
        std::fprintf(stderr, "kirameth-fuzz-seeds: cannot write %s\n", (folder / name).c_str());
        return 1;
      }
    }
  }
  return 0;
}
