#pragma once
// The program's side of the collaborators the devices, the sale screen and
// the settlement cannot work without: the outlet's print information, the
// speaker, the services of the sale screen, the payment screen and the card
// approvals behind it.

#include "core/ui/ScreenEnv.h"
#include "devices/Devices.h"
#include "discounts/dc/DCModel.h"
#include "lookups/GuestLists.h"
#include "payment/VoidPayModel.h"
#include "payment/approval/TerminalApprovalSetup.h"
#include "payment/modify/PayModifyEngine.h"
#include "payment/voiding/VoidChoice.h"
#include "sales/SaleServices.h"
#include "sales/commands/CounterCommands.h"
#include "sales/commands/DCListCommand.h"
#include "sales/commands/DCCommand.h"
#include "sales/commands/ReprintCommand.h"
#include "sales/recording/Settlement.h"
#include "sales/reprint/ReprintModel.h"
#include "ski/SkiEntry.h"

#include <functional>

namespace pos {

class DialogService;
class TBillNumbers;
class TDiscountEngine;
class TfrmData;
class TLookups;
class TMasterStore;
class TOffLineStore;
class TReprintPrinter;
class TTicketJobList;
struct TTerminalContext;

// The receipt remarks and card terminal of the own outlet (the first of the
// outlet list), as the store holds it now.
class TStoreOutletPrintSource final : public TOutletPrintSource {
public:
    TStoreOutletPrintSource(const TTerminalContext& aContext, const TMasterStore& aStore)
        : context_(aContext), store_(aStore)
    {
    }
    TOutletPrintInfo OutletPrintInfo() const override;

private:
    const TTerminalContext& context_;
    const TMasterStore& store_;
};

// The computer's bell.
class TSystemBeeper final : public TBeeper {
public:
    void Beep(TBeepType aType) override;
};

// What the sale screen asks of the program: discounts, the ski entry and
// its package screen, the price and guest-count questions, the line display.
class TProgramSaleServices final : public TSaleServices {
public:
    TProgramSaleServices(TScreenEnv aEnv, TTerminalContext& aContext, DialogService& aDialogs, TMasterStore& aStore,
                         TfrmData& aData, TDiscountEngine& aDiscounts, TBillNumbers& aNumbers, TSkiEntry& aSki,
                         std::function<void(const std::string&, const std::string&)> aShowLineDisplay)
        : env_(std::move(aEnv)),
          context_(aContext),
          dialogs_(aDialogs),
          store_(aStore),
          data_(aData),
          discounts_(aDiscounts),
          numbers_(aNumbers),
          ski_(aSki),
          showLineDisplay_(std::move(aShowLineDisplay))
    {
    }

    void ExecDC(TSaleLines& aLines) override;
    void RecreateSaleList(TSaleLines& aLines) override;
    bool ClearDCModule() override;
    void ShowLineDisplay(const std::string& aLine1, const std::string& aLine2) override;
    // The tender print lists belong to each settlement's own receipt.
    void ClearPrintLists() override {}
    void EndPreSale() override;
    void GetMaxBillNo() override;
    bool AddSkiSaleList(TSaleBill& aBill, std::int64_t aCorrectAmt, std::optional<Currency> aOpenPrice) override
    {
        return ski_.AddSkiSaleList(aBill, aCorrectAmt, aOpenPrice);
    }
    // "스키 패키지": the travel agency the package is sold under.
    bool SkiPackageScreen() override;
    Currency GetOpenCodePrice(const std::string& aMenuName, const std::string& aTaxCalcuCode, Currency aPrice,
                              std::int64_t& aCorrectAmt, const std::string& aComment) override;
    bool GetGuestCount(bool aMustInput) override;

private:
    TScreenEnv env_;
    TTerminalContext& context_;
    DialogService& dialogs_;
    TMasterStore& store_;
    TfrmData& data_;
    TDiscountEngine& discounts_;
    TBillNumbers& numbers_;
    TSkiEntry& ski_;
    std::function<void(const std::string&, const std::string&)> showLineDisplay_;
};

// The ski discount screen over the sale screen.
class TProgramSkiDCScreen final : public TSkiDCLauncher {
public:
    TProgramSkiDCScreen(TScreenEnv aEnv, TTerminalContext& aContext, TMasterStore& aStore, DialogService& aDialogs,
                        TfrmData& aData, TLookups& aLookups)
        : env_(std::move(aEnv)), context_(aContext), store_(aStore), dialogs_(aDialogs), data_(aData),
          lookups_(aLookups)
    {
    }
    std::optional<TSkiDCResult> ShowSkiDC(const TSkiDCRequest& aRequest,
                                          std::vector<std::string>& aKeyInData) override;

private:
    TScreenEnv env_;
    TTerminalContext& context_;
    TMasterStore& store_;
    DialogService& dialogs_;
    TfrmData& data_;
    TLookups& lookups_;
};

// The reason dialog over the window in front.
class TProgramRemarks final : public TRemarksLauncher {
public:
    TProgramRemarks(TScreenEnv aEnv, DialogService& aDialogs) : env_(std::move(aEnv)), dialogs_(aDialogs) {}
    bool GetRemarks(const std::string& aCaption, std::string& aRemarks, int aMustInputSize, bool aDefMsg) override;

private:
    TScreenEnv env_;
    DialogService& dialogs_;
};

// The applied-discount list of "우대내역".
class TProgramDCListScreen final : public TDCListLauncher {
public:
    TProgramDCListScreen(TScreenEnv aEnv, const TTerminalContext& aContext, const TMasterStore& aStore,
                         DialogService& aDialogs, TfrmData& aData)
        : env_(std::move(aEnv)), context_(aContext), store_(aStore), dialogs_(aDialogs), data_(aData)
    {
    }
    void ShowDCList() override;

private:
    TScreenEnv env_;
    const TTerminalContext& context_;
    const TMasterStore& store_;
    DialogService& dialogs_;
    TfrmData& data_;
};

// The pre-sale date question of "예약판매".
class TProgramPreSaleDates final : public TPreSaleDateLauncher {
public:
    TProgramPreSaleDates(TScreenEnv aEnv, const TTerminalContext& aContext, DialogService& aDialogs)
        : env_(std::move(aEnv)), context_(aContext), dialogs_(aDialogs)
    {
    }
    std::optional<TPreSaleDays> GetPreSaleDate() override;

private:
    TScreenEnv env_;
    const TTerminalContext& context_;
    DialogService& dialogs_;
};

class TProgramModifications;

// The payment screen over the sale screen, with the card approvals behind it.
class TProgramPaymentScreen final : public TPaymentScreen {
public:
    TProgramPaymentScreen(TScreenEnv aEnv, TTerminalContext& aContext, TMasterStore& aStore, DialogService& aDialogs,
                          TLookups& aLookups, TTerminalApprovalSetup& aApprovals, TfrmData& aData,
                          const TOffLineStore& aQueues, TProgramModifications& aModifications)
        : env_(std::move(aEnv)),
          context_(aContext),
          store_(aStore),
          dialogs_(aDialogs),
          lookups_(aLookups),
          approvals_(aApprovals),
          data_(aData),
          queues_(aQueues),
          modifications_(aModifications)
    {
    }

    bool OffersTenders() override;
    bool Run(TPayRecorder& aRecorder, Currency aDue, TPayShown& aShown) override;
    // The journal lets go of the approvals of the stored bill.
    void BillStored(const TPayLines& aLines) override;
    // The approvals of a bill that was left or failed are undone
    // (SettleLeftovers).
    void BillNotStored(const TPayLines& aLines) override;

private:
    TScreenEnv env_;
    TTerminalContext& context_;
    TMasterStore& store_;
    DialogService& dialogs_;
    TLookups& lookups_;
    TTerminalApprovalSetup& approvals_;
    TfrmData& data_;
    const TOffLineStore& queues_;
    TProgramModifications& modifications_;
};

// The void screen the "VOID" command opens, over the window in front: the
// chosen bill's payments on TfrmVoid, the void run by the void engine over
// the terminal's card channels and approval journal, its questions asked
// with the dialog service's boxes. Show returns how the void ended
// (RunVoidScreen says what the caller still prints and says).
class TProgramVoidScreen final : public TVoidScreen {
public:
    TProgramVoidScreen(TScreenEnv aEnv, TTerminalContext& aContext, TMasterStore& aStore, DialogService& aDialogs,
                       TLookups& aLookups, TTerminalApprovalSetup& aApprovals, TfrmData& aData)
        : env_(std::move(aEnv)),
          context_(aContext),
          store_(aStore),
          dialogs_(aDialogs),
          lookups_(aLookups),
          approvals_(aApprovals),
          data_(aData)
    {
    }
    TVoidResult Show(const TVoidChoice& aChoice, const std::string& aRemarks) override;

private:
    TScreenEnv env_;
    TTerminalContext& context_;
    TMasterStore& store_;
    DialogService& dialogs_;
    TLookups& lookups_;
    TTerminalApprovalSetup& approvals_;
    TfrmData& data_;
};

// The payment modifications of the sale screen: the engine that records
// them, over the terminal's card channels and approval journal, and the
// records it keeps on disk (beside the journal) of a modification whose old
// tender is being cancelled.
class TProgramModifications {
public:
    TProgramModifications(TTerminalContext& aContext, const TMasterStore& aStore, TfrmData& aData, TLookups& aLookups,
                          DialogService& aDialogs, TTerminalApprovalSetup& aApprovals);
    TPayModifyEngine& Engine() { return engine_; }
    const TModifyRecords& Records() const { return records_; }

private:
    TVoidDialogQuestions questions_;
    TModifyRecords records_;
    TPayModifyEngine engine_;
};

// Completes the payment modifications left unfinished (their old tender
// already cancelled), then settles the approvals the journal holds without
// a stored bill (undoes what no stored bill holds, never the new approvals
// of a modification still kept) and tells the cashier what was completed,
// undone and left to check; the day log keeps the same.
void SettleLeftovers(TTerminalContext& aContext, DialogService& aDialogs, TTerminalApprovalSetup& aApprovals,
                     TfrmData& aData, const TOffLineStore& aQueues, TProgramModifications& aModifications);

// The own outlet's card terminal ID (CardTID), as the store holds it now.
std::string OwnCardTerminalId(const TMasterStore& aStore);

// The member discount screen the "우대할인" command opens, over the window
// in front, with the reason dialog of the payment area for a typed number.
class TProgramDCScreen final : public TDCLauncher, private TDCLaunchers {
public:
    TProgramDCScreen(TScreenEnv aEnv, TTerminalContext& aContext, TMasterStore& aStore, DialogService& aDialogs,
                     TfrmData& aData, TLookups& aLookups)
        : env_(std::move(aEnv)), context_(aContext), store_(aStore), dialogs_(aDialogs), data_(aData), lookups_(aLookups)
    {
    }
    void ShowDC(std::vector<std::string>& aKeyInData) override;

private:
    bool GetRemarks(const std::string& aCaption, std::string& aRemarks, int aMustInputSize, bool aDefMsg) override;

    TScreenEnv env_;
    TTerminalContext& context_;
    TMasterStore& store_;
    DialogService& dialogs_;
    TfrmData& data_;
    TLookups& lookups_;
};

// The reprint screen the "재발행" command opens, over the window in front:
// a stored bill read back from the server and printed on aPrinter, and the
// after-sale cash receipt approved through the terminal's approvals.
class TProgramReprintScreen final : public TReprintLauncher, public TAfterSaleCashReceipt {
public:
    TProgramReprintScreen(TScreenEnv aEnv, const TTerminalContext& aContext, TfrmData& aData, DialogService& aDialogs,
                          TReprintPrinter& aPrinter, TTerminalApprovalSetup& aApprovals, const TOffLineStore& aQueues)
        : env_(std::move(aEnv)),
          context_(aContext),
          data_(aData),
          dialogs_(aDialogs),
          printer_(aPrinter),
          approvals_(aApprovals),
          queues_(aQueues)
    {
    }
    void ShowReprint() override;
    std::int64_t ReceiptableAmount(const TBillKey& aBill) override;
    bool Issue(const TBillKey& aBill, std::int64_t aAmount) override;

private:
    TScreenEnv env_;
    const TTerminalContext& context_;
    TfrmData& data_;
    DialogService& dialogs_;
    TReprintPrinter& printer_;
    TTerminalApprovalSetup& approvals_;
    const TOffLineStore& queues_;
};

}  // namespace pos
