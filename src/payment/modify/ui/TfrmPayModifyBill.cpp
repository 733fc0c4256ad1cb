/*
 * Builds the bill-number dialog on TfrmGetBox: a rounded group left of the keypad holds a number
 * field of up to four digits and a help text. Each edit is passed to the model through EditChange.
 * Enter asks the model to read and check the bill, and the dialog accepts only when the model
 * reports a bill was chosen. ShowPayModifyBill then reads that bill back from the model.
 */
#include "payment/modify/ui/TfrmPayModifyBill.h"

#include "controls/ZoColor.h"
#include "controls/ZoGradient.h"
#include "controls/ZoRoundRect.h"
#include "core/ui/TfrmKeyFrame.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include <memory>

namespace pos {
namespace {

TInheritOptions billOptions()
{
    TInheritOptions o;
    o.caption = QStringLiteral("결제 조정 전표");
    o.width = TfrmPayModifyBill::kWidth;
    o.height = TfrmPayModifyBill::kHeight;
    return o;
}

constexpr int kGroupLeft = 14;
constexpr int kGroupTop = 62 + 14;

constexpr const char* kComment =
    "결제 수단을 바꿀 전표번호를 입력하고\n[Enter]를 누르십시오.\n\n한 가지 결제 수단으로 결제한\n본인 판매 전표만 "
    "조정할 수 있습니다.";

}  // namespace

TfrmPayModifyBill::TfrmPayModifyBill(const TScreenEnv& aEnv, TPayModifyBillModel& aModel, QWidget* aParent)
    : TfrmGetBox(aEnv, billOptions(), aParent), model_(aModel)
{
    // The group reaches from its left margin to 12 pixels short of the keypad. Its height matches
    // the keypad's.
    const int groupWidth = fraKeyPad->x() - kGroupLeft - 12;
    auto* group = new TZoRoundRect(this);
    group->setGeometry(kGroupLeft, kGroupTop, groupWidth, fraKeyPad->height());
    group->SetColors(clWhite, 0x9E6523, 0x5A3A10);
    group->SetShadow(true, 6);
    group->SetRoundSize(16);
    // Lowered behind the labels and field. The background gradient, when there is one, is lowered
    // below it again.
    group->lower();
    if (graBack != nullptr) graBack->lower();

    auto* caption = new QLabel(QStringLiteral("전표번호"), this);
    caption->setGeometry(kGroupLeft + 12, kGroupTop + 20, 90, 36);
    caption->setFont(ZoFont(12, true));
    ZoSetTextColor(caption, 0x633600);
    edtBillNo = new QLineEdit(this);
    edtBillNo->setGeometry(kGroupLeft + 102, kGroupTop + 20, groupWidth - 114, 36);
    edtBillNo->setFont(ZoFont(13, true));
    edtBillNo->setMaxLength(4);
    // Accepts zero to four digits, so an empty field is still valid input and reaches the model as
    // typed.
    edtBillNo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), edtBillNo));
    // Shows the model's text. textChanged is connected only afterwards, so this first write does
    // not call EditChange.
    edtBillNo->setText(QString::fromStdString(model_.Typed()));
    caption->setBuddy(edtBillNo);
    connect(edtBillNo, &QLineEdit::textChanged, this,
            [this](const QString& aText) { model_.EditChange(aText.toStdString()); });
    connect(edtBillNo, &QLineEdit::returnPressed, this, &TfrmPayModifyBill::enter);

    lblComment = new QLabel(QString::fromUtf8(kComment), this);
    lblComment->setGeometry(kGroupLeft + 12, kGroupTop + 70, groupWidth - 24, fraKeyPad->height() - 84);
    lblComment->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblComment->setWordWrap(true);
    lblComment->setFont(ZoFont(10, false));
    ZoSetTextColor(lblComment, 0x633600);

    edtBillNo->setFocus(Qt::OtherFocusReason);
    edtBillNo->selectAll();
}

void TfrmPayModifyBill::enter()
{
    // busy_ keeps a second Enter from starting model_.Enter again while a call is still running.
    if (busy_) return;
    busy_ = true;
    const bool chosen = model_.Enter();
    busy_ = false;
    if (chosen) {
        accept();
        return;
    }
    // No bill was chosen: focus returns to the field with its text selected, so the next number
    // replaces it.
    edtBillNo->setFocus(Qt::OtherFocusReason);
    edtBillNo->selectAll();
}

std::optional<TModifyBill> ShowPayModifyBill(const TScreenEnv& aEnv, TPayModifyBillModel& aModel, QWidget* aParent)
{
    auto screen = std::make_unique<TfrmPayModifyBill>(aEnv, aModel, aParent);
    // Any close other than accept yields nullopt, and the model is not asked for its bill.
    if (screen->exec() != QDialog::Accepted) return std::nullopt;
    return aModel.Bill();
}

}  // namespace pos
