/*
 * Accepts TCP connections on the configured address and drops, without a greeting, every peer
 * whose address matches none of the configured peers. Each accepted socket gets the greeting, then
 * a single-shot timer and a byte limit for one line; a line that passes IsServerMessage is
 * acknowledged and raises messageArrived, and any first line, a timeout or an over-long buffer
 * ends the connection through the same finish step. A socket owns its timer as a child and is
 * deleted once it has disconnected. All of it runs from Qt signals on the listener's thread.
 */
#include "sales/ui/MessageListener.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <cctype>

namespace pos {
namespace {

constexpr char kGreeting[] = "^M_POS^CON_OK\n";
constexpr char kReceived[] = "^M_POS^REQ_OK\n";
constexpr char kMessagePrefix[] = "^M_SVR^";

}  // namespace

// A case-insensitive prefix test: each leading character is upper-cased and compared with the
// all-capital prefix, so "^m_svr^hello" matches. A line shorter than the prefix, the empty line
// included, never does.
bool IsServerMessage(const std::string& aLine)
{
    const std::string prefix = kMessagePrefix;
    if (aLine.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(aLine[i])) != prefix[i]) return false;
    return true;
}

TMessageListener::TMessageListener(TMessageListenerConfig aConfig, QObject* aParent)
    : QObject(aParent), config_(std::move(aConfig)), server_(new QTcpServer(this))
{
    connect(server_, &QTcpServer::newConnection, this, &TMessageListener::accept);
}

TMessageListener::~TMessageListener() = default;

bool TMessageListener::Listen(std::string& aProblem)
{
    // A host name that is not a literal address gives a null QHostAddress and is refused here; it
    // is never resolved.
    const QHostAddress address(QString::fromStdString(config_.host));
    if (address.isNull()) {
        aProblem = "message listener: \"" + config_.host + "\" is no address";
        return false;
    }
    // Port 0 lets the system choose a free port, which Port() then reports.
    if (server_->listen(address, static_cast<quint16>(config_.port))) return true;
    aProblem = "message listener: " + server_->errorString().toStdString();
    return false;
}

quint16 TMessageListener::Port() const { return server_->serverPort(); }

bool TMessageListener::configuredPeer(const QTcpSocket& aSocket) const
{
    const QHostAddress peer = aSocket.peerAddress();
    // TolerantConversion makes an IPv4 peer that the socket reports as an IPv4-mapped IPv6 address
    // equal to the same address configured in IPv4 form.
    return std::any_of(config_.peers.begin(), config_.peers.end(), [&peer](const std::string& aPeer) {
        return peer.isEqual(QHostAddress(QString::fromStdString(aPeer)), QHostAddress::TolerantConversion);
    });
}

void TMessageListener::accept()
{
    // One newConnection signal can stand for several pending connections, so the loop drains them
    // all.
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        // Whichever way serve ends a connection, the socket is deleted once it reports
        // disconnected.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        if (!configuredPeer(*socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        serve(socket);
    }
}

// One line within the time allowed, then the connection is closed. What
// the peer sent beyond is read away first: a socket closed on unread bytes
// resets the connection, and the peer would lose the answer.
void TMessageListener::serve(QTcpSocket* aSocket)
{
    aSocket->write(kGreeting);
    auto* timer = new QTimer(aSocket);
    timer->setSingleShot(true);
    // The timeout, the over-long buffer and the normal end all share this step; stopping the timer
    // first keeps a later timeout from running it again on a socket that is already closing.
    const auto finish = [aSocket, timer] {
        timer->stop();
        aSocket->readAll();
        aSocket->disconnectFromHost();
    };
    connect(timer, &QTimer::timeout, aSocket, finish);
    timer->start(config_.readMilliseconds);
    // For example, maxLineBytes 100 gives a limit of 102 bytes.
    const auto limit = static_cast<qint64>(config_.maxLineBytes) + 2;  // the line and its CR LF
    connect(aSocket, &QTcpSocket::readyRead, aSocket, [this, aSocket, limit, finish] {
        // Once finish has run, any bytes that still arrive are read away and get no answer.
        if (aSocket->state() != QAbstractSocket::ConnectedState) {
            aSocket->readAll();
            return;
        }
        if (!aSocket->canReadLine()) {
            // There is no newline yet, but the buffer already holds the limit: the line counts as
            // too long and the peer is closed on without an answer.
            if (aSocket->bytesAvailable() >= limit) finish();
            return;
        }
        // readLine(limit + 1) returns at most limit bytes, so a longer line comes back cut and
        // without its '\n', and the check below rejects it.
        QByteArray line = aSocket->readLine(limit + 1);
        if (line.endsWith('\n') && line.size() <= limit) {
            while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
            if (IsServerMessage(line.toStdString())) {
                aSocket->write(kReceived);
                emit messageArrived();
            }
        }
        finish();
    });
}

}  // namespace pos
