/*
 * Drives the terminal from start-up to the sale screen and shut-down. Run creates the start-up,
 * shows the splash, builds the devices and hands control to startup_.Activate. The start-up steps
 * below (queues, devices, login, download, sale screen) are the program's side of that start-up,
 * which was given this object at construction. RunSaleScreen wires every sale command to
 * collaborators that live on its stack for one sale screen. The devices object is owned here and
 * rebuilt when the set-up changes, and every printing path checks that it exists. An unattended
 * run (exitAt not Never) auto-rejects every box and does not ask before shutting down.
 */
#include "startup/ui/TerminalProgram.h"

#include "core/Environment.h"
#include "core/ui/ImageLibrary.h"
#include "core/ui/TfrmMsgBox.h"
#include "db/DayLog.h"
#include "devices/DevicePort.h"
#include "devices/Devices.h"
#include "devices/ui/TfrmTicketPrinting.h"
#include "login/ui/Login.h"
#include "lookups/Lookups.h"
#include "lookups/ui/GuestListScreens.h"
#include "lookups/ui/TfrmSkiSchool.h"
#include "cards/CardRules.h"
#include "sales/commands/BillCancelCommand.h"
#include "sales/commands/CloseCommands.h"
#include "sales/commands/CounterCommands.h"
#include "sales/commands/DCCommand.h"
#include "sales/commands/DCListCommand.h"
#include "sales/commands/EventActions.h"
#include "sales/commands/EventCommand.h"
#include "sales/commands/LockerCommand.h"
#include "sales/commands/RoomCommand.h"
#include "sales/commands/ReprintCommand.h"
#include "sales/commands/DownloadCommand.h"
#include "sales/commands/LoginCommand.h"
#include "sales/commands/OnLineCommand.h"
#include "sales/commands/PayCommand.h"
#include "sales/commands/PayModifyCommand.h"
#include "sales/commands/ReturnCommand.h"
#include "sales/commands/ShutdownCommand.h"
#include "sales/commands/SkiSchoolCommand.h"
#include "sales/commands/TableKitchen.h"
#include "sales/tables/TableBills.h"
#include "sales/commands/OrderTableCommand.h"
#include "sales/commands/VoidCommand.h"
#include "sales/commands/VoidFollowUp.h"
#include "sales/commands/WaitCommand.h"
#include "sales/held/WaitBills.h"
#include "sales/ui/TfrmWait.h"
#include "tables/ui/OrderTableScreen.h"
#include "core/DateHelpers.h"
#include "sales/ui/TfrmSale.h"
#include "sales/commands/HandheldOrders.h"
#include "sales/receipt/BillHeader.h"
#include "startup/ui/ProgramClose.h"
#include "startup/ui/ProgramPayModify.h"
#include "startup/ui/ProgramVoid.h"
#include "startup/ui/TfrmDataDown.h"
#include "startup/ui/TfrmSplash.h"
#include "sync/OffLineBill.h"
#include "sync/OnLineReturn.h"
#include "sync/Upload.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QProcess>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace pos {
namespace {

// The held-bill screen over the sale screen.
class TProgramWaitList final : public TWaitListLauncher {
public:
    // env_ is held by reference, so the launcher must not outlive the env it was given;
    // RunSaleScreen passes the program's own env_.
    TProgramWaitList(const TScreenEnv& aEnv, THeldBills& aHeld, DialogService& aDialogs)
        : env_(aEnv), held_(aHeld), dialogs_(aDialogs)
    {
    }
    int ShowWaitList() override
    {
        // A fresh list model over the shared held bills is built each time the list opens.
        TWaitListModel model(held_, dialogs_);
        return pos::ShowWaitList(env_, model, QApplication::activeModalWidget());
    }

private:
    const TScreenEnv& env_;
    THeldBills& held_;
    DialogService& dialogs_;
};

// "스키학교 고객등록" over the server's rows, a member card read through the
// card rules.
class TProgramSkiSchool final : public TSkiSchoolLauncher {
public:
    TProgramSkiSchool(const TScreenEnv& aEnv, TTerminalContext& aContext, const TMasterStore& aStore, TfrmData& aData,
                      DialogService& aDialogs)
        : env_(aEnv), context_(aContext), store_(aStore), data_(aData), dialogs_(aDialogs)
    {
    }
    bool ShowSkiSchool() override
    {
        // Member cards are read through card rules whose member-card count comes from the server
        // data. It is set before the model takes the rules.
        TServerGuestLists rows(data_);
        TCardRules cards(context_, store_, dialogs_);
        cards.MemberCardCount = MakeMemberCardCountSource(data_);
        TSkiSchoolModel model(context_, rows, cards);
        return pos::ShowSkiSchool(env_, model, dialogs_, QApplication::activeModalWidget());
    }

private:
    // Held by reference like the wait list's env; it must outlive this launcher.
    const TScreenEnv& env_;
    TTerminalContext& context_;
    const TMasterStore& store_;
    TfrmData& data_;
    DialogService& dialogs_;
};

}  // namespace

// Several members take others by reference: dialogs_ takes env_, startup_ takes context_ and
// dialogs_, outletPrint_ and ticketData_ take startup_.store, and ticketJobs_ takes ticketData_
// and ticketJournal_. Each must be declared before the member that uses it.
TTerminalProgram::TTerminalProgram(TProgramOptions aOptions, std::filesystem::path aFolder, QElapsedTimer aStarted)
    : options_(std::move(aOptions)),
      folder_(std::move(aFolder)),
      started_(aStarted),
      context_(Terminal()),
      env_(screenEnv()),
      dialogs_(env_),
      startup_(context_, dialogs_, *this, *this),
      offLine_(context_, dialogs_),
      outletPrint_(context_, startup_.store),
      ticketData_(startup_.store, context_),
      ticketJournal_(folder_ / kTicketJournalName, dialogs_),
      ticketJobs_(ticketData_, context_, TPrinterType::ptNone, ticketJournal_),
      billNumbers_(context_, dialogs_),
      heldBills_(startup_.store, dialogs_, folder_ / kHeldBillsFileName),
      discounts_(context_, startup_.store),
      billPrinter_(context_, startup_.store, printSide_, ticketJobs_, dialogs_)
{
    // A measured or smoke-tested start has nobody at the screen: each box
    // says its text on standard error and is answered "no" at once.
    if (options_.exitAt != TExitAt::Never) {
        // Each box writes every non-empty label to standard error. A zero-delay single shot then
        // rejects it once its event loop runs, so every question gets the reject answer.
        dialogs_.beforeShow = [](TfrmMsgBox& aBox) {
            for (const QLabel* label : aBox.findChildren<QLabel*>())
                if (!label->text().isEmpty()) std::fprintf(stderr, "resortpos: box: %s\n", qPrintable(label->text()));
            QTimer::singleShot(0, &aBox, &QDialog::reject);
        };
    }
}

TScreenEnv TTerminalProgram::screenEnv()
{
    TScreenEnv env;
    env.context = &context_;
    // These lambdas capture this and read context_ and devices_ at call time, so the env must not
    // outlive the program.
    env.writeLog = [this](const std::string& aProcedure, const std::string& aMessage) {
        WriteLogFile(context_, aProcedure, aMessage);
    };
    env.showLineDisplay = [this](const std::string& aLine1, const std::string& aLine2) {
        // Line-display text is dropped while no devices exist, before createDevices has run.
        if (devices_) devices_->ShowLineDisplay(aLine1, aLine2);
    };
    return env;
}

TTerminalProgram::~TTerminalProgram()
{
    // The devices are finished only if they were created; endNow does the same before exiting.
    if (devices_) devices_->DeviceFinish();
}

int TTerminalProgram::Run()
{
    InitImageLibrary();
    // A failed start-up creation ends with exit code 1 before any window opens.
    if (!startup_.Create(folder_, options_.dbUser)) return 1;
    splash_ = std::make_unique<TfrmSplash>(GetVersion());
    splash_->show();
    // The ticket window is created over ticketPrinting_ before the devices, which receive
    // ticketPrinting_ in their services.
    ticketWindow_ = std::make_unique<TfrmTicketPrinting>(ticketPrinting_);
    createDevices();
    // Activate reports whether the sale screen was reached. Stopping at login gives false, yet Run
    // returns 0 because stoppedAtLogin_ is set.
    const bool reachedSale = startup_.Activate();
    splash_->hide();
    // Ending at the cashier's wish, or where a measured start stops, is a
    // normal end; anything else stopped the start-up after its message.
    return reachedSale || shutDown_ || stoppedAtLogin_ ? 0 : 1;
}

void TTerminalProgram::createDevices()
{
    // Printer 1's use is set on the ticket jobs from the device config before the devices are
    // built.
    ticketJobs_.UsePrinter1(startup_.devices.printer1.inUse());
    const TDeviceServices services{dialogs_, outletPrint_, beeper_, ticketJobs_, ticketData_, ticketPrinting_};
    // Assigning replaces any previous devices object. restartDevices finishes the old one first.
    devices_ = std::make_unique<TDevices>(startup_.devices, startup_.serialPorts, context_, services);
    // Status text reaches the splash only while it exists.
    devices_->ShowStatus = [this](const std::string& aText) {
        if (splash_) splash_->ShowStatus(aText);
    };
}

void TTerminalProgram::reportStartTime(const char* aStep) const
{
    // The elapsed time is measured from the timer passed in at construction. stdout is flushed so
    // an outside measurement sees the line at once.
    std::printf("resortpos: %s reached %lld ms after the program started\n", aStep,
                static_cast<long long>(started_.elapsed()));
    std::fflush(stdout);
}

// ---------------------------------------------------------------- the start-up's steps

void TTerminalProgram::LoadQueues()
{
    // Off-line data is loaded first because the recovery right after reads it.
    offLine_.LoadOffLineData();
    // A bill a crash interrupted while it was being queued is completed
    // (or taken back) before anything else reads the queues.
    TOffLineBill(offLine_).Recover();
    heldBills_.Load();
}

void TTerminalProgram::DeviceInit()
{
    // With no devices nothing waits, and tickets are not recovered on this pass.
    if (!devices_) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The wait cursor covers a blocking wait until DeviceInit calls its done callback; the bool it
    // reports is not used.
    WaitForDone([this](std::function<void(bool)> aDone) { devices_->DeviceInit(std::move(aDone)); });
    QApplication::restoreOverrideCursor();
    // Tickets are recovered only on the first pass. restartDevices calls DeviceInit again, but the
    // flag stops a second recovery.
    if (!ticketsRecovered_) recoverTickets();
}

// The tickets a killed terminal had not printed, once the printers are open
// and before anyone logs in: the one that was going to the printer is named
// and the cashier decides; the others print now or are left out at the
// cashier's word. What is left out goes to the day log.
void TTerminalProgram::recoverTickets()
{
    // The flag is set before anything else, so recovery never repeats even when nothing is
    // printed.
    ticketsRecovered_ = true;
    const TTicketRecovery recovery = RecoverTicketJobs(ticketJobs_, ticketJournal_.Load(), dialogs_);
    // Each ticket left out is named in the day log.
    for (const std::string& name : recovery.notPrinted)
        WriteLogFile(context_, "TicketJournal", "not printed after restart: " + name);
    if (!recovery.printNow) return;
    // The progress window's cancel stays usable while they print.
    QEventLoop loop;
    bool done = false;
    // The callback may run before PrintTicket returns. done then skips the nested loop; otherwise
    // the loop keeps the window responsive until the callback quits it. The by-reference capture
    // stays valid because this frame waits for the callback.
    devices_->PrintTicket(0, [&](bool) {
        done = true;
        loop.quit();
    });
    if (!done) loop.exec();
}

bool TTerminalProgram::Login()
{
    // A measured start that stops here prints its time and sets stoppedAtLogin_ so Run still
    // returns 0, then reports the login as not passed.
    if (options_.exitAt == TExitAt::Login) {
        reportStartTime("login");
        stoppedAtLogin_ = true;
        return false;
    }
    // The start-up login cannot be dismissed: closing it offers the shut-down.
    return Login(false);
}

// After the start-up login: on line, or from the mirror files off line; the
// mirror files are rewritten; the window shows.
void TTerminalProgram::DownloadData() { runDownload(true, true, false); }

// Uploads the off-line queues through the start-up's server data; aShowNoData is passed on.
bool TTerminalProgram::UploadData(bool aShowNoData) { return pos::UploadData(startup_.data, offLine_, aShowNoData); }

void TTerminalProgram::RunSaleScreen()
{
    // Everything below lives on this stack until pos::RunSaleScreen returns. Commands and screens
    // hold references to earlier objects, so each collaborator is declared before what uses it and
    // outlives it.
    TLookups lookups(startup_.data, startup_.store);
    TProgramSkiDCScreen skiDC(env_, context_, startup_.store, dialogs_, startup_.data, lookups);
    TServerSkiBundles skiBundles(startup_.data);
    TSkiEntry ski(context_, startup_.store, dialogs_, skiDC, skiBundles);
    TProgramSaleServices services(env_, context_, dialogs_, startup_.store, startup_.data, discounts_, billNumbers_,
                                  ski,
                                  [this](const std::string& aLine1, const std::string& aLine2) {
                                      if (devices_) devices_->ShowLineDisplay(aLine1, aLine2);
                                  });
    // The terminal ID is given as a callable, so the approvals read the store's current first
    // outlet each time.
    TTerminalApprovalSetup approvals(context_, startup_.devices, [this] { return OwnCardTerminalId(startup_.store); });
    // Approval problems are reported before leftovers are settled, so the cashier learns why an
    // approval may fail.
    reportApprovalProblems(approvals);
    TProgramModifications modifications(context_, startup_.store, startup_.data, lookups, dialogs_, approvals);
    // Leftovers are settled once before the sale screen opens, so approvals left by an interrupted
    // bill are dealt with before a new one.
    SettleLeftovers(context_, dialogs_, approvals, startup_.data, offLine_, modifications);
    TProgramPaymentScreen payScreen(env_, context_, startup_.store, dialogs_, lookups, approvals, startup_.data,
                                    offLine_, modifications);
    TSettlement settlement(context_, startup_.store, startup_.data, offLine_, billNumbers_, lookups, dialogs_,
                           payScreen, billPrinter_);
    TTerminalShutdown& shutdown = *this;

    TTableBills tables(context_, startup_.store, startup_.data, dialogs_);
    TTableKitchen kitchen(context_, startup_.store, printSide_, ticketJobs_, dialogs_, tables,
                          [] { return GetSysTime(); });
    TSaleCommandSet commands;
    // The login command is kept as a reference before ownership moves into the set. Moving the
    // unique_ptr does not move the object, so the reference stays valid for the pay and close
    // commands.
    auto login =
        std::make_unique<TLoginCommand>(static_cast<TLoginLaunchers&>(*this), startup_.data, shutdown, startup_.store);
    TSaleCommandHandler& loginCommand = *login;
    commands.Register(TSaleCommand::Login, std::move(login));
    commands.Register(TSaleCommand::Shutdown, std::make_unique<TShutdownCommand>(startup_.store, dialogs_, startup_.data,
                                                                                 settlement, shutdown, tables, kitchen));
    // Pay and PayCash differ only in the last flag.
    commands.Register(TSaleCommand::Pay, std::make_unique<TPayCommand>(settlement, loginCommand, false));
    commands.Register(TSaleCommand::PayCash, std::make_unique<TPayCommand>(settlement, loginCommand, true));
    commands.Register(TSaleCommand::BillCancel,
                      std::make_unique<TBillCancelCommand>(context_, startup_.store, dialogs_, settlement, tables,
                                                           kitchen));
    commands.Register(TSaleCommand::Download,
                      std::make_unique<TDownloadCommand>(static_cast<TDownloadLauncher&>(*this)));
    commands.Register(TSaleCommand::OnLine, std::make_unique<TOnLineCommand>(startup_.data, offLine_));
    commands.Register(TSaleCommand::Return, std::make_unique<TReturnCommand>(context_, dialogs_));
    // A member card read on the sale screen presses this command too.
    TProgramDCScreen dcScreen(env_, context_, startup_.store, dialogs_, startup_.data, lookups);
    // As with login, a reference is kept, because the events and the locker command press the
    // discount command too.
    auto dc = std::make_unique<TDCCommand>(context_, startup_.store, dialogs_, dcScreen, services);
    TSaleCommandHandler& dcCommand = *dc;
    commands.Register(TSaleCommand::DC, std::move(dc));

    // The guest look-ups: locker or group list, group contracts, hotel rooms.
    TServerGuestLists guestRows(startup_.data);
    TProgramRemarks remarks(env_, dialogs_);
    TGuestListScreens guestLists(env_, context_, startup_.store, dialogs_, guestRows, remarks);
    TEventActions events(context_, startup_.store, dialogs_, services, dcCommand);
    commands.Register(TSaleCommand::Locker, std::make_unique<TLockerCommand>(context_, startup_.store, dialogs_,
                                                                             guestLists, events, dcCommand));
    commands.Register(TSaleCommand::Event, std::make_unique<TEventCommand>(context_, dialogs_, guestLists, events));
    TProgramPreSaleDates preSaleDates(env_, context_, dialogs_);
    // One button carries both the pre-sale and the room command. TPreSaleButton decides which
    // runs.
    commands.Register(TSaleCommand::PreSale,
                      std::make_unique<TPreSaleButton>(
                          std::make_unique<TPreSaleCommand>(context_, dialogs_, preSaleDates, services),
                          std::make_unique<TRoomCommand>(context_, guestLists)));
    commands.Register(TSaleCommand::GuestCount, std::make_unique<TGuestCountCommand>(services));
    commands.Register(TSaleCommand::GroupPrint, std::make_unique<TGroupPrintCommand>(dialogs_));
    TProgramDCListScreen dcList(env_, context_, startup_.store, dialogs_, startup_.data);
    commands.Register(TSaleCommand::DCList, std::make_unique<TDCListCommand>(dcList));

    // The close screens get the approval journal.
    TProgramClose close(env_, startup_.data, dialogs_, startup_.store, printSide_, ticketJobs_, offLine_,
                        approvals.Journal());
    // The program itself is the queue uploader for the cashier and POS close.
    TQueueUploader& uploader = *this;
    commands.Register(TSaleCommand::IpgumOpen, std::make_unique<TIpgumCommand>(close, TSaleCommand::IpgumOpen));
    commands.Register(TSaleCommand::IpgumClose, std::make_unique<TIpgumCommand>(close, TSaleCommand::IpgumClose));
    commands.Register(TSaleCommand::Close, std::make_unique<TCashierCloseCommand>(startup_.data, startup_.store, close,
                                                                                 uploader, loginCommand));
    commands.Register(TSaleCommand::POSClose,
                      std::make_unique<TPosCloseCommand>(startup_.data, startup_.store, dialogs_, close, uploader,
                                                         loginCommand));

    TDeviceReprintPrinter reprintPrinter(context_, printSide_, printSide_, ticketJobs_, dialogs_);
    TProgramReprintScreen reprintScreen(env_, context_, startup_.data, dialogs_, reprintPrinter, approvals,
                                        offLine_);
    commands.Register(TSaleCommand::Reprint, std::make_unique<TReprintCommand>(reprintScreen));
    // The void screen of the "VOID" command.
    TProgramVoidScreen voidScreen(env_, context_, startup_.store, dialogs_, lookups, approvals, startup_.data);

    // "VOID": the bill screen, then the void itself, the receipt in its
    // void form printed through the reprint (also after a table restore's
    // void).
    TProgramVoidBillScreen voidBills(env_, context_, startup_.store, startup_.data, dialogs_);
    // One void-form receipt serves both the void follow-up and the payment modification.
    ReprintReceipt voidReceipt(startup_.data, reprintPrinter, dialogs_);
    TVoidFollowUp voidFollowUp(context_, dialogs_, voidReceipt, printSide_, billNumbers_);
    commands.Register(TSaleCommand::Void,
                      std::make_unique<TVoidCommand>(context_, startup_.store, startup_.data, dialogs_,
                                                     static_cast<TLoginLaunchers&>(*this), voidBills, voidScreen,
                                                     voidFollowUp));
    // "결제조정": the bill screen, then the modification screen; the receipt
    // with the new slips and the old approval's cancellation slips printed
    // through the reprint once the modification is stored.
    TProgramPayModifyScreens payModifyScreens(env_, context_, startup_.store, dialogs_, lookups, approvals,
                                              startup_.data, offLine_, modifications);
    commands.Register(TSaleCommand::PayModify,
                      std::make_unique<TPayModifyCommand>(context_, startup_.data, dialogs_, payModifyScreens,
                                                          voidReceipt, printSide_));

    TOrderTableScreen orderTables(env_, startup_.data, startup_.store, printSide_, ticketJobs_, dialogs_,
                                  static_cast<TLoginLaunchers&>(*this), close, uploader, shutdown, voidScreen,
                                  voidFollowUp);
    TServerDiscountWorkArea discountWorkArea(startup_.data);
    TWaitBills waits(context_, startup_.store, dialogs_, heldBills_, discountWorkArea);
    TProgramWaitList waitList(env_, heldBills_, dialogs_);
    TProgramSkiSchool skiSchool(env_, context_, startup_.store, startup_.data, dialogs_);
    // One button carries three commands. The ski school command gets the command set itself, so it
    // can press other commands.
    commands.Register(TSaleCommand::OrderTable,
                      std::make_unique<TOrderTableButton>(
                          std::make_unique<TOrderTableCommand>(context_, dialogs_, tables, kitchen, orderTables, services),
                          std::make_unique<TWaitCommand>(waits, waitList, services, [] { return GetSysTime(); }),
                          std::make_unique<TSkiSchoolCommand>(context_, dialogs_, skiSchool, commands)));
    // Points at a stack object, so it is valid only during pos::RunSaleScreen. It is reset to null
    // afterwards, so CloseOrderTable does nothing outside the sale screen.
    orderTableScreen_ = &orderTables;

    // A server back (or a standby that took over from a lost primary) takes
    // the terminal back on line within ten seconds, its queue uploaded.
    TOnLineReturn onLineReturn(startup_.data, offLine_);
    TSaleScreenDeps deps(env_, context_, dialogs_, startup_.store, startup_.data, services, commands,
                         ticketPrinting_, onLineReturn);
    deps.printer1 = startup_.devices.printer1.type;
    deps.version = GetVersion();
    deps.messageListener = startup_.devices.messageListener;
    // The waiters' hand-held orders go to the kitchen from table outlets.
    THandheldOrders handheldOrders(context_, startup_.data, printSide_, ticketJobs_, dialogs_,
                                   [] { return GetSysTime(); });
    // Checked on every tick: hand-held orders are ticked only while the outlet is a table outlet,
    // with the blocked flag passed on.
    deps.everySecond.push_back([this, &handheldOrders](bool aBlocked) {
        if (IsTableOutlet(context_, startup_.store)) handheldOrders.Tick(aBlocked);
    });
    // Blocks until the sale screen ends.
    pos::RunSaleScreen(deps);
    orderTableScreen_ = nullptr;
}

// The cashier hears at once when cards cannot be approved the usual way;
// the loader's own words go to the day log for the IT team.
void TTerminalProgram::reportApprovalProblems(const TTerminalApprovalSetup& aApprovals)
{
    // The driver detail is logged only when non-empty, and each problem gets its own error box.
    if (!aApprovals.DriverDetail().empty()) WriteLogFile(context_, "ICI010-LoadApprovalDriver", aApprovals.DriverDetail());
    for (const std::string& problem : aApprovals.Problems()) dialogs_.ErrBox(problem, true);
}

void TTerminalProgram::ClearDCModule()
{
    TLookups lookups(startup_.data, startup_.store);
    // The result is ignored here, unlike the sale services' version that returns it.
    lookups.ClearDCModule();
}

// Runs the command through the shell, detached.
bool TTerminalProgram::RunPowerOff(const std::string& aCommand) { return RunPowerOffCommand(aCommand); }

// ---------------------------------------------------------------- the off-line policy

std::optional<bool> TTerminalProgram::OutletSellsOffLine() { return startup_.OutletSellsOffLine(); }

// Passed through from the start-up.
std::string TTerminalProgram::OutletName() { return startup_.OutletName(); }

bool TTerminalProgram::Shutdown()
{
    // An unattended run has nobody to ask whether to shut down.
    const bool ask = options_.exitAt == TExitAt::Never;
    // KeepRunning returns false. Any other answer sets shutDown_ and calls endNow, which ends the
    // process, so the call does not return then.
    if (startup_.Shutdown(ask) == TShutdownAction::KeepRunning) return false;
    shutDown_ = true;
    endNow();
}

// The server was lost: a table screen that is shown says so and closes
// without a table.
void TTerminalProgram::CloseOrderTable()
{
    // Null outside the sale screen, when there is nothing to close.
    if (orderTableScreen_) orderTableScreen_->CloseWhenOffLine();
}

void TTerminalProgram::endNow()
{
    // std::exit does not unwind the stack, so the automatic objects of RunSaleScreen are never
    // destroyed. The devices are finished here and every C stream is flushed first.
    if (devices_) devices_->DeviceFinish();
    std::fflush(nullptr);
    std::exit(0);
}

// ---------------------------------------------------------------- the login's side

// The set-up panel saved new devices into "POS.ini": the old ones close and
// the new ones open from the file.
void TTerminalProgram::restartDevices()
{
    // The old devices are finished before the start-up rereads the device settings. New ones are
    // then created and initialised, and ticket recovery is not repeated.
    if (devices_) devices_->DeviceFinish();
    startup_.ReloadDevices();
    createDevices();
    DeviceInit();
}

TPrinters TTerminalProgram::PrintSide::Printers() const
{
    // Whether printers 1 and 2 are in use, read from the current device config.
    const TDeviceConfig& devices = program_.startup_.devices;
    return {devices.printer1.inUse(), devices.printer2.inUse()};
}

void TTerminalProgram::PrintSide::PrintReceipt(int aPrinterNo, const std::string& aText, bool aGuestPaper, Done aDone)
{
    // With no devices the callback is called at once with false, so a caller always gets its
    // answer.
    if (!program_.devices_) return aDone(false);
    TDevices& devices = *program_.devices_;
    // Printer number 1 goes to printer 1 and any other number to printer 2 (3 goes to printer 2).
    // Guest paper prints as a receipt, anything else as a report.
    if (aPrinterNo == 1) aGuestPaper ? devices.PrintReceipt1(aText, std::move(aDone)) : devices.PrintReport1(aText, std::move(aDone));
    else aGuestPaper ? devices.PrintReceipt2(aText, std::move(aDone)) : devices.PrintReport2(aText, std::move(aDone));
}

void TTerminalProgram::PrintSide::PrintTickets(Done aDone)
{
    if (!program_.devices_) return aDone(false);
    // Ticket 0 is asked for, as recoverTickets does.
    program_.devices_->PrintTicket(0, std::move(aDone));
}

void TTerminalProgram::PrintSide::OpenCashDrawer(Done aDone)
{
    if (!program_.devices_) return aDone(false);
    program_.devices_->OpenCashDrawer(std::move(aDone));
}

void TTerminalProgram::PrintSide::PrintEasyCheck(const TEasyCheckSlip& aSlip)
{
    // With no devices the easy-check slip is skipped; there is no callback to answer.
    if (program_.devices_) program_.devices_->PrintEasyCheck(aSlip);
}

void TTerminalProgram::LoginSide::RestartDevices() { program_.restartDevices(); }

bool TTerminalProgram::LoginSide::Shutdown()
{
    // Always asks; true unless the cashier chose to keep running.
    return program_.Shutdown(true) != TShutdownAction::KeepRunning;
}

// ---------------------------------------------------------------- the sale commands' services

TShutdownAction TTerminalProgram::Shutdown(bool aAskShutdown)
{
    // Only sets shutDown_ so Run returns 0. Unlike the parameterless Shutdown, it leaves the
    // process running.
    const TShutdownAction action = startup_.Shutdown(aAskShutdown);
    if (action != TShutdownAction::KeepRunning) shutDown_ = true;
    return action;
}

bool TTerminalProgram::Login(bool aCanClose)
{
    // A login model is built per call over the shared login guard and loginSide_, which restarts
    // devices or shuts down.
    TLoginModel model(context_, dialogs_, startup_.store, startup_.data, startup_.devices, loginGuard_, loginSide_);
    return pos::Login(env_, model, aCanClose, QApplication::activeModalWidget());
}

bool TTerminalProgram::CheckAdmin()
{
    TAdminCheckModel check(context_, dialogs_, startup_.store, loginGuard_);
    // The admin check shares the login guard with the login.
    return AdminCheck(env_, check, QApplication::activeModalWidget());
}

void TTerminalProgram::DownloadData(bool aDownOnOffLine, bool aSaveSamFile, bool aHideForm)
{
    runDownload(aDownOnOffLine, aSaveSamFile, aHideForm);
}

TDownloadResult TTerminalProgram::runDownload(bool aDownOnOffLine, bool aSaveSamFile, bool aHideForm)
{
    TDataDownload download(startup_.data, startup_.store);
    // The two flags steer the download; aHideForm goes to the download screen.
    download.isDownOnOffLine = aDownOnOffLine;
    download.isSaveSamFile = aSaveSamFile;
    return pos::DownloadData(env_, download, aHideForm);
}

void TTerminalProgram::RaiseTerminal()
{
    // The sale screen when it is open, else whatever screen is in front.
    QWidget* front = nullptr;
    // Among the visible top-level windows, the sale window (matched by its title) wins at once.
    // Otherwise the active modal widget is taken if it is in the list.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) continue;
        if (w->windowTitle() == QStringLiteral("판매")) {
            front = w;
            break;
        }
        if (w == QApplication::activeModalWidget()) front = w;
    }
    // Fallbacks in order: the active modal widget, then the splash; with neither there is nothing
    // to raise.
    if (!front) front = QApplication::activeModalWidget();
    if (!front && splash_) front = splash_.get();
    if (!front) return;
    // showNormal undoes a minimise before the window is raised and activated.
    front->showNormal();
    front->raise();
    front->activateWindow();
}

bool RunPowerOffCommand(const std::string& aCommand)
{
    // The whole command goes to /bin/sh -c as one argument. The result only says whether the
    // process started, not how the command ended.
    return QProcess::startDetached(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QString::fromStdString(aCommand)});
}

}  // namespace pos
