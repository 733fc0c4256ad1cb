/*
 * Holds the ski package screen's state without a window. readButtons pages through the server's
 * agencies for the ski package guest type, twenty at a time, and readMemberData looks up the
 * entry. A button press writes its code into the entry and goes through Enter. Enter closes Ok
 * only when the entry equals the agency last found. A hit rewrites the entry to that agency's
 * number, so a second Enter or press of the same button accepts it.
 */
#include "ski/SkiPackageModel.h"

#include "cards/IdentityRules.h"
#include "core/DialogService.h"
#include "core/TerminalContext.h"
#include "core/TextHelpers.h"
#include "db/DataModule.h"
#include "db/DbQuery.h"
#include "db/DbWork.h"

namespace pos {
namespace {

constexpr const char* kMsgBadMemberNumber = "우대번호 형식이 맞지 않습니다.";

}  // namespace

void TSkiPackageModel::readButtons()
{
    if (!data_.ConnectDB(true, false)) return;
    state_.buttons = {};
    TDbWork read(data_, TDbWork::Read);
    TDbQuery query(data_);
    query.SetSQL("IBI012-ReadButton");
    query.SetParam(0, ctx_.gsGuestTypeSkiPackage);
    if (!query.Open()) {
        read.Fail(query.Error());
        return;
    }
    // Rows before the page are skipped rather than fetched by offset. Page 2 passes over rows 0 to
    // 39 and fills the buttons from rows 40 to 59.
    const int first = state_.page * kSkiPackageButtonCount;
    for (int row = 0; !query.Eof() && row < first + kSkiPackageButtonCount; query.Next(), ++row)
        if (row >= first)
            state_.buttons[static_cast<std::size_t>(row - first)] = {query.AsString(1), query.AsString(0), true};
    read.Commit();
    // A page left empty (the agencies changed) goes back a page.
    if (state_.page > 0 && !state_.buttons[0].enabled) {
        --state_.page;
        readButtons();
        return;
    }
    state_.pageUpEnabled = state_.page > 0;
    // A full page enables page down even when no row follows; the next readButtons then finds an
    // empty page and steps back one.
    state_.pageDownEnabled = state_.buttons.back().enabled;
}

void TSkiPackageModel::PageUp()
{
    if (state_.page == 0) return;
    --state_.page;
    readButtons();
}

void TSkiPackageModel::PageDown()
{
    ++state_.page;
    readButtons();
}

void TSkiPackageModel::PressButton(int aButton)
{
    if (aButton < 1 || aButton > kSkiPackageButtonCount) return;
    const TSkiPackageButton& button = state_.buttons[static_cast<std::size_t>(aButton - 1)];
    if (!button.enabled) return;
    state_.memberNo = button.code;
    Enter();
}

void TSkiPackageModel::Enter()
{
    if (!state_.shown.memberNo.empty() && state_.memberNo == state_.shown.memberNo) {
        state_.close = TSkiPackageState::TClose::Ok;
        return;
    }
    readMemberData();
}

void TSkiPackageModel::readMemberData()
{
    if (!data_.ConnectDB(true, false)) return;
    const std::string& text = state_.memberNo;
    // Text holding any character other than digits goes unchanged to the second query; a
    // digits-only entry is first passed through NormaliseMemberNo.
    const bool asTyped = GetOnlyNumber(text) != text;
    std::string number = text;
    if (!asTyped) {
        const std::optional<std::string> m = NormaliseMemberNo(text);
        if (!m || m->empty()) {
            // No value at all gets the format message; an empty value returns without one.
            if (m) return;
            dialogs_.ErrBox(kMsgBadMemberNumber, true);
            return;
        }
        number = *m;
    }
    TDbWork read(data_, TDbWork::Read);
    TDbQuery query(data_);
    query.SetSQL(asTyped ? "IBI012-ReadMemberData-2" : "IBI012-ReadMemberData-1");
    query.SetParam(0, ctx_.gsGuestTypeSkiPackage);
    query.SetParam(1, number);
    if (!query.Open()) {
        read.Fail(query.Error());
        return;
    }
    // Cleared only once the query has opened, so a failed read keeps the agency shown before. With
    // no row, nothing is shown and Enter cannot accept.
    state_.shown = {};
    if (!query.Eof())
        state_.shown = {query.AsString(0), query.AsString(1), query.AsString(2), query.AsString(3), query.AsString(4)};
    read.Commit();
    if (!state_.shown.memberNo.empty()) state_.memberNo = state_.shown.memberNo;
}

}  // namespace pos
