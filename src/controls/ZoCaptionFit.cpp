/*
 * Finds the largest point size, from aPoint down to 7, at which every blank-separated word of a
 * caption fits the given button width.
 */
#include "controls/ZoCaptionFit.h"

#include "controls/ZoColor.h"

#include <QFontMetrics>
#include <QRegularExpression>
#include <QStringList>

namespace pos {

int ZoFittingPointSize(const QString& aCaption, int aWidth, int aPoint)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = aCaption.split(blanks, Qt::SkipEmptyParts);
    for (int point = aPoint; point > 7; --point) {
        const QFontMetrics metrics(ZoFont(point, true));
        bool fits = true;
        // Words are measured in the bold font, and aWidth - 10 leaves 5 pixels clear on each side.
        // An empty caption fits at once, so aPoint is returned when it is above 7.
        for (const QString& word : words) fits = fits && metrics.horizontalAdvance(word) <= aWidth - 10;
        if (fits) return point;
    }
    return 7;
}

}  // namespace pos
