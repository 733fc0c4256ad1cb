// The data module against a real PostgreSQL server: each test gets a fresh
// database from the migrated template and a terminal wired to it (its own
// program folder with "POSIP.ini" and a scrambled password in "ZoUpdate.ini",
// the shipped catalogue plus a few statements of the tests, scripted dialogs).

#include "PgTestDatabase.h"
#include "ServerFiles.h"
#include "TempDir.h"
#include "TestOffLinePolicy.h"
#include "core/Codec.h"
#include "core/FileIO.h"
#include "core/ScriptedDialogService.h"
#include "db/DataModule.h"
#include "db/DayLog.h"
#include "db/DbPassword.h"
#include "db/DbWork.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace pos::test {
namespace {

const char* const kTestStatements =
    "[TEST-Sleep]\r\n"
    "SELECT pg_sleep(:P0::float8)\r\n"
    "[TEST-Echo]\r\n"
    "SELECT :P1::text, :P0::text, :P1::text, :P0::text IS NULL, :P10::text, ':P0 stays', 7::text\r\n"
    "[TEST-Session]\r\n"
    "SELECT current_setting('TimeZone'), current_setting('DateStyle'), current_setting('client_encoding')\r\n"
    "[TEST-UndefinedTable]\r\n"
    "SELECT * FROM no_such_table\r\n"
    "[TEST-Blank]\r\n"
    "\r\n"
    "[TEST-AddDayClose]\r\n"
    "INSERT INTO day_close (sale_date, upjang_code) VALUES (:P0, :P1)\r\n"
    "[TEST-AddCard]\r\n"
    "INSERT INTO test_card (card_no) VALUES (:P0)\r\n";

class ServerTest : public ::testing::Test {
protected:
    ServerTest()
    {
        ctx.gsFolder = dir.path().string() + "/";
        // The date matches the rows the closing and cashier tests insert, so the module's checks
        // for "today" find them.
        ctx.gsToday = "20240105";
        ctx.gsMasterUpjangCode = "1001";
        // The outlet name is the one the held-outlet notice kMsgHeld quotes.
        ctx.gsMasterUpjangName = "본관 식당";
        ctx.gsMasterPosNo = "01";
        ctx.gsCashier = "C01";
        ctx.gsServerIP = db.host();
        ctx.gsServerDB = db.name();
        // Runs after gsServerIP and gsServerDB are set and before makeData, so the module created
        // below finds its program folder already written.
        WriteServerFiles(db, dir.path());
        LoadShippedCatalogue(catalogue, kTestStatements);
        // The module is given ctx, the catalogue, the dialogs and the policy, and its callback
        // captures this; declaring data last makes it the first member destroyed.
        data = makeData();
    }

    // Each call builds a module from the current ctx and program folder, so a test that changes
    // them calls this again to start over; EXPECT rather than ASSERT because the function returns
    // a value.
    std::unique_ptr<TfrmData> makeData()
    {
        auto made = std::make_unique<TfrmData>(ctx, catalogue, dialogs, offLinePolicy);
        // Records every on-line change as its off-line flag, so a test can check both order and
        // count, e.g. {true, false} for a loss followed by a reconnection.
        made->ConnectOnLineChanged([this](bool aOffLine) { notified.push_back(aOffLine); });
        EXPECT_TRUE(made->DataModuleCreate(db.user()));
        return made;
    }

    std::string log() const
    {
        // No day log file yet reads as an empty string; the file's CP949 bytes are converted
        // before any search.
        const auto bytes = ReadWholeFile(DayLogPath(ctx));
        return bytes ? FromCp949(*bytes) : std::string();
    }

    std::vector<std::string> shownTexts() const
    {
        std::vector<std::string> texts;
        // Texts in the order shown, across every dialog since the last clear.
        for (const auto& shown : dialogs.shown) texts.push_back(shown.text);
        return texts;
    }

    PgTestDatabase db;
    TempDir dir;
    TTerminalContext ctx;
    TSqlCatalogue catalogue;
    ScriptedDialogService dialogs;
    TestOffLinePolicy offLinePolicy;
    std::vector<bool> notified;
    std::unique_ptr<TfrmData> data;
};


const char* const kMsgBadLogin =
    "DB 사용자 또는 비밀번호가 틀립니다.\r시스템을 껐다 켜시고, 같은 문제가 발생할 경우\r전산팀에 문의하십시오.";
const char* const kMsgTooMany = "현재 너무 많은 사용자가 사용 중이므로 연결할 수 없습니다.\r잠시 후 다시 시도하십시오.";
const char* const kMsgCannotConnect =
    "데이터베이스와 연결할 수 없습니다.\r네트워크와 서버 상태를 확인하시고,\r같은 문제가 계속되면 전산팀에 문의하십시오.";
const char* const kMsgFatal = "데이터 베이스에 치명적인 문제가 발생했습니다.\r현재 작업을 취소하고 시스템을 껏다 켜십시오.";
const char* const kMsgRetry = "지금 On Line을 다시 시도할까요?\r[예] : On Line 시도, [아니요] : 시스템 종료";
const char* const kMsgHeld = "Off Line 상태입니다.\r본관 식당은(는) Off Line시 판매를 할 수 없습니다.";

// Terminates the data module's backend as soon as it runs a statement.
std::thread terminateWhenActive(const PgTestDatabase& aDb, int aPid)
{
    // aDb is captured by reference, so the caller must join before the database goes away. The
    // thread uses its own connection and polls every 10 ms, at most 1000 times (about 10 s), until
    // the given backend is running a statement, then terminates it. Exceptions become test
    // failures instead of escaping the thread, where they would end the process.
    return std::thread([&aDb, aPid] {
        try {
            PgConnHandle conn = aDb.connect();
            const std::string active =
                "SELECT count(*) FROM pg_stat_activity WHERE state = 'active' AND pid = " + std::to_string(aPid);
            for (int i = 0; i < 1000; ++i) {
                if (PgTestDatabase::run(conn.get(), active) == "1") {
                    PgTestDatabase::run(conn.get(), "SELECT pg_terminate_backend(" + std::to_string(aPid) + ")");
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    });
}

// A statement that dies with its backend; the failure path of a reader.
void runSleepUntilTerminated(TfrmData& aData, const PgTestDatabase& aDb)
{
    // The backend PID is read before Open so the watcher knows which session to kill while the
    // statement runs.
    std::thread killer = terminateWhenActive(aDb, aData.BackendPID());
    TDbQuery query(aData);
    query.SetSQL("TEST-Sleep");
    // Twenty seconds of sleep outlasts the watcher's polling, so the statement is still active
    // when it is terminated; if the watcher never fires, Open succeeds and the assertion below
    // fails.
    query.SetParam(0, "20");
    const bool ran = query.Open();
    // Joined before any assertion so the thread never outlives the objects it refers to.
    killer.join();
    ASSERT_FALSE(ran);
    EXPECT_EQ(query.Error().kind, TDbErrorKind::ConnectionLost) << LogText(query.Error());
    // Hands the connection loss to the module, which then goes off line or starts its retry loop,
    // depending on the outlet's policy.
    aData.ReadFailed(query.Error());
}

TEST_F(ServerTest, ConnectsWithTheScrambledPasswordAndReads)
{
    ASSERT_TRUE(data->ConnectDB(true, false)) << log();
    EXPECT_FALSE(ctx.gbOffLine);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(notified.empty());

    TDbQuery& query = data->qryQuery;
    query.SetSQL("IZD000-CheckClosed-3");
    ASSERT_TRUE(query.Open()) << LogText(query.Error());
    // Exactly one row: after one Next the query is at its end.
    ASSERT_FALSE(query.Eof());
    EXPECT_EQ(query.AsString(0), "0.0.0.0");
    query.Next();
    EXPECT_TRUE(query.Eof());

    // The session speaks the resort's time zone, ISO dates and UTF-8.
    query.SetSQL("TEST-Session");
    ASSERT_TRUE(query.Open()) << LogText(query.Error());
    EXPECT_EQ(query.AsString(0), "Asia/Seoul");
    EXPECT_EQ(query.AsString(1), "ISO, YMD");
    EXPECT_EQ(query.AsString(2), "UTF8");
}

TEST_F(ServerTest, RefusedConnectionsShowTheirMessageAndGoOffLine)
{
    // Declared outside the cases so the connection it holds stays open until the loop ends,
    // filling the limit of one.
    PgConnHandle holder;
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string message;  // whole text, or the start of it when startsWith
        bool startsWith;
        const char* sqlState;
    };
    // The cases run in order and build on each other: the second restores the database name, the
    // third restores the password before lowering the connection limit.
    const Case cases[] = {
        // The cashier reads Korean; the server's own text goes to the day log.
        {"missing database", [&] { ctx.gsServerDB = "no_such_db"; }, kMsgCannotConnect, false, "3D000"},
        {"wrong password",
         [&] {
             ctx.gsServerDB = db.name();
             ASSERT_TRUE(WriteDBPassword(dir / "ZoUpdate.ini", "wrong-password"));
         },
         kMsgBadLogin, false, "28P01"},
        {"too many connections",
         [&] {
             ASSERT_TRUE(WriteDBPassword(dir / "ZoUpdate.ini", db.password()));
             holder = db.connect();
             PgTestDatabase::run(holder.get(), "ALTER DATABASE " + db.name() + " CONNECTION LIMIT 1");
         },
         kMsgTooMany, false, "53300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset first, because while off line an ordinary connect never reaches the server.
        ctx.gbOffLine = false;
        dialogs.clear();
        notified.clear();
        c.arrange();
        // A fresh module takes the changed database name, password file and limit.
        data = makeData();

        EXPECT_FALSE(data->ConnectDB(true, false));
        EXPECT_TRUE(ctx.gbOffLine);
        EXPECT_EQ(notified, std::vector<bool>{true});
        ASSERT_EQ(dialogs.shown.size(), 1u);
        const std::string& shown = dialogs.shown[0].text;
        if (c.startsWith) EXPECT_EQ(shown.rfind(c.message, 0), 0u) << shown;
        else EXPECT_EQ(shown, c.message);
        EXPECT_TRUE(dialogs.shown[0].beep);
        // The day log entry names the statement key in brackets, then the SQLSTATE on the next
        // line.
        EXPECT_NE(log().find(std::string("IZD000-ConnectDB]\r\n[") + c.sqlState + "]"), std::string::npos) << log();
    }
    // Across all three cases the password the module read is never written to the log.
    EXPECT_EQ(log().find("wrong-password"), std::string::npos);
    EXPECT_NE(log().find("\"no_such_db\" does not exist"), std::string::npos) << log();
    // Off line, an ordinary connect does not touch the server.
    dialogs.clear();
    EXPECT_FALSE(data->ConnectDB(true, false));
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(ServerTest, TerminatedBackendGoesOffLineAndAForcedConnectBringsItBack)
{
    ASSERT_TRUE(data->ConnectDB(true, false));
    // Saved to show that the forced reconnection below makes a new connection.
    const auto generation = data->Generation();
    runSleepUntilTerminated(*data, db);
    EXPECT_TRUE(ctx.gbOffLine);
    EXPECT_EQ(notified, std::vector<bool>{true});
    EXPECT_NE(log().find("TEST-Sleep]\r\n[57P01]"), std::string::npos) << log();

    // Off line, an ordinary connect fails and only a forced one (second argument true) tries the
    // server again.
    EXPECT_FALSE(data->ConnectDB(true, false));
    ASSERT_TRUE(data->ConnectDB(true, true));
    EXPECT_FALSE(ctx.gbOffLine);
    EXPECT_EQ(notified, (std::vector<bool>{true, false}));
    EXPECT_GT(data->Generation(), generation);
    data->qryQuery.SetSQL("IZD000-CheckClosed-3");
    EXPECT_TRUE(data->qryQuery.Open());
}

TEST_F(ServerTest, OrdinaryAndMissingStatementsFailButStayOnLine)
{
    ASSERT_TRUE(data->ConnectDB(true, false));
    struct Case {
        const char* key;
        TDbErrorKind kind;
        const char* logged;
    };
    const Case cases[] = {
        {"TEST-UndefinedTable", TDbErrorKind::Other, "TEST-UndefinedTable]\r\n[42P01] relation \"no_such_table\""},
        // Not in the catalogue, or an entry without text: the empty query
        // the server would accept is a failure here.
        {"TEST-NotInTheCatalogue", TDbErrorKind::StatementMissing, "TEST-NotInTheCatalogue]\r\nstatement"},
        {"TEST-Blank", TDbErrorKind::StatementMissing, "TEST-Blank]\r\nstatement TEST-Blank is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        TDbQuery query(*data);
        query.SetSQL(c.key);
        // Both ExecSQL and Open are tried on the same query; each must fail with the same kind of
        // error.
        EXPECT_FALSE(query.ExecSQL());
        EXPECT_FALSE(query.Open());
        EXPECT_EQ(query.Error().kind, c.kind);
        // Errors that are not connection losses leave the terminal on line and send no
        // notification.
        data->ReadFailed(query.Error());
        EXPECT_FALSE(ctx.gbOffLine);
        EXPECT_NE(log().find(c.logged), std::string::npos) << log();
    }
    EXPECT_TRUE(notified.empty());
    EXPECT_TRUE(data->Connected());
}

TEST_F(ServerTest, ParametersBindAsTextByName)
{
    ASSERT_TRUE(data->ConnectDB(true, false));
    TDbQuery query(*data);
    query.SetSQL("TEST-Echo");
    // Parameter index n binds :Pn. Empty text binds as NULL, so ":P0::text IS NULL" reads "t" and
    // column 1 is NULL.
    query.SetParam(0, "");  // empty text travels as NULL
    query.SetParam(1, "둘");
    // Binds to :P10 only, not to :P1. Raw 123450 reads back as "12.345", so four decimal places
    // are raw units; as an integer it reads 12.
    query.SetParam(10, Currency::fromRaw(123450));
    ASSERT_TRUE(query.Open()) << LogText(query.Error());
    EXPECT_EQ(query.AsString(0), "둘");
    EXPECT_TRUE(query.IsNull(1));
    EXPECT_EQ(query.AsString(1), "");
    EXPECT_EQ(query.AsString(2), "둘");
    EXPECT_EQ(query.AsString(3), "t");
    EXPECT_EQ(query.AsString(4), "12.345");
    EXPECT_EQ(query.AsCurrency(4), Currency::fromRaw(123450));
    EXPECT_EQ(query.AsInteger(4), 12);
    // A :P0 inside a quoted literal is left as text, not bound.
    EXPECT_EQ(query.AsString(5), ":P0 stays");
    EXPECT_EQ(query.AsInteger(6), 7);
    // A column beyond the row reads as NULL.
    EXPECT_TRUE(query.IsNull(7));
}

TEST_F(ServerTest, CommitWritesRollbackForgetsAndOnlyCommitCounts)
{
    ASSERT_TRUE(data->ConnectDB(true, false));
    const auto addDayClose = [&](const char* aUpjang) {
        TDbQuery query(*data);
        query.SetSQL("TEST-AddDayClose");
        query.SetParam(0, "20240105");
        query.SetParam(1, aUpjang);
        return query.ExecSQL();
    };
    // Read on the test's own connection, so it sees only committed rows.
    const auto stored = [&] { return db.query("SELECT string_agg(upjang_code, ',' ORDER BY upjang_code) FROM day_close"); };
    {
        TDbWork tx(*data);
        ASSERT_TRUE(tx.Active());
        ASSERT_TRUE(addDayClose("1001"));
        EXPECT_EQ(stored(), "");  // not visible before the commit
        EXPECT_TRUE(tx.Commit());
    }
    EXPECT_EQ(stored(), "1001");
    {
        TDbWork tx(*data);
        ASSERT_TRUE(addDayClose("1002"));
    }  // no commit: rolled back
    // Leaving the scope without Commit ends the transaction.
    EXPECT_FALSE(data->InTransaction());
    EXPECT_EQ(stored(), "1001");
    {
        // A failed statement that the writer ignores aborts the transaction:
        // its COMMIT is answered ROLLBACK and must not count.
        TDbWork tx(*data);
        ASSERT_TRUE(addDayClose("1003"));
        // Repeats the committed row, so the insert fails and the server aborts the transaction.
        EXPECT_FALSE(addDayClose("1001"));
        EXPECT_FALSE(tx.Commit());
        EXPECT_EQ(tx.Error().kind, TDbErrorKind::TransactionLost);
    }
    EXPECT_EQ(stored(), "1001");
    // Over the whole test only the lost commit shows a message: the fatal notice, once, and the
    // terminal stays on line.
    EXPECT_EQ(shownTexts(), std::vector<std::string>{kMsgFatal});
    EXPECT_FALSE(ctx.gbOffLine);
}

TEST_F(ServerTest, FailureLogHoldsKeyStateAndMessageButNoRowValues)
{
    ASSERT_TRUE(data->ConnectDB(true, false));
    db.query("CREATE TABLE test_card (card_no text PRIMARY KEY)");
    db.query("INSERT INTO test_card VALUES ('9410123412341234')");
    TDbWork tx(*data);
    TDbQuery query(*data);
    query.SetSQL("TEST-AddCard");
    query.SetParam(0, "9410123412341234");
    ASSERT_FALSE(query.ExecSQL());
    // Fail logs the error and ends the transaction, as InTransaction shows below.
    tx.Fail(query.Error());

    EXPECT_NE(log().find("TEST-AddCard]\r\n[23505] duplicate key value violates unique constraint"), std::string::npos)
        << log();
    // The card number was a bound parameter; the log holds key, state and server text only.
    EXPECT_EQ(log().find("9410123412341234"), std::string::npos) << log();
    EXPECT_FALSE(data->InTransaction());
    EXPECT_FALSE(ctx.gbOffLine);
}

TEST_F(ServerTest, WritesAfterAReconnectionFailInsteadOfCommittingHalfABill)
{
    ASSERT_TRUE(data->ConnectDB(true, false));
    TDbQuery query(*data);
    query.SetSQL("TEST-AddDayClose");
    query.SetParam(0, "20240105");
    {
        TDbWork bill(*data);
        query.SetParam(1, "1001");
        ASSERT_TRUE(query.ExecSQL());

        // The connection is made again in the middle of the bill (the
        // off-line retry loop or the on-line command).
        ASSERT_TRUE(data->ConnectDB(true, true));
        // A writer that begins a transaction only when none is open must not
        // get a new one now.
        EXPECT_TRUE(data->InTransaction());
        query.SetParam(1, "1002");
        // The first row belonged to the session that was replaced, so every later write of this
        // bill fails instead of committing just the second half.
        EXPECT_FALSE(query.ExecSQL());
        EXPECT_EQ(query.Error().kind, TDbErrorKind::TransactionLost);
        EXPECT_FALSE(bill.Commit());
    }
    // Neither row of the bill was stored.
    EXPECT_EQ(db.query("SELECT count(*) FROM day_close"), "0");
    EXPECT_EQ(shownTexts(), std::vector<std::string>{kMsgFatal});

    // The next bill works normally.
    TDbWork next(*data);
    // The same query object is reused; its :P0 date is still bound.
    query.SetParam(1, "1003");
    ASSERT_TRUE(query.ExecSQL()) << LogText(query.Error());
    EXPECT_TRUE(next.Commit());
    EXPECT_EQ(db.query("SELECT string_agg(upjang_code, ',') FROM day_close"), "1003");
}

TEST_F(ServerTest, OutletWithoutOffLineSellingRetriesInOneLoop)
{
    offLinePolicy.sellsOffLine = false;
    ASSERT_TRUE(WriteDBPassword(dir / "ZoUpdate.ini", "wrong-password"));
    // The module is created again after the password file is rewritten.
    ASSERT_TRUE(data->DataModuleCreate(db.user()));
    // One answer for each retry prompt: yes, yes, then no, which shuts down once.
    dialogs.answers = {true, true, false};

    EXPECT_FALSE(data->ConnectDB(true, false));
    // Every failed retry shows its message and asks again in the same loop:
    // the held-outlet notice appears once, not once per nested loop.
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{kMsgBadLogin, kMsgHeld, kMsgRetry, kMsgBadLogin, kMsgRetry,
                                                      kMsgBadLogin, kMsgRetry}));
    EXPECT_EQ(offLinePolicy.shutdowns, 1);
    EXPECT_TRUE(ctx.gbOffLine);
    EXPECT_EQ(notified, std::vector<bool>{true});
}

TEST_F(ServerTest, HeldOutletIsBackOnLineWhenTheRetrySucceeds)
{
    offLinePolicy.sellsOffLine = false;
    ASSERT_TRUE(data->ConnectDB(true, false));
    dialogs.answers = {true};

    runSleepUntilTerminated(*data, db);
    EXPECT_FALSE(ctx.gbOffLine);
    // One retry prompt, answered yes, brings the connection back without shutdown.
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{kMsgHeld, kMsgRetry}));
    EXPECT_EQ(offLinePolicy.shutdowns, 0);
    EXPECT_TRUE(data->Connected());
}

TEST_F(ServerTest, ClosedDaySkipsThePosCheckButStillChecksTheVersion)
{
    db.query("INSERT INTO day_close (sale_date, upjang_code) VALUES ('20240105', '1001')");
    db.query("INSERT INTO pos_close (sale_date, upjang_code, pos_no) VALUES ('20240105', '1001', '01')");
    db.query("UPDATE program_version SET version = '2.0.10.3'");
    data->SetProgramVersion("2.0.9.7");
    const char* const old = "POS 프로그램이 업데이트 되었습니다. POS 프로그램을 껐다 켜십시오.";

    // True means closed. With the last argument true the day-close notice is shown, as a message
    // rather than an error.
    EXPECT_TRUE(data->CheckClosed("20240105", "1001", "01", true));
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"오늘 영업회계가 마감되었습니다.", old}));
    EXPECT_EQ(dialogs.shown.front().kind, ScriptedDialogService::Kind::Msg);
    EXPECT_TRUE(ctx.gbOldVersion);

    dialogs.clear();
    // With the last argument false the close notice is skipped, yet the version is still checked
    // and its notice shown.
    EXPECT_TRUE(data->CheckClosed("20240105", "1001", "01", false));
    EXPECT_EQ(shownTexts(), std::vector<std::string>{old});

    db.query("UPDATE program_version SET version = '2.0.9.7'");
    dialogs.clear();
    // No close rows for the next day, and equal versions clear the old-version flag.
    EXPECT_TRUE(data->CheckClosed("20240106", "1001", "01", true) == false);
    EXPECT_FALSE(ctx.gbOldVersion);
    db.query("INSERT INTO pos_close (sale_date, upjang_code, pos_no) VALUES ('20240106', '1001', '01')");
    EXPECT_TRUE(data->CheckClosed("20240106", "1001", "01", true));
    // The close of POS "01" does not close POS "02"; the only notice shown is the one from the
    // call above.
    EXPECT_FALSE(data->CheckClosed("20240106", "1001", "02", true));
    EXPECT_EQ(shownTexts(), std::vector<std::string>{"오늘 POS 마감되었습니다."});
    // A close is news, not a fault.
    EXPECT_EQ(dialogs.shown.back().kind, ScriptedDialogService::Kind::Msg);
}

TEST_F(ServerTest, AClosingCheckThatFailsOnLineCountsAsClosed)
{
    db.query("DROP TABLE pos_close");
    // When the check cannot be read, it answers closed rather than letting sales go on, shows its
    // own message and stays on line.
    EXPECT_TRUE(data->CheckClosed("20240105", "1001", "01", true));
    EXPECT_FALSE(ctx.gbOffLine);
    EXPECT_EQ(shownTexts(), std::vector<std::string>{"마감 여부를 확인할 수 없습니다.\r전산팀에 문의하십시오."});
    EXPECT_NE(log().find("IZD000-CheckClosed-2]\r\n[42P01]"), std::string::npos) << log();
}

TEST_F(ServerTest, CashierMayLeaveOnlyWithoutAnOpenShift)
{
    // The fixture's date, outlet, POS and cashier C01 select the sign-on rows; no open row lets
    // the cashier leave.
    EXPECT_TRUE(data->CheckEmpClose());
    db.query("INSERT INTO cashier_signon (sale_date, upjang_code, pos_no, emp_no) VALUES ('20240105', '1001', '01', 'C01')");
    EXPECT_FALSE(data->CheckEmpClose());
    db.query("UPDATE cashier_signon SET closed_at = now()");
    EXPECT_TRUE(data->CheckEmpClose());
    db.query("DROP TABLE cashier_signon");
    // A check that fails refuses the leave and logs the statement's error.
    EXPECT_FALSE(data->CheckEmpClose());
    EXPECT_NE(log().find("IZD000-CheckEmpClosed]\r\n[42P01]"), std::string::npos) << log();
}

TEST_F(ServerTest, StoredProceduresReturnTheirOutputs)
{
    ASSERT_TRUE(data->ConnectDB(true, false));
    db.query(
        "CREATE FUNCTION PR_TEST_ECHO(AIN text, ASECOND text, OUT AOUT text, OUT ANULL text) LANGUAGE plpgsql AS "
        "$$ BEGIN AOUT := upper(AIN) || coalesce(ASECOND, '-'); ANULL := NULL; END $$");
    // Input and output names are listed in call order; the outputs are read by name after
    // ExecProc.
    TDbStoredProc proc(*data, "PR_TEST_ECHO", {"AIN", "ASECOND"}, {"AOUT", "ANULL"});
    // Parameter names match regardless of case; ASECOND is never set and arrives as NULL, so
    // coalesce gives "-" and the output is "ABC-".
    proc.SetParam("ain", "abc");
    ASSERT_TRUE(proc.ExecProc()) << LogText(proc.Error());
    EXPECT_EQ(proc.Output("AOUT"), "ABC-");
    // A NULL output reads as an empty string.
    EXPECT_EQ(proc.Output("ANULL"), "");
    EXPECT_FALSE(ctx.gbOffLine);
}

TEST_F(ServerTest, EveryCatalogueStatementIsAcceptedByTheSchema)
{
    TSqlCatalogue shipped;
    ASSERT_TRUE(shipped.ReadSQLList(std::filesystem::path(POS_SOURCE_DIR) / "db" / "POSSQL.ini"));
    ASSERT_FALSE(shipped.Entries().empty());
    PgConnHandle conn = db.connect();
    int n = 0;
    for (const TSQLList& entry : shipped.Entries()) {
        // Each :Pn is rewritten to the server's own placeholder form before preparing.
        const TBoundSql bound = RewriteParameters(shipped.GetSQL(entry.Name));
        // Preparing makes the server check syntax and every table and column without running the
        // statement; the names s0, s1 and so on differ because a connection keeps one prepared
        // statement per name, and zero parameter types let the server infer them.
        PgResultHandle prepared(PQprepare(conn.get(), ("s" + std::to_string(n++)).c_str(), bound.text.c_str(), 0, nullptr));
        EXPECT_EQ(PQresultStatus(prepared.get()), PGRES_COMMAND_OK) << entry.Name << ": " << PQerrorMessage(conn.get());
    }
}

}  // namespace
}  // namespace pos::test
