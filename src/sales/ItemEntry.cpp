/*
 * Turns what the cashier types, scans, swipes or taps on the sale screen into bill lines.
 * CodeEnter sorts the text as a card swipe, a scale label, a shortcut or a goods code. It then
 * either adds the item at once (outlet set to direct select) or asks for a count, and CountEnter
 * adds it. MenuTap starts a fresh entry and sends the button's code through CodeEnter with
 * menuSelect set, which skips card, scale and shortcut reading. All paths share bill_.entry and
 * ask an open price before add hands the line to the bill.
 */
#include "sales/ItemEntry.h"

#include "core/DialogService.h"
#include "core/TerminalContext.h"
#include "cards/IdentityRules.h"
#include "store/MasterStore.h"
#include "sales/SaleNavigator.h"

#include <algorithm>

namespace pos {

namespace {

bool allDigits(const std::string& aText)
{
    return std::all_of(aText.begin(), aText.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// Sorts by length alone. With prefix "29", "2900012345678" is Scale, "12345" is CardSwipe and
// "1234" is Code.
TCodeKind ClassifyCode(const std::string& aText, const std::string& aScalePrefix)
{
    const std::size_t n = aText.size();
    if (n == 0) return TCodeKind::Empty;
    if (!(n <= 4 || n == 8 || n == 13)) return TCodeKind::CardSwipe;
    if (n == 13 && !aScalePrefix.empty() && aText.compare(0, aScalePrefix.size(), aScalePrefix) == 0)
        return TCodeKind::Scale;
    return TCodeKind::Code;
}

std::optional<TScaleCode> ParseScaleCode(const std::string& aText, const std::string& aScalePrefix)
{
    if (ClassifyCode(aText, aScalePrefix) != TCodeKind::Scale) return std::nullopt;
    // A scanned label whose check digit does not match was misread: its
    // price digits cannot be trusted.
    if (!allDigits(aText) || !CheckBarCode(aText)) return std::nullopt;
    TScaleCode scale;
    // The label's first seven characters, with the price digits zeroed, go to BarCode. Characters
    // 7 to 11 carry the price, so a middle of 01234 gives 1234 before RoundNumber rounds it to 10.
    scale.articleCode = BarCode(aText.substr(0, 7) + "000000");
    scale.price = RoundNumber(Currency(std::stoll(aText.substr(7, 5))), 10);
    return scale;
}

TCardRoute RouteCardSwipe(const std::string& aText, const std::string& aCardNumber, bool aSki)
{
    // A reader that hands back the text unchanged read no card. Ten characters are a member card
    // and 14 to 16 a credit card; any other length is ignored.
    if (aCardNumber == aText) return TCardRoute::Ignore;
    if (aCardNumber.size() == 10) return aSki ? TCardRoute::MemberCardSki : TCardRoute::MemberCard;
    if (aCardNumber.size() >= 14 && aCardNumber.size() <= 16) return TCardRoute::CreditCard;
    return TCardRoute::Ignore;
}

TItemEntry::TItemEntry(TTerminalContext& aContext, const TMasterStore& aStore, TSaleBill& aBill,
                       TSaleNavigator& aNavigator, DialogService& aDialogs, TEntryHooks& aHooks,
                       TOpenPriceFunction aOpenPrice, TCardNumberFunction aCardNumber)
    : context_(aContext),
      store_(aStore),
      bill_(aBill),
      navigator_(aNavigator),
      dialogs_(aDialogs),
      hooks_(aHooks),
      openPrice_(std::move(aOpenPrice)),
      cardNumber_(std::move(aCardNumber))
{
}

const TGoodsData* TItemEntry::GoodsFor(const std::string& aCode) const
{
    // A selected line is looked up in its own outlet, otherwise in the terminal's. A miss is tried
    // by code alone, and the outlet and POS that lookup finds are discarded.
    const std::string& outlet = bill_.entry.modifyMode ? bill_.entry.upjangCode : context_.gsUpjangCode;
    int row = store_.GetGoodsDataIndex(outlet, aCode);
    if (row < 0) {
        std::string upjang, posNo;
        row = store_.GetGoodsDataIndex(aCode, upjang, posNo);
    }
    return row < 0 ? nullptr : &store_.glGoodsData.at(static_cast<std::size_t>(row));
}

bool TItemEntry::directSelect() const
{
    // Read from the first outlet row only; with no outlet rows direct select is off.
    return !store_.glUpjangData.empty() && store_.glUpjangData.front().DirectSelectYN;
}

bool TItemEntry::unitPriceToggleDown() const
{
    return bill_.screen.commands.UnitPriceDown();
}

bool TItemEntry::needsOpenPrice(const TGoodsData& aGoods) const
{
    return aGoods.OpenCodeYN || context_.gbEventMode || unitPriceToggleDown();
}

std::optional<Currency> TItemEntry::askOpenPrice(const std::string& aName, const TGoodsData& aGoods,
                                                 std::int64_t& aCorrect)
{
    // Reset first so a missing or cancelled prompt leaves no correction behind. With no open-price
    // function every priced item is cancelled. A negative answer cancels, while zero is a valid
    // price.
    aCorrect = 0;
    if (!openPrice_) return std::nullopt;
    const Currency price = openPrice_(aName, aGoods.TaxCalcuCode, aGoods.SaleUnitAmt, aCorrect, "");
    if (price < Currency()) {
        aCorrect = 0;
        return std::nullopt;
    }
    return price;
}

TEntryOutcome TItemEntry::add(std::int64_t aCorrect, std::optional<Currency> aPrice)
{
    // The unit-price correction applies to one item.
    if (bill_.screen.commands.groupPrintMode == TGroupPrintMode::UnitPrice)
        bill_.screen.commands[TSaleCommand::GroupPrint].down = false;
    // When the ski hook takes the item, the bill's own list is not touched. Any result other than
    // an unknown code or a too-large line counts as added.
    if (context_.gbSki && hooks_.AddSkiSaleList(bill_, aCorrect, aPrice)) return {TEntryOutcome::Added};
    switch (bill_.AddSaleList(aCorrect, aPrice)) {
    case TAddResult::UnknownCode: return wrongCode();
    case TAddResult::TooLarge: return {TEntryOutcome::Refused};
    default: return {TEntryOutcome::Added};
    }
}

TEntryOutcome TItemEntry::wrongCode()
{
    // Clearing menuSelect makes the next text be read as typed again.
    bill_.entry.menuSelect = false;
    return {TEntryOutcome::WrongCode, std::string(kCodeFieldCaption) + kWrongInputSuffix, true};
}

// A cancelled open price sells nothing: the entry is dropped as a whole.
static TEntryOutcome cancelEntry(TSaleBill& aBill)
{
    aBill.CalcSaleList(false);
    aBill.entry.menuSelect = false;
    aBill.screen.menuNameText.clear();
    return {TEntryOutcome::Cancelled};
}

void TItemEntry::leaveModifyModeFor(const std::string& aCode)
{
    // A selected line is re-counted only by confirming its own code; any
    // other code is a fresh entry and must not take over the selected
    // line's member key or price.
    if (!bill_.entry.modifyMode) return;
    const int row = bill_.Lines().CurrentRow();
    if (bill_.Lines().ValidRow(row) && bill_.Lines().Line(row).MenuCode == aCode) return;
    startFreshEntry();
}

void TItemEntry::startFreshEntry()
{
    TSaleEntry& entry = bill_.entry;
    // Member keys and the kept line price belong to the selected line, so they are dropped. Outlet
    // and POS go back to the terminal's own.
    entry.modifyMode = false;
    entry.acceptMemberNo.clear();
    entry.memberAddNo.clear();
    entry.lineUnitAmt.reset();
    entry.upjangCode = context_.gsUpjangCode;
    entry.posNo = context_.gsPosNo;
}

TEntryOutcome TItemEntry::cardSwipe(const std::string& aText)
{
    std::int64_t count = 0;
    // count is filled by the reader but not used here. Without a reader the text is passed on
    // unchanged, so RouteCardSwipe ignores it.
    const std::string number = cardNumber_ ? cardNumber_(aText, count) : aText;
    TEntryOutcome outcome{TEntryOutcome::CardDone};
    // The swipe never stays in the code field. Every route, Ignore included, ends as CardDone.
    bill_.entry.menuCode.clear();
    switch (RouteCardSwipe(aText, number, context_.gbSki)) {
    case TCardRoute::MemberCard:
        context_.gsTempMemberNo = number;
        hooks_.MemberCardRead();
        break;
    case TCardRoute::MemberCardSki:
        outcome.notice = kSkiMemberCardNotice;
        break;
    case TCardRoute::CreditCard:
        // The credit-card hook gets the raw swipe, not the extracted number.
        context_.gsTempMemberNo = aText;
        hooks_.CreditCardRead();
        break;
    case TCardRoute::Ignore: break;
    }
    return outcome;
}

TEntryOutcome TItemEntry::directEntry()
{
    const TGoodsData* goods = GoodsFor(bill_.entry.menuCode);
    std::optional<Currency> price;
    std::int64_t correct = 0;
    // A scale label already carries its price, so no open price is asked for it.
    if (goods != nullptr && needsOpenPrice(*goods) && !bill_.entry.scalePrice) {
        price = askOpenPrice(goods->MenuName, *goods, correct);
        if (!price) return cancelEntry(bill_);
    }
    TEntryOutcome outcome = add(correct, price);
    // A code still left in the field replaces whatever add returned with the wrong-code outcome.
    if (!bill_.entry.menuCode.empty()) return wrongCode();  // the code was not accepted
    return outcome;
}

TEntryOutcome TItemEntry::CodeEnter()
{
    TSaleEntry& entry = bill_.entry;
    std::string text = entry.menuCode;
    if (text.empty()) {
        // Enter on an empty field moves on to tendering only when the bill has lines and is not
        // finished.
        const bool moveOn = !bill_.Lines().IsEmpty() && !bill_.IsFinished();
        return {moveOn ? TEntryOutcome::ToTendered : TEntryOutcome::Nothing};
    }
    // A menu button's code is a real code: it is never read as a card or a
    // number shortcut.
    if (!entry.menuSelect) {
        const TCodeKind kind = ClassifyCode(text, context_.gsScaleMenuCode);
        if (kind == TCodeKind::CardSwipe) return cardSwipe(text);
        leaveModifyModeFor(text);
        // A scale label that fails its digit or check-digit test stays as the typed 13 characters
        // and is looked up as a plain code.
        if (kind == TCodeKind::Scale) {
            if (const auto scale = ParseScaleCode(text, context_.gsScaleMenuCode)) {
                entry.scalePrice = scale->price;
                text = scale->articleCode;
            }
        }
    }
    entry.menuCode = text;
    // Direct select adds the item now, skipping both the shortcut lookup and the count step.
    if (directSelect()) return directEntry();

    // Only typed codes of up to four characters are tried as shortcuts. A resolved shortcut is
    // sold from the terminal's own outlet and POS.
    if (!entry.menuSelect && text.size() <= 4) {
        const std::string resolved = navigator_.ResolveShortcut(text);
        if (resolved != text) {
            entry.upjangCode = context_.gsUpjangCode;
            entry.posNo = context_.gsPosNo;
            entry.menuCode = text = resolved;
        }
    }
    const TGoodsData* goods = GoodsFor(text);
    bill_.screen.menuNameText = goods != nullptr ? goods->MenuName : std::string();
    if (bill_.screen.menuNameText.empty()) return wrongCode();
    // A zero count becomes 1, while a count already typed is kept.
    if (entry.saleCount == Currency()) entry.saleCount = Currency(1);
    return {TEntryOutcome::AskCount};
}

TEntryOutcome TItemEntry::CountEnter()
{
    TSaleEntry& entry = bill_.entry;
    // Nothing is sold unless CodeEnter found a goods name, and nothing once the bill is finished.
    if (bill_.screen.menuNameText.empty() || bill_.IsFinished()) return {TEntryOutcome::Nothing};
    const TGoodsData* goods = GoodsFor(entry.menuCode);
    std::optional<Currency> price;
    std::int64_t correct = 0;
    if (goods != nullptr && needsOpenPrice(*goods) && !entry.scalePrice) {
        if (entry.modifyMode && entry.lineUnitAmt) {
            price = entry.lineUnitAmt;  // re-counting a line keeps its price
        } else {
            // A typed code is priced exactly like a menu tap: an open-price
            // item, an event price or a unit-price correction is asked for.
            price = askOpenPrice(bill_.screen.menuNameText, *goods, correct);
            if (!price) return cancelEntry(bill_);
        }
    }
    return add(correct, price);
}

bool TItemEntry::separateOutletRefused()
{
    // Only the ski package and ski camp outlets sell apart, and a line of any other outlet refuses
    // the tap with an error. The package outlet must also get through its package screen.
    const std::string& outlet = context_.gsUpjangCode;
    const bool package = outlet == context_.gsUpjangSkiPackage;
    if (!package && outlet != context_.gsUpjangSkiCamp) return false;
    for (int row = 0; row < bill_.Lines().GetCount(); ++row) {
        if (bill_.Lines().Line(row).UpjangCode != outlet) {
            dialogs_.ErrBox(context_.gsUpjangName + kSeparateSaleSuffix, true);
            return true;
        }
    }
    return package && !hooks_.SkiPackageScreen();
}

TEntryOutcome TItemEntry::MenuTap(int aButton)
{
    // StartSale is called before the button is resolved, so even a tap that yields no code has
    // called it.
    bill_.StartSale();
    const std::optional<std::string> code = navigator_.PressMenu(aButton);
    if (!code) return {TEntryOutcome::Nothing};
    if (separateOutletRefused()) return {TEntryOutcome::Refused};
    // A tap always starts a fresh entry, even while a line is selected.
    startFreshEntry();
    TSaleEntry& entry = bill_.entry;
    // A tap never inherits a scale price from an earlier label.
    entry.scalePrice.reset();
    entry.menuSelect = true;
    entry.menuCode = *code;
    return CodeEnter();
}

}  // namespace pos
