#pragma once
// Holding and recalling at an ordinary counter: the bill on the screen
// parked as a held bill (SaveWaitData) and a held bill put back on the
// cleared bill (LoadWaitData). A recalled bill's member discounts are
// registered again in the server's discount work area of this terminal, as
// a table's are when it is loaded: the work area was cleared with the bill,
// and the next registration on the discount screen reads the bill's lists
// back from there.

#include "sales/held/HeldBills.h"

#include <string>
#include <vector>

namespace pos {

struct TTerminalContext;
class DialogService;
class TfrmData;
class TMasterStore;
class TSaleBill;

inline constexpr const char* kMsgNothingToHold = "대기할 자료가 없습니다.";
inline constexpr const char* kMsgDCNotRegisteredAgain =
    "대기 전표의 우대할인을 서버에 다시 등록하지 못했습니다.\r우대할인을 추가하기 전에 할인 내역을 확인하십시오.";

// Where a recalled bill's member discounts are registered for this terminal.
class TDiscountWorkArea {
public:
    virtual ~TDiscountWorkArea() = default;
    // Replaces what is registered for this terminal with aMembers and
    // aMenus; false when it could not be done (logged there).
    virtual bool RegisterDiscounts(const std::vector<TDCMemberData>& aMembers,
                                   const std::vector<TDCMenuData>& aMenus) = 0;
};

// The server's work area ("IBI010-CallDCDeleteProc-1/-2", then
// "IAS020-LoadWaitData-1/-2" for every row), in one transaction. A master
// number lives only in the terminal and is not registered; off line
// nothing is registered (the work area is read on line only).
class TServerDiscountWorkArea final : public TDiscountWorkArea {
public:
    explicit TServerDiscountWorkArea(TfrmData& aData) : data_(aData) {}
    bool RegisterDiscounts(const std::vector<TDCMemberData>& aMembers, const std::vector<TDCMenuData>& aMenus) override;

private:
    TfrmData& data_;
};

class TWaitBills {
public:
    TWaitBills(TTerminalContext& aContext, TMasterStore& aStore, DialogService& aDialogs, THeldBills& aHeld,
               TDiscountWorkArea& aWorkArea)
        : ctx_(aContext), store_(aStore), dialogs_(aDialogs), held_(aHeld), workArea_(aWorkArea)
    {
    }

    enum class THold { Held, Empty, Refused };
    // Holds the bill on the screen (the caller clears it). Empty: there was
    // nothing to hold. Refused: 25 bills are held or the file could not be
    // written, after the message; the bill stays as it is.
    THold SaveWaitData(TSaleBill& aBill, const std::string& aTime);

    // Puts held bill aWaitNo back on the cleared bill and takes it out of
    // the held bills; false when no bill has that number. A pre-sale bill
    // comes back as a pre-sale (the caller shows its date, bill number and
    // menus); lines whose goods are gone are named to the cashier.
    bool LoadWaitData(TSaleBill& aBill, int aWaitNo);

    THeldBills& Held() { return held_; }
    const TTerminalContext& Context() const { return ctx_; }

private:
    TTerminalContext& ctx_;
    TMasterStore& store_;
    DialogService& dialogs_;
    THeldBills& held_;
    TDiscountWorkArea& workArea_;
};

}  // namespace pos
