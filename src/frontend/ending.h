// The endings of story mode `TedD1`, chosen by EndingNumber: ending 0 is a staff roll
// beside two cross-fading pictures; ending 1 is the full ending (results, score and
// rank over a zooming picture, then the staff roll beside a framed picture show, then
// hidden messages). Both share a black fade overlay, the staff-roll files and the
// way a roll is drawn.
//
// The main window creates one on the story's ending command, calls Update once per
// frame until the ending sets Scene to scEndingOver, and then frees it. The story
// stays alive underneath; the full ending reads two of its session variables.
//
// It draws through the renderer `Alpha32`, loads its pictures from "gmend.rla" in the
// data folder and plays its tunes through the program's music hooks; any of them may be
// missing (tests, a machine without sound), and then nothing is drawn, loaded or
// played for it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct TTexture;
class Tstory;

// One line of a staff roll: a rectangle of the roll picture "staffroll1.bmp" shown
// centred at (X, RollY − scroll).
struct TRollEntry {
  int32_t RollY = 0;
  int32_t X = 0;
  int32_t SrcLeft = 0;
  int32_t SrcTop = 0;
  int32_t Width = 0;
  int32_t Height = 0;
};

// A staff-roll file ("*.umd"): a 16-byte header whose bytes 4..7 hold the entry count
// (the rest is unused), then the entries, 24 bytes each, little-endian.
inline constexpr size_t kRollHeaderSize = 16;
inline constexpr size_t kRollEntrySize = 24;

// The entries of a roll file. A file shorter than its header, or whose count is
// negative or more than the entries it holds, gives an empty roll with the reason in
// `error`.
std::vector<TRollEntry> ReadRollFile(std::span<const uint8_t> bytes, std::string* error);

// The full ending's results.
struct TEndingResults {
  int32_t Minutes = 0;
  int32_t Seconds = 0;
  int32_t Score = 0;
  std::string TimeText;  // "20分0秒"
  std::string ScoreText;
  std::string RankText;
};

// The results of a story from its play time in frames, its penalty counter, the
// continues used, the best combo damage of the last battle's winner and the computer
// level. The score wraps to 32 bits.
TEndingResults ComputeEndingResults(int32_t playFrames, int32_t penalty, int32_t continues,
                                    int32_t winnerComboDamage, int32_t cpuLevel);
// The rank of a score: the first row of the rank table whose threshold it exceeds.
const char* EndingRank(int32_t score);

// The endings' tunes in the data folder: the first as MIDI or MP3, the second (the full
// ending's in the MIDI-only setting) as MIDI.
inline constexpr const char* kEndingTune1Midi = "ending1.mid";
inline constexpr const char* kEndingTune1Mp3 = "ending1.mp3";
inline constexpr const char* kEndingTune2Midi = "ending2.mid";

// Fade overlay modes (`TedD1.FadeMode`).
inline constexpr int32_t fmIdle = 0;
inline constexpr int32_t fmToBlack = 1;
inline constexpr int32_t fmFromBlack = 2;

// Layers of the endings' drawing.
inline constexpr int32_t kEndingBackLayer = 1;   // the black screen behind everything
inline constexpr int32_t kFadeLayer = 100;       // the fade overlay
inline constexpr int32_t kStaffRollLayer0 = 51;  // the roll of ending 0
inline constexpr int32_t kStaffRollLayer1 = 101; // the roll of ending 1, above the fades

// Frames of the full ending: the last frame of each of its seven phases.
inline constexpr int32_t kFullEndingPhaseEnd[7] = {1980, 3560, 4980, 6160, 7540, 10000, 15520};
// Highest scroll of each ending's roll.
inline constexpr int32_t kStaffRollEnd0 = 1890;
inline constexpr int32_t kStaffRollEnd1 = 1885;

class TedD1 {
 public:
  // Starts the ending EndingNumber says; `story` (may be null) is the running story.
  explicit TedD1(const Tstory* story);
  ~TedD1();  // Destroy: frees the pictures
  TedD1(const TedD1&) = delete;
  TedD1& operator=(const TedD1&) = delete;

  // One frame: player 1's input, the ending's frame, the fade overlay.
  void Update();

  // The overlay darkens to black over `length` frames, covering (x, y, w, h).
  void StartFadeOut(int32_t length, int32_t x, int32_t y, int32_t w, int32_t h);
  // The overlay clears over `length` frames (same rectangle).
  void StartFadeIn(int32_t length);
  // Loads a staff roll from the data folder; a missing or damaged file gives an
  // empty roll (logged).
  void LoadRoll(std::string_view fileName);

  void SetupStaffRoll();
  void UpdateStaffRoll();
  void SetupFullEnding();
  void UpdateFullEnding();

  struct TSprite {
    int32_t X = 0, Y = 0, SrcLeft = 0, SrcTop = 0, SrcRight = 0, SrcBottom = 0;
  };

  int32_t FrameCount = 0;  // frames since the start; the first Update makes it 1
  int32_t RollScroll = 0;
  std::vector<TRollEntry> Roll;
  int32_t RollCount = 0;
  double ViewX = 0, ViewY = 0;  // source position of a picture
  double PanX = 0;
  double ViewHalfW = 0, ViewHalfH = 0;  // half size of a zoomed source window
  std::array<TSprite, 3> Sprites{};
  int32_t FadeMode = fmIdle;
  int32_t FadeCount = 0;
  int32_t FadeLength = 0;
  uint32_t FadeColour = 0xFF000000;  // ARGB
  struct TFadeRect {
    int32_t X = 0, Y = 0, W = 320, H = 240;
  };
  TFadeRect FadeRect;  // what the overlay covers
  TEndingResults Results;  // the full ending's: TimeText, Score, ScoreText, RankText
  std::array<TTexture*, 8> Textures{};

 private:
  void StartFade(int32_t mode, int32_t length);
  void StepFade();
  void DrawRoll(int32_t layer);
  // A 110 × 220 window of a picture shown in the frame (10, 10)-(120, 230).
  void DrawFramed(int32_t texture, double srcX, double srcY, uint32_t colour, int32_t layer);
  void SetSprites(int32_t set);
  // The phases of the full ending, by frame n and frame of the phase a.
  void ShowResults(int32_t n);
  void CharacterScenes(int32_t n, int32_t a);
  void PictureSeries(int32_t n, int32_t a, int32_t texture);
  void Pans(int32_t n, int32_t a);
  void EndOfRoll(int32_t n);
  void HiddenMessages(int32_t a);

  const Tstory* story_;
  int32_t number_;  // the ending being played
};
