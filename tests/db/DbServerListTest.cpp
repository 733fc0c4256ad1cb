// A replicated central database: "POSIP.ini" lists several servers and the
// terminal reaches the one that takes writes. The list is read strictly (a
// list that cannot be read is refused, not half used), and a server that
// does not answer at all (a lost machine) holds the terminal no longer than
// its own connect timeout before the next one is tried. Against the cluster
// of scripts/db; a bare listening socket plays the lost machine.

#include "PgTestDatabase.h"
#include "ServerFiles.h"
#include "TempDir.h"
#include "TestOffLinePolicy.h"
#include "core/IniFile.h"
#include "core/ScriptedDialogService.h"
#include "core/Codec.h"
#include "core/FileIO.h"
#include "db/DataModule.h"
#include "db/DayLog.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace pos {
namespace {

struct ServerListCase {
    const char* host;
    const char* port;  // "" for none
    const char* servers;  // "host:port host:port", or "" when refused
};

TEST(DbServerListTest, HostsAndPortsAreReadAsOneListOrRefused)
{
    const ServerListCase cases[] = {
        {"db1", "", "db1:5432"},
        {"db1", "6432", "db1:6432"},
        {"10.0.1.11,10.0.1.12", "5432", "10.0.1.11:5432 10.0.1.12:5432"},
        {"db1, db2 ,db3", "5432, 5433,5434", "db1:5432 db2:5433 db3:5434"},
        {"db1,db2", "", "db1:5432 db2:5432"},
        {"db1,,db2", "5432", ""},
        {"db1,", "5432", ""},
        {"db1,db2", "5432,5433,5434", ""},
        {"db1,db2,db3", "5432,5433", ""},
        {"db1,db2", "5432,x", ""},
        {"db1", "70000", ""},
        {"db1", "-1", ""},
    };
    for (const ServerListCase& c : cases) {
        const std::string ini = std::string("[MAIN]\r\n") + (*c.port ? std::string("Port=") + c.port + "\r\n" : "");
        TDbLogin login;
        ReadDbServers(IniFile::fromText(ini), c.host, login);
        std::string servers;
        for (const TDbServer& s : login.servers) servers += (servers.empty() ? "" : " ") + s.host + ":" + std::to_string(s.port);
        EXPECT_EQ(servers, c.servers) << c.host << " / " << c.port;
        EXPECT_EQ(login.problem.empty(), *c.servers != '\0') << c.host << " / " << c.port << ": " << login.problem;
        if (!login.servers.empty()) {
            EXPECT_EQ(login.host, login.servers.front().host);
            EXPECT_EQ(login.port, login.servers.front().port);
        }
    }
}

// A TCP port on loopback that takes connections and never says a word.
struct SilentServer {
    SilentServer()
    {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd, 8);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
    }
    ~SilentServer() { ::close(fd); }
    int fd = -1;
    int port = 0;
};

class DbServerListServerTest : public ::testing::Test {
protected:
    DbServerListServerTest()
    {
        test::WriteServerFiles(db, dir.path());
        ctx.gsFolder = dir.path().string() + "/";
        ctx.gsServerDB = db.name();
    }
    void listServers(const std::string& aHosts, const std::string& aPorts)
    {
        IniFile posIp = IniFile::load(dir / "POSIP.ini");
        posIp.writeString("MAIN", "Port", aPorts);
        ASSERT_TRUE(posIp.save(dir / "POSIP.ini"));
        ctx.gsServerIP = aHosts;
        ASSERT_TRUE(data.DataModuleCreate(db.user()));
        TDbTimeouts timeouts;
        timeouts.connectSeconds = 1;
        data.SetTimeouts(timeouts);
    }

    test::PgTestDatabase db;
    test::TempDir dir;
    TTerminalContext ctx;
    TSqlCatalogue catalogue;
    ScriptedDialogService dialogs;
    test::TestOffLinePolicy policy;
    TfrmData data{ctx, catalogue, dialogs, policy};

    std::string log() const { return FromCp949(ReadWholeFile(DayLogPath(ctx)).value_or("")); }
};

// The first server of the list is a lost machine that does not answer: the
// terminal reaches the second within the first one's connect timeout.
TEST_F(DbServerListServerTest, ASilentFirstServerHoldsTheTerminalOnlyForItsOwnTimeout)
{
    SilentServer lost;
    listServers(db.host() + "," + db.host(), std::to_string(lost.port) + "," + std::to_string(db.port()));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(data.ConnectDB(false, true)) << (dialogs.last() ? dialogs.last()->text : "");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));
    EXPECT_FALSE(ctx.gbOffLine);
    EXPECT_EQ(test::PgTestDatabase::run(db.connect().get(),
                                        "SELECT count(*) FROM pg_stat_activity WHERE datname = '" + db.name() +
                                            "' AND usename = '" + db.user() + "'"),
              "1");
}

// A list of which no server answers leaves the terminal off line with the
// connection message; one that cannot be read is refused before any server
// is tried.
TEST_F(DbServerListServerTest, NoServerOfTheListOrAListThatCannotBeReadLeavesTheTerminalOffLine)
{
    SilentServer lost1, lost2;
    listServers("127.0.0.1,127.0.0.1", std::to_string(lost1.port) + "," + std::to_string(lost2.port));
    EXPECT_FALSE(data.ConnectDB(true, true));
    EXPECT_TRUE(ctx.gbOffLine);
    ASSERT_NE(dialogs.last(), nullptr);
    EXPECT_EQ(dialogs.last()->text.rfind("데이터베이스와 연결할 수 없습니다.", 0), 0u) << dialogs.last()->text;
    EXPECT_NE(log().find("timeout expired"), std::string::npos) << log();

    listServers(db.host() + "," + db.host(), std::to_string(db.port()) + "," + std::to_string(db.port()) + ",1");
    EXPECT_FALSE(data.ConnectDB(true, true));
    EXPECT_TRUE(ctx.gbOffLine);
    // The cashier reads Korean; the list's fault goes to the day log for
    // the people who set the terminal up.
    EXPECT_NE(log().find("gives 3 ports for 2 servers"), std::string::npos) << log();
}

}  // namespace
}  // namespace pos
