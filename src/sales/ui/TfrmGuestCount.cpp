/*
 * Builds the guest-count dialog from two labelled numeric edits and routes Enter and Escape
 * through an event filter on both of them. done() is the single gate for every way of closing: it
 * keeps the dialog open while GuestCountRefusal objects to the counts as typed. GetGuestCount runs
 * the dialog modally and hands back the counts signed by GuestCountsForBill for the bill kind.
 */
#include "sales/ui/TfrmGuestCount.h"

#include "controls/ZoColor.h"
#include "core/DialogService.h"
#include "core/ui/TfrmKeyFrame.h"

#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace pos {

namespace {

constexpr int kWidth = 560;
constexpr int kHeight = 330;
constexpr int kLeft = 24;
constexpr int kCaptionWidth = 96;
constexpr int kFieldWidth = 150;
constexpr int kRowHeight = 44;

TInheritOptions guestCountOptions()
{
    TInheritOptions o;
    o.caption = QStringLiteral("객수");
    o.width = kWidth;
    o.height = kHeight;
    return o;
}

// One caption-and-edit row at aTop, with the edit just right of the caption. The validator admits
// -999 to 999, so a minus sign can be typed.
QLineEdit* countField(QWidget* aParent, const char* aCaption, int aTop)
{
    auto* label = new QLabel(QString::fromUtf8(aCaption), aParent);
    label->setGeometry(kLeft, aTop, kCaptionWidth, kRowHeight - 4);
    label->setFont(ZoFont(12, true));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(pal);
    auto* edit = new QLineEdit(aParent);
    edit->setGeometry(kLeft + kCaptionWidth + 6, aTop, kFieldWidth, kRowHeight - 4);
    edit->setFont(ZoFont(16, true));
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit->setValidator(new QIntValidator(-999, 999, edit));
    label->setBuddy(edit);
    return edit;
}

}  // namespace

TfrmGuestCount::TfrmGuestCount(const TScreenEnv& aEnv, DialogService& aDialogs, TGuestCounts aCounts,
                               bool aMustInput, int aSaleGubun, QWidget* aParent)
    : TfrmGetBox(aEnv, guestCountOptions(), aParent), dialogs_(aDialogs), mustInput_(aMustInput),
      saleGubun_(aSaleGubun)
{
    edtKoreanCount = countField(this, "내국인수", 100);
    // The second row starts one row height plus 12 pixels below the first, at y 156.
    edtForeignCount = countField(this, "외국인수", 100 + kRowHeight + 12);
    edtKoreanCount->setText(QString::number(aCounts.korean));
    edtForeignCount->setText(QString::number(aCounts.foreign));
    // The filter on both edits sees Enter and Escape before the edits do; that is what moves focus
    // and confirms.
    for (QLineEdit* edit : {edtKoreanCount, edtForeignCount}) edit->installEventFilter(this);
    edtKoreanCount->setFocus();
    edtKoreanCount->selectAll();
    ShowMsg("객수를 입력하십시오.");
}

TGuestCounts TfrmGuestCount::typed() const
{
    // toLongLong gives 0 for text that does not parse, such as an empty field or a lone "-", so
    // such a field counts as 0.
    return {edtKoreanCount->text().toLongLong(), edtForeignCount->text().toLongLong()};
}

// typed() holds the raw numbers; Counts() gives the same numbers signed for saleGubun_.
TGuestCounts TfrmGuestCount::Counts() const { return GuestCountsForBill(typed(), saleGubun_); }

void TfrmGuestCount::Confirm() { accept(); }

void TfrmGuestCount::done(int aResult)
{
    // accept, reject and the close button all arrive here, so a refused count keeps the dialog
    // open even on Escape, and focus goes back to the first count.
    const std::string refusal = GuestCountRefusal(mustInput_, typed());
    if (!refusal.empty()) {
        dialogs_.ErrBox(refusal, true);
        edtKoreanCount->setFocus();
        edtKoreanCount->selectAll();
        return;
    }
    TfrmGetBox::done(aResult);
}

bool TfrmGuestCount::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if ((aWatched == edtKoreanCount || aWatched == edtForeignCount) && aEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(aEvent)->key();
        // Return and the keypad's Enter act alike: from the first count they move to the second,
        // and from the second they confirm.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (aWatched == edtKoreanCount) {
                edtForeignCount->setFocus();
                edtForeignCount->selectAll();
            } else {
                Confirm();
            }
            return true;
        }
        if (key == Qt::Key_Escape) {
            // reject still passes through done(), so Escape closes only when the counts are
            // acceptable.
            reject();
            return true;
        }
    }
    return TfrmGetBox::eventFilter(aWatched, aEvent);
}

bool GetGuestCount(const TScreenEnv& aEnv, DialogService& aDialogs, TGuestCounts& aCounts, bool aMustInput,
                   int aSaleGubun, QWidget* aParent)
{
    TfrmGuestCount form(aEnv, aDialogs, aCounts, aMustInput, aSaleGubun, aParent);
    const bool ok = form.exec() == QDialog::Accepted;
    // When the dialog was not accepted and no count is required, aCounts is left as it was; in
    // every other case it takes the signed counts.
    if (!ok && !aMustInput) return false;
    aCounts = form.Counts();
    return true;
}

}  // namespace pos
