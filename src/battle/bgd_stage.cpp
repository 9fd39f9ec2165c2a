// The stages: what the battle driver loads for each of the ten stage kinds, and the
// stage drawn first thing of every battle frame (a copy of part of the stage surface,
// parallax rows, props in front of the fighters and small animations).
//
// CX, CY: the camera (top-left of the 320×240 view in the 500×400 stage); SX, SY: the
// screen shake. S0 = StageSurfaces[0]; T0..T4 = StageTextures[0..4].
#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/bgd.h"
#include "battle/records.h"
#include "media/alpha32.h"
#include "media/archive.h"
#include "media/display_files.h"
#include "media/random.h"
#include "media/utils.h"
#include "platform/files.h"
#include "platform/log.h"
#include "state/game_state.h"

// Loads a stage and draws it behind and around the fighters. CreateStage settles two detail
// levels, one for the stage's logic and one for its pictures, then sets up props, weather and
// pictures; DrawStage runs once a frame and hands over to the drawer of the current kind. The
// drawers move counters and take random draws by the logic level, while a StagePen switched on or
// off by the picture level does the drawing, so machines showing different detail stay in step.
// StageSurfaces, StageTextures and StageProps carry the state between them, and DestroyStage has
// to release it before another stage is created.
TSurface StageSurfaces[2];

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr int32_t kStageW = 500;
constexpr int32_t kStageH = 400;

// While null, the level comes from DetailLevelInRange instead.
StageDetailSource detailSource = nullptr;

// --- drawing, clipped to the pictures -----------------------------------------------

// Cuts a source rectangle to the texture (either edge order); false when nothing of
// it is left. An untextured quad is never cut.
bool ClipSource(const TTexture* tex, float& l, float& t, float& r, float& b) {
  if (tex == nullptr) return true;
  const auto w = static_cast<float>(tex->Width);
  const auto h = static_cast<float>(tex->Height);
  // Each edge is clamped on its own, so a mirrored rectangle stays mirrored, and one lying wholly
  // outside collapses to equal edges and is reported as empty.
  l = std::clamp(l, 0.0f, w);
  r = std::clamp(r, 0.0f, w);
  t = std::clamp(t, 0.0f, h);
  b = std::clamp(b, 0.0f, h);
  return l != r && t != b;
}

// Draws when its detail level is shown; every call is cut to its picture, so that no
// camera or shake reads outside a surface or a texture.
class StagePen {
 public:
  // A pen that is off ignores every call, so the drawers can run their counters and random draws
  // without testing the picture level at each draw.
  explicit StagePen(bool on) : on_(on) {}

  // Bounds(left, top, w, h) of the surface, top-left at (x, y).
  void Blit(const TSurface& s, int32_t left, int32_t top, int32_t w, int32_t h, int32_t x, int32_t y) const {
    if (!on_) return;
    BlitArea a{left, top, x, y, w, h};
    if (!ClipBlit(a, s.Width(), s.Height(), 320, 240)) return;
    BattleCanvas->Blit(s, a.SrcX, a.SrcY, a.Width, a.Height, a.DstX, a.DstY);
  }

  // DrawAt, white unless told, BlendAlpha unless told.
  void At(TTexture* tex, float l, float t, float r, float b, float x, float y, int32_t layer,
          uint32_t colour = kWhite, int32_t blend = BlendAlpha) const {
    if (!on_) return;
    const float l0 = l, t0 = t;
    if (!ClipSource(tex, l, t, r, b)) return;
    // Moves the target by what was cut from the left and top: a source starting at -10 is cut to 0
    // and drawn 10 pixels further right, so the visible part stays where it was.
    BattleCanvas->DrawAt(tex, colour, l, t, r, b, x + (l - l0), y + (t - t0), 1.0f, blend, layer);
  }

  // Draw (centred, scaled, turned); a cut source keeps the rest of it in its place.
  void Sprite(TTexture* tex, float l, float t, float r, float b, float cx, float cy, float sx, float sy,
              uint32_t colour = kWhite, int32_t blend = BlendAlpha, int32_t layer = 0, float angle = 0.0f,
              uint8_t bilinear = 0) const {
    if (!on_) return;
    if (!Cut(tex, l, t, r, b, cx, cy, sx, sy, angle)) return;
    BattleCanvas->Draw(tex, colour, l, t, r, b, cx, cy, sx, sy, angle, blend, layer, bilinear);
  }

  void Skew(TTexture* tex, float l, float t, float r, float b, float cx, float cy, float skew, float sx, float sy,
            int32_t layer) const {
    if (!on_) return;
    if (!Cut(tex, l, t, r, b, cx, cy, sx, sy, 0.0f)) return;
    BattleCanvas->DrawSkew(tex, kWhite, l, t, r, b, cx, cy, skew, sx, sy, 0.0f, BlendAlpha, layer, 0);
  }

  // A quad whose texel corners are held inside the texture.
  void Quad(TTexture* tex, float (&u)[4], float (&v)[4], const float (&x)[4], const float (&y)[4], int32_t layer,
            uint8_t bilinear) const {
    if (!on_) return;
    if (tex != nullptr) {
      for (int i = 0; i < 4; ++i) {
        // Writes into the caller's arrays. The screen corners are not moved to match, so a clamped
        // quad stretches its texels rather than shrinking.
        u[i] = std::clamp(u[i], 0.0f, static_cast<float>(tex->Width));
        v[i] = std::clamp(v[i], 0.0f, static_cast<float>(tex->Height));
      }
    }
    BattleCanvas->DrawQuad(tex, kWhite, u, v, x, y, BlendAlpha, layer, bilinear);
  }

 private:
  static bool Cut(const TTexture* tex, float& l, float& t, float& r, float& b, float& cx, float& cy, float sx,
                  float sy, float angle) {
    // A centred sprite that loses one side gets a new middle, so its centre must move by the same
    // amount times the scale. For example, a source from 0 to 100 on an 80-wide texture has its
    // middle moved from 50 to 40; at scale 2 the centre goes 20 left, and the left edge stays 100
    // left of the old centre.
    const float mx = (l + r) / 2.0f, my = (t + b) / 2.0f;
    if (!ClipSource(tex, l, t, r, b)) return false;
    const float dx = ((l + r) / 2.0f - mx) * sx;
    const float dy = ((t + b) / 2.0f - my) * sy;
    if (dx == 0.0f && dy == 0.0f) return true;
    // The angle is in whole turns, so 0.25 is a quarter turn. The shift is turned with the sprite,
    // since it was measured along the sprite's own axes.
    const double a = static_cast<double>(angle) * 2.0 * 3.14159265358979323846;
    const auto c = static_cast<float>(std::cos(a));
    const auto s = static_cast<float>(std::sin(a));
    cx += dx * c - dy * s;
    cy += dx * s + dy * c;
    return true;
  }

  bool on_;
};

// --- what each stage loads ----------------------------------------------------------

struct StageSetUp {
  const char* File;     // S0 from this picture file of the stage folder, or nullptr
  const char* Archive;  // the stage's archive in the stage folder
  // Size of S0 when it comes from the archive: a larger picture is cut to it, a smaller one leaves
  // black around it.
  int32_t SurfaceW, SurfaceH;
  const char* SurfaceEntry;  // S0's picture in the archive (nullptr: S0 stays black)
  const char* Textures[5];   // T0..T4 from the archive
};

// Indexed by StageKind. Kinds 6 and 8 get a token 10×10 surface because their drawers use S0 only
// at picture level 1, where ComposeLowDetailStage has filled it instead.
constexpr StageSetUp kStageSetUps[kStageKinds] = {
    {"kousha.bmp", nullptr, 0, 0, nullptr, {}},
    {nullptr, "01.nrla", 380, 225, "bg01a.bmp", {"bg01b.bmp"}},
    {nullptr, "02.nrla", 430, 300, "bg02a.bmp", {"bg02b.bmp", "bg02c.bmp"}},
    {nullptr, "03.nrla", 500, 400, "bg03a.bmp", {"bg03b1.bmp", "bg03b2.bmp", "bg03b3.bmp"}},
    {nullptr, "04.nrla", 400, 280, "bg04z.bmp", {"bg04a.bmp", "bg04b.bmp", "bg04c.bmp", "bg04d.bmp", "bg04e.bmp"}},
    {nullptr, "05.nrla", 380, 320, "bg05a.bmp", {"bg05b.bmp"}},
    {nullptr, "06.nrla", 10, 10, nullptr, {"bg06a.bmp", "bg06b.bmp"}},
    {"bg07.bmp", nullptr, 0, 0, nullptr, {}},
    {nullptr, "08.nrla", 10, 10, nullptr, {"bg08a.bmp", "bg08b.bmp"}},
    {"kousha.bmp", nullptr, 0, 0, nullptr, {}},
};

// The flat picture of the low detail level: a file, or an archive entry.
struct LowDetailPicture {
  const char* File;
  const char* Archive;
  const char* Entry;
};
// The empty entries, 2 to 4, are the kinds whose flat picture is put together from kCompositions.
constexpr LowDetailPicture kLowDetail[10] = {
    {"kousha.bmp", nullptr, nullptr}, {nullptr, "01.nrla", "bg01.bmp"}, {},
    {},                               {},                               {nullptr, "05.nrla", "bg05.bmp"},
    {nullptr, "06.nrla", "bg06.bmp"}, {"bg07.bmp", nullptr, nullptr},   {nullptr, "08.nrla", "bg08.bmp"},
    {"kousha.bmp", nullptr, nullptr},
};

// A rectangle copied within the composed picture: (l, t)–(r, b) to (l, t)–(r, b); a
// source with left above right is mirrored.
struct PictureCopy {
  // Source edges first, then destination edges; right and bottom are exclusive.
  int32_t SL, ST, SR, SB, DL, DT, DR, DB;
};
// BlendBitmap(destX, destY, srcX, srcY, width, height) of a source picture and its mask.
struct BlendPiece {
  // The mask's entry name is derived from Source by MaskName, so only the picture is named here.
  const char* Source;
  int32_t DestX, DestY, SrcX, SrcY, W, H;
};
struct Composition {
  int32_t Kind;
  const char* Base;
  bool Extend;  // the base is set to 500×400 before the copies
  std::vector<PictureCopy> Copies;
  std::vector<BlendPiece> Pieces;
};

// Order matters in both lists. In kind 2 the first copy widens the picture from 430 to 500
// columns, and the second repeats rows 260 to 300 over all 500; swapped, the lower right corner
// would stay black. Pieces are blended in turn, so later ones cover earlier ones.
const Composition kCompositions[] = {
    {2,
     "bg02a.bmp",
     true,
     {{360, 0, 430, 300, 430, 0, 500, 300}, {0, 260, 500, 300, 0, 300, 500, 340}},
     {{"bg02b.bmp", 50, 75, 0, 0, 80, 228},
      {"bg02b.bmp", 260, 150, 266, 0, 81, 120},
      {"bg02b.bmp", 149, 193, 83, 7, 141, 218},
      {"bg02b.bmp", 264, 244, 231, 123, 115, 124},
      {"bg02c.bmp", 90, 237, 135, 0, 86, 107},
      {"bg02c.bmp", 0, 180, 0, 0, 92, 228},
      {"bg02b.bmp", 339, 0, 350, 10, 162, 66},
      {"bg02b.bmp", 339, 56, 350, 0, 162, 344},
      {"bg02b.bmp", 0, 239, 0, 350, 500, 162}}},
    {3,
     "bg03a.bmp",
     false,
     {},
     {{"bg03b1.bmp", 0, 260, 0, 116, 255, 140},
      {"bg03b2.bmp", 255, 260, 0, 116, 245, 140},
      {"bg03b3.bmp", 0, 83, 0, 75, 108, 178}}},
    {4,
     "bg04z.bmp",
     true,
     {{399, 0, 299, 280, 400, 0, 500, 280}},
     {{"bg04e.bmp", 40, 160, 124, 129, 142, 220},
      {"bg04e.bmp", 355, 90, 0, 0, 149, 115},
      {"bg04e.bmp", 0, 173, 0, 129, 122, 214},
      {"bg04b.bmp", 0, 145, 0, 0, 255, 255},
      {"bg04a.bmp", 255, 145, 11, 0, 256, 255},
      {"bg04c.bmp", 0, 0, 0, 0, 256, 145},
      {"bg04c.bmp", 408, 102, 0, 174, 92, 255},
      {"bg04d.bmp", 256, 12, 0, 123, 136, 255}}},
};

std::string Archive(int32_t kind) {
  // For a kind without an archive, or outside the table, this is just the folder, so callers must
  // look at the table first.
  return BgDir + std::string(kind >= 0 && kind < kStageKinds && kStageSetUps[kind].Archive ? kStageSetUps[kind].Archive : "");
}

// A picture of an archive, or nothing (logged) when it cannot be read.
std::optional<Bitmap> ArchivePicture(const std::string& archive, const std::string& entry) {
  try {
    // A failed load is caught here so that one unreadable picture costs only its own part of the
    // stage; the key passed to Once names the archive and the entry.
    return LoadBitmapFromArchive(archive, entry);
  } catch (const std::exception& e) {
    logging::Once("stage:" + archive + ":" + entry, "stage picture missing: " + entry + " of " + archive + " (" +
                                                       e.what() + ")");
    return std::nullopt;
  }
}

// The picture copied into a black surface of w × h (cut to it).
TSurface SurfaceOf(const Bitmap& bmp, int32_t w, int32_t h) {
  TSurface s(w, h);
  for (int32_t y = 0; y < std::min(h, bmp.Height); ++y)
    for (int32_t x = 0; x < std::min(w, bmp.Width); ++x) s.SetPixel(x, y, bmp.PixelARGB(x, y));
  return s;
}

// S0 from a picture file of the stage folder; a missing one leaves it black 500×400.
TSurface StageFileSurface(const char* name) {
  std::optional<TSurface> s = LoadSurfaceFromFile(BgDir + name);
  // The fallback has the full stage size, so the view can still be copied from it at any camera
  // position.
  return s ? std::move(*s) : TSurface(kStageW, kStageH);
}

TSurface StageArchiveSurface(const std::string& archive, const char* entry, int32_t w, int32_t h) {
  if (entry == nullptr) return TSurface(w, h);
  std::optional<Bitmap> bmp = ArchivePicture(archive, entry);
  return bmp ? SurfaceOf(*bmp, w, h) : TSurface(w, h);
}

void CopyWithin(Bitmap& b, const PictureCopy& c) {
  const int32_t dw = c.DR - c.DL, dh = c.DB - c.DT;
  const int32_t sw = c.SR - c.SL, sh = c.SB - c.ST;
  if (dw <= 0 || dh <= 0) return;
  // The whole picture is duplicated because source and destination may overlap, and a pixel
  // written earlier in the loop must not be read again as source.
  const Bitmap from = b;  // the source as it was before the copy
  for (int32_t j = 0; j < dh; ++j) {
    const int32_t dy = c.DT + j;
    // Scales by whole-number division, repeating or dropping rows when the heights differ; a
    // negative source height reads upwards from ST.
    const int32_t sy = sh < 0 ? c.ST - j * (-sh) / dh : c.ST + j * sh / dh;
    // Rows and columns outside the picture are skipped, so a copy that reaches past the edge is
    // cut instead of writing outside the buffer.
    if (dy < 0 || dy >= b.Height || sy < 0 || sy >= b.Height) continue;
    for (int32_t i = 0; i < dw; ++i) {
      const int32_t dx = c.DL + i;
      // A mirrored source runs from its left edge down: column SL, SL − 1, ...
      const int32_t sx = sw < 0 ? c.SL - i * (-sw) / dw : c.SL + i * sw / dw;
      if (dx < 0 || dx >= b.Width || sx < 0 || sx >= b.Width) continue;
      // Moves 3 bytes a pixel, so the picture must already be 24-bit; ComposeLowDetailStage
      // converts the base for this reason.
      std::copy_n(from.Row(sy) + static_cast<size_t>(sx) * 3, 3, b.Row(dy) + static_cast<size_t>(dx) * 3);
    }
  }
}

std::string MaskName(const std::string& name) {
  const size_t dot = name.rfind('.');
  // Puts the suffix before the extension: bg02b.bmp becomes bg02b_a.bmp.
  return dot == std::string::npos ? name + "_a" : name.substr(0, dot) + "_a" + name.substr(dot);
}

int32_t WeatherFor(int32_t kind, int16_t counter) {
  // The weather follows from the stage kind and the counter alone, with no random draw, so the
  // same counter gives the same weather on every machine.
  switch (kind) {
    case 0:
    case 2:
    case 6:
      return 1 + counter % 2;
    case 1:
      return counter % 2 != 0 ? wkRain : wkNone;
    case 3:
    case 4:
      return counter % 3 == 0 ? wkFlakes : wkNone;
    case 7:
      return wkRain;
    case 9:
      return wkFlakes;
    default:
      return wkNone;
  }
}

// The seed counter that chooses the weather: in a playback the one that chose it while
// recording, which became round 1's seed.
int16_t WeatherCounter() {
  // Takes the low 16 bits of the seed as a signed value, to match the type of the live counter:
  // 0xFFFF comes back as -1.
  if (ReplayPlayback != 0) return static_cast<int16_t>(static_cast<uint16_t>(Selection.Seed & 0xFFFF));
  return BattleInfo.SeedCounter;
}

uint32_t WithAlpha(int32_t alpha, uint32_t rgb) { return static_cast<uint32_t>(alpha & 0xFF) << 24 | (rgb & 0xFFFFFFu); }

}  // namespace

// --- the detail level ---------------------------------------------------------------

StageDetailSource SetStageDetailSource(StageDetailSource source) { return std::exchange(detailSource, source); }

uint8_t LocalStageDetail() {
  if (detailSource == nullptr) return DetailLevelInRange();
  // Whatever the source reports, the level stays between 1 and 3, which the comparisons in the
  // drawers count on.
  return std::clamp<uint8_t>(detailSource(), 1, 3);
}

uint8_t RecordedOrLocalStageDetail() {
  // The recorded level is taken only in a playback and only when it is a valid one; a recording
  // with anything else there runs at the local level.
  if (ReplayPlayback != 0 && Selection.Reserved2 >= 1 && Selection.Reserved2 <= 3) return Selection.Reserved2;
  return LocalStageDetail();
}

// --- creating and freeing -----------------------------------------------------------

void TBGd::CreateStage() {
  BattleInfo.StageFlag = 0;
  BattleInfo.StageState = 0;
  Round.PhaseFrame = 0;
  Round.NewComboRecord = 0;
  StageDetail = RecordedOrLocalStageDetail();
  // The pictures never exceed the logic level. A recording made at 3 and played where the local
  // level is 1 runs its logic at 3 over the flat picture; one made at 1 runs and draws at 1 even
  // where 3 is set.
  PictureDetail = std::min(StageDetail, LocalStageDetail());
  // A recording keeps the level its stage logic ran at.
  if (ReplayPlayback == 0) Selection.Reserved2 = StageDetail;

  StageSurfaces[0] = TSurface(kStageW, kStageH);
  StageSurfaces[1] = TSurface();
  StageProps = TStageProps{};
  StageWave.reset();
  // The pointers are only dropped, not freed, so textures of an earlier stage must have gone
  // through DestroyStage before this.
  for (TTexture*& t : StageTextures) t = nullptr;
  BattleInfo.StageTop = 0;
  WeatherKind = wkNone;
  LastCameraX = CameraX;

  // Props depend on the logic level and pictures on the picture level. Testing the picture level
  // for both would skip random draws on a machine that shows less.
  if (StageDetail > 1) SetUpStageProps();
  if (PictureDetail > 1) {
    SetUpStagePictures();
  } else {
    ComposeLowDetailStage();
  }
  BattleInfo.FlashTimer = 0;
}

void TBGd::SetUpStageProps() {
  const int32_t kind = BattleInfo.StageKind;
  // The set-up draws from the one generator before the first round seeds it. Drawn
  // from whatever the generator held, the rain would start differently on every
  // machine, and its drops restart (drawing again) on different frames: replays and
  // network battles would part. So the generator starts from round 1's seed here, on
  // every machine alike (the round reset sets the same seed again).
  RandSeed = static_cast<uint32_t>(static_cast<int32_t>(WeatherCounter()));
  if (kind == 3) BattleInfo.StageTop = -40;
  if (kind == 5) {
    for (int32_t i = 0; i < 4; ++i) {
      TStagePasser& p = StageProps.FarPassers[i];
      p.Position = 200 * i;
      p.Variant = Random(2);
      const int32_t r = Random(20);
      // With 0 to 19 drawn, the scale runs from 0.9 to about 1.22. The order of draws, look first
      // and then size, is part of what must be the same everywhere.
      p.Scale = static_cast<float>(r) / 60.0f + 0.9f;
    }
    const float clouds[5] = {0, 240, 80, 160, 0};
    std::copy(std::begin(clouds), std::end(clouds), StageProps.Clouds);
  }
  if (kind == 5 || kind == 8) {
    // These start at fixed places, 280 apart, and use no random draw; they get a random size only
    // when they first come round again.
    for (int32_t i = 0; i < 3; ++i) StageProps.NearPassers[i] = {280 * i, 0, 1.0f};
  }
  if (kind < 10) InitWeather(WeatherFor(kind, WeatherCounter()));
}

void TBGd::SetUpStagePictures() {
  const int32_t kind = BattleInfo.StageKind;
  // The set-up table has entries only for the ten kinds; a higher kind keeps the black surface
  // from CreateStage.
  if (kind >= 10) return;
  const StageSetUp& s = kStageSetUps[kind];
  if (s.File != nullptr) {
    StageSurfaces[0] = StageFileSurface(s.File);
  } else {
    StageSurfaces[0] = StageArchiveSurface(Archive(kind), s.SurfaceEntry, s.SurfaceW, s.SurfaceH);
  }
  for (int32_t i = 0; i < 5; ++i) {
    if (s.Textures[i] != nullptr) StageTextures[i] = BattleCanvas->LoadTextureFromArchive(Archive(kind), s.Textures[i], "");
  }
  if (kind == 4) {
    StageWave = BattleSound->LoadWave(DataDir + "SplashA1_22.wav");
    // 400 lies past the 368 that DrawStage4 tests for, so a player who is already below that
    // height in the first frame makes no splash.
    PrevPlayerY[1] = PrevPlayerY[2] = 400;
  }
}

void TBGd::ComposeLowDetailStage() {
  const int32_t kind = BattleInfo.StageKind;
  if (kind >= 10) return;
  const LowDetailPicture& flat = kLowDetail[kind];
  if (flat.File != nullptr) {
    StageSurfaces[0] = StageFileSurface(flat.File);
  } else if (flat.Entry != nullptr) {
    StageSurfaces[0] = StageArchiveSurface(Archive(kind), flat.Entry, kStageW, kStageH);
  }
  for (const Composition& c : kCompositions) {
    if (c.Kind != kind) continue;
    const std::string archive = Archive(kind);
    Bitmap picture(kStageW, kStageH, 24);
    // If the base cannot be read, the composition goes on over a black 500×400 picture.
    if (std::optional<Bitmap> base = ArchivePicture(archive, c.Base)) {
      base->ConvertTo24();
      if (c.Extend) {
        for (int32_t y = 0; y < std::min(kStageH, base->Height); ++y)
          std::copy_n(base->Row(y), static_cast<size_t>(std::min(kStageW, base->Width)) * 3, picture.Row(y));
      } else {
        // The base is taken over in its own size, and the copies and the final surface are bounded
        // by that size.
        picture = std::move(*base);
      }
    }
    for (const PictureCopy& copy : c.Copies) CopyWithin(picture, copy);
    // Each source and its mask are read once for all their pieces.
    std::map<std::string, std::pair<std::optional<Bitmap>, std::optional<Bitmap>>> sources;
    for (const BlendPiece& piece : c.Pieces) {
      // try_emplace reports `fresh` only for the first piece of a source. A failed load is
      // remembered as well, so it is not tried again for the following pieces.
      auto [it, fresh] = sources.try_emplace(piece.Source);
      auto& [source, mask] = it->second;
      if (fresh) {
        source = ArchivePicture(archive, piece.Source);
        mask = ArchivePicture(archive, MaskName(piece.Source));
      }
      // A piece needs both its picture and its mask; without either one it is left out and the
      // rest is still blended.
      if (!source || !mask) continue;
      BlendBitmap(piece.DestX, piece.DestY, piece.SrcX, piece.SrcY, piece.W, piece.H, *source, picture, *mask);
    }
    StageSurfaces[0] = SurfaceOf(picture, kStageW, kStageH);
  }
  if (kind == 4) {
    // The splashes of DrawStage4 are drawn from T3 at every detail level, so this texture, the
    // sound and the starting heights are needed even with the flat picture.
    StageTextures[3] = BattleCanvas->LoadTextureFromArchive(Archive(kind), "bg04d.bmp", "");
    StageWave = BattleSound->LoadWave(DataDir + "SplashA1_22.wav");
    PrevPlayerY[1] = PrevPlayerY[2] = 400;
  }
}

void TBGd::DestroyStage() {
  StageSurfaces[0] = TSurface();
  StageSurfaces[1] = TSurface();
  for (TTexture*& t : StageTextures) {
    // Textures are given back through the canvas that loaded them, so BattleCanvas must still
    // exist here. Clearing each pointer makes a second call harmless.
    if (t != nullptr) BattleCanvas->FreeTexture(t);
    t = nullptr;
  }
  StageWave.reset();
}

// --- drawing ------------------------------------------------------------------------

void TBGd::BlitView() { StagePen(true).Blit(StageSurfaces[0], CameraX, CameraY, 320, 240, ShakeX, ShakeY); }

void TBGd::DrawStage() {
  // Counts down once a frame. While it is above 0, DrawStage4 hides the front piece of its quay.
  if (BattleInfo.StageState > 0) BattleInfo.StageState -= 1;
  switch (BattleInfo.StageKind) {
    // These kinds have no moving parts, so the plain view is the whole stage at every level.
    case 0:
    case 7:
    case 9:
      BlitView();
      break;
    case 1:
      DrawStage1();
      break;
    case 2:
      DrawStage2();
      break;
    case 3:
      DrawStage3();
      break;
    case 4:
      DrawStage4();
      break;
    case 5:
      DrawStage5();
      break;
    case 6:
      DrawStage6();
      break;
    case 8:
      DrawStage8();
      break;
    default:
      break;
  }
}

// Each stage drawer below runs its animations at the stage level (their random draws
// must match on every machine) and draws its layers only where the picture level
// shows them; at picture level 1 the flat picture is copied instead.

void TBGd::DrawStage1() {
  if (PictureDetail == 1) BlitView();
  // Logic level 1 implies picture level 1, so the flat view has already been copied. With a higher
  // logic level the drawer goes on, and the pen decides whether anything appears.
  if (StageDetail == 1) return;
  const StagePen pen(PictureDetail >= 2);
  const int32_t CX = CameraX, CY = CameraY, SX = ShakeX, SY = ShakeY;
  TTexture* T0 = StageTextures[0];
  // The far picture scrolls at a third of the camera's speed: at the right end of the stage, CX
  // 180, it has moved 60, and 60 + 320 is exactly its width of 380.
  pen.Blit(StageSurfaces[0], CX * 6 / 18, 0, 320, 225, SX, SY - CY * 3 / 16);
  // Skipped while the strip's top edge is still below the 240-row view, that is until CY passes
  // 85.
  if (325 - CY < 240) pen.At(T0, CX, 437, CX + 320, 512, SX, SY + 325 - CY, 18);
  struct Row {
    int32_t Num, Den, Top, Bottom, BaseY, YNum, Layer;
  };
  // Each row scrolls sideways by Num/Den of the camera and up or down by YNum/50. With the camera
  // at (100, 100), the first row reads from column 4 and stands at (330 - 100) * 47 / 50 = 216,
  // and the last reads from column 23 and stands at 92.
  constexpr Row rows[] = {{2, 50, 425, 437, 330, 47, 17},
                          {7, 100, 413, 426, 332, 44, 16},
                          {5, 50, 400, 414, 340, 40, 15},
                          {13, 100, 387, 401, 350, 36, 14},
                          {8, 34, 295, 390, 245, 32, 13}};
  for (const Row& r : rows) {
    // The strips take the shake into their source too: a horizontal shake leaves
    // their content in place.
    const int32_t u = CX * r.Num / r.Den + SX;
    pen.At(T0, u, r.Top, u + 320, r.Bottom, SX, (r.BaseY - CY) * r.YNum / 50 + SY, r.Layer);
  }
  // The four props move with the camera at full speed, so they keep their place relative to the
  // fighters.
  pen.At(T0, 2, 0, 30, 239, SX - CX + 13, 87 - CY, 19);
  pen.At(T0, 30, 0, 60, 239, SX - CX + 457, 87 - CY, 19);
  pen.At(T0, 62, 0, 84, 209, SX - CX + 91, 118 - CY, 19);
  pen.At(T0, 85, 0, 106, 209, SX - CX + 386, 118 - CY, 19);
}

void TBGd::DrawStage2() {
  if (PictureDetail == 1) BlitView();
  if (StageDetail == 1) return;
  const StagePen pen(PictureDetail >= 2);
  const int32_t CX = CameraX, CY = CameraY, SX = ShakeX, SY = ShakeY;
  TTexture* T0 = StageTextures[0];
  TTexture* T1 = StageTextures[1];
  // The factors fit the 430×300 surface: at the far corner, camera (180, 160), the copy starts at
  // (110, 60) and ends exactly at the picture's edges.
  pen.Blit(StageSurfaces[0], CX * 11 / 18, CY * 6 / 16, 320, 240, SX, SY);
  // The strip gets taller as the camera goes down: it is CY + 2 rows high and starts at 239 - CY,
  // so it reaches the bottom of the view at every height.
  pen.At(T0, CX, 350, CX + 320, CY + 352, SX, SY + 239 - CY, 12);
  const int32_t v = CY * 7 / 8;
  // This piece scrolls by moving its source window while its top stays put; the next one moves its
  // target by the same v, so both travel at the same speed.
  pen.At(T0, 348, v, 512, v + 240, SX - CX * 5 / 6 + 306, SY, 11);
  pen.At(T1, 0, 0, 90, 229, SX - CX * 5 / 6, SY - v + 180, 11);
  pen.At(T0, 87, 13, 222, 224, SX - CX * 2 / 3 + 125, SY - CY * 3 / 4 + 160, 9);
  pen.At(T0, 233, 123, 346, 249, SX - CX * 4 / 5 + 245, SY - CY * 5 / 6 + 220, 10);
  pen.At(T1, 92, 0, 218, 111, SX - CX * 4 / 5 + 30, SY - CY * 5 / 6 + 230, 10);
  pen.At(T0, 269, 0, 344, 118, SX - CX / 2 + 205, SY - CY / 2 + 110, 8);
  pen.At(T0, 0, 0, 79, 223, SX - CX / 2 + 50, SY - CY / 2 + 60, 8);
}

void TBGd::DrawStage3() {
  if (PictureDetail == 1) BlitView();
  if (StageDetail == 1) return;
  const StagePen pen(PictureDetail >= 2);
  const int32_t CX = CameraX, CY = CameraY, SX = ShakeX, SY = ShakeY;
  TTexture* T2 = StageTextures[2];
  const int32_t bx = CX * 8 / 10 + 34;
  // CreateStage's set-up gives this kind a StageTop of -40; at such a CY this is still 60, so the
  // copy stays within the surface.
  const int32_t by = CY * 5 / 10 + 80;
  pen.Blit(StageSurfaces[0], bx, by, 320, 240, SX, SY);
  if (CY >= 20) {
    // The floor is split over two textures that meet at stage column 255. The first shows from CX
    // up to the seam, the second is CX + 65 wide from 255 - CX, and together they fill the 320
    // columns.
    pen.At(StageTextures[0], CX, 116, 255, CY + 95, SX, SY - CY + 261, 10);
    pen.At(StageTextures[1], 0, 116, CX + 65, CY + 95, SX - CX + 255, SY - CY + 261, 10);
  }
  if (CX <= 112) {
    int32_t& n = StageProps.SignCounter;
    n += 1;
    // The two pictures of the sign cross-fade over 162 frames. The lit one rises until frame 50,
    // holds to 110 and falls to 0 at 162; the unlit one is full until 29, falls to 0 at 81 and is
    // back at full from 132. The counter moves only while the camera is near enough to see the
    // sign.
    const int32_t lit = n <= 50 ? 5 * n : n <= 110 ? 255 : 5 * (162 - n);
    const int32_t unlit = n < 30 ? 255 : n <= 80 ? 5 * (81 - n) : n <= 131 ? 5 * (n - 81) : 255;
    pen.At(T2, CX + 120, 75, 229, 253, SX, SY - CY + 83, 11, WithAlpha(lit, 0xFFFFFF));
    pen.At(T2, CX, 75, 109, 253, SX, SY - CY + 83, 10, WithAlpha(unlit, 0xFFFFFF));
    if (n >= 162) n = 0;
  }
  if (StageDetail < 3) return;
  const StagePen extra(PictureDetail >= 3);
  const int32_t k = StageProps.LightCounter;
  // Counts in unsigned arithmetic so that running past the largest value wraps instead of being
  // undefined.
  StageProps.LightCounter = static_cast<int32_t>(static_cast<uint32_t>(k) + 1u);
  const int32_t j = StageProps.LightCounter;
  // Bit 1 of the negated counter changes every two frames, so this size flickers half as fast as
  // t, which follows the lowest bit and changes every frame.
  const float s = ((0u - static_cast<uint32_t>(k)) & 2u) != 0 ? 1.0f : 0.7f;
  const float t = (j & 1) != 0 ? 0.8f : 0.5f;
  extra.Sprite(T2, 52, 27, 94, 70, SX - bx + 443, SY - by + 197, t + 0.2f, s + 0.2f, 0xFFBBFFBBu, BlendAdd, 9);
  extra.Sprite(T2, 3, 43, 35, 75, SX - bx + 313, SY - by + 238, s, s, 0xEEDDBBEEu, BlendAdd, 9);
  extra.Sprite(T2, 52, 27, 94, 70, SX - bx + 198, SY - by + 295, t + 0.2f, t, 0xAA99BBEEu, BlendAdd, 9);
  int32_t& m = StageProps.BlinkCounter;
  // A new place is drawn once every 80 frames; both draws belong to the shared random sequence, X
  // before Y.
  if (m == 0) {
    StageProps.BlinkX = 5 * Random(80) + 80;
    StageProps.BlinkY = 5 * Random(30) + 60;
  }
  m += 1;
  // The dot dims from 158 to 80 over 40 frames and brightens again to 160, so it never goes out
  // before it jumps.
  const int32_t alpha = m <= 40 ? 2 * (80 - m) : 2 * m;
  extra.At(nullptr, 70, 50, 71, 51, StageProps.BlinkX - bx, StageProps.BlinkY - by, 9, WithAlpha(alpha, 0xBBBB88));
  if (m == 80) m = 0;
}

void TBGd::DrawStage4() {
  if (PictureDetail == 1) BlitView();
  const int32_t CX = CameraX, CY = CameraY, SX = ShakeX, SY = ShakeY;
  TTexture* T3 = StageTextures[3];
  for (int32_t p = 1; p <= 2; ++p) {
    const TPlayerStatus& st = PlayerStatus[p];
    // Detects the crossing, not the position: the height must have been above the line in the last
    // frame and at or past it now, with X between 211 and 391. A player who stays down makes no
    // second splash.
    if (PrevPlayerY[p] < 368 && st.Y >= 368 && st.X > 210 && st.X < 392) {
      if (SystemSounds != nullptr) SystemSounds->PlaySystemSound(StageWave.get(), 3, 1.2f);
      // Starts the player's splash over even if an earlier one is still running. X is kept in
      // stage coordinates, so the splash stays put while the camera moves.
      StageProps.Splashes[p] = {true, 0, st.X};
    }
    PrevPlayerY[p] = st.Y;
  }
  // The splash test above and the splash drawing below stay outside this block, so they work at
  // level 1 too.
  if (StageDetail >= 2) {
    const StagePen pen(PictureDetail >= 2);
    TTexture* T0 = StageTextures[0];
    TTexture* T1 = StageTextures[1];
    TTexture* T2 = StageTextures[2];
    TTexture* T4 = StageTextures[4];
    pen.Blit(StageSurfaces[0], CX * 4 / 9, CY / 3, 320, 240 - CY, SX, SY);
    pen.At(T1, CX, 0, 256, CY + 96, SX, SY - CY + 144, 10);
    pen.At(T0, 10, 0, CX + 75, CY + 96, SX - CX + 255, SY - CY + 144, 10);
    if (CY < 144) pen.At(T2, CX, CY, 256, 144, SX, SY, 10);
    // Both branches place the piece alike. Once its top would leave the view, the source is cut
    // instead: row 120 stands at 8 - CY, which puts row CY + 111 at -1, where the second branch
    // starts. The next pair does the same for row 200.
    if (CY < 12) {
      pen.At(T3, 0, 120, 65, 256, SX - CX + 256, SY - CY + 8, 10);
    } else if (CY < 144) {
      pen.At(T3, 0, CY + 111, 65, 256, SX - CX + 256, SY - 1, 10);
    }
    if (CY < 90) {
      pen.At(T3, 64, 200, 134, 256, SX - CX + 321, SY - CY + 88, 10);
    } else if (CY < 144) {
      pen.At(T3, 64, CY + 111, 134, 256, SX - CX + 321, SY - 1, 10);
    }
    if (CX > 114) pen.At(T2, 17, 176, 92, 218, SX - CX + 425, SY - CY + 102, 10);
    // The front piece of the quay, in front of the fighters.
    if (CY > 118 && BattleInfo.StageState == 0) pen.At(T3, 0, 0, 256, 41, SX - CX + 184, SY - CY + 358, 103);
    pen.At(T4, 0, 0, 145, 115, SX - CX + 355, SY - CY * 3 / 4 + 56, 9);
    pen.At(T4, 124, 126, 141, 219, SX - CX + 34, SY - CY * 3 / 4 + 138, 8);
    pen.At(T4, 0, 123, 121, 212, SX - CX * 5 / 6, SY - CY * 8 / 9 + 152, 9);
  }
  // Switched on regardless of the picture level, since the splashes belong over the flat picture
  // as well.
  const StagePen splashes(true);
  for (int32_t p = 1; p <= 2; ++p) {
    TStageSplash& sp = StageProps.Splashes[p];
    if (!sp.Active) continue;
    sp.Counter += 1;
    const int32_t c = sp.Counter;
    const auto x = static_cast<float>(sp.X - CX + SX);
    if (c <= 6) {
      splashes.Sprite(T3, 188, 75, 255, 108, x, SY - CY + 361, 1, 1, kWhite, BlendAlpha, 104);
    } else if (c <= 11) {
      splashes.Sprite(T3, 110, 46, 186, 90, x, SY - CY + 356, 1, 1, kWhite, BlendAlpha, 104);
    } else if (c <= 15) {
      splashes.Sprite(T3, 162, 115, 250, 159, x, SY - CY + 354, 1, 1, 0xBBFFFFFFu, BlendAlpha, 104);
    } else if (c <= 19) {
      splashes.Sprite(T3, 157, 165, 252, 208, x, SY - CY + 358, 1, 1, 0x99FFFFFFu, BlendAlpha, 104);
    } else {
      // The last picture sinks by 2 pixels a frame, from offset 353 at frame 20 to 363 at frame
      // 25, after which the splash ends.
      splashes.Sprite(T3, 155, 213, 255, 254, x, SY - CY + 313 + 2 * c, 1, 1, 0x55FFFFFFu, BlendAlpha, 104);
    }
    if (c >= 25) sp.Active = false;
  }
}

namespace {

// A passer that walked off its side comes back at the other with a new look.
void RestartPasser(TStagePasser& p, int32_t position, float per, bool useVariant) {
  p.Position = position;
  // Drawn even when the caller does not want it, so each restart takes exactly two numbers from
  // the generator.
  const int32_t variant = Random(2);
  if (useVariant) p.Variant = variant;
  const int32_t r = Random(20);
  p.Scale = static_cast<float>(r) / per + 0.9f;
}

}  // namespace

void TBGd::DrawStage5() {
  if (PictureDetail == 1) BlitView();
  if (StageDetail == 1) return;
  const StagePen pen(PictureDetail >= 2);
  const StagePen extra(PictureDetail >= 3);
  const int32_t CX = CameraX, CY = CameraY, SX = ShakeX, SY = ShakeY;
  TTexture* T0 = StageTextures[0];
  // A third of the camera's speed: at CX 180 the copy runs from 60 to 380, the full width of this
  // kind's surface.
  const int32_t bx = CX * 6 / 18;
  pen.Blit(StageSurfaces[0], bx, CY * 8 / 16, 320, 240, SX, SY);
  if (253 - CY < 240) pen.At(T0, CX, 364, CX + 320, 512, SX, SY + 253 - CY, 12);
  // Two depths of props: the nearer group follows the camera at two thirds sideways and three
  // quarters in height, the farther one at 8/18 and two thirds.
  const int32_t s1 = CX * 12 / 18 + SX, r1 = (750 - 3 * CY) / 4 + SY;
  const int32_t s2 = CX * 8 / 18 + SX, r2 = (520 - 2 * CY) / 3 + SY;
  pen.Sprite(T0, 459, 162, 508, 358, 88 - s1, r1, 1, 1, kWhite, BlendAlpha, 10);
  pen.Sprite(T0, 459, 162, 508, 312, 290 - s1, r1 + 40, 1.8f, 0.7f, kWhite, BlendAlpha, 10);
  pen.Sprite(T0, 377, 173, 457, 360, 400 - s1, r1 + 10, 1, 1, kWhite, BlendAlpha, 10);
  pen.Sprite(T0, 459, 162, 508, 298, 28 - s2, r2 + 30, 1.2f, 1, kWhite, BlendAlpha, 10);
  pen.Sprite(T0, 459, 162, 508, 358, 150 - s2, r2 + 57, 0.4f, 0.5f, kWhite, BlendAlpha, 10);
  pen.Sprite(T0, 459, 162, 508, 358, 188 - s2, r2 + 64, 0.7f, 0.45f, kWhite, BlendAlpha, 10);

  const int32_t y = (335 - CY) * 4 / 5 + SY;
  for (TStagePasser& p : StageProps.FarPassers) {
    // Passers live in view coordinates and ignore the camera's sideways movement; they run 800
    // pixels from 650 to -150, beyond both edges of the view, so a restart is not seen.
    p.Position -= 3;
    if (p.Position < -150) RestartPasser(p, 650, 60.0f, true);
    const float sc = p.Scale;
    if (p.Variant == 1) {
      pen.Sprite(T0, 0, 202, 290, 300, SX + p.Position, y, sc, sc, kWhite, BlendAlpha, 11);
    } else {
      // The other look is a different part of the texture, and the negative horizontal scale
      // mirrors it.
      pen.Sprite(T0, 0, 262, 290, 361, SX + p.Position, y, -sc, sc, kWhite, BlendAlpha, 11);
    }
  }
  // The logic level moves these and the `extra` pen draws them, so a machine showing less still
  // takes the draws of each restart.
  if (StageDetail >= 3) {
    for (TStagePasser& p : StageProps.NearPassers) {
      p.Position += 2;
      if (p.Position > 650) RestartPasser(p, -150, 60.0f, true);
      const float sc = p.Scale;
      if (p.Variant == 1) {
        extra.Sprite(T0, 0, 202, 290, 255, p.Position + SX, y + 72, sc, sc, 0xFFFAF8F8u, BlendAlpha, 130);
      } else {
        extra.Sprite(T0, 0, 306, 290, 361, p.Position + SX, y + 72, -sc, sc, 0xFFFAF8F8u, BlendAlpha, 130);
      }
    }
  }

  struct Cloud {
    // Below is the position at which the cloud jumps back to Restart; a larger SkewDiv makes it
    // lean less.
    float Speed, Below, Restart, SkewDiv, L, T, R, B, Y;
    bool Far;
    float ScaleX;
  };
  constexpr Cloud clouds[5] = {{2.2f, -110, 430, 3, 0, 0, 225, 114, 46, false, 1.0f},
                               {1.8f, -80, 400, 4, 323, 7, 472, 114, 65, false, 1.0f},
                               {1.2f, -50, 370, 5, 233, 13, 321, 104, 78, false, 1.0f},
                               {0.6f, -60, 380, 6, 81, 120, 165, 190, 94, true, 1.5f},
                               {0.5f, -60, 380, 6, 0, 118, 81, 196, 104, true, 1.5f}};
  // The shake is subtracted here because both values are themselves subtracted from the clouds'
  // heights.
  const int32_t q1 = CY * 6 / 16 - SY, q2 = CY * 8 / 16 - SY;
  for (int32_t i = 0; i < 5; ++i) {
    const Cloud& c = clouds[i];
    float& pos = StageProps.Clouds[i];
    pos -= c.Speed;
    if (pos < c.Below) pos = c.Restart;
    // Cloud A only at the highest level (it moves at the middle one too).
    const StagePen& cloudPen = i == 0 ? extra : pen;
    // The lean grows with the distance from the middle of the view: with a SkewDiv of 3, a cloud
    // at 100 leans by 20, one at 160 not at all, and beyond that the lean reverses.
    cloudPen.Skew(T0, c.L, c.T, c.R, c.B, pos + SX, c.Y - (c.Far ? q2 : q1), (160.0f - pos) / c.SkewDiv, c.ScaleX,
                  1.0f, 11);
  }

  int32_t& timer = StageProps.LightningTimer;
  if (timer != 0) {
    timer -= 1;
    // Takes 9 from the alpha, 8 from red and 10 from blue in each of 24 frames, leaving 39, 63 and
    // 15. None of the bytes runs below 0, so none borrows from the next.
    StageProps.LightningColour -= 0x0908000Au;
    const float sc = StageProps.LightningScale;
    const auto lx = static_cast<float>(StageProps.LightningX - bx);
    const auto ly = static_cast<float>(StageProps.LightningY - q2);
    pen.Sprite(T0, 501, 448, 511, 507, lx, ly, sc, sc, StageProps.LightningColour, BlendAdd, 9);
    pen.Sprite(T0, 292, 284, 318, 361, lx, ly, sc, sc, StageProps.LightningColour, BlendAdd, 9);
  } else if (BattleFrame % 32 == 31) {
    const int32_t r = Random(4);
    if (r < 2) {
      timer = 24;
      StageProps.LightningColour = 0xFFFFFFFFu;
      StageProps.LightningX = 10 * Random(38);
      StageProps.LightningY = 10 * Random(22) + 30;
      const int32_t ly = StageProps.LightningY;
      // The further down it strikes, the smaller it is drawn, from full size up to 150 to 0.6
      // beyond 200.
      StageProps.LightningScale = ly > 200 ? 0.6f : ly > 150 ? 0.8f : 1.0f;
    }
  }
}

void TBGd::DrawStage6() {
  if (PictureDetail == 1) BlitView();
  if (StageDetail == 1) return;
  const StagePen pen(PictureDetail >= 2);
  const int32_t CX = CameraX, CY = CameraY, SY = ShakeY;
  TTexture* T0 = StageTextures[0];
  TTexture* T1 = StageTextures[1];
  const int32_t r = CX * 2 / 3;
  // The shake goes into the source rows here, and the lower edge stops at 295, where the floor
  // strip takes over.
  pen.At(T0, r, CY + SY, r + 320, std::min(CY + 240, 295), 0, 0, 10);
  // The floor strip between the far and the near picture: its top edge scrolls at
  // two thirds of the camera's speed, its bottom edge with the camera.
  float u[4] = {float(r), float(r + 320), float(CX), float(CX + 320)};
  float v[4] = {294, 294, 310, 310};
  const float x[4] = {0, 320, 0, 320};
  const float y[4] = {float(295 - CY), float(295 - CY), float(310 - CY), float(310 - CY)};
  pen.Quad(T0, u, v, x, y, 10, 1);
  // Starts at source row 310, where the strip ends, and moves at the camera's full speed like the
  // strip's bottom edge.
  pen.At(T0, CX, 310, CX + 320, 400, 0, SY - CY + 310, 10);
  const int32_t w = CX * 4 / 5;
  pen.At(T1, w + 12, 338, w + 332, 508, 0, SY - CY + 142, 12);
  pen.At(T1, CX, CY, CX + 320, std::min(CY + 240, 327), 0, SY, 13);
  for (int32_t p = 1; p <= 2; ++p) {
    const TPlayerStatus& st = PlayerStatus[p];
    // Only for a player whose Y is past 355. The division and multiplication move the picture in
    // steps of 12 pixels: an offset of 100 from the camera is drawn at 96.
    if (st.Y > 355) pen.Sprite(T0, 3, 406, 54, 431, (st.X - CX) / 12 * 12, 365 - CY, 1, 1, kWhite, BlendAlpha, 103);
  }
}

void TBGd::DrawStage8() {
  if (PictureDetail == 1) BlitView();
  if (StageDetail == 1) return;
  const StagePen pen(PictureDetail >= 2);
  const StagePen extra(PictureDetail >= 3);
  const int32_t CX = CameraX, CY = CameraY, SX = ShakeX, SY = ShakeY;
  TTexture* T0 = StageTextures[0];
  TTexture* T1 = StageTextures[1];
  const int32_t a = CY * 4 / 16;
  pen.At(T0, 0, a, 320, a + 240, 0, 0, 10, 0x0AFFFFFFu);
  // Advances at every logic level above 1, though only picture level 3 shows the turning; 600
  // frames make one full turn.
  StageProps.Rotation += 1;
  if (PictureDetail >= 3) {
    pen.Sprite(T1, 0, 0, 336, 336, 150, 30, 1, 1, 0x88FFFFFFu, BlendAdd, 11,
               static_cast<float>(StageProps.Rotation) / 600.0f, 1);
  } else {
    // Below picture level 3 the same picture is drawn fainter and unturned, and it follows the
    // camera instead.
    pen.Sprite(T1, 0, 0, 336, 336, CX / 3 + SX + 130, SY - CY / 2 + 150, 1, 1, 0x55FFFFFFu, BlendAdd, 11, 0.0f, 1);
  }
  pen.At(T0, 0, 340, 419, 501, -(CX * 10 / 18 + SX), (160 - CY) / 3 + SY + 80, 14);
  if (259 - CY < 240) pen.At(T1, CX, 364, CX + 320, 507, SX, SY - CY + 259, 15);
  if (StageDetail >= 3) {
    for (TStagePasser& p : StageProps.NearPassers) {
      p.Position += 2;
      // Its look is drawn and not used: the walkers here all look alike.
      if (p.Position > 650) RestartPasser(p, -150, 50.0f, false);
      extra.Sprite(T0, 1, 280, 261, 318, SX + p.Position, 382 - CY, p.Scale, p.Scale, 0xFF888880u, BlendAlpha, 130);
    }
  }
  constexpr uint32_t kPetalColours[12] = {0xFF0000, 0x00FF00, 0x0000FF, 0xCCCC00, 0xCC00CC, 0x00CCCC,
                                          0xAA4400, 0x00AA44, 0x4400AA, 0x44AA00, 0xAA0044, 0x0044AA};
  struct PetalCell {
    float L, T, R, B;
  };
  constexpr PetalCell kPetalCells[5] = {
      {372, 5, 415, 45}, {368, 54, 416, 105}, {369, 116, 417, 164}, {429, 6, 473, 49}, {431, 59, 467, 93}};
  // One burst cycle is 110 frames: ten petals are drawn up at 30, shown from 31 to 80, and after a
  // pause the counter goes back to 0.
  const int32_t n = ++StageProps.BurstCounter;
  if (n == 30) {
    // The level changes only the factor, not the number of draws. Speeds reach 9 * 0.25 = 2.25 at
    // level 3 and half of that below.
    const float per = StageDetail >= 3 ? 0.25f : 0.125f;
    for (int32_t i = 1; i <= 10; ++i) {
      TStagePetal& petal = StageProps.Petals[i];
      // The draws of each petal must keep their order and number: X, Y, kind, speed, angle,
      // colour. Moving one would change every later random result.
      petal.X = static_cast<float>(10 * Random(50) - 5);
      petal.Y = static_cast<float>(10 * Random(24));
      petal.Kind = Random(5);
      const int32_t speed = Random(10);
      petal.Speed = static_cast<float>(speed) * per;
      petal.Angle = static_cast<float>(RandomFraction());
      const int32_t colour = Random(12);
      petal.Colour = kPetalColours[colour];
    }
  }
  if (n >= 31 && n <= 80) {
    for (int32_t i = 1; i <= 10; ++i) {
      TStagePetal& petal = StageProps.Petals[i];
      petal.Y += 1.0f;
      // The clamp keeps the index within the five cells whatever Kind holds.
      const PetalCell& c = kPetalCells[std::clamp(petal.Kind, 0, 4)];
      // Speed is both the petal's size and how strongly it follows the camera, so bigger petals
      // slide past faster and seem nearer. The alpha falls by 4 a frame, from 196 at frame 31 to 0
      // at frame 80.
      pen.Sprite(T1, c.L, c.T, c.R, c.B, petal.X - petal.Speed * static_cast<float>(CX) + static_cast<float>(SX),
                 petal.Y + static_cast<float>(SY), petal.Speed, petal.Speed, WithAlpha(4 * (80 - n), petal.Colour),
                 BlendAdd, 120, petal.Angle, 1);
    }
  }
  if (n == 110) StageProps.BurstCounter = 0;
}
