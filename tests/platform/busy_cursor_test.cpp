// The busy pointer on a desktop (an X server in memory, Xvfb, with its window manager):
// the pointer as SDL reports it, while a form and a message box draw their frames.
#include "platform/busy_cursor.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "fakes/driver_startup.h"
#include "fakes/scoped_env.h"
#include "fakes/virtual_desktop.h"
#include "platform/imgui_window.h"
#include "platform/message_box.h"

namespace {

// The forms set their own pointers at every frame (the arrow, the I-beam over an
// edit); while the game is busy they leave the hourglass alone, and once it is over
// the usual arrow is back.
TEST(BusyCursor, StaysOverTheFramesOfFormsAndBoxesUntilItEnds) {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "the video of another test is up; run this one alone";
  virtual_desktop::Desktop desktop;
  ASSERT_TRUE(desktop.Start(800, 600)) << desktop.Reason();
  ScopedEnv display("DISPLAY", desktop.Display().c_str());
  ScopedEnv driver("SDL_VIDEODRIVER", "x11");
  std::string error;
  std::unique_ptr<gui::DialogWindow> form;
  auto frame = [&] {
    gui::TWindowEvents events;
    form->BeginFrame(events);
    gui::Label(8, 8, "OK");
    form->EndFrame();
  };
  {
    DriverStartUp quiet;
    form = gui::DialogWindow::Create("form", 200, 80, "OK", &error);
    if (form) frame();
  }
  ASSERT_TRUE(form) << error;
  SDL_Cursor* const formArrow = SDL_GetCursor();

  gui::ShowBusyCursor(true);
  SDL_Cursor* const busy = SDL_GetCursor();
  ASSERT_NE(busy, nullptr);
  EXPECT_NE(busy, formArrow);
  EXPECT_NE(busy, SDL_GetDefaultCursor());
  frame();
  frame();
  EXPECT_EQ(SDL_GetCursor(), busy);
  {
    DriverStartUp quiet;
    auto box = ui::MessageBoxWindow::Open("しばらくお待ちください･･･", "box", ui::MessageIcon::Information, &error);
    ASSERT_TRUE(box) << error;
    box->Frame();
    box->Frame();
  }
  EXPECT_EQ(SDL_GetCursor(), busy);

  gui::ShowBusyCursor(false);
  EXPECT_FALSE(gui::BusyCursorShown());
  EXPECT_EQ(SDL_GetCursor(), SDL_GetDefaultCursor());
  frame();
  EXPECT_EQ(SDL_GetCursor(), formArrow);  // the form's own again
}

}  // namespace
