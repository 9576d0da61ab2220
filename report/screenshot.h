#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

// The picture of the graph for the report.
class CScreenshot {
public:
    // Stores the band of `window` that starts at x = W/2 - area width/2,
    // y = 200 as an opaque true-colour picture of (area width - 4) x
    // (area height - 202) pixels, replacing any earlier file. Only the size of
    // `area` counts. The format follows the extension of `fileName`. Nothing
    // is written without a window or for an empty picture; failures are silent.
    // `painted` is the window as it last painted itself, if it keeps that;
    // the band is then cut from it, else the window paints it anew.
    void Capture(const QString& fileName, QWidget* window, const QRect& area, const QImage& painted = {});

    // The band cut from the window as it painted itself, a window of the given size.
    static QImage Cut(const QImage& painted, QSize window, const QRect& area);
    // The picture's size for a graph area: what the report shows of it.
    static QSize PictureSize(const QRect& area);
    // The picture's file in the format named (as an extension is, "png"),
    // as the report stores it; empty when it cannot be encoded.
    static QByteArray Encode(const QImage& picture, const QByteArray& format);

private:
    // Where the band starts in the window.
    static QPoint Source(QSize window, const QRect& area);
};
