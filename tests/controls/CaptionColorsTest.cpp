#include "QtApp.h"
#include "controls/ZoCaptionColors.h"
#include "controls/ZoPosButton.h"

#include <QImage>

#include <gtest/gtest.h>

namespace pos {
namespace {

TColor rgbOf(QRgb aPixel)
{
    return static_cast<TColor>(qRed(aPixel)) | (static_cast<TColor>(qGreen(aPixel)) << 8) |
           (static_cast<TColor>(qBlue(aPixel)) << 16);
}

// The faces of the terminal's buttons, with the caption colours screens give.
struct TFaceCase {
    const char* name;
    TColor face;
};

const TFaceCase kFaces[] = {
    {"yellow key", 0x00D8FF},  {"light yellow command", 0xC8FFFF}, {"light green", 0xC0FFC0},
    {"orange", 0x4080FF},      {"dark blue", 0x8C4E1F},            {"white", clWhite},
    {"black", clBlack},
};

TEST(CaptionColorsTest, EveryCaptionReadsOnEveryFaceAndDisabledOnesLookDimmer)
{
    const TCaptionColors black{clBlack, clWhite, true};
    const TCaptionColors white{clWhite, clBlack, true};
    for (const TFaceCase& c : kFaces) {
        for (const TCaptionColors& given : {black, white}) {
            const TCaptionColors on = ReadableCaptionColors(c.face, given, true);
            const TCaptionColors off = ReadableCaptionColors(c.face, given, false);
            EXPECT_GE(ContrastRatio(on.text, c.face), kEnabledCaptionContrast) << c.name;
            EXPECT_GE(ContrastRatio(off.text, c.face), kDisabledCaptionContrast) << c.name;
            EXPECT_LT(ContrastRatio(off.text, c.face), ContrastRatio(on.text, c.face))
                << c.name << ": a disabled caption must not look enabled";
            EXPECT_FALSE(off.drawShadow) << c.name << ": an emboss makes a dimmed caption a blur";
        }
    }
}

TEST(CaptionColorsTest, GivenColoursStayWhenTheyRead)
{
    const TCaptionColors given{clBlack, clWhite, true};
    EXPECT_EQ(ReadableCaptionColors(0x00D8FF, given, true), given);
    // White text on yellow is replaced by black with a white emboss.
    EXPECT_EQ(ReadableCaptionColors(0x00D8FF, {clWhite, clBlack, true}, true), given);
    // On a dark face a black caption turns white, embossed in black.
    EXPECT_EQ(ReadableCaptionColors(0x8C4E1F, given, true), (TCaptionColors{clWhite, clBlack, true}));
}

TEST(CaptionColorsTest, ContrastRatioFollowsLuminance)
{
    EXPECT_NEAR(ContrastRatio(clBlack, clWhite), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(0x00D8FF, 0x00D8FF), 1.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(clWhite, 0x00D8FF), ContrastRatio(0x00D8FF, clWhite), 1e-9);
}

// The painted caption of a disabled yellow button: its darkest pixel must
// stand out from the face (the system's grey and white did not).
TEST(CaptionColorsTest, DisabledYellowButtonPaintsAReadableCaption)
{
    test::App();
    for (const bool enabled : {true, false}) {
        TZoPosButton button;
        button.resize(200, 55);
        button.SetCaption(QStringLiteral("POS환경"));
        button.SetCaptionStyle(12, true, clBlack, clWhite, true);
        button.setEnabled(enabled);
        const QImage image = button.grab().toImage();
        const TColor face = 0x00D8FF;
        double best = 1.0;
        const QRect box = button.CaptionRect();
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                best = std::max(best, ContrastRatio(rgbOf(image.pixel(x, y)), face));
        EXPECT_GE(best, enabled ? kEnabledCaptionContrast : kDisabledCaptionContrast)
            << (enabled ? "enabled" : "disabled");
    }
}

}  // namespace
}  // namespace pos
