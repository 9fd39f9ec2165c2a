// A desktop no one sees: an X server in memory (Xvfb) with one screen of the size asked
// for, and a window manager on it, as a player's desktop has one: openbox (the default),
// xfwm4, metacity or icewm, which each decide stacking, focus and placement their own
// way. For the tests of the game's windows on a desktop and the benchmarks that measure
// what a player's desktop costs. scripts/deps.sh installs them; where they are missing
// the benchmarks that need a desktop say so and are skipped, and the tests fail.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace virtual_desktop {

// Runs `exec` (which execs a program) in a child process of its own process group, its
// standard input, output and errors on /dev/null, ended with its parent (never outliving
// the test or benchmark that started it); the child's id.
template <typename Exec>
pid_t Spawn(Exec exec) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid != 0) return pid;
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  setpgid(0, 0);  // ended whole through its group
  const int null = open("/dev/null", O_RDWR);
  dup2(null, 0);
  dup2(null, 1);
  dup2(null, 2);
  exec();
  _exit(127);
}

// Spawns a program that tells something in one line on the file it is given (`exec`
// takes that file's number as text), and reads the line, waiting up to 10 s for it:
// empty when none came. The child's id.
template <typename Exec>
pid_t SpawnTelling(Exec exec, std::string& line) {
  line.clear();
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const std::string fd = std::to_string(fds[1]);
  const pid_t pid = Spawn([&] {
    close(fds[0]);
    exec(fd.c_str());
  });
  close(fds[1]);
  pollfd p{fds[0], POLLIN, 0};
  char c = 0;
  while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') line += c;
  close(fds[0]);
  return pid;
}

enum class Manager { Openbox, Xfwm4, Metacity, Icewm };

inline const char* ManagerName(Manager m) {
  switch (m) {
    case Manager::Openbox: return "openbox";
    case Manager::Xfwm4: return "xfwm4";
    case Manager::Metacity: return "metacity";
    case Manager::Icewm: return "icewm";
  }
  return "?";
}

// Whether a window manager runs on `display`: the root window names its check window
// (_NET_SUPPORTING_WM_CHECK), as every manager of today's desktops sets once it manages
// the screen. In virtual_desktop.cpp, which keeps Xlib's macros to itself.
bool ManagerRuns(const std::string& display);

class Desktop {
 public:
  Desktop() = default;
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;
  ~Desktop() { Stop(); }

  // Starts the X server with a screen of w × h × 24 and the window manager; false with
  // the reason in Reason() when either cannot start.
  bool Start(int w, int h, Manager manager = Manager::Openbox) {
    Stop();
    width_ = w, height_ = h;
    manager_kind_ = manager;
    const std::string screen = std::to_string(w) + "x" + std::to_string(h) + "x24";
    // The server writes its display number once it takes connections.
    std::string number;
    server_ = SpawnTelling(
        [&](const char* fd) {
          execlp("Xvfb", "Xvfb", "-displayfd", fd, "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-noreset",
                 static_cast<char*>(nullptr));
        },
        number);
    if (number.empty()) {
      Stop();
      return Fail("Xvfb did not start (is it installed? scripts/deps.sh installs it)");
    }
    display_ = ":" + number;
    // The window manager, in a D-Bus session of its own (xfwm4 reads its settings
    // through one; the others do without). It has started once it names its check
    // window on the root.
    const char* name = ManagerName(manager);
    manager_ = Spawn([&] {
      setenv("DISPLAY", display_.c_str(), 1);
      if (manager == Manager::Xfwm4)
        execlp("dbus-run-session", "dbus-run-session", "--", name, static_cast<char*>(nullptr));
      execlp(name, name, static_cast<char*>(nullptr));
    });
    for (int i = 0; i < 200; ++i) {
      if (ManagerRuns(display_)) return true;
      if (manager_ > 0 && waitpid(manager_, nullptr, WNOHANG) == manager_) {
        manager_ = -1;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    Stop();
    return Fail(std::string("the window manager ") + name +
                " did not start (is it installed? scripts/deps.sh installs it)");
  }

  // Ends the window manager and the server (the processes this one started; the
  // manager's D-Bus session ends with its process group).
  void Stop() {
    for (pid_t* pid : {&manager_, &server_}) {
      if (*pid <= 0) continue;
      kill(-*pid, SIGTERM);
      kill(*pid, SIGTERM);
      waitpid(*pid, nullptr, 0);
      *pid = -1;
    }
    display_.clear();
  }

  // ":N" while it runs.
  const std::string& Display() const { return display_; }
  const std::string& Reason() const { return reason_; }
  Manager Kind() const { return manager_kind_; }
  std::string Describe() const {
    return "Xvfb " + std::to_string(width_) + "x" + std::to_string(height_) + " with " + ManagerName(manager_kind_);
  }

 private:
  bool Fail(std::string why) {
    reason_ = std::move(why);
    return false;
  }

  pid_t server_ = -1, manager_ = -1;
  Manager manager_kind_ = Manager::Openbox;
  int width_ = 0, height_ = 0;
  std::string display_, reason_;
};

// The screen size of KIRAMETH_BENCH_SCREEN ("2560x1440"), else 1920 × 1080.
inline void ScreenSize(int& w, int& h) {
  w = 1920, h = 1080;
  if (const char* given = std::getenv("KIRAMETH_BENCH_SCREEN")) {
    int gw = 0, gh = 0;
    if (std::sscanf(given, "%dx%d", &gw, &gh) == 2 && gw >= 320 && gh >= 240 && gw <= 8192 && gh <= 8192)
      w = gw, h = gh;
  }
}

// A benchmark program's desktop: started with the screen size of ScreenSize, and a line
// saying on which display it runs, or why there is none and the windows run on
// `otherwise` instead. False when there is none.
inline bool StartForBenchmark(Desktop& desktop, const char* otherwise) {
  int w = 0, h = 0;
  ScreenSize(w, h);
  const bool started = desktop.Start(w, h);
  if (started)
    std::printf("desktop: %s on %s\n", desktop.Describe().c_str(), desktop.Display().c_str());
  else
    std::printf("desktop: none (%s); the windows run on %s\n", desktop.Reason().c_str(), otherwise);
  std::fflush(stdout);
  return started;
}

}  // namespace virtual_desktop
