/*
 * Walks a widget tree and reports each text that its widget, clipped by its ancestors, cannot show
 * whole. check skips widgets the root would not show, works out their visible part and picks a
 * measurer by class: checkLabel, checkButton or checkRow. Each of these builds a layout box,
 * alignment flags and a room and calls fits, which measures the text with QFontMetrics and fills a
 * TCutText that whereOf then labels. FindCutTexts gathers the cuts and DescribeCutTexts prints
 * them.
 */
#include "controls/ZoTextFit.h"

#include "controls/ZoPosButton.h"
#include "controls/ZoPosLabel.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTextDocument>

namespace pos {
namespace {

// The part of aWidget that its ancestors up to aRoot leave visible, in the
// widget's own coordinates.
QRect visiblePart(const QWidget& aWidget, const QWidget& aRoot)
{
    // Intersects the widget's rect with each ancestor's rect, shifted into the widget's
    // coordinates; clipping above aRoot is ignored, so a screen checked on its own counts as fully
    // shown.
    QRect visible = aWidget.rect();
    const QWidget* child = &aWidget;
    QPoint offset(0, 0);  // child's origin in aWidget's coordinates, negated
    while (child != &aRoot && child->parentWidget() != nullptr) {
        // Example: a widget 60 wide at x 10 in a parent 50 wide gives offset x -10, so the parent
        // covers x -10..39 and only x 0..39 of the widget stays visible.
        offset -= child->pos();
        const QWidget* parent = child->parentWidget();
        visible &= parent->rect().translated(offset);
        child = parent;
    }
    return visible;
}

QString whereOf(const QWidget& aWidget, const QWidget& aRoot)
{
    QString path;
    // Names are prepended, so the path reads from the root side down; a widget without an object
    // name appears by its class name, and aRoot itself is left out.
    for (const QWidget* w = &aWidget; w != nullptr && w != &aRoot; w = w->parentWidget()) {
        const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                       : w->objectName();
        path = path.isEmpty() ? name : name + QLatin1Char('/') + path;
    }
    const QRect g = aWidget.geometry();
    return QStringLiteral("%1 at (%2,%3) %4x%5")
        .arg(path.isEmpty() ? QString::fromLatin1(aWidget.metaObject()->className()) : path)
        .arg(g.x())
        .arg(g.y())
        .arg(g.width())
        .arg(g.height());
}

// Text laid out in aBox with aFlags must stay inside aRoom (both in the
// widget's coordinates). Returns false, and fills aCut, when it does not.
bool fits(const QFontMetrics& aMetrics, const QRect& aBox, int aFlags, const QString& aText, const QRect& aRoom,
          TCutText& aCut)
{
    const QRect text = aMetrics.boundingRect(aBox, aFlags, aText);
    // Glyphs may overhang their advance by a pixel; that is not a cut.
    if (aRoom.adjusted(-1, -1, 1, 1).contains(text)) return true;
    // Example: room x 0..99 and a text 103 wide from x 0 that ends at 102, beyond 100, make a wide
    // cut with needed 103 and available 100; text that overflows only vertically reports heights
    // instead.
    const bool wide = text.left() < aRoom.left() - 1 || text.right() > aRoom.right() + 1;
    aCut.text = aText;
    aCut.needed = wide ? text.width() : text.height();
    aCut.available = wide ? std::max(0, aRoom.width()) : std::max(0, aRoom.height());
    return false;
}

QString plainText(const QLabel& aLabel)
{
    const QString text = aLabel.text();
    // AutoText counts as rich only when Qt guesses markup; rich text is measured as its plain text
    // so that tags are not counted as glyphs.
    const bool rich = aLabel.textFormat() == Qt::RichText ||
                      (aLabel.textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    if (!rich) return text;
    QTextDocument doc;
    doc.setHtml(text);
    return doc.toPlainText();
}

void checkLabel(const QLabel& aLabel, const QRect& aVisible, std::vector<TCutText>& aCuts, const QWidget& aRoot)
{
    const QString text = plainText(aLabel);
    if (text.trimmed().isEmpty()) return;
    aLabel.ensurePolished();  // a style sheet may set the font
    const int margin = aLabel.margin() + std::max(0, aLabel.indent());
    // The same margin plus indent comes off all four sides; a negative indent counts as zero.
    const QRect box = aLabel.contentsRect().adjusted(margin, margin, -margin, -margin);
    const int flags = static_cast<int>(aLabel.alignment()) | (aLabel.wordWrap() ? Qt::TextWordWrap : 0);
    TCutText cut;
    // The text is laid out in the contents but drawn up to the label's edges.
    if (!fits(QFontMetrics(aLabel.font()), box, flags, text, aLabel.rect() & aVisible, cut)) {
        cut.where = whereOf(aLabel, aRoot);
        aCuts.push_back(cut);
    }
}

void checkButton(const TZoPosButton& aButton, const QRect& aVisible, std::vector<TCutText>& aCuts,
                 const QWidget& aRoot)
{
    const QString text = ZoCaptionText(aButton.CurrentCaption());
    if (text.trimmed().isEmpty()) return;
    const QRect box = aButton.CaptionRect();
    TCutText cut;
    // A caption may use only its caption rect, even where the rest of the button would have room.
    if (!fits(QFontMetrics(aButton.CaptionFont()), box, Qt::AlignCenter | Qt::TextWordWrap, text, box & aVisible,
              cut)) {
        cut.where = whereOf(aButton, aRoot);
        aCuts.push_back(cut);
    }
}

void checkRow(const TZoPosLabel& aRow, const QRect& aVisible, std::vector<TCutText>& aCuts, const QWidget& aRoot)
{
    // Inactive rows and empty cells are skipped; each cell is measured on a single line in the
    // row's cell font and reported with its index.
    if (!aRow.Active()) return;
    const QFontMetrics metrics(aRow.CellFont());
    const auto& items = aRow.Items();
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const TZoPosLabelItem& item = items[static_cast<std::size_t>(i)];
        if (item.text.isEmpty()) continue;
        const QRect cell = aRow.CellRect(i);
        // A cell without a width runs to the row's end.
        const int flags = static_cast<int>((item.width < 0 ? Qt::AlignLeft : item.alignment) | Qt::AlignVCenter |
                                           Qt::TextSingleLine);
        TCutText cut;
        if (!fits(metrics, cell, flags, item.text, cell & aVisible, cut)) {
            cut.where = whereOf(aRow, aRoot) + QStringLiteral(" cell %1").arg(i);
            aCuts.push_back(cut);
        }
    }
}

void check(const QWidget& aWidget, const QWidget& aRoot, std::vector<TCutText>& aCuts)
{
    // The root is always checked; a widget hidden with respect to it is skipped together with all
    // of its children.
    if (&aWidget != &aRoot && !aWidget.isVisibleTo(&aRoot)) return;
    // A widget its parents hide entirely shows nothing, and so cuts nothing.
    const QRect visible = visiblePart(aWidget, aRoot);
    if (visible.isEmpty()) return;
    // The first matching class wins, so each widget gets at most one text check, while its
    // children are still visited.
    if (const auto* label = qobject_cast<const QLabel*>(&aWidget))
        checkLabel(*label, visible, aCuts, aRoot);
    else if (const auto* button = qobject_cast<const TZoPosButton*>(&aWidget))
        checkButton(*button, visible, aCuts, aRoot);
    else if (const auto* row = qobject_cast<const TZoPosLabel*>(&aWidget))
        checkRow(*row, visible, aCuts, aRoot);
    // Child windows are not drawn inside this tree and are left out.
    for (const QObject* child : aWidget.children())
        if (const auto* widget = qobject_cast<const QWidget*>(child); widget != nullptr && !widget->isWindow())
            check(*widget, aRoot, aCuts);
}

}  // namespace

std::vector<TCutText> FindCutTexts(const QWidget& aRoot)
{
    std::vector<TCutText> cuts;
    check(aRoot, aRoot, cuts);
    return cuts;
}

QString DescribeCutTexts(const std::vector<TCutText>& aCuts)
{
    QString out;
    // Newlines become '|' so that each cut stays on one line of the description.
    for (const TCutText& cut : aCuts)
        out += QStringLiteral("%1: \"%2\" needs %3 px, has %4\n")
                   .arg(cut.where, QString(cut.text).replace(QLatin1Char('\n'), QLatin1Char('|')))
                   .arg(cut.needed)
                   .arg(cut.available);
    return out;
}

}  // namespace pos
