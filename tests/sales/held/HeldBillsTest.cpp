// Held bills come back whole: every kind of bill held, the program ended
// (or killed), started again from the held-bill file and recalled gives the
// same lines, totals, discounts and bill context. The file is owner-only,
// a damaged file loses no whole bill silently, and a bill whose file could
// not be written is not held.

#include "SaleFixture.h"
#include "TempDir.h"

#include "sales/PreSale.h"
#include "sales/held/HeldBills.h"
#include "sales/held/WaitBills.h"

#include "core/CheckedLines.h"
#include "core/FileIO.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace pos::test {
namespace {

// Records each member list that a recall registers again and returns answer, so tests can check
// which discounts went back to the server and can make the server refuse them by setting answer to
// false.
struct RecordingWorkArea : TDiscountWorkArea {
    std::vector<std::vector<TDCMemberData>> members;
    bool answer = true;
    bool RegisterDiscounts(const std::vector<TDCMemberData>& aMembers, const std::vector<TDCMenuData>&) override
    {
        members.push_back(aMembers);
        return answer;
    }
};

// Fills every field so that a round trip through the held-bill file shows any field it loses. Only
// the accept number, member code and rate change per call, and MemberNo is derived from the accept
// number: "A1" gives "MA1".
TDCMemberData member(const std::string& aAcceptNo, const std::string& aMemberCode, std::int64_t aRate)
{
    TDCMemberData d;
    d.MultiUpjangCode = "3101";
    d.AcceptMemberNo = aAcceptNo;
    d.Seq = 1;
    d.MemberNo = "M" + aAcceptNo;
    d.MemberAddNo = "01";
    d.IDNo = "8001011";
    d.MemberName = "한서윤\t외";  // a tab in a value travels escaped
    d.MemberCode = aMemberCode;
    d.GuestType = "100";
    d.DCRate = aRate;
    d.OnceUseCount = 2;
    d.DailyUseCount = 3;
    d.YearlyUseCount = 40;
    // A carriage return inside a value must not split the held line either.
    d.Remark = "줄\r바꿈";
    d.KeyInYN = true;
    d.DCYN = true;
    return d;
}

// The amount has a fractional half so that the file must keep amounts exactly as text, not
// rounded.
TDCMenuData menuDiscount(const std::string& aAcceptNo)
{
    TDCMenuData d;
    d.MultiUpjangCode = "3101";
    d.AcceptMemberNo = aAcceptNo;
    d.Seq = 1;
    d.MenuCode = "1002";
    d.SeasonCode = "1";
    d.BusinessGubun = "1";
    d.MemberNo = "M" + aAcceptNo;
    d.MemberName = "홍길동";
    d.MemberCode = "10";
    d.GuestType = "100";
    d.DCAmt = Currency::fromText("1500.5");
    d.OnceUseCount = 1;
    d.DailyUseCount = 1;
    return d;
}

// What a recalled bill must give back: its lines field by field, its
// totals, its discounts and the bill's context and switches.
struct BillPicture {
    // Each line's sale columns in order, so a field lost or altered in any one line makes the
    // pictures differ.
    std::vector<std::vector<Variant>> lines;
    Currency due, discount, total;
    std::vector<TDCMemberData> members;
    std::vector<TDCMenuData> menus;
    std::vector<std::string> keyIn;
    std::vector<std::string> context;
    std::vector<bool> switches;
    std::vector<std::string> bundles;  // "Order outlet goods unit amount" per component
    // The defaulted equality compares every field, so one difference anywhere fails the whole
    // comparison.
    bool operator==(const BillPicture&) const = default;
};

class HeldBillsTest : public SaleFixture {
protected:
    HeldBillsTest()
    {
        context.gsToday = "20261209";
        // The held store must exist before the wait bills are built, because TWaitBills is given
        // *held.
        held = std::make_unique<THeldBills>(store, dialogs, dir / kHeldBillsFileName);
        waits = std::make_unique<TWaitBills>(context, store, dialogs, *held, workArea);
    }

    // Takes a bill's state from three places: the lines and totals on the bill, the discount lists
    // in the store and the sale context. This lets a bill held and recalled be compared with
    // itself before holding.
    BillPicture picture()
    {
        BillPicture p;
        for (int row = 0; row < count(); ++row) p.lines.push_back(SaleColumns(line(row)));
        p.due = bill.Totals().due;
        p.discount = bill.Totals().discount;
        p.total = bill.Totals().total;
        p.members = store.glDCMemberData;
        p.menus = store.glDCMenuData;
        p.keyIn = bill.glKeyInData;
        // Numbers are turned into text and flags into a word or an empty string, so values of
        // different types compare in one vector.
        p.context = {std::to_string(context.giSaleGubun), std::to_string(context.giSign), context.gsLockerNo,
                     context.gsRoomNo, std::to_string(context.giKoreanCount), std::to_string(context.giForeignCount),
                     context.gbEventMode ? "event" : "", context.gsEventNo, context.gsEventName,
                     context.gsEventMemberNo, context.gsEventMemberCode, context.gsEventMemberCodeName,
                     context.gsEventGuestType, context.gbPreSale ? "pre-sale" : "", context.gsSaleDate,
                     context.gsPreSaleDateFrom, context.gsTempMemberNo};
        const TCommandBar& bar = bill.screen.commands;
        p.switches = {bar.NoSvcDown(), bar.NoVatDown(), bar[TSaleCommand::DC].down, bill.screen.daesoDown};
        // Bundles are flattened to one string per component, in map order, so components compare
        // with their order, outlet, goods and exact unit amount.
        for (const auto& [order, components] : bill.bundles)
            for (const TBundleComponent& c : components)
                p.bundles.push_back(std::to_string(order) + " " + c.upjangCode + " " + c.menuCode + " " +
                                    c.unitAmt.toText());
        return p;
    }

    // Held, the program started again (a new store of held bills read from
    // the file), and recalled as the only held bill.
    void holdRestartRecall()
    {
        // Holding must both succeed and empty nothing else, so the bill is cleared by hand before
        // the restart.
        ASSERT_EQ(waits->SaveWaitData(bill, "150507"), TWaitBills::THold::Held);
        bill.ClearBill();
        // Pre-sale is ended here so that, when it comes back after the recall, the pre-sale state
        // can only have come from the file.
        if (context.gbPreSale) EndPreSale(context);
        EXPECT_EQ(count(), 0);
        // Both objects are built again, the wait bills over the new store, so nothing held in
        // memory survives. Load then reads only the file.
        held = std::make_unique<THeldBills>(store, dialogs, dir / kHeldBillsFileName);
        waits = std::make_unique<TWaitBills>(context, store, dialogs, *held, workArea);
        held->Load();
        ASSERT_EQ(held->Count(), 1u);
        EXPECT_EQ(store.glWaitData.size(), 1u);
        ASSERT_TRUE(waits->LoadWaitData(bill, 1));
        // The recall takes the bill out of the held store: one before, none after.
        EXPECT_EQ(held->Count(), 0u);
    }

    TempDir dir;
    RecordingWorkArea workArea;
    std::unique_ptr<THeldBills> held;
    std::unique_ptr<TWaitBills> waits;
};

// One run of the round-trip test per kind. Each kind sets the parts of a bill that only that kind
// uses.
enum class BillKind { Sale, Return, Event, PreSale, SkiDiscounted, SkiPackages, RestaurantWithoutTables };

class EveryBillKind : public HeldBillsTest, public ::testing::WithParamInterface<BillKind> {
protected:
    void enterLines()
    {
        enter("1001", 2);
        enter("1002");
        enter("2001", 3);
    }
    void withDiscounts()
    {
        store.glDCMemberData = {member("A1", "10", 10), member("A2", "10", 20)};
        store.glDCMenuData = {menuDiscount("A1")};
        bill.glKeyInData = {"A1"};
    }
    void ringUp(BillKind aKind)
    {
        switch (aKind) {
        case BillKind::Sale:
            enterLines();
            withDiscounts();
            context.gsLockerNo = "L12";
            return;
        case BillKind::Return:
            // The return bill is started before the lines are entered so that they are entered as
            // return lines.
            startReturnBill();
            enterLines();
            return;
        case BillKind::Event:
            enterLines();
            context.gbEventMode = true;
            context.gsEventNo = "E2026";
            context.gsEventName = "동창회";
            context.gsEventMemberNo = "EM1";
            // The event member code comes from the context's own event member number, and the
            // discount row below uses the same code.
            context.gsEventMemberCode = context.gsMemberNoEvent;
            context.gsEventMemberCodeName = "연회";
            context.gsEventGuestType = "300";
            store.glDCMemberData = {member("E2026", context.gsMemberNoEvent, 15)};
            return;
        case BillKind::PreSale:
            StartPreSale(context, "20261210", "20261211");
            enterLines();
            return;
        case BillKind::SkiDiscounted: {
            context.gbSki = true;
            enterLines();
            // Decided at entry: the engine does not run on a ski terminal.
            TSaleList& first = bill.Lines().Line(0);
            first.DCRate = 30;
            first.DCAmt = Currency(5400);
            first.SaleAmt = Currency(12600);
            first.AcceptMemberNo = "S1";
            first.KoreanQty = 2;
            // The DC and 대소 switches must come back too; picture() compares them.
            bill.screen.commands[TSaleCommand::DC].down = true;
            bill.screen.daesoDown = true;
            withDiscounts();
            // Recalculates the bill's totals after the hand edits, so the picture's due, discount
            // and total reflect them.
            bill.CalcSaleList(true);
            return;
        }
        case BillKind::SkiPackages:
            // The components read when the lines were added, a bus fare
            // among them: a recall stores these, not what the server says later.
            context.gbSki = true;
            enterLines();
            // Bundles are keyed by the line's Order. The first line has three components, one with
            // a half-unit amount. The third line has one component and the second line has none.
            bill.bundles[line(0).Order] = {{"5001", "50010001", Currency(79000)},
                                           {"5003", "50030001", Currency::fromText("31000.5")},
                                           {"5098", "50980001", Currency(15000)}};
            bill.bundles[line(2).Order] = {{"5003", "50030002", Currency(40000)}};
            return;
        case BillKind::RestaurantWithoutTables:
            // The payment mode and its open switch are set before the lines are entered, and a
            // price correction, a caddy flag, guest counts and a room number are added after.
            bill.screen.commands.ipgumMode = TIpgumMode::NoSvcNoVat;
            bill.screen.commands[TSaleCommand::IpgumOpen].down = true;
            enterLines();
            bill.Lines().Line(1).CorrectAmt = -500;
            bill.Lines().Line(2).CaddyYN = true;
            context.giKoreanCount = 3;
            context.giForeignCount = 1;
            context.gsRoomNo = "1208";
            withDiscounts();
            return;
        }
    }
};

TEST_P(EveryBillKind, ComesBackWholeAfterARestart)
{
    ringUp(GetParam());
    ASSERT_GT(count(), 0);
    // Taken before holding, since holding and clearing change the bill, the store and the context.
    const BillPicture before = picture();

    holdRestartRecall();

    EXPECT_EQ(picture(), before);
    // The message is only streamed when the expectation fails, that is when a dialog was shown, so
    // front() has an element.
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.shown.front().text;
}

// Seven instances, one per kind. A failure names the kind through the parameter.
INSTANTIATE_TEST_SUITE_P(HeldBills, EveryBillKind,
                         ::testing::Values(BillKind::Sale, BillKind::Return, BillKind::Event, BillKind::PreSale,
                                           BillKind::SkiDiscounted, BillKind::SkiPackages,
                                           BillKind::RestaurantWithoutTables));

// Bills held by a terminal before the package components were kept ("B"
// lines without the component count, no component rows) are read as they
// stand after an update.
TEST_F(HeldBillsTest, BillsHeldBeforeComponentsWereKeptAreStillRead)
{
    enter("1001", 2);
    store.glDCMemberData = {member("A1", "10", 10)};
    bill.glKeyInData = {"A1"};
    const BillPicture first = picture();
    // Two bills are held so the rewritten file must give back more than one bill.
    ASSERT_EQ(waits->SaveWaitData(bill, "100000"), TWaitBills::THold::Held);
    bill.ClearBill();
    enter("2001");
    ASSERT_EQ(waits->SaveWaitData(bill, "100500"), TWaitBills::THold::Held);
    bill.ClearBill();

    // The same file as the earlier terminal wrote it.
    const std::string now = ReadWholeFile(dir / kHeldBillsFileName).value();
    // The header written by the earlier terminal. The new file's own header is skipped below.
    std::string before = "WAITBILLS 1\n";
    for (const std::string_view fileLine : SplitOn(now, '\n')) {
        if (fileLine.starts_with("B\t")) {
            std::string body(CheckedLineBody(fileLine).value());
            ASSERT_TRUE(body.ends_with("\t0"));  // no components
            // The last two characters of the body are the "\t0" component count. CheckedLine wraps
            // the shortened body again so that its check matches.
            before += CheckedLine(body.substr(0, body.size() - 2)) + '\n';
        } else if (!fileLine.starts_with("WAITBILLS") && !fileLine.empty()) {
            before += std::string(fileLine) + '\n';
        }
    }
    // Written owner-only like the real file, so only the old layout differs.
    ASSERT_TRUE(WriteFileAtomically(dir / kHeldBillsFileName, before, TFileAccess::OwnerOnly));
    held->Load();
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.shown.front().text;
    ASSERT_EQ(held->Count(), 2u);
    ASSERT_TRUE(waits->LoadWaitData(bill, 1));
    // The first bill held is recalled, and its picture must match the one taken before holding,
    // members and typed numbers included.
    EXPECT_EQ(picture(), first);
}

TEST_F(HeldBillsTest, TheTileShowsTimeAmountAndListAndTheBillLeavesItsTypedNumbers)
{
    enter("1001", 2);
    enter("1002");
    enter("2001");
    bill.glKeyInData = {"A1"};
    ASSERT_EQ(waits->SaveWaitData(bill, "000501"), TWaitBills::THold::Held);
    // Holding takes the typed discount numbers off the bill.
    EXPECT_TRUE(bill.glKeyInData.empty());
    ASSERT_EQ(store.glWaitData.size(), 1u);
    // "000501" is five past midnight, shown as 12:05 in the morning. "131500" below becomes 01:15
    // in the afternoon.
    EXPECT_EQ(store.glWaitData[0].Time, "오전 12:05");
    EXPECT_EQ(store.glWaitData[0].Amt, Currency(36000));
    // The tile names the first line and counts the other two lines.
    EXPECT_EQ(store.glWaitData[0].List, "김치찌개 외 2건");
    EXPECT_EQ(HeldTimeText("131500"), "오후 01:15");

    bill.ClearBill();
    // An empty bill is not held, and the one held before stays.
    EXPECT_EQ(waits->SaveWaitData(bill, "000501"), TWaitBills::THold::Empty);
    EXPECT_EQ(held->Count(), 1u);
}

TEST_F(HeldBillsTest, RecallingTheSecondOfThreeRenumbersAndRegistersItsDiscountsAgain)
{
    for (const char* code : {"1001", "1002", "2001"}) {
        enter(code);
        // Only the second bill carries a member discount, so only its recall registers one.
        if (std::string(code) == "1002") store.glDCMemberData = {member("B2", "10", 10)};
        ASSERT_EQ(waits->SaveWaitData(bill, "100000"), TWaitBills::THold::Held);
        bill.ClearBill();
    }
    // Recall number 2, the second bill held.
    ASSERT_TRUE(waits->LoadWaitData(bill, 2));
    EXPECT_EQ(line(0).MenuCode, "1002");
    ASSERT_EQ(workArea.members.size(), 1u);
    EXPECT_EQ(workArea.members[0], std::vector<TDCMemberData>{member("B2", "10", 10)});
    ASSERT_EQ(store.glWaitData.size(), 2u);
    // The bill held third moves up to number 2.
    EXPECT_EQ(store.glWaitData[1].WaitNo, 2);
    EXPECT_EQ(store.glWaitData[1].List, "생맥주");
    EXPECT_FALSE(waits->LoadWaitData(bill, 3));  // no third one any more

    // The bill recalled here is the first one held. It has no discounts of its own, yet the
    // message below must still come from the refused registration.
    workArea.answer = false;  // the server could not take them: the cashier hears of it
    bill.ClearBill();
    ASSERT_TRUE(waits->LoadWaitData(bill, 1));
    ASSERT_NE(dialogs.last(), nullptr);
    EXPECT_EQ(dialogs.last()->text, kMsgDCNotRegisteredAgain);
}

TEST_F(HeldBillsTest, ALineWhoseGoodsAreGoneIsNamedNotDroppedSilently)
{
    enter("1001");
    enter("1002");
    ASSERT_EQ(waits->SaveWaitData(bill, "100000"), TWaitBills::THold::Held);
    bill.ClearBill();
    // The indexes are rebuilt after the erase so that lookups by code no longer find the removed
    // goods.
    store.glGoodsData.erase(store.glGoodsData.begin() + 1);  // a download took 1002 away
    store.BuildGoodsIndexes();

    ASSERT_TRUE(waits->LoadWaitData(bill, 1));
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(line(0).MenuCode, "1001");
    ASSERT_NE(dialogs.last(), nullptr);
    // The dialog names the dropped line's goods, 비빔밥, so the cashier knows what the recall lost.
    EXPECT_NE(dialogs.last()->text.find("비빔밥"), std::string::npos) << dialogs.last()->text;
}

TEST_F(HeldBillsTest, TheTwentySixthBillIsRefusedAndStaysOnTheBill)
{
    for (int i = 0; i < 25; ++i) {
        enter("1001");
        ASSERT_EQ(waits->SaveWaitData(bill, "100000"), TWaitBills::THold::Held);
        bill.ClearBill();
    }
    // The file is read before the refused hold, to prove that the refusal writes nothing.
    const std::string file = ReadWholeFile(dir / kHeldBillsFileName).value();
    enter("1002");
    // Twenty-five bills are the most the store keeps, so the twenty-sixth is refused.
    EXPECT_EQ(waits->SaveWaitData(bill, "100000"), TWaitBills::THold::Refused);
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(held->Count(), 25u);
    EXPECT_EQ(store.glWaitData.size(), 25u);
    EXPECT_EQ(ReadWholeFile(dir / kHeldBillsFileName).value(), file);
}

TEST_F(HeldBillsTest, TheFileIsTheOwnersOnlyAndABillItCannotKeepIsNotHeld)
{
    enter("1001");
    ASSERT_EQ(waits->SaveWaitData(bill, "100000"), TWaitBills::THold::Held);
    struct stat st {};
    ASSERT_EQ(::stat((dir / kHeldBillsFileName).c_str(), &st), 0);
    // Only the permission bits are compared, so the file type bits in st_mode do not matter.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // The file's place is gone: the bill stays with the cashier.
    THeldBills lost(store, dialogs, dir / "missing" / kHeldBillsFileName);
    TWaitBills lostWaits(context, store, dialogs, lost, workArea);
    bill.ClearBill();
    enter("1002");
    EXPECT_EQ(lostWaits.SaveWaitData(bill, "100000"), TWaitBills::THold::Refused);
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(lost.Count(), 0u);
    ASSERT_NE(dialogs.last(), nullptr);
    // The bill is refused and the cashier is told why.
    EXPECT_EQ(dialogs.last()->text, kMsgHeldBillsNotWritten);
}

TEST_F(HeldBillsTest, ADamagedFileKeepsItsWholeBillsAndNamesTheLostOnes)
{
    for (const char* code : {"1001", "1002", "2001"}) {
        enter(code);
        ASSERT_EQ(waits->SaveWaitData(bill, "100000"), TWaitBills::THold::Held);
        bill.ClearBill();
    }
    const std::string whole = ReadWholeFile(dir / kHeldBillsFileName).value();
    // Each case gives the bytes to load, the bills that must survive and the bills reported lost.
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t bills;
        int lost;
    };
    std::string changed = whole;
    // XOR with 1 flips the lowest bit of the first byte of 비빔밥, so that line no longer passes its
    // check.
    changed[changed.find("비빔밥")] ^= 1;  // one byte of the second bill's line
    // The first cut keeps the newline, "L\t" and two more characters of the last line, leaving the
    // last bill unfinished. The last case drops only the end line: all three bills are whole, and
    // the loss of that line is still reported, with zero bills lost.
    const Case cases[] = {
        {"cut in the last bill", whole.substr(0, whole.rfind("\nL\t") + 5), 2, 1},
        {"a changed line", changed, 2, 1},
        {"no end line", whole.substr(0, whole.rfind("END")), 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteFileAtomically(dir / kHeldBillsFileName, c.bytes, TFileAccess::OwnerOnly));
        // The aside copy is removed so that the comparison below sees the copy this case made.
        std::filesystem::remove(held->AsidePath());
        dialogs.clear();
        held->Load();
        EXPECT_EQ(held->Count(), c.bills);
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].text, MsgHeldBillsDamaged(c.lost, held->AsidePath().filename().string()));
        // The damaged bytes are set aside unchanged for the cashier or support to look at.
        EXPECT_EQ(ReadWholeFile(held->AsidePath()).value_or(""), c.bytes);
        // What was read is what the file holds from now on.
        EXPECT_FALSE(DecodeHeldBills(ReadWholeFile(dir / kHeldBillsFileName).value()).damaged());
    }
}

// A terminal holding and recalling bills is killed at a random moment: the
// file read at the next start is never damaged and every bill in it is
// whole (each bill's lines carry its number).
TEST_F(HeldBillsTest, AKilledProgramLeavesEveryHeldBillWhole)
{
    // Four kill delays, each run on a fresh file, so the wait below only ends once this child has
    // held its first bill.
    for (int delayMs : {3, 17, 41, 90}) {
        std::filesystem::remove(dir / kHeldBillsFileName);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            THeldBills bills(store, dialogs, dir / kHeldBillsFileName);
            // The child never leaves this loop; it only ends when killed. Bill n has 1 + n % 7
            // lines, each with sale count n. For example, bill 9 has three lines of 9.
            for (int n = 1;; ++n) {
                THeldBill b;
                b.List = std::to_string(n);
                for (int i = 0; i < 1 + n % 7; ++i) {
                    TSaleList& l = b.Lines.emplace_back();
                    l.MenuCode = "1001";
                    l.MenuName = std::to_string(n);
                    l.SaleCount = Currency(n);
                }
                bills.Add(std::move(b));
                // Once twenty bills are held, one is taken out at 1 + n % 20, so holding and
                // recalling both keep rewriting the file.
                if (bills.Count() >= 20) bills.Take(1 + n % 20);
            }
        }
        // Killed a while after its first bill was held, whatever the load.
        for (int waited = 0; waited < 5000 && !std::filesystem::exists(dir / kHeldBillsFileName); ++waited)
            ::usleep(1000);
        ::usleep(static_cast<useconds_t>(delayMs) * 1000);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // The child must have died from the signal, not by exiting on its own.
        ASSERT_TRUE(WIFSIGNALED(status));

        dialogs.clear();
        held->Load();
        EXPECT_TRUE(dialogs.shown.empty()) << "after " << delayMs << " ms: " << dialogs.shown.front().text;
        // The file existed before the kill, so at least one whole bill must be read back.
        EXPECT_FALSE(held->Bills().empty());  // never fewer than one once the first was held
        for (const THeldBill& b : held->Bills()) {
            // Each bill's List holds its number n, so its line count and sale counts can be
            // checked against it. A bill mixing two writes would fail here.
            const int n = std::stoi(b.List);
            ASSERT_EQ(b.Lines.size(), static_cast<std::size_t>(1 + n % 7));
            for (const TSaleList& l : b.Lines) EXPECT_EQ(l.SaleCount, Currency(n));
        }
    }
}

}  // namespace
}  // namespace pos::test
