// The connection to the central database is encrypted and the terminal's
// role may use the schema but not change it. Against the cluster of
// scripts/db, which is set up as a resort's server should be: TLS on, TCP
// only over TLS, the schema owned by the owner role, the terminal's login a
// member of pos_terminal.

#include "PgTestDatabase.h"
#include "TestOffLinePolicy.h"
#include "ServerFiles.h"
#include "TempDir.h"
#include "core/Codec.h"
#include "core/FileIO.h"
#include "core/IniFile.h"
#include "core/ScriptedDialogService.h"
#include "db/DataModule.h"
#include "db/DayLog.h"
#include "db/DbPassword.h"

#include <gtest/gtest.h>
#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace pos::test {
namespace {

// ---------------------------------------------------------------------------
// The TLS settings of "POSIP.ini"

struct TlsCase {
    const char* name;
    const char* ini;  // section "MAIN"
    const char* mode;
    const char* rootCert;  // "" for none; a relative one is under /pos
    bool refused;
    bool unchecked = false;
};

class ReadDbTlsTest : public ::testing::TestWithParam<TlsCase> {};

TEST_P(ReadDbTlsTest, EncryptedAndCheckedUnlessUncheckedIsAcceptedOnPurpose)
{
    const TlsCase& c = GetParam();
    const TDbTls tls = ReadDbTls(IniFile::fromText(std::string("[MAIN]\r\n") + c.ini), "/pos/");
    EXPECT_EQ(tls.problem.empty(), !c.refused) << tls.problem;
    if (!c.refused) {
        EXPECT_EQ(tls.mode, c.mode);
    }
    EXPECT_EQ(tls.rootCert, c.rootCert);
    EXPECT_EQ(tls.unchecked, c.unchecked);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, ReadDbTlsTest,
    ::testing::Values(
        TlsCase{"NothingGivenChecksNothingAndIsRefused", "Host=db\r\n", "", "", true},
        TlsCase{"UncheckedAcceptedOnPurpose", "AcceptUncheckedServer=Y\r\n", "require", "", false, true},
        TlsCase{"UncheckedAcceptedInAnyCase", "acceptuncheckedserver = y\r\n", "require", "", false, true},
        TlsCase{"AnythingButYAcceptsNothing", "AcceptUncheckedServer=N\r\n", "", "", true},
        TlsCase{"RootCertAloneVerifiesTheName", "SSLRootCert=certs/ca.crt\r\n", "verify-full", "/pos/certs/ca.crt", false},
        TlsCase{"RootCertWinsOverTheAcceptance", "SSLRootCert=ca.crt\r\nAcceptUncheckedServer=Y\r\n", "verify-full",
                "/pos/ca.crt", false},
        TlsCase{"AbsoluteRootCert", "SSLMode=verify-ca\r\nSSLRootCert=/etc/resort/ca.pem\r\n", "verify-ca",
                "/etc/resort/ca.pem", false},
        TlsCase{"CheckedModeWithLibpqsDefaultCa", "sslmode = Verify-Full\r\n", "verify-full", "", false},
        TlsCase{"RequireIsUncheckedEvenWithRootCert", "SSLMode=require\r\nSSLRootCert=ca.crt\r\n", "", "/pos/ca.crt",
                true},
        TlsCase{"RequireAcceptedOnPurpose", "SSLMode=require\r\nAcceptUncheckedServer=Y\r\n", "require", "", false,
                true},
        TlsCase{"Disable", "SSLMode=disable\r\nAcceptUncheckedServer=Y\r\n", "", "", true},
        TlsCase{"PreferMayFallBack", "SSLMode=prefer\r\n", "", "", true},
        TlsCase{"Allow", "SSLMode=allow\r\n", "", "", true},
        TlsCase{"Unknown", "SSLMode=yes\r\n", "", "", true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The server

std::string sqlState(const PGresult* aResult)
{
    const char* state = PQresultErrorField(aResult, PG_DIAG_SQLSTATE);
    return state ? state : "";
}

TEST(DbTlsServerTest, TheTerminalsRoleIsRefusedInClearTextAndServedOverTls)
{
    PgTestDatabase db;
    const PgConnHandle clear = db.tryConnectAsTerminal("disable");
    EXPECT_EQ(PQstatus(clear.get()), CONNECTION_BAD);
    EXPECT_NE(std::string(PQerrorMessage(clear.get())).find("no encryption"), std::string::npos)
        << PQerrorMessage(clear.get());

    const PgConnHandle tls = db.tryConnectAsTerminal(db.sslMode());
    ASSERT_EQ(PQstatus(tls.get()), CONNECTION_OK) << PQerrorMessage(tls.get());
    EXPECT_EQ(PgTestDatabase::run(tls.get(), "SELECT ssl::text FROM pg_stat_ssl WHERE pid = pg_backend_pid()"), "true");
}

// The data module as the program makes it: "POSIP.ini" of its folder.
class TerminalTlsTest : public ::testing::Test {
protected:
    TerminalTlsTest()
    {
        ctx.gsFolder = dir.path().string() + "/";
        ctx.gsToday = "20240105";
        ctx.gsServerIP = db.host();
        ctx.gsServerDB = db.name();
        EXPECT_TRUE(WriteDBPassword(dir / "ZoUpdate.ini", db.password()));
        catalogue.LoadFromText("[TEST-Ssl]\r\nSELECT ssl::text FROM pg_stat_ssl WHERE pid = pg_backend_pid()\r\n");
    }

    // POSIP.ini with the server's address and aTls lines in section MAIN;
    // true when the data module then connects.
    bool connectWith(const std::string& aTls, int aPort = 0)
    {
        EXPECT_TRUE(WriteFileAtomically(dir / "POSIP.ini",
                                        "[MAIN]\r\nPort=" + std::to_string(aPort ? aPort : db.port()) + "\r\n" + aTls));
        data = std::make_unique<TfrmData>(ctx, catalogue, dialogs, offLinePolicy);
        EXPECT_TRUE(data->DataModuleCreate(db.user()));
        ctx.gbOffLine = false;
        dialogs.clear();
        return data->ConnectDB(true, false);
    }

    std::string sslInUse()
    {
        TDbQuery query(*data);
        query.SetSQL("TEST-Ssl");
        EXPECT_TRUE(query.Open()) << LogText(query.Error());
        return query.Eof() ? std::string() : query.AsString(0);
    }

    std::string log() const { return FromCp949(ReadWholeFile(DayLogPath(ctx)).value_or("")); }

    PgTestDatabase db;
    TempDir dir;
    TTerminalContext ctx;
    TSqlCatalogue catalogue;
    ScriptedDialogService dialogs;
    TestOffLinePolicy offLinePolicy;
    std::unique_ptr<TfrmData> data;
};

TEST_F(TerminalTlsTest, ChecksTheServerAgainstARootCertificateBesideTheProgram)
{
    std::filesystem::create_directories(dir / "certs");
    std::filesystem::copy_file(db.sslRootCert(), dir / "certs" / "ca.crt");
    // Relative to the program folder, not to the current folder.
    ASSERT_TRUE(connectWith("SSLRootCert=certs/ca.crt\r\n")) << log();
    EXPECT_EQ(data->Login().tls.mode, "verify-full");
    EXPECT_EQ(sslInUse(), "true");

    // A root certificate that is not there is not skipped.
    EXPECT_FALSE(connectWith("SSLMode=verify-ca\r\nSSLRootCert=certs/other.crt\r\n"));
    EXPECT_TRUE(ctx.gbOffLine);
    EXPECT_NE(log().find("other.crt"), std::string::npos) << log();
}

// A CA of the test's own, which signed nothing the server has: the server's
// certificate does not chain to it.
std::filesystem::path MakeForeignCa(const std::filesystem::path& aFolder)
{
    const std::filesystem::path cert = aFolder / "foreign-ca.crt";
    const std::string command = "openssl req -x509 -new -nodes -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 "
                                "-days 2 -subj '/CN=not the resort CA' -keyout '" +
                                (aFolder / "foreign-ca.key").string() + "' -out '" + cert.string() + "' 2>/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return cert;
}

TEST_F(TerminalTlsTest, AServerTheConfiguredCaDidNotSignIsRefused)
{
    const std::filesystem::path foreign = MakeForeignCa(dir.path());
    for (const char* mode : {"", "SSLMode=verify-ca\r\n"}) {
        EXPECT_FALSE(connectWith(std::string(mode) + "SSLRootCert=" + foreign.string() + "\r\n")) << mode;
        EXPECT_TRUE(ctx.gbOffLine) << mode;
        ASSERT_EQ(dialogs.shown.size(), 1u) << mode;
        EXPECT_EQ(dialogs.shown[0].text.rfind("데이터베이스와 연결할 수 없습니다.\r", 0), 0u) << dialogs.shown[0].text;
        EXPECT_NE(log().find("certificate verify failed"), std::string::npos) << log();
    }
    // The terminal's role never got as far as a session.
    EXPECT_EQ(db.query("SELECT count(*) FROM pg_stat_activity WHERE usename = '" + db.user() + "' AND datname = '" +
                       db.name() + "'"),
              "0");
}

TEST_F(TerminalTlsTest, WithoutACaTheTerminalConnectsOnlyWhenToldToAcceptAnUncheckedServer)
{
    EXPECT_FALSE(connectWith(""));
    EXPECT_TRUE(ctx.gbOffLine);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(log().find("AcceptUncheckedServer=Y"), std::string::npos) << log();
    EXPECT_NE(log().find("IZD000-ConnectDB]\r\nPOSIP.ini names no SSLRootCert"), std::string::npos) << log();
    EXPECT_EQ(db.query("SELECT count(*) FROM pg_stat_activity WHERE usename = '" + db.user() + "' AND datname = '" +
                       db.name() + "'"),
              "0");
    EXPECT_EQ(log().find("without checking"), std::string::npos) << log();

    ASSERT_TRUE(connectWith("AcceptUncheckedServer=Y\r\n")) << log();
    EXPECT_EQ(data->Login().tls.mode, "require");
    EXPECT_EQ(sslInUse(), "true");
    // ... and says so in its day log at every connection.
    EXPECT_NE(log().find("IZD000-ConnectDB]\r\nconnected without checking the server's certificate"), std::string::npos)
        << log();
}

// A CA and a server certificate it signed for 127.0.0.1, for a server of
// the test's own.
struct TestServerCertificate {
    std::filesystem::path ca, cert, key;
};
TestServerCertificate MakeServerCertificate(const std::filesystem::path& aFolder)
{
    TestServerCertificate made{aFolder / "test-ca.crt", aFolder / "test-server.crt", aFolder / "test-server.key"};
    const std::string folder = "'" + aFolder.string() + "'";
    const std::string script =
        "cd " + folder + " && "
        "openssl req -x509 -new -nodes -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -days 2 "
        "-subj '/CN=test CA' -addext basicConstraints=critical,CA:TRUE -keyout test-ca.key -out test-ca.crt && "
        "openssl req -new -nodes -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -subj /CN=127.0.0.1 "
        "-keyout test-server.key -out test-server.csr && "
        "printf 'subjectAltName=IP:127.0.0.1\\nextendedKeyUsage=serverAuth\\n' > test-server.ext && "
        "openssl x509 -req -in test-server.csr -CA test-ca.crt -CAkey test-ca.key -CAcreateserial -days 2 "
        "-extfile test-server.ext -out test-server.crt";
    EXPECT_EQ(std::system(("(" + script + ") >/dev/null 2>&1").c_str()), 0) << script;
    return made;
}

// A server that speaks TLS and then asks for the password the old way (in
// clear, or as MD5), and keeps what the client sends after that request.
class PasswordAskingServer {
public:
    PasswordAskingServer(const TestServerCertificate& aCert, std::int32_t aAuthRequest) : request_(aAuthRequest)
    {
        ctx_ = SSL_CTX_new(TLS_server_method());
        EXPECT_EQ(SSL_CTX_use_certificate_chain_file(ctx_, aCert.cert.c_str()), 1);
        EXPECT_EQ(SSL_CTX_use_PrivateKey_file(ctx_, aCert.key.c_str(), SSL_FILETYPE_PEM), 1);
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        EXPECT_EQ(::listen(listener_, 1), 0);
        socklen_t len = sizeof addr;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { serveOne(); });
    }
    ~PasswordAskingServer()
    {
        ::shutdown(listener_, SHUT_RDWR);
        wait();
        ::close(listener_);
        SSL_CTX_free(ctx_);
    }

    int port() const { return port_; }
    // After the client is done: whether the request went out, and what came back.
    void wait() { if (thread_.joinable()) thread_.join(); }
    bool asked() const { return asked_; }
    const std::string& answer() const { return answer_; }

private:
    static void putInt(std::string& aOut, std::int32_t aValue)
    {
        const std::uint32_t n = htonl(static_cast<std::uint32_t>(aValue));
        aOut.append(reinterpret_cast<const char*>(&n), 4);
    }

    void serveOne()
    {
        pollfd fd{listener_, POLLIN, 0};
        if (::poll(&fd, 1, 10000) != 1) return;
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) return;
        timeval timeout{3, 0};
        ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        char sslRequest[8];
        if (::recv(client, sslRequest, 8, MSG_WAITALL) == 8 && ::send(client, "S", 1, 0) == 1) {
            SSL* ssl = SSL_new(ctx_);
            SSL_set_fd(ssl, client);
            if (SSL_accept(ssl) == 1) talk(ssl);
            SSL_free(ssl);
        }
        ::close(client);
    }

    void talk(SSL* aSsl)
    {
        std::uint32_t length = 0;  // the start-up packet, read and dropped
        if (SSL_read(aSsl, &length, 4) != 4) return;
        std::string startup(ntohl(length) - 4, '\0');
        if (SSL_read(aSsl, startup.data(), static_cast<int>(startup.size())) <= 0) return;
        std::string request = "R";
        putInt(request, request_ == 5 ? 12 : 8);
        putInt(request, request_);
        if (request_ == 5) request += "salt";
        asked_ = SSL_write(aSsl, request.data(), static_cast<int>(request.size())) == static_cast<int>(request.size());
        char buffer[512];
        for (int n; (n = SSL_read(aSsl, buffer, sizeof buffer)) > 0;) answer_.append(buffer, static_cast<std::size_t>(n));
    }

    std::int32_t request_;
    SSL_CTX* ctx_ = nullptr;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    bool asked_ = false;
    std::string answer_;
};

// Whatever the terminal accepts as the server, it sends its password only
// through SCRAM bound to the TLS channel: a server that asks for it in clear
// or as MD5 gets nothing.
TEST_F(TerminalTlsTest, AServerThatAsksForThePasswordTheOldWayGetsNothing)
{
    const TestServerCertificate cert = MakeServerCertificate(dir.path());
    EXPECT_TRUE(WriteDBPassword(dir / "ZoUpdate.ini", "db-secret-1234"));
    for (const std::int32_t request : {3 /* clear text */, 5 /* MD5 */}) {
        for (const std::string& tls : {"SSLRootCert=" + cert.ca.string() + "\r\n", std::string("AcceptUncheckedServer=Y\r\n")}) {
            PasswordAskingServer server(cert, request);
            EXPECT_FALSE(connectWith(tls, server.port())) << request << " " << tls;
            server.wait();
            EXPECT_TRUE(server.asked()) << "the TLS session was not made: " << log();
            EXPECT_EQ(server.answer().find('p'), std::string::npos) << request << " " << tls;  // no password message
            EXPECT_EQ(server.answer().find("db-secret-1234"), std::string::npos);
            ASSERT_EQ(dialogs.shown.size(), 1u);
            EXPECT_NE(log().find("channel binding"), std::string::npos) << log();
        }
    }
}

TEST_F(TerminalTlsTest, AClearTextModeIsRefusedWithoutAskingTheServer)
{
    EXPECT_FALSE(connectWith("SSLMode=disable\r\n"));
    EXPECT_TRUE(ctx.gbOffLine);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text.rfind("데이터베이스와 연결할 수 없습니다.\r", 0), 0u);
    EXPECT_NE(log().find("IZD000-ConnectDB]\r\nSSLMode \"disable\""), std::string::npos) << log();
    // The server never saw the terminal's role.
    EXPECT_EQ(db.query("SELECT count(*) FROM pg_stat_activity WHERE usename = '" + db.user() + "' AND datname = '" + db.name() + "'"), "0");
}

// The server's own log: a refused row is not written out. The cluster of
// scripts/db keeps its log beside the folder of its CA ("server.log").
TEST(DbServerLogTest, ARefusedRowDoesNotReachTheServersLog)
{
    PgTestDatabase db;
    const std::filesystem::path serverLog =
        std::filesystem::path(db.sslRootCert()).parent_path().parent_path() / "server.log";
    const auto before = ReadWholeFile(serverLog);
    if (!before) GTEST_SKIP() << "the server's log is not readable here: " << serverLog;

    const PgConnHandle conn = db.tryConnectAsTerminal(db.sslMode());
    ASSERT_EQ(PQstatus(conn.get()), CONNECTION_OK) << PQerrorMessage(conn.get());
    // A payment row with a card number and a pay code the table refuses,
    // its values bound as the terminal binds them.
    const char* const values[] = {"card", "4111119876541111"};
    const PgResultHandle result(PQexecParams(
        conn.get(),
        "INSERT INTO pay (sale_date, upjang_code, pos_no, bill_no, pay_yn, pay_code, pay_seq, amt, detail1) "
        "VALUES ('20240105', '3101', '01', '0001', 'Y', $1, 1, 5000, $2)",
        2, nullptr, values, nullptr, nullptr, 0));
    ASSERT_EQ(sqlState(result.get()), "23514");

    const std::string logged = ReadWholeFile(serverLog).value_or("").substr(before->size());
    EXPECT_NE(logged.find("pay_pay_code_check"), std::string::npos) << logged;  // the failure is logged ...
    EXPECT_EQ(logged.find("4111119876541111"), std::string::npos) << logged;    // ... without the row
    EXPECT_EQ(logged.find("Failing row"), std::string::npos) << logged;
}

// ---------------------------------------------------------------------------
// The terminal's role: rows yes, schema no

class TerminalRoleTest : public ::testing::Test {
protected:
    TerminalRoleTest() : conn(db.tryConnectAsTerminal(db.sslMode()))
    {
        EXPECT_EQ(PQstatus(conn.get()), CONNECTION_OK) << PQerrorMessage(conn.get());
    }

    // The SQLSTATE of aSql run as the terminal's role ("" when it ran).
    std::string refusal(const std::string& aSql)
    {
        PgResultHandle result(PQexec(conn.get(), aSql.c_str()));
        const ExecStatusType status = PQresultStatus(result.get());
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return {};
        return sqlState(result.get());
    }
    std::string asTerminal(const std::string& aSql) { return PgTestDatabase::run(conn.get(), aSql); }

    PgTestDatabase db;
    PgConnHandle conn;
};

TEST_F(TerminalRoleTest, CannotCreateDropOrChangeTables)
{
    const char* const statements[] = {
        "CREATE TABLE terminal_table (a integer)",
        "DROP TABLE cashier",
        "ALTER TABLE cashier ADD COLUMN note text",
        "TRUNCATE pay",
        "CREATE FUNCTION terminal_function() RETURNS integer LANGUAGE sql AS 'SELECT 1'",
        "CREATE SCHEMA terminal_schema",
        "SELECT * FROM schema_version",
    };
    for (const char* sql : statements) EXPECT_EQ(refusal(sql), "42501") << sql;  // insufficient privilege

    EXPECT_EQ(asTerminal("SELECT has_schema_privilege('public', 'CREATE')::text"), "false");
    EXPECT_EQ(asTerminal("SELECT has_database_privilege(current_database(), 'CREATE')::text"), "false");
    EXPECT_EQ(asTerminal("SELECT rolcreatedb::text FROM pg_roles WHERE rolname = current_user"), "false");
    EXPECT_EQ(asTerminal("SELECT count(*) FROM pg_class c JOIN pg_roles r ON r.oid = c.relowner "
                         "WHERE r.rolname = current_user"),
              "0");
}

TEST_F(TerminalRoleTest, UsesEveryTableAndProcedure)
{
    // Tables and views of the schema, by oid (a name alone may be looked up
    // in another schema before the filter applies).
    const std::string relations = "FROM pg_class c WHERE c.relnamespace = 'public'::regnamespace AND c.relkind IN "
                                  "('r', 'v', 'p') AND c.relname <> 'schema_version'";
    // All rows, but for the writes that are guarded (below). The card
    // approvals' card numbers are written but never read back by the
    // terminals: that table's columns are granted one by one
    // (CardNumberStorageTest).
    EXPECT_EQ(asTerminal("SELECT string_agg(c.relname, ', ' ORDER BY c.relname) " + relations +
                         " AND c.relname <> 'card_approval'"
                         " AND NOT (has_table_privilege(c.oid, 'SELECT') AND has_table_privilege(c.oid, 'INSERT') "
                         "AND has_table_privilege(c.oid, 'UPDATE') AND has_table_privilege(c.oid, 'DELETE'))"),
              "cashier, cashier_close, cashier_password_change, close_counter, day_close, member, member_identity, pos_close");
    EXPECT_EQ(asTerminal("SELECT string_agg(c.relname, ', ') " + relations +
                         " AND has_table_privilege(c.oid, 'TRUNCATE, REFERENCES, TRIGGER')"),
              "");
    EXPECT_GT(std::stoi(asTerminal("SELECT count(*) " + relations)), 20);
    EXPECT_EQ(asTerminal("SELECT string_agg(p.oid::regprocedure::text, ', ') FROM pg_proc p "
                         "WHERE p.pronamespace = 'public'::regnamespace AND NOT has_function_privilege(p.oid, 'EXECUTE')"),
              "");
    EXPECT_EQ(asTerminal("SELECT count(*) FROM pg_proc WHERE proname IN ('pr_iai010_01', 'pr_kei010_99', 'pr_dci030_02')"),
              "3");
}

// What a later migration adds is usable by the terminals without a grant of
// its own (the owner's default privileges, carried into every copy of the
// template).
TEST_F(TerminalRoleTest, TablesAndSequencesTheOwnerAddsLaterAreUsable)
{
    db.query("CREATE TABLE later_table (id bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, note text)");
    db.query("CREATE SEQUENCE later_seq");
    db.query("CREATE VIEW later_view AS SELECT id FROM later_table");

    EXPECT_EQ(refusal("INSERT INTO later_table (note) VALUES ('one')"), "");
    EXPECT_EQ(refusal("UPDATE later_table SET note = 'two'"), "");
    EXPECT_EQ(asTerminal("SELECT note FROM later_table"), "two");
    EXPECT_EQ(asTerminal("SELECT count(*) FROM later_view"), "1");
    EXPECT_EQ(asTerminal("SELECT nextval('later_seq')"), "1");
    EXPECT_EQ(refusal("DELETE FROM later_table"), "");
    EXPECT_EQ(refusal("DROP TABLE later_table CASCADE"), "42501");
}

// ---------------------------------------------------------------------------
// The terminal's role: the guarded writes

struct Refusal {
    const char* sql;
    const char* sqlState;  // "" when the terminal may run it
};

class TerminalGuardTest : public TerminalRoleTest {
protected:
    void expectRefusals(const std::vector<Refusal>& aCases)
    {
        for (const Refusal& c : aCases) EXPECT_EQ(refusal(c.sql), c.sqlState) << c.sql;
    }
};

// A cashier's password changes only with the cashier's current password.
TEST_F(TerminalGuardTest, APasswordChangesOnlyWithTheCashiersCurrentPassword)
{
    // Passwords in clear are hashed by the server (bcrypt); 1003 changed
    // theirs on a terminal of an older version (yescrypt).
    db.query("INSERT INTO cashier (emp_no, emp_name, password) VALUES ('1001', 'Kim', 'secret-1001'), "
             "('1002', 'Lee', 'secret-1002'), "
             "('1003', 'Park', '$y$j9T$MRPmAmE2Ycnxw2vtbzeO21$uZsD3EIPIGRIzFGBBbqn99ZFtMBjv6OQdKNsoFQnRG9')");
    const std::string lee = db.query("SELECT password FROM cashier WHERE emp_no = '1002'");
    // bcrypt as the terminal makes it
    const std::string next = db.query("SELECT crypt('next-1001', gen_salt('bf', 10))");

    expectRefusals({
        {"UPDATE cashier SET password = 'mine' WHERE emp_no = '1002'", "42501"},
        {"UPDATE cashier SET admin_yn = 'Y' WHERE emp_no = '1001'", "42501"},
        {"INSERT INTO cashier (emp_no, emp_name, password) VALUES ('9999', 'Nobody', 'x')", "42501"},
        {"DELETE FROM cashier WHERE emp_no = '1002'", "42501"},
        {"INSERT INTO cashier_password_change (emp_no, ip) VALUES ('1002', 'x')", "42501"},
        {"DELETE FROM cashier_password_change", "42501"},
        // the function wants the current password, right
        {"SELECT change_cashier_password('1002', 'secret-1001', 'mine', 'x')", "28P01"},
        {"SELECT change_cashier_password('1002', '', 'mine', 'x')", "28P01"},
        {"SELECT change_cashier_password('1002', NULL, 'mine', 'x')", "28P01"},
        // a hash the server cannot check opens nothing (a manager resets it)
        {"SELECT change_cashier_password('1003', 'anything', 'mine', 'x')", "28P01"},
        // the sign-on date is the terminal's to write
        {"UPDATE cashier SET last_login_date = '20240105' WHERE emp_no = '1001'", ""},
    });
    EXPECT_EQ(db.query("SELECT password FROM cashier WHERE emp_no = '1002'"), lee);
    EXPECT_EQ(db.query("SELECT count(*) FROM cashier_password_change"), "0");

    // The terminal's own statement, as the login runs it.
    EXPECT_EQ(asTerminal("SELECT c.remain_day::text FROM change_cashier_password('1001', 'secret-1001', '" + next +
                         "', '10.0.0.7') AS c (remain_day) WHERE c.remain_day IS NOT NULL"),
              "90");
    EXPECT_EQ(db.query("SELECT password FROM cashier WHERE emp_no = '1001'"), next);
    EXPECT_EQ(db.query("SELECT emp_no || ' ' || ip FROM cashier_password_change"), "1001 10.0.0.7");
    // The hash the terminal made is one the server checks next time.
    EXPECT_EQ(refusal("SELECT change_cashier_password('1001', 'next-1001', 'later', 'x')"), "");
    // An unknown cashier changes nothing.
    EXPECT_EQ(asTerminal("SELECT coalesce(change_cashier_password('4242', 'x', 'y', 'z')::text, 'none')"), "none");
}

// Rows of a bill are not written for a day that is closed for the outlet or
// the POS; a bill queued off line before the close still arrives.
TEST_F(TerminalGuardTest, NoBillRowsAreWrittenForAClosedDay)
{
    const std::string sale = "INSERT INTO sale (sale_date, upjang_code, pos_no, bill_no, bill_seq, sale_yn, menu_code, "
                             "offline_at) VALUES ";
    const std::string pay = "INSERT INTO pay (sale_date, upjang_code, pos_no, bill_no, pay_yn, pay_code, pay_seq, amt) "
                            "VALUES ";
    // Stored before the close: POS 3101-01 of 5 January and outlet 3102.
    db.query(sale + "('20240105', '3101', '01', '0001', 1, 'Y', '10000001', NULL), "
                    "('20240105', '3102', '01', '0001', 1, 'Y', '10000001', NULL)");
    db.query("INSERT INTO pos_close (sale_date, upjang_code, pos_no, closed_at) "
             "VALUES ('20240105', '3101', '01', '2024-01-05 23:00:00+09')");
    db.query("INSERT INTO day_close (sale_date, upjang_code, closed_at) VALUES ('20240105', '3102', '2024-01-05 23:30:00+09')");

    expectRefusals({
        {(sale + "('20240105', '3101', '01', '0002', 1, 'Y', '10000001', NULL)").c_str(), "55000"},
        {(sale + "('20240105', '3102', '07', '0002', 1, 'Y', '10000001', NULL)").c_str(), "55000"},
        {(pay + "('20240105', '3101', '01', '0002', 'Y', '10', 1, 5000)").c_str(), "55000"},
        {"UPDATE sale SET sale_yn = '*' WHERE sale_date = '20240105' AND upjang_code = '3101'", "55000"},
        {"UPDATE sale SET sale_date = '20240106' WHERE upjang_code = '3102'", "55000"},
        {"DELETE FROM sale WHERE upjang_code = '3101'", "55000"},
        // queued off line after the close: refused like any other late row
        {(sale + "('20240105', '3101', '01', '0003', 1, 'Y', '10000001', '20240105230001')").c_str(), "55000"},
        // queued off line before the close: the guest paid, the bill is taken
        {(sale + "('20240105', '3101', '01', '0004', 1, 'Y', '10000001', '20240105225959')").c_str(), ""},
        {(sale + "('20240105', '3102', '03', '0004', 1, 'Y', '10000001', '20240105233000')").c_str(), ""},
        // another POS of the outlet, the next day, another outlet: open
        {(sale + "('20240105', '3101', '02', '0001', 1, 'Y', '10000001', NULL)").c_str(), ""},
        {(sale + "('20240106', '3101', '01', '0001', 1, 'Y', '10000001', NULL)").c_str(), ""},
        {(pay + "('20240105', '3103', '01', '0001', 'Y', '10', 1, 5000)").c_str(), ""},
        // a cash receipt issued afterwards changes no figure of the day
        {"INSERT INTO cash_receipt (sale_date, upjang_code, pos_no, bill_no, cash_yn, cash_seq, sale_kind) "
         "VALUES ('20240105', '3101', '01', '0001', 'Y', 1, 'Y')",
         ""},
    });
    EXPECT_EQ(db.query("SELECT string_agg(upjang_code || pos_no || bill_no || sale_yn, ' ' ORDER BY 1) FROM sale "
                       "WHERE sale_date = '20240105'"),
              "3101010001Y 3101010004Y 3101020001Y 3102010001Y 3102030004Y");
}

// A member's resident number reaches the terminals as far as the age rule
// needs it (the first seven characters), never in full.
TEST_F(TerminalGuardTest, ResidentNumbersReachTheTerminalMaskedOnly)
{
    db.query("INSERT INTO member_code VALUES ('11', 'full member', 'Y')");
    db.query("INSERT INTO member (member_no, member_name, id_no, member_code, guest_type) VALUES "
             "('1012345600', 'Han', '8506152000003', '11', '010'), ('1012345700', 'Kang', '', '11', '010')");
    // The member office updates a number later: the full one is kept, apart.
    db.query("UPDATE member SET id_no = '1101054000001' WHERE member_no = '1012345700'");
    EXPECT_EQ(db.query("SELECT string_agg(member_no || ' ' || id_no, ', ' ORDER BY 1) FROM member_identity"),
              "1012345600 8506152000003, 1012345700 1101054000001");

    EXPECT_EQ(asTerminal("SELECT string_agg(id_no, ', ' ORDER BY member_no) FROM member"),
              "8506152******, 1101054******");
    // The discount registration, run by the terminal, reads the member and
    // copies what the terminal may see.
    EXPECT_EQ(refusal("SELECT * FROM PR_IAI010_01('20240105', '3101', '01', '1012345600', 'Y', 'N')"), "");
    EXPECT_EQ(asTerminal("SELECT count(*) FROM dc_member_work WHERE id_no = '8506152000003'"), "0");
    expectRefusals({
        {"SELECT * FROM member_identity", "42501"},
        {"UPDATE member SET id_no = '8506152000003'", "42501"},
        {"INSERT INTO member (member_no, member_name) VALUES ('1', 'x')", "42501"},
        {"DELETE FROM member", "42501"},
    });
}

TEST_F(TerminalGuardTest, ClosesAreNeverDeletedNorMoved)
{
    db.query("INSERT INTO pos_close (sale_date, upjang_code, pos_no) VALUES ('20240105', '3101', '01')");
    db.query("INSERT INTO day_close (sale_date, upjang_code) VALUES ('20240105', '3101')");
    db.query("INSERT INTO cashier_close (sale_date, upjang_code, pos_no, emp_no, close_no) "
             "VALUES ('20240105', '3101', '01', '1001', 1)");
    db.query("SELECT next_close_no('20240105', '3101', 'pos')");

    expectRefusals({
        {"DELETE FROM pos_close", "42501"},
        {"DELETE FROM day_close", "42501"},
        {"DELETE FROM cashier_close", "42501"},
        {"DELETE FROM close_counter", "42501"},
        {"UPDATE pos_close SET sale_date = '20240104'", "42501"},
        {"UPDATE day_close SET upjang_code = '3109'", "42501"},
        {"UPDATE cashier_close SET close_no = 7", "42501"},
        {"UPDATE close_counter SET kind = 'cashier'", "42501"},
        // a POS close run again keeps its key
        {"UPDATE pos_close SET close_no = close_no + 1, emp_no = '1001'", ""},
        {"SELECT next_close_no('20240105', '3101', 'pos')", ""},
    });
    EXPECT_EQ(db.query("SELECT count(*) FROM pos_close") + db.query("SELECT count(*) FROM day_close") +
                  db.query("SELECT count(*) FROM cashier_close"),
              "111");
    EXPECT_EQ(db.query("SELECT sale_date || close_no FROM pos_close"), "202401052");
}

}  // namespace
}  // namespace pos::test
