// Kirameth: program entry.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "frontend/launcher.h"
#include "frontend/net_views.h"
#include "frontend/topd.h"
#include "media/random.h"
#include "media/utils.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/process_memory.h"
#include "platform/video.h"
#include "platform/window_events.h"
#include "shell/display_link.h"
#include "shell/game_app.h"
#include "shell/game_links.h"
#include "shell/memcheck.h"
#include "shell/picture_links.h"
#include "state/settings.h"

namespace {
// Constructed before every other static object, so its end runs after theirs: the
// leak count is read once everything the game made has been freed.
struct LeakReport {
  ~LeakReport() { memcheck::ReportAtExit(); }
};
LeakReport g_leakReport __attribute__((init_priority(101)));

// What the game says when its data folder is not there: the folder it reads, what
// stands there instead, and the two ways to bring one (linked in by make, or put there).
std::string NoDataFolderText() {
  std::string folder = files::Resolve(DataDir);
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  std::string found = "there is nothing there";
  if (const std::optional<std::string> target = files::LinkTarget(folder)) {
    found = "it is a link to " + *target + ", which is no folder";
  } else if (files::Exists(folder)) {
    found = "it is no folder";
  }
  return "No data folder: the game reads " + folder + ", and " + found +
         ". Bring yours in one of two ways: start the game from its source folder with "
         "\"make run DATA=/path/to/your/dat\", or put your data folder (or a link to it) at " +
         folder + ".";
}

// The main window (TForm1) on its display, until it closes.
int RunMainWindow(int64_t quitAfterPasses) {
  DisplayOptions options;
  options.WindowMode = Settings.WindowMode;
  options.Vsync = Settings.WindowVsync != 0;
  std::string error;
  std::unique_ptr<TDDDD> display = CreateDisplay(options, &error);
  if (!display) {
    ui::ShowMessageBox("The game window could not open: " + error, "Kirameth", ui::MessageIcon::Error);
    return 1;
  }
  DDDD = display.get();
  ShowNetSetupDialog = &RunNetSetupDialog;  // the versus menu's network item
  // The game window reads only its own events; the log window beside it (or its panel
  // over a full-screen game) reads its own.
  winev::SetGameWindow(display->NativeWindow());
  int code = 0;
  {
    TNetLogJoin netWindow(*display, Settings.WindowMode == 0);
    TDisplayLink link(*display);
    TGameAppParts parts;
    parts.Display = &link;
    parts.MakeRenderer = [&display] { return RendererOn(*display); };
    parts.QuitAfterPasses = quitAfterPasses;
    netWindow.Join(parts);
    code = RunGame(parts);
  }
  winev::SetGameWindow(nullptr);
  DDDD = nullptr;
  return code;
}

// The program from its start to its end.
int Run(int argc, char** argv) {
  // Started again only to show the leak warning's box (the run that counted may have
  // lost its display connection).
  if (ui::RunMessageBoxCommand(argc, argv)) return 0;
  process_memory::ReturnLargeBlocksAtOnce();
  // Nothing runs without a window a person can see: with no display SDL would fall
  // back to a driver that shows nothing, and the game would wait there unseen.
  std::string noDisplay;
  if (!video::Start(&noDisplay)) {
    std::fprintf(stderr,
                 "kirameth: %s\nkirameth: start it on a desktop (X11 or Wayland); to run it unseen for "
                 "automation, skip the launcher and end after n frames: "
                 "SDL_VIDEODRIVER=offscreen KIRAMETH_QUIT_AFTER_FRAMES=n\n",
                 noDisplay.c_str());
    return 1;
  }
  files::SetExeDir(files::ExecutableFolder());
  // Without its data folder the game has nothing to show or play: it says so, where a
  // person sees it, and ends.
  if (!files::IsDirectory(DataDir)) {
    ui::ShowMessageBox(NoDataFolderText(), "Kirameth", ui::MessageIcon::Error);
    return 1;
  }
  InstallGameLinks();
  Randomize();
  InitCosinTable();
  // Automation (tests, packaging checks): KIRAMETH_QUIT_AFTER_FRAMES=n skips the
  // launcher, opens the main window with the default settings and ends after n passes.
  int64_t quitAfter = QuitAfterFramesSetting(std::getenv("KIRAMETH_QUIT_AFTER_FRAMES"));
  if (quitAfter > 0) {
    SetDefaultSettings();
    Settings.WindowMode = 1;  // a window of 320×240, never the whole screen
  } else {
    // The launcher sets the folders, reads and saves the settings; Cancel ends here,
    // and so does a launcher that could not open (an error, not the player's choice).
    const TLauncherEnd end = RunLauncher();
    if (end == TLauncherEnd::Cancelled) return 0;
    if (end == TLauncherEnd::NoWindow) return 1;
    // A quit request that came while a box was up over the launcher (keys.sav could not
    // be saved) pressed its OK: the program ends there, the game window unopened.
    if (ui::QuitRequested()) return 0;
  }
  return RunMainWindow(quitAfter);
}
}  // namespace

int main(int argc, char** argv) {
  const int code = Run(argc, argv);
  memcheck::EndedNormally();
  return code;
}
