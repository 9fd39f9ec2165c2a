// The story player `Tstory`: runs the story's scripts (story_script.h) once per frame,
// shows texts in eleven text slots and pictures in sixteen picture slots, plays music
// and sound effects, lets the player choose, fades the screen, keeps the story and
// registry variables ("reg.dat"), and hands over to story battles and endings.
//
// The main window creates it on entering the story, calls Update once per frame while
// the story runs, keeps it alive under its battles and endings and frees it when the
// story is left. It draws through the renderer `Alpha32`, copies picture slot 0
// straight onto the display `DDDD`, queues its texts as overlay texts, plays its
// sound effect on channel 1 of `DDSD`, its music on `MusicPlayer` and the choice
// sounds through `Bsupport`; any of them may be missing (tests), and then nothing is
// drawn or played for it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "frontend/story_script.h"
#include "platform/surface.h"

struct TTexture;
class TDDSDWaveData;

// Interpreter states (`Tstory.State`).
inline constexpr char stRunning = ' ';
inline constexpr char stWaitFrames = 'W';
inline constexpr char stWaitKey = 'K';
inline constexpr char stChoosing = 'S';
inline constexpr char stTyping = 'T';
inline constexpr char stFading = 'F';

inline constexpr int32_t kStoryTextSlots = 11;
inline constexpr int32_t kStoryPictureSlots = 16;
// Lines one frame runs at most.
inline constexpr int32_t kStoryLinesPerFrame = 81;
inline constexpr size_t kStoryRegFileSize = 200;
// The registry variables' file, below the progress folder (files::ProgressFolder).
inline constexpr const char* kStoryRegFile = "nov/reg.dat";

// One text slot.
struct TStoryText {
  int32_t Style = 0;      // 0 hidden, 1 normal, 2 bold
  int32_t Progress = 0;   // characters shown × 20
  int32_t X = 0, Y = 0;
  int32_t Speed = 15;     // progress added per frame
  int32_t Size = 10;
  uint32_t Color = 0xFFFFFF;  // as the overlay texts take it
  int32_t Length = 0;     // characters of the text
  std::string Text;       // UTF-8, substitutions done
};

// One animation of a picture slot: start, target, frames remaining and in total.
template <class T>
struct TStoryAnim {
  T StartX{}, StartY{}, TargetX{}, TargetY{};
  int32_t Remaining = 0, Total = 0;
};

// One picture slot.
struct TStoryPicture {
  uint8_t Visible = 0;
  int32_t X = 0, Y = 0;  // centre
  int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  float ScaleX = 1.0f, ScaleY = 1.0f;
  uint8_t Alpha = 0;
  TStoryAnim<int32_t> AlphaAnim;  // StartX and TargetX only
  TStoryAnim<int32_t> MoveAnim;
  TStoryAnim<float> ScaleAnim;
  TTexture* Texture = nullptr;  // slots 1..15
};

class Tstory {
 public:
  // Reads "reg.dat" (a shorter file fills what it has, the rest stays 0); sets the
  // continue mode to 1 and the continues to 0. The first frame starts "m_st.scs".
  Tstory();
  ~Tstory();  // continue mode 0; releases the pictures and the sound effect
  Tstory(const Tstory&) = delete;
  Tstory& operator=(const Tstory&) = delete;

  // One story frame.
  void Update();

  char State = stRunning;
  std::string StoryDir;           // DataDir + "nov/"
  story::TStoryProgram Program;   // the lines, the line index, the script name, the calls
  std::array<int32_t, 100> NVars{};   // \N0..\N99 (read by the endings)
  std::array<int32_t, 50> RVars{};    // \R0..\R49, kept in "reg.dat"
  std::array<TStoryText, kStoryTextSlots> TextSlots;
  std::array<TStoryPicture, kStoryPictureSlots> Pictures;
  TSurface BackSurface;           // picture slot 0

  int32_t WaitFrames = 0;
  int32_t TypingSlot = 0;
  uint8_t KeyAfterTyping = 0;

  uint8_t FadeAlpha = 0;
  uint32_t FadeColor = 0;  // 0xRRGGBB
  int32_t FadeStart = 0, FadeTarget = 0, FadeRemaining = 0, FadeTotal = 0;

  int32_t ChoiceCursor = 0;
  int32_t ChoiceCount = 2;
  int32_t ChoiceX = 0, ChoiceY = 0, ChoiceWidth = 100, ChoiceItemHeight = 20;
  bool ChoiceCancel = false;

  std::string BgmName;
  std::string SoundName;
  std::unique_ptr<TDDSDWaveData> Sound;

  // Story battles.
  int32_t StoryRounds = 0;
  int32_t Player1Controller = 0;
  int32_t OpponentLevel = 0;
  int32_t Life1 = 6000;
  int32_t Life2 = 6000;

  // True while player 1 holds button C: waits and fades go twice as fast, texts type
  // 100 more per frame and key waits pass.
  bool Skipping() const;

 private:
  // Runs lines until a command halts, the script ends or a frame's lines are done.
  void RunScript();
  // Runs one line; true when the interpreter halts for this frame.
  bool Execute(const story::TScriptLine& line);
  void StepState();
  void StepChoice();
  void DrawTexts();
  void DrawPictures();

  // Commands (story.cpp, story_commands.cpp).
  bool Script(const story::TScriptLine& line);
  bool Text(const story::TScriptLine& line);
  bool ShowText(int32_t slot, int32_t x, int32_t y, std::string_view flags, std::string_view text);
  void Picture(const story::TScriptLine& line);
  bool Fade(const story::TScriptLine& line);
  void MusicAndSound(const story::TScriptLine& line);
  bool Battle(const story::TScriptLine& line);
  void GameValue(const story::TScriptLine& line);
  void WriteRegFile();

  // A numeric argument (nothing: a variable number out of range, the command is
  // left out).
  std::optional<int32_t> Num(const story::TScriptLine& line, int32_t index, int32_t def) const;
  // The story ends: one log line, and back to the menus.
  void Abandon(const std::string& why);
  // A script by name: read from the story folder the first time, after that as it was.
  story::TScriptFile ReadScript(std::string_view name);

  std::map<std::string, story::TScriptFile, std::less<>> scripts_;  // read so far
  size_t scriptBytes_ = 0;  // their files' bytes and names
  bool abandoned_ = false;
  bool started_ = false;  // "m_st.scs" has been loaded
};

// A script line that cannot be carried out is left out, told once on the log.
void StoryLineLeftOut(const story::TScriptLine& line, std::string_view why);
// A value of a script line held to lo..hi; a value held is told once per line.
int32_t StoryValueHeld(const story::TScriptLine& line, std::string_view what, int32_t value, int32_t lo, int32_t hi);
// A text's or a picture's place: far off the 320×240 picture nothing shows, and
// the drawing's sums stay far from overflowing, within ±kStoryPlaceLimit.
inline constexpr int32_t kStoryPlaceLimit = 32767;
int32_t StoryPlaceHeld(const story::TScriptLine& line, std::string_view what, int32_t value);

// The path of a file a script names, inside `folder`: "\" becomes "/", and names
// that are absolute or climb out with ".." are refused (nothing).
std::optional<std::string> StoryFilePath(std::string_view folder, std::string_view name);
