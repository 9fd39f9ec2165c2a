/*
 * Moves the key bindings and options between keys.sav and the KeyBindings and Settings records.
 * Loading turns the bytes into a list of raw lines, looks values up by name and parses them;
 * saving builds the lines afresh from the records and replaces the file in one step. The network
 * handle has no place in the records, so SaveSettings carries its line over from the old file, and
 * ReadNetName and SaveNetName work on the file directly. Lines stay in CP932 in memory; text is
 * converted to UTF-8 where it leaves for the log or a caller.
 */
#include "frontend/settings_file.h"

#include <cstdio>
#include <limits>
#include <string>

#include "platform/files.h"
#include "platform/log.h"
#include "platform/message_box.h"
#include "platform/text_encoding.h"
#include "state/settings.h"

namespace {

constexpr const char* kKeysFileName = "keys.sav";
constexpr const char* kSaveFailedText =
    "\"keys.sav\"を保存できませんでした。\r\n"
    "CD上から実行していないか、またはファイルが読み取り専用になっていないか確認してください。";

bool NameEquals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

// A whole integer as the settings file writes it: leading blanks, a sign, then decimal
// digits, or hexadecimal after "$" or "0x". Nothing may follow.
std::optional<int64_t> ParseInteger(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  int base = 10;
  if (i < s.size() && s[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  // Nothing left after the blanks, sign and prefix, as in "-" or "$", is not a number; the loop
  // below would otherwise give 0.
  if (i == s.size()) return std::nullopt;
  int64_t value = 0;
  for (; i < s.size(); ++i) {
    char c = s[i];
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else return std::nullopt;
    value = value * base + digit;
    // Checked after each digit, so value is at most 2^32 before the next multiplication and cannot
    // overflow int64_t. "$1F" goes 1, then 1 * 16 + 15 = 31.
    if (value > (int64_t{1} << 32)) return std::nullopt;
  }
  return negative ? -value : value;
}

// Reads one numeric setting. A value that is missing, not a number or too wide for
// its field gives the default; all but the quietly missing ones are told on the log.
template <typename T>
T ReadNumber(const TNameValueList& list, std::string_view name, T fallback, bool warnMissing) {
  int index = list.IndexOfName(name);
  std::string value = index < 0 ? std::string() : list.Value(name);
  if (value.empty()) {
    if (warnMissing)
      logging::Line("keys.sav: no value for \"" + std::string(name) + "\"; the default stands");
    return fallback;
  }
  std::optional<int64_t> n = ParseInteger(value);
  // The range test precedes the cast, which would otherwise wrap: for a uint8_t setting "300"
  // gives the default instead of 44.
  if (!n || *n < std::numeric_limits<T>::min() || *n > std::numeric_limits<T>::max()) {
    logging::Line("keys.sav: \"" + std::string(name) + "=" + text::Cp932ToUtf8(value) +
                  "\" is not a usable number; the default stands");
    return fallback;
  }
  return static_cast<T>(*n);
}

constexpr const char* kDirectionNames[8] = {"u", "d", "l", "r", "b1", "b2", "b3", "b4"};

// Names are the player number plus a suffix, such as "1u", "2b4" or "1p1". A bad or absent key
// line leaves the binding already in KeyBindings, while a pad button falls back to its own index,
// 0 to 3.
void ReadPlayer(const TNameValueList& list, int player) {
  TKeyConfig& config = KeyBindings[player];
  std::string prefix = std::to_string(player);
  for (int i = 0; i < 8; ++i)
    config.Keys[i] = ReadNumber<int32_t>(list, prefix + kDirectionNames[i], config.Keys[i], true);
  for (int i = 0; i < 4; ++i)
    config.PadButtons[i] = ReadNumber<uint8_t>(list, prefix + "p" + std::to_string(i + 1),
                                               static_cast<uint8_t>(i), false);
}

void AddNumberLine(std::vector<std::string>& list, std::string_view name, int64_t value) {
  list.push_back(std::string(name) + "=" + std::to_string(value));
}

// A settings file with anything in it that this game writes is well under this.
constexpr size_t kMaxKeysFileSize = 64 << 10;

std::optional<TNameValueList> LoadKeysFile() {
  files::ReadFailure why = files::ReadFailure::None;
  std::optional<std::vector<uint8_t>> bytes = files::ReadFile(KeysFilePath(), kMaxKeysFileSize, &why);
  // An absent file is an ordinary case and stays quiet; other read failures are logged, and both
  // give the caller nullopt.
  if (!bytes) {
    if (why != files::ReadFailure::Missing)
      logging::Once("keys.sav:" + std::string(files::Describe(why)),
                    "keys.sav " + std::string(files::Describe(why)) + "; it is not read");
    return std::nullopt;
  }
  return TNameValueList::Parse(*bytes);
}

bool StoreKeysFile(const TNameValueList& list) {
  // The new file is renamed over the old one, which a read-only file does not stop: a
  // file the player made read-only is left as it is.
  if (files::MarkedReadOnly(KeysFilePath())) return false;
  return files::WriteFileAtomic(KeysFilePath(), list.Text());
}

}  // namespace

TNameValueList TNameValueList::Parse(std::span<const uint8_t> text) {
  TNameValueList list;
  std::string line;
  size_t i = 0;
  while (i < text.size()) {
    uint8_t c = text[i++];
    if (c == '\r' || c == '\n') {
      // CR LF is one ending; without skipping the LF here each such line would be followed by an
      // empty one.
      if (c == '\r' && i < text.size() && text[i] == '\n') ++i;
      list.Lines.push_back(std::move(line));
      line.clear();
    } else {
      line.push_back(static_cast<char>(c));
    }
  }
  if (!line.empty()) list.Lines.push_back(std::move(line));
  return list;
}

int TNameValueList::IndexOfName(std::string_view name) const {
  for (size_t i = 0; i < Lines.size(); ++i) {
    size_t eq = Lines[i].find('=');
    if (eq != std::string::npos && NameEquals(std::string_view(Lines[i]).substr(0, eq), name))
      return static_cast<int>(i);
  }
  return -1;
}

// A missing name and an empty value look alike here; callers that must tell them apart ask
// IndexOfName first, as ReadNetName does.
std::string TNameValueList::Value(std::string_view name) const {
  int index = IndexOfName(name);
  if (index < 0) return {};
  const std::string& line = Lines[index];
  return line.substr(line.find('=') + 1);
}

void TNameValueList::SetValue(std::string_view name, std::string_view value) {
  std::string line = std::string(name) + "=" + std::string(value);
  int index = IndexOfName(name);
  if (index < 0) Lines.push_back(std::move(line));
  else Lines[index] = std::move(line);
}

std::vector<uint8_t> TNameValueList::Text() const {
  std::vector<uint8_t> out;
  for (const std::string& line : Lines) {
    out.insert(out.end(), line.begin(), line.end());
    out.push_back('\r');
    out.push_back('\n');
  }
  return out;
}

std::string KeysFilePath() { return ExeDir + kKeysFileName; }

TKeysFileControls ReadKeysFile() {
  TKeysFileControls controls;
  std::optional<TNameValueList> loaded = LoadKeysFile();
  // Settings and KeyBindings are still untouched here, and Found stays false.
  if (!loaded) return controls;
  const TNameValueList& list = *loaded;
  controls.Found = true;

  ReadPlayer(list, 1);
  ReadPlayer(list, 2);

  // The fallbacks here are fixed numbers, not the current values: once a file is read, a missing
  // "Mvol" sets the volume to 60 whatever it was.
  Settings.CpuLevel = ReadNumber<int16_t>(list, "CP", 3, false);
  Settings.DetailLevel = ReadNumber<uint8_t>(list, "BGtype", 3, false);
  Settings.WindowMode = ReadNumber<int16_t>(list, "Wmode", 1, false);
  Settings.WinsPerMatch = ReadNumber<int16_t>(list, "Rounds", 1, false);
  Settings.NoRecord = ReadNumber<uint8_t>(list, "noRecord", 0, false);
  Settings.BgmMode = ReadNumber<uint8_t>(list, "BGM", 0, false);
  Settings.MusicVolume = ReadNumber<uint8_t>(list, "Mvol", 60, false);
  Settings.NoVoice = ReadNumber<uint8_t>(list, "noVoice", 0, false);

  // These values must match in case, unlike the names. A missing line leaves the test false, so
  // WindowVsync and Fullscreen640 come out 0, InitPad 1 and HideLogo 0.
  Settings.WindowVsync = list.Value("isVWait") == "ON" ? 1 : 0;
  Settings.Fullscreen640 = list.Value("isF640") == "ON" ? 1 : 0;
  Settings.InitPad = list.Value("InitPad") == "OFF" ? 0 : 1;
  Settings.HideLogo = list.Value("logo") == "OFF" ? 1 : 0;

  // These two go back to the caller and are not put in Settings, although BuildSettingsLines
  // writes them from Settings.Fps30 and Settings.AllowBmpOutput.
  controls.Fps30On = list.Value("FPS30") == "ON";
  controls.BmpOutputOn = list.Value("outBMPS") == "ON";
  return controls;
}

void AddOnOffLine(std::vector<std::string>& list, uint8_t flag, std::string_view name) {
  list.push_back(std::string(name) + (flag != 0 ? "=ON" : "=OFF"));
}

// Two players at 12 lines make 24, then one blank line and 14 options: 39 lines. Names must match
// those ReadKeysFile looks up.
std::vector<std::string> BuildSettingsLines() {
  std::vector<std::string> list;
  for (int player = 1; player <= 2; ++player) {
    std::string prefix = std::to_string(player);
    const TKeyConfig& config = KeyBindings[player];
    for (int i = 0; i < 8; ++i) AddNumberLine(list, prefix + kDirectionNames[i], config.Keys[i]);
    for (int i = 0; i < 4; ++i)
      AddNumberLine(list, prefix + "p" + std::to_string(i + 1), config.PadButtons[i]);
  }
  list.emplace_back();
  AddNumberLine(list, "CP", Settings.CpuLevel);
  // The field hides the logo while the line shows it, hence the reversed sense, which ReadKeysFile
  // undoes.
  list.push_back(Settings.HideLogo == 0 ? "logo=ON" : "logo=OFF");
  list.push_back(Settings.Fps30 == 1 ? "FPS30=ON" : "FPS30=OFF");
  AddNumberLine(list, "Wmode", Settings.WindowMode);
  AddNumberLine(list, "BGtype", Settings.DetailLevel);
  AddNumberLine(list, "Rounds", Settings.WinsPerMatch);
  AddNumberLine(list, "BGM", Settings.BgmMode);
  AddNumberLine(list, "Mvol", Settings.MusicVolume);
  AddNumberLine(list, "noRecord", Settings.NoRecord);
  AddNumberLine(list, "noVoice", Settings.NoVoice);
  AddOnOffLine(list, Settings.WindowVsync, "isVWait");
  AddOnOffLine(list, Settings.Fullscreen640, "isF640");
  AddOnOffLine(list, Settings.InitPad, "InitPad");
  AddOnOffLine(list, Settings.AllowBmpOutput, "outBMPS");
  return list;
}

bool SaveSettings() {
  TNameValueList list;
  list.Lines = BuildSettingsLines();
  // The network handle lives in the same file; keep it.
  if (std::optional<TNameValueList> old = LoadKeysFile()) {
    int index = old->IndexOfName("Nname");
    // The raw line is copied, so its CP932 bytes need no conversion. Other lines not built above
    // are dropped from the file.
    if (index >= 0) list.Lines.push_back(old->Lines[index]);
  }
  if (StoreKeysFile(list)) return true;
  ui::ShowMessageBox(kSaveFailedText, "Kirameth", ui::MessageIcon::Error);
  return false;
}

std::optional<std::string> ReadNetName() {
  std::optional<TNameValueList> list = LoadKeysFile();
  // An existing line with nothing after '=' yields an empty string, not nullopt.
  if (!list || list->IndexOfName("Nname") < 0) return std::nullopt;
  return text::Cp932ToUtf8(list->Value("Nname"));
}

bool SaveNetName(std::string_view handle) {
  std::optional<TNameValueList> list = LoadKeysFile();
  if (!list) return false;
  // Control characters go first: a CR or LF inside the handle would split the line when the file
  // is next parsed.
  list->SetValue("Nname", text::Utf8ToCp932(text::ReplaceControlChars(handle)));
  if (StoreKeysFile(*list)) return true;
  logging::Line("keys.sav: the network name could not be saved");
  return false;
}
