#include "payment/ui/TfrmVoid.h"

#include "controls/ZoColor.h"
#include "controls/ZoPosButton.h"

namespace pos {

namespace {

// The button sits in the title bar, left of the close button: the screen
// below is the payment screen's, whole.
constexpr QRect kVoidRect(604, 8, 130, 52);

}  // namespace

TfrmVoid::TfrmVoid(const TScreenEnv& aEnv, TVoidPayModel& aModel, QWidget* aParent)
    : TfrmPay(aEnv, aModel, QStringLiteral("VOID"), aParent), void_(aModel)
{
    btnVoid = new TZoPosButton(this);
    btnVoid->setGeometry(kVoidRect);
    btnVoid->SetCaption(QStringLiteral("VOID"));
    btnVoid->SetCaptionStyle(16, true, clBlack, clWhite, true);
    connect(btnVoid, &TZoPosButton::clicked, this, [this] { voidClick(); });

    // The lists come from the stored bill: nothing is looked up, approved or
    // chosen here, and a deleted line is one the void does not give back.
    for (TZoPosButton* b : {btnPayCashMan, btnPayCashComp, btnPayRoom, btnLocker, btnPayEvent, btnPayGiftCardNext})
        if (b != nullptr) b->hide();
    for (TZoPosButton* b : btnPayGiftCard)
        if (b != nullptr) b->hide();
    if (DeleteButton(TPayKind::Card) != nullptr) DeleteButton(TPayKind::Card)->SetCaption(QStringLiteral("삭제\r(Del)"));
}

void TfrmVoid::ShowModel()
{
    TfrmPay::ShowModel();
    btnVoid->setEnabled(void_.VoidEnabled());
}

// The cancellations run while the waiting panel shows and the screen takes
// no input; the questions on the way are the dialog service's boxes.
void TfrmVoid::voidClick()
{
    if (!void_.VoidEnabled()) return;
    const bool cards = !void_.Lines().card.empty();
    if (cards) ShowExecute(true, true);
    act([this] { void_.VoidClick(); });
    if (cards) ShowExecute(true, false);
}

}  // namespace pos
