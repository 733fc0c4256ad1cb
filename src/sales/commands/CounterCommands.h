#pragma once
// The counter's small toggles and questions on the sale screen:
//  - "객수조정" asks the bill's guest counts; at the golf course the same
//    button is "캐디", a toggle under which the lines entered are caddy lines.
//  - "낱장발권" / "통합발권" chooses one ticket per unit or one per line; at a
//    table outlet the button is "단가조정", the price correction of the next
//    code entered, switched on only before that code is typed.
//  - "예약판매" sells an empty bill for a later date (the date screen, or
//    tomorrow below POS "90") and switches back; where the button is "객실"
//    (food and beverage) the room look-up runs instead (TPreSaleButton).

#include "sales/commands/SaleCommand.h"

#include <optional>
#include <string>

namespace pos {

struct TTerminalContext;
class DialogService;
class TSaleServices;

inline constexpr const char* kMsgUnitPriceBeforeCode = "메뉴를 선택하기 전에 [단가조정] 버튼을 누르십시오.";
inline constexpr const char* kMsgNoPreSaleWhileSelling = "판매 중에는 예약판매를 할 수 없습니다.";

class TGuestCountCommand final : public TSaleCommandHandler {
public:
    explicit TGuestCountCommand(TSaleServices& aServices) : services_(aServices) {}
    void Execute(TSaleView& aView) override;

private:
    TSaleServices& services_;
};

class TGroupPrintCommand final : public TSaleCommandHandler {
public:
    explicit TGroupPrintCommand(DialogService& aDialogs) : dialogs_(aDialogs) {}
    void Execute(TSaleView& aView) override;

private:
    DialogService& dialogs_;
};

// The days a pre-sale is sold for ("yyyymmdd"), the range's first and last.
struct TPreSaleDays {
    std::string from;
    std::string to;
};

// The pre-sale date question: below POS "90" tomorrow, said in a short
// message; from "90" the date screen "예약판매 날짜". nullopt: cancelled.
class TPreSaleDateLauncher {
public:
    virtual ~TPreSaleDateLauncher() = default;
    virtual std::optional<TPreSaleDays> GetPreSaleDate() = 0;
};

class TPreSaleCommand final : public TSaleCommandHandler {
public:
    TPreSaleCommand(TTerminalContext& aContext, DialogService& aDialogs, TPreSaleDateLauncher& aDates,
                    TSaleServices& aServices)
        : context_(aContext), dialogs_(aDialogs), dates_(aDates), services_(aServices)
    {
    }
    void Execute(TSaleView& aView) override;

private:
    void showSaleDate(TSaleView& aView);

    TTerminalContext& context_;
    DialogService& dialogs_;
    TPreSaleDateLauncher& dates_;
    TSaleServices& services_;
};

// The one button of the pre-sale and the room look-up, by the outlet
// (TPreSaleMode).
class TPreSaleButton final : public TSaleCommandHandler {
public:
    TPreSaleButton(std::unique_ptr<TSaleCommandHandler> aPreSale, std::unique_ptr<TSaleCommandHandler> aRoom)
        : preSale_(std::move(aPreSale)), room_(std::move(aRoom))
    {
    }
    void Execute(TSaleView& aView) override;

private:
    std::unique_ptr<TSaleCommandHandler> preSale_;
    std::unique_ptr<TSaleCommandHandler> room_;
};

}  // namespace pos
