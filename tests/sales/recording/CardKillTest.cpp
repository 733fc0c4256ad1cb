// Card settlements survive being killed anywhere: the harness settles bills
// by card on the dedicated line (the card server simulator runs here and
// keeps the card company's ledger) while this test kills it with SIGKILL at
// random moments and starts it again; the payment rows and the commit are
// slowed, so kills land between the approval and the stored bill too. At
// the end the card company and the stored bills agree: every bill is stored
// once with its card row, or not at all when a kill fell between taking its
// number and its commit (the number stays unused, its card is not charged);
// each card row names an approval that stands, and each card stands charged
// exactly its bill's amount. The one exception is a request a kill cut off
// before its answer: the card company may have approved it, and the journal
// keeps it for a person to check, so a card may stand charged more only by
// what the journal still names for that card.

#include "KillSpawn.h"
#include "PgTestDatabase.h"
#include "SettlementKillBill.h"
#include "TempDir.h"

#include "CardServerSim.h"
#include "payment/approval/ApprovalJournal.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace pos::test {
namespace {

constexpr int kBills = 30;
constexpr int kKills = 25;

std::string billNo(std::int64_t aBill)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04lld", static_cast<long long>(aBill));
    return text;
}

// Writing the payment rows and the commit take a moment, so that kills land
// after an approval both before its bill is stored and around the commit.
void SlowPaymentsAndCommit(PgTestDatabase& aDb)
{
    aDb.query("CREATE FUNCTION slow_row() RETURNS trigger LANGUAGE plpgsql AS "
              "$$BEGIN PERFORM pg_sleep(0.04); RETURN NEW; END$$");
    aDb.query("CREATE TRIGGER slow_pay BEFORE INSERT ON pay FOR EACH ROW EXECUTE FUNCTION slow_row()");
    aDb.query("CREATE FUNCTION slow_commit() RETURNS trigger LANGUAGE plpgsql AS "
              "$$BEGIN PERFORM pg_sleep(0.03); RETURN NULL; END$$");
    aDb.query("CREATE CONSTRAINT TRIGGER slow_commit AFTER INSERT ON card_approval DEFERRABLE INITIALLY DEFERRED "
              "FOR EACH ROW EXECUTE FUNCTION slow_commit()");
}

// Runs the card harness aKills times killed and once to its end. Every
// other run is killed just after the card company answered its first
// approval: its payment rows take longer than that, so the kill falls
// between the approval and the stored bill, however slowly the run started.
HarnessOutput RunCardHarnessKilled(const PgTestDatabase& aDb, const TempDir& aDir, sim::TCardServerSim& aCardCompany,
                                   int aBills, int aKills, std::uint32_t aSeed, const std::vector<std::string>& aMore = {})
{
    const std::filesystem::path folder = aDir / "terminal";
    std::filesystem::create_directories(folder);
    std::size_t ledgerAtStart = 0;
    return RunKilled(
        [&](const std::filesystem::path& aOut) {
            ledgerAtStart = aCardCompany.Ledger().size();
            std::vector<std::string> args{folder.string(), aDb.name(), std::string(POS_SOURCE_DIR) + "/db/POSSQL.ini",
                                          std::to_string(aBills), std::to_string(aCardCompany.Port())};
            args.insert(args.end(), aMore.begin(), aMore.end());
            return SpawnHarness(POS_CARD_KILL_HARNESS, args, aOut);
        },
        aDir.path(), aKills, aSeed, {30, 400},
        [&] {
            const std::vector<sim::TLedgerLine> ledger = aCardCompany.Ledger();
            for (std::size_t i = ledgerAtStart; i < ledger.size(); ++i)
                if (ledger[i].Action == "APPROVE") return true;
            return false;
        },
        {0, 40});
}

// What the journal in aFolder still names, by card: only requests without
// an answer (an approval neither stored nor undone fails the test).
std::map<std::string, std::int64_t> UnansweredByCard(const std::filesystem::path& aFolder)
{
    TApprovalJournal journal(aFolder / "Approvals");
    EXPECT_TRUE(journal.Open());
    std::map<std::string, std::int64_t> unanswered;
    for (const TJournalEntry& e : journal.Entries()) {
        EXPECT_NE(e.State, TJournalState::Done) << e.Masked << " was approved and neither stored nor undone";
        unanswered[e.CardNo] += e.Amount;
    }
    return unanswered;
}

std::set<std::string> StandingApprovals(sim::TCardServerSim& aCardCompany, int& aCancellations)
{
    std::set<std::string> standing;
    for (const sim::TLedgerLine& line : aCardCompany.Ledger()) {
        if (line.Action == "APPROVE" && !line.Cancelled) standing.insert(line.AgreeNo);
        if (line.Action == "CANCEL") ++aCancellations;
    }
    return standing;
}

TEST(CardKillTest, EachCardStandsChargedExactlyWhatItsStoredBillHolds)
{
    PgTestDatabase db;
    TempDir dir;
    SlowPaymentsAndCommit(db);
    sim::TCardServerSim cardCompany;
    ASSERT_TRUE(cardCompany.Listen());
    const HarnessOutput printed = RunCardHarnessKilled(db, dir, cardCompany, kBills, kKills, 20261211);
    ASSERT_TRUE(printed.done) << "the last run did not finish";

    std::map<std::string, std::int64_t> unanswered = UnansweredByCard(dir / "terminal");
    int cancellations = 0;
    const std::set<std::string> standing = StandingApprovals(cardCompany, cancellations);
    for (std::int64_t n = 1; n <= kBills; ++n) {
        const std::string where = " FROM card_approval WHERE bill_no = '" + billNo(n) + "'";
        const std::string card = KillCardNo(n);
        // A kill after the number was taken and before the commit leaves the
        // number unused: that bill's customer stands charged nothing beyond
        // what the journal still names.
        const std::string rows = db.query("SELECT count(*)" + where);
        if (rows == "0" && !printed.stored.count(n)) {
            EXPECT_LE(cardCompany.Charged(card), unanswered[card]) << "bill " << n << " was not stored";
            continue;
        }
        ASSERT_EQ(rows, "1") << "bill " << n;
        const std::int64_t stored = std::stoll(db.query("SELECT amt::bigint" + where));
        EXPECT_EQ(stored, KillBillDue(n)) << "bill " << n;
        EXPECT_EQ(standing.count(db.query("SELECT agree_no" + where)), 1u) << "bill " << n;
        const std::int64_t extra = cardCompany.Charged(card) - stored;
        EXPECT_GE(extra, 0) << "bill " << n;
        EXPECT_LE(extra, unanswered[card]) << "bill " << n << ": charged beyond its bill and the journal";
    }
    // Kills between an approval and its stored bill happened, and were undone.
    EXPECT_GT(cancellations, 0);
}

// The same at the ski office, every bill a package whose units are stored
// as component rows under three outlets with the transfers that move their
// shares: a bill is on the server whole (every component row of every unit,
// the transfers, the card row) or not at all, once, and its card stands
// charged exactly what it holds.
TEST(CardKillTest, APackageBillIsStoredWholeOnceOrNotAtAllAndItsCardChargedOnlyThen)
{
    constexpr int kPackageBills = 16;
    PgTestDatabase db;
    TempDir dir;
    SlowPaymentsAndCommit(db);
    sim::TCardServerSim cardCompany;
    ASSERT_TRUE(cardCompany.Listen());
    const HarnessOutput printed =
        RunCardHarnessKilled(db, dir, cardCompany, kPackageBills, 16, 20261213, {"packages"});
    ASSERT_TRUE(printed.done) << "the last run did not finish";

    std::map<std::string, std::int64_t> unanswered = UnansweredByCard(dir / "terminal");
    int cancellations = 0;
    const std::set<std::string> standing = StandingApprovals(cardCompany, cancellations);
    for (std::int64_t n = 1; n <= kPackageBills; ++n) {
        SCOPED_TRACE("bill " + std::to_string(n));
        const std::string bill = " WHERE bill_no = '" + billNo(n) + "'";
        const std::string card = KillCardNo(n);
        const int saleRows = std::stoi(db.query("SELECT count(*) FROM sale" + bill));
        const int cardRows = std::stoi(db.query("SELECT count(*) FROM card_approval" + bill));
        if (cardRows == 0 && !printed.stored.count(n)) {
            EXPECT_EQ(saleRows, 0);
            EXPECT_EQ(db.query("SELECT count(*) FROM pay" + bill), "0");
            EXPECT_LE(cardCompany.Charged(card), unanswered[card]) << "not stored";
            continue;
        }
        ASSERT_EQ(cardRows, 1);
        const std::int64_t due = KillPackageDue(n);
        EXPECT_EQ(saleRows, 3 * KillPackageUnits(n));
        EXPECT_EQ(std::stoll(db.query("SELECT sum(sale_amt)::bigint FROM sale" + bill)), due);
        EXPECT_EQ(std::stoll(db.query("SELECT sum(amt)::bigint FROM pay" + bill)), due);
        for (const char* outlet : {"5003", "5098"}) {
            const std::string at = bill + " AND upjang_code = '" + outlet + "'";
            EXPECT_EQ(db.query("SELECT sum(amt)::bigint FROM pay" + at), db.query("SELECT sum(sale_amt)::bigint FROM sale" + at))
                << outlet;
        }
        EXPECT_EQ(std::stoll(db.query("SELECT amt::bigint FROM card_approval" + bill)), due);
        EXPECT_EQ(standing.count(db.query("SELECT agree_no FROM card_approval" + bill)), 1u);
        const std::int64_t extra = cardCompany.Charged(card) - due;
        EXPECT_GE(extra, 0);
        EXPECT_LE(extra, unanswered[card]) << "charged beyond its bill and the journal";
    }
    EXPECT_GT(cancellations, 0);
}

}  // namespace
}  // namespace pos::test
