#include "windows/grafpicture.h"

#include <QPainter>

CGrafPicture::Key CGrafPicture::MakeKey(QSize size, qreal ratio, QRgb window, int problemCount, int selected,
                                        int dragged, const std::vector<CPoint>& points, const std::vector<CDot>& dots)
{
    Key key{size, ratio, window, problemCount, selected, dragged, points, dots};
    for (int k : {selected, dragged}) {
        if (k >= 1 && static_cast<std::size_t>(k) <= key.points.size())
            key.points[static_cast<std::size_t>(k - 1)] = {};
    }
    return key;
}

const QImage& CGrafPicture::Get(Key key, const std::function<void(QPainter&)>& paint)
{
    if (!m_image.isNull() && key == m_key)
        return m_image;
    m_key = std::move(key);
    if (m_key.size.isEmpty()) {
        m_image = QImage();
        return m_image;
    }
    m_image = QImage(m_key.size * m_key.ratio, QImage::Format_ARGB32_Premultiplied);
    m_image.setDevicePixelRatio(m_key.ratio);
    QPainter painter(&m_image);
    paint(painter);
    return m_image;
}
