// Drawing the attached second sprite: the body's or an object's, and the span rows.
#include "fighters/common/attached_sprite.h"

#include "fighters/common/fighter.h"
#include "state/game_state.h"

// The offset and angle go by SpriteDir whatever Mirror says; only the x scale can follow Facing.
// With SpriteDir −1 a mirrored Dx of 10 lands at x − 10.
void TFighter::DrawAttached(const TAttachedSprite& sp) {
  const TPlayerStatus& s = Self();
  const bool centre = sp.Anchor == TSpriteAnchor::BodyCentre;
  const int32_t x = centre ? s.ScreenX + s.DrawShiftX : s.X - CameraX;
  const int32_t y = centre ? s.ScreenY + s.DrawShiftY - s.HalfHeight + frame_.BodyLift : s.Y - CameraY;
  const int32_t mirror = sp.Mirror == TSpriteMirror::Facing ? s.Facing : s.SpriteDir;
  const TSpritePlace p = PlaceAt(sp, x, y, s.SpriteDir, mirror);
  DrawCell(sp.Sheet, sp.BodyColour ? s.BodyColor : sp.Colour, sp.Cell, p.X, p.Y, p.ScaleX, p.ScaleY, p.Angle,
           sp.Blend, sp.Layer, sp.Filter);
}

// The object's Direction serves both the offset and the mirror, so the sprite's Anchor and Mirror
// have no effect here; BodyColour still takes the fighter's colour.
void TFighter::DrawAttached(const TAttachedSprite& sp, const TBattleObject& o) {
  const TSpritePlace p = PlaceAt(sp, o.X - CameraX, o.Y - CameraY, o.Direction, o.Direction);
  DrawCell(sp.Sheet, sp.BodyColour ? Self().BodyColor : sp.Colour, sp.Cell, p.X, p.Y, p.ScaleX, p.ScaleY, p.Angle,
           sp.Blend, sp.Layer, sp.Filter);
}

// Rows that overlap are all drawn, in row order.
void TFighter::DrawSpans(int32_t frame, std::span<const TSpriteSpan> spans) {
  for (const TSpriteSpan& r : spans)
    if (frame >= r.From && frame <= r.To) DrawAttached(r.Sprite);
}
