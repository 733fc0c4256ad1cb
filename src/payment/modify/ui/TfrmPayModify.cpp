#include "payment/modify/ui/TfrmPayModify.h"

#include "controls/ZoColor.h"

#include <QLabel>

namespace pos {

namespace {

// Left of the close button in the title bar, where the void screen has its
// button.
constexpr QRect kBillRect(560, 8, 174, 52);

}  // namespace

TfrmPayModify::TfrmPayModify(const TScreenEnv& aEnv, TPayModifyModel& aModel, QWidget* aParent)
    : TfrmPay(aEnv, aModel, QStringLiteral("결제 조정"), aParent)
{
    lblBill = new QLabel(QStringLiteral("전표 %1").arg(QString::fromStdString(aModel.Bill().billNo)), this);
    lblBill->setGeometry(kBillRect);
    lblBill->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblBill->setFont(ZoFont(16, true));
    ZoSetTextColor(lblBill, clWhite);
}

}  // namespace pos
