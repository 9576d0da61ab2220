#pragma once

#include "analysis/cdot.h"
#include "analysis/layout.h"

#include <QImage>
#include <QRgb>
#include <QSize>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

// The graph window's client as last painted, less what a drag or a selection
// draws over it, kept until something it shows changes. A paint then copies
// it instead of drawing every arc again, and so does the report.
class CGrafPicture {
public:
    // Everything the kept picture shows depends on, as the window holds it
    // now: a look-up copies nothing, only a picture drawn anew keeps a copy.
    struct Key {
        QSize size;
        qreal ratio = 1;
        QRgb window = 0;
        int problemCount = 0;
        // Problems whose arcs and vertices are drawn over the picture, 0 for
        // none; their positions are left out, so that moving them keeps it.
        int selected = 0;
        int dragged = 0;
        // Arcs drawn emphasised over the picture, (from, to).
        const std::vector<std::pair<int, int>>& emphasised;
        const std::vector<CPoint>& points;
        const std::vector<CDot>& dots;
    };

    // The picture for the key; paint draws it afresh when the key changed.
    // The picture without a selection, a drag or emphasised arcs is kept
    // beside the last one with any of them, so that neither ending a selection nor a report made
    // meanwhile needs it drawn again.
    //
    // When only the client's width changed and the graph moved across with
    // it, heading draws the client above graphTop afresh and the graph is
    // moved over from the picture kept instead of drawn again; the graph
    // never reaches above graphTop, the heading never below.
    const QImage& Get(const Key& key, const std::function<void(QPainter&)>& paint,
                      const std::function<void(QPainter&)>& heading = {}, int graphTop = 0);
    // Draws the picture for the key ahead of the paint that will show it,
    // unless one is kept; paint returns false when the user stopped it, and
    // then nothing is kept. The picture is drawn aside, so that paints made
    // meanwhile still find the one kept.
    bool Prepare(const Key& key, const std::function<bool(QPainter&)>& paint);

private:
    struct Kept {
        QSize size;
        qreal ratio = 1;
        QRgb window = 0;
        int problemCount = 0;
        int selected = 0;
        int dragged = 0;
        std::vector<std::pair<int, int>> emphasised;
        std::vector<CPoint> points;
        std::vector<CDot> dots;
        QImage image;

        bool Shows(const Key& key) const;
        // How far right the key's graph stands of the one kept, when only
        // the width changed and every vertex moved that far.
        std::optional<int> MovedBy(const Key& key) const;
        void Take(const Key& key, QImage picture);
    };
    Kept& For(const Key& key);
    // The picture for the key, drawn aside; null when paint stopped.
    static QImage Draw(const Key& key, const std::function<bool(QPainter&)>& paint);
    // The kept picture's graph moved dx right under a new heading; null when
    // some of the graph would not fit on either picture.
    static QImage Moved(const Kept& kept, const Key& key, int dx, const std::function<void(QPainter&)>& heading,
                        int graphTop);
    Kept m_plain;
    Kept m_underlay;
};
