// What the input method composes, as it reaches a window's text field through SDL's
// queue and the windows' readers (offscreen driver: the events are posted as the input
// method's would come).
#include "platform/text_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "platform/event_router.h"
#include "platform/video.h"

namespace textin {
// For gtest's messages.
void PrintTo(const TComposition& c, std::ostream* out) {
  *out << '"' << c.Text << "\" caret " << c.Caret << " clause " << c.Clause;
}
}  // namespace textin

namespace {

// Whole however long (one too long for an editing event comes with text SDL lends,
// freed on the way: the leak check at the end would see it), with its caret and the
// clause being converted kept within it; the readers get a plain event, its text cut
// on a character's edge. A field that lets go of the keyboard drops it, and a window
// with no active field keeps none.
TEST(TextInput, WhatIsComposedReachesTheActiveFieldWholeAndGoesWithIt) {
  std::string why;
  if (!video::Start(&why)) GTEST_SKIP() << "no display: " << why;
  SDL_Window* window = SDL_CreateWindow("composing", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  const uint32_t id = SDL_GetWindowID(window);
  evroute::EventReader reader(id, false);
  textin::SetFieldActive(window, true);

  const std::string longer = "きょうはいいてんきですねあしたも";  // 16 characters, 48 bytes
  struct Case {
    const char* what;
    std::string text;
    int caret, clause;  // as the input method tells them (clause -1: none)
    int caretKept, clauseKept;
  } cases[] = {
      {"one character", "か", 1, -1, 1, 0},
      {"longer than an editing event holds", longer, 5, -1, 5, 0},
      {"the caret past its end", "かき", 9, -1, 2, 0},
      {"the caret before its start", "かき", -3, -1, 0, 0},
      {"a clause being converted", "今日は", 1, 2, 1, 2},
      {"a clause of one longer than an editing event holds", longer, 12, 4, 12, 4},
      {"a clause past its end", "今日は", 2, 5, 2, 1},
      {"nothing any more", "", 0, -1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(evroute::PostEditing(id, c.text.c_str(), c.caret, c.clause));
    SDL_Event e;
    ASSERT_TRUE(reader.Next(e));
    ASSERT_EQ(e.type, SDL_TEXTEDITING);
    const std::string cut = e.edit.text;
    EXPECT_EQ(c.text.compare(0, cut.size(), cut), 0) << cut;
    EXPECT_EQ(cut.size() % 3, 0u) << "cut within a character: " << cut;
    EXPECT_EQ(textin::Composition(window), (textin::TComposition{c.text, c.caretKept, c.clauseKept}));
  }

  ASSERT_TRUE(evroute::PostEditing(id, longer.c_str(), 2));
  SDL_Event e;
  ASSERT_TRUE(reader.Next(e));
  textin::SetFieldActive(window, false);
  EXPECT_EQ(textin::Composition(window), textin::TComposition{});
  ASSERT_TRUE(evroute::PostEditing(id, longer.c_str(), 2));
  ASSERT_TRUE(reader.Next(e));
  EXPECT_EQ(textin::Composition(window), textin::TComposition{}) << "kept for a window with no active field";
  SDL_DestroyWindow(window);
}

}  // namespace
