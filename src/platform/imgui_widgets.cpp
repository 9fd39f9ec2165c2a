// The dialog windows' widgets: labels, buttons, edits, lists, boxes and the rest, placed
// at form pixels in the frame being drawn. Those that take the keys in a window with
// desktop keys are the focus stops of its form or box (imgui_window_keys.cpp).
#include <SDL.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "platform/imgui_window_parts.h"

namespace gui {

using namespace detail;

namespace {

std::string Id(std::string_view caption, std::string_view id) {
  return std::string(caption) + "##" + std::string(id);
}

// The focus ring within the rectangle.
void FocusRing(ImVec2 min, ImVec2 max, float inset) {
  ImGui::GetWindowDrawList()->AddRect(ImVec2(min.x + inset, min.y + inset), ImVec2(max.x - inset, max.y - inset),
                                      IM_COL32(0, 84, 153, 255), 0, 0, g_scale);
}
// Within the widget just placed.
void FocusRing() { FocusRing(ImGui::GetItemRectMin(), ImGui::GetItemRectMax(), Px(2)); }

}  // namespace

TSize MeasureText(std::string_view text, int wrapWidth) {
  ImFont* font = ImGui::GetIO().Fonts->Fonts[0];
  // As ImGui::CalcTextSize measures a label, with no frame needed.
  ImVec2 size = font->CalcTextSizeA(font->FontSize, FLT_MAX, wrapWidth > 0 ? Px(wrapWidth) : 0.0f, text.data(),
                                    text.data() + text.size());
  auto form = [](float px) { return static_cast<int>(std::ceil(std::floor(px + 0.99999f) / g_scale)); };
  return TSize{form(size.x), form(size.y)};
}

void Label(int x, int y, std::string_view text) {
  ImGui::SetCursorPos(At(x, y));
  ImGui::TextUnformatted(text.data(), text.data() + text.size());
}

void LabelWrapped(int x, int y, int width, std::string_view text) {
  ImGui::SetCursorPos(At(x, y));
  ImGui::PushTextWrapPos(Px(x + width));
  ImGui::TextUnformatted(text.data(), text.data() + text.size());
  ImGui::PopTextWrapPos();
}

bool Button(int x, int y, int width, int height, std::string_view caption, bool enabled, ButtonRole role) {
  std::string shown;
  size_t mark = std::string::npos;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) {
      mark = shown.size();
      continue;
    }
    shown.push_back(caption[i]);
  }
  ImGui::SetCursorPos(At(x, y));
  const std::string label = Id(shown, caption);
  const ImGuiID id = ImGui::GetID(label.c_str());
  KeyScope* keys = enabled ? LiveScope() : nullptr;
  const bool focused = FocusStop(keys, id, true);
  bool keyed = false;
  if (keys && !keys->Pressed) {
    const bool enter = (keys->Released & kKeyEnter) != 0;
    const bool isDefault = role == ButtonRole::Default || role == ButtonRole::DefaultAndCancel;
    const bool isCancel = role == ButtonRole::Cancel || role == ButtonRole::DefaultAndCancel;
    keyed = (focused && enter) || (focused && (keys->Released & kKeySpace) && keys->SpaceOn == id) ||
            (isDefault && enter && !keys->FocusOnButton) || (isCancel && (keys->Released & kKeyEsc));
    keys->Pressed = keyed;
  }
  ImGui::BeginDisabled(!enabled);
  bool clicked = ImGui::Button(label.c_str(), ImVec2(Px(width), Px(height))) || keyed;
  FocusByMouse(keys, id);
  if (focused) FocusRing();
  if (mark != std::string::npos) {
    ImVec2 min = ImGui::GetItemRectMin();
    ImVec2 size = ImGui::CalcTextSize(shown.c_str());
    float left = min.x + (Px(width) - size.x) * 0.5f + ImGui::CalcTextSize(shown.c_str(), shown.c_str() + mark).x;
    float right = left + ImGui::CalcTextSize(shown.c_str() + mark, shown.c_str() + mark + 1).x;
    float base = min.y + (Px(height) + size.y) * 0.5f;
    ImGui::GetWindowDrawList()->AddLine(ImVec2(left, base), ImVec2(right, base),
                                        ImGui::GetColorU32(ImGuiCol_Text), g_scale);
  }
  ImGui::EndDisabled();
  return clicked && enabled;
}

bool CheckBox(int x, int y, std::string_view caption, bool& checked) {
  ImGui::SetCursorPos(At(x, y));
  return ImGui::Checkbox(std::string(caption).c_str(), &checked);
}

bool RadioButton(int x, int y, std::string_view caption, bool selected) {
  ImGui::SetCursorPos(At(x, y));
  return ImGui::RadioButton(std::string(caption).c_str(), selected);
}

int RadioGroup(int x, int y, int step, std::string_view id, const std::vector<std::string>& items, int selected,
               bool enabled) {
  const ImGuiID group = ImGui::GetID(Id("", id).c_str());
  KeyScope* keys = enabled ? LiveScope() : nullptr;
  const bool focused = FocusStop(keys, group, false);
  const int n = static_cast<int>(items.size());
  int chosen = -1;
  ImGui::PushID(static_cast<int>(group));
  for (int i = 0; i < n; ++i) {
    if (RadioButton(x, y + step * i, items[i], i == selected)) chosen = i;
    FocusByMouse(keys, group);
    if (focused && i == selected) {  // around the caption, beside the circle
      const ImVec2 min = ImGui::GetItemRectMin();
      const float left = min.x + ImGui::GetFrameHeight() + ImGui::GetStyle().ItemInnerSpacing.x - Px(2);
      FocusRing(ImVec2(left, min.y), ImGui::GetItemRectMax(), 0);
    }
  }
  ImGui::PopID();
  // The arrows go round the group, as a desktop's do.
  if (focused && keys->Arrow != 0 && n > 0) chosen = ((selected < 0 ? 0 : selected) + keys->Arrow + n) % n;
  return enabled ? chosen : -1;
}

void Hint(std::string_view text) {
  if (!ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) return;
  // Whole within the window and a little off its edges (wrapped where the window is
  // narrower than the text), under the widget it explains from the pointer's place on,
  // else above it. Placed and sized here from the first frame it shows: ImGui's own
  // guess goes by the last tip's size and lets the window's edge cut it.
  const ImVec2 pad(Px(4), Px(3));
  const float margin = Px(2), gap = Px(2);
  const ImVec2 area = ImGui::GetIO().DisplaySize;
  const float wrap = std::max(area.x - 2 * (margin + pad.x), Px(40));
  const ImVec2 textSize = ImGui::CalcTextSize(text.data(), text.data() + text.size(), false, wrap);
  const ImVec2 size(std::ceil(textSize.x) + 2 * pad.x, std::ceil(textSize.y) + 2 * pad.y);
  const ImVec2 itemMin = ImGui::GetItemRectMin(), itemMax = ImGui::GetItemRectMax();
  float y = itemMax.y + gap;
  if (y + size.y > area.y - margin && itemMin.y - gap - size.y >= margin) y = itemMin.y - gap - size.y;
  auto within = [margin](float at, float length, float room) {
    return std::clamp(at, margin, std::max(room - length - margin, margin));
  };
  ImGui::SetNextWindowPos(ImVec2(within(ImGui::GetIO().MousePos.x, size.x, area.x), within(y, size.y, area.y)));
  ImGui::SetNextWindowSize(size);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, pad);
  ImGui::BeginTooltip();
  ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + wrap);
  ImGui::TextUnformatted(text.data(), text.data() + text.size());
  ImGui::PopTextWrapPos();
  ImGui::EndTooltip();
  ImGui::PopStyleVar();
}

bool TabButton(int x, int y, int width, std::string_view caption, bool selected, bool top) {
  int height = selected ? 20 : 18;
  int shift = selected ? 0 : (top ? 2 : 0);
  ImGui::SetCursorPos(At(x, y + shift));
  ImGui::PushStyleColor(ImGuiCol_Button, selected ? ImVec4(0.98f, 0.98f, 0.98f, 1) : ImVec4(0.86f, 0.86f, 0.86f, 1));
  bool clicked = ImGui::Button(Id(caption, "tab").c_str(), ImVec2(Px(width), Px(height)));
  ImGui::PopStyleColor();
  return clicked;
}

void Panel(int x, int y, int width, int height) {
  ImVec2 origin = ImGui::GetWindowPos();
  ImVec2 a(origin.x + Px(x), origin.y + Px(y));
  ImVec2 b(a.x + Px(width), a.y + Px(height));
  ImDrawList* draw = ImGui::GetWindowDrawList();
  draw->AddRectFilled(a, b, IM_COL32(250, 250, 250, 255));
  draw->AddRect(a, b, IM_COL32(160, 160, 160, 255));
}

bool Edit(int x, int y, int width, std::string_view id, std::string_view text, bool focused, bool enabled) {
  ImGui::SetCursorPos(At(x, y));
  float height = ImGui::GetFrameHeight();
  bool clicked = ImGui::InvisibleButton(Id("", id).c_str(), ImVec2(Px(width), height)) && enabled;
  ImVec2 a = ImGui::GetItemRectMin();
  ImVec2 b = ImGui::GetItemRectMax();
  ImDrawList* draw = ImGui::GetWindowDrawList();
  draw->AddRectFilled(a, b, enabled ? IM_COL32(255, 255, 255, 255) : IM_COL32(240, 240, 240, 255));
  if (focused)
    draw->AddRect(a, b, IM_COL32(0, 120, 215, 255), 0, 0, 2 * g_scale);
  else
    draw->AddRect(a, b, IM_COL32(122, 122, 122, 255));
  ImU32 colour = enabled ? IM_COL32(0, 0, 0, 255) : IM_COL32(140, 140, 140, 255);
  ImVec2 pad = ImGui::GetStyle().FramePadding;
  draw->PushClipRect(a, b, true);
  draw->AddText(ImVec2(a.x + pad.x, a.y + pad.y), colour, text.data(), text.data() + text.size());
  draw->PopClipRect();
  return clicked;
}

int ListBox(int x, int y, int width, int height, std::string_view id, const std::vector<std::string>& items,
            int selected) {
  ImGui::SetCursorPos(At(x, y));
  int clicked = -2;
  ImGui::BeginChild(Id("", id).c_str(), ImVec2(Px(width), Px(height)), true);
  for (size_t i = 0; i < items.size(); ++i) {
    ImGui::PushID(static_cast<int>(i));
    ImGui::PushStyleColor(ImGuiCol_Text, static_cast<int>(i) == selected ? ImVec4(1, 1, 1, 1) : ImVec4(0, 0, 0, 1));
    if (ImGui::Selectable(items[i].c_str(), static_cast<int>(i) == selected)) clicked = static_cast<int>(i);
    ImGui::PopStyleColor();
    ImGui::PopID();
  }
  if (clicked == -2 && ImGui::IsWindowHovered() && ImGui::IsMouseClicked(ImGuiMouseButton_Left)) clicked = -1;
  ImGui::EndChild();
  return clicked;
}

void Image(int x, int y, int width, int height, TextureId texture) {
  ImGui::SetCursorPos(At(x, y));
  ImGui::Image(reinterpret_cast<ImTextureID>(texture), ImVec2(Px(width), Px(height)));
}

void StatusBar(int x, int y, int width, int height, std::string_view text) {
  ImVec2 origin = ImGui::GetWindowPos();
  ImVec2 a(origin.x + Px(x), origin.y + Px(y));
  ImVec2 b(a.x + Px(width), a.y + Px(height));
  ImDrawList* draw = ImGui::GetWindowDrawList();
  draw->AddRectFilled(a, b, IM_COL32(240, 240, 240, 255));
  draw->AddLine(a, ImVec2(b.x, a.y), IM_COL32(160, 160, 160, 255));
  float textY = a.y + (Px(height) - ImGui::GetFontSize()) * 0.5f;
  draw->AddText(ImVec2(a.x + Px(4), textY), IM_COL32(0, 0, 0, 255), text.data(), text.data() + text.size());
}

namespace {

// ImGui's wide characters as UTF-8.
std::string Utf8(const ImWchar* from, const ImWchar* to) {
  std::string out(static_cast<size_t>(to - from) * 4 + 1, '\0');
  out.resize(static_cast<size_t>(ImTextStrToUtf8(out.data(), static_cast<int>(out.size()), from, to)));
  return out;
}

float TextWidth(std::string_view s) { return ImGui::CalcTextSize(s.data(), s.data() + s.size()).x; }

// The caret of the edit just placed, which has the keyboard, for the input method; and
// what the input method is composing there, drawn where it will go once typed (at the
// caret, or over the selection it will replace), underlined as not typed yet, with its
// own caret. While it converts, the clause being converted is drawn inverted (the
// field's paper on its ink), apart from the rest, and the caret (where the candidates
// go) stands at its start. The line's text after the composition moves aside for it,
// and the line scrolls to keep in sight what the input method works on: the clause it
// converts, else its caret.
void CaretAndComposition(ImGuiID item) {
  const ImGuiInputTextState* state = ImGui::GetInputTextState(item);
  if (state == nullptr) return;
  const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
  const ImVec2 pad = ImGui::GetStyle().FramePadding;
  const float left = min.x + pad.x, top = min.y + pad.y, room = max.x - pad.x - left;
  const ImWchar* line = state->TextW.Data;
  const int length = state->CurLenW;
  const textin::TComposition& composing = g_keys.Composing;
  // Where the line is scrolled to, and the caret in the line (from its left end).
  float scroll = state->ScrollX;
  float caret = TextWidth(Utf8(line, line + std::clamp(state->GetCursorPos(), 0, length)));
  if (!composing.Text.empty()) {
    int from = std::clamp(state->GetCursorPos(), 0, length), to = from;
    if (state->HasSelection()) {
      from = std::clamp(std::min(state->Stb.select_start, state->Stb.select_end), 0, length);
      to = std::clamp(std::max(state->Stb.select_start, state->Stb.select_end), 0, length);
    }
    const std::string before = Utf8(line, line + from), after = Utf8(line + to, line + length);
    const std::string_view composed = composing.Text;
    const float beforeWidth = TextWidth(before), composedWidth = TextWidth(composed);
    // Bytes into the composition: to its caret, and to the end of the clause being
    // converted (none: the caret's).
    auto bytesTo = [composed](int chars) {
      size_t bytes = 0;
      for (int i = 0; i < chars && bytes < composed.size(); ++i) NextChar(composed, bytes);
      return bytes;
    };
    const size_t caretBytes = bytesTo(composing.Caret), clauseBytes = bytesTo(composing.Caret + composing.Clause);
    caret = beforeWidth + TextWidth(composed.substr(0, caretBytes));
    const float clauseEnd = beforeWidth + TextWidth(composed.substr(0, clauseBytes));
    // From where the line stands with the composition's start in sight, scrolled no
    // further than it takes to show the clause whole (or its start, where the field is
    // too narrow for it).
    scroll = std::min(std::max(std::min(scroll, beforeWidth), clauseEnd - room), caret);
    const ImU32 ink = ImGui::GetColorU32(ImGuiCol_Text), paper = ImGui::GetColorU32(ImGuiCol_FrameBg);
    const float at = left - scroll + beforeWidth;
    const float font = ImGui::GetFontSize();
    ImDrawList* draw = ImGui::GetWindowDrawList();
    ImGui::RenderFrame(min, max, paper);
    draw->PushClipRect(min, max, true);
    draw->AddText(ImVec2(left - scroll, top), ink, before.data(), before.data() + before.size());
    draw->AddText(ImVec2(at, top), ink, composed.data(), composed.data() + composed.size());
    draw->AddText(ImVec2(at + composedWidth, top), ink, after.data(), after.data() + after.size());
    draw->AddRectFilled(ImVec2(at, top + font), ImVec2(at + composedWidth, top + font + g_scale), ink);
    if (clauseBytes > caretBytes) {
      draw->AddRectFilled(ImVec2(left - scroll + caret, top), ImVec2(left - scroll + clauseEnd, top + font), ink);
      draw->AddText(ImVec2(left - scroll + caret, top), paper, composed.data() + caretBytes,
                    composed.data() + clauseBytes);
    }
    draw->AddRectFilled(ImVec2(left - scroll + caret, top), ImVec2(left - scroll + caret + g_scale, top + font), ink);
    draw->PopClipRect();
  }
  const float x = std::clamp(left - scroll + caret, min.x, max.x);
  g_keys.CaretPlaced = true;
  g_keys.Caret = TRect{static_cast<int>(x), static_cast<int>(min.y), 1, static_cast<int>(max.y - min.y)};
}

// TextEdit, and with `sends` SendLine.
bool EditLine(int x, int y, int width, std::string_view id, std::string& text, size_t maxBytes, bool* active,
              bool enabled, bool sends) {
  ImGui::SetCursorPos(At(x, y));
  ImGui::PushItemWidth(Px(width));
  ImGui::BeginDisabled(!enabled);
  std::vector<char> buffer(maxBytes + 1, '\0');
  std::memcpy(buffer.data(), text.data(), std::min(text.size(), maxBytes));
  const std::string label = Id("", id);
  const ImGuiID item = ImGui::GetID(label.c_str());
  KeyScope* keys = enabled ? LiveScope() : nullptr;
  // The edit with the focus has the caret from this frame on: reached by Tab (or as the
  // form appears) with its text all selected, as a desktop's edit has it; again after
  // a click beside it, with the caret and selection it had. The one the focus left
  // gives it up.
  const bool focused = FocusStop(keys, item, false);
  if (g_keyboardAway) {
    // Its window lost the keyboard: no caret here until it comes back.
    if (ImGui::GetActiveID() == item) ImGui::ClearActiveID();
  } else if (focused) {
    if (ImGui::GetActiveID() != item && !ImGui::IsMouseDown(ImGuiMouseButton_Left)) {
      ImGuiContext& g = *ImGui::GetCurrentContext();
      g.NavActivateInputId = item;
      g.NavActivateFlags = ImGuiActivateFlags_PreferInput;
      if (!keys->FreshFocus) g.NavActivateFlags |= ImGuiActivateFlags_TryToPreserveState;
    }
  } else if (keys && ImGui::GetActiveID() == item) {
    ImGui::ClearActiveID();
  }
  bool enter = ImGui::InputText(label.c_str(), buffer.data(), buffer.size(), ImGuiInputTextFlags_EnterReturnsTrue);
  FocusByMouse(keys, item);
  if (focused && ImGui::IsItemActive()) keys->FreshFocus = false;
  text.assign(buffer.data());
  if (enter && sends && enabled) {
    // Enter lets go of the keyboard: the line takes it back at once, emptied (the text
    // it keeps while it has the keyboard is its own, not `text`) and scrolled back to
    // its start, where its caret stands.
    ImGui::SetActiveID(item, ImGui::GetCurrentWindow());
    if (ImGuiInputTextState* state = ImGui::GetInputTextState(item); state && !state->TextW.empty() && !state->TextA.empty()) {
      state->ClearText();
      state->ScrollX = 0.0f;
    }
  }
  if (ImGui::IsItemActive()) CaretAndComposition(item);
  if (active) *active = ImGui::IsItemActive();
  ImGui::EndDisabled();
  ImGui::PopItemWidth();
  return enter && enabled;
}

}  // namespace

bool TextEdit(int x, int y, int width, std::string_view id, std::string& text, size_t maxBytes, bool* active,
              bool enabled) {
  return EditLine(x, y, width, id, text, maxBytes, active, enabled, false);
}

bool SendLine(int x, int y, int width, std::string_view id, std::string& text, size_t maxBytes, bool* active) {
  return EditLine(x, y, width, id, text, maxBytes, active, true, true);
}

bool ComboBox(int x, int y, int width, std::string_view id, const std::vector<std::string>& items, int& selected) {
  ImGui::SetCursorPos(At(x, y));
  ImGui::PushItemWidth(Px(width));
  bool changed = false;
  const char* preview = selected >= 0 && selected < static_cast<int>(items.size()) ? items[selected].c_str() : "";
  const std::string label = Id("", id);
  const ImGuiID item = ImGui::GetID(label.c_str());
  KeyScope* keys = LiveScope();
  // With the focus, the arrows step through the list without opening it.
  if (FocusStop(keys, item, false) && keys->Arrow != 0 && !items.empty()) {
    const int next = std::clamp(selected + keys->Arrow, 0, static_cast<int>(items.size()) - 1);
    changed = next != selected;
    selected = next;
    preview = items[selected].c_str();
  }
  const bool focused = keys && keys->Focus == item;
  const bool open = ImGui::BeginCombo(label.c_str(), preview);
  FocusByMouse(keys, item);
  if (focused && !open) FocusRing();
  if (open) {
    for (size_t i = 0; i < items.size(); ++i) {
      if (ImGui::Selectable(items[i].c_str(), static_cast<int>(i) == selected) && static_cast<int>(i) != selected) {
        selected = static_cast<int>(i);
        changed = true;
      }
    }
    // Enter or Esc closes the open list, and goes no further (to the buttons after it).
    if (keys && (keys->Released & (kKeyEnter | kKeyEsc))) {
      ImGui::CloseCurrentPopup();
      keys->Pressed = true;
    }
    ImGui::EndCombo();
  }
  ImGui::PopItemWidth();
  return changed;
}

void TextLines(int x, int y, int width, int height, std::string_view id, const std::vector<std::string>& lines) {
  ImGui::SetCursorPos(At(x, y));
  // A margin within its frame: the lines keep clear of it, the last one too when it is
  // scrolled to the end.
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(Px(3), Px(3)));
  const bool drawn =
      ImGui::BeginChild(Id("", id).c_str(), ImVec2(Px(width), Px(height)), true, ImGuiWindowFlags_AlwaysVerticalScrollbar);
  ImGui::PopStyleVar();
  bool atEnd = ImGui::GetScrollY() >= ImGui::GetScrollMaxY();
  // A line longer than the width goes on under itself, as a memo wraps its lines.
  ImGui::PushTextWrapPos(0.0f);
  for (const std::string& line : lines) ImGui::TextUnformatted(line.data(), line.data() + line.size());
  ImGui::PopTextWrapPos();
  // Not drawn (its window minimised leaves it no room), it keeps its place: scrolled to
  // an end it did not lay out, it would go back to its first line.
  if (atEnd && drawn) ImGui::SetScrollHereY(1.0f);
  ImGui::EndChild();
}

bool BeginBox(bool shown, int x, int y, int width, int height, std::string_view id) {
  std::string name = Id("", id);
  ImGuiID popup = ImGui::GetID(name.c_str());
  CloseFormScope();
  if (!shown) {
    if (g_keys.Scopes) g_keys.Scopes->erase(popup);  // shown again, it starts afresh
    ImGuiContext& g = *ImGui::GetCurrentContext();
    for (int n = 0; n < g.OpenPopupStack.Size; ++n) {
      if (g.OpenPopupStack[n].PopupId == popup) {
        ImGui::ClosePopupToLevel(n, false);
        break;
      }
    }
    return false;
  }
  if (!ImGui::IsPopupOpen(popup, 0)) ImGui::OpenPopup(popup);
  ImVec2 origin = ImGui::GetWindowPos();
  ImGui::SetNextWindowPos(ImVec2(origin.x + Px(x), origin.y + Px(y)));
  ImGui::SetNextWindowSize(ImVec2(Px(width), Px(height)));
  if (!ImGui::BeginPopupModal(name.c_str(), nullptr,
                              ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                  ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollWithMouse))
    return false;
  if (g_keys.Scopes) OpenScope((*g_keys.Scopes)[popup], true);
  g_keys.BoxUp = true;
  return true;
}

void EndBox() {
  if (g_keys.Current) CloseScope(*g_keys.Current);
  ImGui::EndPopup();
}

void GroupBox(int x, int y, int width, int height, std::string_view caption) {
  ImVec2 origin = ImGui::GetWindowPos();
  ImVec2 a(origin.x + Px(x), origin.y + Px(y) + ImGui::GetFontSize() * 0.5f);
  ImVec2 b(origin.x + Px(x + width), origin.y + Px(y + height));
  ImDrawList* draw = ImGui::GetWindowDrawList();
  draw->AddRect(a, b, IM_COL32(160, 160, 160, 255));
  ImVec2 size = ImGui::CalcTextSize(caption.data(), caption.data() + caption.size());
  ImVec2 t(a.x + Px(8), origin.y + Px(y));
  draw->AddRectFilled(ImVec2(t.x - Px(2), t.y), ImVec2(t.x + size.x + Px(2), t.y + size.y), IM_COL32(240, 240, 240, 255));
  draw->AddText(t, IM_COL32(0, 0, 0, 255), caption.data(), caption.data() + caption.size());
}

void SignIcon(int x, int y, int size, Sign sign) {
  ImVec2 origin = ImGui::GetWindowPos();
  const float s = Px(size);
  const ImVec2 a(origin.x + Px(x), origin.y + Px(y));
  const ImVec2 centre(a.x + s * 0.5f, a.y + s * 0.5f);
  const float stroke = s * 0.12f;
  ImDrawList* draw = ImGui::GetWindowDrawList();
  switch (sign) {
    case Sign::Information: {
      const ImU32 white = IM_COL32(255, 255, 255, 255);
      draw->AddCircleFilled(centre, s * 0.5f, IM_COL32(0, 103, 192, 255), 32);
      draw->AddCircleFilled(ImVec2(centre.x, a.y + s * 0.27f), stroke * 0.75f, white, 12);
      draw->AddRectFilled(ImVec2(centre.x - stroke * 0.5f, a.y + s * 0.42f),
                          ImVec2(centre.x + stroke * 0.5f, a.y + s * 0.78f), white);
      break;
    }
    case Sign::Warning: {
      const ImU32 black = IM_COL32(0, 0, 0, 255);
      draw->AddTriangleFilled(ImVec2(centre.x, a.y + s * 0.04f), ImVec2(a.x + s, a.y + s * 0.94f),
                              ImVec2(a.x, a.y + s * 0.94f), IM_COL32(252, 196, 0, 255));
      draw->AddRectFilled(ImVec2(centre.x - stroke * 0.5f, a.y + s * 0.33f),
                          ImVec2(centre.x + stroke * 0.5f, a.y + s * 0.67f), black);
      draw->AddCircleFilled(ImVec2(centre.x, a.y + s * 0.80f), stroke * 0.6f, black, 12);
      break;
    }
    case Sign::Error: {
      const ImU32 white = IM_COL32(255, 255, 255, 255);
      const float arm = s * 0.18f;
      draw->AddCircleFilled(centre, s * 0.5f, IM_COL32(216, 24, 36, 255), 32);
      draw->AddLine(ImVec2(centre.x - arm, centre.y - arm), ImVec2(centre.x + arm, centre.y + arm), white, stroke);
      draw->AddLine(ImVec2(centre.x + arm, centre.y - arm), ImVec2(centre.x - arm, centre.y + arm), white, stroke);
      break;
    }
  }
}

}  // namespace gui
