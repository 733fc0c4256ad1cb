#include "controls/ZoCaptionColors.h"

#include <algorithm>
#include <cmath>

namespace pos {
namespace {

int channel(TColor aColor, int aShift) { return static_cast<int>((aColor >> aShift) & 0xFFu); }

TColor rgb(int aRed, int aGreen, int aBlue)
{
    return static_cast<TColor>(aRed) | (static_cast<TColor>(aGreen) << 8) | (static_cast<TColor>(aBlue) << 16);
}

double linear(int aChannel)
{
    const double c = aChannel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(TColor aColor)
{
    return 0.2126 * linear(channel(aColor, 0)) + 0.7152 * linear(channel(aColor, 8)) + 0.0722 * linear(channel(aColor, 16));
}

// aFrom moved the fraction aAmount of the way towards aTo, channel by channel.
TColor mix(TColor aFrom, TColor aTo, double aAmount)
{
    auto at = [&](int aShift) {
        const int from = channel(aFrom, aShift);
        return static_cast<int>(std::lround(from + (channel(aTo, aShift) - from) * aAmount));
    };
    return rgb(at(0), at(8), at(16));
}

bool isLight(TColor aColor) { return ContrastRatio(aColor, clBlack) >= ContrastRatio(aColor, clWhite); }

}  // namespace

double ContrastRatio(TColor aA, TColor aB)
{
    const double a = luminance(aA);
    const double b = luminance(aB);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

TCaptionColors ReadableCaptionColors(TColor aFace, const TCaptionColors& aGiven, bool aEnabled)
{
    const TColor ink = isLight(aFace) ? clBlack : clWhite;
    if (aEnabled) {
        if (ContrastRatio(aGiven.text, aFace) >= kEnabledCaptionContrast) return aGiven;
        return {ink, ink == clBlack ? clWhite : clBlack, aGiven.drawShadow};
    }
    // The smallest step towards the ink that reads: the caption looks dimmed
    // next to an enabled one, yet the cashier can still read what it is.
    for (int step = 1; step <= 20; ++step) {
        const TColor text = mix(aFace, ink, step / 20.0);
        if (ContrastRatio(text, aFace) >= kDisabledCaptionContrast) return {text, aFace, false};
    }
    return {ink, aFace, false};
}

}  // namespace pos
