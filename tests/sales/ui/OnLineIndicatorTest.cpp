// The on-line indicator of the sale screen follows the data module, with a
// real server behind a loopback proxy that the test cuts and restores (the
// shared server is never stopped).

#include "TestOffLinePolicy.h"
#include "LoopbackProxy.h"
#include "PgTestDatabase.h"
#include "QtApp.h"
#include "RecordingSaleServices.h"
#include "SaleFixture.h"
#include "TempDir.h"

#include "controls/ZoPosButton.h"
#include "core/IniFile.h"
#include "db/Catalogue.h"
#include "db/DataModule.h"
#include "db/DbPassword.h"
#include "devices/TicketProgress.h"
#include "sales/ui/TfrmSale.h"
#include "sync/OffLineQueue.h"
#include "sync/OnLineReturn.h"

#include <QLabel>

namespace pos::test {
namespace {

TEST(OnLineIndicator, FollowsTheConnectionThroughTheDataModule)
{
    App();
    PgTestDatabase db;
    // The data module reaches the database only through this proxy, so cutting the proxy looks
    // like a lost link while the shared server keeps running.
    LoopbackProxy proxy(db.host(), db.port());
    TempDir dir;
    TTerminalContext ctx;
    // The trailing slash is needed because file names are appended to the folder as they are.
    ctx.gsFolder = dir.path().string() + "/";
    ctx.gsServerIP = "127.0.0.1";
    ctx.gsServerDB = db.name();
    ctx.gsMasterUpjangCode = ctx.gsUpjangCode = "3101";
    ctx.gsMasterPosNo = ctx.gsPosNo = "01";
    ctx.gsSaleDate = "20261209";
    IniFile posIp;
    // The port written is the proxy's, not the database's, so every connection the data module
    // opens goes through the proxy.
    posIp.writeInteger("MAIN", "Port", proxy.port());
    posIp.writeString("MAIN", "SSLRootCert", db.sslRootCert());
    ASSERT_TRUE(posIp.save(dir / "POSIP.ini"));
    ASSERT_TRUE(WriteDBPassword(dir / "ZoUpdate.ini", db.password()));
    TSqlCatalogue catalogue;
    // One statement named TEST-Ping, which ping below runs by that name.
    catalogue.LoadFromText("[TEST-Ping]\r\nSELECT 1\r\n");
    ScriptedDialogService dialogs;
    test::TestOffLinePolicy offLinePolicy;
    TfrmData data(ctx, catalogue, dialogs, offLinePolicy);
    ASSERT_TRUE(data.DataModuleCreate(db.user()));
    ASSERT_TRUE(data.ConnectDB(false, false));

    TNoMasterServer storeServer;
    TMasterStore store(ctx, dialogs, storeServer);
    RecordingSaleServices services(ctx);
    TSaleCommandSet commands;
    TScreenEnv env;
    env.context = &ctx;
    TTicketPrintingModel ticketPrinting;
    TOffLineStore offLineStore(ctx, dialogs);
    TOnLineReturn onLineReturn(data, offLineStore);
    TSaleScreenDeps deps{env, ctx, dialogs, store, data, services, commands, ticketPrinting, onLineReturn};
    TfrmSale screen(deps);
    std::vector<bool> signalled;
    // Each change is recorded with its value, true meaning off line.
    QObject::connect(&screen, &TfrmSale::onLineChanged, [&](bool aOffLine) { signalled.push_back(aOffLine); });
    EXPECT_EQ(screen.lblOffLine->text(), "On Line");
    EXPECT_EQ(screen.btnOnLine->CurrentCaption(), "OffLine");

    const auto ping = [&data] {
        data.qryQuery.SetSQL("TEST-Ping");
        if (data.qryQuery.Open()) return true;
        // The failure reaches the data module only through ReadFailed; that call is what switches
        // the terminal off line and raises the signal checked below.
        data.ReadFailed(data.qryQuery.Error());
        return false;
    };
    ASSERT_TRUE(ping());

    // The cable is pulled: the next statement finds the connection lost.
    proxy.Cut();
    EXPECT_FALSE(ping());
    EXPECT_TRUE(ctx.gbOffLine);
    // The signal and gbOffLine change at once, inside the failed call.
    EXPECT_EQ(signalled, std::vector<bool>{true});
    // The screen shows it once the event loop has run (a posted message).
    EXPECT_EQ(screen.lblOffLine->text(), "On Line");
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen.lblOffLine->text() == "Off Line"; }));
    EXPECT_EQ(screen.btnOnLine->CurrentCaption(), "OnLine");

    proxy.Restore();
    // Reconnecting after the proxy is restored raises the signal again, now with false, and turns
    // the label back.
    ASSERT_TRUE(data.ConnectDB(false, true));
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen.lblOffLine->text() == "On Line"; }));
    EXPECT_EQ(signalled, (std::vector<bool>{true, false}));
    EXPECT_TRUE(ping());
}

// This test needs no database: the screen is destroyed before the data module changes state.
TEST(OnLineIndicator, ScreenLetsGoOfTheDataModule)
{
    App();
    TTerminalContext ctx;
    TSqlCatalogue catalogue;
    ScriptedDialogService dialogs;
    test::TestOffLinePolicy offLinePolicy;
    TfrmData data(ctx, catalogue, dialogs, offLinePolicy);
    TNoMasterServer storeServer;
    TMasterStore store(ctx, dialogs, storeServer);
    RecordingSaleServices services(ctx);
    TSaleCommandSet commands;
    TScreenEnv env;
    TTicketPrintingModel ticketPrinting;
    TOffLineStore offLineStore(ctx, dialogs);
    TOnLineReturn onLineReturn(data, offLineStore);
    TSaleScreenDeps deps{env, ctx, dialogs, store, data, services, commands, ticketPrinting, onLineReturn};
    {
        // The inner block ends the screen's life while data stays alive.
        TfrmSale screen(deps);
    }
    // A screen that is gone is no longer told (it would crash if it were).
    data.SetOffLine();
    data.SetOnLine();
    // The test passes simply by returning from the two calls above.
    SUCCEED();
}

}  // namespace
}  // namespace pos::test
