#pragma once
// The twenty scheme buttons of the ski screens (the discount schemes, the
// travel agencies), five a row, with a page button above and below them.
// Built and shown in one place for both screens.

#include "controls/ZoCaptionFit.h"
#include "controls/ZoColor.h"
#include "controls/ZoPosButton.h"

#include <QString>

#include <array>
#include <functional>

class QWidget;

namespace pos {

struct TSchemeButtons {
    std::array<TZoPosButton*, 20>& buttons;
    TZoPosButton*& pageUp;
    TZoPosButton*& pageDown;
};

// Builds the grid with its first row at aTop; aPress gets the button's
// number from 1.
void BuildSchemeButtons(QWidget* aParent, int aTop, TSchemeButtons aButtons, const std::function<void(int)>& aPress,
                        const std::function<void()>& aPageUp, const std::function<void()>& aPageDown);

// A model state's buttons (caption, enabled) and page switches on the grid;
// the places without a scheme are hidden.
template <class TState>
void ShowSchemeButtons(TSchemeButtons aButtons, const TState& aState)
{
    for (std::size_t i = 0; i < aButtons.buttons.size(); ++i) {
        TZoPosButton* button = aButtons.buttons[i];
        const QString caption = QString::fromStdString(aState.buttons[i].caption);
        button->SetCaption(caption);
        // A long name (an agency's, unbroken) is drawn smaller rather than
        // from edge to edge of the narrow key.
        button->SetCaptionStyle(ZoFittingPointSize(caption, button->width(), 9), true, clBlack, clWhite, true);
        button->setEnabled(aState.buttons[i].enabled);
        // A place without a scheme is left empty rather than shown as a
        // blank key the cashier might press (a disabled key is drawn alike).
        button->setVisible(aState.buttons[i].enabled);
    }
    aButtons.pageUp->setEnabled(aState.pageUpEnabled);
    aButtons.pageDown->setEnabled(aState.pageDownEnabled);
}

}  // namespace pos
