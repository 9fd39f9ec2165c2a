// The network windows drawn in real windows (offscreen driver): the font must carry
// every character they show, and each phase of the set-up dialog draws.
#include "frontend/net_views.h"

#include <gtest/gtest.h>

#include "fakes/driver_startup.h"
#include "fakes/net_setup_services.h"
#include "frontend/net_session.h"
#include "frontend/net_setup.h"
#include "platform/input_devices.h"
#include "state/game_state.h"

namespace {

// Some pixel differs from the top-left one.
bool SomethingDrawn(const gui::TCapture& c) {
  for (size_t i = 4; i + 3 < c.Rgba.size(); i += 4)
    if (c.Rgba[i] != c.Rgba[0] || c.Rgba[i + 1] != c.Rgba[1] || c.Rgba[i + 2] != c.Rgba[2]) return true;
  return false;
}

TEST(NetViews, SetupDialogDrawsEveryPhase) {
  IdleNetSetupServices services;
  TNetSetF form(services);
  form.FormShow();
  std::string error;
  std::unique_ptr<TNetSetView> view;
  {
    DriverStartUp quiet;
    view = TNetSetView::Open(form, &error);
    if (view) view->Frame();
  }
  if (!view) GTEST_SKIP() << "no display: " << error;
  EXPECT_EQ(view->Window().MissingGlyphs(TNetSetView::AllTexts()), std::u32string());
  for (int phase : {nsIdle, nsAskPort, nsAskManual, nsManual}) {
    form.Phase = phase;
    form.RGroup1Click(phase == nsIdle ? 0 : 1);
    gui::TCapture capture;
    view->Frame(&capture);
    ASSERT_GT(capture.Width, 0);
    EXPECT_TRUE(SomethingDrawn(capture)) << phase;
  }
}

TEST(NetViews, LogWindowDrawsWithoutTakingTheKeyboard) {
  ResetGameState();
  ResetNetSession();
  NetWinF.Visible = true;
  NetWinF.PasswordShown = true;
  LocalAddress = {10, 1, 2, 3};
  NetWinF.FormShow();
  NetLog("<ホスト(1P)として参加しました>");
  NetLog("見物人: こんにちは %s %n");  // shown as it is, never as a format
  NetWinF.LBox1 = {"親", "見物人"};
  std::string error;
  std::unique_ptr<TNetWinView> view;
  {
    DriverStartUp quiet;
    view = TNetWinView::Open(&error);
    if (view) view->Frame();
  }
  if (!view) GTEST_SKIP() << "no display: " << error;
  EXPECT_EQ(view->Window().MissingGlyphs(TNetWinView::AllTexts()), std::u32string());
  NetWinF.ConfirmingClose = true;
  gui::TCapture capture;
  view->Frame(&capture);
  EXPECT_TRUE(SomethingDrawn(capture));
  EXPECT_FALSE(KeyboardTaken());  // nobody clicked into the chat line
  ResetNetSession();
}

}  // namespace
