#pragma once
// An off-line terminal goes back on line by itself once a server takes
// writes again: the same server back from a restart, or, on a replicated
// server, the standby that took over from a lost primary (the connection
// walks the servers of "POSIP.ini"). While off line, every aRetrySeconds
// one quiet connection attempt (no message on failure); when it succeeds,
// the off-line queues are uploaded at once, as after the cashier's on-line
// command, so that the bills queued meanwhile reach the server.
//
// The caller ticks it only where a reconnection cannot cut into other work:
// between bills, never while a bill is being settled or a dialog is open.

#include <chrono>
#include <optional>

namespace pos {

class TfrmData;
class TOffLineStore;

class TOnLineReturn {
public:
    using TClock = std::chrono::steady_clock;

    TOnLineReturn(TfrmData& aData, TOffLineStore& aQueues, std::chrono::seconds aRetry = std::chrono::seconds(10));

    // True when this tick brought the terminal back on line (the upload then
    // ran; its own messages told the cashier how it went).
    bool Tick(TClock::time_point aNow);

private:
    TfrmData& data_;
    TOffLineStore& queues_;
    std::chrono::seconds retry_;
    std::optional<TClock::time_point> lastAttempt_;
};

}  // namespace pos
