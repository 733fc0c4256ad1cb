/*
 * Renders a print document into a white RGB image on the printer's fixed column grid. The height
 * is summed over all lines first, then each line is drawn at a running top, each character in its
 * own cells sized by its column width times the run's width and height factors. Logo lines show
 * the stored logo image or a labelled box, and a cut adds a dashed line with its name.
 * LogoFromLines draws a logo image from text lines, of the kind the options can carry as the
 * stored logo. Font families are resolved in static locals on the first call of each function, so
 * later calls with other font files keep the first families.
 */
#include "ReceiptImage.h"

#include "core/Codec.h"

#include <QFontDatabase>
#include <QPainter>

#include <algorithm>

namespace pos::virt {
namespace {

constexpr int kLogoHeight = 64;
constexpr int kCutHeight = 30;

// Registers the font file with Qt; if that fails (negative id) or yields no family, the generic
// "monospace" family is used so drawing still works.
QString familyOf(const QString& aFile)
{
    const int id = QFontDatabase::addApplicationFont(aFile);
    const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
    return families.isEmpty() ? QStringLiteral("monospace") : families.front();
}

// Counts the columns a line takes: each run's column width times its width factor, so two Korean
// characters at double width take 2 × 2 × 2 = 8 columns.
int lineColumns(const TPrintLine& aLine)
{
    int columns = 0;
    for (const TPrintRun& run : aLine.runs) columns += Cp949Width(run.text) * run.attrs.width;
    return columns;
}

// The tallest run sets the line's height factor; a line with no runs still counts as factor 1.
int lineHeightFactor(const TPrintLine& aLine)
{
    int factor = 1;
    for (const TPrintRun& run : aLine.runs) factor = std::max(factor, run.attrs.height);
    return factor;
}

// A stored logo 1 takes its image height plus 8 pixels above and below; any other logo, or no
// stored image, takes the fixed 64. A text line with the default 26-pixel height, double height
// and 30 feed dots takes 26 × 2 + 30 / 3 = 62.
int heightOf(const TPrintLine& aLine, const TRenderOptions& o)
{
    if (aLine.logo) return aLine.logo == 1 && !o.logo.isNull() ? o.logo.height() + 16 : kLogoHeight;
    return o.lineHeight * lineHeightFactor(aLine) + aLine.feedDots / 3;
}

}  // namespace

QImage RenderReceipt(const TPrintDocument& aDoc, const TRenderOptions& o)
{
    // Static, so the first call's options decide the fonts for every later call.
    static const QString regular = familyOf(o.fontFile);
    static const QString bold = familyOf(o.boldFontFile);

    // The image is sized before any drawing: margins above and below, every line's height, and a
    // 30-pixel band only when a cut is named; the defaults give a width of 42 × 12 + 2 × 18 = 540.
    int height = 2 * o.margin + (aDoc.cut.empty() ? 0 : kCutHeight);
    for (const TPrintLine& line : aDoc.lines) height += heightOf(line, o);
    const int width = o.columns * o.cellWidth + 2 * o.margin;

    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);

    int top = o.margin;
    for (const TPrintLine& line : aDoc.lines) {
        const int lineHeight = heightOf(line, o);
        // The stored logo is centred across the full image width and set 8 pixels below the line's
        // top, matching the 16 pixels heightOf adds.
        if (line.logo == 1 && !o.logo.isNull()) {
            p.drawImage(QPoint((width - o.logo.width()) / 2, top + 8), o.logo);
            top += lineHeight;
            continue;
        }
        if (line.logo) {
            // Without a stored image the place is marked by a 180 by 48 box centred on the page,
            // labelled with the logo's number.
            const QRect box(width / 2 - 90, top + 8, 180, kLogoHeight - 16);
            p.setPen(QPen(Qt::black, 2));
            p.drawRoundedRect(box, 8, 8);
            QFont f(bold);
            f.setPixelSize(18);
            p.setFont(f);
            p.drawText(box, Qt::AlignCenter, QStringLiteral("LOGO %1").arg(line.logo));
            top += lineHeight;
            continue;
        }
        const int used = lineColumns(line);
        int column = 0;
        // Centring with 42 columns and 10 used starts at column 16; a line wider than the paper
        // starts at column 0 and runs past the right edge.
        if (line.align == TAlign::Center) column = std::max(0, (o.columns - used) / 2);
        else if (line.align == TAlign::Right) column = std::max(0, o.columns - used);
        const int factor = lineHeightFactor(line);
        // All runs share one baseline at the bottom of the line's tallest run, since each cell is
        // placed upward from it.
        const int baseline = top + o.lineHeight * factor;

        for (const TPrintRun& run : line.runs) {
            QFont f(run.attrs.bold ? bold : regular);
            // The font stays at normal size (22 pixels by default) for every factor; enlargement
            // comes only from the painter's scale below.
            f.setPixelSize(o.lineHeight - 4);
            f.setBold(run.attrs.bold);
            p.setFont(f);
            const int descent = p.fontMetrics().descent();
            for (std::size_t i = 0; i < run.text.size();) {
                // NextChar steps over one UTF-8 character at a time and gives its byte length and
                // column width, which moves the column forward.
                const CharStep step = NextChar(run.text, i);
                const QString ch = QString::fromUtf8(run.text.data() + i, qsizetype(step.utf8Len));
                i += step.utf8Len;
                const int cellW = step.width * run.attrs.width * o.cellWidth;
                const int cellH = o.lineHeight * run.attrs.height;
                const QRect cell(o.margin + column * o.cellWidth, baseline - cellH, cellW, cellH);
                column += step.width * run.attrs.width;
                if (run.attrs.highlight) p.fillRect(cell, Qt::black);
                // Saving and restoring keeps each character's translate and scale from piling onto
                // the next one.
                p.save();
                p.setPen(run.attrs.highlight ? Qt::white : Qt::black);
                // Each character is drawn in its own cells, stretched by the
                // size factors, so columns stay where the printer puts them.
                p.translate(cell.left(), baseline - descent * run.attrs.height);
                p.scale(run.attrs.width, run.attrs.height);
                p.drawText(QPointF(0, 0), ch);
                p.restore();
                // The underline is a 2-pixel bar along the bottom of the cell, drawn after the
                // glyph so it stays on top.
                if (run.attrs.underline) p.fillRect(cell.left(), baseline - 1, cellW, 2, Qt::black);
            }
        }
        top += lineHeight;
    }

    if (!aDoc.cut.empty()) {
        // The dashed cut line runs through the middle of the cut band; its label sits at the right
        // edge on a white patch so the dashes do not cross the text.
        const int y = top + kCutHeight / 2;
        p.setPen(QPen(Qt::gray, 1, Qt::DashLine));
        p.drawLine(0, y, width, y);
        QFont f(regular);
        f.setPixelSize(12);
        p.setFont(f);
        const QString label = QStringLiteral(" cut: %1 ").arg(QString::fromStdString(aDoc.cut));
        const QRect box = p.fontMetrics().boundingRect(label);
        p.fillRect(QRect(width - box.width() - 12, y - box.height() / 2, box.width() + 4, box.height()), Qt::white);
        p.setPen(Qt::darkGray);
        p.drawText(QPointF(width - box.width() - 10, y + box.height() / 2 - 3), label);
    }
    return image;
}

QImage LogoFromLines(const std::vector<std::string>& aLines, const TRenderOptions& o)
{
    static const QString regular = familyOf(o.fontFile);
    static const QString bold = familyOf(o.boldFontFile);
    const int nameHeight = o.lineHeight + 8;
    const int width = o.columns * o.cellWidth;
    // The first line is 8 pixels taller than the others, plus 8 pixels at the bottom: three lines
    // at default size give 34 + 2 × 26 + 8 = 94. No lines give a one-pixel-high image. There are
    // no margins, so the width is 42 × 12 = 504.
    QImage image(width, aLines.empty() ? 1 : nameHeight + int(aLines.size() - 1) * o.lineHeight + 8,
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(Qt::black);
    int top = 0;
    for (std::size_t i = 0; i < aLines.size(); ++i) {
        const bool name = i == 0;
        QFont f(name ? bold : regular);
        f.setPixelSize(name ? nameHeight - 6 : o.lineHeight - 6);
        f.setBold(name);
        p.setFont(f);
        const int height = name ? nameHeight : o.lineHeight;
        p.drawText(QRect(0, top, width, height), Qt::AlignCenter, QString::fromStdString(aLines[i]));
        top += height;
    }
    p.setPen(QPen(Qt::black, 2));
    // A 2-pixel rule 3 pixels above the bottom closes the logo across its full width.
    p.drawLine(0, image.height() - 3, width, image.height() - 3);
    return image;
}

}  // namespace pos::virt
