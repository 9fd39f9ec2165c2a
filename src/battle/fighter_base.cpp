// The fighter base: construction, resources, voices, sprite cells, the base
// per-frame step, gravity, state and move entry, neutral-state input and velocity.
#include "battle/fighter_base.h"
#include "battle/state_hash.h"

#include <string>

#include "state/game_state.h"
#include "media/random.h"
#include "platform/files.h"
#include "platform/log.h"

Tcch* Fighters[3] = {};

namespace {

// One battle frame lasts 16 ms.
constexpr int64_t FrameMs = 16;

// Moves by one and stops at the target, so repeated calls never overshoot or swing around it.
void StepToward(int32_t& v, int32_t target) {
  if (v < target) {
    ++v;
  } else if (v > target) {
    --v;
  }
}

}  // namespace

// `player` must be 1 or 2: the voice channel becomes 0 or 1 and the opponent 3 - player. The
// defaults go straight into the player's record, so a subclass constructor, which runs afterwards,
// can overwrite them.
Tcch::Tcch(uint8_t player, uint8_t /*altColour: the subclasses' business*/) {
  Player = player;
  VoiceChannel = static_cast<uint8_t>(player - 1);
  Opponent = static_cast<uint8_t>(3 - player);
  VoicesLoaded = 0;

  TPlayerStatus& s = Self();
  for (int k = 1; k <= 5; ++k) {
    s.GroundSpecial[k] = 0;
    s.AirSpecial[k] = 0;
    s.SpecialHasEx[k] = 1;
    // This cost lies above MeterLimit (80000), the most UpdateGauges lets the meter hold, so a
    // variant nobody priced cannot be paid for.
    for (int v = 1; v <= 3; ++v) s.SpecialCost[v][k] = 99999;
  }
  for (int k = 1; k <= 4; ++k) s.MotionMove[k] = 0;
  s.MotionState[5] = 0;
  s.MotionState[6] = 0;
  s.ExtraMotionState = 0;
  for (int n = 1; n <= 3; ++n) s.SuperCost[n] = 0;
  s.DownShiftY = 8;

  GravityDefault = 38;
  AirStateStart = 5;
  DefaultCell = TRect{0, 10, 50, 100};
  MoveName.clear();

  Fighters[Player] = this;
}

Tcch::~Tcch() {
  for (auto& w : EffectWaves) w.reset();
  for (auto& v : Voices) v.reset();
  // Sheets are raw pointers owned by this object and released through the canvas, so BattleCanvas
  // must still be there when a fighter is destroyed.
  for (auto& t : Sheets) {
    if (t != nullptr) BattleCanvas->FreeTexture(t);
  }
  // If a replacement for the same player was made before this one dies, the entry already points
  // to the new fighter and must stay.
  if (Fighters[Player] == this) Fighters[Player] = nullptr;
}

void Tcch::OnClash(int32_t, int32_t) {}

int32_t Tcch::GuardFacing() const { return Self().SpriteDir; }

// The two voice frames belong in the hash because VoicePlaying is worked out from them.
void Tcch::HashOwnFields(TStateHasher& h) const {
  h.Add(Player, Opponent, VoiceChannel, OppX, OppBodyTop, VoicesLoaded, DefaultCell, AirborneCell, GravityDefault,
        AirStateStart, MoveName, voiceStartFrame_, voiceEndFrame_);
}

TTexture* Tcch::Sheet(int32_t slot) const {
  if (slot < 0 || slot >= SheetCount) return nullptr;
  return Sheets[slot];
}

// --- resources -------------------------------------------------------------------

void Tcch::LoadSheet(int32_t slot, const std::string& archive, const std::string& entry,
                     const std::string& paletteEntry, bool premultiplied) {
  if (slot < 0 || slot >= SheetCount) return;
  // Releases the old picture first, so loading a slot twice does not leak; if the new load fails
  // the slot ends up null, not with the old picture.
  if (Sheets[slot] != nullptr) BattleCanvas->FreeTexture(Sheets[slot]);
  Sheets[slot] = premultiplied ? BattleCanvas->LoadPremultipliedFromArchive(archive, entry, paletteEntry)
                               : BattleCanvas->LoadTextureFromArchive(archive, entry, paletteEntry);
  if (Sheets[slot] == nullptr) {
    logging::Once("sheet:" + archive + ":" + entry,
                  "fighter sheet missing or damaged: " + archive + " / " + entry);
  }
}

void Tcch::LoadLooseSheet(int32_t slot, const std::string& file, const std::string& paletteEntry) {
  if (slot < 0 || slot >= SheetCount) return;
  if (Sheets[slot] != nullptr) BattleCanvas->FreeTexture(Sheets[slot]);
  Sheets[slot] = BattleCanvas->LoadTexture(file, paletteEntry);
  if (Sheets[slot] == nullptr) logging::Once("sheet:" + file, "fighter sheet missing or damaged: " + file);
}

void Tcch::LoadEffectWave(int32_t slot, const std::string& file) {
  if (slot < 0 || slot >= EffectWaveCount) return;
  EffectWaves[slot] = BattleSound->LoadWave(file);
  if (!EffectWaves[slot]) logging::Once("wave:" + file, "fighter wave missing or damaged: " + file);
}

void Tcch::LoadVoiceList(const std::string& archive,
                         std::initializer_list<std::pair<int32_t, const char*>> list) {
  // The span only borrows the list's storage, which outlives this call.
  LoadVoiceList(archive, std::span<const std::pair<int32_t, const char*>>(list.begin(), list.size()));
}

void Tcch::LoadVoiceList(const std::string& archive, std::span<const std::pair<int32_t, const char*>> list) {
  // Voices are registered whenever the archive is there, so that which voices exist
  // (and with it the voice timer) does not depend on whether they are heard.
  if (!files::Exists(archive)) {
    logging::Once("voices:" + archive, "fighter voices missing: " + archive);
    return;
  }
  for (const auto& [n, entry] : list) {
    if (n < 0 || n >= VoiceCount) continue;
    Voices[n] = BattleSound->LoadWaveFromArchive(archive, entry);
    if (!Voices[n]) {
      logging::Once("voice:" + archive + ":" + entry,
                    "fighter voice missing or damaged: " + archive + " / " + entry);
    }
  }
  // Set even if single entries failed to load; PlayVoice therefore still tests each voice on its
  // own.
  VoicesLoaded = 1;
}

// --- voices ----------------------------------------------------------------------

void Tcch::PlayVoice(int32_t n, float rate) {
  // A negative number, or a fighter without voices, returns before the timer is touched, so the
  // previous voice's time keeps running.
  if (n < 0 || VoicesLoaded == 0) return;
  if (n >= VoiceCount || !Voices[n]) {
    // Reported once per number; a battle frame never waits on a message.
    logging::Once("voice-number:" + std::to_string(n), "unregistered voice number " + std::to_string(n));
    return;
  }
  IWave& wave = *Voices[n];
  const int32_t frequency = static_cast<int32_t>(static_cast<float>(wave.Frequency()) * rate);
  int64_t frames = 0;
  if (frequency > 0) {
    const int64_t perFrame = static_cast<int64_t>(frequency) * FrameMs;  // samples × 1000 per frame
    // Rounds up to whole frames. At 22050 Hz one frame is 22050 × 16 = 352800, so 22050 samples
    // give 22050000 / 352800 = 62.5, counted as 63 frames.
    frames = (wave.LengthSamples() * 1000 + perFrame - 1) / perFrame;
  }
  voiceStartFrame_ = BattleFrame;
  // With a frequency of zero or less, `frames` stays 0 and the interval is empty, so VoicePlaying
  // answers false at once.
  voiceEndFrame_ = BattleFrame + static_cast<int32_t>(frames);
  if (VoicesOn != 0) BattleSound->PlayOnChannel(VoiceChannel, wave, frequency);
}

void Tcch::PlayRandomVoice(std::initializer_list<int32_t> list) {
  PlayRandomVoice(std::span<const int32_t>(list.begin(), list.size()));
}

void Tcch::PlayRandomVoice(std::span<const int32_t> list) {
  // Drawn before PlayVoice makes its checks, so the generator advances the same way whether or not
  // a voice can play. The list must not be empty, since the index is used unchecked.
  const int32_t i = Random(static_cast<int32_t>(list.size()));
  PlayVoice(list[static_cast<size_t>(i)], 1.0f);
}

bool Tcch::VoicePlaying() const {
  // A round reset puts BattleFrame back to 0; a voice started before it is over.
  return BattleFrame >= voiceStartFrame_ && BattleFrame < voiceEndFrame_;
}

// --- sprite cells ----------------------------------------------------------------

void Tcch::SetSpriteCell(const TRect& cell) {
  Self().SpriteCell = cell;
  // Y is the fighter's foot line and the sprite's middle lies HalfHeight above it, so the two must
  // change together. The default cell, 10 to 100, gives 45.
  Self().HalfHeight = (cell.Bottom - cell.Top) / 2;
}

void Tcch::SetSpriteCellShifted(const TRect& cell, int32_t dx) {
  SetSpriteCell(cell);
  // `dx` counts towards the side the sprite faces; multiplying by SpriteDir mirrors it for a
  // fighter facing left.
  Self().DrawShiftX = dx * Self().SpriteDir;
}

// --- per-frame step --------------------------------------------------------------

void Tcch::Tick() {
  TPlayerStatus& s = Self();
  const TPlayerStatus& o = Opp();
  OppX = o.X;
  // Ten pixels below the top edge of the opponent's cell: with a HalfHeight of 45 this is Y - 80.
  OppBodyTop = o.Y - 2 * o.HalfHeight + 10;
  // Both branches keep DistanceX at zero or more and make RelativeVX its rate of change: positive
  // means the fighters are drawing apart. DistanceY below stays signed and is positive when the
  // opponent is higher, as Y grows downwards.
  if (o.X > s.X) {
    s.DistanceX = o.X - s.X;
    s.RelativeVX = o.VelocityX - s.VelocityX;
  } else {
    s.DistanceX = s.X - o.X;
    s.RelativeVX = s.VelocityX - o.VelocityX;
  }
  s.DistanceY = s.Y - o.Y;
  s.RelativeVY = s.VelocityY - o.VelocityY;
  if (s.RecoveryTimer > 0) --s.RecoveryTimer;
  if (s.SpecialTimer > 0) --s.SpecialTimer;
  // Comes last, so distances and timers are already current when the frame's input is read.
  UpdateGauges(true);
}

void Tcch::ApplyGravity() {
  TPlayerStatus& s = Self();
  // Hit pause holds the fall: neither AirTime nor Y advances until it has run out.
  if (s.HitPause <= 0 && s.Airborne != 0) {
    s.AirTime += 1;
    if (s.AirTime <= 0) {
      s.VelocityY = s.JumpVelocity;
    } else {
      // The speed is recomputed from AirTime, not accumulated. With divisor 38 and JumpVelocity
      // -12, AirTime 21 gives 380 / 38 - 12 = -2 and AirTime 40 gives 760 / 38 - 12 = 8. A larger
      // divisor makes a floatier arc; it must not be zero.
      s.VelocityY = (s.AirTime * 20 - 40) / s.GravityDivisor + s.JumpVelocity;
    }
    if (s.VelocityY > 13) s.VelocityY = 13;
    s.Y += s.VelocityY;
  } else {
    s.VelocityY = s.JumpVelocity;
  }
  // Only a Y beyond the line lands, so an airborne fighter exactly on it stays airborne. Landing
  // also restores the default divisor, so a move's own gravity lasts no longer than its flight.
  if (s.Y > GroundY) {
    s.Airborne = 0;
    s.AirTime = 0;
    s.JumpVelocity = 0;
    s.Y = GroundY;
    s.GravityDivisor = GravityDefault;
  }
  // Applied on every call, also on the ground and in hit pause; ApplyVelocityX relies on it,
  // having no stage limits of its own.
  if (s.X < StageMinX) s.X = StageMinX;
  if (s.X > StageMaxX) s.X = StageMaxX;
}

// --- states and moves ------------------------------------------------------------

void Tcch::SetBasicState(int32_t state) {
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const int32_t oldMove = s.Move;
  s.StateFrame = 0;
  s.BasicState = state;

  // The counters cleared are those in the opponent's record. ForceState leaves them alone, so a
  // combo survives a state set that way.
  Opp().ComboHits = 0;
  Opp().ComboDamage = 0;

  s.DamageScale = 100;
  c.ActionRank = 0;
  s.SheetIndex = 0;
  s.HitPause = 0;
  c.BufferWindow = 5;

  s.MoveHit = 0;
  s.DrawShiftX = s.DrawShiftY = 0;
  s.SpriteAngle = 0.0f;
  s.Juggled = 0;
  s.GuardStance = 0;
  s.NoPush = 0;
  s.Invulnerable = 0;
  s.BodyColor = 0xFFFFFFFFu;
  s.Crouching = 0;
  s.SpecialTimer = 0;
  s.RecoveryTimer = 0;

  SetSpriteCell(DefaultCell);

  // Asking for standing in mid-air gives the airborne state instead, entered at AirStateStart. It
  // must follow the general reset above, because it replaces the state, frame, rank and cell set
  // there.
  if (state == bsStand && s.Airborne != 0) {
    s.BasicState = bsAirborne;
    s.StateFrame = AirStateStart;
    c.ActionRank = oldMove == 0 ? 0 : 15;
    SetSpriteCell(AirborneCell);
  }

  // With both fighters at the same X neither branch applies and the old facing stays.
  if (Opp().X > s.X) {
    s.Facing = 1;
  } else if (Opp().X < s.X) {
    s.Facing = -1;
  }
  if (s.FacingLock == 0) s.SpriteDir = s.Facing;

  s.HitStunFrames = 0;
  s.HitReaction = 0;

  // Training puts life and the stun gauge back to their chosen values on each basic state change.
  if (IsTrainingBattle()) {
    s.HP = TrainingOptions.InitialHP;
    s.RedDamage = 0;
    s.StunGauge = TrainingOptions.DownGauge;
  }
}

void Tcch::StartMove(int32_t move) {
  TPlayerStatus& s = Self();
  s.MoveFrame = 0;
  s.Move = move;
  s.HitPause = 0;
  s.SpriteAngle = 0.0f;
  s.GuardStance = 0;
  s.BodyColor = 0xFFFFFFFFu;
  Ctl().BufferWindow = 5;
  s.DrawShiftX = s.DrawShiftY = 0;
  s.MoveHit = 0;
  s.Crouching = 0;
  s.Invulnerable = 0;
  s.SpecialTimer = 0;
  // Turns the sprite even while FacingLock is running, but uses the stored Facing without
  // comparing positions again.
  s.SpriteDir = s.Facing;
  s.HitStunFrames = 0;
  s.HitReaction = 0;
  // A move that shows a name has to set it after this call.
  MoveName.clear();
}

// Works on the record of whichever player is named, the opponent included, and skips the cell,
// facing and combo resets of SetBasicState. `player` is not checked. With JumpVelocity and AirTime
// at 0, a fighter still airborne falls from rest.
void Tcch::ForceState(int32_t state, int32_t player) {
  TPlayerStatus& s = PlayerStatus[player];
  s.BasicState = state;
  s.StateFrame = 0;
  s.Move = 0;
  s.HitStunFrames = 0;
  s.HitReaction = 0;
  s.SheetIndex = 0;
  s.VelocityX = 0;
  s.PushDecay = 0;
  s.JumpVelocity = 0;
  s.AirTime = 0;
  s.DrawShiftX = s.DrawShiftY = 0;
  s.SpriteAngle = 0.0f;
  s.GuardStance = 0;
}

// --- neutral-state input ---------------------------------------------------------

void Tcch::StandInput() {
  TPlayerStatus& s = Self();
  const TPlayerControl& c = Ctl();
  if (c.InputLocked != 0) return;
  // AxisX times Facing is positive when the stick points the way the fighter faces, so one test
  // serves both sides.
  if (c.AxisX * s.Facing > 0) SetBasicState(bsWalkForward);
  if (c.AxisX * s.Facing < 0) SetBasicState(bsWalkBack);
  // Tested after walking, so Up or Down held with a direction replaces the walk just entered; Up
  // wins over Down.
  if (c.KeyUp == 1) {
    SetBasicState(bsAirborne);
  } else if (c.KeyDown == 1) {
    SetBasicState(bsCrouch);
  }
  if (s.FacingLock == 0) s.SpriteDir = s.Facing;
}

void Tcch::CrouchInput() {
  TPlayerStatus& s = Self();
  s.VelocityX = 0;
  if (s.FacingLock == 0) s.SpriteDir = s.Facing;
  if (Ctl().KeyDown != 1) SetBasicState(bsStand);
}

void Tcch::WalkBackInput() {
  TPlayerStatus& s = Self();
  const TPlayerControl& c = Ctl();
  if (s.FacingLock == 0) s.SpriteDir = s.Facing;
  if (c.InputLocked != 0) return;
  // Down does not crouch from here directly: the walk ends in standing, and StandInput then makes
  // the crouch.
  if (c.AxisX * s.Facing >= 0 || c.KeyDown == 1) {
    SetBasicState(bsStand);
  } else if (c.KeyUp == 1) {
    SetBasicState(bsAirborne);
  }
}

void Tcch::WalkForwardInput() {
  TPlayerStatus& s = Self();
  const TPlayerControl& c = Ctl();
  if (s.FacingLock == 0) s.SpriteDir = s.Facing;
  if (c.InputLocked != 0) return;
  if (c.AxisX * s.SpriteDir <= 0 || c.KeyDown == 1) SetBasicState(bsStand);
  // A separate test, so Up still jumps on the frame the walk ends; in WalkBackInput ending the
  // walk takes precedence.
  if (c.KeyUp == 1) SetBasicState(bsAirborne);
}

// --- horizontal velocity ---------------------------------------------------------

void Tcch::ApplyVelocityX() {
  TPlayerStatus& s = Self();
  s.X += s.VelocityX;
  // Drag of one unit every fourth fight frame, after the move. A speed of 8 that nothing else
  // changes covers 4 × (8 + 7 + ... + 1) = 144 pixels, counted from a frame divisible by 4.
  if (FightFrame % 4 == 3) StepToward(s.VelocityX, 0);
}

// While SlideCount is 0 the speed takes effect at once; otherwise it creeps by one on frames whose
// masked bits are all set. `mask` should be a power of two minus one: 0 acts every frame, 1 every
// second. ApplyVelocityX's drag still works against it.
void Tcch::SetVelocityX(int32_t v, int32_t mask) {
  TPlayerStatus& s = Self();
  if (BattleInfo.SlideCount == 0) {
    s.VelocityX = v;
  } else if ((FightFrame & mask) == mask) {
    StepToward(s.VelocityX, v);
  }
}
