#pragma once
// A bill parked at an ordinary counter ("대기") while the cashier serves the
// next guest. It is kept whole: every line as it stood (price, correction,
// caddy flag, the discount decided at entry on a ski terminal, the
// components of a package or camp line as they were read), the member and
// menu discounts with the numbers typed by hand, the bill kind, guest
// counts, locker and room, the group contract, the pre-sale dates and the
// bill's switches. A recalled bill is the bill that was held, so settling it
// charges what the guest was shown.

#include "core/Currency.h"
#include "sales/SaleBill.h"
#include "sales/SaleList.h"
#include "store/MasterRecords.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace pos {

struct TTerminalContext;
class TMasterStore;

struct THeldBill {
    // What the held-bill screen shows of it.
    std::string Time;    // when it was held, "오후 03:05"
    Currency Amt;        // the amount due
    std::string List;    // the first line's name, " 외 n건" for the others
    std::string Footer;  // the locker label

    std::vector<TSaleList> Lines;
    std::vector<TDCMemberData> Members;
    std::vector<TDCMenuData> Menus;
    std::vector<std::string> KeyInData;  // member numbers typed by hand
    // The components of the package and camp lines by the line's Order, as
    // read when the line was added: the recalled bill stores them, not
    // components read again (which may have changed, or not be readable).
    std::map<std::int64_t, std::vector<TBundleComponent>> Bundles;

    std::int64_t SaleGubun = 0;
    std::int64_t KoreanCount = 0, ForeignCount = 0;
    std::string LockerNo, RoomNo, TempMemberNo;
    bool EventMode = false;
    std::string EventNo, EventName, EventMemberNo, EventMemberCode, EventMemberCodeName, EventGuestType;
    bool PreSale = false;
    std::string SaleDate, PreSaleDateFrom;  // the pre-sale's dates (SaleDate also on an ordinary bill)
    bool NoSvc = false, NoVat = false;      // the hotel restaurants' switches
    bool DCDown = false;                    // a ski terminal's discount key
    bool DaesoDown = false;                 // a ski terminal's child toggle
};

// "오전 hh:nn" / "오후 hh:nn" (12-hour) of a time "hhnnss".
std::string HeldTimeText(const std::string& aHhnnss);
// The first line's name, followed by " 외 " + (n - 1) + "건" for n > 1 lines.
std::string HeldListText(const std::vector<TSaleList>& aLines);

// The bill on the screen as a held bill, held at aTime ("hhnnss").
THeldBill HoldBillOf(const TSaleBill& aBill, const TTerminalContext& aContext, const TMasterStore& aStore,
                     const std::string& aTime);

// Puts a held bill back on the cleared bill: context, switches, discounts
// and every line whose goods the terminal still sells (the pre-sale date is
// the caller's to start first). The names of the lines left out (their
// goods were taken away by a download) are returned for the cashier.
std::vector<std::string> RestoreHeldBill(const THeldBill& aHeld, TSaleBill& aBill, TTerminalContext& aContext,
                                         TMasterStore& aStore);

// The message that names the lines a recall left out.
std::string DroppedLinesMessage(const std::vector<std::string>& aNames);

}  // namespace pos
