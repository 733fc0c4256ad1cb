// The ski office's entry of one lift pass with a member discount on a bill
// of 300 ski lines (half of them for members, so the earlier use on the
// bill is counted over all of them): AddSkiSaleList with the discounted and
// full-price lines and the CalcSaleList it ends in. The discount screen's
// answer is given: the terminal's own work only.

#include "NoOpSale.h"

#include "core/ScriptedDialogService.h"
#include "core/TerminalContext.h"
#include "sales/SaleBill.h"
#include "ski/SkiEntry.h"
#include "store/MasterStore.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace pos;

// Returns the stored member answer to every discount request, whatever it asks; the caller sets
// that answer before each tap.
struct GivenMember final : TSkiDCLauncher {
    TSkiDCResult member;
    std::optional<TSkiDCResult> ShowSkiDC(const TSkiDCRequest&, std::vector<std::string>&) override { return member; }
};

// Finds no bundle for any lookup.
struct NoBundles final : TSkiBundleSource {
    std::optional<TSkiBundle> ReadBundle(bool, const std::string&, const std::string&) override { return std::nullopt; }
};

struct SkiBill300 {
    TTerminalContext context;
    ScriptedDialogService dialogs;
    TNoMasterServer storeServer;
    TMasterStore store{context, dialogs, storeServer};
    test::NoSaleHooks hooks;
    TSaleBill bill{context, store, dialogs, hooks};
    GivenMember dc;
    NoBundles bundles;
    TSkiEntry ski{context, store, dialogs, dc, bundles};

    // Builds outlet 5001 with five ticket kinds and 1000 lift passes, codes 500000 to 500999. The
    // kind cycles every five passes, and the price is 15000 plus 1000 times (i mod 40); for
    // example, i = 37 costs 52000.
    SkiBill300()
    {
        context.gbSki = true;
        context.gsSaleDate = "20261209";
        context.gsUpjangCode = "5001";
        context.gsPosNo = "01";
        const int upjang = store.AddUpjangData();
        store.SetUpjangData(upjang, 0, "5001");
        store.SetUpjangData(upjang, 1, "01");
        const char* kinds[][2] = {{"00", "10000"}, {"01", "01000"}, {"22", "00100"}, {"23", "00010"}, {"30", "00001"}};
        for (const auto& kind : kinds) {
            const int row = store.AddCommonData();
            store.SetCommonData(row, CommonItem::Head, context.gsCommonTicketKind);
            store.SetCommonData(row, CommonItem::Code, kind[0]);
            store.SetCommonData(row, CommonItem::Item3, kind[1]);
        }
        for (int i = 0; i < 1000; ++i) {
            const int row = store.AddGoodsData();
            store.SetGoodsData(row, 0, "5001");
            store.SetGoodsData(row, 1, std::to_string(500000 + i));
            store.SetGoodsData(row, 2, "1");
            store.SetGoodsData(row, 3, "1");
            store.SetGoodsData(row, 4, "리프트 " + std::to_string(i));
            store.SetGoodsData(row, 9, std::to_string(15000 + i % 40 * 1000));
            store.SetGoodsData(row, 10, kinds[i % 5][0]);
            store.SetGoodsData(row, 14, "Y");
        }
        // The 300 lines alternate between two members by parity, with a discount on every fourth
        // tap: 75 discounted lines. Each line's ModifyYN is cleared once it is added.
        for (int i = 0; i < 300; ++i) {
            dc.member = memberNo(i % 2 == 0 ? "1071234500" : "1072345600");
            tap(500000 + i, i % 4 == 0);
            bill.Lines().Line(bill.Lines().GetCount() - 1).ModifyYN = false;
        }
        // The measured tap uses the first member, whose earlier uses are spread over half the
        // bill.
        dc.member = memberNo("1071234500");
    }

    static TSkiDCResult memberNo(const std::string& aNo)
    {
        TSkiDCResult r;
        r.dcRate = r.soDcRate = 30;
        r.cntAvail = {1000, 1000, 1000, 1000, 1000};
        r.acceptMemberNo = r.memberNo = aNo;
        r.memberName = "회원";
        r.guestType = "010";
        return r;
    }

    // Fills the bill's entry and sets the discount command's state before the ski entry adds the
    // line.
    void tap(int aCode, bool aDiscount)
    {
        bill.entry.menuCode = std::to_string(aCode);
        bill.entry.saleCount = Currency(1);
        bill.entry.menuSelect = true;
        bill.screen.commands[TSaleCommand::DC].down = aDiscount;
        ski.AddSkiSaleList(bill, 0, std::nullopt);
    }
};

// Each iteration times one discounted tap, then, untimed, deletes every line after the original
// count from the end. A while loop is used because one tap can add more than one line.
void BM_SkiPassWithDiscountOn300LineBill(benchmark::State& state)
{
    SkiBill300 t;
    const int lines = t.bill.Lines().GetCount();
    for (auto _ : state) {
        t.tap(500002, true);  // a daytime pass at 30 %
        state.PauseTiming();
        while (t.bill.Lines().GetCount() > lines) t.bill.Lines().DeleteList(-1, false);
        state.ResumeTiming();
    }
    state.counters["lines"] = lines;
}
BENCHMARK(BM_SkiPassWithDiscountOn300LineBill)->Unit(benchmark::kMicrosecond);

}  // namespace
