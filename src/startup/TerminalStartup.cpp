/*
 * Runs the terminal's start-up in two phases and its shut-down, with TStartupSteps doing the
 * screen and device work. Create reads the catalogue and the ini files into context_, devices and
 * serialPorts, creates the data module, connects it, follows the server's clock and loads the
 * queues. Activate, run after it, reads outlets, cashiers and common codes into store, then logs
 * in, downloads, checks for a test database and uploads before the sale screen. Shutdown signs the
 * cashier off and decides how the program ends. The outlet queries read the store, or a separate
 * mirror read while the store's list is incomplete.
 */
#include "startup/TerminalStartup.h"

#include "core/DateHelpers.h"
#include "core/Environment.h"
#include "core/IniFile.h"
#include "core/TextHelpers.h"
#include "db/DayLog.h"
#include "db/DbQuery.h"
#include "db/DbWork.h"
#include "sync/MasterServer.h"
#include "login/Password.h"

#include <cstdlib>

namespace pos {
namespace {

// The last known offset of the server's clock (seconds, server minus this
// computer), for a start without the server.
constexpr const char* kClockFile = "POSClock.ini";

}  // namespace

// Members start in declaration order (catalogue, devices, serialPorts, data, masterServer, store),
// so data gets a catalogue that already exists, masterServer wraps data and store wraps
// masterServer. They use aContext and aDialogs, because context_ and dialogs_ are declared later
// and not yet bound.
TTerminalStartup::TTerminalStartup(TTerminalContext& aContext, DialogService& aDialogs, TOffLinePolicy& aPolicy,
                                   TStartupSteps& aSteps)
    : data(aContext, catalogue, aDialogs, aPolicy),
      masterServer(data),
      store(aContext, aDialogs, masterServer),
      context_(aContext),
      dialogs_(aDialogs),
      steps_(aSteps)
{
    // Only a password hash reaches "Cashier.dat" or comes back from it.
    InstallCashierPasswordHooks(store);
}

bool TTerminalStartup::Create(const std::filesystem::path& aFolder, const std::string& aDbUser)
{
    // Set before anything else here reads a date.
    UseResortTimeZone();
    dbUser_ = aDbUser;
    context_.gsFolder = aFolder.string();
    // gsFolder always ends in '/': "C:/pos" becomes "C:/pos/", and an empty folder becomes "/".
    if (context_.gsFolder.empty() || context_.gsFolder.back() != '/') context_.gsFolder += '/';
    std::error_code ec;
    // Failure to create "Log" is ignored through ec; start-up goes on.
    std::filesystem::create_directories(aFolder / "Log", ec);

    // The catalogue comes first because later steps run named statements from it, such as
    // "IZC000-GetSysTime".
    if (!catalogue.ReadSQLList(aFolder / "POSSQL.ini")) {
        dialogs_.ErrBox(kMsgNoCatalogue, true);
        return false;
    }
    // "POS.ini" is loaded once and read both before and after "POSIP.ini".
    const IniFile posIni = IniFile::load(aFolder / "POS.ini");
    ReadIniConfig(posIni, context_, devices);
    ReadIniIP(IniFile::load(aFolder / "POSIP.ini"), context_, devices);
    ReadIniDevice(posIni, context_, devices);
    serialPorts = ReadSerialPortPaths(posIni);
    context_.ReadIniData(aFolder / "POSData.ini");
    powerOffCommand = posIni.readString("CONFIG", "PowerOffCommand");
    // Checked only after all the ini files are read, and before the data module is made.
    if (!HasServerSettings(context_)) {
        dialogs_.ErrBox(kMsgNoServerSettings, true);
        return false;
    }

    // No message here on failure; the program simply ends.
    if (!data.DataModuleCreate(aDbUser)) return false;
    data.ConnectDB(true, true);
    // The result of the connect above is not checked; FollowServerClock tests the connection
    // itself and falls back to the kept offset.
    FollowServerClock();
    context_.gsIP = GetIP();
    steps_.LoadQueues();
    return true;
}

void TTerminalStartup::FollowServerClock()
{
    const std::filesystem::path kept = std::filesystem::path(context_.gsFolder) / kClockFile;
    // The kept offset is applied only when "ServerOffset" has text; with no file or no key the
    // clock offset stays as it was.
    const auto keptOffset = [&kept] {
        const IniFile clock = IniFile::load(kept);
        if (!clock.readString("CLOCK", "ServerOffset").empty())
            SetClockOffset(clock.readInteger("CLOCK", "ServerOffset", 0));
    };
    // Every failure on the way (no connection, a failed query, a stamp without an offset) falls
    // back to the kept offset.
    if (!data.ConnectDB(false, false)) return keptOffset();
    TDbQuery& qry = data.qryQuery;
    qry.SetSQL("IZC000-GetSysTime");
    if (!qry.Open()) {
        data.ReadFailed(qry.Error());
        return keptOffset();
    }
    // An empty result set gives an empty stamp, which is passed to ClockOffsetTo like any other.
    const std::string stamp = qry.Eof() ? std::string() : qry.AsString(0);
    qry.Close();
    const auto offset = ClockOffsetTo(stamp);
    if (!offset) return keptOffset();
    SetClockOffset(*offset);
    IniFile clock;
    clock.writeInteger("CLOCK", "ServerOffset", *offset);
    std::string error;
    // A failed save is only logged; the new offset is already in use.
    if (!clock.save(kept, &error)) WriteLogFile(context_, "IZC000-GetSysTime", error);
}

void TTerminalStartup::ReloadDevices()
{
    // Only the device part of "POS.ini" and the port paths are read again; the configuration and
    // the addresses keep their start-up values.
    const IniFile posIni = IniFile::load(std::filesystem::path(context_.gsFolder) / "POS.ini");
    ReadIniDevice(posIni, context_, devices);
    serialPorts = ReadSerialPortPaths(posIni);
}

std::optional<TUpjangData> TTerminalStartup::ownOutletRecord() const
{
    // The record whose code matches gsMasterUpjangCode; with no match the first record; nullopt
    // only for an empty list. For example, codes {"A", "B"} with own code "C" give "A".
    const auto ownOutlet = [this](const std::vector<TUpjangData>& aList) -> std::optional<TUpjangData> {
        for (const TUpjangData& u : aList)
            if (u.UpjangCode == context_.gsMasterUpjangCode) return u;
        if (aList.empty()) return std::nullopt;
        return aList.front();
    };
    if (store.UpjangRecordsComplete()) return ownOutlet(store.glUpjangData);
    // Read on its own: the store's list stays as the start-up read it.
    TNoMasterServer noServer;
    // A temporary store without a server reads only the mirror file, leaving store untouched.
    TMasterStore mirror(context_, dialogs_, noServer);
    if (!mirror.LoadMirrorFile(TMirrorKind::Upjang)) return std::nullopt;
    return ownOutlet(mirror.glUpjangData);
}

std::optional<bool> TTerminalStartup::OutletSellsOffLine() const
{
    const std::optional<TUpjangData> own = ownOutletRecord();
    return own ? std::optional<bool>(own->OffLineYN) : std::nullopt;
}

std::string TTerminalStartup::OutletName() const
{
    const std::optional<TUpjangData> own = ownOutletRecord();
    return own ? own->UpjangName : std::string();
}

bool TTerminalStartup::IsTestDatabase() const
{
    // Only the value "T" counts; any other value, empty included, means the real database.
    return store.GetCommonData(context_.gsCommonDBUser, UpperAscii(dbUser_), 3) == "T";
}

bool TTerminalStartup::Activate()
{
    store.ReadUpjangData(true);
    // Without any outlet the start-up ends here, before cashiers, common codes or login.
    if (store.glUpjangData.empty()) {
        dialogs_.ErrBox(kMsgNoUpjang, true);
        return false;
    }
    store.ReadCashierData(true);
    store.ReadCommonData(true);
    // The sale date is today's system date until later steps change it.
    context_.gsSaleDate = GetSysDate(0);
    steps_.DeviceInit();
    // A false login ends start-up before anything is downloaded.
    if (!steps_.Login()) return false;
    steps_.DownloadData();
    // The test-database check comes before the upload: queued sales of the
    // real resort must never be sent into a test database (and so leave the
    // queue); they wait for the real server.
    context_.gbTestMode = IsTestDatabase();
    if (context_.gbTestMode)
        dialogs_.ErrBox(kMsgTestDatabase, true);
    else
        steps_.UploadData(false);
    steps_.RunSaleScreen();
    return true;
}

void TTerminalStartup::signOff()
{
    // Signing off is skipped silently without a connection or when any of the four context values
    // is empty, as before a login.
    if (!data.ConnectDB(false, false)) return;
    if (context_.gsToday.empty() || context_.gsMasterUpjangCode.empty() || context_.gsMasterPosNo.empty() ||
        context_.gsCashier.empty())
        return;
    TDbWork transaction(data);
    if (!transaction.Active()) return;  // already reported by the data module
    TDbQuery& qry = data.qryQuery;
    qry.SetSQL("IAH010-SaveLoginInfo-4");
    qry.SetParam(0, context_.gsToday);
    qry.SetParam(1, context_.gsMasterUpjangCode);
    qry.SetParam(2, context_.gsMasterPosNo);
    qry.SetParam(3, context_.gsCashier);
    qry.SetParam(4, std::string("E"));
    qry.SetParam(5, std::string("0"));
    qry.SetParam(6, context_.gsIP);
    if (!qry.ExecSQL()) {
        // On failure the transaction reports the error and nothing is committed.
        transaction.Fail(qry.Error());
        return;
    }
    transaction.Commit();  // a failure is logged there; the shut-down goes on
}

TShutdownAction TTerminalStartup::Shutdown(bool aAskShutdown)
{
    // The discount work area is cleared and the cashier signed off before the question is asked,
    // so both happen whichever way the program ends.
    steps_.ClearDCModule();
    signOff();
    const TShutdownAction action =
        DecideShutdown(context_, aAskShutdown, [this](const char* aText) { return dialogs_.AskBox(aText); });
    // The command runs only for PowerOff and only when "POS.ini" names one; the result of
    // RunPowerOff is not checked.
    if (action == TShutdownAction::PowerOff && !powerOffCommand.empty()) steps_.RunPowerOff(powerOffCommand);
    return action;
}

}  // namespace pos
