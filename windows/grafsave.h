#pragma once

#include "analysis/cdot.h"
#include "analysis/layout.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QRect>

#include <vector>

class QWidget;

// What the picture of the graph shows: the vertices, the influences and the
// band of the graph window's client area that it covers.
struct CGrafPictureSource {
    const std::vector<CPoint>& points;
    const std::vector<CDot>& dots;
    int problemCount;
    QColor window;
    QFont numberFont;
    QRect band;
};

// The picture as PNG bytes, pixel for pixel as the window draws the band.
QByteArray GrafPng(const CGrafPictureSource& source);
// The picture as an SVG document: lines, circles and numbers.
QByteArray GrafSvg(const CGrafPictureSource& source);

// «Сохранить рисунок графа...»: asks where, then writes PNG or SVG as the
// name's extension says; a name without one gets ".png" from the dialog.
void SaveGrafPicture(QWidget* owner, const CGrafPictureSource& source);
