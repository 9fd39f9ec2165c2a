/*
 * Pins down choices about video output that are made from strings: which SDL drivers may be used,
 * whether anything is shown at all, and whether a picture goes out through OpenGL or the window's
 * surface. Nearly all tests are tables that call a function directly and open no window. The
 * exception works on the process environment, where the thread count for software rendering is
 * chosen.
 */
#include "platform/video.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "fakes/scoped_env.h"
#include "platform/display.h"

namespace {

TEST(VideoDriver, InvisibleDriversOnlyWhenNamed) {
  struct Case {
    const char* driver;
    const char* requested;
    bool allowed;
  };
  // A visible driver passes even when another one was requested. An invisible one needs its own
  // entry in the request, which may be a comma-separated list with blanks. Entries are compared
  // whole and without regard to case, so "OffScreen" matches and "offscreenx" does not.
  const Case cases[] = {
      {"x11", nullptr, true},           {"wayland", "x11", true},
      {"offscreen", nullptr, false},    {"offscreen", "", false},
      {"offscreen", "offscreen", true}, {"offscreen", "OffScreen", true},
      {"dummy", "x11, dummy", true},    {"dummy", "offscreen", false},
      {"offscreen", "offscreenx", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(video::DriverAllowed(c.driver, c.requested), c.allowed)
        << c.driver << " under " << (c.requested ? c.requested : "(unset)");
}

// Message boxes are left out where nothing is shown: SDL's own box under the dummy
// driver reaches for the desktop (and crashed there) although the game shows nothing.
TEST(VideoDriver, NothingIsShownUnderTheInvisibleDrivers) {
  struct Case {
    const char* running;
    const char* requested;
    bool desktop;
    bool nothing;
  };
  // The running driver decides when there is one: "x11" shows something although "dummy,x11" was
  // requested. Before a driver has started the request decides, and without a request it comes
  // down to whether there is a desktop.
  const Case cases[] = {
      {"dummy", "dummy", true, true},       {"offscreen", "offscreen", true, true},
      {"dummy", nullptr, false, true},      {"x11", nullptr, true, false},
      {"wayland", "wayland", true, false},  {"x11", "dummy,x11", true, false},
      {nullptr, "dummy", true, true},       {nullptr, "Offscreen", true, true},
      {nullptr, "x11", true, false},        {nullptr, nullptr, true, false},
      {nullptr, nullptr, false, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(video::ShowsNothing(c.running, c.requested, c.desktop), c.nothing)
        << (c.running ? c.running : "(not started)") << " under " << (c.requested ? c.requested : "(unset)")
        << (c.desktop ? " on a desktop" : " without a desktop");
  EXPECT_TRUE(video::Invisible("dummy"));
  EXPECT_TRUE(video::Invisible("OFFSCREEN"));
  EXPECT_FALSE(video::Invisible("x11"));
}

TEST(VideoDriver, RasterThreadsAreChosenUnlessThePlayerSetThem) {
  // The cast gives the list one element type; a bare nullptr beside string literals would not
  // compile here.
  for (const char* set : {static_cast<const char*>(nullptr), "3", ""}) {
    ScopedEnv env("LP_NUM_THREADS", set);
    video::ChooseRasterThreads();
    const char* now = std::getenv("LP_NUM_THREADS");
    // This has to be fatal, because building a std::string from a null pointer in the next check
    // is undefined.
    ASSERT_TRUE(now);
    // A value that was already there stays; an unset variable becomes "1", a single rasterizer
    // thread for llvmpipe.
    EXPECT_EQ(std::string(now), set ? set : "1");
  }
}

// Software renderers show the picture through the window's surface unless an overlay
// is drawn over it; a GPU always through OpenGL.
TEST(PresentPathChoice, BySoftwareRendererAndOverlay) {
  struct Case {
    const char* renderer;
    bool software;
  };
  // The telling name may stand anywhere in the string, as llvmpipe does inside the zink entry.
  // LLVM alone proves nothing: one of the hardware entries carries "LLVM 15.0.6" as well.
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"Gallium 0.4 on llvmpipe (LLVM 3.4, 128 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"zink (llvmpipe (LLVM 15.0.6, 256 bits))", true},
      {"SWR (LLVM 12.0.1, 256 bits)", true},
      {"D3D12 (Microsoft Basic Render Driver)", true},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.renderer);
    EXPECT_EQ(SoftwareRenderer(c.renderer), c.software);
    EXPECT_EQ(ChoosePresentPath(c.renderer, false), c.software ? PresentPath::Cpu : PresentPath::Gl);
    EXPECT_EQ(ChoosePresentPath(c.renderer, true), PresentPath::Gl);
  }
}

// The window's surface goes through a renderer of SDL's own (and so not to the CPU's
// present) exactly when SDL 2.26 puts one on the window for it.
TEST(PresentPathChoice, FramebufferAccelerationHintReadAsSdlReadsIt) {
  // Two accelerated renderers and the software one; only a name of the first two counts as a
  // request for a renderer.
  const std::vector<std::string> drivers = {"opengl", "opengles2", "software"};
  const std::vector<std::string> softwareOnly = {"software"};
  struct Case {
    const char* hint;
    bool renderer;
  };
  // Not set, "1", "10", "true" or the name of an accelerated driver in the list, in either case of
  // letters, gives a renderer. Everything else gives none: "01" is off because of its leading
  // zero, and "metal" because the list above does not have it.
  const Case cases[] = {
      {nullptr, true},   {"1", true},       {"true", true},      {"TRUE", true},     {"10", true},
      {"opengl", true},  {"OpenGL", true},  {"opengles2", true}, {"0", false},       {"01", false},
      {"false", false},  {"False", false},  {"software", false}, {"SOFTWARE", false}, {"", false},
      {"no", false},     {"off", false},    {" 0", false},       {"metal", false},   {"softwarex", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hint ? std::string("\"") + c.hint + "\"" : "not set");
    EXPECT_EQ(SurfaceThroughRenderer(c.hint, drivers), c.renderer);
    EXPECT_FALSE(SurfaceThroughRenderer(c.hint, softwareOnly));  // no accelerated renderer: none
  }
}

}  // namespace
