// A second sprite drawn attached to the body or to one of its objects, frame by frame:
// a prop in the hand, a glint or colour over the body, a hand drawn over a prop.
//
// A class describes the sprite (sheet, cell, offset from the anchor, angle, scales,
// colour, blend, layer, filter) and draws it with TFighter::DrawAttached; moves that
// show it over ranges of their frames keep rows that RangeRowAt or SpanRows pick, and
// poses that place it per body cell keep rows that PlacementForCell finds.
#pragma once

#include <cstdint>
#include <span>

#include "media/utils.h"

// Where the sprite hangs.
enum class TSpriteAnchor : uint8_t {
  Feet,        // the body's X, Y on the stage, less the camera
  BodyCentre,  // the body as it is drawn: screen X and Y with its shifts and lift, less half its height
};

// Which direction mirrors the sprite's x scale (its offset and angle always follow SpriteDir).
enum class TSpriteMirror : uint8_t { SpriteDir, Facing };

struct TAttachedSprite {
  int32_t Sheet = 0;
  TRect Cell{};
  int32_t Dx = 0, Dy = 0;  // from the anchor; Dx × the direction unless OffsetMirrored is false
  float Angle = 0.0f;      // turns; × the direction unless AngleMirrored is false
  float ScaleX = 1.0f, ScaleY = 1.0f;  // ScaleX × the mirror's direction
  uint32_t Colour = 0xFFFFFFFF;
  int32_t Blend = 0;  // alpha blending
  int32_t Layer = 102;
  uint8_t Filter = 0;  // 1: bilinear
  TSpriteAnchor Anchor = TSpriteAnchor::Feet;
  TSpriteMirror Mirror = TSpriteMirror::SpriteDir;
  bool AngleMirrored = true;
  bool OffsetMirrored = true;
  bool BodyColour = false;  // drawn in the body's colour (a hand) in place of Colour
};

// Where and how the sprite is queued: the centre on the screen, the scales and angle.
struct TSpritePlace {
  int32_t X = 0, Y = 0;
  float ScaleX = 1.0f, ScaleY = 1.0f, Angle = 0.0f;
  bool operator==(const TSpritePlace&) const = default;
};

// The place of `sp` against an anchor point: offsets, angle and scales by `dir` (the
// direction that the offset and angle follow) and `mirror` (the x scale's).
constexpr TSpritePlace PlaceAt(const TAttachedSprite& sp, int32_t x, int32_t y, int32_t dir, int32_t mirror) {
  const float d = static_cast<float>(dir);
  return TSpritePlace{x + (sp.OffsetMirrored ? sp.Dx * dir : sp.Dx), y + sp.Dy, static_cast<float>(mirror) * sp.ScaleX, sp.ScaleY,
                      sp.AngleMirrored ? sp.Angle * d : sp.Angle};
}

// The row of `rows` that holds `frame`: the rows follow one another, each up to and
// including its To; none past the last.
template <class Row>
constexpr const Row* RangeRowAt(int32_t frame, std::span<const Row> rows) {
  for (const Row& r : rows)
    if (frame <= r.To) return &r;
  return nullptr;
}

// A sprite over the frames From..To (both included); such rows may overlap.
struct TSpriteSpan {
  int32_t From = 0, To = 0;
  TAttachedSprite Sprite;
};

// A placement of the sprite for one body cell (a hit pose, a guard pose): offsets,
// angle × the direction in turns, y scale.
struct TCellPlacement {
  TRect Cell{};
  int32_t Dx = 0, Dy = 0;
  float Angle = 0.0f;
  float ScaleY = 1.0f;
};

// The placement of `rows` for `cell` (the last row naming it), or nullptr.
constexpr const TCellPlacement* PlacementForCell(const TRect& cell, std::span<const TCellPlacement> rows) {
  const TCellPlacement* found = nullptr;
  for (const TCellPlacement& r : rows)
    if (r.Cell == cell) found = &r;
  return found;
}
