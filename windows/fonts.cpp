#include "windows/fonts.h"

#include <QFontMetrics>

#include <cstdlib>

QFont CellHeightFont(const QString& family, int cellHeight, int weight)
{
    QFont font(family);
    font.setWeight(static_cast<QFont::Weight>(weight));
    if (cellHeight <= 0)
        return font;
    // A cell is never lower than the em, so the size lies in 1 … cellHeight.
    int bestSize = cellHeight;
    int bestError = -1;
    for (int size = 1; size <= cellHeight; ++size) {
        font.setPixelSize(size);
        const int error = std::abs(QFontMetrics(font).height() - cellHeight);
        if (bestError < 0 || error < bestError) {
            bestError = error;
            bestSize = size;
        }
        if (error == 0)
            break;
    }
    font.setPixelSize(bestSize);
    return font;
}
