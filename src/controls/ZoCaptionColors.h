#pragma once
// The colours a caption is drawn in on a button face. Screens give a text and
// a shadow colour, and a disabled button traditionally draws its caption in
// the system's button-shadow grey over a white emboss; on the light faces of
// this terminal (yellow, light green, cream) both are close to invisible. The
// rule here keeps the given colours when they read well and otherwise picks
// colours measured against the face, so that every caption, enabled or not,
// stays readable. Colours are $BBGGRR values (no system colours).

#include "controls/ZoColor.h"

namespace pos {

struct TCaptionColors {
    TColor text = clBlack;
    TColor shadow = clWhite;
    bool drawShadow = true;

    friend bool operator==(const TCaptionColors&, const TCaptionColors&) = default;
};

// Contrast between two colours as the ratio of their relative luminances
// (1 for equal colours, 21 for black on white).
double ContrastRatio(TColor aA, TColor aB);

// Least contrast of an enabled caption and of a disabled one against its face.
// A disabled caption is dimmer than an enabled one, but still readable.
inline constexpr double kEnabledCaptionContrast = 4.5;
inline constexpr double kDisabledCaptionContrast = 3.0;

// Enabled: the given text colour when it reaches the enabled contrast on the
// face, else black or white, whichever contrasts more (with an emboss of the
// opposite colour). Disabled: the face darkened (or, on a dark face, lightened)
// just far enough to reach the disabled contrast, without an emboss.
TCaptionColors ReadableCaptionColors(TColor aFace, const TCaptionColors& aGiven, bool aEnabled);

}  // namespace pos
