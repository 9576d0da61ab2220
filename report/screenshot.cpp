#include "report/screenshot.h"

#include "platform/desktop.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QWidget>

namespace {

// The band starts this far down the window, below its title, legend and buttons.
constexpr int BandTop = 200;
constexpr int FastCompression = 80;

} // namespace

void CScreenshot::Capture(const QString& fileName, QWidget* window, const QRect& area, const QImage& painted)
{
    if (!window)
        return;
    const QSize pictureSize = PictureSize(area);
    if (pictureSize.isEmpty())
        return;
    QImage picture;
    if (!painted.isNull()) {
        picture = Cut(painted, window->size(), area);
    } else {
        // Columns and rows outside the window stay black, as a clipped copy leaves them.
        const QPoint source = Source(window->size(), area);
        picture = QImage(pictureSize, QImage::Format_RGB32);
        picture.fill(Qt::black);
        const QRect visible = QRect(source, pictureSize) & window->rect();
        if (!visible.isEmpty())
            window->render(&picture, visible.topLeft() - source, QRegion(visible),
                           QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }

    // Encoded in memory first so that the file is replaced as a whole.
    const QByteArray bytes = Encode(picture, QFileInfo(fileName).suffix().toLower().toLatin1());
    if (!bytes.isEmpty())
        Desktop::instance().writeFile(fileName, bytes);
}

QPoint CScreenshot::Source(QSize window, const QRect& area)
{
    return {window.width() / 2 - area.width() / 2, BandTop};
}

QImage CScreenshot::Cut(const QImage& painted, QSize window, const QRect& area)
{
    const QSize pictureSize = PictureSize(area);
    if (pictureSize.isEmpty())
        return {};
    const QPoint source = Source(window, area);
    // Columns and rows outside the window stay black, as a clipped copy leaves them.
    QImage picture(pictureSize, QImage::Format_RGB32);
    picture.fill(Qt::black);
    const QRect visible = QRect(source, pictureSize) & QRect(QPoint(0, 0), window);
    // Drawn as the window's paint draws it, so that the pixels are the
    // same at any device pixel ratio.
    QPainter painter(&picture);
    painter.setClipRect(visible.translated(-source));
    painter.drawImage(-source, painted);
    return picture;
}

QSize CScreenshot::PictureSize(const QRect& area)
{
    return {area.width() - 4, area.height() - BandTop - 2};
}

QByteArray CScreenshot::Encode(const QImage& picture, const QByteArray& format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // For PNG this is zlib's fastest level: the picture is mostly flat colour,
    // and the default level takes several times as long for a little smaller file.
    writer.setQuality(FastCompression);
    if (!writer.write(picture))
        return {};
    return bytes;
}
