// The ski office's statements against the real server with the demo
// resort's policies, coupons, schemes, employees and packages (db/demo), as
// the terminal's own role: what a member may still take, read from stored
// bills, and the packages and camps with their components.

#include "ServerFiles.h"
#include "ServerTerminal.h"
#include "db/DbQuery.h"
#include "lookups/Lookups.h"
#include "ski/SkiBundles.h"
#include "ski/SkiDCProc.h"
#include "store/MasterStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace pos::test {
namespace {

using Row = std::vector<std::string>;

// Each test starts from the demo master data plus three demo SQL files, with the terminal
// connected at outlet 5001. Every sale row a test stores is seen by all later statements in the
// same test.
class SkiServerTest : public ServerTerminal {
protected:
    SkiServerTest()
    {
        LoadDemoMasterData(db);
        PgConnHandle conn = db.connect();
        for (const char* name : {"52_group_contracts.sql", "54_members.sql", "56_ski_discounts.sql"}) {
            // The scripts are read from the source tree. A missing file fails the expectation and
            // runs an empty statement in its place.
            const auto sql = ReadWholeFile(std::filesystem::path(POS_SOURCE_DIR) / "db" / "demo" / name);
            EXPECT_TRUE(sql.has_value()) << name;
            PgTestDatabase::run(conn.get(), sql.value_or(""));
        }
        // Today is the database's own current_date, so stored rows and statement parameters share
        // the server's date rather than the machine clock.
        today = db.query("SELECT to_char(current_date, 'YYYYMMDD')");
        ctx.gsToday = ctx.gsSaleDate = today;
        ctx.gsMasterUpjangCode = ctx.gsUpjangCode = "5001";
        // Connects only after all demo data is loaded.
        EXPECT_TRUE(data->ConnectDB(true, false));
    }

    // The first row of a statement, every column as text ("" for null);
    // empty when there is none.
    Row first(const char* aKey, const Row& aParams, int aColumns)
    {
        TDbQuery query(*data);
        query.SetSQL(aKey);
        // Parameters are bound by position, starting at 0.
        for (std::size_t i = 0; i < aParams.size(); ++i) query.SetParam(static_cast<int>(i), aParams[i]);
        // A failed open is recorded but does not stop the test; Eof then decides whether a row
        // comes back.
        EXPECT_TRUE(query.Open()) << aKey;
        Row row;
        if (query.Eof()) return row;
        // Exactly aColumns values are read, however many the statement returns.
        for (int c = 0; c < aColumns; ++c) row.push_back(query.AsString(c));
        return row;
    }

    // A stored sale row of a member at the lift.
    void stored(const std::string& aMember, const std::string& aTicketKind, int aQty, int aDiscount,
                const std::string& aSaleYN = "Y", const std::string& aBillNo = "0001")
    {
        // Shared by all calls in the process, so bill_seq never repeats even when rows share a
        // bill number.
        static int seq = 0;
        PgConnHandle conn = db.connect();
        // Values are spliced straight into the SQL text. Menu 50010001 and POS 01 are fixed, and
        // the member goes into both member columns.
        PgTestDatabase::run(conn.get(),
                            "INSERT INTO sale (sale_date, upjang_code, pos_no, bill_no, bill_seq, sale_yn, menu_code, "
                            "ticket_kind, sale_qty, dc_amt, accept_member_no, member_no) VALUES ('" +
                                today + "', '5001', '01', '" + aBillNo + "', " + std::to_string(++seq) + ", '" +
                                aSaleYN + "', '50010001', '" + aTicketKind + "', " + std::to_string(aQty) + ", " +
                                std::to_string(aDiscount) + ", '" + aMember + "', '" + aMember + "')");
    }

    Row policy(const std::string& aGuestType, const std::string& aMember)
    {
        // Statement 6 is called with guest type, outlet 5001, "1", "1", today, the member and
        // "50", and nine columns are read back.
        return first("IBI011-CallDCProc-6", {aGuestType, "5001", "1", "1", today, aMember, "50"}, 9);
    }

    std::string today;
};

TEST_F(SkiServerTest, APolicysFiveQuantitiesAreWhatTheStoredBillsLeave)
{
    // Statement 5 answers Y for a known guest type and no row for an unknown one.
    EXPECT_EQ(first("IBI011-CallDCProc-5", {"010", "5001", "1", "1"}, 1), Row{"Y"});
    EXPECT_EQ(first("IBI011-CallDCProc-5", {"999", "5001", "1", "1"}, 1), Row{});
    // This is the baseline before any stored sale. The fourth and fifth values, 4 and 2, are the
    // ones the rows below move.
    EXPECT_EQ(policy("010", "1071234500"), (Row{"30", "0", "5", "4", "2", "1", "0", "-1", "0"}));

    stored("1071234500", "22", 2, 47400);  // two discounted daytime passes
    stored("1071234500", "22", 1, 0);      // one at the full price: no use
    stored("1071234500", "01", 1, 4500);   // a single ride
    // The two discounted daytime units take the fifth value from 2 to 0, and the discounted single
    // ride takes the fourth from 4 to 3. The full-price row moves nothing.
    EXPECT_EQ(policy("010", "1071234500"), (Row{"30", "0", "5", "3", "0", "1", "0", "-1", "0"}));
    stored("1071234500", "22", -1, -23700);       // a return gives one back
    stored("1071234500", "22", 5, 99999, "*");    // voided rows are no use
    // The return of quantity -1 lifts the fifth value from 0 to 1. The voided row of quantity 5
    // leaves every value unchanged.
    EXPECT_EQ(policy("010", "1071234500"), (Row{"30", "0", "5", "3", "1", "1", "0", "-1", "0"}));
    // Another member is not touched; what was bought today is named.
    EXPECT_EQ(policy("020", "1072345600"), (Row{"30", "0", "5", "4", "2", "1", "0", "-1", "0"}));
    // Statement 1 gives the member's purchases today as a single text.
    EXPECT_EQ(first("IBI011-CallDCProc-1", {today, "5001", "1071234500", ""}, 1), Row{"리프트 주간권 대인 3"});
    // A member with nothing stored still gets a row, with its text empty, rather than no row.
    EXPECT_EQ(first("IBI011-CallDCProc-1", {today, "5001", "1072345600", ""}, 1), Row{""});
}

TEST_F(SkiServerTest, SchemesCouponsAndEmployees)
{
    // The companion scheme: units used today under it.
    EXPECT_EQ(first("IBI011-CallDCProc-8", {today, "5001", "8800501", ""}, 1), Row{"0"});
    stored("8800501", "22", 2, 31600);
    // The two units stored under the scheme's number are counted at once.
    EXPECT_EQ(first("IBI011-CallDCProc-8", {today, "5001", "8800501", ""}, 1), Row{"2"});

    // The coupon: 4 units in all, 2 a day, at 50 %.
    const Row coupon = first("IBI011-CallDCProc-2", {"5100000011", today}, 11);
    // Fatal, so the index reads below stay inside the row.
    ASSERT_EQ(coupon.size(), 11u);
    EXPECT_EQ(coupon[0], "5100000011");
    EXPECT_EQ(coupon[1], "510");
    EXPECT_EQ(coupon[2], "4");
    EXPECT_EQ(coupon[10], "50");
    // An unknown coupon number gives no row.
    EXPECT_EQ(first("IBI011-CallDCProc-2", {"5100000099", today}, 1), Row{});
    // Before any use the values are 50, 2 and 4: the rate, the day's count and the whole count
    // from the comment above.
    EXPECT_EQ(first("IBI011-CallDCProc-3", {"5100000011", "5001", today, "50"}, 3), (Row{"50", "2", "4"}));
    stored("5100000011", "22", 1, 39500);
    // One stored unit lowers both the day's 2 and the whole 4 by one, to 1 and 3.
    EXPECT_EQ(first("IBI011-CallDCProc-3", {"5100000011", "5001", today, "50"}, 3), (Row{"50", "1", "3"}));
    // Statement 4 gives the units already used under the coupon, which is the one just stored.
    EXPECT_EQ(first("IBI011-CallDCProc-4", {"5100000011", "5001", today, "50"}, 1), Row{"1"});

    // An employee's policy by the member's own guest type; an unknown one has none.
    EXPECT_EQ(first("IBI011-CallDCProc-12", {"1079012300", "5001", today, "50"}, 9),
              (Row{"50", "0", "2", "2", "2", "2", "0", "2", "0"}));
    // An unknown employee number gives no row.
    EXPECT_EQ(first("IBI011-CallDCProc-12", {"1000000000", "5001", today, "50"}, 9), Row{});
}

TEST_F(SkiServerTest, PackagesAndCampsWithTheirComponents)
{
    // Reads bundles through the terminal's connection. The first argument is false for packages
    // and true for the camp below.
    TServerSkiBundles bundles(*data);
    const auto plain = bundles.ReadBundle(false, "5099", "50990001");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->price, Currency(110000));
    ASSERT_EQ(plain->components.size(), 2u);
    EXPECT_EQ(plain->components[0].upjangCode, "5001");
    EXPECT_EQ(plain->components[1].unitAmt, Currency(31000));

    const auto bus = bundles.ReadBundle(false, "5099", "50990002");
    ASSERT_TRUE(bus);
    TNoMasterServer noServer;
    TMasterStore store(ctx, dialogs, noServer);
    const int fare = store.AddCommonData();
    store.SetCommonData(fare, CommonItem::Head, ctx.gsCommonBusFee);
    store.SetCommonData(fare, CommonItem::Code, "7900000101");
    store.SetCommonData(fare, CommonItem::Item1, "15000");
    store.SetCommonData(fare, CommonItem::Item2, "10000");
    // BusFare looks the agency up in common data under the bus fee head, and PricedBundle adds
    // that fare to the package. With daeso 1 it takes Item1: 110000 + 15000 = 125000.
    const auto adult = PricedBundle(ctx, *bus, BusFare(ctx, store, "7900000101", "1"));
    ASSERT_TRUE(adult);
    EXPECT_EQ(adult->price, Currency(125000));
    EXPECT_EQ(adult->components[2].unitAmt, Currency(15000));
    // Daeso 2 takes Item2 instead: 110000 + 10000 = 120000.
    EXPECT_EQ(PricedBundle(ctx, *bus, BusFare(ctx, store, "7900000101", "2"))->price, Currency(120000));
    // An agency without a fare, and a package without a bus: no fare.
    EXPECT_EQ(PricedBundle(ctx, *bus, BusFare(ctx, store, "7900000102", "1"))->price, Currency(110000));
    EXPECT_EQ(PricedBundle(ctx, *plain, BusFare(ctx, store, "7900000101", "1"))->price, Currency(110000));

    // The camp is read with the flag true from its own outlet, 5097.
    const auto camp = bundles.ReadBundle(true, "5097", "50970001");
    ASSERT_TRUE(camp);
    EXPECT_EQ(camp->price, Currency(390000));
    EXPECT_EQ(camp->components.size(), 3u);
    // A code with no package gives an empty optional.
    EXPECT_FALSE(bundles.ReadBundle(false, "5099", "50990009"));

    // The button read for agency group 790 returns the first agency's code and name.
    EXPECT_EQ(first("IBI012-ReadButton", {"790"}, 2), (Row{"7900000101", "바람길여행"}));
    // The member data for that agency has five columns, the last repeating group 790.
    EXPECT_EQ(first("IBI012-ReadMemberData-1", {"790", "7900000102"}, 5),
              (Row{"7900000102", "솔바람투어", "여행사", "42", "790"}));
}

TEST_F(SkiServerTest, APackageWhoseComponentsDoNotAddUpIsRefusedByTheServer)
{
    // The server refuses an update that breaks the components' sum. The error text is caught so
    // the check below can look for it.
    PgConnHandle conn = db.connect();
    std::string error;
    try {
        PgTestDatabase::run(conn.get(),
                            "UPDATE ski_package_component SET unit_amt = 30000 WHERE menu_code = '50990001' AND seq = 2");
    } catch (const std::runtime_error& e) {
        error = e.what();
    }
    // If the update were accepted, nothing would be thrown, error would stay empty and this check
    // would fail.
    EXPECT_NE(error.find("add up to"), std::string::npos) << error;
    // The refused update leaves the stored amount at 31000.
    EXPECT_EQ(db.query("SELECT unit_amt::integer FROM ski_package_component WHERE menu_code = '50990001' AND seq = 2"),
              "31000");
}

// Multi-day passes are the ticket kinds whose code gives more than one day
// (Item2): a two-day pass bought yesterday falls in the days one bought
// today covers; a one-day kind is none, whatever its other items hold.
TEST_F(SkiServerTest, MultiDayPassesAreTheKindsOfMoreThanOneDay)
{
    PgConnHandle conn = db.connect();
    // Both rows are dated yesterday by the database's own current_date - 1. Kind 32 holds 2 days
    // in item2; kind 33 holds 1 day, with a 3 in item4.
    PgTestDatabase::run(conn.get(),
                        "INSERT INTO common_code (head, code, code_name, item2, item4) VALUES "
                        "('I0005', '32', '2일권', '2', ''), ('I0005', '33', '1일권', '1', '3');"
                        "INSERT INTO sale (sale_date, upjang_code, pos_no, bill_no, bill_seq, sale_yn, menu_code, "
                        "ticket_kind, sale_qty, dc_amt, accept_member_no, member_no, member_add_no) VALUES "
                        "(to_char(current_date - 1, 'YYYYMMDD'), '5001', '01', '0009', 1, 'Y', '50010001', '32', 1, "
                        "0, '1071234500', '1071234500', ''),"
                        "(to_char(current_date - 1, 'YYYYMMDD'), '5001', '01', '0009', 2, 'Y', '50010001', '33', 4, "
                        "0, '1071234500', '1071234500', '')");
    // The expected 1 and 0 come from the single two-day pass. The four passes of the one-day kind
    // 33 add nothing.
    EXPECT_EQ(first("IBI011-CallDCProc-10", {today, "5001", "1071234500", "", "2"}, 2), (Row{"1", "0"}));
}

TEST_F(SkiServerTest, TheDiscountScreenHandsBackWhatTheMemberMayStillTake)
{
    TNoMasterServer noServer;
    TMasterStore store(ctx, dialogs, noServer);
    // A scheme row for member 1072345600 at outlet 5001, kept in a local store that TLookups and
    // TSkiDCProc below read.
    const int scheme = store.AddEtcDCData();
    store.SetEtcDCData(scheme, EtcDCItem::MultiUpjangCode, "5001");
    store.SetEtcDCData(scheme, EtcDCItem::MemberNo, "1072345600");
    store.SetEtcDCData(scheme, EtcDCItem::MemberName, "동반자 할인");
    store.SetEtcDCData(scheme, EtcDCItem::MemberCode, "42");
    store.SetEtcDCData(scheme, EtcDCItem::GuestType, "001");
    store.SetEtcDCData(scheme, EtcDCItem::DCRate, "20");
    store.SetEtcDCData(scheme, EtcDCItem::OnceUseQty, "3");
    store.SetEtcDCData(scheme, EtcDCItem::DailyUseQty, "1");
    TLookups lookups(*data, store);
    TSkiDCProc proc(ctx, store, dialogs, *data, lookups);
    // Builds an input for outlet 5001 and menu 50010001. keyIn defaults to false, which is the
    // card-read path.
    const auto call = [&](const std::string& aMemberNo, bool aKeyIn = false) {
        TSkiDCInput in;
        in.memberNo = aMemberNo;
        in.keyIn = aKeyIn;
        in.request.upjangCode = "5001";
        in.request.menuCode = "50010001";
        return proc.CallDCProc(in);
    };
    struct Case {
        const char* what;
        std::string member;
        std::function<void()> before;
        TSkiDCOutcome outcome;
        std::int64_t rate;
        TSkiUsage avail;
    };
    // The cases run in order against one database, so each before adds to rows stored by earlier
    // cases. The named member loses 2 in the third count after two passes, as the policy statement
    // showed. The coupon takes the smaller of the day's 2 and the whole 4, which is 2. The scheme
    // member starts at 3, has 3 - 2 = 1 left after two units, and then has 0 rather than 3 - 5 =
    // -2 once five are used.
    const Case cases[] = {
        {"a named member's policy, no maximum", "1071234500", [] {}, TSkiDCOutcome::Result, 30, {5, 4, 2, 1, 0}},
        {"after two daytime passes stored", "1071234500", [&] { stored("1071234500", "22", 2, 47400, "Y", "0101"); },
         TSkiDCOutcome::Result, 30, {5, 4, 0, 1, 0}},
        {"the coupon: the smaller of the day's and the whole", "5100000011", [] {}, TSkiDCOutcome::Result, 50,
         {2, 2, 2, 2, 2}},
        {"an employee read from the card", "1079012300", [] {}, TSkiDCOutcome::Result, 50, {2, 2, 2, 2, 0}},
        {"a scheme of daily 1 and once 3 starts from 3", "1072345600", [] {}, TSkiDCOutcome::Result, 20,
         {3, 3, 3, 3, 3}},
        {"with 2 used today 1 is left", "1072345600", [&] { stored("1072345600", "22", 2, 31600, "Y", "0102"); },
         TSkiDCOutcome::Result, 20, {1, 1, 1, 1, 1}},
        {"with 5 used none", "1072345600", [&] { stored("1072345600", "22", 3, 47400, "Y", "0103"); },
         TSkiDCOutcome::Result, 20, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Runs first so the stored rows are in place before the discount procedure reads them.
        c.before();
        const TSkiDCAnswer a = call(c.member);
        // On an unexpected outcome the last dialog text is printed to explain it.
        ASSERT_EQ(a.outcome, c.outcome) << (dialogs.last() ? dialogs.last()->text : "");
        EXPECT_EQ(a.result.dcRate, c.rate);
        EXPECT_EQ(a.result.cntAvail, c.avail);
        // In every case the accepted member number is the one sent.
        EXPECT_EQ(a.result.acceptMemberNo, c.member);
    }
    // On a return a scheme hands back no limit.
    ctx.giSaleGubun = 2;
    ctx.giSign = -1;
    EXPECT_EQ(call("1072345600").result.cntAvail, (TSkiUsage{-1, -1, -1, -1, -1}));
    // Restored so the employee calls below run as ordinary sales.
    ctx.giSaleGubun = 0;
    ctx.giSign = 1;
    // An employee scheme names its employee; an unknown one is refused.
    const int staff = store.AddEtcDCData();
    store.SetEtcDCData(staff, EtcDCItem::MultiUpjangCode, "5001");
    store.SetEtcDCData(staff, EtcDCItem::MemberNo, "1078901200");
    store.SetEtcDCData(staff, EtcDCItem::MemberName, "직원 동반");
    store.SetEtcDCData(staff, EtcDCItem::GuestType, "100");
    store.SetEtcDCData(staff, EtcDCItem::DCRate, "50");
    const auto staffCall = [&](const std::string& aEmployee) {
        TSkiDCInput in;
        in.memberNo = "1078901200";
        in.addNo = aEmployee;
        // Read from a card, not typed.
        in.keyIn = false;
        in.request.upjangCode = "5001";
        in.request.menuCode = "50010001";
        return proc.CallDCProc(in);
    };
    const TSkiDCAnswer known = staffCall("1079012300");
    ASSERT_EQ(known.outcome, TSkiDCOutcome::Result) << (dialogs.last() ? dialogs.last()->text : "");
    // The scheme's name gains the employee's name in parentheses.
    EXPECT_EQ(known.result.memberName, "직원 동반(남궁율)");
    // Cleared so that last() can only be a dialog from the next call.
    dialogs.clear();
    // An unknown employee ends with Nothing and a message instead of a result.
    EXPECT_EQ(staffCall("1000000000").outcome, TSkiDCOutcome::Nothing);
    ASSERT_NE(dialogs.last(), nullptr);
    EXPECT_EQ(dialogs.last()->text, "등록되지 않은 직원번호입니다.");

    // A typed employee number is refused.
    dialogs.clear();
    // The same employee number that succeeds from a card is refused when keyIn is true.
    EXPECT_EQ(call("1079012300", true).outcome, TSkiDCOutcome::Nothing);
    ASSERT_NE(dialogs.last(), nullptr);
    EXPECT_EQ(dialogs.last()->text, "직원번호는 키보드로 입력할 수 없습니다.\r직원카드를 읽으십시오.");
}

}  // namespace
}  // namespace pos::test
