// The ending object: creation and pictures, the per-frame step with its fade overlay,
// the staff-roll files and their drawing, and ending 0 (the staff roll beside two
// cross-fading pictures).
#include "frontend/ending.h"
#include "frontend/ending_draw.h"

#include <algorithm>

#include "battle/input_sources.h"
#include "battle/records.h"
#include "frontend/shell_hooks.h"
#include "media/alpha32.h"
#include "platform/bytes.h"
#include "platform/files.h"
#include "platform/log.h"
#include "state/game_state.h"

namespace {

constexpr const char* kPictureArchive = "gmend.rla";

// Ending 0 loads textures 0 and 1.
constexpr ending::TPicture kStaffRollPictures[] = {{"staffroll1.bmp", true}, {"ed0.bmp", false}};

}  // namespace

// ---------------------------------------------------------------------------
// Roll files

std::vector<TRollEntry> ReadRollFile(std::span<const uint8_t> bytes, std::string* error) {
  ByteReader r(bytes);
  r.skip(4);
  const int32_t count = r.i32();
  r.skip(kRollHeaderSize - 8);
  if (!r.ok()) {
    if (error) *error = "it is shorter than its 16-byte header";
    return {};
  }
  const size_t room = (bytes.size() - kRollHeaderSize) / kRollEntrySize;
  if (count < 0 || static_cast<size_t>(count) > room) {
    if (error)
      *error = "its header counts " + std::to_string(count) + " entries where the file holds " +
               std::to_string(room);
    return {};
  }
  std::vector<TRollEntry> roll(static_cast<size_t>(count));
  for (TRollEntry& e : roll) {
    e.RollY = r.i32();
    e.X = r.i32();
    e.SrcLeft = r.i32();
    e.SrcTop = r.i32();
    e.Width = r.i32();
    e.Height = r.i32();
  }
  return roll;
}

void TedD1::LoadRoll(std::string_view fileName) {
  Roll.clear();
  RollCount = 0;
  const std::string path = DataDir + std::string(fileName);
  // A staff roll is a few hundred entries of 24 bytes.
  constexpr size_t kMaxRollFileSize = size_t{1} << 20;
  files::ReadFailure failure = files::ReadFailure::None;
  const auto bytes = files::ReadFile(path, kMaxRollFileSize, &failure);
  if (!bytes) {
    logging::Line("Kirameth: the staff roll " + path + " " + files::Describe(failure) +
                  "; the ending goes on without it");
    return;
  }
  std::string error;
  Roll = ReadRollFile(*bytes, &error);
  if (!error.empty())
    logging::Line("Kirameth: the staff roll " + path + " is damaged (" + error +
                  "); the ending goes on without it");
  RollCount = static_cast<int32_t>(Roll.size());
}

void TedD1::DrawRoll(int32_t layer) {
  TTexture* sheet = Textures[0];
  for (const TRollEntry& e : Roll) {
    if (e.RollY <= RollScroll - 20 || e.RollY >= RollScroll + 260) continue;
    // Sums in 64 bits: the rectangle comes from a file.
    const float right = static_cast<float>(int64_t{e.SrcLeft} + e.Width);
    const float bottom = static_cast<float>(int64_t{e.SrcTop} + e.Height);
    ending::Draw(sheet, ending::kOpaque, static_cast<float>(e.SrcLeft), static_cast<float>(e.SrcTop), right, bottom,
                 static_cast<float>(e.X), static_cast<float>(e.RollY - RollScroll), BlendAlpha, layer);
  }
}

// ---------------------------------------------------------------------------
// Creation

TedD1::TedD1(const Tstory* story) : story_(story), number_(EndingNumber) {
  if (MenuMusicStop) MenuMusicStop();
  switch (number_) {
    case 0: SetupStaffRoll(); break;
    case 1: SetupFullEnding(); break;
    default: break;  // no such ending: it ends on its first frame
  }
}

TedD1::~TedD1() {
  // No queued sprite may refer to a picture released here.
  ending::ClearQueue();
  for (TTexture*& tex : Textures) {
    if (tex && Alpha32) Alpha32->FreeTexture(tex);
    tex = nullptr;
  }
}

void ending::LoadPictures(TedD1& e, std::span<const TPicture> pictures) {
  if (!Alpha32) return;
  for (size_t i = 0; i < pictures.size() && i < e.Textures.size(); ++i) {
    Alpha32->KeyAlpha = pictures[i].Keyed ? 1 : 0;
    // A missing archive or picture is reported by the loader; the ending goes on
    // without that picture.
    e.Textures[i] = Alpha32->LoadTextureFromArchive(DataDir + kPictureArchive, pictures[i].Name);
  }
  Alpha32->KeyAlpha = 1;
}

// ---------------------------------------------------------------------------
// Per frame

void TedD1::Update() {
  ReadDeviceInput(1);
  DecodeInput(1);
  // Ending 0 runs until a button ends it: the count wraps rather than overflows.
  FrameCount = static_cast<int32_t>(static_cast<uint32_t>(FrameCount) + 1u);
  switch (number_) {
    case 0: UpdateStaffRoll(); break;
    case 1: UpdateFullEnding(); break;
    default: Scene = scEndingOver; break;
  }
  StepFade();
  ending::Fill(FadeColour, FadeRect.X, FadeRect.Y, FadeRect.X + FadeRect.W, FadeRect.Y + FadeRect.H, kFadeLayer);
}

void TedD1::StartFade(int32_t mode, int32_t length) {
  FadeMode = mode;
  FadeLength = length;
  FadeCount = 0;
  if (length <= 0) {  // no frames to fade over: the end colour at once
    FadeColour = mode == fmToBlack ? 0xFF000000u : 0x00000000u;
    FadeMode = fmIdle;
  }
}

void TedD1::StartFadeOut(int32_t length, int32_t x, int32_t y, int32_t w, int32_t h) {
  FadeRect = {x, y, w, h};
  StartFade(fmToBlack, length);
}

void TedD1::StartFadeIn(int32_t length) { StartFade(fmFromBlack, length); }

void TedD1::StepFade() {
  if (FadeMode <= fmIdle) return;
  FadeCount += 1;
  const int32_t alpha = FadeMode == fmToBlack ? FadeCount * 255 / FadeLength
                                              : (FadeLength - FadeCount) * 255 / FadeLength;
  FadeColour = static_cast<uint32_t>(alpha & 0xFF) << 24;
  if (FadeCount >= FadeLength) FadeMode = fmIdle;  // the last colour stays
}

// ---------------------------------------------------------------------------
// Ending 0: the staff roll

void TedD1::SetupStaffRoll() {
  ending::LoadPictures(*this, kStaffRollPictures);
  StartFadeIn(10);
  ending::PlayTune(kEndingTune1Midi);
  LoadRoll("stroll1.umd");
}

void TedD1::UpdateStaffRoll() {
  // One pixel every four frames.
  if (RollScroll < kStaffRollEnd0 && (FrameCount & 3) == 3) RollScroll += 1;
  ending::BlackScreen();
  DrawRoll(kStaffRollLayer0);

  // The pictures zoom out as the roll goes on.
  const double m = RollScroll <= 1600 ? RollScroll / 10.0 : 160.0;
  ViewHalfW = (m * 55 / 160 + 130) / 2;
  ViewHalfH = (m * 110 / 160 + 260) / 2;

  // Two pictures take turns, each fading out over the other.
  const int32_t c = FrameCount & 255;
  int32_t alphaA = 255, alphaB = 255, layerB = 51;
  if (c < 64) {
    alphaB = 0;
  } else if (c < 128) {
    alphaA = 255 - 4 * (c - 64);
  } else if (c < 192) {
    alphaA = 0;
    layerB = 53;
  } else {
    alphaB = 255 - 4 * (c - 192);
    layerB = 53;
  }
  const ending::TScreenRect frame{15, 10, 125, 230};
  ending::DrawWindow(Textures[1], ending::White(alphaA), 92.5, 185, ViewHalfW, ViewHalfH, frame, 52);
  ending::DrawWindow(Textures[1], ending::White(alphaB), 277.5, 185, ViewHalfW, ViewHalfH, frame, layerB);

  // A speeds the roll up; at its end a fresh press of A leaves. C or D leave at once
  // while A is not held.
  const TPlayerControl& pc = PlayerControl[1];
  if (pc.ButtonHold[0] >= 1) {
    RollScroll = std::min(RollScroll + 2, kStaffRollEnd0);
    if (RollScroll == kStaffRollEnd0 && pc.ButtonHold[0] == 1) Scene = scEndingOver;
  } else if (pc.ButtonHold[2] == 1 || pc.ButtonHold[3] == 1) {
    Scene = scEndingOver;
  }
}
