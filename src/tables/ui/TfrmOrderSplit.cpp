/*
 * Runs the order split dialog over a TOrderSplitModel. The source table's menu lines are listed on
 * the left and the target's on the right, with arrow buttons between them and a quantity edit
 * below. The arrows move the typed quantity of the current line one way or the other. Row touches
 * and Up/Down change the model's current rows, and each step ends with ShowModel redrawing both
 * lists and the arrow states. Enter ends the dialog when the model says so, accepting if Split
 * holds, and the dialog is shown only when the model opens.
 */
#include "tables/ui/TfrmOrderSplit.h"

#include "controls/ZoPosButton.h"
#include "core/ui/TfrmKeyFrame.h"
#include "lookups/ui/ListParts.h"
#include "tables/OrderSplit.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <memory>

namespace pos {
namespace {

TInheritOptions splitOptions()
{
    TInheritOptions o;
    o.caption = QString::fromUtf8(kOrderSplitCaption);
    o.width = 800;
    o.height = 560;
    return o;
}

constexpr int kLeft = 10;
constexpr int kTop = 76;
constexpr int kListWidth = 258;  // the three columns and the paging buttons
constexpr int kArrowWidth = 40;

TModelListFrame* splitList(QWidget* aParent, const QRect& aRect)
{
    auto* list = new TModelListFrame(aParent);
    list->setGeometry(aRect);
    list->CreateList(kRowSelected);
    list->AddListItem(QStringLiteral("메뉴코드"), 78, Qt::AlignLeft);
    list->AddListItem(QStringLiteral("메뉴명"), 83, Qt::AlignLeft);
    list->AddListItem(QStringLiteral("수량"), 27, Qt::AlignRight);
    list->DrawList();
    return list;
}

TZoPosButton* arrow(QWidget* aParent, const char* aCaption, const QRect& aRect)
{
    auto* button = new TZoPosButton(aParent);
    button->setGeometry(aRect);
    button->SetCaption(QString::fromUtf8(aCaption));
    button->SetCaptionStyle(14, true, clBlack, clWhite, true);
    button->SetColor(TZoPosButtonColor::Face, 0xC0FFFF);
    return button;
}

std::vector<std::vector<Variant>> rowsOf(const std::vector<TOrderSplitList>& aList)
{
    std::vector<std::vector<Variant>> rows;
    // Three cells per line, matching the code, name and quantity columns; the quantity goes out as
    // its text form.
    for (const TOrderSplitList& r : aList) rows.push_back({r.MenuCode, r.MenuName, r.SaleCount.toText()});
    return rows;
}

}  // namespace

TfrmOrderSplit::TfrmOrderSplit(const TScreenEnv& aEnv, TOrderSplitModel& aModel, QWidget* aParent)
    : TfrmGetBox(aEnv, splitOptions(), aParent), model_(aModel)
{
    MakeCaption(this, "원 테이블 번호", QRect(kLeft, kTop, 132, 36));
    lblTableNo1 = MakeValue(this, QRect(kLeft + 136, kTop, 70, 36));
    // right = 10 + 258 + 40 + 8 = 316, so the target list and its labels start 8 pixels past the
    // arrow column.
    const int right = kLeft + kListWidth + kArrowWidth + 8;
    MakeCaption(this, "대상 테이블 번호", QRect(right, kTop, 132, 36));
    lblTableNo2 = MakeValue(this, QRect(right + 136, kTop, 70, 36));
    const int listTop = kTop + 44;
    // With a height of 560 this is 560 - 120 - 150 = 290, leaving room for the quantity row and
    // the notice below.
    const int listHeight = height() - listTop - 150;
    fraList1 = splitList(this, QRect(kLeft, listTop, kListWidth, listHeight));
    fraList2 = splitList(this, QRect(right, listTop, kListWidth, listHeight));
    const int arrowLeft = kLeft + kListWidth + 4;
    // Around the list's middle: 120 + 145 = 265, so forward spans 205–255 and backward 275–325,
    // with a 20-pixel gap.
    btnForward = arrow(this, "▶", QRect(arrowLeft, listTop + listHeight / 2 - 60, kArrowWidth, 50));
    btnBackward = arrow(this, "◀", QRect(arrowLeft, listTop + listHeight / 2 + 10, kArrowWidth, 50));
    MakeCaption(this, "수량", QRect(kLeft, listTop + listHeight + 8, 60, 36));
    edtSaleCount = MakeSearchEdit(this, QRect(kLeft + 64, listTop + listHeight + 8, 80, 36), 4);
    edtSaleCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The quantity starts at 1; after each redraw it is selected, so a typed digit replaces it.
    edtSaleCount->setText(QStringLiteral("1"));
    auto* notice = new QLabel(QString::fromUtf8(kMsgSplitNotice).replace(QLatin1Char('\r'), QLatin1Char('\n')), this);
    // The notice spans from the left list's edge to the right list's end: 316 + 258 - 10 = 564
    // pixels.
    notice->setGeometry(kLeft, listTop + listHeight + 50, right + kListWidth - kLeft, 44);
    notice->setWordWrap(true);
    notice->setStyleSheet(QStringLiteral("color: #c00000"));

    edtSaleCount->installEventFilter(this);
    connect(edtSaleCount, &QLineEdit::returnPressed, this, &TfrmOrderSplit::enter);
    connect(btnForward, &TZoPosButton::clicked, this, [this] {
        // The quantity is handed over as raw text, and the model decides how to read it.
        model_.Forward(edtSaleCount->text().toStdString());
        ShowModel();
    });
    connect(btnBackward, &TZoPosButton::clicked, this, [this] {
        model_.Backward(edtSaleCount->text().toStdString());
        ShowModel();
    });
    connect(fraList1, &TModelListFrame::rowChosen, this, [this](int aIndex) {
        // Ignored while ShowModel fills the lists, so a fill does not reset the current row or
        // recurse.
        if (showing_) return;
        model_.SetCurrent1(aIndex);
        ShowModel();
    });
    connect(fraList2, &TModelListFrame::rowChosen, this, [this](int aIndex) {
        if (showing_) return;
        model_.SetCurrent2(aIndex);
        ShowModel();
    });
    ShowModel();
}

// SetButtonEnable and the lists as the model holds them.
void TfrmOrderSplit::ShowModel()
{
    showing_ = true;
    lblTableNo1->setText(QString::number(model_.SourceTable()));
    lblTableNo2->setText(QString::number(model_.TargetTable()));
    fraList1->Fill(rowsOf(model_.Lists().Source()), model_.Current1());
    fraList2->Fill(rowsOf(model_.Lists().Target()), model_.Current2());
    // The arrows are enabled only as far as the model allows a move each way.
    btnForward->setEnabled(model_.CanForward());
    btnBackward->setEnabled(model_.CanBackward());
    edtSaleCount->selectAll();
    edtSaleCount->setFocus(Qt::OtherFocusReason);
    showing_ = false;
}

void TfrmOrderSplit::enter()
{
    // A false return keeps the dialog open and just redraws from the model.
    if (model_.Enter()) {
        model_.Split() ? accept() : reject();
        return;
    }
    ShowModel();
}

bool TfrmOrderSplit::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == edtSaleCount && aEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(aEvent)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            // Up and Down are consumed here and handed to the model before the redraw.
            key == Qt::Key_Up ? model_.Up() : model_.Down();
            ShowModel();
            return true;
        }
    }
    return TfrmGetBox::eventFilter(aWatched, aEvent);
}

bool ShowOrderSplit(const TScreenEnv& aEnv, TOrderSplitModel& aModel, QWidget* aParent)
{
    // When the model does not open, no dialog is built and the caller gets false.
    if (!aModel.Open()) return false;
    auto screen = std::make_unique<TfrmOrderSplit>(aEnv, aModel, aParent);
    return screen->exec() == QDialog::Accepted;
}

}  // namespace pos
