/*
 * Simulates a card approval host over TCP on the loopback address. Listen opens the socket, reads
 * back the bound port and starts one thread that accepts connections and handles them one at a
 * time, each carrying a single fixed-width request. DecodeRequest checks that request. The reply
 * is taken from the queue, or from the default when the queue is empty, and a well-formed approval
 * or cancellation is applied to an in-memory ledger. A 213-byte answer is then sent whole, cut
 * short, extended, in pieces, or not at all. mutex_ guards the queue, the received requests and
 * the ledger, and changed_ wakes WaitForRequests. Stop writes to a wake pipe, which ends every
 * poll in serve and handle before the thread is joined.
 */
#include "CardServerSim.h"

#include "core/Codec.h"
#include "core/DateHelpers.h"
#include "core/FileIO.h"
#include "core/IdentityNumbers.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <sstream>

namespace pos::sim {
namespace {

// The request length excludes the CR LF that ends it.
constexpr std::size_t kRequestBytes = 123;
constexpr std::size_t kAnswerBytes = 213;

// A piece of the request: 1-based first position and width, as the layout
// gives them.
std::string_view at(std::string_view aLine, std::size_t aFrom, std::size_t aWidth)
{
    // For example, at(line, 3, 4) gives the bytes at indexes 2 to 5. Callers check the length
    // first, because substr throws when the start is past the end.
    return aLine.substr(aFrom - 1, aWidth);
}

std::string trimmed(std::string_view aText)
{
    const auto first = aText.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    // "  12 " becomes "12", and an all-blank field becomes empty.
    return std::string(aText.substr(first, aText.find_last_not_of(' ') - first + 1));
}

bool digitsOnly(std::string_view aText)
{
    return !aText.empty() && std::all_of(aText.begin(), aText.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Anything other than digits gives -1, including a blank or a space-padded field, and the
// validation below rejects -1. "00010000" gives 10000.
std::int64_t number(std::string_view aText) { return digitsOnly(aText) ? std::stoll(std::string(aText)) : -1; }

// aValue placed in aWidth bytes, left-aligned, blank-padded (CP949 bytes).
std::string cell(std::string_view aUtf8, std::size_t aWidth)
{
    // The width counts CP949 bytes after conversion; longer text is cut, and shorter text is
    // padded with blanks.
    std::string bytes = ToCp949(aUtf8);
    bytes.resize(aWidth, ' ');
    return bytes;
}

std::string zeros(std::int64_t aValue, int aWidth)
{
    char text[32];
    // For example, zeros(42, 8) gives "00000042"; a value with more digits than aWidth is printed
    // in full.
    std::snprintf(text, sizeof text, "%0*lld", aWidth, static_cast<long long>(aValue));
    return text;
}

struct Company {
    const char* code;
    const char* name;
};

// The first digit chooses the company, and any other first digit gives "999".
Company companyOf(std::string_view aCardNo)
{
    if (aCardNo.starts_with("4")) return {"016", "비씨카드"};
    if (aCardNo.starts_with("5")) return {"026", "삼성카드"};
    if (aCardNo.starts_with("3")) return {"029", "현대카드"};
    return {"999", "기타카드"};
}

bool waitReadable(int aFd, int aWakeFd, int aMs)
{
    pollfd p[2] = {{aFd, POLLIN, 0}, {aWakeFd, POLLIN, 0}};
    while (true) {
        const int n = ::poll(p, 2, aMs);
        if (n < 0 && errno == EINTR) continue;
        // True only when the socket is readable, hung up or in error while the wake pipe is quiet.
        // A timeout (n == 0) or a stop gives false. After EINTR the wait starts again with the
        // full timeout.
        return n > 0 && (p[0].revents & (POLLIN | POLLHUP | POLLERR)) && !(p[1].revents & POLLIN);
    }
}

// Sleeps aMs unless the server is being stopped; false when it is.
bool pause(int aWakeFd, int aMs)
{
    pollfd p{aWakeFd, POLLIN, 0};
    // poll returns 0 only when the time runs out with nothing on the pipe.
    return ::poll(&p, 1, aMs) == 0;
}

void sendAll(int aFd, std::string_view aBytes)
{
    while (!aBytes.empty()) {
        // MSG_NOSIGNAL turns a closed peer into an error instead of SIGPIPE. Partial sends loop on
        // the remainder, and an error stops without reporting it.
        const ssize_t n = ::send(aFd, aBytes.data(), aBytes.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        aBytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

std::string today6()
{
    // Skips the first two characters of GetSysDate and keeps six, matching the six-byte date cell.
    return GetSysDate().substr(2, 6);
}

}  // namespace

TDecodedRequest DecodeRequest(std::string_view aLine)
{
    TDecodedRequest r;
    // The length is checked first, so every at() below stays inside the line.
    if (aLine.size() != kRequestBytes) {
        r.Problem = "length " + std::to_string(aLine.size()) + ", not 123";
        return r;
    }
    // The first 30 bytes are kept untrimmed; the answer echoes them back.
    r.Head = std::string(at(aLine, 1, 30));
    r.UpjangCode = trimmed(at(aLine, 3, 4));
    r.PosNo = trimmed(at(aLine, 7, 8));
    r.BillNo = number(at(aLine, 15, 4));
    r.SeqNo = number(at(aLine, 19, 4));
    r.Kind = std::string(at(aLine, 31, 2));
    const std::string_view keyIn = at(aLine, 33, 1);
    // '@' means the number and expiry were keyed in as separate fields. Otherwise the track is
    // split at '='. For example, "4123456789012=2712101" gives card 4123456789012 and expiry
    // "2712".
    r.KeyIn = keyIn == "@";
    if (r.KeyIn) {
        r.CardNo = trimmed(at(aLine, 34, 29));
        r.Expiry = trimmed(at(aLine, 63, 8));
    } else {
        r.Track = trimmed(at(aLine, 34, 37));
        const std::size_t equals = r.Track.find('=');
        r.CardNo = r.Track.substr(0, equals);
        if (equals != std::string::npos) r.Expiry = r.Track.substr(equals + 1, 4);
    }
    r.HalbuMonth = number(at(aLine, 71, 2));
    r.Amount = number(at(aLine, 73, 8));
    r.OrgAgreeNo = trimmed(at(aLine, 81, 8));
    r.TerminalID = trimmed(at(aLine, 89, 10));
    r.SaleDate = std::string(at(aLine, 99, 6));

    // The checks run in this order, and only the first failing one is recorded.
    if (r.Kind != "D1" && r.Kind != "D2") r.Problem = "kind \"" + r.Kind + "\"";
    else if (keyIn != "@" && keyIn != "A") r.Problem = "key-in mark \"" + std::string(keyIn) + "\"";
    else if (!digitsOnly(r.CardNo) || r.CardNo.size() < 13) r.Problem = "card number";
    else if (r.Expiry.size() != 4 || !digitsOnly(r.Expiry)) r.Problem = "expiry";
    else if (r.Amount <= 0) r.Problem = "amount";
    else if (r.HalbuMonth < 0) r.Problem = "instalment";
    else if (r.BillNo < 0 || r.SeqNo < 0) r.Problem = "bill number";
    else if (r.Kind == "D1" && !r.OrgAgreeNo.empty()) r.Problem = "original approval number on an approval";
    else if (r.Kind == "D2" && r.OrgAgreeNo.empty()) r.Problem = "no original approval number on a cancellation";
    else if (!digitsOnly(r.SaleDate)) r.Problem = "sale date";
    // A request counts as well formed exactly when no problem was recorded.
    r.WellFormed = r.Problem.empty();
    return r;
}

std::optional<TReply> ParseReply(std::string_view aText)
{
    std::istringstream in{std::string(aText)};
    std::string word;
    TReply reply;
    if (!(in >> word)) return std::nullopt;
    // An optional "delay MS" comes before the kind word. For example, "delay 500 refuse 5100 LIMIT
    // OVER" waits 500 ms and refuses with code "5100" and message "LIMIT OVER".
    if (word == "delay") {
        if (!(in >> reply.DelayMs) || reply.DelayMs < 0 || !(in >> word)) return std::nullopt;
    }
    if (word == "approve") reply.Kind = TReplyKind::Approve;
    else if (word == "short") reply.Kind = TReplyKind::Short;
    else if (word == "long") reply.Kind = TReplyKind::Long;
    else if (word == "wrong-kind") reply.Kind = TReplyKind::WrongKind;
    else if (word == "silent") reply.Kind = TReplyKind::Silent;
    else if (word == "close") reply.Kind = TReplyKind::Close;
    else if (word == "partial") {
        reply.Kind = TReplyKind::Partial;
        // 0 is accepted here, but process only applies a partial amount above 0, so "partial 0"
        // approves the full amount.
        if (!(in >> reply.Amount) || reply.Amount < 0) return std::nullopt;
    }
    else if (word == "split") {
        reply.Kind = TReplyKind::Split;
        // At least two pieces, so the answer is always split.
        if (!(in >> reply.Pieces) || reply.Pieces < 2) return std::nullopt;
    } else if (word == "refuse") {
        reply.Kind = TReplyKind::Refuse;
        // The code must be exactly four characters, because the answer uses the first four bytes
        // of the result as the code.
        if (!(in >> reply.Code) || reply.Code.size() != 4) return std::nullopt;
        std::getline(in >> std::ws, reply.Message);
    } else {
        return std::nullopt;
    }
    return reply;
}

// With an empty path, the ledger is kept only in memory.
TCardServerSim::TCardServerSim(std::filesystem::path aLedgerFile)
    : ledgerFile_(std::move(aLedgerFile)),
      // Approval numbers differ from one run to the next, as a card
      // company's would.
      nextAgreeNo_(static_cast<std::int64_t>(std::time(nullptr) % 100000) * 100 + 1)
{
}

// Stops and joins the serving thread, so it never outlives the object.
TCardServerSim::~TCardServerSim() { Stop(); }

bool TCardServerSim::Listen(std::uint16_t aPort, std::string* aError)
{
    // errno is read before Stop, which closes whatever had been opened so far.
    const auto fail = [&](const char* aWhat) {
        if (aError) *aError = std::string(aWhat) + ": " + std::strerror(errno);
        Stop();
        return false;
    };
    // The wake pipe exists before the socket, so Stop can always signal.
    if (::pipe2(wakeFd_, O_CLOEXEC) != 0) return fail("pipe");
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) return fail("socket");
    const int yes = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(aPort);
    // Only connections from this machine can reach it.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return fail("bind");
    if (::listen(listenFd_, 8) != 0) return fail("listen");
    // Reads back the actual port, which differs from aPort when aPort is 0 and the system picks
    // one.
    socklen_t len = sizeof address;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &len);
    port_ = ntohs(address.sin_port);
    // The thread starts last, once both descriptors it polls are open.
    thread_ = std::thread([this] { serve(); });
    return true;
}

void TCardServerSim::Stop()
{
    // The byte is never read, so the pipe stays readable and every later poll in serve or handle
    // ends at once.
    if (wakeFd_[1] >= 0) {
        const char c = 1;
        [[maybe_unused]] const ssize_t n = ::write(wakeFd_[1], &c, 1);
    }
    if (thread_.joinable()) thread_.join();
    // Each descriptor is set to -1, so a second Stop, such as the destructor's, skips it.
    for (int* fd : {&listenFd_, &wakeFd_[0], &wakeFd_[1]}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
    }
}

// Each connection takes one reply from the front of the queue, and the default applies only once
// the queue is empty.
void TCardServerSim::Queue(TReply aReply)
{
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(aReply));
}

void TCardServerSim::SetDefault(TReply aReply)
{
    std::lock_guard lock(mutex_);
    default_ = std::move(aReply);
}

// Counts every connection, including malformed or empty requests.
int TCardServerSim::Requests() const
{
    std::lock_guard lock(mutex_);
    return static_cast<int>(received_.size());
}

std::vector<TDecodedRequest> TCardServerSim::Received() const
{
    std::lock_guard lock(mutex_);
    return received_;
}

std::vector<TLedgerLine> TCardServerSim::Ledger() const
{
    std::lock_guard lock(mutex_);
    return ledger_;
}

// Sums approvals that have not been cancelled, using the approved amount, so a partial approval
// adds what it got. Cancellation lines are never counted.
std::int64_t TCardServerSim::Charged(std::string_view aCardNo) const
{
    std::lock_guard lock(mutex_);
    std::int64_t won = 0;
    for (const TLedgerLine& l : ledger_)
        if (l.Action == "APPROVE" && !l.Cancelled && l.CardNo == aCardNo) won += l.Amount;
    return won;
}

bool TCardServerSim::WaitForRequests(int aCount, std::chrono::milliseconds aGuard) const
{
    std::unique_lock lock(mutex_);
    // False if the count is not reached within aGuard. handle notifies after each request is
    // recorded.
    return changed_.wait_for(lock, aGuard, [&] { return static_cast<int>(received_.size()) >= aCount; });
}

void TCardServerSim::serve()
{
    while (true) {
        pollfd p[2] = {{listenFd_, POLLIN, 0}, {wakeFd_[0], POLLIN, 0}};
        if (::poll(p, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // The wake pipe is checked before accept, so a stop ends the loop even if a connection is
        // waiting.
        if (p[1].revents & POLLIN) return;
        if (!(p[0].revents & POLLIN)) continue;
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        // Connections are handled one at a time; a silent or delayed reply holds back the next
        // connection.
        handle(fd);
        ::close(fd);
    }
}

void TCardServerSim::record(const TLedgerLine& aLine)
{
    ledger_.push_back(aLine);
    // A line is appended to the file only when a path was given.
    if (ledgerFile_.empty()) return;
    // The card number is masked before it is written.
    const std::string line = GetSysTimeStamp() + "\t" + aLine.Action + "\t" + aLine.AgreeNo + "\t" + aLine.OrgAgreeNo +
                             "\t" + MaskForLog(aLine.CardNo) + "\t" + std::to_string(aLine.Amount) + "\t" +
                             std::to_string(aLine.HalbuMonth) + "\t" + aLine.TerminalID + "\n";
    AppendToFile(ledgerFile_, line);
}

// The card company's answer to a well-formed request (under the lock):
// code, message and the ledger. aKind is the answer's kind.
std::string TCardServerSim::process(const TDecodedRequest& r, std::int64_t aPartial, std::string& aAgreeNo,
                                    std::int64_t& aApproved)
{
    // For example, a request for 30000 under "partial 20000" is recorded and answered as 20000, so
    // cancelling it later must name 20000.
    aApproved = r.Amount;
    if (r.Kind == "D1") {
        // A card with less left than asked approves what it has.
        if (aPartial > 0) aApproved = aPartial;
        // Approvals and cancellations draw from one counter, kept to eight digits.
        aAgreeNo = zeros(nextAgreeNo_++ % 100000000, 8);
        record({"APPROVE", aAgreeNo, {}, r.CardNo, aApproved, r.HalbuMonth, r.TerminalID, false});
        return "0000정상승인";
    }
    // The first approval with the same number, card and amount is used. If it is already marked
    // cancelled, the result is 8433 even when a later approval would match.
    const auto original = std::find_if(ledger_.begin(), ledger_.end(), [&](const TLedgerLine& l) {
        return l.Action == "APPROVE" && l.AgreeNo == r.OrgAgreeNo && l.CardNo == r.CardNo && l.Amount == r.Amount;
    });
    if (original == ledger_.end()) return "7003원거래가 없습니다.";
    if (original->Cancelled) return "8433이미 취소된 전표입니다.";
    original->Cancelled = true;
    aAgreeNo = zeros(nextAgreeNo_++ % 100000000, 8);
    record({"CANCEL", aAgreeNo, r.OrgAgreeNo, r.CardNo, r.Amount, r.HalbuMonth, r.TerminalID, false});
    return "0000정상취소";
}

void TCardServerSim::handle(int aFd)
{
    // The request: everything up to CR LF.
    std::string bytes;
    char buf[512];
    // Reads until CR LF or 4096 bytes, waiting up to 5 s each time. A timeout, a close or a stop
    // keeps whatever arrived.
    while (bytes.find("\r\n") == std::string::npos && bytes.size() < 4096) {
        if (!waitReadable(aFd, wakeFd_[0], 5000)) break;
        const ssize_t n = ::recv(aFd, buf, sizeof buf, 0);
        if (n <= 0) break;
        bytes.append(buf, static_cast<std::size_t>(n));
    }
    const std::size_t end = bytes.find("\r\n");
    // Without CR LF, substr keeps every byte that arrived; anything after the CR LF is ignored.
    TDecodedRequest request = DecodeRequest(std::string_view(bytes).substr(0, end));
    // A 123-byte request that lacked its CR LF is still rejected.
    if (end == std::string::npos && request.WellFormed) {
        request.WellFormed = false;
        request.Problem = "no CR LF";
    }

    TReply reply;
    std::string answer;
    {
        std::lock_guard lock(mutex_);
        // Recorded before the reply is chosen, so malformed and empty requests count toward
        // Requests and WaitForRequests.
        received_.push_back(request);
        // A queued reply is used up even by a malformed request.
        if (!queue_.empty()) {
            reply = queue_.front();
            queue_.pop_front();
        } else {
            reply = default_;
        }
        std::string agreeNo;
        std::string result;
        std::int64_t approvedAmount = 0;
        // A malformed request gets 9001 whatever the reply says. Refuse skips the ledger, and
        // every other kind, including Silent and Close, goes through process, so the ledger
        // changes even when no answer is sent.
        if (!request.WellFormed) result = "9001전문 형식 오류";
        else if (reply.Kind == TReplyKind::Refuse) result = reply.Code + reply.Message;
        else result = process(request, reply.Kind == TReplyKind::Partial ? reply.Amount : 0, agreeNo, approvedAmount);
        // The result's first four bytes are the code and the rest is the message.
        const std::string code = result.substr(0, 4), message = result.substr(4);
        const bool approved = code == "0000";
        const Company company = companyOf(request.CardNo);
        std::string kind = request.Kind == "D2" ? "D2" : "D1";
        // Only the answer's kind is flipped; the ledger was updated for the request's real kind.
        if (reply.Kind == TReplyKind::WrongKind) kind = kind == "D1" ? "D2" : "D1";
        // The cells add up to 175 bytes (30, 2, 4, 3, 14, 14, 6, 7, 8, 8, 64, 15). Company, date,
        // amount and the final cell are blank or zero unless the code is 0000.
        answer = cell(request.Head, 30) + kind + code + cell(approved ? company.code : "", 3) +
                 cell(approved ? company.name : "", 14) + cell(approved ? company.name : "", 14) +
                 cell(approved ? today6() : "", 6) + cell("", 7) + cell(agreeNo, 8) +
                 zeros(approved ? approvedAmount : 0, 8) + cell(message, 64) + cell(approved ? "7012345678" : "", 15);
        // Blank-padded to 213, or cut if longer.
        answer.resize(kAnswerBytes, ' ');
    }
    // Notified after the lock is released, so waiters see the new request.
    changed_.notify_all();

    // A delay cut short by a stop sends nothing.
    if (reply.DelayMs > 0 && !pause(wakeFd_[0], reply.DelayMs)) return;
    switch (reply.Kind) {
    case TReplyKind::Approve:
    case TReplyKind::Partial:
    case TReplyKind::Refuse:
    case TReplyKind::WrongKind: sendAll(aFd, answer); break;
    // Short sends 212 bytes and Long sends 214.
    case TReplyKind::Short: sendAll(aFd, std::string_view(answer).substr(0, kAnswerBytes - 1)); break;
    case TReplyKind::Long: sendAll(aFd, answer + "X"); break;
    case TReplyKind::Split: {
        // The piece size is rounded up; for example, Pieces 4 gives 54-byte pieces of 54, 54, 54
        // and 51, with a 30 ms pause after each.
        const std::size_t piece = (answer.size() + reply.Pieces - 1) / static_cast<std::size_t>(reply.Pieces);
        for (std::size_t from = 0; from < answer.size(); from += piece) {
            sendAll(aFd, std::string_view(answer).substr(from, piece));
            if (!pause(wakeFd_[0], 30)) return;
        }
        break;
    }
    // Reads and discards anything the terminal sends until it closes or the server stops.
    case TReplyKind::Silent:
        // Until the terminal gives up and closes, or the server stops.
        while (waitReadable(aFd, wakeFd_[0], -1) && ::recv(aFd, buf, sizeof buf, 0) > 0) {
        }
        break;
    // Nothing is sent; serve closes the connection when handle returns.
    case TReplyKind::Close: break;
    }
}

}  // namespace pos::sim
