/*
 * Lets the cashier choose the bill to void: its lines are read from the server, amounts are
 * corrected through the open-price entry, and the chosen bill and lines come back.
 */
#include "startup/ui/ProgramVoid.h"

#include "payment/voidbill/VoidBillModel.h"
#include "payment/voidbill/ui/TfrmVoidBill.h"

#include <QApplication>

namespace pos {

std::optional<TVoidChoice> TProgramVoidBillScreen::ChooseVoidBill()
{
    TServerVoidBillRows rows(context_, data_);
    TScreenVoidPriceEntry prices(env_);
    TVoidBillModel model(context_, store_, rows, dialogs_, prices);
    return ShowVoidBill(env_, model, QApplication::activeModalWidget());
}

}  // namespace pos
