// Network messages as another player sends them: the kind, then every decoder.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "frontend/net_messages.h"

// Hands the same bytes to the kind check and then to each decoder whatever kind was found, so
// decoders also meet messages not meant for them; results are dropped, since a refusal is no
// failure here.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> bytes(data, size);
  std::string why;
  NetMessageKind(bytes, &why);
  TNetInputMsg input;
  DecodeNetInput(bytes, input, &why);
  TNetChatMsg chat;
  DecodeNetChat(bytes, chat, &why);
  TNetHostSettingsMsg settings;
  DecodeNetHostSettings(bytes, settings, &why);
  uint8_t ready = 0;
  DecodeNetReady(bytes, ready, &why);
  TNetJoinMsg join;
  DecodeNetJoin(bytes, join, &why);
  // A battle's start and its end both travel as this message, the end marked by nbEnd in Sub.
  TNetBattleMsg battle;
  DecodeNetBattle(bytes, battle, &why);
  return 0;
}
