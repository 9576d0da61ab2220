#pragma once

#include <QFont>
#include <QString>

// A font whose cell (ascent plus descent) is cellHeight pixels high, as near
// as the family allows: the pixel size is found by measuring, since the
// em size of a face is smaller than its cell.
QFont CellHeightFont(const QString& family, int cellHeight, int weight = QFont::Normal);
