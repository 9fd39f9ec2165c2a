// Message boxes with the game's fixed texts. Shown on the desktop when there is
// one; always written to stderr as well, so headless runs keep the text.
#pragma once

#include <string_view>

namespace ui {

enum class MessageIcon { Information, Warning, Error };

void ShowMessageBox(std::string_view text, std::string_view caption,
                    MessageIcon icon = MessageIcon::Information);

}  // namespace ui
