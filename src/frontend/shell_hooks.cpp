/*
 * Defines the hook pointers, null until installed, and the join-failure record that session
 * handlers and set-up dialog share.
 */
#include "frontend/shell_hooks.h"

void (*MenuMusicPlay)(std::string_view fileName) = nullptr;
void (*MenuMusicStop)() = nullptr;
void (*MenuMusicApplyBgmMode)(uint8_t bgmMode) = nullptr;
void (*NetPollSessionEvents)() = nullptr;
TNetJoinFailure NetJoinFailure;
void (*NetTitleSetVariants)(uint8_t variant1, uint8_t variant2) = nullptr;
void (*NetTitleSkipTransition)() = nullptr;
