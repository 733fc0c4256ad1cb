/*
 * Checks the plain helpers behind the customer line display, the cash drawer and the serial ports.
 * They cover how two lines of text become the bytes sent to the display and how long text is cut
 * to twenty columns. They also cover which printer gets the drawer kick, and how port paths and
 * baud rates are read from ini text and clamped. Each test calls the helpers directly and compares
 * their output with literal strings or hex, so no device or port is opened.
 */
#include "ByteText.h"

#include "core/Codec.h"
#include "devices/CustomerDisplay.h"
#include "devices/SerialPortPaths.h"
#include "core/IniFile.h"
#include "core/TerminalContext.h"

#include <gtest/gtest.h>

namespace pos {
namespace {

using test::Hex;
using test::ToHex;

TEST(CustomerDisplayTest, TwoLinesAndTheGreeting)
{
    // Two empty lines bring up the built-in greeting. Each line starts with the three-byte select
    // sequence for line A or B, is padded to centre it, and ends with a carriage return.
    TDisplayWrites w = LineDisplayBytes("", "");
    EXPECT_EQ(w.line1, "\x1bQA   Welcome to\r");
    EXPECT_EQ(w.line2, "\x1bQB     Orvo Resort\r");

    // Hangul is expected as encoded bytes after the same prefix while the ASCII part passes
    // through unchanged, which is why the hex is built piecewise.
    w = LineDisplayBytes("김치 1", "합계 12,000");
    EXPECT_EQ(ToHex(w.line1), ToHex(Hex("1B 51 41 B1 E8 C4 A1") + " 1\r"));
    EXPECT_EQ(ToHex(w.line2), ToHex(Hex("1B 51 42 C7 D5 B0 E8") + " 12,000\r"));
}

// The system's greeting is the default; a resort that sets its own in
// "POS.ini" is greeted with, centred.
TEST(CustomerDisplayTest, TheResortSetsItsOwnGreeting)
{
    TTerminalContext context;
    TDeviceConfig devices;
    // A device section with no greeting keys still yields the built-in greeting through
    // DisplayGreetingOf.
    ReadIniDevice(IniFile::fromText("[LineDisplay]\nType=Crossbow\n"), context, devices);
    EXPECT_EQ(LineDisplayBytes("", "", DisplayGreetingOf(devices)).line2, "\x1bQB     Orvo Resort\r");

    // Reading into the same devices again replaces the greeting, and centring is worked out per
    // line: "Welcome to" has 10 characters, so (20 - 10) / 2 = 5 blanks; "Solbaram Resort" has 15,
    // so (20 - 15) / 2 rounds down to 2.
    ReadIniDevice(IniFile::fromText("[LineDisplay]\nType=Crossbow\nGreeting1=Welcome to\nGreeting2=Solbaram Resort\n"),
                  context, devices);
    const TDisplayWrites w = LineDisplayBytes("", "", DisplayGreetingOf(devices));
    EXPECT_EQ(w.line1, "\x1bQA     Welcome to\r");
    EXPECT_EQ(w.line2, "\x1bQB  Solbaram Resort\r");
    // What the bill shows still takes the line.
    EXPECT_EQ(LineDisplayBytes("Total: 9,000", "", DisplayGreetingOf(devices)).line1, "\x1bQATotal: 9,000\r");
}

TEST(CustomerDisplayTest, LongTextIsCutToTwentyColumnsNeverInsideACharacter)
{
    // 25 ASCII bytes: the first 20.
    EXPECT_EQ(DisplayLineText("ABCDEFGHIJKLMNOPQRSTUVWXY", ""), "ABCDEFGHIJ" "KLMNOPQRST");
    // "A" and ten Hangul syllables: column 20 is the first half of the tenth
    // syllable, which becomes a blank instead of half a character.
    const std::string line = DisplayLineText("A가나다라마바사아자차", "");
    EXPECT_EQ(line, "A가나다라마바사아자 ");
    const std::string bytes = LineDisplayBytes(line, "").line1;
    // Three prefix bytes, twenty columns and the carriage return make 24 bytes, and decoding just
    // the twenty columns must report no broken character.
    EXPECT_EQ(bytes.size(), 3u + 20u + 1u);
    bool bad = false;
    FromCp949(bytes.substr(3, 20), &bad);
    EXPECT_FALSE(bad);
}

TEST(CustomerDisplayTest, DrawerKickRoute)
{
    struct Case {
        bool drawer;
        TPrinterType p1, p2;
        bool open1, open2;
        TDrawerRoute route;
    };
    using P = TPrinterType;
    // The rows expect printer 1 when the drawer is on, its type can kick and its port is open;
    // otherwise printer 2 on the same terms; otherwise no route at all.
    const Case cases[] = {
        {false, P::ptTSP600, P::ptTSP600, true, true, TDrawerRoute::None},
        {true, P::ptTSP600, P::ptTSP600, true, true, TDrawerRoute::Printer1},
        {true, P::ptTSP700, P::ptNone, true, false, TDrawerRoute::Printer1},
        {true, P::ptTSP600, P::ptTSP600, false, true, TDrawerRoute::Printer2},
        {true, P::ptTSP800, P::ptTSP600, true, true, TDrawerRoute::Printer2},
        {true, P::ptTSP800, P::ptSRP350, true, true, TDrawerRoute::None},
        {true, P::ptBoca, P::ptTSP700, true, true, TDrawerRoute::None},
        {true, P::ptTSP800, P::ptTSP600, true, false, TDrawerRoute::None},
    };
    for (const Case& c : cases) {
        TDeviceConfig d;
        d.cashDrawer = c.drawer;
        d.printer1.type = c.p1;
        d.printer1.enabled = c.p1 != P::ptNone;
        d.printer2.type = c.p2;
        d.printer2.enabled = c.p2 != P::ptNone;
        EXPECT_EQ(ChooseDrawerRoute(d, c.open1, c.open2), c.route) << int(c.p1) << " " << int(c.p2);
    }
    EXPECT_EQ(ToHex(kDrawerKick), "1C");
}

TEST(SerialPortPathsTest, PatternOverridesDefaultsAndRates)
{
    TSerialPortPaths paths;
    // With no ini, port n maps to /dev/ttyS followed by n minus one, so port 1 is ttyS0 and port 4
    // is ttyS3.
    EXPECT_EQ(paths.path(1), "/dev/ttyS0");
    EXPECT_EQ(paths.path(4), "/dev/ttyS3");

    // The key lookup ignores case and the spaces around the equals sign, so "com2" overrides port
    // 2 while other ports follow the pattern with {n} replaced by the port number.
    const IniFile ini = IniFile::fromText("[SerialPorts]\nPattern=/dev/ttyUSB{n}\ncom2 = /dev/pts/7\nCOMx=/nowhere\n");
    paths = ReadSerialPortPaths(ini);
    EXPECT_EQ(paths.path(1), "/dev/ttyUSB1");
    EXPECT_EQ(paths.path(2), "/dev/pts/7");

    // A port number of zero or below falls back to the second argument; a positive one is kept as
    // given.
    EXPECT_EQ(EffectivePortNo(0, 4), 4);
    EXPECT_EQ(EffectivePortNo(-3, 1), 1);
    EXPECT_EQ(EffectivePortNo(3, 1), 3);
    // Listed rates pass through unchanged; any other value, including 0 and 9601, becomes 9600.
    EXPECT_EQ(EffectiveBaudRate(19200), 19200);
    EXPECT_EQ(EffectiveBaudRate(256000), 256000);
    EXPECT_EQ(EffectiveBaudRate(9601), 9600);
    EXPECT_EQ(EffectiveBaudRate(0), 9600);
}

}  // namespace
}  // namespace pos
