/*
 * Holds the rules of the sign-on screen and of a manager check, with no widgets: the screen feeds
 * in text and keys through Change, Enter, SetFocus and Escape, and reads back text, focus and the
 * Visible, Enabled and Editable flags. TLoginModel has three field groups, each with its own focus
 * order: the login fields, the password change panel and the set-up panel. While either panel is
 * open the login fields are disabled. Moving the focus runs the left field's exit handling. Begin,
 * Show, the input calls and then Finish come in that order. TAdminCheckModel checks a manager's
 * password under the same lock-out guard.
 */
#include "login/LoginModel.h"

#include "core/Codec.h"
#include "core/DateHelpers.h"
#include "core/IniFile.h"
#include "core/TextHelpers.h"
#include "db/DayLog.h"
#include "db/DbQuery.h"
#include "db/DbWork.h"
#include "login/Password.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>

namespace pos {

namespace {

// Byte limit for every password edit, applied through cutToWidth.
constexpr int kPasswordMaxBytes = 20;

using F = TLoginField;

// Focus orders for focusNext, which wraps from the last field back to the first.
constexpr F kLoginOrder[] = {F::UpjangCode, F::PosNo, F::SaleDate, F::Cashier, F::Password};
constexpr F kPasswordOrder[] = {F::PasswordOld, F::PasswordNew, F::PasswordConfirm};
constexpr F kSetupOrder[] = {F::SetupUpjang,  F::SetupPos,     F::Printer1Port, F::Printer1Rate,
                             F::Printer2Port, F::Printer2Rate, F::SignPadPort};

// These ranges depend on each group's fields lying together, in this order, in TLoginField.
bool isLoginField(F aField) { return aField >= F::UpjangCode && aField <= F::Password; }
bool isPasswordField(F aField) { return aField >= F::PasswordOld && aField <= F::PasswordConfirm; }
bool isSetupField(F aField) { return aField >= F::SetupUpjang && aField <= F::SignPadPort; }

bool allDigits(std::string_view aText)
{
    // Empty text does not count as all digits, so callers that accept empty text test for it
    // first.
    return !aText.empty() && std::all_of(aText.begin(), aText.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Typed text cut to aMaxBytes CP949 bytes without splitting a character, as
// an edit with that maximum length takes it.
std::string cutToWidth(const std::string& aText, int aMaxBytes)
{
    // Stops before the character that would pass the limit. Example: two characters of width 1,
    // then one of width 2, with aMaxBytes 3: 1 + 1 fits, 2 + 2 does not, so only the first two are
    // kept.
    std::size_t pos = 0;
    int width = 0;
    while (pos < aText.size()) {
        const CharStep step = NextChar(aText, pos);
        if (width + step.width > aMaxBytes) break;
        width += step.width;
        pos += step.utf8Len;
    }
    return aText.substr(0, pos);
}

bool validTime(const std::string& aTime)
{
    // Expects HHMMSS and refuses all zeros. Example: "235960" fails because its seconds are 60.
    if (aTime.size() != 6 || !allDigits(aTime) || aTime == "000000") return false;
    return std::stoi(aTime.substr(0, 2)) < 24 && std::stoi(aTime.substr(2, 2)) < 60 &&
           std::stoi(aTime.substr(4, 2)) < 60;
}

std::string chosenOr(const std::vector<std::string>& aChoices, const std::string& aText)
{
    // A stored type that is not among the offered choices is shown as kChoiceNone.
    return std::find(aChoices.begin(), aChoices.end(), aText) != aChoices.end() ? aText : std::string(kChoiceNone);
}

// One device of the set-up as it would be saved, for the port clash check.
struct TPortUse {
    bool used;
    std::int64_t port;
};

}  // namespace

std::string FieldName(const std::string& aCaption)
{
    // Removes every space from the caption.
    std::string name;
    for (const char c : aCaption)
        if (c != ' ') name += c;
    return name;
}

std::string WrongEntryMessage(const std::string& aCaption)
{
    return FieldName(aCaption) + kMsgWrongEntry;
}

TBusinessDate BusinessDate(const std::string& aNow, const std::string& aOpen, const std::string& aClose)
{
    // aNow is read as an 8-digit date followed by a 6-digit time. A shorter stamp is read as
    // midnight.
    const std::string date = aNow.substr(0, 8);
    const std::string time = aNow.size() >= 14 ? aNow.substr(8, 6) : std::string("000000");
    // When AddDays fails, the unshifted date is used.
    const auto shifted = [&](int aDays) { return AddDays(date, aDays).value_or(date); };
    const bool open = validTime(aOpen);
    const bool close = validTime(aClose);
    if (open && close) {
        // A closing time before the opening time is a business day that runs
        // past midnight: until it closes, the sales still belong to the day
        // before; after it, to today.
        if (aClose < aOpen) return {time < aClose ? shifted(-1) : date, false};
        // With opening 060000 and closing 230000, a time of 050000 belongs to the day before and
        // 233000 to the next day.
        if (time < aOpen) return {shifted(-1), false};
        if (time > aClose) return {shifted(1), false};
        return {date, false};
    }
    // With only an opening time, a time after it gives the next day and lets the cashier edit the
    // date. Before it, an empty Date tells the caller to keep its own date.
    if (open) return time > aOpen ? TBusinessDate{shifted(1), true} : TBusinessDate{};
    // With only a closing time, a time before it gives the day before; otherwise the caller keeps
    // its date.
    if (close) return time < aClose ? TBusinessDate{shifted(-1), false} : TBusinessDate{};
    return {date, false};
}

// ---------------------------------------------------------------- TLoginModel

TLoginModel::TLoginModel(TTerminalContext& aContext, DialogService& aDialogs, TMasterStore& aStore, TfrmData& aData,
                         TDeviceConfig& aDevices, TLoginGuard& aGuard, TLoginProgram& aProgram)
    : ctx_(aContext),
      dialogs_(aDialogs),
      store_(aStore),
      data_(aData),
      devices_(aDevices),
      guard_(aGuard),
      program_(aProgram),
      cards_(aContext, aStore, aDialogs)
{
}

std::string TLoginModel::now() const
{
    // When Clock is set, it replaces the system time stamp for every time this model reads.
    return Clock ? Clock() : GetSysTimeStamp();
}

std::int64_t TLoginModel::nowSeconds() const
{
    // Gives 0 when the stamp cannot be read.
    return StampSeconds(now()).value_or(0);
}

std::string TLoginModel::today(int aAddDays) const
{
    const std::string date = now().substr(0, 8);
    return AddDays(date, aAddDays).value_or(date);
}

bool TLoginModel::Begin(bool aCanClose)
{
    // Kept for CloseQuery and refreshConfigButton: a screen that may close is not the start-up
    // login.
    isCanClose_ = aCanClose;
    result_ = TLoginResult::Open;
    // A closeable login opens only when data_.CheckEmpClose passes; otherwise the screen is
    // cancelled before it is shown.
    if (aCanClose && !data_.CheckEmpClose()) {
        dialogs_.ErrBox(ctx_.gsCashierName + kMsgCashierNotClosed, true);
        result_ = TLoginResult::Cancelled;
        return false;
    }
    return true;
}

void TLoginModel::Show()
{
    // Every text, flag and panel is reset so a reopened screen starts blank.
    for (auto& t : text_) t.clear();
    editable_ = {};
    loginFieldsEnabled_ = true;
    panel_ = TLoginPanel::None;
    upjangName_.clear();
    cashierName_.clear();
    lsOldPassword_.clear();
    remainDay_ = 0;
    passwordChangeEnabled_ = configEnabled_ = false;
    isPassMustChange_ = false;
    result_ = TLoginResult::Open;
    focus_ = F::None;
    selectAll_ = false;

    text(F::SaleDate) = today(0);
    // A POS number that reads as 0 is taken as unknown, so the field becomes editable and gets the
    // focus.
    if (StringToInteger(ctx_.gsMasterPosNo) != 0) {
        text(F::PosNo) = ctx_.gsMasterPosNo;
    } else {
        // editable_[0], [1] and [2] are the business unit, POS number and sale date, as Editable
        // reads them.
        editable_[1] = true;
        focusTo(F::PosNo);
    }
    // A known business unit moves the focus on to the cashier. Since focus_ starts as None, the
    // first focusTo runs no exit handling; a second one from PosNo only pads an empty text, which
    // does nothing.
    if (!ctx_.gsMasterUpjangCode.empty()) {
        text(F::UpjangCode) = ctx_.gsMasterUpjangCode;
        SetUpjangName();
        focusTo(F::Cashier);
    } else {
        editable_[0] = true;
        focusTo(F::UpjangCode);
    }
    // Cleared after the prefilled values are set, so only the cashier's own typing counts as a
    // change for Finish.
    upjangModified_ = posModified_ = false;
    lbPasswordChangeEnabled_ = lbConfigEnabled_ = false;
}

bool TLoginModel::CloseQuery()
{
    // Once signed on, the screen may always close.
    if (result_ == TLoginResult::SignedOn) return true;
    // At start-up the program's Shutdown is asked. When it refuses, the screen stays open.
    if (isCanClose_ || program_.Shutdown()) {
        result_ = TLoginResult::Cancelled;
        return true;
    }
    return false;
}

void TLoginModel::Finish()
{
    // Only a login makes the typed values the terminal's; they are then in
    // the context already.
    if (result_ != TLoginResult::SignedOn || (!upjangModified_ && !posModified_)) return;
    // Only the changed keys are written into the existing POS.ini.
    const std::filesystem::path path = std::filesystem::path(ctx_.gsFolder) / "POS.ini";
    IniFile ini = IniFile::load(path);
    if (upjangModified_) ini.writeString("POS", "UpjangCode", ctx_.gsMasterUpjangCode);
    if (posModified_) ini.writeString("POS", "PosNo", ctx_.gsMasterPosNo);
    std::string error;
    // A failed save is logged and reported, but the sign-on stands.
    if (!ini.save(path, &error)) {
        WriteLogFile(ctx_, "POS.ini", error);
        dialogs_.ErrBox(kMsgPosIniNotSaved, true);
    }
    upjangModified_ = posModified_ = false;
}

bool TLoginModel::Editable(TLoginField aField) const
{
    switch (aField) {
    case F::UpjangCode: return editable_[0];
    case F::PosNo: return editable_[1];
    case F::SaleDate: return editable_[2];
    // Every other real field is editable; None and Count are not.
    default: return aField != F::None && aField != F::Count;
    }
}

bool TLoginModel::Visible(TLoginField aField) const
{
    // Panel fields are visible only while their own panel is open.
    if (isPasswordField(aField)) return panel_ == TLoginPanel::PasswordChange;
    if (isSetupField(aField)) return panel_ == TLoginPanel::Config;
    return isLoginField(aField);
}

bool TLoginModel::Enabled(TLoginField aField) const
{
    // Login fields follow loginFieldsEnabled_; panel fields are enabled exactly when they are
    // visible.
    if (isLoginField(aField)) return loginFieldsEnabled_;
    return Visible(aField);
}

void TLoginModel::focusTo(TLoginField aField, bool aSelectAll)
{
    const TLoginField previous = focus_;
    focus_ = aField;
    selectAll_ = aSelectAll;
    // The new focus is set before the exit handling runs, so a move the handler makes wins.
    // inExit_ keeps that move from running a second exit.
    if (inExit_ || previous == aField || previous == F::None) return;
    // Leaving a field runs its exit handling, which may move the focus on
    // its own (a wrong sale date back to itself, a forced password panel).
    inExit_ = true;
    exitField(previous);
    inExit_ = false;
}

void TLoginModel::focusNext(TLoginField aField)
{
    const auto next = [&](const auto& aOrder) {
        // When aField is not in the order, at equals n, and the steps still visit every entry.
        const std::size_t n = std::size(aOrder);
        const std::size_t at = static_cast<std::size_t>(std::find(std::begin(aOrder), std::end(aOrder), aField) -
                                                        std::begin(aOrder));
        for (std::size_t step = 1; step <= n; ++step) {
            const TLoginField candidate = aOrder[(at + step) % n];
            if (Enabled(candidate) && Editable(candidate)) return candidate;
        }
        // When no other field can take the focus, it stays where it is.
        return aField;
    };
    if (isLoginField(aField)) focusTo(next(kLoginOrder));
    else if (isPasswordField(aField)) focusTo(next(kPasswordOrder));
    else if (isSetupField(aField)) focusTo(next(kSetupOrder));
}

void TLoginModel::SetFocus(TLoginField aField)
{
    // A field that is disabled or not editable is refused, and the focus stays where it was.
    if (!Enabled(aField) || !Editable(aField)) return;  // read-only fields take no focus
    focusTo(aField);
}

void TLoginModel::showMsg(const std::string& aText)
{
    // Kept in lastMessage_ so the screen can read it even when no ShowMsg callback is set.
    lastMessage_ = {aText, true, 10};
    if (ShowMsg) ShowMsg(lastMessage_);
}

void TLoginModel::wrongEntry(TLoginField aField, const std::string& aCaption)
{
    focusTo(aField, true);
    showMsg(WrongEntryMessage(aCaption));
}

void TLoginModel::Change(TLoginField aField, const std::string& aText)
{
    if (!Enabled(aField) || !Editable(aField)) return;
    std::string value = aText;
    switch (aField) {
    case F::UpjangCode:
    case F::PosNo:
    case F::SaleDate: {
        // numeric edits: digits only, up to their width
        const std::size_t width = aField == F::UpjangCode ? 4 : aField == F::PosNo ? 2 : 8;
        // A text with any non-digit is refused whole, and the field keeps its previous text.
        if (!value.empty() && !allDigits(value)) return;
        if (value.size() > width) value.resize(width);
        break;
    }
    case F::Password:
    case F::PasswordOld:
    case F::PasswordNew:
    // Password widths are counted in CP949 bytes, not in characters.
    case F::PasswordConfirm: value = cutToWidth(value, kPasswordMaxBytes); break;
    case F::SetupUpjang: value = cutToWidth(value, 4); break;
    case F::SetupPos: value = cutToWidth(value, 2); break;
    default: break;
    }
    text(aField) = value;
    selectAll_ = false;

    switch (aField) {
    case F::UpjangCode:
        // A changed code drops the name, so leaving the field looks it up again.
        upjangModified_ = true;
        upjangName_.clear();
        break;
    case F::PosNo: posModified_ = true; break;
    case F::Cashier:
        // A changed cashier number drops the looked-up name and turns off both panel buttons until
        // the exit handling looks the cashier up again.
        if (!cashierName_.empty()) {
            cashierName_.clear();
            passwordChangeEnabled_ = configEnabled_ = false;
            lbPasswordChangeEnabled_ = lbConfigEnabled_ = false;
        }
        break;
    // The set-up button depends on whether a password has been typed, so every password change
    // re-checks it.
    case F::Password: refreshConfigButton(); break;
    default: break;
    }
}

// The set-up is offered only at the start-up login and only to a manager;
// the password itself is checked when the button is pressed (ConfigClick),
// through the lock-out, so that the button's state never tells whether a
// typed password is right.
void TLoginModel::refreshConfigButton()
{
    // Example: a manager's number with a password typed, at start-up and with no panel open, turns
    // the button on. The same entry on a closeable login leaves it off.
    const bool offered = !isCanClose_ && panel_ == TLoginPanel::None && !cashierName_.empty() &&
                         anyAdmin(text(F::Cashier)) && !text(F::Password).empty();
    configEnabled_ = lbConfigEnabled_ = offered;
}

void TLoginModel::exitField(TLoginField aField)
{
    switch (aField) {
    case F::UpjangCode:
        // An empty name means the code typed so far has not been looked up. Example: "12" becomes
        // "0012" before the lookup.
        if (!text(F::UpjangCode).empty() && upjangName_.empty()) {
            text(F::UpjangCode) = LPad(text(F::UpjangCode), 4, '0');
            SetUpjangName();
        }
        break;
    case F::PosNo:
        // Example: "7" becomes "07".
        if (!text(F::PosNo).empty()) text(F::PosNo) = LPad(text(F::PosNo), 2, '0');
        break;
    case F::SaleDate:
        // Only a date the cashier can edit is checked on leaving; signOn checks every date anyway.
        if (Editable(F::SaleDate) && !saleDateAcceptable(text(F::SaleDate)))
            wrongEntry(F::SaleDate, kCaptionSaleDate);
        break;
    case F::Cashier:
        if (!text(F::Cashier).empty() && cashierName_.empty()) lookUpCashier();
        break;
    default: break;
    }
}

const TCashierData* TLoginModel::firstCashier(const std::string& aCashierNo) const
{
    // The first row with the number is the one whose name and password are used.
    const int row = firstCashierRow(aCashierNo);
    return row < 0 ? nullptr : &store_.glCashierData[static_cast<std::size_t>(row)];
}

int TLoginModel::firstCashierRow(const std::string& aCashierNo) const
{
    for (std::size_t i = 0; i < store_.glCashierData.size(); ++i)
        if (store_.glCashierData[i].CashierNo == aCashierNo) return static_cast<int>(i);
    return -1;
}

bool TLoginModel::anyAdmin(const std::string& aCashierNo) const
{
    // Any row with this number and AdminYN counts, not only the first.
    return std::any_of(store_.glCashierData.begin(), store_.glCashierData.end(),
                       [&](const TCashierData& c) { return c.CashierNo == aCashierNo && c.AdminYN; });
}

void TLoginModel::lookUpCashier()
{
    const TCashierData* cashier = firstCashier(text(F::Cashier));
    cashierName_ = cashier ? cashier->CashierName : std::string();
    remainDay_ = cashier ? cashier->RemainDay : 0;
    // Off line, the password change is never offered.
    passwordChangeEnabled_ = lbPasswordChangeEnabled_ = !cashierName_.empty() && !ctx_.gbOffLine;
    lsOldPassword_ = cashier ? cashier->Password : std::string();
    refreshConfigButton();
    // A stored password that still verifies against the cashier number marks a first use and
    // forces the change panel. So does an expired password while on line.
    if (cashier && VerifyPassword(cashier->CashierNo, cashier->Password)) {
        dialogs_.ErrBox(kMsgFirstUse, true);
        isPassMustChange_ = true;
        openPasswordPanel();
    } else if (!cashierName_.empty() && remainDay_ <= 0 && !ctx_.gbOffLine) {
        dialogs_.ErrBox(kMsgPasswordExpired, true);
        isPassMustChange_ = true;
        openPasswordPanel();
    }
}

void TLoginModel::SetUpjangName()
{
    // The name is set even when there is no business unit data, and the sale date then stays as it
    // was.
    upjangName_ = store_.GetUpjangName(text(F::UpjangCode));
    if (store_.glUpjangData.empty()) return;
    // The business hours come from the common data of the unit's group: Item1 is the opening and
    // Item2 the closing.
    const std::string group = store_.GetUpjangData(text(F::UpjangCode), UpjangItem::SodGubunCode).asText();
    const std::string open = store_.GetCommonData(ctx_.gsCommonSODGubunCode, group, CommonItem::Item1);
    const std::string close = store_.GetCommonData(ctx_.gsCommonSODGubunCode, group, CommonItem::Item2);
    const TBusinessDate business = BusinessDate(now(), open, close);
    // An empty Date from BusinessDate leaves the sale date as it was.
    if (!business.Date.empty()) text(F::SaleDate) = business.Date;
    if (business.Editable) editable_[2] = true;
}

bool TLoginModel::saleDateAcceptable(const std::string& aDate) const
{
    // Compares the dates as text, which orders 8-digit dates correctly, from yesterday to
    // tomorrow.
    return IsValidDate(aDate) && aDate >= today(-1) && aDate <= today(1);
}

std::string TLoginModel::posNoText() const
{
    const std::string& pos = text_[index(F::PosNo)];
    // Example: "7" or "07" gives "07". "00", an empty text or any non-digit gives an empty text,
    // which signOn treats as no POS number.
    if (!allDigits(pos) || StringToInteger(pos) == 0) return {};
    return LPad(std::to_string(StringToInteger(pos)), 2, '0');
}

bool TLoginModel::CheckPassword(const std::string& aPassword)
{
    const TCashierData* cashier = firstCashier(text(F::Cashier));
    return cashier && VerifyPassword(aPassword, cashier->Password);
}

bool TLoginModel::guardedCheck(const std::string& aPassword, TLoginField aField, const std::string& aCaption)
{
    const std::string cashierNo = text(F::Cashier);
    // The lock is checked before the password, so a locked cashier gets no answer about whether
    // the password is right.
    if (const std::int64_t locked = guard_.LockedFor(cashierNo, nowSeconds())) {
        dialogs_.ErrBox(TLoginGuard::StillLockedMessage(locked), true);
        focusTo(aField, true);
        return false;
    }
    if (CheckPassword(aPassword)) {
        guard_.Right(cashierNo);
        return true;
    }
    // Wrong returns true when this attempt locks the cashier, which is then reported before the
    // wrong entry.
    if (guard_.Wrong(cashierNo, nowSeconds())) dialogs_.ErrBox(TLoginGuard::LockedNowMessage(), true);
    wrongEntry(aField, aCaption);
    return false;
}

void TLoginModel::Enter(TLoginField aField)
{
    if (!Enabled(aField) || !Editable(aField)) return;
    switch (aField) {
    case F::Password: signOn(); return;
    case F::Cashier: {
        std::int64_t count = 0;
        // GetCardNumber may turn a card's text into a cashier number. Change then drops the
        // looked-up name, and the exit handling run by focusNext looks the cashier up.
        const std::string number = cards_.GetCardNumber(text(F::Cashier), count);
        if (number != text(F::Cashier)) Change(F::Cashier, number);
        focusNext(F::Cashier);
        return;
    }
    case F::PasswordOld:
        if (guardedCheck(text(F::PasswordOld), F::PasswordOld, kCaptionPasswordOld)) focusNext(F::PasswordOld);
        return;
    case F::PasswordConfirm: {
        // An empty password field gets the focus before anything is compared.
        for (const F field : kPasswordOrder)
            if (text(field).empty()) {
                focusTo(field);
                return;
            }
        if (text(F::PasswordNew) != text(F::PasswordConfirm)) {
            focusTo(F::PasswordConfirm, true);
            showMsg(FieldName(kCaptionPasswordNew) + "와 " + FieldName(kCaptionPasswordConfirm) + kMsgFieldsDiffer);
            return;
        }
        // Enter in the old password's field can be skipped with a click, so
        // the old password is checked here again before anything changes.
        if (!guardedCheck(text(F::PasswordOld), F::PasswordOld, kCaptionPasswordOld)) return;
        // ChangePassword clears isPassMustChange_, so PasswordChangeClick then closes the panel.
        if (ChangePassword()) PasswordChangeClick();
        return;
    }
    default: focusNext(aField); return;
    }
}

bool TLoginModel::Escape()
{
    // In the password panel, Escape only tries to close the panel and never closes the screen.
    if (isPasswordField(focus_)) {
        PasswordChangeClick();
        return false;
    }
    return CloseQuery();
}

void TLoginModel::signOn()
{
    // The checks run in order, and the first missing value gets the focus.
    if (upjangName_.empty()) return focusTo(F::UpjangCode);
    if (posNoText().empty()) return focusTo(F::PosNo);
    if (cashierName_.empty()) return focusTo(F::Cashier);
    // A typed sale date is taken only when it is a real date the business
    // hours can give (yesterday, today or tomorrow).
    if (!saleDateAcceptable(text(F::SaleDate))) return wrongEntry(F::SaleDate, kCaptionSaleDate);

    const std::string saleDate = text(F::SaleDate);
    // The day is checked before the password, so a closed day costs the cashier no lock-out
    // attempt.
    switch (data_.ClosedState(saleDate, text(F::UpjangCode), posNoText(), false)) {
    case TClosedState::Open: break;
    case TClosedState::Closed:
        if (Editable(F::SaleDate)) focusTo(F::SaleDate);
        dialogs_.ErrBox(DateToString(saleDate, '-', true) + kMsgSaleClosed, true);
        return;
    case TClosedState::Unknown:
        // Nobody could tell whether the day is closed: no sale goes into it,
        // and the cashier is told so rather than that the day is closed.
        dialogs_.ErrBox(kMsgCloseUnknown, true);
        return;
    }
    const std::string password = text(F::Password);
    if (!guardedCheck(password, F::Password, kCaptionPassword)) return;
    // A typed password equal to the cashier number passed the check but still counts as the
    // first-use password.
    if (password == text(F::Cashier)) {
        // Still the first-use password: it opens nothing but the change.
        dialogs_.ErrBox(kMsgFirstUse, true);
        isPassMustChange_ = true;
        openPasswordPanel();
        return;
    }
    // The password is cleared before the context takes the other values.
    text(F::Password).clear();
    fillContext();
    SaveLoginInfo(ctx_.gsCashier, ctx_.gsToday);
    result_ = TLoginResult::SignedOn;
}

void TLoginModel::fillContext()
{
    // Both the terminal's master values and the current values are set from this sign-on.
    ctx_.gsCashier = text(F::Cashier);
    ctx_.gsCashierName = cashierName_;
    ctx_.gsSaleDate = text(F::SaleDate);
    ctx_.gsToday = ctx_.gsSaleDate;
    ctx_.gsMasterUpjangCode = text(F::UpjangCode);
    ctx_.gsMasterUpjangName = upjangName_;
    ctx_.gsMasterPosNo = posNoText();
    ctx_.gsUpjangCode = ctx_.gsMasterUpjangCode;
    ctx_.gsUpjangName = ctx_.gsMasterUpjangName;
    ctx_.gsPosNo = ctx_.gsMasterPosNo;
    ctx_.gbSki = store_.GetUpjangData(ctx_.gsMasterUpjangCode, UpjangItem::UpjangType).asText() == ctx_.gsUpjangTypeSki;
    ctx_.gbVessa = ctx_.IsVessaUpjang(ctx_.gsMasterUpjangCode);
}

void TLoginModel::setLoginFieldsEnabled(bool aEnabled)
{
    loginFieldsEnabled_ = aEnabled;
}

// ------------------------------------------------------------ password panel

void TLoginModel::PasswordChangeClick()
{
    if (panel_ == TLoginPanel::PasswordChange) {
        // A forced change cannot be left by the button while on line.
        if (isPassMustChange_) {
            // Off line the change cannot be made at all; rather than hold the
            // terminal in the panel, the cashier is let go (and cannot sign
            // on: the same number forces the panel again).
            if (ctx_.gbOffLine) return abandonCashier();
            dialogs_.ErrBox(kMsgMustChange, true);
            return;
        }
        closePasswordPanel();
    } else if (panel_ == TLoginPanel::None && passwordChangeEnabled_) {
        openPasswordPanel();
    }
}

void TLoginModel::openPasswordPanel()
{
    setLoginFieldsEnabled(false);
    panel_ = TLoginPanel::PasswordChange;
    for (const F field : kPasswordOrder) text(field).clear();
    // lbConfigEnabled_ keeps the set-up button's state so closePasswordPanel can give it back.
    lbConfigEnabled_ = configEnabled_;
    configEnabled_ = false;
    focusTo(F::PasswordOld);
}

void TLoginModel::closePasswordPanel()
{
    // Every password text is cleared whether or not a change was made.
    for (const F field : kPasswordOrder) text(field).clear();
    panel_ = TLoginPanel::None;
    setLoginFieldsEnabled(true);
    configEnabled_ = lbConfigEnabled_;
    focusTo(F::Cashier);
}

void TLoginModel::abandonCashier()
{
    // Drops the cashier entirely, so the screen is back where a cashier number is expected.
    dialogs_.ErrBox(std::string(kCaptionPasswordChange) + kMsgOffLineRefused, true);
    isPassMustChange_ = false;
    lbConfigEnabled_ = false;
    closePasswordPanel();
    text(F::Cashier).clear();
    text(F::Password).clear();
    cashierName_.clear();
    lsOldPassword_.clear();
    remainDay_ = 0;
    passwordChangeEnabled_ = configEnabled_ = false;
    lbPasswordChangeEnabled_ = false;
}

bool TLoginModel::CheckPasswordRule(const std::string& aPassword)
{
    const std::string cashierNo = text(F::Cashier);
    const TCashierData* cashier = firstCashier(cashierNo);
    const TPasswordRule rule =
        CheckNewPassword(aPassword, cashierNo, cashier && !cashier->CashierName.empty(), lsOldPassword_);
    if (rule == TPasswordRule::Ok) return true;
    dialogs_.ErrBox(PasswordRuleMessage(rule), true);
    // An unknown cashier only gets the message; the focus and the panel stay as they are.
    if (rule == TPasswordRule::UnknownCashier) return false;
    if (panel_ == TLoginPanel::PasswordChange) {
        text(F::PasswordConfirm).clear();
        focusTo(F::PasswordNew, true);
    } else {
        // Outside the panel, a password that breaks the rules forces the change panel.
        isPassMustChange_ = true;
        openPasswordPanel();
    }
    return false;
}

bool TLoginModel::ChangePassword()
{
    // A password can only be changed on line.
    if (!data_.ConnectDB(true, false)) {
        dialogs_.ErrBox(std::string(kCaptionPasswordChange) + kMsgOffLineRefused, true);
        return false;
    }
    const std::string cashierNo = text(F::Cashier);
    if (!CheckPasswordRule(text(F::PasswordNew))) return false;
    // An empty hash means none could be made; nothing is sent to the server.
    const std::string hash = HashPassword(text(F::PasswordNew));
    if (hash.empty()) {
        WriteLogFile(ctx_, "IAH010-ChangePassword", "no password hash could be made");
        dialogs_.ErrBox(kMsgPasswordNotHashed, true);
        return false;
    }

    TDbWork transaction(data_);
    if (!transaction.Active()) {
        // Any failure from here on goes through Fail with the error it met.
        transaction.Fail(transaction.Error());
        return false;
    }
    TDbQuery query(data_);
    query.SetSQL("IAH010-ChangePassword");
    query.SetParam(0, cashierNo);
    query.SetParam(1, hash);
    query.SetParam(2, ctx_.gsIP);
    // The server takes a new password only with the current one.
    query.SetParam(3, text(F::PasswordOld));
    if (!query.Open()) {
        transaction.Fail(query.Error());
        return false;
    }
    // No row back means the server changed nothing.
    if (query.Eof()) {
        // The server does not know the cashier: nothing was changed.
        WriteLogFile(ctx_, "IAH010-ChangePassword", "cashier " + cashierNo + " is not on the server");
        dialogs_.ErrBox(PasswordRuleMessage(TPasswordRule::UnknownCashier), true);
        return false;
    }
    // The server answers with the new remaining days.
    const std::string remainDay = std::to_string(query.AsInteger(0));
    query.Close();
    // When the commit fails, nothing is changed in the local data.
    if (!transaction.Commit()) return false;

    // Only the first row with the number is updated.
    const int row = firstCashierRow(cashierNo);
    if (row >= 0) {
        store_.SetCashierData(row, CashierItem::Password, hash);
        store_.SetCashierData(row, CashierItem::RemainDay, remainDay);
    }
    // The new hash becomes the old password for the next rule check.
    lsOldPassword_ = hash;
    remainDay_ = StringToInteger(remainDay);
    // The cashier file is what an off-line sign-on checks: the old password
    // must stop opening the terminal now, not at the next download.
    std::string error;
    // A failed save of the cashier file is logged and reported, but the change made on the server
    // stands.
    if (!store_.SaveMirrorFile(TMirrorKind::Cashier, &error)) {
        WriteLogFile(ctx_, "IAH010-ChangePassword", "Cashier.dat: " + error);
        dialogs_.ErrBox(kMsgCashierFileNotSaved, true);
    }
    isPassMustChange_ = false;
    return true;
}

void TLoginModel::SaveLoginInfo(const std::string& aCashier, const std::string& aDate)
{
    // Off line, nothing is recorded.
    if (!data_.ConnectDB(true, false)) return;
    TDbWork transaction(data_);
    if (!transaction.Active()) {
        transaction.Fail(transaction.Error());
        return;
    }
    TDbQuery query(data_);
    query.SetSQL("IAH010-SaveLoginInfo-1");
    query.SetParam(0, aCashier);
    query.SetParam(1, aDate);
    if (!query.ExecSQL()) return transaction.Fail(query.Error());

    const std::vector<std::string> shift{ctx_.gsSaleDate, ctx_.gsMasterUpjangCode, ctx_.gsMasterPosNo, aCashier};
    query.SetSQL("IAH010-SaveLoginInfo-2");
    for (std::size_t i = 0; i < shift.size(); ++i) query.SetParam(static_cast<int>(i), shift[i]);
    if (!query.Open()) return transaction.Fail(query.Error());
    // No row, or a null first column, means this is the shift's first sign-on, which adds one more
    // insert.
    const bool firstOfShift = query.Eof() || query.IsNull(0);
    query.Close();
    if (firstOfShift) {
        query.SetSQL("IAH010-SaveLoginInfo-3");
        for (std::size_t i = 0; i < shift.size(); ++i) query.SetParam(static_cast<int>(i), shift[i]);
        query.SetParam(4, ctx_.gsIP);
        if (!query.ExecSQL()) return transaction.Fail(query.Error());
    }
    query.SetSQL("IAH010-SaveLoginInfo-4");
    for (std::size_t i = 0; i < shift.size(); ++i) query.SetParam(static_cast<int>(i), shift[i]);
    query.SetParam(4, std::string("L"));
    query.SetParam(5, std::string("0"));
    query.SetParam(6, ctx_.gsIP);
    if (!query.ExecSQL()) return transaction.Fail(query.Error());
    transaction.Commit();  // a failure is logged there; the sign-on stands
}

// -------------------------------------------------------------- set-up panel

void TLoginModel::ConfigClick()
{
    // A second press closes the panel, which applies the set-up only when it can be saved.
    if (panel_ == TLoginPanel::Config) {
        closeConfigPanel();
        return;
    }
    // Opens only from the plain login while the button is on.
    if (panel_ != TLoginPanel::None || !configEnabled_) return;
    // The password is checked here, through the lock-out, rather than when the button turns on.
    if (!guardedCheck(text(F::Password), F::Password, kCaptionPassword)) return;
    openConfigPanel();
}

void TLoginModel::openConfigPanel()
{
    setLoginFieldsEnabled(false);
    panel_ = TLoginPanel::Config;
    text(F::SetupUpjang) = ctx_.gsMasterUpjangCode;
    text(F::SetupPos) = ctx_.gsMasterPosNo;
    choices_.Display = devices_.lineDisplay.enabled;
    choices_.Printer1 = chosenOr(kPrinter1Choices, devices_.printer1.typeText);
    text(F::Printer1Port) = std::to_string(devices_.printer1.port);
    text(F::Printer1Rate) = std::to_string(devices_.printer1.rate);
    choices_.Printer2 = chosenOr(kPrinter2Choices, devices_.printer2.typeText);
    text(F::Printer2Port) = std::to_string(devices_.printer2.port);
    text(F::Printer2Rate) = std::to_string(devices_.printer2.rate);
    // A port of 0 shows no sign pad; otherwise the type flag picks USB or COM.
    choices_.SignPad = ctx_.giSignPadPort == 0 ? kChoiceNone : ctx_.gbSignPadType ? "USB" : "COM";
    text(F::SignPadPort) = std::to_string(ctx_.giSignPadPort);
    // Snapshots of what was shown, so closing applies only the fields the cashier changed.
    setupShown_ = text_;
    choicesShown_ = choices_;
    lbPasswordChangeEnabled_ = passwordChangeEnabled_;
    passwordChangeEnabled_ = false;
    focusTo(F::SetupUpjang);
}

// All changes apply at once, and only when they can be saved: a refused or
// unsaved set-up leaves the panel open and the terminal as it was.
bool TLoginModel::closeConfigPanel()
{
    const auto changed = [&](F aField) { return text(aField) != setupShown_[index(aField)]; };
    TTerminalContext next = ctx_;
    // Changes go into copies first and reach the terminal only after the save.
    TDeviceConfig devices = devices_;

    bool upjangChanged = false, posChanged = false;
    // A new business unit is taken only at its full 4 characters; a shorter text is ignored
    // without a message.
    if (changed(F::SetupUpjang) && text(F::SetupUpjang).size() == 4) {
        // The comma operator shows the wrong entry and returns false; the panel stays open.
        if (!allDigits(text(F::SetupUpjang))) return wrongEntry(F::SetupUpjang, "영업장 - POS"), false;
        next.gsMasterUpjangCode = text(F::SetupUpjang);
        upjangChanged = true;
    }
    if (changed(F::SetupPos) && text(F::SetupPos).size() == 2) {
        // "00" is refused because POS numbers start at 01.
        if (!allDigits(text(F::SetupPos)) || text(F::SetupPos) == "00")
            return wrongEntry(F::SetupPos, "영업장 - POS"), false;
        next.gsMasterPosNo = text(F::SetupPos);
        posChanged = true;
    }
    if (choices_.Display != choicesShown_.Display) {
        devices.lineDisplay.enabled = choices_.Display;
        devices.lineDisplay.typeText = choices_.Display ? "Crossbow" : "N";
    }
    struct TPrinterEdit {
        TPrinterSetting& setting;
        const std::string& choice;
        const std::string& shown;
        F port, rate;
        int no;
    };
    for (const TPrinterEdit& p :
         {TPrinterEdit{devices.printer1, choices_.Printer1, choicesShown_.Printer1, F::Printer1Port, F::Printer1Rate, 1},
          TPrinterEdit{devices.printer2, choices_.Printer2, choicesShown_.Printer2, F::Printer2Port, F::Printer2Rate, 2}}) {
        if (p.choice != p.shown) {
            // kChoiceNone is stored as "N", and a printer with no type is disabled.
            p.setting.typeText = p.choice == kChoiceNone ? std::string("N") : p.choice;
            p.setting.type = PrinterTypeFromText(p.setting.typeText, p.no);
            p.setting.enabled = p.setting.type != TPrinterType::ptNone;
        }
        if (changed(p.port)) {
            // Ports are up to three digits; rates must be positive and up to seven digits.
            if (!allDigits(text(p.port)) || text(p.port).size() > 3) return wrongEntry(p.port, "COM"), false;
            p.setting.port = StringToInteger(text(p.port));
        }
        if (changed(p.rate)) {
            if (!allDigits(text(p.rate)) || StringToInteger(text(p.rate)) <= 0 || text(p.rate).size() > 7)
                return wrongEntry(p.rate, "BaudRate"), false;
            p.setting.rate = StringToInteger(text(p.rate));
        }
    }
    if (changed(F::SignPadPort)) {
        if (!allDigits(text(F::SignPadPort)) || text(F::SignPadPort).size() > 3)
            return wrongEntry(F::SignPadPort, "COM"), false;
        next.giSignPadPort = StringToInteger(text(F::SignPadPort));
    }
    if (choices_.SignPad != choicesShown_.SignPad) {
        // Choosing none frees the sign pad's port; otherwise only the type changes and the port
        // stays.
        if (choices_.SignPad == kChoiceNone) next.giSignPadPort = 0;
        else next.gbSignPadType = choices_.SignPad == "USB";
    }

    // Two devices on one port would fight over it: such a set-up is refused.
    const TPortUse uses[] = {
        {devices.printer1.enabled && devices.printer1.port != 0, devices.printer1.port},
        {devices.printer2.enabled && devices.printer2.port != 0, devices.printer2.port},
        {next.giSignPadPort != 0, next.giSignPadPort},
        {devices.lineDisplay.enabled && devices.lineDisplay.port != 0, devices.lineDisplay.port},
    };
    // Checks every pair. Example: printer 1 on port 3 and the sign pad on port 3 refuse the
    // set-up; a device on port 0 or disabled never clashes.
    for (std::size_t i = 0; i < std::size(uses); ++i)
        for (std::size_t k = i + 1; k < std::size(uses); ++k)
            if (uses[i].used && uses[k].used && uses[i].port == uses[k].port) {
                dialogs_.ErrBox(kMsgPortClash, true);
                return false;
            }

    std::string error;
    if (!SaveIniConfig(std::filesystem::path(ctx_.gsFolder) / "POS.ini", next, devices, &error)) {
        WriteLogFile(ctx_, "POS.ini", error);
        dialogs_.ErrBox(kMsgPosIniNotSaved, true);
        return false;
    }
    // The context and devices change only after POS.ini is saved.
    ctx_.gsMasterUpjangCode = next.gsMasterUpjangCode;
    ctx_.gsMasterPosNo = next.gsMasterPosNo;
    ctx_.gbSignPadType = next.gbSignPadType;
    ctx_.giSignPadPort = next.giSignPadPort;
    devices_ = devices;
    // The devices are restarted with the new settings.
    program_.RestartDevices();

    passwordChangeEnabled_ = lbPasswordChangeEnabled_;
    panel_ = TLoginPanel::None;
    for (const F field : kSetupOrder) text(field).clear();
    setLoginFieldsEnabled(true);
    // A new business unit also fills the login field and looks up its name and business date.
    if (upjangChanged) {
        text(F::UpjangCode) = ctx_.gsMasterUpjangCode;
        SetUpjangName();
    }
    if (posChanged) text(F::PosNo) = ctx_.gsMasterPosNo;
    focusTo(F::Cashier);
    return true;
}

// ----------------------------------------------------------- manager check

TAdminCheckModel::TAdminCheckModel(TTerminalContext& aContext, DialogService& aDialogs, const TMasterStore& aStore,
                                   TLoginGuard& aGuard)
    : ctx_(aContext), dialogs_(aDialogs), store_(aStore), guard_(aGuard)
{
}

std::int64_t TAdminCheckModel::nowSeconds() const
{
    return StampSeconds(Clock ? Clock() : GetSysTimeStamp()).value_or(0);
}

void TAdminCheckModel::Show()
{
    cashier_.clear();
    password_.clear();
    focus_ = TAdminField::Cashier;
    selectAll_ = false;
    result_ = TLoginResult::Open;
}

void TAdminCheckModel::Change(TAdminField aField, const std::string& aText)
{
    // The cashier text takes no length limit; the password is cut like the login's.
    if (aField == TAdminField::Cashier) cashier_ = aText;
    else if (aField == TAdminField::Password) password_ = cutToWidth(aText, kPasswordMaxBytes);
    selectAll_ = false;
}

bool TAdminCheckModel::CheckPassword()
{
    const TCashierData* cashier = nullptr;
    for (const auto& c : store_.glCashierData)
        if (c.CashierNo == cashier_) {
            cashier = &c;
            break;
        }
    // The lock is checked before the password, so a locked number gets no answer.
    if (const std::int64_t locked = guard_.LockedFor(cashier_, nowSeconds())) {
        dialogs_.ErrBox(TLoginGuard::StillLockedMessage(locked), true);
        return false;
    }
    // An unknown number counts as a wrong attempt, the same as a wrong password.
    if (!cashier || !VerifyPassword(password_, cashier->Password)) {
        if (guard_.Wrong(cashier_, nowSeconds())) dialogs_.ErrBox(TLoginGuard::LockedNowMessage(), true);
        return false;
    }
    // A right password clears the count even when the cashier is not a manager and is then
    // refused.
    guard_.Right(cashier_);
    if (cashier->AdminYN) return true;
    dialogs_.ErrBox(kMsgAdminOnly, true);
    return false;
}

void TAdminCheckModel::Enter(TAdminField aField)
{
    if (aField == TAdminField::Cashier) {
        focus_ = TAdminField::Password;
        selectAll_ = false;
        return;
    }
    if (aField != TAdminField::Password) return;
    if (cashier_.empty()) {
        focus_ = TAdminField::Cashier;
        selectAll_ = false;
        return;
    }
    // On success the typed password is dropped and the check reports signed on.
    if (CheckPassword()) {
        password_.clear();
        result_ = TLoginResult::SignedOn;
        return;
    }
    // Every failure sends the focus back to the password with its text selected.
    focus_ = TAdminField::Password;
    selectAll_ = true;
    lastMessage_ = {WrongEntryMessage(kCaptionAdminPassword), true, 10};
    if (ShowMsg) ShowMsg(lastMessage_);
}

}  // namespace pos
