// The story player's pictures, music and sound, and its links to the rest of the
// game: story battles, the results they leave (FG), unlocked characters and endings.
#include <algorithm>
#include <exception>
#include <type_traits>

#include "battle/bgd.h"
#include "battle/gauge_limits.h"
#include "battle/records.h"
#include "frontend/net_messages.h"
#include "frontend/shell_hooks.h"
#include "frontend/story.h"
#include "media/alpha32.h"
#include "media/display_files.h"
#include "media/random.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/sound.h"
#include "state/game_state.h"

using story::Op;
using story::TScriptLine;

namespace {

// One animation step: the value (start × remaining + target × (total − remaining)) / total.
template <class T>
T Between(T start, T target, int32_t remaining, int32_t total) {
  // Both branches return start at remaining = total and target at remaining = 0, so total must not
  // be zero. The integer branch multiplies in 64 bits, because a 32-bit product could overflow,
  // and its division truncates: 0 to 255 over 10 frames gives 255 / 10 = 25 after one step.
  if constexpr (std::is_floating_point_v<T>) {
    return (start * static_cast<T>(remaining) + target * static_cast<T>(total - remaining)) / static_cast<T>(total);
  } else {
    return static_cast<T>((int64_t{start} * remaining + int64_t{target} * (int64_t{total} - remaining)) / total);
  }
}

// Counts down before interpolating, so the first step already moves off the start value and the
// last one lands exactly on the target. An idle animation leaves x and y alone, which lets values
// set directly by a command stand.
template <class T>
void Step(TStoryAnim<T>& a, T& x, T& y) {
  if (a.Remaining <= 0) return;
  a.Remaining -= 1;
  x = Between(a.StartX, a.TargetX, a.Remaining, a.Total);
  y = Between(a.StartY, a.TargetY, a.Remaining, a.Total);
}

// Callers pass a positive frame count: it becomes Total, the divisor in Between. They also pass
// the current value as the start, so a new order given in mid-animation continues from there
// without a jump.
template <class T>
void Start(TStoryAnim<T>& a, T fromX, T fromY, T toX, T toY, int32_t frames) {
  a.StartX = fromX;
  a.StartY = fromY;
  a.TargetX = toX;
  a.TargetY = toY;
  a.Remaining = a.Total = frames;
}

}  // namespace

// ---------------------------------------------------------------------------
// Pictures

void Tstory::Picture(const TScriptLine& line) {
  const auto& a = line.Args;
  // Textures, places and animations are kept. PF or PR makes a slot visible again, but it also
  // needs a nonzero Alpha, from PS or from a fade still running, before it is drawn.
  if (line.Command == Op::P0) {
    for (TStoryPicture& p : Pictures) {
      p.Visible = 0;
      p.Alpha = 0;
    }
    return;
  }
  // The default 99 lies outside 0..15, so a line without a slot number is refused instead of
  // changing some picture.
  const std::optional<int32_t> slotArg = Num(line, 0, 99);
  if (!slotArg) return;
  if (*slotArg < 0 || *slotArg >= kStoryPictureSlots) return StoryLineLeftOut(line, "names a picture slot that does not exist");
  const int32_t slot = *slotArg;
  TStoryPicture& p = Pictures[static_cast<size_t>(slot)];

  switch (line.Command) {
    case Op::PF:
    case Op::PR: {
      const bool archive = line.Command == Op::PR;
      const std::optional<std::string> path = StoryFilePath(DataDir, a[1]);
      if (!path) return StoryLineLeftOut(line, "names a file outside the data folder");
      bool loaded = false;
      int32_t w = 0, h = 0;
      if (files::Exists(*path)) {
        if (slot == 0) {
          try {
            // Loaded into a local surface first, so a failed or empty load leaves the previous
            // BackSurface whole for the fallback further down.
            std::optional<TSurface> s =
                archive ? std::optional<TSurface>(LoadSurfaceFromArchive(*path, a[2])) : LoadSurfaceFromFile(*path);
            if (s && !s->Empty()) {
              BackSurface = std::move(*s);
              w = BackSurface.Width();
              h = BackSurface.Height();
              loaded = true;
            }
          } catch (const std::exception& e) {
            StoryLineLeftOut(line, std::string("cannot load its picture (") + e.what() + ")");
          }
        } else if (Alpha32) {
          // The old texture is released before the new one is loaded, so p.Texture dangles until
          // the load assigns it.
          if (p.Texture) Alpha32->FreeTexture(p.Texture);
          try {
            p.Texture = archive ? Alpha32->LoadTextureFromArchive(*path, a[2]) : Alpha32->LoadTexture(*path);
          } catch (const std::exception& e) {
            StoryLineLeftOut(line, std::string("cannot load its picture (") + e.what() + ")");
            // Without this, a throwing load would leave the pointer to the texture just freed, and
            // the fallback below would free it a second time.
            p.Texture = nullptr;
          }
          if (p.Texture) {
            w = p.Texture->Width;
            h = p.Texture->Height;
            loaded = true;
          }
        }
      }
      if (loaded) {
        // A load selects the whole picture at normal size, so PA and PW have to come after it to
        // take effect. Place, Alpha and running animations carry over from the slot's earlier
        // picture.
        p.Width = w;
        p.Height = h;
        p.Left = p.Top = 0;
        p.ScaleX = p.ScaleY = 1.0f;
        p.Visible = 1;
      } else if (slot == 0) {
        p.Visible = 1;  // the previous surface again
      } else {
        // When the file does not exist the slot still holds its earlier texture, which is released
        // here; after a failed load the pointer is already null.
        if (p.Texture && Alpha32) Alpha32->FreeTexture(p.Texture);
        p.Texture = nullptr;
        p.Visible = 0;
      }
      return;
    }
    // Picks the part of the picture to draw. Width and Height are also the drawn size before
    // scaling, and slot 0 is centred by half of each.
    case Op::PA: {
      const std::optional<int32_t> l = Num(line, 1, 0), t = Num(line, 2, 0), w = Num(line, 3, 10), h = Num(line, 4, 10);
      if (!l || !t || !w || !h) return;
      p.Left = *l;
      p.Top = *t;
      p.Width = *w;
      p.Height = *h;
      return;
    }
    case Op::PP: {
      const std::optional<int32_t> xArg = Num(line, 1, 0), yArg = Num(line, 2, 0), frames = Num(line, 3, 0);
      if (!xArg || !yArg || !frames) return;
      const int32_t x = StoryPlaceHeld(line, "x", *xArg), y = StoryPlaceHeld(line, "y", *yArg);
      // Zero frames means at once. Clearing Remaining stops an earlier move, which would otherwise
      // pull the picture back onto its old path at the next step.
      if (*frames <= 0) {
        p.X = x;
        p.Y = y;
        p.MoveAnim.Remaining = 0;
      } else {
        Start(p.MoveAnim, p.X, p.Y, x, y, *frames);
      }
      return;
    }
    case Op::PW: {
      const std::optional<int32_t> sx = Num(line, 1, 100), sy = Num(line, 2, 100), frames = Num(line, 3, 0);
      if (!sx || !sy || !frames) return;
      // Scales are given in percent: 150 becomes 1.5.
      const float x = static_cast<float>(*sx) / 100.0f, y = static_cast<float>(*sy) / 100.0f;
      if (*frames <= 0) {
        p.ScaleX = x;
        p.ScaleY = y;
        p.ScaleAnim.Remaining = 0;
      } else {
        Start(p.ScaleAnim, p.ScaleX, p.ScaleY, x, y, *frames);
      }
      return;
    }
    case Op::PS: {
      const std::optional<int32_t> alpha = Num(line, 1, 0), frames = Num(line, 2, 0);
      if (!alpha || !frames) return;
      // Held to a byte's range before the cast, which would otherwise wrap 256 to 0 and hide the
      // picture.
      const int32_t target = std::clamp(*alpha, 0, 255);
      if (*frames <= 0) {
        p.Alpha = static_cast<uint8_t>(target);
        p.AlphaAnim.Remaining = 0;
      } else {
        // A fade uses just the X pair, so the Y values are zero. DrawPictures does not step this
        // animation for slot 0, whose Alpha changes through the immediate form above.
        Start(p.AlphaAnim, int32_t{p.Alpha}, 0, target, 0, *frames);
      }
      return;
    }
    default: return;
  }
}

// Advances the animations as well as drawing, so one call is one animation frame. Stepping comes
// before the visibility checks, so hidden pictures keep moving and fading and are at the right
// point when shown.
void Tstory::DrawPictures() {
  // Slot 0: straight onto the picture, beneath every sprite; it moves but neither
  // scales nor fades.
  TStoryPicture& back = Pictures[0];
  Step(back.MoveAnim, back.X, back.Y);
  if (back.Visible && back.Alpha != 0 && DDDD) {
    // X and Y are the centre, the blit wants the top left corner: a picture 320 wide at X = 160
    // starts at 160 - 160 = 0.
    BlitArea area{back.Left, back.Top, back.X - back.Width / 2, back.Y - back.Height / 2, back.Width, back.Height};
    if (ClipBlit(area, BackSurface.Width(), BackSurface.Height(), PictureWidth, PictureHeight))
      DDDD->Blit(BackSurface, area.SrcX, area.SrcY, area.Width, area.Height, area.DstX, area.DstY);
  }
  for (int32_t slot = 1; slot < kStoryPictureSlots; ++slot) {
    TStoryPicture& p = Pictures[static_cast<size_t>(slot)];
    // Step needs references of the animation's own type, so the byte goes through an int32_t copy;
    // with no fade running the copy returns unchanged.
    int32_t alpha = p.Alpha, unused = 0;
    Step(p.AlphaAnim, alpha, unused);
    p.Alpha = static_cast<uint8_t>(std::clamp(alpha, 0, 255));
    Step(p.MoveAnim, p.X, p.Y);
    Step(p.ScaleAnim, p.ScaleX, p.ScaleY);
    if (!p.Visible || p.Alpha == 0 || !p.Texture || !Alpha32) continue;
    const float l = static_cast<float>(p.Left), t = static_cast<float>(p.Top);
    // Alpha goes into the top byte over white: 128 gives 0x80FFFFFF. The source is passed as
    // edges, so Left 10 and Width 32 span 10 to 42, and slots 1..15 pass 101..115 as their number.
    Alpha32->Draw(p.Texture, (static_cast<uint32_t>(p.Alpha) << 24) | 0xFFFFFFu, l, t, l + static_cast<float>(p.Width),
                  t + static_cast<float>(p.Height), static_cast<float>(p.X), static_cast<float>(p.Y), p.ScaleX,
                  p.ScaleY, 0.0f, BlendAlpha, 100 + slot, 0);
  }
}

// ---------------------------------------------------------------------------
// Music and sound

void Tstory::MusicAndSound(const TScriptLine& line) {
  const auto& a = line.Args;
  switch (line.Command) {
    case Op::BG: {
      // Naming the music already noted in BgmName returns here, so repeated lines do not start it
      // over.
      if (a[0] == BgmName) return;
      // The second name is an alternative, taken when it is given and BgmMode is 0.
      const std::string name = !a[1].empty() && Settings.BgmMode == 0 ? a[1] : a[0];
      const std::optional<std::string> path = StoryFilePath(DataDir, name);
      if (!path) return StoryLineLeftOut(line, "names a file outside the data folder");
      BgmName = name;
      if (MenuMusicPlay) MenuMusicPlay(*path);
      return;
    }
    case Op::BZ:
      // Forgetting the name lets a later BG start the same music again.
      BgmName.clear();
      if (MenuMusicStop) MenuMusicStop();
      return;
    case Op::SE: {
      const std::optional<int32_t> pitch = Num(line, 1, 100);
      if (!pitch) return;
      if (!DDSD) return;
      // Stopped before anything else, because the channel may still be playing the wave that
      // Sound.reset() destroys below. It also means that a missing file silences the previous
      // effect.
      DDSD->Stop(1);
      const std::optional<std::string> path = StoryFilePath(DataDir, a[0]);
      if (!path) return StoryLineLeftOut(line, "names a file outside the data folder");
      if (!files::Exists(*path)) return;
      // A repeated effect reuses the loaded wave. Name and wave are cleared together before
      // loading, so after a failure the next SE tries the file again.
      if (a[0] != SoundName || !Sound) {
        Sound.reset();
        SoundName.clear();
        try {
          Sound = TDDSDWaveData::FromFile(*DDSD, *path);
        } catch (const ESoundError&) {
          return;  // told by the loader
        }
        SoundName = a[0];
      }
      // The channel gets a raw pointer while Sound keeps ownership, so the wave must stay alive as
      // long as the channel uses it.
      DDSD->Attach(1, Sound.get());
      // A pitch of 0 or less plays at the lowest rate the channels take.
      DDSD->SetFrequency(1, std::max<int64_t>(int64_t{Sound->Frequency()} * *pitch / 100, TDDSD::kMinFrequency));
      DDSD->Rewind(1);
      DDSD->PlayOnce(1);
      return;
    }
    default: return;
  }
}

// ---------------------------------------------------------------------------
// Story battles and game values

bool Tstory::Battle(const TScriptLine& line) {
  const auto& a = line.Args;
  switch (line.Command) {
    case Op::BS: {
      const std::optional<int32_t> level = Num(line, 0, 3), rounds = Num(line, 1, 1), cont = Num(line, 2, 1);
      if (!level || !rounds || !cont) return false;
      Player1Controller = 0;
      // 0 (a person) and −1 (the training dummy) stand; other levels come within 1..5.
      OpponentLevel = *level == 0 || *level == -1 ? *level : std::clamp(*level, 1, 5);
      // A match of at least one round win, and no more than a network match's host
      // can ask for.
      StoryRounds = StoryValueHeld(line, "the rounds to win", *rounds, 1, kNetMaxWinsPerMatch);
      ContinueMode = *cont;
      return false;
    }
    case Op::BH: {
      const std::optional<int32_t> l1 = Num(line, 0, 6000), l2 = Num(line, 1, 6000);
      if (!l1 || !l2) return false;
      Life1 = StoryValueHeld(line, "life 1", *l1, 1, MaxStartLife);
      Life2 = StoryValueHeld(line, "life 2", *l2, 1, MaxStartLife);
      return false;
    }
    case Op::BA:
      if (a[0] == "Con") MatchStats.Continues = 0;
      return false;
    case Op::B0:
      MatchStats.Matches = 0;
      for (int p = 1; p <= 2; ++p) MatchStats.Wins[p] = MatchStats.Streak[p] = 0;
      for (int32_t& n : MatchStats.MoveUse) n = 0;
      return false;
    case Op::BT: {
      const std::optional<int32_t> f1 = Num(line, 0, 0), f2 = Num(line, 1, 0), stage = Num(line, 2, 3);
      if (!f1 || !f2 || !stage) return false;
      // Entry 0 is padding, so that the indices match players 1 and 2.
      const int32_t fighters[3] = {0, *f1, *f2};
      for (int p = 1; p <= 2; ++p) {
        // A fighter number is variant × 100 + character: 205 is variant 2 of character 5.
        // Negatives are tested separately, since their remainder would pass the upper limit. All
        // checks come before the first write, so a refused line leaves the selection untouched.
        if (fighters[p] < 0 || fighters[p] % 100 > 12) {
          StoryLineLeftOut(line, "names a fighter that does not exist");
          return false;
        }
      }
      if (*stage < 0 || *stage >= kStageKinds) {
        StoryLineLeftOut(line, "names a stage that does not exist");
        return false;
      }
      for (int p = 1; p <= 2; ++p) {
        Selection.Players[p].CharId = static_cast<int16_t>(fighters[p] % 100);
        Selection.Players[p].Variant = static_cast<uint8_t>(fighters[p] / 100);  // a byte, as stored
      }
      BattleInfo.StageKind = static_cast<uint8_t>(*stage);
      Selection.Players[1].Controller = static_cast<int16_t>(Player1Controller);
      Selection.Players[2].Controller = static_cast<int16_t>(OpponentLevel);
      RoundsToWinMatch = StoryRounds;
      Scene = scStartStoryBattle;
      return true;
    }
    case Op::BQ: {
      const std::optional<int32_t> id = Num(line, 0, 0);
      if (!id) return false;
      if (*id < 0 || *id >= static_cast<int32_t>(kSaveDataSize)) {
        StoryLineLeftOut(line, "names a character that does not exist");
        return false;
      }
      SaveData[*id] = 2;
      WriteSvDat();  // a failure is told once and the story goes on
      return false;
    }
    // Reports no halt, unlike BT, although it changes the scene too.
    case Op::IE: {
      const std::optional<int32_t> ending = Num(line, 0, 0);
      if (!ending) return false;
      EndingNumber = *ending;
      Scene = scStartEnding;
      return false;
    }
    default: return false;
  }
}

void Tstory::GameValue(const TScriptLine& line) {
  const auto& a = line.Args;
  // A missing number becomes -1 and is dropped silently below, while one past the last variable is
  // logged.
  const std::optional<int32_t> number = Num(line, 0, -1);
  const std::optional<int32_t> n = Num(line, 2, 1);
  if (!number || !n || *number < 0) return;
  if (*number >= story::kStoryVars) return StoryLineLeftOut(line, "names a variable that does not exist");
  int32_t& v = NVars[static_cast<size_t>(*number)];
  const std::string& key = a[1];
  // Guards the per-player arrays, which are indexed directly with n in the last branch. An unknown
  // key or an n out of range leaves the variable as it was.
  const bool player = *n == 1 || *n == 2;
  if (key == "Rnd") {
    // 0..n in one draw (Random(1) is 0); a negative n leaves the variable alone.
    if (*n >= 0) v = Random(static_cast<int32_t>(static_cast<uint32_t>(*n) + 1u));
  } else if (key == "Win") {
    // Winner 1 gives 1, Winner 2 gives 0 and Winner 0 gives 2.
    v = 2 - static_cast<int32_t>(Winner);
  } else if (key == "Tim") {
    v = MatchStats.TotalFrames;
  } else if (key == "CP") {
    v = Settings.CpuLevel;
  } else if (key == "Con") {
    v = MatchStats.Continues;
  } else if (key == "Wz") {
    if (*n >= 0 && *n <= 10) v = MatchStats.MoveUse[*n];
  } else if (key == "useC") {
    if (*n >= 0 && *n < static_cast<int32_t>(kSaveDataSize)) v = SaveData[*n];
  } else if (player) {
    if (key == "Dg") v = MatchStats.DamageTaken[*n];
    else if (key == "HP") v = PlayerStatus[*n].HP;
    else if (key == "WN") v = MatchStats.Wins[*n];
    else if (key == "Sel") v = Selection.Players[*n].CharId;
    else if (key == "Cb") v = PlayerStatus[*n].MaxComboHits;
    else if (key == "Dm") v = PlayerStatus[*n].MaxComboDamage;
  }
}
