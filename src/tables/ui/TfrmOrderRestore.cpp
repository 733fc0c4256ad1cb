/*
 * Runs the order restore dialog over a TOrderRestoreModel, showing it only when the model opens.
 * The model holds the table's bills, the current row, the bill-number text and the prompt. Each
 * row touch, Up/Down key and Enter changes the model first, and then ShowModel redraws everything
 * from it. When the model's Enter reports an end, the dialog accepts if Restored holds and rejects
 * otherwise.
 */
#include "tables/ui/TfrmOrderRestore.h"

#include "core/TextHelpers.h"
#include "core/ui/TfrmKeyFrame.h"
#include "lookups/ui/ListParts.h"
#include "tables/OrderRestore.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <memory>

namespace pos {
namespace {

TInheritOptions restoreOptions()
{
    TInheritOptions o;
    o.caption = QString::fromUtf8(kOrderRestoreCaption);
    o.width = 640;
    o.height = 500;
    return o;
}

constexpr int kLeft = 14;
constexpr int kTop = 76;
constexpr int kListWidth = 322;  // the four columns and the paging buttons
// A bill whose payments a restore cancelled already: red on white.
constexpr TColor kVoidedText = 0x0000C0;
constexpr TColor kVoidedBack = 0xFFFFFF;

// One row per bill, in the order of the list's four columns, with the amount grouped in thousands.
std::vector<std::vector<Variant>> rowsOf(const std::vector<TOrderRestoreList>& aBills)
{
    std::vector<std::vector<Variant>> rows;
    for (const TOrderRestoreList& b : aBills)
        rows.push_back({b.BillNo, b.PosNo, b.OrderTime, FormatThousands(b.OrderPrice)});
    return rows;
}

}  // namespace

TfrmOrderRestore::TfrmOrderRestore(const TScreenEnv& aEnv, TOrderRestoreModel& aModel, QWidget* aParent)
    : TfrmGetBox(aEnv, restoreOptions(), aParent), model_(aModel)
{
    MakeCaption(this, "주문테이블", QRect(kLeft, kTop, 110, 36));
    lblTableNo = MakeValue(this, QRect(kLeft + 114, kTop, 80, 36));
    MakeCaption(this, "전 표 번 호", QRect(kLeft, kTop + 42, 110, 36));
    edtBillNo = MakeSearchEdit(this, QRect(kLeft + 114, kTop + 42, 80, 36), 4);
    edtBillNo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const int listTop = kTop + 86;
    // With a height of 500 this is 500 - 162 - 110 = 228, leaving room under the list for the
    // notice.
    const int listHeight = height() - listTop - 110;
    fraList = new TModelListFrame(this);
    fraList->setGeometry(kLeft, listTop, kListWidth, listHeight);
    fraList->CreateList(kRowSelected);
    fraList->AddListItem(QStringLiteral("전표"), 50, Qt::AlignHCenter);
    fraList->AddListItem(QStringLiteral("정산 POS"), 65, Qt::AlignHCenter);
    fraList->AddListItem(QStringLiteral("정산시간"), 70, Qt::AlignHCenter);
    fraList->AddListItem(QStringLiteral("정산금액"), 67, Qt::AlignRight);
    fraList->DrawList();
    // The marked-row check uses at(), so an index past the model's bills throws instead of reading
    // beyond them.
    fraList->SetMarked([this](int aIndex) { return model_.Bills().at(static_cast<std::size_t>(aIndex)).Voided; },
                       kVoidedText, kVoidedBack);
    // Each carriage return in the notice becomes a newline, so it shows as two lines.
    auto* notice = new QLabel(QString::fromUtf8(kMsgRestoreNotice).replace(QLatin1Char('\r'), QLatin1Char('\n')), this);
    notice->setGeometry(kLeft, listTop + listHeight + 8, width() - 2 * kLeft, 44);
    notice->setWordWrap(true);
    notice->setStyleSheet(QStringLiteral("color: #c00000"));
    fraKeyPad->move(width() - fraKeyPad->width() - kLeft, kTop);

    edtBillNo->installEventFilter(this);
    connect(edtBillNo, &QLineEdit::returnPressed, this, &TfrmOrderRestore::enter);
    connect(fraList, &TModelListFrame::rowChosen, this, [this](int aIndex) {
        // A rowChosen raised while ShowModel fills the list is ignored. This keeps it from
        // resetting the current row and re-entering ShowModel.
        if (showing_) return;
        model_.SetCurrent(aIndex);
        ShowModel();
    });
    ShowModel();
}

// The list, the bill number (the current row's, or a wrong one typed) in
// the edit, selected, and the footer (after the edit, whose change clears it).
void TfrmOrderRestore::ShowModel()
{
    showing_ = true;
    lblTableNo->setText(QString::number(model_.TableNo()));
    fraList->Fill(rowsOf(model_.Bills()), model_.Current());
    edtBillNo->setText(QString::fromStdString(model_.BillNoText()));
    edtBillNo->selectAll();
    edtBillNo->setFocus(Qt::OtherFocusReason);
    const TRestorePrompt& p = model_.Prompt();
    // A message is shown only when the model's prompt serial has changed since the last one shown.
    if (p.serial != promptShown_) {
        promptShown_ = p.serial;
        ShowMsg(p.text, p.alert, p.dispTime);
    }
    showing_ = false;
}

void TfrmOrderRestore::enter()
{
    // A false return means the model kept the dialog open, so it only redraws, for example with a
    // wrong bill number left in the edit.
    if (model_.Enter(edtBillNo->text().toStdString())) {
        model_.Restored() ? accept() : reject();
        return;
    }
    ShowModel();
}

bool TfrmOrderRestore::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == edtBillNo && aEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(aEvent)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            // Up and Down are consumed here, so they move the model's current row instead of
            // acting on the edit.
            key == Qt::Key_Up ? model_.Up() : model_.Down();
            ShowModel();
            return true;
        }
    }
    return TfrmGetBox::eventFilter(aWatched, aEvent);
}

bool ShowOrderRestore(const TScreenEnv& aEnv, TOrderRestoreModel& aModel, QWidget* aParent)
{
    // When the model does not open, no dialog is built and the caller gets false.
    if (!aModel.Open()) return false;
    auto screen = std::make_unique<TfrmOrderRestore>(aEnv, aModel, aParent);
    return screen->exec() == QDialog::Accepted;
}

}  // namespace pos
