/*
 * Moves the terminal's settings between IniFile objects and the TTerminalContext and TDeviceConfig
 * structures: ReadIniConfig, ReadIniIP and ReadIniDevice fill them from the POS and IP files, and
 * WriteIniConfig and SaveIniConfig write the POS part back. Each printer keeps both its configured
 * type text and the TPrinterType found from that text by prefix, and it is enabled only when the
 * lookup finds a type. Writing sets the "DEVICE" keys to "N", so on the next read each device
 * takes its type from its own section.
 */
#include "core/TerminalConfig.h"

#include <algorithm>

#include "core/IniFile.h"
#include "core/TerminalContext.h"

namespace pos {
namespace {

bool startsWith(std::string_view aText, std::string_view aPrefix)
{
    return aText.substr(0, aPrefix.size()) == aPrefix;
}

// A printer section, or the old key of section "DEVICE" when the section
// says "N".
void readPrinter(const IniFile& aIni, const char* aSection, int aNo, std::int64_t aDefaultPort, TPrinterSetting& aPrinter)
{
    aPrinter.typeText = aIni.readString(aSection, "Type", "N");
    // Example: a Printer1 section without a Type and a DEVICE key Printer1 of "TSP700" give
    // typeText "TSP700"; a section value other than "N" takes precedence.
    if (aPrinter.typeText == "N") aPrinter.typeText = aIni.readString("DEVICE", aSection, "N");
    aPrinter.port = aIni.readInteger(aSection, "Port", aDefaultPort);
    aPrinter.rate = aIni.readInteger(aSection, "Rate", 9600);
    aPrinter.type = PrinterTypeFromText(aPrinter.typeText, aNo);
    // A type text that matches no prefix leaves the printer disabled, even when it is not "N".
    aPrinter.enabled = aPrinter.type != TPrinterType::ptNone;
}

void writeDevice(IniFile& aIni, const char* aSection, const TSerialDevice& aDevice, const std::string& aTypeText)
{
    aIni.writeString(aSection, "Type", aTypeText);
    aIni.writeInteger(aSection, "Port", aDevice.port);
    aIni.writeInteger(aSection, "Rate", aDevice.rate);
}

}  // namespace

TPrinterType PrinterTypeFromText(std::string_view aTypeText, int aPrinterNo)
{
    struct Name {
        const char* prefix;
        TPrinterType type;
    };
    static constexpr Name kFirst[] = {{"TSP600", TPrinterType::ptTSP600}, {"TSP700", TPrinterType::ptTSP700},
                                      {"TSP800", TPrinterType::ptTSP800}, {"BOCA", TPrinterType::ptBoca},
                                      {"FLOTEC", TPrinterType::ptFlotec}};
    static constexpr Name kSecond[] = {{"TSP600", TPrinterType::ptTSP600}, {"TSP700", TPrinterType::ptTSP700},
                                       {"SRP350", TPrinterType::ptSRP350}, {"EasyCheck", TPrinterType::ptEasyCheck}};
    // Matching is a case-sensitive prefix test in table order, and the tables differ by printer
    // number: "BOCA" yields a type only for printer 1, "SRP350" only for any other number.
    if (aPrinterNo == 1) {
        for (const Name& n : kFirst)
            if (startsWith(aTypeText, n.prefix)) return n.type;
    } else {
        for (const Name& n : kSecond)
            if (startsWith(aTypeText, n.prefix)) return n.type;
    }
    return TPrinterType::ptNone;
}

void ReadIniConfig(const IniFile& aPosIni, TTerminalContext& aContext, TDeviceConfig& aDevices)
{
    aContext.gsMasterUpjangCode = aPosIni.readString("POS", "UpjangCode");
    aContext.gsMasterPosNo = aPosIni.readString("POS", "PosNo");
    aDevices.tsp800TopMargin = aPosIni.readInteger("CONFIG", "TSP800TopMargin", 0);
    aDevices.ticketMargin = aPosIni.readInteger("CONFIG", "TicketMargin", 0);
    aDevices.approvalDriver = aPosIni.readString("CONFIG", "ApprovalDriver", kDefaultApprovalDriver);
    // An empty value is replaced by the default as well.
    if (aDevices.approvalDriver.empty()) aDevices.approvalDriver = kDefaultApprovalDriver;
}

std::filesystem::path ApprovalDriverPath(const TDeviceConfig& aDevices, const std::string& aProgramFolder)
{
    const std::filesystem::path driver = aDevices.approvalDriver;
    // A relative driver path is taken under the program folder; an absolute one is used as it is.
    return driver.is_absolute() ? driver : std::filesystem::path(aProgramFolder) / driver;
}

void ReadIniIP(const IniFile& aIpIni, TTerminalContext& aContext, TDeviceConfig& aDevices)
{
    aContext.gsServerDB = aIpIni.readString("MAIN", "ServerDB");
    aContext.gsServerIP = aIpIni.readString("MAIN", "Host");
    aContext.gsCardIP = aIpIni.readString("CARD", "Host");
    aContext.giCardPort = aIpIni.readInteger("CARD", "Port", 0);
    aDevices.kitchenHost = aIpIni.readString("Kitchen", "Host");
    aDevices.kitchenPort = aIpIni.readInteger("Kitchen", "Port", 0);
    TMessageListenerConfig& message = aDevices.messageListener;
    message.host = aIpIni.readString("Message", "Host");
    message.port = aIpIni.readInteger("Message", "Port", 6001);
    message.peers.clear();
    std::string peers = aIpIni.readString("Message", "Peers");
    // Peers is a comma-separated list whose entries are trimmed of spaces, with empty ones
    // dropped: " a, ,b," gives "a" and "b". The loop runs while from is at most the size, so the
    // entry after the last comma is read, and comma is clamped to the size once no comma is left.
    for (std::size_t from = 0; from <= peers.size();) {
        const std::size_t comma = std::min(peers.find(',', from), peers.size());
        std::string peer = peers.substr(from, comma - from);
        peer.erase(0, peer.find_first_not_of(' '));
        peer.erase(peer.find_last_not_of(' ') + 1);
        if (!peer.empty()) message.peers.push_back(std::move(peer));
        from = comma + 1;
    }
}

void ReadIniDevice(const IniFile& aPosIni, TTerminalContext& aContext, TDeviceConfig& aDevices)
{
    readPrinter(aPosIni, "Printer1", 1, 1, aDevices.printer1);
    readPrinter(aPosIni, "Printer2", 2, 2, aDevices.printer2);
    aDevices.cashDrawer = aPosIni.readString("DEVICE", "CashDrawer", "N") == "Y";
    TSerialDevice& display = aDevices.lineDisplay;
    display.typeText = aPosIni.readString("LineDisplay", "Type", "N");
    display.enabled = display.typeText != "N";
    display.port = aPosIni.readInteger("LineDisplay", "Port", 4);
    display.rate = aPosIni.readInteger("LineDisplay", "Rate", 9600);
    aDevices.displayGreeting1 = aPosIni.readString("LineDisplay", "Greeting1");
    aDevices.displayGreeting2 = aPosIni.readString("LineDisplay", "Greeting2");
    const std::string signPad = aPosIni.readString("SignPad", "Type", "N");
    // The USB flag is set only for type "USB"; the port is read for any type but "N", which forces
    // 0.
    aContext.gbSignPadType = signPad == "USB";
    aContext.giSignPadPort = signPad == "N" ? 0 : aPosIni.readInteger("SignPad", "Port", 0);
}

bool HasServerSettings(const TTerminalContext& aContext)
{
    return !aContext.gsServerDB.empty() && !aContext.gsServerIP.empty();
}

void WriteIniConfig(IniFile& aPosIni, const TTerminalContext& aContext, const TDeviceConfig& aDevices)
{
    aPosIni.writeString("POS", "UpjangCode", aContext.gsMasterUpjangCode);
    aPosIni.writeString("POS", "PosNo", aContext.gsMasterPosNo);
    for (const char* key : {"Printer1", "Printer2", "LineDisplay"}) aPosIni.writeString("DEVICE", key, "N");
    writeDevice(aPosIni, "Printer1", aDevices.printer1, aDevices.printer1.typeText);
    writeDevice(aPosIni, "Printer2", aDevices.printer2, aDevices.printer2.typeText);
    // The line display is written as "Crossbow" whenever it is enabled, whatever type text was
    // read.
    writeDevice(aPosIni, "LineDisplay", aDevices.lineDisplay, aDevices.lineDisplay.enabled ? "Crossbow" : "N");
    // The sign-pad type is rebuilt from the context: the USB flag first, then port 0 gives "N" and
    // any other port "COM"; ReadIniDevice turns these back into the same flag and port.
    const char* signPad = aContext.gbSignPadType ? "USB" : aContext.giSignPadPort == 0 ? "N" : "COM";
    aPosIni.writeString("SignPad", "Type", signPad);
    aPosIni.writeInteger("SignPad", "Port", aContext.giSignPadPort);
}

bool SaveIniConfig(const std::filesystem::path& aPosIniPath, const TTerminalContext& aContext,
                   const TDeviceConfig& aDevices, std::string* aError)
{
    // Loads the file, writes the settings into it and saves it to the same path, returning the
    // result of save and passing aError on to it.
    IniFile ini = IniFile::load(aPosIniPath);
    WriteIniConfig(ini, aContext, aDevices);
    return ini.save(aPosIniPath, aError);
}

}  // namespace pos
