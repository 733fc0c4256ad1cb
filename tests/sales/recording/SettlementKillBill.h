#pragma once
// The terminal and the bills of the settlement kill test, shared by the
// harness and the test: an outlet that sells off line, two goods, and the
// content of a bill, which follows from its number; and the ski office
// whose bills are ski packages.

#include "core/TerminalContext.h"
#include "sales/SaleBill.h"
#include "store/MasterStore.h"

#include <cstdint>
#include <string>

namespace pos::test {

inline constexpr const char* kKillSaleDate = "20261209";

inline void AddKillOutlet(TMasterStore& aStore)
{
    const int u = aStore.AddUpjangData();
    aStore.SetUpjangData(u, UpjangItem::UpjangCode, "3101");
    aStore.SetUpjangData(u, UpjangItem::PosNo, "01");
    aStore.SetUpjangData(u, UpjangItem::UpjangType, "30");
    aStore.SetUpjangData(u, UpjangItem::OffLineYN, "Y");
    for (const auto& [code, price] : {std::pair{"1001", "9000"}, std::pair{"1002", "11000"}}) {
        const int g = aStore.AddGoodsData();
        aStore.SetGoodsData(g, GoodsItem::UpjangCode, "3101");
        aStore.SetGoodsData(g, GoodsItem::MenuCode, code);
        aStore.SetGoodsData(g, GoodsItem::MenuName, code);
        aStore.SetGoodsData(g, GoodsItem::SeasonCode, "1");
        aStore.SetGoodsData(g, GoodsItem::BusinessGubun, "1");
        aStore.SetGoodsData(g, GoodsItem::SaleUnitAmt, price);
    }
}

// The card that pays bill n in the card kill test: one card per bill, so
// the card company's ledger tells what each bill's customer was charged.
inline std::string KillCardNo(std::int64_t aBillNo)
{
    std::string digits = std::to_string(aBillNo);
    return "94100000" + std::string(8 - digits.size(), '0') + digits;
}

// Bill n: 1 + n % 3 of the 9,000 item, and the 11,000 item on odd bills.
inline std::int64_t KillBillDue(std::int64_t aBillNo) { return 9000 * (1 + aBillNo % 3) + 11000 * (aBillNo % 2); }

inline void RingUpKillBill(TSaleBill& aBill, std::int64_t aBillNo)
{
    aBill.entry.menuCode = "1001";
    aBill.entry.saleCount = Currency(1 + aBillNo % 3);
    aBill.AddSaleList(0, std::nullopt);
    if (aBillNo % 2 == 1) {
        aBill.entry.menuCode = "1002";
        aBill.entry.saleCount = Currency(1);
        aBill.AddSaleList(0, std::nullopt);
    }
}

// The ski office (outlet 5001, POS 01) that sells the package of outlet
// 5099 (the code table's package outlet), whose units are stored as a lift
// pass under 5001, a ski set under 5003 and the bus under 5098.
inline void AddKillSkiOffice(TTerminalContext& aContext, TMasterStore& aStore)
{
    aContext.gbSki = true;
    aContext.gsMasterUpjangCode = aContext.gsUpjangCode = "5001";
    aContext.gsMasterUpjangName = "매표소";
    const int u = aStore.AddUpjangData();
    aStore.SetUpjangData(u, UpjangItem::UpjangCode, "5001");
    aStore.SetUpjangData(u, UpjangItem::PosNo, "01");
    aStore.SetUpjangData(u, UpjangItem::UpjangType, "50");
    aStore.SetUpjangData(u, UpjangItem::TicketPrtYN, "Y");
    aStore.SetUpjangData(u, UpjangItem::OffLineYN, "Y");
    for (const char* outlet : {"5003", "5098", "5099"}) {
        const int o = aStore.AddUpjangData();
        aStore.SetUpjangData(o, UpjangItem::UpjangCode, outlet);
        aStore.SetUpjangData(o, UpjangItem::PosNo, "11");
    }
}

// Package bill n: 1 + n % 2 units of 125,000 won (79,000 + 31,000 + the
// bus fare 15,000).
inline std::int64_t KillPackageUnits(std::int64_t aBillNo) { return 1 + aBillNo % 2; }
inline std::int64_t KillPackageDue(std::int64_t aBillNo) { return 125000 * KillPackageUnits(aBillNo); }

inline void RingUpKillPackage(TSaleBill& aBill, const TTerminalContext& aContext, std::int64_t aBillNo)
{
    TSaleList l;
    l.MenuCode = "50990002";
    l.MenuName = "스키 패키지 버스 포함";
    l.UpjangCode = "5099";
    l.PosNo = "11";
    l.SeasonCode = l.BusinessGubun = "1";
    l.TaxCalcuCode = "1";
    l.SaleCount = Currency(KillPackageUnits(aBillNo));
    l.SaleUnitAmt = Currency(125000);
    l.SaleAmt = Currency(KillPackageDue(aBillNo));
    l.GuestType = aContext.gsGuestTypeSkiPackage;
    l.AcceptMemberNo = l.MemberNo = "7900000101";
    l.Order = 1;
    aBill.bundles[1] = {{"5001", "50010001", Currency(79000)},
                        {"5003", "50030001", Currency(31000)},
                        {"5098", "50980001", Currency(15000)}};
    aBill.Lines().AddList(l, false);
    aBill.CalcSaleList(true);
}

}  // namespace pos::test
