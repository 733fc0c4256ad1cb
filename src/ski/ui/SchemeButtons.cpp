/*
 * Creates the twenty scheme buttons of a ski screen on aParent, in four rows of five, with a
 * full-width page button above and below. The pointers are stored through the references in
 * TSchemeButtons, so the caller's fields receive them.
 */
#include "ski/ui/SchemeButtons.h"

#include "controls/ZoColor.h"

namespace pos {

namespace {

constexpr int kButtonLeft = 17;
constexpr int kButtonWidth = 62;
constexpr int kButtonHeight = 44;

}  // namespace

void BuildSchemeButtons(QWidget* aParent, int aTop, TSchemeButtons aButtons, const std::function<void(int)>& aPress,
                        const std::function<void()>& aPageUp, const std::function<void()>& aPageDown)
{
    for (int i = 0; i < static_cast<int>(aButtons.buttons.size()); ++i) {
        auto* button = new TZoPosButton(aParent);
        button->setGeometry(kButtonLeft + (i % 5) * kButtonWidth, aTop + (i / 5) * kButtonHeight, kButtonWidth,
                            kButtonHeight);
        button->SetCaptionStyle(9, true, clBlack, clWhite, true);
        // The lambda keeps its own copy of aPress, since the reference parameter is gone after
        // this call. It reports numbers from 1, as PressButton expects.
        QObject::connect(button, &TZoPosButton::clicked, aParent, [aPress, i] { aPress(i + 1); });
        aButtons.buttons[static_cast<std::size_t>(i)] = button;
    }
    const auto makePage = [aParent](const QString& aCaption, int aPageTop, const std::function<void()>& aAction) {
        auto* button = new TZoPosButton(aParent);
        button->setGeometry(kButtonLeft, aPageTop, 5 * kButtonWidth, 40);
        button->SetCaptionStyle(12, true, clBlack, clWhite, true);
        button->SetCaption(aCaption);
        QObject::connect(button, &TZoPosButton::clicked, aParent, aAction);
        return button;
    };
    const int rows = static_cast<int>(aButtons.buttons.size()) / 5;
    aButtons.pageUp = makePage(QStringLiteral("▲"), aTop - 44, aPageUp);
    // Twenty buttons end the grid at aTop + 176, so page down sits 4 pixels below it; page up, 40
    // high at aTop - 44, leaves the same gap above.
    aButtons.pageDown = makePage(QStringLiteral("▼"), aTop + rows * kButtonHeight + 4, aPageDown);
}

}  // namespace pos
