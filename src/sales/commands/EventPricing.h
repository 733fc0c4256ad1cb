#pragma once
// The prices of the lines already on a bill when a banquet (group contract)
// starts or ends: a banquet has prices of its own, asked line by line; when
// it ends every line goes back to its goods price. Both leave a line without
// discount or member.

namespace pos {

class DialogService;
class TMasterStore;
class TSaleLines;
class TSaleServices;

inline constexpr const char* kMsgDCEventPrices = "이미 판매된 상품의 연회 적용 금액을 새로 입력받겠습니다.";

// Tells the cashier, then asks the open-price screen of aServices for every
// line's banquet price (a cancelled dialog keeps the price it had).
void PriceLinesForEvent(TSaleLines& aLines, DialogService& aDialogs, TSaleServices& aServices);
void PriceLinesFromGoods(TSaleLines& aLines, const TMasterStore& aStore);

}  // namespace pos
