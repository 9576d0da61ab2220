/*
 * Holds up to two rendered pictures of the graph and hands one back while the key still describes
 * it. Get tries the cheapest way first: the kept picture as it is, then its pixels shifted
 * sideways under a fresh heading, then a full drawing. Prepare fills the same slots ahead of time,
 * so a later Get with an equal key finds its picture ready.
 */
#include "windows/grafpicture.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The problem's position is drawn over the picture, not in it.
bool LeftOut(const CGrafPicture::Key& key, std::size_t index)
{
    // Problems count from 1, so a selected or dragged value of 0 matches no index.
    const auto k = static_cast<int>(index) + 1;
    return k == key.selected || k == key.dragged;
}

// How far from its centre a vertex draws: its circle, its pen and a number of four digits.
constexpr int VertexReach = 40;

} // namespace

std::optional<int> CGrafPicture::Kept::MovedBy(const Key& key) const
{
    // The width is not compared, since it may differ here. Empty points are refused because Moved
    // takes their minimum and maximum.
    if (image.isNull() || size.height() != key.size.height() || ratio != key.ratio || window != key.window ||
        problemCount != key.problemCount || selected != key.selected || dragged != key.dragged ||
        emphasised != key.emphasised || points.size() != key.points.size() || points.empty() || dots != key.dots)
        return std::nullopt;
    // Stays empty when every vertex is left out, which leads to a full drawing. Kept x of 100 and
    // 200 against 130 and 230 give 30; against 130 and 231 they give nothing.
    std::optional<int> dx;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (LeftOut(key, i))
            continue;
        if (key.points[i].y != points[i].y || (dx && key.points[i].x - points[i].x != *dx))
            return std::nullopt;
        dx = key.points[i].x - points[i].x;
    }
    return dx;
}

QImage CGrafPicture::Moved(const Kept& kept, const Key& key, int dx, const std::function<void(QPainter&)>& heading,
                           int graphTop)
{
    // Every vertex kept, the left-out ones too, with the arcs between them.
    const auto [left, right] = std::ranges::minmax(kept.points, {}, &CPoint::x);
    const int top = std::ranges::min(kept.points, {}, &CPoint::y).y;
    // With the leftmost centre at 60 the copied strip starts at 20; a dx of -30 would put it at
    // -10, so the move is refused.
    const int from = left.x - VertexReach;
    const int to = right.x + VertexReach;
    // A fractional ratio would round the moved pixels otherwise than a drawing does.
    if (key.ratio != std::floor(key.ratio) || top - VertexReach < graphTop || from < 0 || to > kept.size.width() || from + dx < 0 ||
        to + dx > key.size.width())
        return {};
    QImage image(key.size * key.ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(key.ratio);
    QPainter painter(&image);
    heading(painter);
    painter.end();
    // Whole device pixels: copied, the graph keeps every pixel it had.
    const auto scaled = [&](int value) { return static_cast<int>(value * key.ratio); };
    // At ratio 2, from 20, to 300 and dx 30 give first 40, count 560 and shift 60: pixels 40 to
    // 599 land on 100 to 659.
    const int first = scaled(from);
    const int count = scaled(to) - first;
    const int shift = scaled(dx);
    // MovedBy has matched height and ratio, so row y exists in both images. Columns outside the
    // strip stay as heading left them.
    for (int y = scaled(graphTop); y < image.height(); ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(kept.image.constScanLine(y)) + first;
        std::copy(source, source + count, reinterpret_cast<QRgb*>(image.scanLine(y)) + first + shift);
    }
    return image;
}

bool CGrafPicture::Kept::Shows(const Key& key) const
{
    if (image.isNull() || size != key.size || ratio != key.ratio || window != key.window ||
        problemCount != key.problemCount || selected != key.selected || dragged != key.dragged ||
        emphasised != key.emphasised || points.size() != key.points.size() || dots != key.dots)
        return false;
    // Dragging vertex 3 changes only its own point, which is skipped here, so the picture stays
    // valid throughout the drag.
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (points[i] != key.points[i] && !LeftOut(key, i))
            return false;
    }
    return true;
}

// The key only refers to the caller's vectors, so they are copied here for later comparison.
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

const QImage& CGrafPicture::Get(const Key& key, const std::function<void(QPainter&)>& paint,
                                const std::function<void(QPainter&)>& heading, int graphTop)
{
    Kept& kept = For(key);
    if (kept.Shows(key))
        return kept.image;
    if (const std::optional<int> dx = heading ? kept.MovedBy(key) : std::nullopt) {
        if (QImage moved = Moved(kept, key, *dx, heading, graphTop); !moved.isNull()) {
            kept.Take(key, std::move(moved));
            return kept.image;
        }
    }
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
    // A null image means paint stopped, except for an empty size, where Draw returns null without
    // calling paint.
    if (image.isNull() && !key.size.isEmpty())
        return false;
    // Taken only now: a paint while it was drawn may have kept another.
    For(key).Take(key, std::move(image));
    return true;
}
