// The ski office's menu buttons through the sale screen's item entry: the
// quantity in the quantity field is the one rung up, at direct-selection
// outlets and with two-step entry, at the ski office and at an ordinary
// outlet.

#include "SkiFixture.h"

#include "sales/ItemEntry.h"
#include "sales/SaleNavigator.h"

namespace pos::test {
namespace {

// Item entry whose ski lines go to the fixture's ski entry.
struct SkiEntryHooks : TEntryHooks {
    explicit SkiEntryHooks(TSkiEntry& aSki) : ski(aSki) {}
    void MemberCardRead() override {}
    void CreditCardRead() override {}
    bool AddSkiSaleList(TSaleBill& aBill, std::int64_t aCorrectAmt, std::optional<Currency> aOpenPrice) override
    {
        return ski.AddSkiSaleList(aBill, aCorrectAmt, aOpenPrice);
    }
    bool SkiPackageScreen() override { return true; }
    TSkiEntry& ski;
};

class SkiMenuEntry : public SkiFixture {
protected:
    SkiMenuEntry()
    {
        const int group = store.AddMenuGroupData();
        store.SetMenuGroupData(group, 0, "5001");
        store.SetMenuGroupData(group, 1, "10");
        store.SetMenuGroupData(group, 2, "리프트권");
        const int menu = store.AddMenuData();
        for (const auto& [field, value] : {std::pair<int, std::string>{0, "5001"}, {1, "10"}, {3, "DAY"}, {4, "1"},
                                           {5, "1"}, {6, "주간권 대인"}, {8, "0000"}, {9, "2359"}})
            store.SetMenuData(menu, field, value);
        navigator.Now = [] { return std::string("1200"); };
    }

    // The terminal at the lift office, with or without its ski entry and
    // direct selection; the lift outlet's first group shown.
    void openLiftOffice(bool aSki, bool aDirect)
    {
        context.gbSki = aSki;
        store.glUpjangData.front().DirectSelectYN = aDirect;
        navigator.ReadUpjangList();
        navigator.PressUpjang(2);  // 3101, 3102, 5001
        ASSERT_EQ(context.gsUpjangCode, "5001");
    }

    SkiEntryHooks hooks{ski};
    TSaleNavigator navigator{context, store, 4, 25};
    TItemEntry entry{context, store, bill, navigator, dialogs, hooks, nullptr, nullptr};
};

// Three lift passes for one guest: the cashier types 3 into the quantity
// field first and touches the pass, or (two-step entry only) touches the pass
// and types 3 into the quantity field it is then asked in. At a
// direct-selection outlet the touch rings up at once, so a quantity typed
// after it is too late: the pass is rung as one.
TEST_F(SkiMenuEntry, TheQuantityFieldIsTheQuantityRungUp)
{
    const struct {
        bool ski, direct, typedFirst;
        std::int64_t rung;
    } cases[] = {
        {true, true, true, 3},    {true, true, false, 1},    {true, false, true, 3},  {true, false, false, 3},
        {false, true, true, 3},   {false, true, false, 1},   {false, false, true, 3}, {false, false, false, 3},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.ski ? "ski office" : "ordinary outlet") +
                                 (c.direct ? ", direct selection" : ", two-step") +
                                 (c.typedFirst ? ", 3 typed first" : ", 3 typed after the touch");
        bill.ClearBill();
        openLiftOffice(c.ski, c.direct);
        ASSERT_EQ(bill.entry.saleCount, Currency(1)) << what;
        if (c.typedFirst) bill.entry.saleCount = Currency(3);
        const TEntryOutcome touched = entry.MenuTap(0);
        if (c.direct) {
            EXPECT_EQ(touched.kind, TEntryOutcome::Added) << what;
        } else {
            ASSERT_EQ(touched.kind, TEntryOutcome::AskCount) << what;
            // The quantity field is offered with the quantity it holds.
            EXPECT_EQ(bill.entry.saleCount, Currency(c.typedFirst ? 3 : 1)) << what;
            EXPECT_EQ(bill.screen.menuNameText, "주간권 대인") << what;
        }
        if (!c.typedFirst) bill.entry.saleCount = Currency(3);
        if (!c.direct || !c.typedFirst) entry.CountEnter();
        ASSERT_EQ(count(), 1) << what;
        EXPECT_EQ(line(0).MenuCode, "DAY") << what;
        EXPECT_EQ(line(0).SaleCount, Currency(c.rung)) << what;
        EXPECT_EQ(line(0).SaleAmt, Currency(79000 * c.rung)) << what;
        // The next item starts at one; a quantity typed after a direct
        // touch waits in the field for the next item.
        const bool waiting = c.direct && !c.typedFirst;
        EXPECT_EQ(bill.entry.saleCount, Currency(waiting ? 3 : 1)) << what;
    }
}

}  // namespace
}  // namespace pos::test
