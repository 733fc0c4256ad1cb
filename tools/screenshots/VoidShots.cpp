// The void screen ("VOID") over a stored bill of card and cash: the whole
// void as it opens (balanced, the button enabled), and a partial void after
// the card was taken out of the lists and a cash refund typed. The bill is
// made by hand; nothing is read from or written to a server, and the button
// is never pressed.

#include "Shots.h"

#include "core/ScriptedDialogService.h"
#include "core/TerminalContext.h"
#include "db/Catalogue.h"
#include "db/DataModule.h"
#include "db/OffLinePolicy.h"
#include "lookups/Lookups.h"
#include "payment/VoidPayModel.h"
#include "payment/approval/ApprovalChannels.h"
#include "payment/approval/ApprovalClock.h"
#include "payment/approval/ApprovalDriver.h"
#include "payment/approval/ApprovalJournal.h"
#include "payment/approval/CardServerLink.h"
#include "payment/approval/ZoCard.h"
#include "payment/ui/TfrmVoid.h"
#include "store/MasterStore.h"

#include <QApplication>
#include <QTemporaryDir>

#include <memory>

namespace {

using namespace pos;

// Members are built in the order they are declared, which the brace initializers rely on: each one
// uses only members declared above it. Destruction runs in reverse, so the screen goes before the
// model and the model before the engine.
struct VoidScene {
    TTerminalContext context;
    ScriptedDialogService dialogs;
    TNoMasterServer noServer;
    TMasterStore store{context, dialogs, noServer};
    TSqlCatalogue catalogue;
    TSellsOffLinePolicy offLinePolicy;
    TfrmData data{context, catalogue, dialogs, offLinePolicy};
    TLookups lookups{data, store};
    // The journal writes under this temporary folder, which exists before the journal is built and
    // is removed when the scene is destroyed.
    QTemporaryDir folder;
    TTcpCardServerLink link;
    TSteadyApprovalClock clock;
    TZoCard client{link, clock};
    TMissingApprovalDriver noDriver{"no card server in the pictures"};
    TApprovalJournal journal{folder.path().toStdString()};
    TApprovalChannels channels{noDriver, client, journal};
    TVoidDialogQuestions questions{dialogs};
    TVoidEngine engine{context, data, lookups, channels, journal, questions, "T0001"};
    TScreenEnv env;
    // The model and the screen need the bill, so open() creates them after construction.
    std::unique_ptr<TVoidPayModel> model;
    std::unique_ptr<TfrmVoid> screen;

    VoidScene()
    {
        context.gsMasterUpjangCode = context.gsUpjangCode = "3101";
        context.gsMasterUpjangName = context.gsUpjangName = "솔바람 한식당";
        context.gsMasterPosNo = context.gsPosNo = "01";
        context.gsCashier = "1001";
        context.gsCashierName = "김계산";
        context.gsToday = context.gsSaleDate = "20261210";
        TUpjangData outlet;
        outlet.UpjangCode = "3101";
        outlet.PosNo = "01";
        outlet.UpjangName = "솔바람 한식당";
        // The outlet record matches the context's codes, so the store knows this terminal's
        // outlet.
        store.glUpjangData.push_back(outlet);
        // The pay kinds are registered under the context's own pay numbers, the same ones the
        // payments below use as their codes.
        store.AddPayData("현금", context.giPayCash);
        store.AddPayData("신용카드", context.giPayCard);
        store.AddPayData("이지체크", context.giPayEasyCheck);
        env.context = &context;
    }

    // Bill 0007: two lines of 9,000 and 11,000 (or the first only), paid by
    // card 15,000 and cash 5,000.
    void open(bool aPartial)
    {
        TStoredVoidBill bill{context.gsSaleDate, "3101", "01", "0007", {}, {}};
        TVoidLine first, second;
        first.seq = 1, first.amount = Currency(9000);
        second.seq = 2, second.amount = Currency(11000);
        // The whole bill is balanced: 9,000 + 11,000 = 20,000 = 15,000 by card + 5,000 in cash.
        // The partial bill keeps only the 9,000 line against the same 20,000 of payments.
        bill.lines = aPartial ? std::vector<TVoidLine>{first} : std::vector<TVoidLine>{first, second};
        TVoidPayment cash, card;
        cash.payCode = std::to_string(context.giPayCash), cash.seq = 1, cash.amount = Currency(5000);
        card.payCode = std::to_string(context.giPayCard), card.seq = 1, card.amount = Currency(15000);
        card.detail2 = "941012******1234";
        bill.payments = {cash, card};
        model = std::make_unique<TVoidPayModel>(context, store, dialogs, lookups, engine, bill, "");
        screen = std::make_unique<TfrmVoid>(env, *model);
        screen->show();
        screen->activateWindow();
        QApplication::processEvents();
    }
    bool save(const QDir& aDir, const char* aName)
    {
        // The screen is refreshed from the model and events are processed before the grab.
        screen->ShowModel();
        QApplication::processEvents();
        return shots::Save(*screen, aDir, aName);
    }
};

// Each picture gets its own scene in its own block, so the first scene and its temporary folder
// are gone before the second is built.
bool voidShots(const QDir& aDir)
{
    bool ok = true;
    {
        VoidScene s;
        s.open(false);
        s.model->Select(TPayKind::Card);
        ok &= s.save(aDir, "void-whole");
    }
    {
        VoidScene s;
        s.open(true);
        s.model->Select(TPayKind::Card);
        // The order matters: the card is selected, then deleted from its list, then cash is
        // selected before its amount is entered.
        s.model->DeleteClick(TPayKind::Card);
        s.model->Select(TPayKind::Cash);
        s.model->Enter(TPayField::CashAmt);  // the 4,000 proposed
        ok &= s.save(aDir, "void-partial");
    }
    return ok;
}

}  // namespace

// Static gives the registrar internal linkage even outside the unnamed namespace; registration
// runs during static initialization.
static shots::TShotRegistrar reg("void", [](const QDir& dir) { return voidShots(dir); });
