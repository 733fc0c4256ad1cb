/*
 * Checks how terminal settings pass between the ini file and the program: printer kinds read from
 * type text, device sections with their defaults, a save followed by a re-read, the approval
 * driver's path, the shutdown decision, and the server and message listener addresses. Tests build
 * an IniFile from text, or load one written to a temporary folder. They pass it to ReadIniConfig,
 * then ReadIniDevice or ReadIniIP, and check the TTerminalContext and TDeviceConfig these fill.
 * SaveIniConfig writes both structures back to the file. The test expects the written file to read
 * back to the same values and to keep keys it does not own.
 */
#include "TempDir.h"
#include "core/FileIO.h"
#include "core/IniFile.h"
#include "core/TerminalConfig.h"
#include "core/TerminalContext.h"

#include <gtest/gtest.h>

namespace pos {
namespace {

TEST(TerminalConfigTest, PrinterKindIsTheTypeTextsBeginning)
{
    // Each case holds the type text, the printer number (1 or 2) and the kind expected for that
    // pair.
    struct Case {
        const char* text;
        int printer;
        TPrinterType type;
    } cases[] = {
        {"TSP600-KOR", 1, TPrinterType::ptTSP600}, {"tsp600", 1, TPrinterType::ptNone},
        {"TSP800", 1, TPrinterType::ptTSP800},     {"TSP800", 2, TPrinterType::ptNone},
        {"BOCA-46", 1, TPrinterType::ptBoca},      {"FLOTEC", 1, TPrinterType::ptFlotec},
        {"SRP350", 2, TPrinterType::ptSRP350},     {"SRP350", 1, TPrinterType::ptNone},
        {"EasyCheck", 2, TPrinterType::ptEasyCheck}, {"N", 1, TPrinterType::ptNone},
    };
    // The cases show that a kind is matched at the start of the text ("TSP600-KOR", "BOCA-46") and
    // with case ("tsp600" gives none). A kind also depends on the printer: TSP800 only for printer
    // 1, SRP350 and EasyCheck only for printer 2.
    for (const Case& c : cases) EXPECT_EQ(PrinterTypeFromText(c.text, c.printer), c.type) << c.text << " " << c.printer;
}

TEST(TerminalConfigTest, ReadsDevicesWithTheirFallbacks)
{
    // There is no [Printer1] section, so printer 1's type comes from the DEVICE key and its port
    // defaults to 1. There is no [LineDisplay] section, so the line display stays disabled on port
    // 4.
    const IniFile ini = IniFile::fromText(
        "[POS]\nUpjangCode=3101\nPosNo=02\n"
        "[DEVICE]\nPrinter1=TSP700\nCashDrawer=Y\n"
        "[Printer2]\nType=SRP350\nPort=5\nRate=19200\n"
        "[SignPad]\nType=COM\nPort=3\n");
    TTerminalContext ctx;
    TDeviceConfig devices;
    ReadIniConfig(ini, ctx, devices);
    ReadIniDevice(ini, ctx, devices);
    EXPECT_EQ(ctx.gsMasterUpjangCode, "3101");
    EXPECT_EQ(ctx.gsMasterPosNo, "02");
    EXPECT_EQ(devices.printer1.type, TPrinterType::ptTSP700);  // "Type" missing: the DEVICE key
    EXPECT_EQ(devices.printer1.port, 1);
    EXPECT_EQ(devices.printer2.type, TPrinterType::ptSRP350);
    EXPECT_EQ(devices.printer2.port, 5);
    EXPECT_EQ(devices.printer2.rate, 19200);
    EXPECT_TRUE(devices.cashDrawer);
    EXPECT_FALSE(devices.lineDisplay.enabled);
    EXPECT_EQ(devices.lineDisplay.port, 4);
    // A SignPad type of COM leaves gbSignPadType false, and USB sets it. The port is read as given
    // unless the type is "N".
    EXPECT_FALSE(ctx.gbSignPadType);
    EXPECT_EQ(ctx.giSignPadPort, 3);

    // The same ctx is read again. Type N zeroes the port even though the section says Port=3.
    ReadIniDevice(IniFile::fromText("[SignPad]\nType=N\nPort=3\n"), ctx, devices);
    EXPECT_EQ(ctx.giSignPadPort, 0);  // "N" forces port 0
    ReadIniDevice(IniFile::fromText("[SignPad]\nType=USB\n"), ctx, devices);
    EXPECT_TRUE(ctx.gbSignPadType);
}

TEST(TerminalConfigTest, SetupWrittenAndReadBackGivesTheSameDevices)
{
    test::TempDir dir;
    const auto path = dir / "POS.ini";
    // A CRLF file with an unrelated CONFIG key, used to check that the save keeps keys it does not
    // write.
    ASSERT_TRUE(WriteFileAtomically(path, "[POS]\r\nUpjangCode=3101\r\n[DEVICE]\r\nPrinter1=TSP700\r\nCashDrawer=Y\r\n"
                                          "[CONFIG]\r\nTicketMargin=3\r\n"));
    TTerminalContext ctx;
    TDeviceConfig devices;
    ReadIniConfig(IniFile::load(path), ctx, devices);
    ReadIniDevice(IniFile::load(path), ctx, devices);
    ctx.gsMasterPosNo = "07";
    // Printer 2 is reset to its defaults and given only type text. The re-read derives ptEasyCheck
    // from that text, because this is printer 2.
    devices.printer2 = {};
    devices.printer2.typeText = "EasyCheck";
    devices.printer2.port = 6;
    devices.lineDisplay.enabled = true;
    devices.lineDisplay.port = 8;
    ctx.giSignPadPort = 9;
    ASSERT_TRUE(SaveIniConfig(path, ctx, devices));

    const IniFile saved = IniFile::load(path);
    // After the save, the DEVICE keys of all three devices read "N", and each device is described
    // in its own section. The line display's type is written as Crossbow and the sign pad's as
    // COM.
    for (const char* key : {"Printer1", "Printer2", "LineDisplay"}) EXPECT_EQ(saved.readString("DEVICE", key), "N");
    EXPECT_EQ(saved.readString("LineDisplay", "Type"), "Crossbow");
    EXPECT_EQ(saved.readString("SignPad", "Type"), "COM");
    EXPECT_EQ(saved.readInteger("CONFIG", "TicketMargin", 0), 3);  // other keys are kept

    TTerminalContext again;
    TDeviceConfig reread;
    ReadIniConfig(saved, again, reread);
    ReadIniDevice(saved, again, reread);
    EXPECT_EQ(again.gsMasterUpjangCode, "3101");
    EXPECT_EQ(again.gsMasterPosNo, "07");
    EXPECT_EQ(reread.printer1.type, TPrinterType::ptTSP700);
    EXPECT_EQ(reread.printer2.type, TPrinterType::ptEasyCheck);
    EXPECT_EQ(reread.printer2.port, 6);
    EXPECT_TRUE(reread.lineDisplay.enabled);
    EXPECT_EQ(reread.lineDisplay.port, 8);
    EXPECT_TRUE(reread.cashDrawer);
    EXPECT_EQ(again.giSignPadPort, 9);
}

TEST(TerminalConfigTest, ApprovalDriverIsTakenFromTheProgramFolderUnlessAbsolute)
{
    struct Case {
        const char* ini;
        const char* path;
    } cases[] = {
        {"[POS]\nUpjangCode=3101\n", "/opt/pos/CardDrv.so"},  // no key: the default beside the program
        {"[CONFIG]\nApprovalDriver=\n", "/opt/pos/CardDrv.so"},
        {"[config]\napprovaldriver=drivers/libSim.so\n", "/opt/pos/drivers/libSim.so"},
        {"[CONFIG]\nApprovalDriver=/usr/lib/pos/libKicc.so\n", "/usr/lib/pos/libKicc.so"},
    };
    // With the program folder "/opt/pos/", a missing or empty ApprovalDriver key gives CardDrv.so
    // beside the program. Section and key names match without regard to case, a relative value is
    // joined to the folder, and an absolute value is kept as it is.
    for (const Case& c : cases) {
        TTerminalContext ctx;
        TDeviceConfig devices;
        ReadIniConfig(IniFile::fromText(c.ini), ctx, devices);
        EXPECT_EQ(ApprovalDriverPath(devices, "/opt/pos/"), std::filesystem::path(c.path)) << c.ini;
    }
}

TEST(TerminalConfigTest, ShutdownPowersOffOnlyUpToPosNinety)
{
    // Fields: the POS number, debug mode, whether to ask, the answer the callback gives, the
    // action expected and how many times the question is asked.
    struct Case {
        const char* posNo;
        bool debug, ask, answer;
        TShutdownAction expected;
        int asked;
    } cases[] = {
        {"90", false, false, false, TShutdownAction::PowerOff, 0},
        {"01", false, true, true, TShutdownAction::PowerOff, 1},
        {"01", false, true, false, TShutdownAction::KeepRunning, 1},
        {"91", false, true, true, TShutdownAction::EndProgram, 0},
        {"05", true, true, true, TShutdownAction::EndProgram, 0},
    };
    // POS 90 without asking powers off. POS 01 asks once and follows the answer. POS 91, above 90,
    // ends the program without asking, and so does debug mode even at POS 05.
    for (const Case& c : cases) {
        TTerminalContext ctx;
        ctx.gsMasterPosNo = c.posNo;
        ctx.gbDebugMode = c.debug;
        int asked = 0;
        // The callback checks the question's text, counts each call and returns the case's answer.
        const auto action = DecideShutdown(ctx, c.ask, [&](const char* text) {
            EXPECT_STREQ(text, "시스템을 종료하시겠습니까?");
            ++asked;
            return c.answer;
        });
        EXPECT_EQ(action, c.expected) << c.posNo;
        EXPECT_EQ(asked, c.asked) << c.posNo;
    }
}

TEST(TerminalConfigTest, ServerAddressesAndMissingSettings)
{
    TTerminalContext ctx;
    TDeviceConfig devices;
    // [MAIN] has no Host key, so the server settings are incomplete even though the card and
    // kitchen hosts are read.
    ReadIniIP(IniFile::fromText("[MAIN]\nServerDB=pos\n[CARD]\nHost=127.0.0.1\nPort=9100\n[Kitchen]\nHost=10.0.0.9\nPort=9100\n"),
              ctx, devices);
    EXPECT_FALSE(HasServerSettings(ctx));  // "Host" missing
    EXPECT_EQ(ctx.gsCardIP, "127.0.0.1");
    EXPECT_EQ(ctx.giCardPort, 9100);
    EXPECT_EQ(devices.kitchenHost, "10.0.0.9");
    // Setting the server IP alone is enough for HasServerSettings.
    ctx.gsServerIP = "127.0.0.1";
    EXPECT_TRUE(HasServerSettings(ctx));
    // No [Message]: no listener, and nobody to take a message from.
    EXPECT_EQ(devices.messageListener.host, "");
    EXPECT_EQ(devices.messageListener.port, 6001);
    EXPECT_TRUE(devices.messageListener.peers.empty());
}

TEST(TerminalConfigTest, TheMessageListenersAddressAndPeers)
{
    TTerminalContext ctx;
    TDeviceConfig devices;
    // The Peers value is split at commas, spaces around entries are trimmed, and empty entries are
    // dropped.
    ReadIniIP(IniFile::fromText("[Message]\nHost=10.1.2.3\nPort=6101\nPeers= 10.1.0.5 ,10.1.0.6,,\n"), ctx, devices);
    EXPECT_EQ(devices.messageListener.host, "10.1.2.3");
    EXPECT_EQ(devices.messageListener.port, 6101);
    EXPECT_EQ(devices.messageListener.peers, (std::vector<std::string>{"10.1.0.5", "10.1.0.6"}));
}

}  // namespace
}  // namespace pos
