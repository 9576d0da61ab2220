#pragma once

#include <QIcon>
#include <QPixmap>

// The ribbon's pictures, cut from its strips of square images.
namespace RibbonImages {
// One picture of a strip: the index-th square of the given size.
QPixmap Strip(const char* strip, int size, int index);
// A command's icon: its small image and, where it has one, its large image.
QIcon Command(const char* smallStrip, int small, const char* largeStrip = nullptr, int large = -1);
// The image of a panel of the panel strip ("panel16").
QIcon Panel(int index);
} // namespace RibbonImages
