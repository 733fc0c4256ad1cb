/*
 * Builds a modal banquet-contract screen over TEventModel: a search edit with its own keypad, two
 * columns of caption/value labels, a four-line notice under the keypad, and a schedule grid whose
 * contract and result columns carry titles across their four columns. The constructor places the
 * keypad first because every later block reads its geometry, then hands the search edit and the
 * model to a TSearchField whose callback re-runs ShowModel. ShowModel copies the model's Detail
 * into the labels through the values map and its Schedule into the grid. ShowEvent runs the dialog
 * and copies the model's Result out only on acceptance.
 */
#include "lookups/ui/TfrmEvent.h"

#include "controls/ZoColor.h"
#include "core/ui/TfrmKeyFrame.h"
#include "lookups/EventLists.h"
#include "lookups/ui/ListParts.h"

#include <QLabel>
#include <QLineEdit>

#include <memory>

namespace pos {
namespace {

// Base-form options for this screen: its caption, with the cashier and date flags set; width and
// height keep the TInheritOptions defaults.
TInheritOptions eventOptions()
{
    TInheritOptions o;
    o.caption = QString::fromUtf8(kEventCaption);
    o.noCashier = true;
    o.noDate = true;
    return o;
}

// Pixel layout shared by the constructor and both builders; value rows sit kRowHeight apart with a
// 3px gap between labels.
constexpr int kLeft = 14;
constexpr int kTop = 72;
constexpr int kRowHeight = 27;
constexpr int kCaptionWidth = 66;

// Grid rows of our own outlets: blue text on yellow.
constexpr TColor kOwnText = 0xFF0000;
constexpr TColor kOwnBack = 0x00FFFF;

// Joins two display parts with two spaces, dropping whichever is empty: ("Sales", "02-1") gives
// "Sales  02-1", ("", "02-1") gives "02-1", and two empty parts give an empty string.
std::string joined(const std::string& a, const std::string& b)
{
    if (a.empty()) return b;
    return b.empty() ? a : a + "  " + b;
}

}  // namespace

TfrmEvent::TfrmEvent(const TScreenEnv& aEnv, TEventModel& aModel, QWidget* aParent)
    : TfrmInherit(aEnv, eventOptions(), aParent), model_(aModel)
{
    // Must come first: the search caption, the right value column's width, the notice and the
    // schedule's top all read the keypad's position, here 14px from the right edge at kTop.
    fraKeyPad = new TfrmKeyFrame(this);
    fraKeyPad->move(width() - fraKeyPad->width() - 14, kTop);
    MakeCaption(this, "검색조건", QRect(kLeft, kTop, kCaptionWidth + 10, 34));
    edtSearch = MakeSearchEdit(this, QRect(kLeft + kCaptionWidth + 14, kTop, 250, 34), 30);
    // Runs after the keypad is placed, since the right column's width is measured up to
    // fraKeyPad->x().
    buildValues();
    // The notice starts 6px under the keypad; its four 19px lines take 76px, which buildSchedule
    // keeps clear.
    const int noticeTop = fraKeyPad->geometry().bottom() + 6;
    // One label a line: the Korean font's glyphs are taller than its line
    // spacing, and the lines of one label ran into each other.
    const char* const notice[] = {"검색 후 '확인(Enter)'을", "하면 연회가 적용되고,", "'종료(Esc)'를 하면",
                                  "연회 적용이 취소됩니다."};
    for (int i = 0; i < 4; ++i) {
        auto* line = new QLabel(QString::fromUtf8(notice[i]), this);
        line->setGeometry(fraKeyPad->x(), noticeTop + i * 19, fraKeyPad->width(), 19);
        line->setFont(ZoFont(9, true));
        ZoSetTextColor(line, 0x0000C0);
    }
    // Must follow the notice's placement in spirit: the grid's top is pushed 86px below the
    // keypad, past the 6 + 76 = 82px the notice uses.
    buildSchedule();

    // Created only once every widget exists, because its callback and the following ShowModel
    // touch values, rgrList and search_ itself.
    search_ = new TSearchField(*this, *edtSearch, model_, [this] { ShowModel(); });
    ShowModel();
}

void TfrmEvent::buildValues()
{
    // These captions are also the keys of values; ShowModel looks them up with at(), so a caption
    // spelled differently there throws std::out_of_range.
    const char* const left[] = {"연회번호", "연 회 명", "단체번호", "단 체 명", "행사기간", "행사인원", "비    고"};
    const char* const right[] = {"등록일자", "확정일자", "결제방법", "업체부서", "업체담당", "계약담당", "행사담당"};
    const int top = kTop + 42;
    // The right column starts after the left caption, the 190px value and a 6px gap: 14 + 66 + 196
    // = 276.
    const int rightLeft = kLeft + kCaptionWidth + 196;
    // The right values stretch to 8px before the keypad, so their width shrinks if the keypad
    // moves left.
    const int rightWidth = fraKeyPad->x() - 8 - rightLeft - kCaptionWidth;
    for (int i = 0; i < 7; ++i) {
        const int y = top + i * kRowHeight;
        MakeCaption(this, left[i], QRect(kLeft, y, kCaptionWidth, kRowHeight - 3))->setFont(ZoFont(10, true));
        values[left[i]] = MakeValue(this, QRect(kLeft + kCaptionWidth, y, 190, kRowHeight - 3));
        MakeCaption(this, right[i], QRect(rightLeft, y, kCaptionWidth, kRowHeight - 3))->setFont(ZoFont(10, true));
        values[right[i]] = MakeValue(this, QRect(rightLeft + kCaptionWidth, y, rightWidth, kRowHeight - 3));
    }
    // Captions were set bold above; every value label gets the regular 10pt font in one pass over
    // the map.
    for (auto& [caption, label] : values) label->setFont(ZoFont(10, false));
}

void TfrmEvent::buildSchedule()
{
    // The grid starts under whichever is lower, the value block (72 + 42 + 7 × 27 = 303) or the
    // keypad bottom plus 86, and 22px more are left free for the group titles.
    const int top = std::max(kTop + 42 + 7 * kRowHeight, fraKeyPad->geometry().bottom() + 86) + 22;
    rgrList = new TModelListFrame(this);
    rgrList->setGeometry(kLeft, top, width() - 2 * kLeft, height() - top - 44);
    // Ten columns: date and outlet, then the contract group (columns 2–5) and the result group
    // (6–9); ShowModel's rows must keep this order.
    rgrList->CreateList(kRowSelected);
    rgrList->AddListItem(QStringLiteral("일자"), 76, Qt::AlignCenter);
    rgrList->AddListItem(QStringLiteral("영업장"), 100, Qt::AlignLeft);
    for (int group = 0; group < 2; ++group) {
        rgrList->AddListItem(QStringLiteral("시간"), 44, Qt::AlignCenter);
        rgrList->AddListItem(QStringLiteral("메뉴"), 96, Qt::AlignLeft);
        rgrList->AddListItem(QStringLiteral("수량"), 40, Qt::AlignRight);
        rgrList->AddListItem(QStringLiteral("단가"), 64, Qt::AlignRight);
    }
    rgrList->DrawList();
    // Rows for which model_.OwnOutlet(index) is true are drawn in kOwnText on kOwnBack.
    rgrList->SetMarked([this](int aIndex) { return model_.OwnOutlet(aIndex); }, kOwnText, kOwnBack);
    // The grouped titles above the contract and result columns.
    const auto groupTitle = [&](const char* aText, int aFirstColumn) {
        auto* label = new QLabel(QString::fromUtf8(aText), this);
        const QLabel* first = rgrList->ColumnTitle(aFirstColumn);
        const QLabel* last = rgrList->ColumnTitle(aFirstColumn + 3);
        const int x = rgrList->x() + first->x();
        label->setGeometry(x, top - 22, rgrList->x() + last->x() + last->width() - x, 22);
        label->setAlignment(Qt::AlignCenter);
        label->setFont(ZoFont(10, true));
        label->setAutoFillBackground(true);
        ZoSetBackColor(label, 0xE0C090);
    };
    // Column 2 opens the contract group and column 6 the result group.
    groupTitle("계약", 2);
    groupTitle("결과", 6);
}

void TfrmEvent::ShowModel()
{
    const TEventDetail& d = model_.Detail();
    const auto set = [this](const char* aCaption, const std::string& aText) {
        values.at(aCaption)->setText(QString::fromStdString(aText));
    };
    set("연회번호", d.EventNo);
    set("연 회 명", d.EventName);
    set("단체번호", d.MemberNo);
    set("단 체 명", d.MemberName);
    set("행사기간", d.DateFrom.empty() ? std::string() : d.DateFrom + " ~ " + d.DateTo);
    set("행사인원", d.HeadCount);
    set("비    고", d.Remark);
    set("등록일자", d.RegistDate);
    set("확정일자", d.ConfirmDate);
    set("결제방법", d.PayMethod);
    set("업체부서", joined(d.CustDept, d.CustTel));
    set("업체담당", joined(d.CustContact, d.CustMobile));
    set("계약담당", joined(d.ContractStaff, d.ContractStaffTel));
    set("행사담당", joined(d.EventStaff, d.EventStaffTel));
    // One ten-cell row per schedule entry, matching the column order built in buildSchedule;
    // quantities go in as decimal text.
    std::vector<std::vector<Variant>> rows;
    for (const TEventSchedule& s : model_.Schedule())
        rows.push_back({s.Date, s.UpjangName, s.ContractTime, s.ContractMenu, std::to_string(s.ContractQty),
                        s.ContractUnitAmt, s.ResultTime, s.ResultMenu, std::to_string(s.ResultQty), s.ResultUnitAmt});
    // The model's Current index picks the selected grid row.
    rgrList->Fill(rows, model_.Current());
    search_->Show();
}

bool ShowEvent(const TScreenEnv& aEnv, TEventModel& aModel, TEventChoice& aChoice, QWidget* aParent)
{
    // The unique_ptr frees the dialog on either return path.
    auto screen = std::make_unique<TfrmEvent>(aEnv, aModel, aParent);
    if (screen->exec() != QDialog::Accepted) return false;
    // aChoice is written only when the dialog was accepted; on cancel it keeps what the caller
    // passed in.
    aChoice = aModel.Result();
    return true;
}

}  // namespace pos
