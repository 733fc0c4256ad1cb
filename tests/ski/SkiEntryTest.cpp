// The ski entry on hand-computed bills: a member's quantities split into
// discounted and full-price lines, the earlier use on the bill, rates and
// fixed prices, re-counts, partner cards, packages and camps.

#include "SkiFixture.h"

namespace pos::test {
namespace {

using SkiEntryTest = SkiFixture;

constexpr TSkiUsage kTwoDaytime{-1, -1, 2, -1, -1};

TEST_F(SkiEntryTest, MemberWithTwoUnitsLeftBuysThreePasses)
{
    ASSERT_TRUE(tapFor(member("1071234500", 30, kTwoDaytime), "DAY", 3));
    ASSERT_EQ(count(), 2);
    // 30 % of 79,000 is 23,700 a unit.
    EXPECT_EQ(line(0).SaleCount, Currency(2));
    EXPECT_EQ(line(0).DCRate, 30);
    EXPECT_EQ(line(0).DCAmt, Currency(47400));
    EXPECT_EQ(line(0).SaleAmt, Currency(110600));
    EXPECT_EQ(line(1).SaleCount, Currency(1));
    EXPECT_EQ(line(1).DCRate, 0);
    EXPECT_EQ(line(1).SaleAmt, Currency(79000));
    for (int row : {0, 1}) {
        EXPECT_EQ(line(row).AcceptMemberNo, "1071234500");
        EXPECT_EQ(line(row).GuestType, "010");
    }
    EXPECT_EQ(bill.Totals().due, Currency(189600));
    ASSERT_EQ(skiDC.requests.size(), 1u);
    EXPECT_EQ(skiDC.requests[0].menuCode, "DAY");
}

// The reason the cashier gave for a typed number or an account card goes
// with the discounted units (it is stored with their rows); the screen
// keeps the bill's own list of numbers typed by hand.
TEST_F(SkiEntryTest, TheReasonGoesWithTheDiscountedUnitsOnly)
{
    TSkiDCResult typed = member("5100000011", 50, kTwoDaytime, "510");
    typed.remarks = "카드 분실";
    ASSERT_TRUE(tapFor(typed, "DAY", 3));
    ASSERT_EQ(count(), 2);
    EXPECT_EQ(line(0).DCRate, 50);
    EXPECT_EQ(line(0).DCRemarks, "카드 분실");
    EXPECT_EQ(line(1).DCRate, 0);
    EXPECT_EQ(line(1).DCRemarks, "");
    EXPECT_EQ(skiDC.keyInData, &bill.glKeyInData);
}

TEST_F(SkiEntryTest, EarlierUseOnTheBillCountsAgainstTheLimit)
{
    ASSERT_TRUE(tapFor(member("1071234500", 30, kTwoDaytime), "DAY", 2));
    // The screen hands back the same two units (it reads stored bills only):
    // the bill's own two units leave none.
    EXPECT_TRUE(tapFor(member("1071234500", 30, kTwoDaytime), "DAY", 1));
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(lastMessage(), "회원00(1071234500) 회원님의 할인 한도가 넘었습니다.");
    // A night pass uses another class.
    EXPECT_TRUE(tapFor(member("1071234500", 30, kTwoDaytime), "NIGHT", 1));
    EXPECT_EQ(count(), 2);
}

TEST_F(SkiEntryTest, AnEmptyMasterPrefixExemptsNoNumberFromTheEarlierUse)
{
    // "MasterMemberNo" defaults to empty: every number contains the empty
    // text, which must not make every member a master number.
    ASSERT_EQ(context.gsMasterMemberNo, "");
    ASSERT_TRUE(tapFor(member("1071234500", 30, kTwoDaytime), "DAY", 2));
    tapFor(member("1071234500", 30, kTwoDaytime), "DAY", 1);
    EXPECT_EQ(count(), 1);

    context.gsMasterMemberNo = "99";
    ASSERT_TRUE(tapFor(member("9900000100", 100, kTwoDaytime), "DAY", 2));
    ASSERT_TRUE(tapFor(member("9900000100", 100, kTwoDaytime), "DAY", 2));
    EXPECT_EQ(count(), 3);  // a master number's units are not counted on the bill
    EXPECT_EQ(line(2).DCRate, 100);
}

TEST_F(SkiEntryTest, RatesAndFixedPricesOnSalesAndReturns)
{
    struct Case {
        const char* what;
        std::int64_t rate;
        const char* code;
        bool returnBill;
        Currency unit, sale, discount;
        std::int64_t shownRate;
    };
    const Case cases[] = {
        {"rate 30 on 79,000", 30, "DAY", false, 79000, 55300, 23700, 30},
        {"fixed price 5,000 on 20,000", -5000, "TWO", false, 20000, 5000, 15000, 75},
        {"fixed price above the list price", -30000, "TWO", false, 20000, 20000, 0, 0},
        {"rate 100 on a return is free, not a price of 100 won", 100, "DAY", true, 79000, 0, -79000, 100},
        {"rate 30 on a return", 30, "DAY", true, 79000, -55300, -23700, 30},
        {"1 % of 59,000 child", 1, "DAYC", false, 59000, 58410, 590, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bill.ClearBill();
        context.giSaleGubun = c.returnBill ? 2 : 0;
        context.giSign = c.returnBill ? -1 : 1;
        ASSERT_TRUE(tapFor(member("1072345600", c.rate, {-1, -1, -1, -1, -1}), c.code, 1));
        ASSERT_EQ(count(), 1);
        EXPECT_EQ(line(0).SaleUnitAmt, c.unit);
        EXPECT_EQ(line(0).SaleCount, Currency(c.returnBill ? -1 : 1));
        EXPECT_EQ(line(0).SaleAmt, c.sale);
        EXPECT_EQ(line(0).DCAmt, c.discount);
        EXPECT_EQ(line(0).DCRate, c.shownRate);
    }
}

TEST_F(SkiEntryTest, DiscountAmountsByRule)
{
    // A rate that rounds the discount to nothing leaves rate and discount 0.
    const TSkiAmounts tiny = DiscountedAmounts(context, store, "", Currency(10), 1, 3, 1);
    EXPECT_EQ(tiny.dcRate, 0);
    EXPECT_EQ(tiny.dcAmt, Currency());
    EXPECT_EQ(tiny.saleAmt, Currency(30));
    // A free unit price: rate 100, nothing divided by zero.
    const TSkiAmounts free = DiscountedAmounts(context, store, "", Currency(), 50, 2, 1);
    EXPECT_EQ(free.dcRate, 100);
    EXPECT_EQ(free.saleAmt, Currency());
    const TSkiAmounts freeFixed = DiscountedAmounts(context, store, "", Currency(), -5000, 2, 1);
    EXPECT_EQ(freeFixed.dcRate, 0);
    EXPECT_EQ(freeFixed.saleAmt, Currency());
}

TEST_F(SkiEntryTest, FullPriceUnitsMergeByTheirOwnQuantity)
{
    // Plain entries of one goods merge into one line.
    ASSERT_TRUE(tap("DAY"));
    ASSERT_TRUE(tap("DAY", 2));
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(line(0).SaleCount, Currency(3));
    EXPECT_EQ(line(0).SaleAmt, Currency(237000));
    EXPECT_EQ(line(0).KoreanQty, 3);

    // A member whose rate comes to 0 % on goods: its discounted line has no
    // discount, and the full-price unit joins it with the one unit it is,
    // not with the three entered.
    bill.ClearBill();
    TSkiDCResult zero = member("8800501", 0, kTwoDaytime, "");
    zero.dcRate = zero.soDcRate = 1;  // 1 % of 10 won rounds to nothing
    addSkiGoods("5001", "TEN", "10원 상품", "10", "22", "1");
    ASSERT_TRUE(tapFor(zero, "TEN", 3));
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(line(0).SaleCount, Currency(3));
    EXPECT_EQ(line(0).SaleAmt, Currency(30));

    // An item carrying a member does not join a plain line.
    bill.ClearBill();
    ASSERT_TRUE(tap("DAY"));
    ASSERT_TRUE(tapFor(member("1071234500", 30, kTwoDaytime), "DAY", 1));
    EXPECT_EQ(count(), 2);
}

TEST_F(SkiEntryTest, RecountsAPlainLineNeverAMembersNorToZero)
{
    ASSERT_TRUE(tapFor(member("1071234500", 30, kTwoDaytime), "DAY", 1));
    ASSERT_TRUE(tap("NIGHT", 1));
    const auto recountRow = [&](int aRow, int aQuantity) {
        bill.Lines().TouchRow(aRow - bill.Lines().FirstRow());
        bill.entry.modifyMode = true;  // the sale screen keeps member lines out of modify mode; typed anyway
        bill.entry.menuSelect = false;
        bill.entry.saleCount = Currency(aQuantity);
        return ski.AddSkiSaleList(bill, 0, std::nullopt);
    };
    ASSERT_TRUE(recountRow(1, 4));
    EXPECT_EQ(line(1).SaleCount, Currency(4));
    EXPECT_EQ(line(1).SaleAmt, Currency(220000));
    // The member's line would pass the member's two units.
    ASSERT_TRUE(recountRow(0, 5));
    EXPECT_EQ(line(0).SaleCount, Currency(1));
    EXPECT_EQ(line(0).DCAmt, Currency(23700));
    // A quantity of 0 leaves the line as it is.
    ASSERT_TRUE(recountRow(1, 0));
    EXPECT_EQ(line(1).SaleCount, Currency(4));
}

TEST_F(SkiEntryTest, RecountOfALineWithoutUnitsDividesByNothing)
{
    TSaleList l;
    l.SaleUnitAmt = Currency(10001);
    l.DCAmt = Currency(5000);  // left over: a line of no units has no discount to scale
    RecountLine(l, Currency(3));
    EXPECT_EQ(l.SaleAmt, Currency(30003));
    EXPECT_EQ(l.DCAmt, Currency());
    RecountLine(l, Currency(-2));
    EXPECT_EQ(l.SaleAmt, Currency(-20002));
}

TEST_F(SkiEntryTest, LiftTicketGuestsGetDaytimePassesOnly)
{
    ASSERT_TRUE(tapFor(member("5030000100", 20, {-1, -1, -1, -1, -1}, context.gsGuestTypeLiftTicket), "NIGHT"));
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(lastMessage(), "회원00는(은) 주간권만 할인 가능합니다.");
    ASSERT_TRUE(tapFor(member("5030000100", 20, {-1, -1, -1, -1, -1}, context.gsGuestTypeLiftTicket), "DAY"));
    EXPECT_EQ(count(), 1);
}

TEST_F(SkiEntryTest, APartnerCardIsSoldAlone)
{
    TSkiDCResult card = member("8800101", 30, {2, 2, 2, 2, 2}, "001", "9410123412341234");
    ASSERT_TRUE(tapFor(card, "DAY"));
    ASSERT_EQ(count(), 1);
    // Another card, or a plain sale, is refused while the card's line is on the bill.
    ASSERT_TRUE(tap("DAY"));
    EXPECT_EQ(lastMessage(), kMsgJoinCardOnBill);
    EXPECT_TRUE(tapFor(member("8800101", 30, {2, 2, 2, 2, 2}, "001", "9410999999999999"), "DAY"));
    EXPECT_EQ(count(), 1);
    // The same card again is fine.
    ASSERT_TRUE(tapFor(card, "NIGHT"));
    EXPECT_EQ(count(), 2);

    // A card entry with other lines on the bill is refused.
    bill.ClearBill();
    ASSERT_TRUE(tap("DAY"));
    ASSERT_TRUE(tapFor(card, "NIGHT"));
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(lastMessage(), kMsgJoinCardAlone);
}

TEST_F(SkiEntryTest, ACancelledDiscountScreenAddsNothing)
{
    EXPECT_TRUE(tap("DAY", 1, true));
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(skiDC.requests.size(), 1u);
}

TEST_F(SkiEntryTest, UnknownCodesGoToTheOrdinaryEntry)
{
    EXPECT_FALSE(tap("NOPE"));
    EXPECT_EQ(count(), 0);
}

TEST_F(SkiEntryTest, PackagesArePricedByTheirComponentsAndBusFare)
{
    const int fare = store.AddCommonData();
    store.SetCommonData(fare, CommonItem::Head, context.gsCommonBusFee);
    store.SetCommonData(fare, CommonItem::Code, "7900000101");
    store.SetCommonData(fare, CommonItem::Item1, "15000");
    store.SetCommonData(fare, CommonItem::Item2, "10000");
    bundles.bundles["5099PKG"] = {Currency(110000),
                                  {{"5001", "DAY", Currency(79000)}, {"5003", "SET", Currency(31000)},
                                   {context.gsUpjangSkiPackageBus, "BUS", Currency()}}};
    context.gsUpjangCode = "5099";
    ski.packageMember = {"7900000101", "바람길여행", "여행사", "42", "790"};
    ASSERT_TRUE(tap("PKG", 2));
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(line(0).SaleUnitAmt, Currency(125000));
    EXPECT_EQ(line(0).SaleAmt, Currency(250000));
    EXPECT_EQ(line(0).AcceptMemberNo, "7900000101");
    EXPECT_EQ(line(0).GuestType, "790");
    const auto& kept = bill.bundles.at(line(0).Order);
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[2].unitAmt, Currency(15000));  // the bus row is the fare

    // Components that do not add up to the price: refused, nothing added.
    bundles.bundles["5099PKG"].components[1].unitAmt = Currency(30000);
    ASSERT_TRUE(tap("PKG"));
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(lastMessage(), SkiBundleMismatch("패키지"));
    // Nothing readable (off line, unknown): refused, never a line at -1 won.
    bundles.bundles.clear();
    ASSERT_TRUE(tap("PKG"));
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(lastMessage(), SkiBundleUnreadable("패키지"));
}

TEST_F(SkiEntryTest, CampsCarryTheCampGuestTypeOfTheCodeTable)
{
    context.gsGuestTypeSkiCamp = "781";  // a resort's own code
    context.gsEventNo = "4224011200";
    context.gsEventName = "바람길 캠프";
    bundles.bundles["5097CAMP"] = {Currency(390000), {{"5001", "DAYC", Currency(177000)},
                                                      {"5003", "SETC", Currency(96000)},
                                                      {"5004", "LESSON", Currency(117000)}}};
    context.gsUpjangCode = "5097";
    ASSERT_TRUE(tap("CAMP"));
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(line(0).GuestType, "781");
    EXPECT_EQ(line(0).AcceptMemberNo, "4224011200");
    EXPECT_EQ(line(0).SaleAmt, Currency(390000));
}

// A ticket kind's and a guest type's codes as the resort's master sends
// them, every item filled: each rule reads its own item and no other.
TEST_F(SkiEntryTest, TicketKindsAndGuestTypesAreReadFromTheirOwnItems)
{
    const auto addFull = [&](const std::string& aHead, const std::string& aCode,
                             const std::vector<std::pair<int, std::string>>& aItems) {
        const int row = store.AddCommonData();
        store.SetCommonData(row, CommonItem::Head, aHead);
        store.SetCommonData(row, CommonItem::Code, aCode);
        store.SetCommonData(row, CommonItem::CodeName, aCode);
        for (int item = CommonItem::Item1; item < CommonItem::Count; ++item) store.SetCommonData(row, item, "9");
        for (const auto& [item, value] : aItems) store.SetCommonData(row, item, value);
    };
    addFull(context.gsCommonTicketKind, "T3", {{CommonItem::Item1, "00300"}, {CommonItem::Item2, "3"}});
    addFull(context.gsCommonGuestType, "KEEP", {{CommonItem::Item5, "Y"}});
    addFull(context.gsCommonGuestType, "PAY", {{CommonItem::Item5, "N"}, {CommonItem::Item7, "Y"}});
    addFull(context.gsCommonBusFee, "AGENCY", {{CommonItem::Item1, "15000"}, {CommonItem::Item2, "10000"}});

    EXPECT_EQ(TicketUsage(context, store, "T3", TUsageOf::Entry), (TSkiUsage{0, 0, 3, 0, 0}));
    EXPECT_EQ(TicketKindDays(context, store, "T3"), 3);
    EXPECT_EQ(TicketKindDays(context, store, "NONE"), 0);
    EXPECT_TRUE(KeepsFree(context, store, "KEEP"));
    EXPECT_FALSE(KeepsFree(context, store, "PAY"));
    EXPECT_EQ(BusFare(context, store, "AGENCY", "1"), Currency(15000));
    EXPECT_EQ(BusFare(context, store, "AGENCY", context.gsDaesoCodeChild), Currency(10000));
}

TEST(SkiRulesTest, MasterRatesAndNumbers)
{
    struct Case {
        const char* typed;
        std::optional<std::int64_t> rate;
    };
    const Case cases[] = {{"30", 30},          {"100", 100},       {"150", 100},    {"000150", 100},
                          {"99999999999999999999", 100},           {"0", std::nullopt},
                          {"-5", std::nullopt}, {"", std::nullopt}, {"1O", std::nullopt}, {" 7 ", 7}};
    for (const Case& c : cases) EXPECT_EQ(MasterRate(c.typed), c.rate) << '"' << c.typed << '"';
    EXPECT_FALSE(IsMasterNumber("1071234500", ""));
    EXPECT_TRUE(IsMasterNumber("9900000100", "99"));
    EXPECT_FALSE(IsMasterNumber("1099000000", "99"));
}

TEST(SkiRulesTest, UnlimitedStaysUnlimitedAfterMultiDayPasses)
{
    EXPECT_EQ(AfterMultiDayPasses(-1, 2, 1), -1);
    EXPECT_EQ(AfterMultiDayPasses(3, 2, 0), 1);
    EXPECT_EQ(AfterMultiDayPasses(1, 2, 1), 0);
}

TEST(SkiRulesTest, SplitTakesTheLargestShortfallAtFullPrice)
{
    struct Case {
        std::int64_t quantity;
        TSkiUsage available, entry, earlier;
        std::int64_t discounted, full;
    };
    const Case cases[] = {
        {3, {-1, -1, 2, -1, -1}, {0, 0, 3, 0, 0}, {}, 2, 1},
        {3, {-1, -1, 2, -1, -1}, {0, 0, 3, 0, 0}, {0, 0, 2, 0, 0}, 0, 3},
        {2, {5, 1, -1, -1, -1}, {2, 2, 0, 0, 0}, {}, 1, 1},
        {2, {-1, -1, -1, -1, -1}, {2, 2, 2, 2, 2}, {}, 2, 0},
        {1, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {}, 1, 0},  // goods that use no class
    };
    for (const Case& c : cases) {
        const TSkiSplit split = SplitQuantity(c.quantity, c.available, c.entry, c.earlier);
        EXPECT_EQ(split.discounted, c.discounted);
        EXPECT_EQ(split.fullPrice, c.full);
    }
}

}  // namespace
}  // namespace pos::test
