// A restore killed after its void: the card kill harness stores bill 1 paid
// by card (the card server simulator runs here and keeps the card
// company's ledger) and the bill is made table 7's; the restore harness
// restores it and is killed with SIGKILL once its void has committed, while
// the order's lines are slowed on the server. The bill stays voided (its
// card cancelled once) and listed for the table, which has no order. The
// restore started again completes it without voiding or cancelling again,
// and a third start finds nothing to restore: the table has the lines once.

#include "KillSpawn.h"
#include "PgTestDatabase.h"
#include "TempDir.h"

#include "CardServerSim.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace pos::test {
namespace {

int actions(const sim::TCardServerSim& aServer, const char* aAction)
{
    const auto ledger = aServer.Ledger();
    return static_cast<int>(std::count_if(ledger.begin(), ledger.end(),
                                          [&](const sim::TLedgerLine& l) { return l.Action == aAction; }));
}

int exitCode(pid_t aPid)
{
    int status = 0;
    ::waitpid(aPid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(OrderRestoreKillTest, ARestoreKilledAfterItsVoidIsCompletedByTheNextWithoutVoidingAgain)
{
    PgTestDatabase db;
    TempDir dir;
    const std::filesystem::path folder = dir / "terminal";
    std::filesystem::create_directories(folder);
    sim::TCardServerSim cardCompany;
    ASSERT_TRUE(cardCompany.Listen());
    const std::string catalogue = std::string(POS_SOURCE_DIR) + "/db/POSSQL.ini";
    const std::string port = std::to_string(cardCompany.Port());
    const std::vector<std::string> args{folder.string(), db.name(), catalogue, port};
    const auto table7 = [&] {
        return db.query("SELECT coalesce(string_agg(menu_code || 'x' || trim_scale(sale_count), ',' ORDER BY line_no), "
                        "'-') FROM table_order_line WHERE table_no = 7");
    };

    const pid_t sale = SpawnHarness(POS_CARD_KILL_HARNESS, {folder.string(), db.name(), catalogue, "1", port},
                                    dir / "sale.out");
    ASSERT_EQ(exitCode(sale), 0);
    ASSERT_EQ(actions(cardCompany, "APPROVE"), 1);
    const std::string charged = cardCompany.Ledger().front().CardNo;
    db.query("UPDATE sale SET table_no = 7 WHERE bill_no = '0001'");
    db.query("INSERT INTO table_lock (sale_date, upjang_code, table_no, pos_no) VALUES ('20261209', '3101', 7, '01')");

    // The order's lines take long enough for the kill to land before the
    // restore commits.
    db.query("CREATE FUNCTION slow_lines() RETURNS trigger LANGUAGE plpgsql AS "
             "$$BEGIN PERFORM pg_sleep(2); RETURN NULL; END$$");
    db.query("CREATE TRIGGER slow_lines BEFORE INSERT ON table_order_line FOR EACH STATEMENT "
             "EXECUTE FUNCTION slow_lines()");
    const pid_t killed = SpawnHarness(POS_RESTORE_KILL_HARNESS, args, dir / "killed.out");
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    const auto atLines = [&] {
        return db.query("SELECT count(*) FROM sale WHERE bill_no = '0001' AND sale_yn = '*'") != "0" &&
               db.query("SELECT count(*) FROM pg_stat_activity WHERE wait_event = 'PgSleep' AND datname = current_database()") != "0";
    };
    while (!atLines() && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ::kill(killed, SIGKILL);
    ::waitpid(killed, nullptr, 0);
    db.query("DROP TRIGGER slow_lines ON table_order_line");
    EXPECT_EQ(ReadWholeFile(dir / "killed.out").value_or(""), "VOIDED\n");

    // Voided and stored as such; the table has no order and no restore is
    // recorded, so the bill stays listed for the table.
    EXPECT_EQ(actions(cardCompany, "CANCEL"), 1);
    EXPECT_EQ(cardCompany.Charged(charged), 0);
    EXPECT_EQ(db.query("SELECT count(*) FROM sale WHERE bill_no = '0001' AND sale_yn <> '*'"), "0");
    EXPECT_EQ(db.query("SELECT sum(amt)::bigint FROM pay WHERE bill_no = '0001'"), "0");
    EXPECT_EQ(table7(), "-");
    EXPECT_EQ(db.query("SELECT count(*) FROM table_restore"), "0");

    // Started again: no second void, the lines go back on the table.
    const int requests = cardCompany.Requests();
    const pid_t again = SpawnHarness(POS_RESTORE_KILL_HARNESS, args, dir / "again.out");
    EXPECT_EQ(exitCode(again), 0) << ReadWholeFile(dir / "again.out").value_or("");
    EXPECT_EQ(ReadWholeFile(dir / "again.out").value_or(""), "RESTORED\n");
    EXPECT_EQ(cardCompany.Requests(), requests);
    EXPECT_EQ(table7(), "1001x2,1002x1");

    // And once more: nothing left to restore, the table as it was.
    const pid_t third = SpawnHarness(POS_RESTORE_KILL_HARNESS, args, dir / "third.out");
    EXPECT_EQ(exitCode(third), 5);
    EXPECT_EQ(table7(), "1001x2,1002x1");
    EXPECT_EQ(actions(cardCompany, "CANCEL"), 1);
}

}  // namespace
}  // namespace pos::test
