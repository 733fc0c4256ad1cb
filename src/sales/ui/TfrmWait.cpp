/*
 * Shows the held bills as a modal grid of tiles, five to a row, with two command buttons and a
 * side note, and returns the bill the cashier chooses. The constructor builds every widget once,
 * and only then does ShowButtons repaint them from TWaitListModel. After each touch or command the
 * model is asked what happened: the dialog then closes accepted (a bill was chosen), closes
 * rejected (nothing is left), or is repainted. A touch on a tile or on any of its labels reaches
 * panBtnClick through eventFilter, which finds the tile by its "waitNo" property.
 */
#include "sales/ui/TfrmWait.h"

#include "controls/ZoColor.h"
#include "controls/ZoPosButton.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>

#include <memory>

namespace pos {
namespace {

// This runs in the constructor's initializer list, so the base form gets its caption before any
// widget of this screen exists.
TInheritOptions waitOptions()
{
    TInheritOptions o;
    o.caption = QStringLiteral("대기");
    return o;
}

constexpr QRect kPanel(8, 70, 610, 490);
constexpr TColor kUsedFace = 0xE8D1BB, kUsedBadge = 0x9E6523, kUsedTime = 0xEC9F00;
constexpr TColor kFreeFace = 0xC0C0C0, kFreeBadge = 0x969696, kFreeTime = 0xC0C0C0;

QLabel* tileLabel(QWidget* aTile, const QRect& aRect, int aSize, bool aBold, Qt::Alignment aAlign)
{
    auto* label = new QLabel(aTile);
    label->setGeometry(aRect);
    label->setFont(ZoFont(aSize, aBold));
    label->setAlignment(aAlign);
    return label;
}

TZoPosButton* commandButton(QWidget* aParent, const char* aCaption, const QRect& aRect)
{
    auto* button = new TZoPosButton(aParent);
    button->setGeometry(aRect);
    button->SetCaption(QString::fromUtf8(aCaption));
    button->SetCaptionStyle(12, true, clBlack, clWhite, true);
    button->SetColor(TZoPosButtonColor::Face, 0xC0FFFF);
    return button;
}

}  // namespace

// Only a reference to the model is kept, so the model must outlive the dialog.
TfrmWait::TfrmWait(const TScreenEnv& aEnv, TWaitListModel& aModel, QWidget* aParent)
    : TfrmInherit(aEnv, waitOptions(), aParent), model_(aModel)
{
    panWait = new QWidget(this);
    panWait->setGeometry(kPanel);
    // The panel's geometry must be set before this call, because the tile sizes are worked out
    // from the panel's size.
    CreateButtons();

    btnWaitDelete = commandButton(this, "대기 취소", QRect(630, 70, 160, 60));
    btnWaitClear = commandButton(this, "대기 전체취소", QRect(630, 140, 160, 60));
    connect(btnWaitDelete, &TZoPosButton::clicked, this, &TfrmWait::btnWaitDeleteClick);
    connect(btnWaitClear, &TZoPosButton::clicked, this, &TfrmWait::btnWaitClearClick);

    // Korean lines need more room than the font's own line height gives.
    lblComment = new QLabel(QStringLiteral("<p style=\"line-height:140%\">") +
                                QString::fromUtf8(kWaitComment).replace(QLatin1Char('\r'), QStringLiteral("<br>")) +
                                QStringLiteral("</p>"),
                            this);
    // The text is rich text so that the paragraph's line height and the <br> breaks put in for
    // carriage returns are rendered rather than shown as text.
    lblComment->setTextFormat(Qt::RichText);
    lblComment->setGeometry(630, 220, 160, 200);
    lblComment->setFont(ZoFont(10, true));
    lblComment->setWordWrap(true);
    lblComment->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    ZoSetTextColor(lblComment, 0x0000A0);
    // This is the first paint, and it needs the tiles and both command buttons to exist already.
    ShowButtons();
}

void TfrmWait::CreateButtons()
{
    // With the 610 by 490 panel, a grid cell is (610 - 12) / 5 = 119 wide and (490 - 12) / 5 = 95
    // high. Tile 8 (i = 7) sits in column 2, row 1, at (244, 101), and is 117 by 93.
    const int width = (panWait->width() - 12) / 5;
    const int height = (panWait->height() - 12) / 5;
    for (int i = 0; i < kWaitTiles; ++i) {
        TTileWidgets& t = tiles[static_cast<std::size_t>(i)];
        t.tile = new QFrame(panWait);
        t.tile->setGeometry(6 + (i % 5) * width, 6 + (i / 5) * height, width - 2, height - 2);
        t.tile->setFrameShape(QFrame::Panel);
        t.tile->setFrameShadow(QFrame::Raised);
        t.tile->setAutoFillBackground(true);
        // This width is read after setGeometry, so it is the cell width less 2, for example 117.
        const int w = t.tile->width();
        t.number = tileLabel(t.tile, QRect(2, 2, 31, 20), 11, true, Qt::AlignRight | Qt::AlignVCenter);
        t.number->setText(QString::number(i + 1));
        t.number->setAutoFillBackground(true);
        ZoSetTextColor(t.number, clWhite);
        t.time = tileLabel(t.tile, QRect(35, 2, w - 37, 20), 10, true, Qt::AlignCenter);
        t.amount = tileLabel(t.tile, QRect(2, 22, w - 6, 18), 11, true, Qt::AlignRight | Qt::AlignVCenter);
        ZoSetTextColor(t.amount, 0xFF0000);
        // Two lines of the list text fit between the amount and the footer.
        t.list = tileLabel(t.tile, QRect(2, 41, w - 4, height - 61), 9, false, Qt::AlignTop | Qt::AlignLeft);
        t.list->setWordWrap(true);
        t.list->setFrameShape(QFrame::Panel);
        t.list->setFrameShadow(QFrame::Sunken);
        t.list->setAutoFillBackground(true);
        ZoSetBackColor(t.list, clWhite);
        // The footer is placed from the cell height, not the tile's own height: with 95 it runs
        // from y 75 to 91, which is inside the tile's 93.
        t.footer = tileLabel(t.tile, QRect(2, height - 20, w - 4, 16), 9, false, Qt::AlignCenter);
        ZoSetTextColor(t.footer, 0x808080);
        // The labels cover most of the tile, so each label carries the same 1-based number and the
        // same filter. A release on a label then still counts as a touch of its tile.
        for (QWidget* part : std::initializer_list<QWidget*>{t.tile, t.number, t.time, t.amount, t.list, t.footer}) {
            part->setProperty("waitNo", i + 1);
            part->installEventFilter(this);
        }
    }
}

void TfrmWait::ShowButtons()
{
    for (int i = 0; i < kWaitTiles; ++i) {
        // The model must hold at least kWaitTiles tiles, because it is indexed by tile position.
        const TWaitTile& tile = model_.Tiles()[static_cast<std::size_t>(i)];
        TTileWidgets& t = tiles[static_cast<std::size_t>(i)];
        t.time->setText(QString::fromStdString(tile.time));
        t.amount->setText(QString::fromStdString(tile.amount));
        t.list->setText(QString::fromStdString(tile.list));
        t.footer->setText(QString::fromStdString(tile.footer));
        ZoSetBackColor(t.tile, tile.used ? kUsedFace : kFreeFace);
        ZoSetBackColor(t.number, tile.used ? kUsedBadge : kFreeBadge);
        ZoSetTextColor(t.time, tile.used ? kUsedTime : kFreeTime);
        t.list->setVisible(tile.used);
        // A disabled tile is skipped by eventFilter, so touching a free tile does nothing.
        t.tile->setEnabled(tile.used);
    }
    btnWaitDelete->setEnabled(model_.CommandsEnabled());
    btnWaitClear->setEnabled(model_.CommandsEnabled());
    ShowMsg(model_.Message(), model_.MessageAlert(), 10);
}

void TfrmWait::panBtnClick(int aWaitNo)
{
    // If Touch returns a number, that number is the chosen bill. Otherwise the model has handled
    // the touch itself, for example a deletion in delete mode.
    if (const std::optional<int> chosen = model_.Touch(aWaitNo)) {
        chosen_ = *chosen;
        accept();
        return;
    }
    // When the last held bill is gone, the screen closes without a choice, so ShowWaitList returns
    // 0.
    if (model_.Empty()) {
        reject();
        return;
    }
    ShowButtons();
}

void TfrmWait::btnWaitDeleteClick()
{
    // This check matters on the keyboard path, because the Delete key calls this method even while
    // the button is disabled.
    if (!btnWaitDelete->isEnabled()) return;
    model_.ToggleDeleteMode();
    ShowButtons();
}

void TfrmWait::btnWaitClearClick()
{
    if (!btnWaitClear->isEnabled()) return;
    // Whenever ClearAll returns true the dialog closes rejected; otherwise the grid shows the
    // model's new state.
    if (model_.ClearAll()) reject();
    else ShowButtons();
}

bool TfrmWait::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aEvent->type() == QEvent::MouseButtonRelease) {
        const QVariant waitNo = aWatched->property("waitNo");
        if (waitNo.isValid()) {
            // The number is 1-based, hence the minus 1. The release is consumed even on a disabled
            // tile, so the base filter never sees a touch on a tile.
            if (tiles[static_cast<std::size_t>(waitNo.toInt() - 1)].tile->isEnabled()) panBtnClick(waitNo.toInt());
            return true;
        }
    }
    return TfrmInherit::eventFilter(aWatched, aEvent);
}

void TfrmWait::keyPressEvent(QKeyEvent* aEvent)
{
    switch (aEvent->key()) {
    case Qt::Key_Escape: reject(); return;
    case Qt::Key_Delete:
        // Ctrl+Delete goes to the same guarded handler as the button.
        if (aEvent->modifiers() & Qt::ControlModifier) btnWaitClearClick();
        else btnWaitDeleteClick();
        return;
    default: TfrmInherit::keyPressEvent(aEvent);
    }
}

int ShowWaitList(const TScreenEnv& aEnv, TWaitListModel& aModel, QWidget* aParent)
{
    auto screen = std::make_unique<TfrmWait>(aEnv, aModel, aParent);
    // Chosen is read before the unique_ptr destroys the dialog. A rejected dialog gives 0.
    return screen->exec() == QDialog::Accepted ? screen->Chosen() : 0;
}

}  // namespace pos
