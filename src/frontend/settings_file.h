// The settings file "keys.sav" in the program's folder: name=value text lines with
// both players' key and pad bindings and the launcher's and options' choices.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A list of text lines in the name=value form (the name is everything before the
// first '='; names match without regard to ASCII case, the first match wins).
class TNameValueList {
 public:
  // Splits text at CR, LF or CR LF; a last line without an ending counts.
  static TNameValueList Parse(std::span<const uint8_t> text);

  std::vector<std::string> Lines;

  // The index of the first line named `name`, or -1.
  int IndexOfName(std::string_view name) const;
  // The value of the first line named `name`; empty when there is none.
  std::string Value(std::string_view name) const;
  // Replaces the first line named `name`, or appends one.
  void SetValue(std::string_view name, std::string_view value);
  // Every line followed by CR LF.
  std::vector<uint8_t> Text() const;
};

// ExeDir + "keys.sav": the one settings file every reader and writer uses.
std::string KeysFilePath();

// What reading the file tells the launcher beyond the two records.
struct TKeysFileControls {
  bool Found = false;        // the file existed and was read
  bool Fps30On = false;      // "FPS30" is "ON" (ticks the launcher's FPS30 box)
  bool BmpOutputOn = false;  // "outBMPS" is "ON" (ticks the frame-output box)
};

// Reads the settings file into `Settings` and `KeyBindings` (their defaults must
// stand already). Without a file nothing changes. A damaged line gives that one
// setting its default and a warning on the log; reading goes on.
TKeysFileControls ReadKeysFile();

// Appends name + "=ON" when flag is non-zero, else name + "=OFF".
void AddOnOffLine(std::vector<std::string>& list, uint8_t flag, std::string_view name);
// The 39 lines the writer stores, from the two records.
std::vector<std::string> BuildSettingsLines();

// Writes "keys.sav" from the two records (the launcher's start button and the
// options screen). A "Nname" line already in the file is kept. On failure the
// player is told in a message box, the old file stays as it was, and false is
// returned.
bool SaveSettings();

// The network handle of the "Nname" line (UTF-8), if the file has one.
std::optional<std::string> ReadNetName();
// Sets the "Nname" line to the handle (UTF-8; control characters become spaces),
// replacing an earlier one. Writes only when the file exists; false when it does
// not or cannot be written.
bool SaveNetName(std::string_view handle);
