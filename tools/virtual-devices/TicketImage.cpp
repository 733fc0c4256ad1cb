/*
 * Draws the output of two kinds of ticket printer. RenderPage places each filled field of a page
 * print at its own position and rotation, draws rules as horizontal bars, and marks below whether
 * the page was cut. For a Boca ticket, bocaCell gives a field's cell size, localBox its unrotated
 * box and placeOf its position and turn; BocaFieldArea combines them, and RenderBocaTicket joins
 * those areas to size the image before drawing. The ticket is then turned so that its most common
 * field rotation reads upright, and a status strip is added below. drawCells and drawBarcode both
 * draw from the painter's origin, so the caller's transformation does all placing.
 */
#include "TicketImage.h"

#include "core/Codec.h"

#include <QFontDatabase>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <map>

namespace pos::virt {
namespace {

// The font is registered once per process; if it cannot be loaded, the generic "monospace" family
// is used instead.
const QString& fontFamily()
{
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont("/usr/share/fonts/truetype/nanum/NanumGothicCoding.ttf");
        const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        return families.isEmpty() ? QStringLiteral("monospace") : families.front();
    }();
    return family;
}

// Draws aText from the painter's origin in cells of aCellW x aCellH (two
// cells for a Korean character); the painter's transformation places and
// rotates it.
void drawCells(QPainter& p, const std::string& aText, double aCellW, double aCellH)
{
    QFont f(fontFamily());
    f.setPixelSize(24);
    p.setFont(f);
    const QFontMetricsF m(f);
    double x = 0;
    for (std::size_t i = 0; i < aText.size();) {
        const CharStep step = NextChar(aText, i);
        const QString ch = QString::fromUtf8(aText.data() + i, qsizetype(step.utf8Len));
        i += step.utf8Len;
        const double w = aCellW * step.width;
        p.save();
        // The glyph (24 pixels high, about 12 wide per cell) stretched into its cells.
        p.translate(x, 0);
        // The glyph is drawn at 24 pixels in a nominal box of 12 by 26 per column, then scaled
        // into its cells. A page cell of 17.5 by 36 scales it by about 1.46 across and 1.38 down;
        // a two-column character gets the same ratios because w doubles too.
        p.scale(w / (12.0 * step.width), aCellH / 26.0);
        // The origin is the top of the cell, so the text is moved down by the ascent to put the
        // baseline inside the cell.
        p.drawText(QPointF(0, m.ascent()), ch);
        p.restore();
        x += w;
    }
}

// Stripes for the characters of a bar code: wide and narrow bars by the
// bits of each character, so different codes look different.
void drawBarcode(QPainter& p, const std::string& aCode, double aHeight)
{
    double x = 0;
    for (unsigned char c : aCode) {
        for (int bit = 0; bit < 5; ++bit) {
            // Only the low five bits of each byte are used, each giving a 4- or 2-pixel bar
            // followed by a 2-pixel gap, with 3 pixels between characters. For "A" only bit 0 is
            // set: 6 + 4 × 4 + 3 = 25 pixels.
            const double w = (c >> bit) & 1 ? 4 : 2;
            p.fillRect(QRectF(x, 0, w, aHeight), Qt::black);
            x += w + 2;
        }
        x += 3;
    }
    p.save();
    p.translate(0, aHeight + 2);
    // The readable code is printed 2 pixels under the bars in small 10 by 20 cells.
    drawCells(p, aCode, 10, 20);
    p.restore();
}

constexpr double kPageCellW = 17.5;  // dots per column: 42 columns from x 140 to 880
constexpr double kPageCellH = 36;

}  // namespace

QImage RenderPage(const TPagePrint& aPage)
{
    // The page is at least its stated length and 200 dots high, and grows until the lowest field
    // plus its cell height and 20 dots fit.
    int height = std::max(aPage.length, 200);
    for (const auto& [no, f] : aPage.fields) height = std::max(height, f.y + int(kPageCellH * f.height) + 20);
    const int width = 960;
    // 30 extra pixels below the page hold the cut mark.
    QImage image(width, height + 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(Qt::black);
    for (const auto& [no, f] : aPage.fields) {
        // Fields that were never filled are skipped, whatever their text.
        if (!f.filled) continue;
        p.save();
        p.translate(f.x, f.y);
        p.rotate(f.rotation);
        drawCells(p, f.text, kPageCellW * f.width, kPageCellH * f.height);
        p.restore();
    }
    for (const auto& [no, r] : aPage.rules) {
        // Each rule is a 2-pixel horizontal bar from x1 to x2 at y1; kind 6 adds a second bar 5
        // pixels lower.
        p.fillRect(QRectF(r.x1, r.y1, r.x2 - r.x1, 2), Qt::black);
        if (r.kind == 6) p.fillRect(QRectF(r.x1, r.y1 + 5, r.x2 - r.x1, 2), Qt::black);
    }
    const int y = height + 15;
    p.setPen(QPen(Qt::gray, 1, Qt::DashLine));
    if (aPage.cut) p.drawLine(0, y, width, y);
    QFont f(fontFamily());
    f.setPixelSize(12);
    p.setFont(f);
    p.setPen(Qt::darkGray);
    // The label is drawn in both cases; only a cut page also gets the dashed line.
    p.drawText(QPointF(width - 120, y - 3), aPage.cut ? QStringLiteral("cut") : QStringLiteral("no cut"));
    return image;
}

namespace {

// Cell size of a Boca font, in dots at magnification 1.
QSizeF bocaCell(const TBocaPrintField& f)
{
    // Font numbers outside this table, and stored fonts, fall back to a 12 by 24 cell. The
    // magnification multiplies each side, so font 3 at width 2 and height 2 is 24 by 48.
    static const std::map<int, QSizeF> fonts = {{1, {7, 11}},   {2, {10, 16}}, {3, {12, 24}}, {5, {14, 28}},
                                                {6, {12, 20}},  {9, {16, 32}}, {12, {20, 40}}};
    const auto it = fonts.find(f.font);
    const QSizeF base = f.storedFont || it == fonts.end() ? QSizeF(12, 24) : it->second;
    return {base.width() * f.width, base.height() * f.height};
}

QRectF localBox(const TBocaPrintField& f)
{
    const QSizeF cell = bocaCell(f);
    // A bar code takes at most 33 dots per character (five 6-dot bars plus 3), and two cells of
    // height plus 24 for the text under it.
    if (f.barcode) return QRectF(0, 0, double(f.text.size()) * 33, cell.height() * 2 + 24);
    // Even an empty text gets one column, so its box is never zero wide.
    return QRectF(0, 0, std::max(1, Cp949Width(f.text)) * cell.width(), cell.height());
}

QTransform placeOf(const TBocaPrintField& f)
{
    QTransform t;
    // Translating before rotating turns the field about its own column and row, not about the
    // ticket's origin.
    t.translate(f.column, f.row);
    t.rotate(f.rotation);
    return t;
}

}  // namespace

QRectF BocaFieldArea(const TBocaPrintField& aField) { return placeOf(aField).mapRect(localBox(aField)); }

QImage RenderBocaTicket(const TBocaTicket& aTicket)
{
    // Starting the bounds at the origin keeps 0,0 inside the image; fields with empty text add
    // nothing to the bounds and are not drawn.
    QRectF bounds(0, 0, 1, 1);
    std::map<int, int> rotations;
    for (const TBocaPrintField& f : aTicket.fields) {
        if (f.text.empty()) continue;
        bounds = bounds.united(BocaFieldArea(f));
        ++rotations[f.rotation];
    }
    const int margin = 20;
    QImage image(int(bounds.width()) + 2 * margin, int(bounds.height()) + 2 * margin, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setPen(QPen(Qt::gray, 1));
        p.drawRect(image.rect().adjusted(0, 0, -1, -1));
        p.setPen(Qt::black);
        for (const TBocaPrintField& f : aTicket.fields) {
            if (f.text.empty()) continue;
            p.save();
            // Shifting by the bounds' top-left corner moves areas with negative coordinates, such
            // as rotated fields, in from the margin.
            p.translate(margin - bounds.left(), margin - bounds.top());
            // Combining with true multiplies the field's placement onto the margin shift, rather
            // than replacing it.
            p.setTransform(placeOf(f), true);
            if (f.barcode) drawBarcode(p, f.text, bocaCell(f).height() * 2);
            else drawCells(p, f.text, bocaCell(f).width(), bocaCell(f).height());
            p.restore();
        }
    }
    // Counts are compared with a strict greater-than while the map runs in ascending order, so a
    // tie keeps the smaller rotation; with no drawn field the rotation stays 0.
    int mostly = 0, count = 0;
    for (const auto& [rotation, n] : rotations)
        if (n > count) mostly = rotation, count = n;
    // Turning by the remainder undoes the main rotation: a ticket mostly at 90 is turned by 270,
    // and one at 0 is not turned.
    QImage turned = image.transformed(QTransform().rotate((360 - mostly) % 360));

    // A strip below the ticket says how it left the printer.
    QImage out(turned.width(), turned.height() + 24, QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    p.drawImage(0, 0, turned);
    QFont f(fontFamily());
    f.setPixelSize(12);
    p.setFont(f);
    p.setPen(Qt::darkGray);
    p.drawText(QPointF(8, out.height() - 8), aTicket.cut ? QStringLiteral("printed and cut")
                                                          : QStringLiteral("printed, not cut (more follow)"));
    return out;
}

}  // namespace pos::virt
