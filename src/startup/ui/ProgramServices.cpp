/*
 * Implements the program-side adapters behind the sale screen's interfaces. Each method builds the
 * models, engines and screens it needs on the stack, from the shared terminal context, master
 * store, server data and dialog service. It shows them over the current active or modal window and
 * copies the results back into the context or the caller's out-parameters. All card approvals go
 * through one terminal approval setup: the payment screen commits a stored bill's lines to its
 * journal. A bill that was not stored goes through SettleLeftovers, which completes pending
 * modifications before undoing the journal approvals that no stored bill holds.
 */
#include "startup/ui/ProgramServices.h"

#include "ski/SkiDCModel.h"
#include "ski/SkiPackageModel.h"
#include "ski/ui/TfrmSkiDC.h"
#include "ski/ui/TfrmSkiPackage.h"

#include "sales/PreSale.h"

#include "discounts/ui/TfrmDC.h"
#include "discounts/ui/TfrmDCList.h"
#include "payment/ui/TfrmRemark.h"

#include "core/DateHelpers.h"
#include "core/TerminalContext.h"
#include "db/DayLog.h"
#include "devices/TicketJobs.h"
#include "discounts/DiscountEngine.h"
#include "lookups/Lookups.h"
#include "lookups/ui/GuestListScreens.h"
#include "payment/PayTenders.h"
#include "payment/ui/PayScreen.h"
#include "payment/ui/TfrmPay.h"  // PayScreen.h assigns the screen to a QPointer inline
#include "payment/ui/VoidScreen.h"
#include "payment/VoidPayModel.h"
#include "sales/recording/BillNumbers.h"
#include "sales/recording/StoredApprovals.h"
#include "sales/reprint/CashReceiptModel.h"
#include "sales/reprint/CashReceiptRows.h"
#include "sales/reprint/ReprintModel.h"
#include "sales/reprint/ReprintReceipt.h"
#include "sales/reprint/ui/TfrmCashReceipt.h"
#include "sales/reprint/ui/TfrmReprint.h"
#include "sales/ui/TfrmGuestCount.h"
#include "sales/ui/TfrmOpenPrice.h"
#include "sales/ui/TfrmPreSale.h"
#include "store/MasterStore.h"

#include <QApplication>

namespace pos {
namespace {

// Day-log procedure names: the first for a journal commit that failed after a stored bill, the
// second for the report of leftover settling.
const char* const kLogApprovalJournal = "ICI010-ApprovalJournal";
const char* const kLogLeftovers = "ICI010-LeftoverApprovals";

}  // namespace

TOutletPrintInfo TStoreOutletPrintSource::OutletPrintInfo() const
{
    // With no outlet loaded the print info is default-constructed; otherwise the first outlet
    // counts as the own one.
    if (store_.glUpjangData.empty()) return {};
    const TUpjangData& own = store_.glUpjangData.front();
    // The fourth field is looked up in the store's common data, using the context's card-TID group
    // and the outlet's CardTID.
    return {own.ReceiptRemark1, own.ReceiptRemark2, own.CardTID,
            store_.GetCommonData(context_.gsCommonCardTID, own.CardTID, CommonItem::CodeName)};
}

// The beep type is ignored: every kind sounds the same system bell.
void TSystemBeeper::Beep(TBeepType) { QApplication::beep(); }

void TProgramSaleServices::ExecDC(TSaleLines& aLines) { discounts_.ExecDC(aLines); }

void TProgramSaleServices::RecreateSaleList(TSaleLines& aLines) { discounts_.RecreateSaleList(aLines); }

// The bill is cleared: a pre-sale (one recalled from the held bills too)
// gives the business date back.
void TProgramSaleServices::EndPreSale() { pos::EndPreSale(context_); }

// Only refreshes the shared bill-number object through Load; nothing is handed back to the sale
// screen from here.
void TProgramSaleServices::GetMaxBillNo() { numbers_.Load(); }

bool TProgramSaleServices::ClearDCModule()
{
    // A fresh look-up object over the server data and store is built for each call, and its result
    // is passed through unchanged.
    TLookups lookups(data_, store_);
    return lookups.ClearDCModule();
}

void TProgramSaleServices::ShowLineDisplay(const std::string& aLine1, const std::string& aLine2)
{
    showLineDisplay_(aLine1, aLine2);
}

Currency TProgramSaleServices::GetOpenCodePrice(const std::string& aMenuName, const std::string& aTaxCalcuCode,
                                                Currency aPrice, std::int64_t& aCorrectAmt,
                                                const std::string& aComment)
{
    // The open-price dialog is parented to the active modal window, so it stacks over whichever
    // dialog asked. aCorrectAmt is passed on by reference and can be written there.
    return pos::GetOpenCodePrice(env_, context_, aMenuName, aTaxCalcuCode, aPrice, aCorrectAmt, aComment,
                                 QApplication::activeModalWidget());
}

bool TProgramSaleServices::SkiPackageScreen()
{
    // Model and screen live only for this call. The shown package member is copied into the ski
    // entry only on Accepted. A cancelled screen returns false and leaves the previous
    // packageMember as it was.
    TSkiPackageModel model(context_, data_.Dialogs(), data_);
    TfrmSkiPackage screen(env_, model, QApplication::activeModalWidget());
    if (screen.exec() != QDialog::Accepted) return false;
    ski_.packageMember = model.State().shown;
    return true;
}

bool TProgramSaleServices::GetGuestCount(bool aMustInput)
{
    // The dialog starts from the context's current counts and also gets the context's sale kind.
    // The counts are written back only when it succeeds, so a cancelled dialog keeps the old ones.
    TGuestCounts counts{context_.giKoreanCount, context_.giForeignCount};
    if (!pos::GetGuestCount(env_, dialogs_, counts, aMustInput, context_.giSaleGubun,
                            QApplication::activeModalWidget()))
        return false;
    context_.giKoreanCount = counts.korean;
    context_.giForeignCount = counts.foreign;
    return true;
}

void TProgramDCListScreen::ShowDCList()
{
    // Parented to the active window rather than the active modal widget, unlike the dialogs of the
    // sale services.
    pos::ShowDCList(env_, context_, store_, dialogs_, data_, QApplication::activeWindow());
}

std::optional<TPreSaleDays> TProgramPreSaleDates::GetPreSaleDate()
{
    // Two paths. If the master POS number does not choose dates, the sale is for the next day
    // only: a message box, then from and to both set to that day. For example, a sale date one day
    // gives its following day twice. Otherwise the cashier picks a range on TfrmPreSale.
    if (!PreSaleChoosesDates(context_.gsMasterPosNo)) {
        const std::string tomorrow = AddDays(context_.gsSaleDate, 1).value_or(std::string());
        // If the sale date cannot be advanced, no range is returned and no message is shown.
        if (tomorrow.empty()) return std::nullopt;
        dialogs_.MsgBox(PreSaleTomorrowMessage(tomorrow), 1);
        return TPreSaleDays{tomorrow, tomorrow};
    }
    TfrmPreSale form(env_, dialogs_, context_.gsToday, QApplication::activeModalWidget());
    if (form.exec() != QDialog::Accepted) return std::nullopt;
    // The range is read from the form only after acceptance; a cancelled form returns no range.
    return TPreSaleDays{form.Range().DateFrom(), form.Range().DateTo()};
}

// True when at least one tender is offered for this context and store.
bool TProgramPaymentScreen::OffersTenders() { return !OfferedPayTenders(context_, store_).empty(); }

bool TProgramPaymentScreen::Run(TPayRecorder& aRecorder, Currency aDue, TPayShown& aShown)
{
    // Every collaborator is built fresh for each payment and shares one owner window. These are
    // the guest-list screens with their reason dialog, the pay-screen launchers, and the deps that
    // carry the caller's recorder and the setup's approvals.
    QWidget* over = QApplication::activeWindow();
    TServerGuestLists rows(data_);
    TProgramRemarks remarks(env_, dialogs_);
    TGuestListScreens lists(env_, context_, store_, dialogs_, rows, remarks, over);
    TPayScreenLaunchers launchers(env_, dialogs_, lists, over);
    TPayDeps deps{env_, context_, store_, dialogs_, lookups_, aRecorder, approvals_.Approvals(), launchers, over};
    TPaySummary summary;
    // On failure aShown is left untouched. On success it gets the amount received, the change, and
    // the cash tender's part from the summary.
    if (!RunPayScreen(deps, aDue, &summary)) return false;
    aShown = {summary.received, summary.change, summary.Kind(TPayKind::Cash)};
    return true;
}

void TProgramPaymentScreen::BillStored(const TPayLines& aLines)
{
    std::string error;
    // A failed commit is only written to the day log. No box is shown and the bill stays stored.
    if (!approvals_.Journal().CommitLines(aLines, &error)) WriteLogFile(context_, kLogApprovalJournal, error);
}

void TProgramPaymentScreen::BillNotStored(const TPayLines&)
{
    // The lines themselves are not used: settling works from the journal's entries as a whole.
    SettleLeftovers(context_, dialogs_, approvals_, data_, queues_, modifications_);
}

TVoidResult TProgramVoidScreen::Show(const TVoidChoice& aChoice, const std::string& aRemarks)
{
    TVoidDialogQuestions questions(dialogs_);
    // A void engine is built for each void. It runs over the setup's card channels and journal,
    // asks its questions as dialog boxes, and carries the own outlet's card terminal ID.
    TVoidEngine engine(context_, data_, lookups_, approvals_.Channels(), approvals_.Journal(), questions, OwnCardTerminalId(store_));
    TVoidDeps deps{env_, context_, store_, dialogs_, lookups_, engine, QApplication::activeWindow()};
    return RunVoidScreen(deps, aChoice, aRemarks);
}

TProgramModifications::TProgramModifications(TTerminalContext& aContext, const TMasterStore& aStore, TfrmData& aData,
                                             TLookups& aLookups, DialogService& aDialogs,
                                             TTerminalApprovalSetup& aApprovals)
    : questions_(aDialogs),
      records_(aApprovals.Journal().FilePath().parent_path()),
      engine_(aContext, aStore, aData, aLookups, aDialogs, aApprovals.Channels(), aApprovals.Journal(), questions_,
              records_, OwnCardTerminalId(aStore))
{
}

// A modification cut off after its old tender was cancelled is completed
// first: until then its new approvals are the bill's payment, and the
// leftover settling leaves them alone.
void SettleLeftovers(TTerminalContext& aContext, DialogService& aDialogs, TTerminalApprovalSetup& aApprovals,
                     TfrmData& aData, const TOffLineStore& aQueues, TProgramModifications& aModifications)
{
    // Each line from completing pending modifications is joined with a carriage return. For
    // example, two completed lines and a report give "a\rb\rreport".
    std::string message;
    for (const std::string& line : aModifications.Engine().CompletePending())
        message += (message.empty() ? "" : "\r") + line;
    // Runs only when the journal holds entries. The held view combines stored bills (server data
    // plus off-line queues) with the modification records, so a kept modification's new approvals
    // count as held and are not undone.
    if (!aApprovals.Journal().Entries().empty()) {
        TBillStoredApprovals stored(aData, aQueues);
        TModifyHeldApprovals held(stored, aModifications.Records());
        const TLeftoverReport report = SettleLeftoverApprovals(aApprovals.Journal(), held, aApprovals.Reverser());
        // A quiet report adds nothing to the message.
        if (!report.Quiet()) message += (message.empty() ? "" : "\r") + LeftoverMessage(report);
    }
    // With nothing completed or reported there is no log line and no box.
    if (message.empty()) return;
    WriteLogFile(aContext, kLogLeftovers, message);
    aDialogs.ErrBox(message, true);
}

std::string OwnCardTerminalId(const TMasterStore& aStore)
{
    // Empty when no outlet is loaded; otherwise the first outlet's CardTID, the same outlet
    // TStoreOutletPrintSource uses.
    return aStore.glUpjangData.empty() ? std::string() : aStore.glUpjangData.front().CardTID;
}

// ---------------------------------------------------------------- the member discount screen

void TProgramDCScreen::ShowDC(std::vector<std::string>& aKeyInData)
{
    // *this is passed as the screen's launchers (the private TDCLaunchers base), so the discount
    // screen's reason requests come back to GetRemarks below.
    TDCDeps deps{env_, context_, store_, dialogs_, data_, lookups_, *this, QApplication::activeWindow()};
    pos::ShowDC(deps, aKeyInData);
}

bool TProgramRemarks::GetRemarks(const std::string& aCaption, std::string& aRemarks, int aMustInputSize, bool aDefMsg)
{
    // aRemarks is in/out; the dialog is parented to the active window at the time of the call.
    return pos::GetRemarks(env_, dialogs_, aCaption, aRemarks, aMustInputSize, aDefMsg, QApplication::activeWindow());
}

bool TProgramDCScreen::GetRemarks(const std::string& aCaption, std::string& aRemarks, int aMustInputSize,
                                  bool aDefMsg)
{
    // A temporary TProgramRemarks is built per call, so the member discount screen gets the same
    // reason dialog as the payment area.
    return TProgramRemarks(env_, dialogs_).GetRemarks(aCaption, aRemarks, aMustInputSize, aDefMsg);
}

// ---------------------------------------------------------------- the reprint screen

void TProgramReprintScreen::ShowReprint()
{
    // The reprint and its model are built per call. The model gets *this as its after-sale cash
    // receipt service, so its requests reach ReceiptableAmount and Issue below.
    ReprintReceipt reprint(data_, printer_, dialogs_);
    TReprintModel model(context_, reprint, *this);
    pos::ShowReprint(env_, model, QApplication::activeWindow());
}

std::int64_t TProgramReprintScreen::ReceiptableAmount(const TBillKey& aBill)
{
    return GetCashReceiptAmt(data_, dialogs_, aBill);
}

bool TProgramReprintScreen::Issue(const TBillKey& aBill, std::int64_t aAmount)
{
    // The rows and stored-approval view are built per issue. The cash-receipt model gets the
    // setup's cash-receipt channel, journal and reverser, so an issued receipt is journalled like
    // a sale's approvals.
    TServerCashReceiptRows rows(data_);
    TBillStoredApprovals stored(data_, queues_);
    TCashReceiptModel model(aBill, aAmount,
                            TCashReceiptServices{approvals_.CashReceipts(), rows, approvals_.Journal(), stored,
                                                 approvals_.Reverser(), dialogs_});
    // The result is whatever the cash-receipt screen reports.
    return ShowCashReceipt(env_, model, QApplication::activeWindow());
}

std::optional<TSkiDCResult> TProgramSkiDCScreen::ShowSkiDC(const TSkiDCRequest& aRequest,
                                                           std::vector<std::string>& aKeyInData)
{
    // The proc, the reason dialog and the model live only for this call; aKeyInData reaches the
    // model by reference. TfrmSkiDC gets no parent widget here.
    TSkiDCProc proc(context_, store_, dialogs_, data_, lookups_);
    TProgramRemarks remarks(env_, dialogs_);
    TSkiDCModel model(context_, store_, dialogs_, data_, proc, remarks, aRequest, aKeyInData);
    TfrmSkiDC screen(env_, model);
    // The model's result is read only after Accepted; any other close gives no result.
    if (screen.exec() != QDialog::Accepted) return std::nullopt;
    return model.Result();
}

}  // namespace pos
