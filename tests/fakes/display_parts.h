// RunGame's parts on a real display (the game window) as the program's entry makes
// them: the picture through the display's link, the renderer on its back end.
#pragma once

#include "platform/display.h"
#include "shell/display_link.h"
#include "shell/game_app.h"
#include "shell/picture_links.h"

inline TGameAppParts PartsOnDisplay(TDDDD& display, TDisplayLink& link) {
  TGameAppParts parts;
  parts.Display = &link;
  parts.MakeRenderer = [&display] { return RendererOn(display); };
  return parts;
}
