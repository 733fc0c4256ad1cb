// The message listener on real loopback TCP: a configured server's message
// is answered and raises the signal on the GUI thread; a long line, a silent
// peer, a peer that is not configured and any other first line get nothing
// beyond what the protocol allows.

#include "QtApp.h"

#include "sales/ui/MessageListener.h"

#include <QHostAddress>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QThread>

#include <gtest/gtest.h>

namespace pos::test {
namespace {

class MessageListener : public AppFirst, public ::testing::Test {
protected:
    TMessageListener& listen(int aReadMilliseconds = 3000)
    {
        TMessageListenerConfig config;
        config.host = "127.0.0.1";
        config.port = 0;  // any free port
        config.peers = {"127.0.0.1"};
        config.readMilliseconds = aReadMilliseconds;
        config.maxLineBytes = 32;
        listener = std::make_unique<TMessageListener>(config);
        std::string problem;
        EXPECT_TRUE(listener->Listen(problem)) << problem;
        QObject::connect(listener.get(), &TMessageListener::messageArrived, [this] {
            ++arrived;
            onGuiThread = onGuiThread && QThread::currentThread() == App().thread();
        });
        return *listener;
    }
    // A peer from aFrom sends aSend (nothing when empty); everything the
    // listener wrote until it closed, or "<open>" when it was still open
    // after aWaitMs.
    std::string talk(const QByteArray& aSend, const char* aFrom = "127.0.0.1", int aWaitMs = 4000)
    {
        QTcpSocket peer;
        EXPECT_TRUE(peer.bind(QHostAddress(QString::fromLatin1(aFrom))));
        peer.connectToHost(QHostAddress::LocalHost, listener->Port());
        EXPECT_TRUE(QTest::qWaitFor([&] { return peer.state() == QAbstractSocket::ConnectedState; }, 2000));
        if (!aSend.isEmpty()) {
            peer.write(aSend);
            peer.flush();
        }
        QByteArray got;
        const bool closed = QTest::qWaitFor(
            [&] {
                got += peer.readAll();
                return peer.state() == QAbstractSocket::UnconnectedState;
            },
            aWaitMs);
        got += peer.readAll();
        return closed ? got.toStdString() : "<open>" + got.toStdString();
    }

    std::unique_ptr<TMessageListener> listener;
    int arrived = 0;
    bool onGuiThread = true;
};

TEST(ServerMessage, BeginsWithTheServersMarkInAnyCase)
{
    EXPECT_TRUE(IsServerMessage("^M_SVR^"));
    EXPECT_TRUE(IsServerMessage("^m_Svr^NOTICE 12"));
    EXPECT_FALSE(IsServerMessage("^M_SV"));
    EXPECT_FALSE(IsServerMessage(" ^M_SVR^"));
    EXPECT_FALSE(IsServerMessage("^M_POS^REQ_OK"));
}

TEST_F(MessageListener, AConfiguredServersMessageIsAnsweredAndSignalledOnTheGuiThread)
{
    listen();
    EXPECT_EQ(talk("^m_svr^notice\r\n"), "^M_POS^CON_OK\n^M_POS^REQ_OK\n");
    EXPECT_EQ(arrived, 1);
    EXPECT_TRUE(onGuiThread);
}

TEST_F(MessageListener, AnythingElseGetsNoMessage)
{
    listen(500);
    struct Case {
        const char* name;
        QByteArray send;
        const char* from;
        std::string answer;
    };
    const std::vector<Case> cases{
        {"another first line", "HELLO\n", "127.0.0.1", "^M_POS^CON_OK\n"},
        {"a line longer than allowed", QByteArray("^M_SVR^") + QByteArray(40, 'x') + "\n", "127.0.0.1",
         "^M_POS^CON_OK\n"},
        {"a long line without its end", QByteArray("^M_SVR^") + QByteArray(200, 'x'), "127.0.0.1",
         "^M_POS^CON_OK\n"},
        {"a silent peer, closed after the time allowed", "", "127.0.0.1", "^M_POS^CON_OK\n"},
        {"half a line, never ended", "^M_SVR^", "127.0.0.1", "^M_POS^CON_OK\n"},
        {"a peer that is not configured", "^M_SVR^\n", "127.0.0.2", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(talk(c.send, c.from), c.answer) << c.name;
    EXPECT_EQ(arrived, 0);
}

TEST_F(MessageListener, AnAddressThatCannotBeBoundIsReported)
{
    TMessageListenerConfig config;
    config.host = "not-an-address";
    TMessageListener bad(config);
    std::string problem;
    EXPECT_FALSE(bad.Listen(problem));
    EXPECT_NE(problem.find("not-an-address"), std::string::npos);
}

}  // namespace
}  // namespace pos::test
