/*
 * Builds the text and bytes for the two-line customer display, and picks the printer port that
 * kicks the cash drawer. DisplayGreetingOf turns the configured greetings into centred lines.
 * LineDisplayBytes passes each line through DisplayLineText, which falls back to that greeting
 * when the line is empty. The result is converted to CP949 and framed for the display.
 * ChooseDrawerRoute decides only from the configuration and the port-open flags it is given.
 */
#include "devices/CustomerDisplay.h"

#include "core/Codec.h"
#include "core/TextHelpers.h"

namespace pos {

std::string DisplayLineText(std::string_view aUtf8, std::string_view aGreeting)
{
    return CopyStr(aUtf8.empty() ? aGreeting : aUtf8, 1, kDisplayColumns);
}

TDisplayGreeting DisplayGreetingOf(const TDeviceConfig& aDevices)
{
    TDisplayGreeting greeting;
    // With both settings empty the defaults stay. If only one is set, the other is still centred
    // from its empty setting rather than keeping its default.
    if (aDevices.displayGreeting1.empty() && aDevices.displayGreeting2.empty()) return greeting;
    greeting.line1 = StringCenterAlign(aDevices.displayGreeting1, kDisplayColumns, false);
    greeting.line2 = StringCenterAlign(aDevices.displayGreeting2, kDisplayColumns, false);
    return greeting;
}

TDisplayWrites LineDisplayBytes(std::string_view aLine1Utf8, std::string_view aLine2Utf8,
                                const TDisplayGreeting& aGreeting)
{
    return {"\x1bQA" + ToCp949(DisplayLineText(aLine1Utf8, aGreeting.line1)) + "\r",
            "\x1bQB" + ToCp949(DisplayLineText(aLine2Utf8, aGreeting.line2)) + "\r"};
}

TDrawerRoute ChooseDrawerRoute(const TDeviceConfig& aDevices, bool aPrinter1Open, bool aPrinter2Open)
{
    if (!aDevices.cashDrawer) return TDrawerRoute::None;
    const TPrinterType p1 = aDevices.printer1.type;
    if (aDevices.printer1.enabled && (p1 == TPrinterType::ptTSP600 || p1 == TPrinterType::ptTSP700) && aPrinter1Open)
        return TDrawerRoute::Printer1;
    // Printer 1 wins when both qualify. On printer 2 a TSP700 gives no route.
    if (aDevices.printer2.enabled && aDevices.printer2.type == TPrinterType::ptTSP600 && aPrinter2Open)
        return TDrawerRoute::Printer2;
    return TDrawerRoute::None;
}

}  // namespace pos
