// The applied-discount list "우대할인 적용 내역": a member's discounted lines
// of this year (today's in red), the scheme buttons of the first page.

#include "Shots.h"

#include "core/ScriptedDialogService.h"
#include "core/TerminalContext.h"
#include "db/Catalogue.h"
#include "db/DataModule.h"
#include "db/OffLinePolicy.h"
#include "discounts/dc/DCListModel.h"
#include "discounts/ui/TfrmDCList.h"
#include "store/MasterStore.h"

namespace {

// Builds one row of the applied-discount list. Every row gets POS number "01". Count and unit
// price are wrapped in pos::Currency, while the rate stays a plain integer. For example, line(...,
// 2, 10, 9000) is two portions at 9000 each with rate 10, and a count of -1 gives a returned line.
pos::TDCListList line(const char* aDate, const char* aTime, const char* aOutlet, const char* aCode,
                      const char* aName, std::int64_t aCount, std::int64_t aRate, std::int64_t aPrice)
{
    pos::TDCListList row;
    row.SaleDate = aDate;
    row.SaleTime = aTime;
    row.UpjangName = aOutlet;
    row.PosNo = "01";
    row.MenuCode = aCode;
    row.MenuName = aName;
    row.SaleCount = pos::Currency(aCount);
    row.DCRate = aRate;
    row.SaleUnitAmt = pos::Currency(aPrice);
    return row;
}

// Registers the "dclist" picture. The lambda returns whether the picture was saved into dir.
const shots::TShotRegistrar kDCList("dclist", [](const QDir& dir) {
    pos::TTerminalContext context;
    context.gsMasterUpjangCode = context.gsUpjangCode = "3101";
    context.gsMasterUpjangName = context.gsUpjangName = "한식당 솔바람";
    context.gsMasterPosNo = context.gsPosNo = "01";
    context.gsCashierName = "김하늘";
    context.gsSaleDate = context.gsToday = "20261209";
    pos::ScriptedDialogService dialogs;
    pos::TNoMasterServer noServer;
    // The store is built over TNoMasterServer, so the schemes below come only from what this
    // lambda pushes into it.
    pos::TMasterStore store(context, dialogs, noServer);
    const char* const names[] = {"임직원 할인", "골드회원", "제휴카드", "숙박객 우대", "단체 여행사",
                                 "보훈 우대", "경로우대"};
    // Adds seven discount schemes with member numbers 9001 to 9007, one for each entry of names.
    // The loop bound must stay equal to the array's seven entries.
    for (int i = 0; i < 7; ++i) {
        pos::TEtcDCData scheme;
        scheme.MemberNo = std::to_string(9001 + i);
        scheme.MemberName = names[i];
        store.glEtcDCData.push_back(scheme);
    }
    pos::TSqlCatalogue catalogue;
    pos::TSellsOffLinePolicy offLinePolicy;
    pos::TfrmData data(context, catalogue, dialogs, offLinePolicy);
    pos::TDCListModel model(context, store, dialogs, data);
    model.Show();
    // The member number and the four rows are written straight into the model's state after Show.
    // The screen built below receives them through ShowModel.
    pos::TDCListState& state = model.MutableState();
    state.memberNo = "4124010500";
    state.rows = {line("2026-12-09", "12:41", "한식당 솔바람", "1001", "김치찌개", 2, 10, 9000),
                  line("2026-12-09", "12:41", "한식당 솔바람", "1002", "비빔밥(돌솥)", 1, 10, 11000),
                  line("2026-12-02", "18:05", "라운지 바", "2001", "생맥주", 3, 20, 7000),
                  line("2026-11-20", "09:15", "기념품점", "5004", "스키 장갑(방수)", -1, 15, 45000)};
    state.current = 1;
    pos::TScreenEnv env;
    env.context = &context;
    pos::TfrmDCList screen(env, model);
    // ShowModel is called once the screen exists, so the saved picture carries the state set
    // above.
    screen.ShowModel();
    return shots::Save(screen, dir, "dc-list");
});

}  // namespace
