#include "windows/grafpicture.h"

#include <QPainter>

#include <algorithm>

namespace {

// The problem's position is drawn over the picture, not in it.
bool LeftOut(const CGrafPicture::Key& key, std::size_t index)
{
    const auto k = static_cast<int>(index) + 1;
    return k == key.selected || k == key.dragged;
}

} // namespace

bool CGrafPicture::Kept::Shows(const Key& key) const
{
    if (image.isNull() || size != key.size || ratio != key.ratio || window != key.window ||
        problemCount != key.problemCount || selected != key.selected || dragged != key.dragged ||
        emphasised != key.emphasised || points.size() != key.points.size() || dots != key.dots)
        return false;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (points[i] != key.points[i] && !LeftOut(key, i))
            return false;
    }
    return true;
}

void CGrafPicture::Kept::Take(const Key& key, QImage picture)
{
    size = key.size;
    ratio = key.ratio;
    window = key.window;
    problemCount = key.problemCount;
    selected = key.selected;
    dragged = key.dragged;
    emphasised = key.emphasised;
    points = key.points;
    dots = key.dots;
    image = std::move(picture);
}

CGrafPicture::Kept& CGrafPicture::For(const Key& key)
{
    return key.selected == 0 && key.dragged == 0 && key.emphasised.empty() ? m_plain : m_underlay;
}

QImage CGrafPicture::Draw(const Key& key, const std::function<bool(QPainter&)>& paint)
{
    if (key.size.isEmpty())
        return {};
    QImage image(key.size * key.ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(key.ratio);
    QPainter painter(&image);
    const bool done = paint(painter);
    painter.end();
    return done ? image : QImage();
}

const QImage& CGrafPicture::Get(const Key& key, const std::function<void(QPainter&)>& paint)
{
    Kept& kept = For(key);
    if (!kept.Shows(key))
        kept.Take(key, Draw(key, [&](QPainter& painter) {
            paint(painter);
            return true;
        }));
    return kept.image;
}

bool CGrafPicture::Prepare(const Key& key, const std::function<bool(QPainter&)>& paint)
{
    if (For(key).Shows(key))
        return true;
    QImage image = Draw(key, paint);
    if (image.isNull() && !key.size.isEmpty())
        return false;
    // Taken only now: a paint while it was drawn may have kept another.
    For(key).Take(key, std::move(image));
    return true;
}
