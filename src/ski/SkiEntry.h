#pragma once
// The ski office's entry of an item (AddSkiSaleList): the member chosen on
// the ski discount screen takes, per usage class, the units it may still
// have at its rate; the rest of the quantity is rung up at the full price
// on a second line. Packages and camps are one line priced by the server,
// their components read when the line is added and kept with it. A typed
// quantity for a selected line re-counts it.

#include "core/Currency.h"
#include "ski/SkiBundles.h"
#include "ski/SkiDiscount.h"

#include <cstdint>
#include <optional>
#include <string>

namespace pos {

class DialogService;
class TMasterStore;
class TSaleBill;
struct TGoodsData;
struct TSaleEntry;
struct TSaleList;
struct TTerminalContext;

inline constexpr const char* kMsgJoinCardOnBill =
    "기존에 제휴카드로 할인된 건이 있습니다.\r제휴카드 할인은 다른 할인 또는 일반 판매와 동시에 처리할 수 없습니다.";
inline constexpr const char* kMsgJoinCardAlone =
    "기존에 다른 할인 또는 일반 판매 건이 있습니다.\r제휴카드 할인은 한 카드로만 단독으로 처리하셔야 합니다.";
// member name + "(" + member number + ") 회원님의 할인 한도가 넘었습니다."
std::string SkiLimitPassed(const std::string& aMemberName, const std::string& aMemberNo);
// member name + "는(은) 주간권만 할인 가능합니다."
std::string SkiDaytimeOnly(const std::string& aMemberName);
// goods name + ": 구성품을 읽지 못했습니다. ..." / ": 구성품 금액이 판매 금액과 다릅니다. ..."
std::string SkiBundleUnreadable(const std::string& aMenuName);
std::string SkiBundleMismatch(const std::string& aMenuName);

// The travel agency a package is sold under (the ski package screen's
// answer), kept until the next menu press.
struct TSkiPackageMember {
    std::string memberNo, memberName, memberCodeName, memberCode, guestType;
};

class TSkiEntry {
public:
    TSkiEntry(TTerminalContext& aContext, TMasterStore& aStore, DialogService& aDialogs, TSkiDCLauncher& aDC,
              TSkiBundleSource& aBundles)
        : ctx_(aContext), store_(aStore), dialogs_(aDialogs), dc_(aDC), bundles_(aBundles)
    {
    }

    // Adds the bill's entry as one or two lines, or re-counts the selected
    // line. False only when the code is unknown (the ordinary entry then
    // says so); a refused entry is handled (true) with its message.
    bool AddSkiSaleList(TSaleBill& aBill, std::int64_t aCorrectAmt, std::optional<Currency> aOpenPrice);

    TSkiPackageMember packageMember;

private:
    struct TMember {
        std::string acceptMemberNo, memberNo, memberName, memberCode, memberCodeName, guestType, memberAddNo;
        std::string remarks;
    };
    void recount(TSaleBill& aBill);
    bool recountable(const TSaleList& aLine) const;
    bool quantityRefused(std::int64_t aQuantity);
    void addBundle(TSaleBill& aBill, const TSaleEntry& aEntry, const TGoodsData& aGoods, bool aCamp,
                   std::int64_t aQuantity, std::int64_t aCorrectAmt);
    bool joinCardsRefuse(const TSaleBill& aBill, const TMember& aMember) const;
    TSkiDCRequest dcRequest(const TSaleBill& aBill, const TGoodsData& aGoods) const;
    TSaleList line(const TSaleBill& aBill, const TSaleEntry& aEntry, const TGoodsData& aGoods, Currency aUnit,
                   std::int64_t aUnits, const TMember& aMember, std::int64_t aCorrectAmt) const;
    static TMember memberOf(const TSkiDCResult& aResult);

    TTerminalContext& ctx_;
    TMasterStore& store_;
    DialogService& dialogs_;
    TSkiDCLauncher& dc_;
    TSkiBundleSource& bundles_;
};

}  // namespace pos
