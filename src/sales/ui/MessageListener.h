#pragma once
// The sale screen's message listener: a server of the resort tells the
// terminal that a message waits for the cashier with one line over TCP.
//
//   terminal: "^M_POS^CON_OK" LF
//   server:   one line; beginning with "^M_SVR^" (any case) it is a message
//   terminal: "^M_POS^REQ_OK" LF after a message, then closes
//
// The listener runs on the GUI thread (Qt's sockets signal there), so the
// screen is only ever touched from its own thread. It listens on the
// configured address only, answers only the configured peers (anyone else
// is closed on without a word), and gives a peer a few seconds and a short
// line: a silent peer or a longer line is closed on without an answer.

#include "core/TerminalConfig.h"

#include <QObject>
#include <QString>

#include <string>
#include <vector>

class QTcpServer;
class QTcpSocket;

namespace pos {

// Whether the first line a peer sent is a message.
bool IsServerMessage(const std::string& aLine);

class TMessageListener final : public QObject {
    Q_OBJECT
public:
    explicit TMessageListener(TMessageListenerConfig aConfig, QObject* aParent = nullptr);
    ~TMessageListener() override;

    // False (with the reason in aProblem) when the address cannot be bound.
    bool Listen(std::string& aProblem);
    quint16 Port() const;

signals:
    void messageArrived();

private:
    void accept();
    void serve(QTcpSocket* aSocket);
    bool configuredPeer(const QTcpSocket& aSocket) const;

    TMessageListenerConfig config_;
    QTcpServer* server_ = nullptr;
};

}  // namespace pos
