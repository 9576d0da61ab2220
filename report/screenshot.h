#pragma once

#include <QImage>
#include <QRect>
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
};
