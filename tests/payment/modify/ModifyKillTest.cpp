// Payment modifications killed with SIGKILL at their steps: the card kill
// harness stores bill 1 paid by card (the card server simulator runs here
// and keeps the card company's ledger), the modification harness pays it
// instead by another card and is killed at a step, while the statement of
// that step is slowed on the server; then it is started again. Whatever the
// step, the card company and the stored rows end in agreement: the old
// card cancelled exactly once, the new card charged exactly once, the bill
// modified once and its counted rows equal to what was sold. A
// modification killed after its cancellation is completed at the next
// start with that cancellation, never left paid by nobody.

#include "KillSpawn.h"
#include "PgTestDatabase.h"
#include "TempDir.h"

#include "CardServerSim.h"
#include "core/FileIO.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace pos::test {
namespace {

constexpr const char* kNewCard = "5310987654324321";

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

TEST(ModifyKillTest, AModificationKilledAtAnyStepEndsWithOneChargeOfTheNewCard)
{
    const struct {
        const char* what;
        const char* slowTable;    // the step held on the server while the kill lands (none: no wait)
        const char* slowWhen;
        const char* slowWhere;
        const char* killWhen;     // a count that turns above 0 when it is time
        int newApprovals;         // approvals of the new card in all
    } cases[] = {
        // The new card approved, the old rows being marked: nothing of the
        // old card undone; the next start refunds the first new approval
        // (no bill holds it) and the modification is made again.
        {"after the new approval", "pay", "BEFORE UPDATE", "true",
         "SELECT count(*) FROM pg_stat_activity WHERE wait_event = 'PgSleep' AND datname = current_database()", 2},
        // The old card cancelled, its cancellation row being written: the
        // next start completes the modification with that cancellation.
        {"after the old cancellation, before the commit", "card_approval", "BEFORE INSERT", "NEW.card_yn = '*'",
         "SELECT count(*) FROM pg_stat_activity WHERE wait_event = 'PgSleep' AND datname = current_database()", 1},
        // Stored: the next start only clears the journal and the record.
        {"after the commit", nullptr, nullptr, nullptr, "SELECT count(*) FROM pay WHERE pay_yn = 'N'", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PgTestDatabase db;
        TempDir dir;
        const std::filesystem::path folder = dir / "terminal";
        std::filesystem::create_directories(folder);
        sim::TCardServerSim cardCompany;
        ASSERT_TRUE(cardCompany.Listen());
        const std::string catalogue = std::string(POS_SOURCE_DIR) + "/db/POSSQL.ini";
        const std::string port = std::to_string(cardCompany.Port());

        const pid_t sale = SpawnHarness(POS_CARD_KILL_HARNESS, {folder.string(), db.name(), catalogue, "1", port},
                                        dir / "sale.out");
        ASSERT_EQ(exitCode(sale), 0);
        ASSERT_EQ(actions(cardCompany, "APPROVE"), 1);
        const std::string oldCard = cardCompany.Ledger().front().CardNo;
        const std::string paid = db.query("SELECT sum(amt)::bigint FROM pay WHERE bill_no = '0001'");

        if (c.slowTable) {
            db.query("CREATE FUNCTION slow_step() RETURNS trigger LANGUAGE plpgsql AS "
                     "$$BEGIN PERFORM pg_sleep(2); RETURN NEW; END$$");
            db.query(std::string("CREATE TRIGGER slow_step ") + c.slowWhen + " ON " + c.slowTable +
                     " FOR EACH ROW WHEN (" + c.slowWhere + ") EXECUTE FUNCTION slow_step()");
        }
        const pid_t killed = SpawnHarness(POS_MODIFY_KILL_HARNESS, {folder.string(), db.name(), catalogue, port},
                                          dir / "killed.out");
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (db.query(c.killWhen) == "0" && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ::kill(killed, SIGKILL);
        ::waitpid(killed, nullptr, 0);
        if (c.slowTable) db.query(std::string("DROP TRIGGER slow_step ON ") + c.slowTable);
        // Never both cards standing with the bill unmodified after the old
        // one was cancelled, nor the old one cancelled twice.
        EXPECT_LE(actions(cardCompany, "CANCEL"), 1);

        const pid_t again = SpawnHarness(POS_MODIFY_KILL_HARNESS, {folder.string(), db.name(), catalogue, port},
                                         dir / "again.out");
        EXPECT_EQ(exitCode(again), 0) << ReadWholeFile(dir / "again.out").value_or("");
        EXPECT_EQ(ReadWholeFile(dir / "again.out").value_or(""), "MODIFIED\nDONE\n");
        EXPECT_EQ(cardCompany.Charged(oldCard), 0);
        EXPECT_EQ(std::to_string(cardCompany.Charged(kNewCard)), paid);
        const auto ledger = cardCompany.Ledger();
        EXPECT_EQ(std::count_if(ledger.begin(), ledger.end(),
                                [](const sim::TLedgerLine& l) { return l.Action == "APPROVE" && l.CardNo == kNewCard; }),
                  c.newApprovals);
        EXPECT_EQ(std::count_if(ledger.begin(), ledger.end(),
                                [&](const sim::TLedgerLine& l) { return l.Action == "CANCEL" && l.CardNo == oldCard; }),
                  1);
        EXPECT_EQ(db.query("SELECT sum(amt)::bigint FROM pay WHERE bill_no = '0001' AND pay_yn IN ('Y', '*')"), paid);
        EXPECT_EQ(db.query("SELECT count(*) FROM pay WHERE bill_no = '0001' AND pay_yn = 'N'"), "1");
        EXPECT_EQ(db.query("SELECT count(*) FROM card_approval WHERE card_yn = '*'"), "1");
    }
}

}  // namespace
}  // namespace pos::test
