#include "battle/bgd.h"

#include <array>

#include "shell/game_state.h"

namespace {

constexpr std::array<int32_t, 13> kAnnouncerWeight = {5, 3, 1, 1, 3, 5, 4, 4, 0, 0, 0, 0, 0};

}  // namespace

int32_t AnnouncerWeight(int32_t charId) {
  if (charId < 0 || charId >= static_cast<int32_t>(kAnnouncerWeight.size())) return 0;
  return kAnnouncerWeight[static_cast<size_t>(charId)];
}

TBGd::TBGd() {
  const int32_t weight = AnnouncerWeight(Selection.Players[1].CharId) + AnnouncerWeight(Selection.Players[2].CharId);
  VoiceSet = weight >= 7 ? 2 : 1;
  VoicePrefix = std::to_string(VoiceSet);
}

TBGd::~TBGd() {
  for (TTexture** t : {&RoundsPicture, &Rounds2Picture, &ResultPicture})
    if (*t != nullptr) BattleCanvas->FreeTexture(*t);
}
