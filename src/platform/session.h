// The network session that network play runs over.
//
// One PC opens a session and is its host; others join it by address and port. Every
// player has a non-zero 32-bit id (given by the host) and a name. Messages are
// reliable and ordered, sent to one player or to all other players; a joiner's
// message to all goes through the host, which stamps the true sender id, so a joiner
// never chooses its own id. The host keeps the player list and tells every joiner the
// list and its own id.
//
// Nothing happens behind the caller's back: the network is serviced when Poll() is
// called (the frame loop does so between its passes), and the events it finds come
// out of Poll() one by one, in order, on the calling thread.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace evroute {
class FileWatch;
}
struct _ENetPeer;
using ENetPeer = _ENetPeer;

namespace net {

struct Arrival;

using PlayerId = uint32_t;  // 0 = nobody, or "all other players" as a destination

constexpr PlayerId kAllPlayers = 0;
constexpr int kDefaultPort = 47624;
constexpr int kAnyFreePort = -1;       // Open: let the system choose (see BoundPort)
constexpr int kMaxPlayers = 7;         // the host included
constexpr size_t kMaxMessageSize = 1024;
constexpr size_t kMaxNameBytes = 64;   // longer names are cut on a character boundary
// Marks the game's sessions; a peer with another magic or version is refused.
constexpr uint32_t kSessionMagic = 0x48434D4Bu;  // "KMCH"
// Version 2 carried the session's packets in a stream of its own over ENet's
// unsequenced packets (version 1 used ENet's reliable channel); version 3's stream
// numbers and checks each datagram and packs the messages it carries.
constexpr uint16_t kProtocolVersion = 3;

struct SessionPlayer {
  PlayerId Id = 0;
  std::string Name;  // UTF-8
};

enum class SessionEventKind : uint8_t {
  Open,          // the session is open (host) or the join handshake is done (joiner)
  JoinFailed,    // a join did not complete: Text says why
  Close,         // the session closed (by Close() or because the connection was lost)
  AddPlayer,     // Player/Name joined
  DeletePlayer,  // Player/Name left
  Message,       // Player sent Data
};

// Why a join did not complete, where the player can do something about it.
enum class JoinFailure : uint8_t {
  Other,
  OtherVersion,  // the other PC speaks another protocol version (it refused, or was refused)
};

struct SessionEvent {
  SessionEventKind Kind = SessionEventKind::Close;
  PlayerId Player = 0;
  std::string Name;
  std::vector<uint8_t> Data;
  std::string Text;
  JoinFailure Reason = JoinFailure::Other;  // of a JoinFailed
};

class TDXPlay {
 public:
  TDXPlay();
  ~TDXPlay();
  TDXPlay(const TDXPlay&) = delete;
  TDXPlay& operator=(const TDXPlay&) = delete;

  // Host: opens a new session on `port` (0 = kDefaultPort, kAnyFreePort = a free port
  // the system chooses) and `bindAddress` ("" = every interface). False, with a log
  // line, when the port cannot be bound or a session is already open. The open event
  // follows at the next Poll.
  bool Open(std::string_view playerName, int port = kDefaultPort,
            std::string_view bindAddress = {});
  // Joiner: starts joining the session at address:port (0 = kDefaultPort). False,
  // with a log line, when the address does not resolve. Open or JoinFailed follows.
  bool Join(std::string_view address, int port, std::string_view playerName);
  // Leaves (joiner) or ends (host) the session. Events not yet handed out are
  // dropped; a close event follows when the session was open; a join in progress is
  // abandoned silently.
  void Close();

  bool Opened() const { return opened_; }
  bool Joining() const { return joining_; }
  bool IsHost() const { return host_mode_ && opened_; }
  PlayerId LocalPlayerId() const { return local_id_; }
  PlayerId HostPlayerId() const { return host_id_; }
  const std::string& LocalPlayerName() const { return local_name_; }
  // Every player of the session, the host first, then in the order of joining.
  const std::vector<SessionPlayer>& Players() const { return players_; }
  const SessionPlayer* FindPlayer(PlayerId id) const;
  // The port the host session listens on (0 when none).
  int BoundPort() const { return bound_port_; }

  // Sends a reliable, ordered message to one player or to all others
  // (kAllPlayers). False when the session is not open, the destination is unknown
  // or the local player, or the message is empty or longer than kMaxMessageSize.
  bool SendMessage(PlayerId to, std::span<const uint8_t> data);

  // Services the network, then hands out the oldest queued event. False when none.
  bool Poll(SessionEvent& out);
  // Waits up to `ms` milliseconds for the network to bring something, servicing it
  // (without a session it only sleeps). True when an event is queued for Poll; it may
  // also return early with none.
  bool Wait(uint32_t ms);
  // A message that a waiting game has no use for yet (by its sender and data): kept for
  // Poll, it need not end the wait.
  using QuietMessage = std::function<bool(PlayerId from, std::span<const uint8_t> data)>;
  // Waits up to `ms` milliseconds (evroute::kNoLimit: with no limit) until anything
  // comes: an event of any window or a wake (evroute::WaitAny), or an event of the
  // session. Meanwhile the watch on the session's socket (TrafficWatch) takes in what
  // comes on it at once, on its own thread (the network is answered in time, this
  // thread sleeps on): what brings no event, and a joiner's messages that `quiet` holds,
  // end no wait, and every event stays queued for Poll in the order it came. The
  // session's own needs (Next) are met within the wait, on this thread: what its
  // streams need sends what is due and the wait goes on; a peer falling silent, a join
  // running out or a peer to let go end it. True when an event is queued for Poll; it
  // may also return early with none (what came made the session need this thread
  // sooner than the wait would end).
  bool WaitWithWindows(uint32_t ms, const QuietMessage& quiet = {});
  // The watch on the socket the session's network comes in on, for a caller that waits
  // for other things too (evroute::WaitAny); Poll or Wait then services what came. Made
  // at the first call, it lives as long as the socket: it ends when the session closes
  // or is lost, and a session opened again gets a watch of its own. Null without a
  // session.
  evroute::FileWatch* TrafficWatch();
  // When the session next needs the game with nothing coming in, and why: a stream
  // has something to send (an acknowledgement owed, a message just sent to carry again,
  // a resend, a keep-alive; or ENet's own handshake or goodbye goes on), a peer's
  // silence or a missing message runs out its time, a join runs out of time (or greets
  // again), a peer is to be let go. Every wait of the session asks it; nothing else
  // makes the session want a look.
  struct Need {
    enum Reason : uint8_t { Nothing, Stream, Silence, JoinTime, LetGo };
    uint32_t InMs = 0xFFFFFFFFu;  // 0: now; 0xFFFFFFFF: nothing until something comes
    Reason Why = Nothing;
  };
  Need Next() const;

  // How the connection to a player stands (a joiner's: to the host; the host's: to a
  // joiner): the round trip as measured, the time after which what is unacknowledged
  // goes again, the messages not yet acknowledged, and how long nothing has come from
  // it. None for a player with no connection of its own. For tests and benchmarks.
  struct LinkState {
    uint32_t RoundTripMs = 0;
    uint32_t ResendAfterMs = 0;
    size_t Unacknowledged = 0;
    uint32_t SilentMs = 0;
  };
  std::optional<LinkState> Link(PlayerId player) const;

  // Takes in what the network brought and answers it, handling none of it yet (as the
  // watch does while WaitWithWindows waits); Poll handles it. For tests.
  void TakeInOnly();

  // How long a silent peer is kept before its connection counts as lost (nothing at
  // all came from it for so long), and how long a join may take. For tests; the
  // defaults suit play.
  void SetTimeouts(uint32_t lostAfterMs, uint32_t joinWithinMs);

  struct Impl;

 private:
  friend struct Impl;
  // The first look at the network waits up to `waitMs` for traffic (less when a
  // stream's resend or keep-alive, or a peer's silence, is due sooner); what the watch
  // took in meanwhile (TakeIn) is handled first.
  void Service(uint32_t waitMs = 0);
  // The parts of Next: what the streams need (met wherever the network is answered,
  // the watch's thread too), and what the session itself needs (met by Service).
  Need StreamsNeed() const;
  Need OwnNeed() const;
  // What came from a peer, on the host and on a joiner; false when the joiner's
  // session is gone with it.
  void HostHandles(const Arrival& a);
  bool JoinerHandles(const Arrival& a);
  void Greet(const Arrival& hello);
  void GreetOlder(const Arrival& hello);
  // The host lets a peer's connection go: its player leaves the session (when it had
  // joined).
  void DropPeer(uint32_t connection);
  // A player leaves: the others are told, and so is the caller (DeletePlayer).
  void RemovePlayer(PlayerId id);
  // A peer's stream cannot go on (silent, stuck or contradicting itself): the host lets
  // it go, a joiner loses the session; `why` goes on the terminal.
  void LosePeer(uint32_t connection, std::string_view why);
  // On the watch's thread while WaitWithWindows waits: takes in what came on the socket,
  // answering the network, and keeps its events for Service. True when one is worth
  // ending the wait for, or the session needs this thread sooner than the wait ends.
  bool TakeIn(const QuietMessage& quiet);
  // Ends the connections; `deliverFirst`: after the peers have what was sent (or
  // kLeaveWaitMs has passed).
  void Shutdown(bool deliverFirst);
  void LoseSession(std::string_view why, JoinFailure reason = JoinFailure::Other);

  std::unique_ptr<Impl> impl_;
  std::deque<SessionEvent> events_;
  std::vector<SessionPlayer> players_;
  std::string local_name_;
  PlayerId local_id_ = 0;
  PlayerId host_id_ = 0;
  int bound_port_ = 0;
  bool opened_ = false;
  bool joining_ = false;
  bool host_mode_ = false;
  uint32_t lost_after_ms_ = 10000;
  uint32_t join_within_ms_ = 10000;
};

// The first IPv4 address of the machine's interfaces that is not a loopback
// address, first byte = first number of the dotted form; none when there is none.
std::optional<std::array<uint8_t, 4>> FirstLocalIPv4();

}  // namespace net
