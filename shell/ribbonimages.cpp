#include "shell/ribbonimages.h"

#include <QString>

namespace RibbonImages {

QPixmap Strip(const char* strip, int size, int index)
{
    const QPixmap all(QStringLiteral(":/ribbon/%1.png").arg(QLatin1String(strip)));
    return all.copy(index * size, 0, size, size);
}

QIcon Command(const char* smallStrip, int small, const char* largeStrip, int large)
{
    QIcon icon;
    if (small >= 0)
        icon.addPixmap(Strip(smallStrip, 16, small));
    if (largeStrip && large >= 0)
        icon.addPixmap(Strip(largeStrip, 32, large));
    return icon;
}

QIcon Panel(int index)
{
    return Command("panel16", index);
}

} // namespace RibbonImages
