#include "lookups/ui/ListParts.h"

#include "controls/ZoColor.h"
#include "controls/ZoPosLabel.h"

#include <QLabel>
#include <QLineEdit>

namespace pos {

TModelListFrame::TModelListFrame(QWidget* aParent) : TfrmListFrame(aParent)
{
    connect(this, &TfrmListFrame::changed, this, [this] {
        if (!filling_ && CurrentRecord() >= 0) emit rowChosen(CurrentRecord());
    });
}

void TModelListFrame::Fill(const std::vector<std::vector<Variant>>& aRows, int aCurrent)
{
    filling_ = true;
    ClearList(false);
    for (const auto& row : aRows) AddList(row, false);
    FirstList(false);
    for (int i = 0; i < aCurrent; ++i) DownList(false);
    ShowList();
    filling_ = false;
}

void TModelListFrame::SetMarked(std::function<bool(int)> aMarked, TColor aText, TColor aBack)
{
    marked_ = std::move(aMarked);
    markText_ = aText;
    markBack_ = aBack;
}

void TModelListFrame::StyleRow(int aIndex, TZoPosLabel& aRow) const
{
    if (!marked_) return;
    const bool marked = marked_(aIndex);
    for (TZoPosLabelItem& item : aRow.Items()) item.color = marked ? markText_ : clBlack;
    ZoSetBackColor(&aRow, marked ? markBack_ : clWhite);
    aRow.setAutoFillBackground(true);
}

QLabel* MakeCaption(QWidget* aParent, const char* aText, const QRect& aRect)
{
    auto* label = new QLabel(QString::fromUtf8(aText), aParent);
    label->setGeometry(aRect);
    label->setFont(ZoFont(11, true));
    ZoSetTextColor(label, 0x633600);
    return label;
}

QLabel* MakeValue(QWidget* aParent, const QRect& aRect)
{
    auto* label = new QLabel(aParent);
    label->setGeometry(aRect);
    label->setFont(ZoFont(11, true));
    label->setFrameShape(QFrame::Box);
    label->setAutoFillBackground(true);
    ZoSetBackColor(label, clWhite);
    label->setContentsMargins(4, 0, 4, 0);
    return label;
}

QLineEdit* MakeSearchEdit(QWidget* aParent, const QRect& aRect, int aMaxLength)
{
    auto* edit = new QLineEdit(aParent);
    edit->setGeometry(aRect);
    edit->setFont(ZoFont(13, true));
    edit->setMaxLength(aMaxLength);
    return edit;
}

}  // namespace pos
