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
    const QSize pictureSize(area.width() - 4, area.height() - BandTop - 2);
    if (pictureSize.isEmpty())
        return;
    const QPoint source(window->width() / 2 - area.width() / 2, BandTop);

    // Columns and rows outside the window stay black, as a clipped copy leaves them.
    QImage picture(pictureSize, QImage::Format_RGB32);
    picture.fill(Qt::black);
    const QRect visible = QRect(source, pictureSize) & window->rect();
    if (!painted.isNull()) {
        // Drawn as the window's paint draws it, so that the pixels are the
        // same at any device pixel ratio.
        QPainter painter(&picture);
        painter.setClipRect(visible.translated(-source));
        painter.drawImage(-source, painted);
    } else if (!visible.isEmpty()) {
        window->render(&picture, visible.topLeft() - source, QRegion(visible),
                       QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }

    // Encoded in memory first so that the file is replaced as a whole.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, QFileInfo(fileName).suffix().toLower().toLatin1());
    // For PNG this is zlib's fastest level: the picture is mostly flat colour,
    // and the default level takes several times as long for a little smaller file.
    writer.setQuality(FastCompression);
    if (!writer.write(picture))
        return;
    Desktop::instance().writeFile(fileName, bytes);
}
