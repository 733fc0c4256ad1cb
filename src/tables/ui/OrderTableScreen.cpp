/*
 * Builds and runs the table order screen for the sale commands, and serves the split and restore
 * requests raised while it is up. ShowOrderTable reads the outlet's flags from the master store
 * and builds a TOrderTableModel that gets this object back as its callbacks. It then runs
 * TfrmOrder modally, keeping a pointer to it only while exec runs. OrderSplit and OrderRestore
 * each build a database-backed model per call and stack their dialog over that screen, and
 * CloseWhenOffLine reaches it through the same pointer.
 */
#include "tables/ui/OrderTableScreen.h"

#include "db/DataModule.h"
#include "store/MasterRecords.h"
#include "store/MasterStore.h"
#include "tables/OrderTableModel.h"
#include "tables/OrderRestore.h"
#include "tables/OrderSplit.h"
#include "tables/ui/TfrmOrder.h"
#include "tables/ui/TfrmOrderRestore.h"
#include "tables/ui/TfrmOrderSplit.h"

#include <memory>

namespace pos {

// Only stores references. tables_ and bills_ are built here over the same data module, devices and
// dialogs, and live as long as this object, so every ShowOrderTable reuses them.
TOrderTableScreen::TOrderTableScreen(TScreenEnv aEnv, TfrmData& aData, const TMasterStore& aStore,
                                     TPrintDevices& aDevices, TTicketJobList& aTickets, DialogService& aDialogs,
                                     TLoginLaunchers& aLogin, TCloseLauncher& aClose, TQueueUploader& aUploader,
                                     TTerminalShutdown& aShutdown, TVoidScreen& aVoidScreen,
                                     TVoidFollowUp& aVoidFollowUp, QWidget* aParent)
    : env_(std::move(aEnv)),
      data_(aData),
      store_(aStore),
      dialogs_(aDialogs),
      login_(aLogin),
      close_(aClose),
      uploader_(aUploader),
      shutdown_(aShutdown),
      voidScreen_(aVoidScreen),
      voidFollowUp_(aVoidFollowUp),
      parent_(aParent),
      tables_(aData),
      bills_(aData, aDevices, aTickets, aDialogs)
{
}

TOrderTableLauncher::TOutcome TOrderTableScreen::ShowOrderTable()
{
    TTerminalContext& ctx = data_.Context();
    const std::string& outlet = ctx.gsMasterUpjangCode;
    // The fourth flag is true on a gbVessa terminal, or when the outlet's type text differs from
    // the context's gsUpjangTypeFnB. An outlet of that F&B type on a terminal without gbVessa
    // gives false.
    const TOrderOutlet flags{
        store_.GetUpjangData(outlet, UpjangItem::OrderRestoreYN).asFlag(),
        store_.GetUpjangData(outlet, UpjangItem::CloseYN).asFlag(),
        store_.GetUpjangData(outlet, UpjangItem::OffLineYN).asFlag(),
        ctx.gbVessa || store_.GetUpjangData(outlet, UpjangItem::UpjangType).asText() != ctx.gsUpjangTypeFnB};
    // *this goes in twice, so commands the model raises come back into this object's launcher
    // methods below.
    TOrderTableModel model(ctx, flags, tables_, bills_, dialogs_, login_, close_, uploader_, shutdown_, *this, *this);
    auto screen = std::make_unique<TfrmOrder>(env_, model, parent_);
    // shown_ is set only for the length of exec, so that OrderSplit, OrderRestore and
    // CloseWhenOffLine called during it find the live screen. It is cleared before the unique_ptr
    // destroys the screen.
    shown_ = screen.get();
    screen->exec();
    shown_ = nullptr;
    // Program end wins over a chosen table.
    if (model.ProgramEnds()) return TOutcome::ProgramEnds;
    return model.TableChosen() ? TOutcome::Chosen : TOutcome::NoTable;
}

bool TOrderTableScreen::OrderSplit(int aSource, int aTarget)
{
    TDbOrderSplit server(data_.Context(), data_);
    TOrderSplitModel model(server, dialogs_, aSource, aTarget);
    // The split dialog is parented on the running table screen so it stacks over it. With none
    // shown it falls back to the constructor's parent, which may be null.
    return ShowOrderSplit(env_, model, shown_ != nullptr ? static_cast<QWidget*>(shown_) : parent_);
}

bool TOrderTableScreen::OrderRestore(int aTableNo)
{
    TDbOrderRestore server(data_.Context(), data_);
    TOrderRestoreModel model(server, voidScreen_, voidFollowUp_, dialogs_, aTableNo);
    return ShowOrderRestore(env_, model, shown_ != nullptr ? static_cast<QWidget*>(shown_) : parent_);
}

void TOrderTableScreen::CloseWhenOffLine()
{
    // Does nothing when no table screen is running.
    if (shown_) shown_->CloseWhenOffLine();
}

}  // namespace pos
