// Kirameth: program entry.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "battle/bsupport.h"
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

// The files the game starts from that its data folder lacks, each named once.
std::vector<std::string> MissingStartFiles() {
  std::vector<std::string> missing;
  for (const char* name : kSystemWaveFiles) {
    if (!files::Exists(DataDir + name) && std::find(missing.begin(), missing.end(), name) == missing.end())
      missing.emplace_back(name);
  }
  return missing;
}

// "a", "a and b", "a, b and c".
std::string Listed(const std::vector<std::string>& names) {
  std::string text;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
    text += names[i];
  }
  return text;
}

// What the game says when its data folder gives it nothing to start on: the folder it
// reads, what stands there instead or what it lacks, and the two ways to bring data
// (linked in by make, or put there); nothing when the folder holds what the game
// starts from.
std::optional<std::string> NoDataText() {
  std::string folder = files::Resolve(DataDir);
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  const std::optional<std::string> target = files::LinkTarget(folder);
  const bool isFolder = files::IsDirectory(folder);
  std::string head = "No game data", found;
  if (!isFolder) {
    head = "No data folder";
    found = target                  ? "it is a link to " + *target + ", which is no folder"
            : files::Exists(folder) ? "it is no folder"
                                    : "there is nothing there";
  } else if (files::IsEmptyFolder(folder)) {
    found = "it is empty";
  } else {
    const std::vector<std::string> missing = MissingStartFiles();
    if (missing.empty()) return std::nullopt;
    const size_t named = std::set<std::string_view>(kSystemWaveFiles.begin(), kSystemWaveFiles.end()).size();
    // A folder of something else: the first of them tells what it should hold.
    found = missing.size() == named ? "it holds none of the " + std::to_string(named) +
                                          " system sounds the game starts from (" + missing[0] + " among them)"
            : "it lacks " + Listed(missing) + (missing.size() == 1 ? ", a system sound" : ", system sounds") +
                  " the game starts from";
  }
  std::string text = head + ": the game reads " + folder + ", and " + found +
                     ". Bring yours in one of two ways: start the game from its source folder with "
                     "\"make run DATA=/path/to/your/dat\", or put your data folder (or a link to it) at " +
                     folder + ".";
  // A mistyped DATA= leaves such a link behind; make puts the fixture in its place.
  if (target && !isFolder)
    text += " To play on the fixture data again, start it with \"make run\" without DATA: that lays the "
            "fixture data folder in place of a link that leads to no folder.";
  return text;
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
  // Without its data folder, or with one that holds nothing it starts from, the game
  // has nothing to show or play: it says so, where a person sees it, and ends before it
  // writes anything there.
  if (const std::optional<std::string> noData = NoDataText()) {
    ui::ShowMessageBox(*noData, "Kirameth", ui::MessageIcon::Error);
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
