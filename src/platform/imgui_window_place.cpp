// The dialog windows' size and place: beside another window within the desktop's work
// area, and a sizeable window's size as the player and the window manager change it.
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/imgui_window_parts.h"
#include "platform/window_manager.h"

namespace gui {
namespace {

// How far [a, a + aw) and [b, b + bw) overlap.
int Overlap(int a, int aw, int b, int bw) { return std::max(0, std::min(a + aw, b + bw) - std::max(a, b)); }

// `at` moved into `area` as far as it goes (its left and top kept when it is larger).
int Into(int at, int size, int areaAt, int areaSize) {
  return std::max(std::min(at, areaAt + areaSize - size), areaAt);
}

}  // namespace

TRect BesidePlace(const TRect& other, const TSize& size, const TSize& least, const TRect& area) {
  const int h = std::max(std::min(size.H, area.H), least.H);
  const int level = Into(other.Y, h, area.Y, area.H);
  const int rightRoom = area.X + area.W - (other.X + other.W);
  const int leftRoom = other.X - area.X;
  // Right of it, else left of it, at its width; else narrowed to the room there.
  if (rightRoom >= size.W) return TRect{other.X + other.W, level, size.W, h};
  if (leftRoom >= size.W) return TRect{other.X - size.W, level, size.W, h};
  if (rightRoom >= least.W) return TRect{other.X + other.W, level, rightRoom, h};
  if (leftRoom >= least.W) return TRect{area.X, level, leftRoom, h};
  // Where it covers least of the other: against the side of the area on its right or
  // its left, level with it, below it or above it (the first of the least).
  const int w = std::min(size.W, area.W);
  const int xs[] = {Into(other.X + other.W, w, area.X, area.W), Into(other.X - w, w, area.X, area.W)};
  const int ys[] = {level, Into(other.Y + other.H, h, area.Y, area.H), Into(other.Y - h, h, area.Y, area.H)};
  TRect best{xs[0], ys[0], w, h};
  long leastCovered = -1;
  for (int x : xs) {
    for (int y : ys) {
      const long covered = static_cast<long>(Overlap(x, w, other.X, other.W)) * Overlap(y, h, other.Y, other.H);
      if (leastCovered < 0 || covered < leastCovered) {
        leastCovered = covered;
        best = TRect{x, y, w, h};
      }
    }
  }
  return best;
}

namespace detail {

void SdlDialogWindow::FollowSize() {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  const TSize now{static_cast<int>(std::lround(w / g_scale)), static_cast<int>(std::lround(h / g_scale))};
  if (now.W <= 0 || now.H <= 0) return;
  const bool same = now.W == width_ && now.H == height_;
  width_ = now.W;
  height_ = now.H;
  RequestFrames();
  if (!tool_) return;
  if (same) {  // a second report of the size it took (two requests' reports read at once)
    ReportOfAsked(now);
    return;
  }
  if (now.W < least_.W || now.H < least_.H) {
    // Smaller than it can be (a window manager that grants a program's request under
    // the least size): it asks for its least size again.
    width_ = std::max(now.W, least_.W);
    height_ = std::max(now.H, least_.H);
    AskedFor(TSize{width_, height_});
    SDL_SetWindowSize(window_, static_cast<int>(Px(width_)), static_cast<int>(Px(height_)));
    return;
  }
  if (!ReportOfAsked(now)) wanted_ = now;
}

void SdlDialogWindow::AskedFor(TSize size) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  const TSize before = asked_.empty() ? TSize{static_cast<int>(std::lround(w / g_scale)),
                                              static_cast<int>(std::lround(h / g_scale))}
                                      : asked_.back();
  if (before.W == size.W && before.H == size.H) return;
  asked_.push_back(size);
  if (asked_.size() > kAskedKept) asked_.pop_front();
}

bool SdlDialogWindow::ReportOfAsked(TSize size) {
  const auto it = std::find_if(asked_.begin(), asked_.end(),
                               [&](const TSize& a) { return a.W == size.W && a.H == size.H; });
  if (it == asked_.end()) return false;
  asked_.erase(asked_.begin(), it + 1);
  return true;
}

void SdlDialogWindow::PlaceBesideOwner(bool shown) {
  if (owner_ == nullptr) return;
  wm::TFrame ownerFrame{};
  if (SDL_GetWindowBordersSize(owner_, &ownerFrame.Top, &ownerFrame.Left, &ownerFrame.Bottom, &ownerFrame.Right) != 0)
    ownerFrame = wm::TFrame{};
  // Until the window manager tells, the frame it drew last time, else its owner's.
  wm::TFrame frame = frameKnown_ ? frame_ : ownerFrame;
  const bool known = wm::FrameOf(window_, frame, shown ? kFrameWaitMs : frameKnown_ ? 0 : kFrameAskMs);
  if (shown && known) frameKnown_ = true;
  if (shown && (!known || (frame.Left == frame_.Left && frame.Right == frame_.Right && frame.Top == frame_.Top &&
                           frame.Bottom == frame_.Bottom)))
    return;
  frame_ = frame;
  int ox = 0, oy = 0, ow = 0, oh = 0;
  SDL_GetWindowPosition(owner_, &ox, &oy);
  SDL_GetWindowSize(owner_, &ow, &oh);
  SDL_Rect area{};
  const int display = SDL_GetWindowDisplayIndex(owner_);
  if (display < 0 ||
      (SDL_GetDisplayUsableBounds(display, &area) != 0 && SDL_GetDisplayBounds(display, &area) != 0))
    return;
  const int across = frame.Left + frame.Right, down = frame.Top + frame.Bottom;
  auto outer = [&](TSize form) {
    return TSize{static_cast<int>(Px(form.W)) + across, static_cast<int>(Px(form.H)) + down};
  };
  const TRect at = BesidePlace(
      TRect{ox - ownerFrame.Left, oy - ownerFrame.Top, ow + ownerFrame.Left + ownerFrame.Right,
            oh + ownerFrame.Top + ownerFrame.Bottom},
      outer(wanted_), outer(least_), TRect{area.x, area.y, area.w, area.h});
  const int w = at.W - across, h = at.H - down;
  AskedFor(TSize{static_cast<int>(std::lround(w / g_scale)), static_cast<int>(std::lround(h / g_scale))});
  wm::PlaceFrame(window_, at.X, at.Y, w, h);
}

void SdlDialogWindow::PlaceBeside(SDL_Window* other, int width, int height, int& x, int& y) {
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(other, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
  int ox = 0, oy = 0, ow = 0, oh = 0;
  SDL_GetWindowPosition(other, &ox, &oy);
  SDL_GetWindowSize(other, &ow, &oh);
  int display = SDL_GetWindowDisplayIndex(other);
  SDL_Rect screen{};
  if (display < 0 || (SDL_GetDisplayUsableBounds(display, &screen) != 0 &&
                      SDL_GetDisplayBounds(display, &screen) != 0))
    return;
  // The frames of this window are taken to be those of the other.
  const TSize outer{width + left + right, height + top + bottom};
  TRect at = BesidePlace(TRect{ox - left, oy - top, ow + left + right, oh + top + bottom}, outer, outer,
                         TRect{screen.x, screen.y, screen.w, screen.h});
  x = at.X + left;
  y = at.Y + top;
}

}  // namespace detail
}  // namespace gui
