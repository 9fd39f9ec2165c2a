// The messages of network play, byte for byte, and their checks.
//
// Every message starts with a 32-bit zero and a 16-bit kind; all numbers are
// little-endian; reserved bytes are sent as zeros and ignored. A received message is
// decoded only when it is at least its kind's size and every field that the game
// uses lies in its range.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// TNetMsgKind
constexpr uint16_t nmInput = 1;
constexpr uint16_t nmChat = 2;
constexpr uint16_t nmHostSettings = 3;
constexpr uint16_t nmReady = 4;
constexpr uint16_t nmJoin = 5;
constexpr uint16_t nmBattle = 6;

// TNetJoinCode
constexpr uint8_t jnAskPlay = 1;
constexpr uint8_t jnAskWatch = 2;
constexpr uint8_t jnAccepted = 11;
constexpr uint8_t jnRefused = 12;
constexpr uint8_t jnRoomState = 21;

// TNetRoomState
constexpr uint8_t rsEmpty = 0;
constexpr uint8_t rsSelecting = 1;
constexpr uint8_t rsFighting = 2;

// Sub-kinds of nmBattle
constexpr uint8_t nbStart = 1;
constexpr uint8_t nbEnd = 2;

constexpr size_t kNetInputMsgSize = 12;
constexpr size_t kNetChatMsgSize = 72;
constexpr size_t kNetHostSettingsMsgSize = 20;
constexpr size_t kNetReadyMsgSize = 12;
constexpr size_t kNetJoinMsgSize = 12;
constexpr size_t kNetBattleMsgSize = 20;
constexpr size_t kNetChatMaxBytes = 63;

// Ranges of the fields that index tables or drive the match.
constexpr int kNetMaxCharId = 12;
constexpr int kNetMaxCursorCell = 12;
constexpr int kNetMaxRandomPick = 7;
constexpr int kNetMaxVersion = 1;
constexpr int kNetMaxStage = 9;
constexpr int kNetMaxStageCounter = 8;
// The host's rounds to win travel in a signed byte.
constexpr int kNetMaxWinsPerMatch = 127;

struct TNetInputMsg {
  uint8_t Dirs[3] = {};     // [1], [2]: bit 0 up, 1 right, 2 left, 3 down
  uint8_t Buttons[3] = {};  // [1], [2]: bits 0..3 buttons A..D
};

struct TNetChatMsg {
  std::string Text;  // Shift-JIS bytes, at most 63
};

struct TNetHostSettingsMsg {
  int8_t WinsPerMatch = 1;
  uint8_t LowPrecision = 0;
  int8_t RandomPick[3] = {};  // [1], [2]
  uint8_t DetailLevel = 3;    // byte 11: the host's stage detail, 1..3; 0: not sent
  uint8_t StageCounter = 0;
};

struct TNetJoinMsg {
  uint8_t Code = 0;
  uint8_t RoomState = 0;  // with jnRoomState only
};

struct TNetBattleMsg {
  uint8_t Sub = nbStart;
  int8_t CursorCell[3] = {};
  int8_t CharId[3] = {};      // nbStart: character ids; nbEnd: the new random picks
  uint8_t Variant[3] = {};
  uint8_t Stage = 0;          // nbStart only
  int16_t SeedCounter = 0;    // nbStart only
  uint8_t BigCharge = 0;      // nbStart only: 1 when the start charge is not 500
};

std::vector<uint8_t> EncodeNetInput(const TNetInputMsg& m);
std::vector<uint8_t> EncodeNetChat(const TNetChatMsg& m);  // cuts the text at 63 bytes
std::vector<uint8_t> EncodeNetHostSettings(const TNetHostSettingsMsg& m);
std::vector<uint8_t> EncodeNetReady();
std::vector<uint8_t> EncodeNetJoin(const TNetJoinMsg& m);
std::vector<uint8_t> EncodeNetBattle(const TNetBattleMsg& m);

// The kind of a received message, or 0 when it must be dropped: shorter than its
// kind's size, a first word other than 0, or a kind this game does not know. `why`
// gets the reason.
uint16_t NetMessageKind(std::span<const uint8_t> data, std::string* why = nullptr);

// Each decoder checks the size and the ranges of the fields it yields; false (with
// the reason in `why`) means the message is dropped.
bool DecodeNetInput(std::span<const uint8_t> data, TNetInputMsg& out, std::string* why = nullptr);
bool DecodeNetChat(std::span<const uint8_t> data, TNetChatMsg& out, std::string* why = nullptr);
bool DecodeNetHostSettings(std::span<const uint8_t> data, TNetHostSettingsMsg& out,
                           std::string* why = nullptr);
bool DecodeNetReady(std::span<const uint8_t> data, uint8_t& ready, std::string* why = nullptr);
bool DecodeNetJoin(std::span<const uint8_t> data, TNetJoinMsg& out, std::string* why = nullptr);
bool DecodeNetBattle(std::span<const uint8_t> data, TNetBattleMsg& out, std::string* why = nullptr);
