/*
 * Turns the bill on the screen into a THeldBill and back again. HoldBillOf copies the lines, the
 * amount due, the store's discount lists, the typed numbers, the bundle components, the terminal
 * context and the key states. RestoreHeldBill writes these back into the context, the command bar
 * and the store, then adds only the lines whose goods the store still finds. The text helpers
 * build what the held-bill screen and the cashier's message show.
 */
#include "sales/held/HeldBill.h"

#include "core/TerminalContext.h"
#include "sales/SaleBill.h"
#include "sales/SaleStatus.h"
#include "store/MasterStore.h"

#include <cstdio>

namespace pos {

std::string HeldTimeText(const std::string& aHhnnss)
{
    // For "150512" this gives hour 15 and minute "05". A text shorter than 2 characters gives hour
    // 0, and one shorter than 4 gives minute "00".
    const int hour = aHhnnss.size() >= 2 ? std::atoi(aHhnnss.substr(0, 2).c_str()) : 0;
    const std::string minute = aHhnnss.size() >= 4 ? aHhnnss.substr(2, 2) : "00";
    // Hours 0 and 12 both show as 12, so 00:30 becomes "오전 12:30" and 15:05 becomes "오후 03:05".
    const int shown = hour % 12 == 0 ? 12 : hour % 12;
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", shown);
    return std::string(hour < 12 ? "오전 " : "오후 ") + buf + ":" + minute;
}

std::string HeldListText(const std::vector<TSaleList>& aLines)
{
    if (aLines.empty()) return {};
    std::string text = aLines.front().MenuName;
    // Three lines named A, B and C give "A 외 2건". A single line gives its name alone.
    if (aLines.size() > 1) text += " 외 " + std::to_string(aLines.size() - 1) + "건";
    return text;
}

THeldBill HoldBillOf(const TSaleBill& aBill, const TTerminalContext& aContext, const TMasterStore& aStore,
                     const std::string& aTime)
{
    THeldBill held;
    for (int row = 0; row < aBill.Lines().GetCount(); ++row) held.Lines.push_back(aBill.Lines().Line(row));
    held.Time = HeldTimeText(aTime);
    held.Amt = aBill.Totals().due;
    held.List = HeldListText(held.Lines);
    held.Footer = LockerText(aContext);
    // The store's member and menu discount lists are copied whole, so a recall puts back this
    // bill's discounts rather than keeping those of the bill on screen at that time.
    held.Members = aStore.glDCMemberData;
    held.Menus = aStore.glDCMenuData;
    held.KeyInData = aBill.glKeyInData;
    held.Bundles = aBill.bundles;

    held.SaleGubun = aContext.giSaleGubun;
    held.KoreanCount = aContext.giKoreanCount;
    held.ForeignCount = aContext.giForeignCount;
    held.LockerNo = aContext.gsLockerNo;
    held.RoomNo = aContext.gsRoomNo;
    held.TempMemberNo = aContext.gsTempMemberNo;
    held.EventMode = aContext.gbEventMode;
    held.EventNo = aContext.gsEventNo;
    held.EventName = aContext.gsEventName;
    held.EventMemberNo = aContext.gsEventMemberNo;
    held.EventMemberCode = aContext.gsEventMemberCode;
    held.EventMemberCodeName = aContext.gsEventMemberCodeName;
    held.EventGuestType = aContext.gsEventGuestType;
    held.PreSale = aContext.gbPreSale;
    held.SaleDate = aContext.gsSaleDate;
    held.PreSaleDateFrom = aContext.gsPreSaleDateFrom;

    const TCommandBar& bar = aBill.screen.commands;
    held.NoSvc = bar.NoSvcDown();
    held.NoVat = bar.NoVatDown();
    held.DCDown = bar[TSaleCommand::DC].down;
    held.DaesoDown = aBill.screen.daesoDown;
    return held;
}

namespace {

void restoreContext(const THeldBill& aHeld, TTerminalContext& aContext)
{
    aContext.giSaleGubun = aHeld.SaleGubun;
    // The sign follows the bill kind: any nonzero SaleGubun gives -1, and 0 gives 1.
    aContext.giSign = aHeld.SaleGubun != 0 ? -1 : 1;
    aContext.giKoreanCount = aHeld.KoreanCount;
    aContext.giForeignCount = aHeld.ForeignCount;
    aContext.gsLockerNo = aHeld.LockerNo;
    aContext.gsRoomNo = aHeld.RoomNo;
    aContext.gsTempMemberNo = aHeld.TempMemberNo;
    aContext.gbEventMode = aHeld.EventMode;
    aContext.gsEventNo = aHeld.EventNo;
    aContext.gsEventName = aHeld.EventName;
    aContext.gsEventMemberNo = aHeld.EventMemberNo;
    aContext.gsEventMemberCode = aHeld.EventMemberCode;
    aContext.gsEventMemberCodeName = aHeld.EventMemberCodeName;
    aContext.gsEventGuestType = aHeld.EventGuestType;
}

void restoreSwitches(const THeldBill& aHeld, TSaleBill& aBill)
{
    TCommandBar& bar = aBill.screen.commands;
    // NoSvc and NoVat are carried on the Ipgum keys only in NoSvcNoVat mode. In any other mode
    // those keys keep their state and the saved switches are not applied.
    if (bar.ipgumMode == TIpgumMode::NoSvcNoVat) {
        bar[TSaleCommand::IpgumOpen].down = aHeld.NoSvc;
        bar[TSaleCommand::IpgumClose].down = aHeld.NoVat;
    }
    bar[TSaleCommand::DC].down = aHeld.DCDown;
    aBill.screen.daesoDown = aHeld.DaesoDown;
    aBill.screen.lockerLabel = aHeld.Footer;
}

}  // namespace

std::vector<std::string> RestoreHeldBill(const THeldBill& aHeld, TSaleBill& aBill, TTerminalContext& aContext,
                                         TMasterStore& aStore)
{
    restoreContext(aHeld, aContext);
    restoreSwitches(aHeld, aBill);
    aStore.glDCMemberData = aHeld.Members;
    aStore.glDCMenuData = aHeld.Menus;
    aBill.glKeyInData = aHeld.KeyInData;

    std::vector<std::string> dropped;
    for (const TSaleList& line : aHeld.Lines) {
        // A line whose outlet and goods code the store no longer finds is skipped. It is named by
        // MenuName, or by its code when the name is empty, and its bundle components are skipped
        // with it.
        if (aStore.GetGoodsDataIndex(line.UpjangCode, line.MenuCode) < 0) {
            dropped.push_back(line.MenuName.empty() ? line.MenuCode : line.MenuName);
            continue;
        }
        aBill.Lines().AddList(line, false);
        if (const auto bundle = aHeld.Bundles.find(line.Order); bundle != aHeld.Bundles.end())
            aBill.bundles[line.Order] = bundle->second;
    }
    // The list is shown and the totals are worked out once, after every kept line was added.
    aBill.Lines().ShowList();
    aBill.CalcSaleList(true);
    return dropped;
}

std::string DroppedLinesMessage(const std::vector<std::string>& aNames)
{
    std::string text = "판매하지 않는 상품이 되어 대기 전표에서 빠진 품목이 있습니다.";
    // Each name goes after "\r- ", so every dropped line stands on its own line of the box.
    for (const std::string& name : aNames) text += "\r- " + name;
    return text;
}

}  // namespace pos
