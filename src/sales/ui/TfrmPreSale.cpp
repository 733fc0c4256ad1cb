/*
 * Builds the pre-sale date dialog: one toggle button per day of TPreSaleRange, two value labels
 * for the range's first and last date, and an on-screen confirm button. Each press is handed to
 * TPreSaleRange::Press, and showRange then repaints every button's down state and both labels from
 * the range, so the dialog holds no selection of its own. Confirm, from Enter or the button,
 * accepts only when Refusal() is empty.
 */
#include "sales/ui/TfrmPreSale.h"

#include "controls/ZoPosButton.h"
#include "core/DateHelpers.h"
#include "core/DialogService.h"

#include <QKeyEvent>
#include <QLabel>

namespace pos {

namespace {

constexpr int kLeft = 20;
constexpr int kButtonWidth = 120;
constexpr int kButtonHeight = 64;
constexpr int kGap = 8;
// The buttons sit in one row between two margins; with five days this gives 40 + 600 + 32 = 672
// pixels.
constexpr int kWidth = 2 * kLeft + TPreSaleRange::kDays * kButtonWidth + (TPreSaleRange::kDays - 1) * kGap;
constexpr int kHeight = 360;

TInheritOptions preSaleOptions()
{
    TInheritOptions o;
    o.caption = QStringLiteral("예약판매 날짜");
    o.width = kWidth;
    o.height = kHeight;
    o.noUpjang = true;
    o.noCashier = true;
    o.noDate = true;
    return o;
}

// aValue picks the look: value panels are sunken, filled and 14-point black, while captions are
// 12-point white on the form.
QLabel* label(QWidget* aParent, const QString& aText, QRect aRect, bool aValue)
{
    auto* l = new QLabel(aText, aParent);
    l->setGeometry(aRect);
    l->setFont(ZoFont(aValue ? 14 : 12, true));
    l->setAlignment(Qt::AlignCenter);
    QPalette pal = l->palette();
    if (aValue) {
        l->setAutoFillBackground(true);
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        pal.setColor(QPalette::Window, ZoColor(0xF0FBFF));
        pal.setColor(QPalette::WindowText, Qt::black);
    } else {
        pal.setColor(QPalette::WindowText, Qt::white);
    }
    l->setPalette(pal);
    return l;
}

}  // namespace

TfrmPreSale::TfrmPreSale(const TScreenEnv& aEnv, DialogService& aDialogs, const std::string& aToday,
                         QWidget* aParent)
    : TfrmInherit(aEnv, preSaleOptions(), aParent), dialogs_(aDialogs), range_(aToday)
{
    const int top = 84;
    // Button i shows range_.Date(i) as a dashed date, and each lambda captures its own index i by
    // value.
    for (int i = 0; i < TPreSaleRange::kDays; ++i) {
        auto* b = new TZoPosButton(this);
        b->setGeometry(kLeft + i * (kButtonWidth + kGap), top, kButtonWidth, kButtonHeight);
        b->SetCaption(QString::fromStdString(DateToString(range_.Date(i), '-')));
        b->SetCaptionStyle(12, true, clBlack, clWhite, true);
        b->SetColor(TZoPosButtonColor::FaceDown, 0x80FF80);  // the chosen days in green
        // SetAllowAllUp lets a pressed button come up again; whether it stays down is decided
        // afterwards by showRange from the range.
        b->SetAllowAllUp(true);
        connect(b, &TZoPosButton::clicked, this, [this, i] { PressDate(i); });
        btnDate[static_cast<std::size_t>(i)] = b;
    }
    const int rangeTop = top + kButtonHeight + 24;
    // Each column is half the inner width, (672 - 40) / 2 = 316; its value label starts 104 pixels
    // in and is 196 wide.
    const int half = (kWidth - 2 * kLeft) / 2;
    label(this, QStringLiteral("시작일자"), QRect(kLeft, rangeTop, 100, 40), false);
    lblDateFrom = label(this, QString(), QRect(kLeft + 104, rangeTop, half - 120, 40), true);
    label(this, QStringLiteral("종료일자"), QRect(kLeft + half, rangeTop, 100, 40), false);
    lblDateTo = label(this, QString(), QRect(kLeft + half + 104, rangeTop, half - 120, 40), true);
    // A touch terminal confirms on the screen as well as with Enter.
    btnConfirm = new TZoPosButton(this);
    // The confirm button sits at the right margin (x 492 for a 672-wide form), 16 pixels below the
    // date labels.
    btnConfirm->setGeometry(kWidth - kLeft - 160, rangeTop + 40 + 16, 160, 52);
    btnConfirm->SetCaption(QStringLiteral("확인 (Enter)"));
    btnConfirm->SetCaptionStyle(12, true, clBlack, clWhite, true);
    connect(btnConfirm, &TZoPosButton::clicked, this, [this] { Confirm(); });
    // The range is painted once before the dialog is shown, so the labels are never blank.
    showRange();
    ShowMsg("예약판매할 날짜를 선택하고 Enter를 누르십시오.");
}

void TfrmPreSale::PressDate(int aIndex)
{
    range_.Press(aIndex);
    showRange();
}

void TfrmPreSale::showRange()
{
    // Every button is set, not only the one pressed, because a press can change the whole range.
    for (int i = 0; i < TPreSaleRange::kDays; ++i) btnDate[static_cast<std::size_t>(i)]->SetDown(range_.Contains(i));
    lblDateFrom->setText(QString::fromStdString(DateToString(range_.DateFrom(), '-')));
    lblDateTo->setText(QString::fromStdString(DateToString(range_.DateTo(), '-')));
}

void TfrmPreSale::Confirm()
{
    const std::string refusal = range_.Refusal();
    if (!refusal.empty()) {
        // A refused range leaves the dialog open after the error box, and the range stays as
        // chosen.
        dialogs_.ErrBox(refusal);
        return;
    }
    accept();
}

void TfrmPreSale::keyPressEvent(QKeyEvent* aEvent)
{
    switch (aEvent->key()) {
    case Qt::Key_Return:
    // Return and the keypad's Enter both confirm, the same as the on-screen button; other keys go
    // to TfrmInherit.
    case Qt::Key_Enter: Confirm(); return;
    case Qt::Key_Escape: reject(); return;
    default: TfrmInherit::keyPressEvent(aEvent);
    }
}

}  // namespace pos
