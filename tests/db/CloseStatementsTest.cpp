// The cashier's day on the server: the float, deposit and close statements,
// the figures of the close report and the day-end procedure, run by the
// data module against a real PostgreSQL server. The figures are checked
// against a small day whose every number is counted by hand below.

#include "ServerTerminal.h"
#include "db/DbQuery.h"
#include "db/DbWork.h"
#include "db/SqlParams.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace pos::test {
namespace {

using Texts = std::vector<std::string>;

// The sale date passed as P0 to every statement, and to the day-end as ASALE_DATE.
const char* const kDate = "20240105";
// A period start of midnight on the day before. The readings expect it to take in the whole date,
// including the pre-sale recorded on 2 January.
const char* const kDayBefore = "20240104000000";  // the POS close's period: the whole date
// Midnight of the sale date: a cashier's whole day.
const char* const kStartOfDate = "20240105000000";
// The start of C01's second shift. ReadCloseData-6 returns this value followed by six zero digits
// of microseconds.
const char* const kSecondShift = "20240105120000";  // C01 closed at noon

// The day of POS 3101-01 (the restaurant), which also sells the bar's
// drinks under the bar's POS 11. C01 works two shifts and closed the first
// at 12:00; C02 one shift; PRESALE's bill was sold ahead, on 2 January.
const char* const kDay = R"sql(
INSERT INTO upjang (upjang_code, upjang_name) VALUES ('3101', '한식당'), ('3102', '라운지 바');
INSERT INTO upjang_pos (upjang_code, pos_no) VALUES ('3101', '01'), ('3101', '02'), ('3102', '01'), ('3102', '11');
INSERT INTO pos_sale_upjang (upjang_code, pos_no, sale_upjang_code, sale_pos_no) VALUES ('3101', '01', '3102', '11');
INSERT INTO goods (upjang_code, menu_code, menu_name) VALUES
 ('3101', '10000001', '김치찌개'), ('3101', '10000003', '불고기'), ('3101', '10000004', '코스요리'),
 ('3102', '20000001', '생맥주');
INSERT INTO common_code (head, code, code_name) VALUES ('Z0006', '200', '투숙객');

INSERT INTO sale (sale_date, upjang_code, pos_no, bill_no, bill_seq, sale_yn, menu_code, season_code, business_gubun,
                  unit_amt, sale_qty, sale_amt, net_amt, vat_amt, excise_amt, edu_tax_amt, village_amt, sports_amt,
                  assoc_amt, korean_qty, foreign_qty, guest_type, correct_yn, emp_no, offline_at, created_at) VALUES
 -- 0001 a sale over both outlets to hotel guests (the bar's goods of season 2, which has no name of its own)
 ('20240105', '3101', '01', '0001', 1, 'Y', '10000001', '1', '1', 5000,  2,  10000, 9091,  909, 1, 2, 3, 4, 5, 2, 0, '200', 'N', 'C01', NULL, '2024-01-05 10:00+09'),
 ('20240105', '3102', '11', '0001', 2, 'Y', '20000001', '2', '1', 3000,  1,   3000, 2727,  273, 0, 0, 0, 0, 0, 0, 0, '200', 'N', 'C01', NULL, '2024-01-05 10:00+09'),
 -- 0002 a return
 ('20240105', '3101', '01', '0002', 1, 'Y', '10000001', '1', '1', 5000, -1,  -5000, -4545, -455, 0, 0, 0, 0, 0, 0, 0, NULL, 'N', 'C01', NULL, '2024-01-05 10:10+09'),
 -- 0003 COMP: sold at 0
 ('20240105', '3101', '01', '0003', 1, 'Y', '10000001', '1', '1', 5000,  1,      0,     0,    0, 0, 0, 0, 0, 0, 0, 0, NULL, 'N', 'C01', NULL, '2024-01-05 10:20+09'),
 -- 0004 voided, over both outlets
 ('20240105', '3101', '01', '0004', 1, '*', '10000003', '1', '1', 8000,  1,   8000, 7273,  727, 100, 0, 0, 0, 0, 0, 0, NULL, 'N', 'C01', NULL, '2024-01-05 10:30+09'),
 ('20240105', '3102', '11', '0004', 2, '*', '20000001', '1', '1', 3000,  1,   3000, 2727,  273, 0, 0, 0, 0, 0, 0, 0, NULL, 'N', 'C01', NULL, '2024-01-05 10:30+09'),
 -- 0005 3 rung up and changed to 1: the line now 1, the closed 2 and the correction taking them back
 ('20240105', '3101', '01', '0005', 1, 'Y', '10000001', '1', '1', 5000,  1,   5000,     0,    0, 0, 0, 0, 0, 0, 0, 0, NULL, 'N', 'C01', NULL, '2024-01-05 10:40+09'),
 ('20240105', '3101', '01', '0005', 2, 'Y', '10000001', '1', '1', 5000, -2, -10000,     0,    0, 0, 0, 0, 0, 0, 0, 0, NULL, 'Y', 'C01', NULL, '2024-01-05 10:40+09'),
 ('20240105', '3101', '01', '0005', 3, 'Y', '10000001', '1', '1', 5000,  2,  10000,     0,    0, 0, 0, 0, 0, 0, 0, 0, NULL, 'N', 'C01', NULL, '2024-01-05 10:40+09'),
 -- 0007 a pre-sale's link row: in no figure
 ('20240105', '3101', '01', '0007', 0, 'Y', '00000000', '1', '1',    0,  0,      0,     0,    0, 0, 0, 0, 0, 0, 0, 0, NULL, 'N', 'C01', NULL, '2024-01-05 11:10+09'),
 -- 0008 C02 sells drinks only, rung up off line at 09:30 and uploaded at 11:00
 ('20240105', '3102', '11', '0008', 1, 'Y', '20000001', '1', '1', 3000,  2,   6000,     0,    0, 0, 0, 0, 0, 0, 2, 1, '',   'N', 'C02', '20240105093000', '2024-01-05 11:00+09'),
 -- 0011 a COMP return, 0012 a COMP voided
 ('20240105', '3101', '01', '0011', 1, 'Y', '10000003', '1', '1', 8000, -1,      0,     0,    0, 0, 0, 0, 0, 0, 0, 0, NULL, 'N', 'C02', NULL, '2024-01-05 11:30+09'),
 ('20240105', '3101', '01', '0012', 1, '*', '10000001', '1', '1', 5000,  1,      0,     0,    0, 0, 0, 0, 0, 0, 0, 0, NULL, 'N', 'C02', NULL, '2024-01-05 11:40+09'),
 -- 0009 the pre-sale, recorded three days ahead
 ('20240105', '3101', '01', '0009', 1, 'Y', '10000004', '1', '1', 20000, 1,  20000,     0,    0, 0, 0, 0, 0, 0, 0, 0, NULL, 'N', 'PRESALE', NULL, '2024-01-02 15:00+09'),
 -- 0010 C01's second shift
 ('20240105', '3101', '01', '0010', 1, 'Y', '10000001', '1', '1', 5000,  1,   5000,     0,    0, 0, 0, 0, 0, 0, 1, 0, NULL, 'N', 'C01', NULL, '2024-01-05 13:00+09'),
 -- another terminal's, another day's
 ('20240105', '3101', '02', '0001', 1, 'Y', '10000001', '1', '1', 5000,  1,   5000,     0,    0, 0, 0, 0, 0, 0, 0, 0, NULL, 'N', 'C03', NULL, '2024-01-05 10:00+09'),
 ('20240104', '3101', '01', '0001', 1, 'Y', '10000001', '1', '1', 5000,  1,   5000,     0,    0, 0, 0, 0, 0, 0, 0, 0, NULL, 'N', 'C01', NULL, '2024-01-04 10:00+09');

-- 0006 cancelled before it was settled
INSERT INTO sale_cancel (sale_date, upjang_code, pos_no, bill_no, bill_seq, sale_yn, menu_code, unit_amt, sale_qty,
                         sale_amt, emp_no, created_at) VALUES
 ('20240105', '3101', '01', '0006', 1, 'Y', '10000001', 5000, 1, 5000, 'C01', '2024-01-05 10:50+09'),
 ('20240105', '3101', '01', '0006', 2, 'Y', '10000003', 8000, 1, 8000, 'C01', '2024-01-05 10:50+09');

INSERT INTO pay (sale_date, upjang_code, pos_no, bill_no, pay_yn, pay_code, pay_seq, amt, emp_no, created_at) VALUES
 ('20240105', '3101', '01', '0001', 'Y', '110', 1,  20000, 'C01', '2024-01-05 10:00+09'),
 ('20240105', '3101', '01', '0001', 'Y', '110', 0,  -7000, 'C01', '2024-01-05 10:00+09'),  -- change
 ('20240105', '3102', '11', '0001', 'Y', '000', 1,   3000, 'C01', '2024-01-05 10:00+09'),  -- the bar's share
 ('20240105', '3101', '01', '0001', 'Y', '000', 1,  -3000, 'C01', '2024-01-05 10:00+09'),
 ('20240105', '3101', '01', '0002', 'Y', '120', 1,  -5000, 'C01', '2024-01-05 10:10+09'),
 ('20240105', '3101', '01', '0004', 'Y', '110', 1,  11000, 'C01', '2024-01-05 10:30+09'),
 ('20240105', '3101', '01', '0004', '*', '110', 1, -11000, 'C01', '2024-01-05 10:35+09'),  -- the void's reversal
 ('20240105', '3101', '01', '0005', 'Y', '130', 1,   5000, 'C01', '2024-01-05 10:40+09'),
 ('20240105', '3101', '01', '0008', 'Y', '160', 1,   4000, 'C02', '2024-01-05 11:00+09'),
 ('20240105', '3101', '01', '0008', 'Y', '430', 1,   2000, 'C02', '2024-01-05 11:00+09'),  -- credit from a prepaid balance
 ('20240105', '3101', '01', '0009', 'Y', '001', 1,  20000, 'PRESALE', '2024-01-02 15:00+09'),
 ('20240105', '3101', '01', '0010', 'Y', '110', 1,   5000, 'C01', '2024-01-05 13:00+09'),
 ('20240105', '3101', '01', '0010', 'N', '110', 1,    999, 'C01', '2024-01-05 13:00+09'),  -- neither settled nor voided
 ('20240105', '3101', '02', '0001', 'Y', '110', 1,   5000, 'C03', '2024-01-05 10:00+09');

INSERT INTO cash_float (sale_date, upjang_code, pos_no, emp_no, amount, created_at) VALUES
 ('20240105', '3101', '01', 'C01', 100000, '2024-01-05 09:00+09'),
 ('20240105', '3101', '01', 'C01',  -5000, '2024-01-05 09:05+09'),
 ('20240105', '3101', '01', 'C02',  50000, '2024-01-05 10:00+09'),
 ('20240105', '3101', '01', 'C01',  30000, '2024-01-05 12:30+09'),
 ('20240105', '3101', '02', 'C03',  70000, '2024-01-05 09:00+09');
INSERT INTO cash_deposit (sale_date, upjang_code, pos_no, emp_no, amount, created_at) VALUES
 ('20240105', '3101', '01', 'C01', 50000, '2024-01-05 11:00+09'),
 ('20240105', '3101', '01', 'C01', 20000, '2024-01-05 14:00+09');

INSERT INTO cashier_signon (sale_date, upjang_code, pos_no, emp_no, signed_on_at, closed_at) VALUES
 ('20240105', '3101', '01', 'C01', '2024-01-05 08:55+09', '2024-01-05 12:00+09'),
 ('20240105', '3101', '01', 'C02', '2024-01-05 09:55+09', NULL);
INSERT INTO cashier_close (sale_date, upjang_code, pos_no, emp_no, close_no, closed_at) VALUES
 ('20240105', '3101', '01', 'C01', 1, '2024-01-05 12:00+09');
INSERT INTO close_counter (sale_date, upjang_code, kind, last_no) VALUES ('20240105', '3101', 'cashier', 1);
)sql";

// A terminal of the restaurant 3101, POS 01, on 5 January 2024.
class CloseTest : public ServerTerminal {
protected:
    // Sets the terminal's context and connects the data module. A failed ConnectDB is reported
    // with EXPECT, so the fixture is still built and the statements that follow fail with their
    // own errors.
    CloseTest()
    {
        ctx.gsToday = ctx.gsSaleDate = kDate;
        ctx.gsMasterUpjangCode = "3101";
        ctx.gsMasterPosNo = "01";
        ctx.gsCashier = "C01";
        ctx.gsIP = "10.0.0.7";
        EXPECT_TRUE(data->ConnectDB(true, false));
    }

    // The terminal's P0 .. P2 (date, outlet, POS), then aFurther.
    static Texts own(const Texts& aFurther)
    {
        // P0 to P2 identify the terminal, so an item of aFurther at index i binds as parameter 3 +
        // i.
        Texts params{kDate, "3101", "01"};
        params.insert(params.end(), aFurther.begin(), aFurther.end());
        return params;
    }

    // The rows a statement gives through the data module, each as its
    // columns joined by "|" (a NULL reads as nothing). The number of columns
    // is the statement's own, as the server describes it.
    Texts rows(const std::string& aKey, const Texts& aParams)
    {
        // Opens the catalogue statement by its key through the data module and binds the
        // parameters by position.
        TDbQuery query(*data);
        query.SetSQL(aKey);
        for (std::size_t i = 0; i < aParams.size(); ++i) query.SetParam(static_cast<int>(i), aParams[i]);
        if (!query.Open()) {
            // On failure the test is marked failed, and a single "<failed>" row is returned so the
            // caller's comparison fails as well.
            ADD_FAILURE() << aKey << ": " << LogText(query.Error());
            return {"<failed>"};
        }
        // The count comes from the server's description of the statement, not from the result, so
        // trailing empty or NULL columns are still joined.
        const int columns = columnCount(aKey);
        Texts out;
        for (; !query.Eof(); query.Next()) {
            std::string row;
            // For example, the columns 1, NULL and 3 give "1||3".
            for (int c = 0; c < columns; ++c) row += (c ? "|" : "") + query.AsString(c);
            out.push_back(row);
        }
        return out;
    }
    std::string value(const std::string& aKey, const Texts& aParams)
    {
        const Texts found = rows(aKey, aParams);
        // The text before the first "|" of the first row. "<no row>" marks an empty result, so it
        // stays distinct from "", which is a NULL or empty first column.
        return found.empty() ? "<no row>" : found.front().substr(0, found.front().find('|'));
    }
    bool exec(const std::string& aKey, const Texts& aParams)
    {
        TDbQuery query(*data);
        query.SetSQL(aKey);
        for (std::size_t i = 0; i < aParams.size(); ++i) query.SetParam(static_cast<int>(i), aParams[i]);
        const bool done = query.ExecSQL();
        EXPECT_TRUE(done) << aKey << ": " << LogText(query.Error());
        return done;
    }

    // The first column of every row of aSql, read behind the terminal's back.
    Texts column(const std::string& aSql) const
    {
        // A separate connection of its own. Anything but a row result throws, with the SQL and the
        // server's message.
        PgConnHandle conn = db.connect();
        PgResultHandle result(PQexec(conn.get(), aSql.c_str()));
        if (PQresultStatus(result.get()) != PGRES_TUPLES_OK) throw std::runtime_error(aSql + ": " + PQerrorMessage(conn.get()));
        Texts out;
        for (int r = 0; r < PQntuples(result.get()); ++r) out.push_back(PQgetvalue(result.get(), r, 0));
        return out;
    }

    // The day-end of an outlet, as the POS close calls it.
    bool dayEnd(const std::string& aUpjangCode)
    {
        // The data module's own day-end procedure object. ClearParams runs first so that values
        // from an earlier call do not carry into this one.
        TDbStoredProc& proc = data->dbpProcClose;
        proc.ClearParams();
        proc.SetParam("ASALE_DATE", kDate);
        proc.SetParam("AUPJANG_CODE", aUpjangCode);
        proc.SetParam("AU_EMP_NO", "C01");
        proc.SetParam("AU_IP", "10.0.0.7");
        proc.SetParam("AEDITSTATUS", "2");
        // On failure the error stays in dbpProcClose.Error() for the caller to log. On success the
        // procedure's AERROR_MSG output must be empty.
        if (!proc.ExecProc()) return false;
        EXPECT_EQ(proc.Output("AERROR_MSG"), "");
        return true;
    }

private:
    int columnCount(const std::string& aKey) const
    {
        PgConnHandle conn = db.connect();
        // RewriteParameters turns the catalogue text into the server's form. Preparing it unnamed
        // and describing it gives the result's column count without running the statement.
        const TBoundSql bound = RewriteParameters(catalogue.GetSQL(aKey));
        PgResultHandle prepared(PQprepare(conn.get(), "", bound.text.c_str(), 0, nullptr));
        PgResultHandle described(PQdescribePrepared(conn.get(), ""));
        return PQnfields(described.get());
    }
};

// Loads the hand-counted day of kDay on construction. CloseTest on its own starts from empty
// tables.
class CloseDayTest : public CloseTest {
protected:
    CloseDayTest() { db.query(kDay); }
};

// ---------------------------------------------------------------------------
// The figures

struct Reading {
    // The catalogue key of the statement read.
    const char* key;
    // Passed after P0 to P2: the cashier ("" for the whole POS), then a period start where the
    // statement takes one.
    Texts further;  // P3, P4
    Texts rows;
    // Shown through SCOPED_TRACE when a row differs.
    const char* why;
};

// Floats for the whole POS: C01's 100000 and -5000, C02's 50000 and C01's 30000 make 4 and 175000.
// POS 02's 70000 is left out. Deposits are C01's 50000 and 20000, which make 2 and 70000. Since
// C01's close at noon, only the 30000 float of 12:30 and the 20000 deposit of 14:00 remain.
TEST_F(CloseDayTest, EveryFigureIsTheHandCountedOne)
{
    // The POS close's sales are bills 0001 (10000 + 3000), 0003 (0), 0005 (5000 - 10000 + 10000),
    // 0008 (6000), 0009 (20000) and 0010 (5000): 6 bills for 49000. Returns are 0002 and 0011 for
    // -5000, and voids are 0004 and 0012 for 11000. The correction row gives -10000. The total is
    // 49000 - 5000 = 44000. Net is 9091 + 2727 - 4545 = 7273 and VAT is 909 + 273 - 455 = 727.
    // Taxes 1 to 5 come from bill 0001.
    const Reading readings[] = {
        // float count, amount, deposit count, amount, floats recorded, deposits recorded
        {"IEB010-ReadCloseData-1", {""}, {"4|175000|2|70000|4|2"}, "every cashier of this POS (not POS 02's float)"},
        {"IEB010-ReadCloseData-1", {"C01"}, {"1|30000|1|20000|1|1"}, "C01 since the noon close only"},
        {"IEB010-ReadCloseData-1", {"C03"}, {"0|0|0|0|0|0"}, "C03 works at POS 02"},
        {"IEB010-ReadCloseData-6", {"C01"}, {std::string(kSecondShift) + "000000"},
         "the latest close starts the period, to the microsecond"},
        {"IEB010-ReadCloseData-6", {"C02"}, {""}, "one row, NULL, before a first close"},

        // sales, returns, voids (bills) and corrections (rows): count and amount each, then the sales
        // total and net, VAT, excise, education, rural, sports, association
        {"IEB010-ReadCloseData-2", {"", kDayBefore},
         {"6|49000|2|-5000|2|11000|1|-10000|44000|7273|727|1|2|3|4|5"},
         "the POS close: one count per bill over both outlets, the link row and voided rows in no sum"},
        {"IEB010-ReadCloseData-2", {"C01", kStartOfDate},
         {"4|23000|1|-5000|1|11000|1|-10000|18000|7273|727|1|2|3|4|5"}, "C01's whole day"},
        {"IEB010-ReadCloseData-2", {"C01", kSecondShift}, {"1|5000|0|0|0|0|0|0|5000|0|0|0|0|0|0|0"},
         "C01's second shift"},
        {"IEB010-ReadCloseData-2", {"C02", kStartOfDate}, {"1|6000|1|0|1|0|0|0|6000|0|0|0|0|0|0|0"},
         "the off-line bill counts when it reached the server"},
        {"IEB010-ReadCloseData-2", {"PRESALE", kDayBefore}, {"1|20000|0|0|0|0|0|0|20000|0|0|0|0|0|0|0"},
         "a period from before the date covers rows recorded days ahead"},

        // COMP sales, returns, voids, corrections
        {"IEB010-ReadCloseData-3", {"", kDayBefore}, {"1|1|1|0"}, "COMP bills"},
        {"IEB010-ReadCloseData-3", {"C01", kSecondShift}, {"0|0|0|0"}, "none in C01's second shift"},

        // cancelled bills: count, amount
        {"IEB010-ReadCloseData-4", {"", kDayBefore}, {"1|13000"}, "one bill of two rows"},
        {"IEB010-ReadCloseData-4", {"C01", kSecondShift}, {"0|0"}, "cancelled in the first shift"},

        // per tender: code, count, amount
        {"IEB010-ReadCloseData-5", {"", kDayBefore},
         {"0|1|-3000", "1|1|20000", "110|2|18000", "120|1|-5000", "130|1|5000", "160|1|4000", "170|1|2000"},
         "change in the amount not the count, a void takes back its tender, prepaid credit is credit"},
        {"IEB010-ReadCloseData-5", {"C01", kSecondShift}, {"110|1|5000"}, "C01's second shift"},

        // outlet, goods, quantity, amount
        {"IEB010-PrintCloseData-1", {"", kDayBefore},
         {"3101|김치찌개|3|15000", "3101|코스요리|1|20000", "3102|생맥주|3|9000"}, "after voids, COMP apart"},
        {"IEB010-PrintCloseData-1", {"C01", kSecondShift}, {"3101|김치찌개|1|5000"}, "C01's second shift"},
        {"IEB010-PrintCloseData-2", {"", kDayBefore}, {"3101|김치찌개|1|0", "3101|불고기|-1|0"}, "COMP only"},

        // guest type, hour, domestic, foreign, amount
        {"IEB010-PrintCloseData-3", {""},
         {"일반|09:00~10:00|2|1|6000", "일반|10:00~11:00|0|0|0", "일반|11:00~12:00|0|0|0", "일반|13:00~14:00|1|0|5000",
          "일반|15:00~16:00|0|0|20000", "투숙객|10:00~11:00|2|0|13000"},
         "an off-line bill at the hour it was rung up"},

        // outlet, bill and goods, amount
        {"IEB010-PrintCloseData-4", {""}, {"3101|0004 불고기|8000", "3101|0012 김치찌개|0", "3102|0004 생맥주|3000"},
         "every voided row"},
        {"IEB010-PrintCloseData-4", {"C02"}, {"3101|0012 김치찌개|0"}, "C02's"},
    };
    // Tender 110 is 0001's 20000 less the 7000 change, plus 0010's 5000: 18000 over 2 bills. Bill
    // 0004's payment and its reversal drop out, and so does 0010's 999 with pay_yn N. The 430
    // prepaid row appears under 170.
    for (const Reading& r : readings) {
        // The trace names the key, the further parameters and the reason, so a failure shows which
        // reading differs.
        SCOPED_TRACE(std::string(r.key) + " " + ::testing::PrintToString(r.further) + ": " + r.why);
        // By hour, bill 0008 counts at 09:30, when it was rung up off line. The guest type 200
        // reads as its common_code name, and the pre-sale lands at 15:00, its hour on 2 January.
        EXPECT_EQ(rows(r.key, own(r.further)), r.rows);
    }
}

TEST_F(CloseDayTest, ACloseStartsTheCashiersNextPeriodFromNothing)
{
    // Before closing, C02 has one float of 50000 and no deposits.
    EXPECT_EQ(rows("IEB010-ReadCloseData-1", own({"C02"})), Texts{"1|50000|0|0|1|0"});

    TDbWork close(*data);
    ASSERT_TRUE(close.Active());
    // P3 is the cashier, P4 and P5 are the amounts the join below finds as cash_sale_amt and
    // sale_total_amt, and P6 is the IP.
    ASSERT_TRUE(exec("IEB010-SaveCloseData-1", own({"C02", "6000", "6000", "10.0.0.7"})));
    // Read inside the same transaction before the commit. C02's first close is 1, even though C01
    // already has close 1 this day.
    EXPECT_EQ(value("IEB010-SaveCloseData-2", own({"C02"})), "1") << "C02's first, C01's close of the morning aside";
    ASSERT_TRUE(close.Commit());

    // The closing time to the microsecond in Seoul time, the same form in which ReadCloseData-6
    // gives a period's start.
    const std::string closedAt = db.query(
        "SELECT to_char(closed_at AT TIME ZONE 'Asia/Seoul', 'YYYYMMDDHH24MISSUS') FROM cashier_close WHERE emp_no = 'C02'");
    EXPECT_EQ(value("IEB010-ReadCloseData-6", own({"C02"})), closedAt);
    EXPECT_EQ(db.query("SELECT count(*) FROM cashier_close c JOIN cashier_signon s USING (sale_date, upjang_code, pos_no, "
                       "emp_no) WHERE c.emp_no = 'C02' AND s.closed_at = c.closed_at AND c.cash_sale_amt = 6000 AND "
                       "c.sale_total_amt = 6000 AND c.ip = '10.0.0.7'"),
              "1")
        << "the close is recorded and ends the shift";

    // The period now starts at the close, so floats and figures are zero. The tender reading gives
    // no rows at all rather than a zero row.
    EXPECT_EQ(rows("IEB010-ReadCloseData-1", own({"C02"})), Texts{"0|0|0|0|0|0"});
    EXPECT_EQ(rows("IEB010-ReadCloseData-2", own({"C02", closedAt})), Texts{"0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0"});
    EXPECT_EQ(rows("IEB010-ReadCloseData-5", own({"C02", closedAt})), Texts{});

    ASSERT_TRUE(exec("IEB010-SaveOpenData", own({"C02", "20000", "10.0.0.7"})));
    ASSERT_TRUE(exec("IEB010-SaveIpgumData", own({"C02", "35000", "10.0.0.7"})));
    EXPECT_EQ(rows("IEB010-ReadCloseData-1", own({"C02"})), Texts{"1|20000|1|35000|1|1"}) << "the new shift's";
    // The POS-wide reading keeps every shift: 4 + 1 floats for 175000 + 20000 = 195000, and 2 + 1
    // deposits for 70000 + 35000 = 105000.
    EXPECT_EQ(rows("IEB010-ReadCloseData-1", own({""})), Texts{"5|195000|3|105000|5|3"}) << "the POS keeps all";
}

TEST_F(CloseDayTest, PreSaleCashierIsClosedFirstOnlyWhileRowsAreUncovered)
{
    // SavePosCloseData-5 gives "Y" for a cashier with rows at this POS that no close covers, and
    // "" otherwise. SavePosCloseData-6 gives "" for a cashier with no sign-on.
    EXPECT_EQ(value("IEB010-SavePosCloseData-5", own({"PRESALE"})), "Y");
    EXPECT_EQ(value("IEB010-SavePosCloseData-5", own({"C03"})), "") << "no rows at this POS";
    EXPECT_EQ(value("IEB010-SavePosCloseData-6", own({"PRESALE"})), "") << "no sign-on yet";

    TDbWork close(*data);
    ASSERT_TRUE(close.Active());
    // PRESALE signs on, then closes with 0 and 20000, in one transaction.
    ASSERT_TRUE(exec("IAH010-SaveLoginInfo-3", own({"PRESALE", "10.0.0.7"})));
    ASSERT_TRUE(exec("IEB010-SaveCloseData-1", own({"PRESALE", "0", "20000", "10.0.0.7"})));
    ASSERT_TRUE(close.Commit());

    EXPECT_NE(value("IEB010-SavePosCloseData-6", own({"PRESALE"})), "");
    EXPECT_EQ(value("IEB010-SavePosCloseData-5", own({"PRESALE"})), "") << "the close covers the rows";
    EXPECT_EQ(value("IEB010-SavePosCloseData-5", own({"C01"})), "Y") << "C01's second shift is not closed";
}

TEST_F(CloseDayTest, EveryCashierWhoseSalesNoCloseHoldsIsNamedUntilClosed)
{
    // PRESALE never closed (rows of 2 January), C02's shift is open since
    // 09:55, C01 sold at 13:00 after the close of noon; C03 sold at POS 02.
    EXPECT_EQ(rows("IAI010-CheckNotCloseCashier", own({})), (Texts{"PRESALE|", "C02|", "C01|"}));

    TDbWork close(*data);
    ASSERT_TRUE(close.Active());
    // Closing C01's second shift and C02's open one leaves only PRESALE named.
    ASSERT_TRUE(exec("IEB010-SaveCloseData-1", own({"C01", "5000", "5000", "10.0.0.7"})));
    ASSERT_TRUE(exec("IEB010-SaveCloseData-1", own({"C02", "6000", "6000", "10.0.0.7"})));
    ASSERT_TRUE(close.Commit());
    EXPECT_EQ(rows("IAI010-CheckNotCloseCashier", own({})), Texts{"PRESALE|"});

    // A cashier who signed on off line has no shift, only the rows the
    // upload brought; a payment alone counts as well.
    db.query("INSERT INTO cashier (emp_no, emp_name, password) VALUES ('C05', '오프라인', 'x')");
    // C05's row came by upload with offline_at and no shift, and C05 has a cashier row, so the
    // name shows. C06 below has only a payment and no cashier row, so its name is empty.
    db.query("INSERT INTO sale (sale_date, upjang_code, pos_no, bill_no, bill_seq, sale_yn, menu_code, unit_amt, "
             "sale_qty, sale_amt, emp_no, offline_at) VALUES ('20240105', '3101', '01', '0020', 1, 'Y', '10000001', "
             "5000, 1, 5000, 'C05', '20240105150000')");
    db.query("INSERT INTO pay (sale_date, upjang_code, pos_no, bill_no, pay_yn, pay_code, pay_seq, amt, emp_no) "
             "VALUES ('20240105', '3101', '01', '0021', 'Y', '110', 1, 1000, 'C06')");
    EXPECT_EQ(rows("IAI010-CheckNotCloseCashier", own({})), (Texts{"PRESALE|", "C05|오프라인", "C06|"}));
}

// ---------------------------------------------------------------------------
// Close numbers

TEST_F(CloseTest, CashierClosesAreNumberedPerCashierAndDay)
{
    struct Close {
        const char* upjang;
        const char* pos;
        const char* cashier;
        const char* number;
    };
    const Close closes[] = {
        {"3101", "01", "C01", "1"}, {"3101", "01", "C02", "1"},  // each cashier's first close is the first
        {"3101", "02", "C03", "1"},                              // another POS of the outlet as well
        {"3101", "01", "C01", "2"},                              // a second close of the day
        {"3102", "01", "C04", "1"},
    };
    // Each close runs in its own transaction, and its number is read before the commit.
    for (const Close& c : closes) {
        SCOPED_TRACE(std::string(c.upjang) + "-" + c.pos + " " + c.cashier);
        TDbWork close(*data);
        ASSERT_TRUE(close.Active());
        // Full parameters rather than own(), because the outlet and POS differ between cases.
        ASSERT_TRUE(exec("IEB010-SaveCloseData-1", {kDate, c.upjang, c.pos, c.cashier, "1000", "1000", "10.0.0.7"}));
        EXPECT_EQ(value("IEB010-SaveCloseData-2", {kDate, c.upjang, c.pos, c.cashier}), c.number);
        ASSERT_TRUE(close.Commit());
    }
    // C09 has no close: one row with NULL, which value() reads as "".
    EXPECT_EQ(value("IEB010-SaveCloseData-2", own({"C09"})), "") << "one row, NULL, without a close";
}

TEST_F(CloseTest, TwoTerminalsClosingAtOnceNumberTheirOwnCashiers)
{
    // POS 02 of the outlet is another terminal with a connection of its own.
    PgConnHandle other = db.tryConnectAsTerminal(db.sslMode());
    ASSERT_EQ(PQstatus(other.get()), CONNECTION_OK) << PQerrorMessage(other.get());
    // RewriteParameters gives the server text and, in parameters, the index into params of each
    // placeholder, so the same Texts binds in the statement's own order.
    const TBoundSql save = RewriteParameters(catalogue.GetSQL("IEB010-SaveCloseData-1"));
    const TBoundSql number = RewriteParameters(catalogue.GetSQL("IEB010-SaveCloseData-2"));
    const Texts params{kDate, "3101", "02", "C02", "2000", "2000", "10.0.0.8"};
    const auto run = [&](const TBoundSql& aSql) {
        std::vector<const char*> values;
        for (int index : aSql.parameters) values.push_back(params[static_cast<std::size_t>(index)].c_str());
        PgResultHandle result(PQexecParams(other.get(), aSql.text.c_str(), static_cast<int>(values.size()), nullptr,
                                           values.data(), nullptr, nullptr, 0));
        const ExecStatusType status = PQresultStatus(result.get());
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) throw std::runtime_error(PQerrorMessage(other.get()));
        return status == PGRES_TUPLES_OK ? std::string(PQgetvalue(result.get(), 0, 0)) : std::string();
    };

    // This terminal's close is written and not yet committed.
    TDbWork mine(*data);
    ASSERT_TRUE(mine.Active());
    // This close stays uncommitted until after the other terminal's attempt.
    ASSERT_TRUE(exec("IEB010-SaveCloseData-1", own({"C01", "1000", "1000", "10.0.0.7"})));

    std::string otherNumber, otherError;
    std::atomic<bool> otherDone{false};
    // The other terminal's close runs in its own transaction on its own connection. Any server
    // error is caught as text, so the thread never throws.
    std::thread closing([&] {
        try {
            PgTestDatabase::run(other.get(), "BEGIN");
            run(save);
            otherNumber = run(number);
            PgTestDatabase::run(other.get(), "COMMIT");
        } catch (const std::exception& e) {
            otherError = e.what();
        }
        otherDone = true;
    });
    // The other close neither waits for this one nor takes a number from
    // it: each counts its own cashier's closes.
    for (int i = 0; i < 500 && !otherDone; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const bool otherWaited = !otherDone;
    const std::string myNumber = value("IEB010-SaveCloseData-2", own({"C01"}));
    // Committed only after this terminal's own number is read. The join then makes the thread's
    // results safe to read.
    const bool committed = mine.Commit();
    closing.join();

    EXPECT_FALSE(otherWaited);
    EXPECT_TRUE(committed);
    EXPECT_EQ(otherError, "");
    EXPECT_EQ(myNumber, "1");
    EXPECT_EQ(otherNumber, "1");
}

TEST_F(CloseTest, PosCloseIsRecordedOnceAndNumberedAgainWhenRepeated)
{
    // SavePosCloseData-1 counts this POS's closes, and SavePosCloseData-4 gives its close number,
    // "" before any close.
    EXPECT_EQ(value("IEB010-SavePosCloseData-1", own({})), "0");
    EXPECT_EQ(value("IEB010-SavePosCloseData-4", own({})), "");
    ASSERT_TRUE(exec("IEB010-SavePosCloseData-2", own({"C01", "10.0.0.7"})));
    EXPECT_EQ(value("IEB010-SavePosCloseData-1", own({})), "1");
    EXPECT_EQ(value("IEB010-SavePosCloseData-4", own({})), "1");

    ASSERT_TRUE(exec("IEB010-SavePosCloseData-2", {kDate, "3101", "02", "C03", "10.0.0.8"}));
    // POS 02 takes 2, so POS close numbers run per outlet, not per POS.
    EXPECT_EQ(value("IEB010-SavePosCloseData-4", {kDate, "3101", "02"}), "2") << "the outlet's next";

    // SavePosCloseData-3 repeats POS 01's close. Its one row takes the new cashier and IP, and the
    // number moves on to 3.
    ASSERT_TRUE(exec("IEB010-SavePosCloseData-3", own({"C02", "10.0.0.9"})));
    EXPECT_EQ(value("IEB010-SavePosCloseData-4", own({})), "3");
    EXPECT_EQ(db.query("SELECT string_agg(pos_no || ' ' || emp_no || ' ' || ip, ', ' ORDER BY pos_no) FROM pos_close"),
              "01 C02 10.0.0.9, 02 C03 10.0.0.8");

    TDbWork close(*data);
    ASSERT_TRUE(exec("IEB010-SaveCloseData-1", own({"C01", "0", "0", "10.0.0.7"})));
    // Cashier close numbers are kept apart from POS close numbers, so C01's is still 1.
    EXPECT_EQ(value("IEB010-SaveCloseData-2", own({"C01"})), "1") << "cashier closes count apart";
    EXPECT_TRUE(close.Commit());
}

// ---------------------------------------------------------------------------
// Day-end

TEST_F(CloseDayTest, DayEndRebuildsTheSummaryAndClosesTheDayOnceEveryPosIsClosed)
{
    // True only when the outlet has exactly one day_close row for the date.
    const auto dayClosed = [&](const char* aUpjang) {
        return count(std::string("SELECT count(*) FROM day_close WHERE sale_date = '20240105' AND upjang_code = '") +
                     aUpjang + "'") == 1;
    };
    struct Step {
        Texts posCloses;  // outlet, POS
        bool restaurantClosed, barClosed;
        const char* why;
    };
    // The POS closes are inserted step by step and add up. Each string holds "', '" so that it
    // fills both the outlet and the POS in the VALUES list below.
    const Step steps[] = {
        {{}, false, false, "nothing closed"},
        {{"3101', '02", "3102', '01"}, false, false,
         "the restaurant waits for POS 01, the bar for its POS 11, which POS 3101-01 sells under"},
        {{"3101', '01"}, true, true, "POS 3101-01 closes the restaurant's last POS and the bar's POS 11"},
    };
    int runs = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.why);
        // For example, "3101', '02" gives VALUES ('20240105', '3101', '02').
        for (const std::string& pos : s.posCloses)
            db.query("INSERT INTO pos_close (sale_date, upjang_code, pos_no) VALUES ('20240105', '" + pos + "')");
        // Both outlets' day-ends are expected to succeed at every step, including while the day
        // stays open.
        EXPECT_TRUE(dayEnd("3101")) << LogText(data->dbpProcClose.Error());
        EXPECT_TRUE(dayEnd("3102")) << LogText(data->dbpProcClose.Error());
        ++runs;
        EXPECT_EQ(dayClosed("3101"), s.restaurantClosed);
        EXPECT_EQ(dayClosed("3102"), s.barClosed);
    }

    // bills: sales, returns, voids (count, amount); sales total, net, VAT; tenders: cash, card, room,
    // locker, group, gift, credit, other
    const std::string summary =
        "SELECT string_agg(concat_ws('|', upjang_code, sale_count, amount_text(sale_amt), return_count, "
        "amount_text(return_amt), void_count, amount_text(void_amt), amount_text(sale_total_amt), amount_text(net_amt), "
        "amount_text(vat_amt), amount_text(cash_amt), amount_text(card_amt), amount_text(room_amt), "
        "amount_text(locker_amt), amount_text(event_amt), amount_text(gift_card_amt), amount_text(credit_amt), "
        "amount_text(other_pay_amt)), ', ' ORDER BY upjang_code) FROM day_sale_summary";
    // For 3101, over both of its POSes: bills 0001 (10000), 0003, 0005 (5000), 0009 (20000), 0010
    // (5000) and POS 02's 0001 (5000) make 6 bills for 45000. Its voided part of 0004 is 8000, and
    // 45000 - 5000 = 40000. For 3102, bills 0001 and 0008 make 9000, and its voided share of 0004
    // is 3000.
    const std::string expected =
        "3101|6|45000|2|-5000|2|8000|40000|4546|454|23000|-5000|5000|0|0|4000|2000|17000, "
        "3102|2|9000|0|0|1|3000|9000|2727|273|0|0|0|0|0|0|0|3000";
    EXPECT_EQ(db.query(summary), expected) << "every POS of the outlet; the transfers and the pre-sale as other";

    // A fourth run of both day-ends. runs becomes 4, and that is the run_count each outlet's
    // day_end row must show.
    EXPECT_TRUE(dayEnd("3101"));
    EXPECT_TRUE(dayEnd("3102"));
    ++runs;
    EXPECT_EQ(db.query(summary), expected) << "a second run rebuilds the same";
    EXPECT_EQ(count("SELECT count(*) FROM day_close"), 2);
    EXPECT_EQ(db.query("SELECT string_agg(upjang_code || ' ' || run_count || ' ' || emp_no, ', ' ORDER BY upjang_code) "
                       "FROM day_end"),
              "3101 " + std::to_string(runs) + " C01, 3102 " + std::to_string(runs) + " C01");

    // An unknown outlet fails with a message that names it. The server's refusal does not switch
    // the data module off line.
    EXPECT_FALSE(dayEnd("9999"));
    EXPECT_NE(data->dbpProcClose.Error().message.find("no outlet \"9999\""), std::string::npos)
        << LogText(data->dbpProcClose.Error());
    EXPECT_FALSE(ctx.gbOffLine);
}

TEST_F(CloseTest, TheDemoResortsDayClosesWhenAllItsTerminalsHaveClosed)
{
    // Master data only, with no sales. Every terminal must close before every outlet's day closes.
    LoadDemoMasterData(db);
    // A terminal is a POS that no other terminal sells under.
    const Texts terminals = column(
        "SELECT p.upjang_code || '|' || p.pos_no FROM upjang_pos p WHERE NOT EXISTS (SELECT FROM pos_sale_upjang s "
        "WHERE s.sale_upjang_code = p.upjang_code AND s.sale_pos_no = p.pos_no) ORDER BY 1");
    ASSERT_FALSE(terminals.empty());
    for (const std::string& terminal : terminals) {
        const std::string upjang = terminal.substr(0, terminal.find('|')), pos = terminal.substr(terminal.find('|') + 1);
        SCOPED_TRACE(terminal);
        // Each terminal's POS close uses cashier 9001. The day-end then runs for each outlet that
        // pos_upjangs lists for that POS.
        ASSERT_TRUE(exec("IEB010-SavePosCloseData-2", {kDate, upjang, pos, "9001", "10.0.0.7"}));
        for (const std::string& outlet : column("SELECT upjang_code FROM pos_upjangs('" + upjang + "', '" + pos + "')"))
            EXPECT_TRUE(dayEnd(outlet)) << outlet << ": " << LogText(data->dbpProcClose.Error());
    }
    // Outlets left without a day_close row. The set must be empty.
    EXPECT_EQ(column("SELECT upjang_code FROM upjang EXCEPT SELECT upjang_code FROM day_close"), Texts{})
        << "outlets whose day stays open";
}

// ---------------------------------------------------------------------------
// Day log

TEST_F(CloseTest, LogUploadReplacesOnlyThisTerminalsLogOfTheDay)
{
    // Logs of another POS and of another day, which the uploads must leave in place.
    db.query("INSERT INTO terminal_log (sale_date, upjang_code, pos_no, entry_no, body) VALUES "
             "('20240105', '3101', '02', 1, 'POS 02'), ('20240104', '3101', '01', 1, 'the day before')");
    struct Entry {
        const char* time;
        const char* proc;
        const char* text;
    };
    // Within one transaction, SaveErrorLog-1 runs first and each entry follows as SaveErrorLog-2,
    // numbered from 1. An ASSERT inside the lambda returns from the lambda only, not from the
    // test.
    const auto upload = [&](const std::vector<Entry>& aEntries) {
        TDbWork work(*data);
        ASSERT_TRUE(work.Active());
        ASSERT_TRUE(exec("IEB010-SaveErrorLog-1", own({})));
        int n = 0;
        for (const Entry& e : aEntries)
            ASSERT_TRUE(exec("IEB010-SaveErrorLog-2", own({std::to_string(++n), e.time, e.proc, e.text})));
        ASSERT_TRUE(work.Commit());
    };
    const std::string mine =
        "SELECT string_agg(concat_ws('|', entry_no, log_time, proc, body), ', ' ORDER BY entry_no) FROM terminal_log "
        "WHERE sale_date = '20240105' AND upjang_code = '3101' AND pos_no = '01'";

    // The body's CRLF is stored as it is.
    upload({{"09:00:01.1", "TfrmSale", "첫 줄\r\n둘째 줄"}, {"09:05:00.0", "IZD000-ConnectDB", "연결 실패"}});
    EXPECT_EQ(db.query(mine), "1|09:00:01.1|TfrmSale|첫 줄\r\n둘째 줄, 2|09:05:00.0|IZD000-ConnectDB|연결 실패");
    // The second upload replaces both earlier entries with its single one.
    upload({{"10:00:00.0", "TfrmClose", "마감"}});
    EXPECT_EQ(db.query(mine), "1|10:00:00.0|TfrmClose|마감");
    // One new entry plus the two inserted at the start.
    EXPECT_EQ(count("SELECT count(*) FROM terminal_log"), 3) << "other terminals' and days' logs stay";
}

}  // namespace
}  // namespace pos::test
