/*
 * Holds two modal screens: TfrmZipCode, a grid of address rows that returns the index picked with
 * Enter or a double click, and TfrmSkiSchool, a pupil-registration form over TSkiSchoolModel. The
 * form keeps its values in model_.pupil: readFields copies the widgets into it before model calls
 * that need them, and ShowModel copies it back. An event filter on the nine widgets of order_
 * turns Up/Down into focus moves and Enter into enter(), which acts by field: member lookup, zip
 * search through getZipCode (which opens TfrmZipCode when several addresses match), history
 * loading after the name or ID, and Confirm on the last address line, which accepts. The helpers
 * in the anonymous namespace build the read-only grids, edits, buttons and titles.
 */
#include "lookups/ui/TfrmSkiSchool.h"

#include "controls/ZoColor.h"
#include "controls/ZoPosButton.h"
#include "core/DateHelpers.h"
#include "core/DialogService.h"
#include "core/TerminalContext.h"
#include "lookups/ui/ListParts.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include <algorithm>
#include <functional>
#include <memory>

namespace pos {
namespace {

// Shared grid row height; the two colours are in the system's BGR order and go through colorOf.
constexpr int kRowHeight = 20;
constexpr TColor kFirstColumnColor = 0xF0CAA6;
constexpr TColor kTotalRowColor = 0x00FFFF;

// Reorders BGR into Qt's RGB: 0x0000FF gives red 255, green 0 and blue 0.
QColor colorOf(TColor aColor)
{
    // The system's colours are BGR.
    return QColor(aColor & 0xFF, (aColor >> 8) & 0xFF, (aColor >> 16) & 0xFF);
}

// A read-only grid with titled columns of the given widths that never
// keeps the focus.
QTableWidget* makeGrid(QWidget* aParent, const QRect& aRect,
                       std::initializer_list<std::pair<const char*, int>> aColumns)
{
    // NoFocus keeps the arrow keys and Enter with the form's fields; TfrmZipCode turns focus back
    // on for its own grid.
    auto* grid = new QTableWidget(aParent);
    grid->setGeometry(aRect);
    grid->setFocusPolicy(Qt::NoFocus);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    grid->horizontalHeader()->setFixedHeight(kRowHeight + 2);
    // Fixed sections with no horizontal scroll bar, so the given widths must fit inside aRect.
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setFont(ZoFont(9));
    grid->horizontalHeader()->setFont(ZoFont(9, true));
    grid->setColumnCount(static_cast<int>(aColumns.size()));
    int column = 0;
    for (const auto& [title, width] : aColumns) {
        grid->setHorizontalHeaderItem(column, new QTableWidgetItem(QString::fromUtf8(title)));
        grid->setColumnWidth(column++, width);
    }
    return grid;
}

// Replaces every item in the grid; short rows get empty cells, cells past columnCount are dropped,
// and aStyle may be empty to skip styling.
void fillGrid(QTableWidget* aGrid, const TTextRows& aRows, const std::function<void(int, int, QTableWidgetItem&)>& aStyle)
{
    // Setting the row count removes surplus rows, and setItem replaces and deletes any older item
    // in a cell.
    aGrid->setRowCount(static_cast<int>(aRows.size()));
    for (int row = 0; row < static_cast<int>(aRows.size()); ++row)
        for (int column = 0; column < aGrid->columnCount(); ++column) {
            const std::size_t c = static_cast<std::size_t>(column);
            const std::string& text = c < aRows[row].size() ? aRows[row][c] : std::string();
            auto* item = new QTableWidgetItem(QString::fromStdString(text));
            if (aStyle) aStyle(row, column, *item);
            aGrid->setItem(row, column, item);
        }
}

QLineEdit* makeEdit(QWidget* aParent, const QRect& aRect, int aMaxLength)
{
    auto* edit = new QLineEdit(aParent);
    edit->setGeometry(aRect);
    edit->setFont(ZoFont(11, true));
    edit->setMaxLength(aMaxLength);
    return edit;
}

// Buttons never take focus, so clicking one leaves the cursor in the current field.
TZoPosButton* makeButton(QWidget* aParent, const QRect& aRect, const QString& aCaption)
{
    auto* button = new TZoPosButton(aParent);
    button->setGeometry(aRect);
    button->SetCaption(aCaption);
    button->SetColor(TZoPosButtonColor::Face, 0xC0FFFF);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QLabel* makeTitle(QWidget* aParent, const QString& aText, const QRect& aRect)
{
    auto* label = new QLabel(aText, aParent);
    label->setGeometry(aRect);
    label->setFont(ZoFont(12, true));
    ZoSetTextColor(label, 0x800000);
    return label;
}

TInheritOptions schoolOptions()
{
    TInheritOptions o;
    o.caption = QString::fromUtf8(kSkiSchoolCaption);
    return o;
}

TInheritOptions zipOptions()
{
    TInheritOptions o;
    o.caption = QString::fromUtf8(kZipCodeCaption);
    o.width = 600;
    o.height = 420;
    o.noUpjang = true;
    o.noCashier = true;
    o.noDate = true;
    return o;
}

// Field text with surrounding whitespace trimmed, as stored into the pupil.
std::string text(const QLineEdit* aEdit) { return aEdit->text().trimmed().toStdString(); }

}  // namespace

// ---------------------------------------------------------------- 우편번호

TfrmZipCode::TfrmZipCode(const TScreenEnv& aEnv, const TTextRows& aRows, QWidget* aParent)
    : TfrmInherit(aEnv, zipOptions(), aParent)
{
    rgrList = makeGrid(this, QRect(14, 76, 572, 300), {{"우편번호", 65}, {"주소", 434}, {"실주소", 64}});
    rgrList->setFocusPolicy(Qt::StrongFocus);  // the one grid that takes the keys here
    // No style callback: plain cells.
    fillGrid(rgrList, aRows, nullptr);
    // Only a non-empty grid gets a first selection; an empty one has currentRow -1, so Enter does
    // nothing.
    if (!aRows.empty()) rgrList->selectRow(0);
    // The filter catches Enter on the grid to choose the current row.
    rgrList->installEventFilter(this);
    connect(rgrList, &QTableWidget::cellDoubleClicked, this, [this](int aRow, int) {
        chosen_ = aRow;
        accept();
    });
    ShowMsg(kMsgChooseAddress, false, 10);
    rgrList->setFocus(Qt::OtherFocusReason);
}

bool TfrmZipCode::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == rgrList && aEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(aEvent)->key();
        // Enter with a current row picks it and closes; returning true keeps the grid from
        // handling the key, and every other key goes to the base form.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && rgrList->currentRow() >= 0) {
            chosen_ = rgrList->currentRow();
            accept();
            return true;
        }
    }
    return TfrmInherit::eventFilter(aWatched, aEvent);
}

// ---------------------------------------------------------------- 스키학교 고객등록

TfrmSkiSchool::TfrmSkiSchool(const TScreenEnv& aEnv, TSkiSchoolModel& aModel, DialogService& aDialogs,
                             QWidget* aParent)
    : TfrmInherit(aEnv, schoolOptions(), aParent), model_(aModel), dialogs_(aDialogs)
{
    makeTitle(this, QStringLiteral("고객 등록"), QRect(14, 66, 200, 26));
    // Field rows sit 36px apart from y 96, so row(4), the address, is at 240.
    const auto row = [](int aIndex) { return 96 + aIndex * 36; };
    const auto caption = [this](const char* aText, int aX, int aY) {
        MakeCaption(this, aText, QRect(aX, aY, 80, 32));
    };
    caption("강습일자", 14, row(0));
    lblDate = MakeValue(this, QRect(98, row(0), 150, 32));
    caption("회원번호", 14, row(1));
    // Maximum lengths: 40 for the member number, 20 for the name, 13 for the ID number.
    edtMemberNo = makeEdit(this, QRect(98, row(1), 260, 32), 40);
    caption("성    명", 14, row(2));
    edtName = makeEdit(this, QRect(98, row(2), 260, 32), 20);
    caption("주민번호", 14, row(3));
    edtIDNo = makeEdit(this, QRect(98, row(3), 260, 32), 13);
    caption("성    별", 380, row(0));
    cbbGender = new QComboBox(this);
    cbbGender->setGeometry(464, row(0), 90, 32);
    cbbGender->setFont(ZoFont(11, true));
    // Index 0 and 1 are the gender values stored in pupil.gender and set back with
    // setCurrentIndex.
    cbbGender->addItems({QStringLiteral("남"), QStringLiteral("여")});
    caption("연    령", 570, row(0));
    edtAge = makeEdit(this, QRect(654, row(0), 60, 32), 2);
    caption("전화번호", 380, row(1));
    edtPhoneNo = makeEdit(this, QRect(464, row(1), 250, 32), 20);
    caption("휴 대 폰", 380, row(2));
    edtMobileNo = makeEdit(this, QRect(464, row(2), 250, 32), 20);
    caption("주    소", 14, row(4));
    mmoAddr1 = makeEdit(this, QRect(98, row(4), 330, 32), 100);
    mmoAddr2 = makeEdit(this, QRect(432, row(4), 354, 32), 100);

    makeTitle(this, QStringLiteral("고객 수강 이력"), QRect(14, 280, 300, 24));
    rgrHistory = makeGrid(this, QRect(14, 306, 752, 142),
                          {{"강습일자", 67}, {"종목", 44}, {"종류", 43}, {"강사", 65}, {"특이사항", 232}, {"비고", 298}});
    btnUp = makeButton(this, QRect(768, 306, 26, 68), QStringLiteral("▲"));
    btnDown = makeButton(this, QRect(768, 380, 26, 68), QStringLiteral("▼"));
    connect(btnUp, &TZoPosButton::clicked, this, [this] {
        // With no current row (-1) this selects row 0; at the top it stays on row 0.
        rgrHistory->selectRow(std::max(0, rgrHistory->currentRow() - 1));
    });
    connect(btnDown, &TZoPosButton::clicked, this, [this] {
        // Stops at the last row; with no current row it selects row 0.
        rgrHistory->selectRow(std::min(rgrHistory->rowCount() - 1, rgrHistory->currentRow() + 1));
    });

    // Starts empty; showCounts sets the title and the button caption from the model.
    lblLect = makeTitle(this, QString(), QRect(14, 454, 300, 24));
    btnLect = makeButton(this, QRect(546, 478, 240, 40), QString());
    connect(btnLect, &TZoPosButton::clicked, this, [this] {
        // Typed values go into the model before ToggleKind, and only the counts are redrawn, so
        // the fields keep what was typed.
        readFields();
        model_.ToggleKind();
        showCounts();
    });
    rgrLect = makeGrid(this, QRect(14, 480, 524, 86),
                       {{"강습종류", 100}, {"새벽", 70}, {"오전", 70}, {"오후", 70}, {"주간", 70}, {"야간", 70},
                        {"강사수", 70}});

    // Sets the Up/Down/Enter focus order and the widgets the filter handles; cbbGender is the only
    // one that is not a line edit.
    order_ = {edtMemberNo, edtName, edtIDNo, cbbGender, edtAge, edtPhoneNo, edtMobileNo, mmoAddr1, mmoAddr2};
    for (QWidget* field : order_) field->installEventFilter(this);
    // textEdited fires only on typing, not on setText, so ShowModel's refresh does not clear these
    // fields; typing a member number blanks the six fields filled from a member lookup.
    connect(edtMemberNo, &QLineEdit::textEdited, this, [this] {
        model_.MemberNoTyped();
        for (QLineEdit* e : {edtName, edtIDNo, edtPhoneNo, edtMobileNo, mmoAddr1, mmoAddr2}) e->clear();
    });
    // Gender and age are refreshed from the model even for an invalid ID; only a valid one can
    // load the history (when a name is known) and move on to the phone field.
    connect(edtIDNo, &QLineEdit::textEdited, this, [this](const QString& aText) {
        readFields();
        const bool valid = model_.IDNoTyped(aText.toStdString());
        cbbGender->setCurrentIndex(model_.pupil.gender);
        edtAge->setText(QString::fromStdString(model_.pupil.age));
        if (!valid) return;
        if (!model_.pupil.name.empty()) {
            model_.LoadHistory();
            showHistory();
        }
        edtPhoneNo->setFocus(Qt::OtherFocusReason);
    });
    connect(mmoAddr1, &QLineEdit::textEdited, this, [this] { model_.AddressTyped(); });

    // The lesson date is the context's sale date; this reads aEnv.context with no null check.
    lblDate->setText(QString::fromStdString(DateToString(aEnv.context->gsSaleDate)));
    ShowModel();
    edtMemberNo->setFocus(Qt::OtherFocusReason);
}

// Overwrites all nine fields from pupil, so anything typed and not yet read by readFields is lost.
void TfrmSkiSchool::ShowModel()
{
    const TSkiSchoolPupil& p = model_.pupil;
    edtMemberNo->setText(QString::fromStdString(p.memberNo));
    edtName->setText(QString::fromStdString(p.name));
    edtIDNo->setText(QString::fromStdString(p.idNo));
    cbbGender->setCurrentIndex(p.gender);
    edtAge->setText(QString::fromStdString(p.age));
    edtPhoneNo->setText(QString::fromStdString(p.phoneNo));
    edtMobileNo->setText(QString::fromStdString(p.mobileNo));
    mmoAddr1->setText(QString::fromStdString(p.addr1));
    mmoAddr2->setText(QString::fromStdString(p.addr2));
    showHistory();
    showCounts();
}

void TfrmSkiSchool::showHistory() { fillGrid(rgrHistory, model_.history, nullptr); }

// The title and toggle caption come from the model; in the grid, rows whose first cell contains
// "계" get the total colour on every cell, other rows shade only column 0, and columns after the
// first are centred.
void TfrmSkiSchool::showCounts()
{
    lblLect->setText(QString::fromStdString(model_.CountTitle()));
    btnLect->SetCaption(QString::fromStdString(model_.KindButton()));
    const TTextRows& rows = model_.counts;
    fillGrid(rgrLect, rows, [&rows](int aRow, int aColumn, QTableWidgetItem& aItem) {
        if (aColumn > 0) aItem.setTextAlignment(Qt::AlignCenter);
        if (rows[aRow][0].find("계") != std::string::npos) aItem.setBackground(colorOf(kTotalRowColor));
        else if (aColumn == 0) aItem.setBackground(colorOf(kFirstColumnColor));
    });
}

void TfrmSkiSchool::readFields()
{
    TSkiSchoolPupil& p = model_.pupil;
    p.memberNo = text(edtMemberNo);
    p.name = text(edtName);
    p.idNo = text(edtIDNo);
    p.gender = cbbGender->currentIndex();
    p.age = text(edtAge);
    p.phoneNo = text(edtPhoneNo);
    p.mobileNo = text(edtMobileNo);
    p.addr1 = text(mmoAddr1);
    p.addr2 = text(mmoAddr2);
}

// Moves focus aStep places along order_ with no wrap: from mmoAddr2 (index 8), +1 gives 9 and
// focus stays; widgets outside order_ are ignored.
void TfrmSkiSchool::moveFocus(QWidget* aFrom, int aStep)
{
    const auto at = std::find(order_.begin(), order_.end(), aFrom);
    if (at == order_.end()) return;
    const int index = static_cast<int>(at - order_.begin()) + aStep;
    if (index >= 0 && index < static_cast<int>(order_.size())) order_[static_cast<std::size_t>(index)]->setFocus();
}

// True when no lookup was needed, one address matched, or one was picked from several; false when
// none matched (after an error box) or the picker was cancelled. The last return covers values
// outside the enum.
bool TfrmSkiSchool::getZipCode()
{
    using S = TSkiSchoolModel::TZipSearch;
    switch (model_.SearchZip()) {
    case S::NotNeeded: return true;
    case S::One: return true;
    case S::NoneFound:
        dialogs_.ErrBox(kMsgZipNotFound, true);
        return false;
    case S::Several: {
        TfrmZipCode picker(Env(), model_.ZipRows(), this);
        if (picker.exec() != QDialog::Accepted || picker.Chosen() < 0) return false;
        // Chosen indexes the same ZipRows that filled the picker.
        model_.TakeZip(model_.ZipRows()[static_cast<std::size_t>(picker.Chosen())]);
        return true;
    }
    }
    return false;
}

void TfrmSkiSchool::enter(QLineEdit* aField)
{
    // Every branch works from the current text, so the fields are read into the model first.
    readFields();
    if (aField == edtMemberNo) {
        // ShowModel redraws what the lookup loaded; a found member with name and ID on file jumps
        // straight to the second address line.
        const bool found = model_.EnterMemberNo(text(edtMemberNo));
        ShowModel();
        if (found && model_.HasNameAndIDNo()) mmoAddr2->setFocus();
        else moveFocus(aField, 1);
    } else if (aField == mmoAddr1) {
        // The first address line is redrawn from the model after the search; on success the cursor
        // goes to the second line, on failure the text is selected for retyping.
        const bool ok = getZipCode();
        mmoAddr1->setText(QString::fromStdString(model_.pupil.addr1));
        if (ok) mmoAddr2->setFocus();
        else mmoAddr1->selectAll();
    } else if (aField == edtName || aField == edtIDNo) {
        if (model_.HasNameAndIDNo()) {
            model_.LoadHistory();
            showHistory();
        }
        moveFocus(aField, 1);
    } else if (aField == mmoAddr2) {
        // A failed Confirm calls moveFocus past the last field, which leaves the cursor on
        // mmoAddr2.
        if (model_.Confirm()) accept();
        else moveFocus(aField, 1);
    } else {
        moveFocus(aField, 1);
    }
}

bool TfrmSkiSchool::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    auto* field = qobject_cast<QWidget*>(aWatched);
    // Entering either address line selects its text; only the first line shows the address hint.
    if (aEvent->type() == QEvent::FocusIn && (field == mmoAddr1 || field == mmoAddr2)) {
        if (field == mmoAddr1) ShowMsg(kMsgAddressHint, false, 10);
        static_cast<QLineEdit*>(field)->selectAll();
    }
    // Only keys on order_ widgets are handled here, and handled keys are consumed so the widgets
    // never see them.
    if (aEvent->type() == QEvent::KeyPress && std::find(order_.begin(), order_.end(), field) != order_.end()) {
        const int key = static_cast<QKeyEvent*>(aEvent)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            moveFocus(field, key == Qt::Key_Up ? -1 : 1);
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // On the gender combo, Enter only moves to the next field.
            if (auto* edit = qobject_cast<QLineEdit*>(field)) enter(edit);
            else moveFocus(field, 1);
            return true;
        }
    }
    return TfrmInherit::eventFilter(aWatched, aEvent);
}

bool ShowSkiSchool(const TScreenEnv& aEnv, TSkiSchoolModel& aModel, DialogService& aDialogs, QWidget* aParent)
{
    // The model is opened before the form's first ShowModel reads pupil, history and counts.
    aModel.Open();
    auto screen = std::make_unique<TfrmSkiSchool>(aEnv, aModel, aDialogs, aParent);
    // The unique_ptr frees the form on return; the result is whether it was accepted, which enter
    // grants only after Confirm succeeds.
    return screen->exec() == QDialog::Accepted;
}

}  // namespace pos
