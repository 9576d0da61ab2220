#pragma once

#include "analysis/cdot.h"
#include "analysis/layout.h"
#include "analysis/rootproblems.h"

#include <QColor>
#include <QFont>
#include <QRect>

#include <functional>
#include <vector>

class QPainter;

// Draws the graph of influences: arcs with their arrow marks in list order,
// then the numbered vertices over them; root problems and their arcs in red.
// Nothing else of the window.
class CGrafDrawing {
public:
    // How an arc is drawn.
    enum class Look { Hidden, Plain, Faded, Emphasised };
    // Arrow marks copied from one drawn disc (fast on pixels), drawn each as
    // an ellipse (for a vector picture), or the arcs and marks of each run of
    // one look gathered into a path each (for a PDF page, where every drawing
    // call writes its own state and the page's stream is compressed whole).
    enum class Marks { Copied, Drawn, Paths };

    // points holds a position for each of the problems 1 … problemCount.
    CGrafDrawing(const std::vector<CPoint>& points, const std::vector<CDot>& dots, int problemCount,
                 const QColor& window, const QFont& numberFont, Marks marks = Marks::Copied);

    // The arcs of the entries, each as look gives it; entries naming a
    // problem without a vertex are skipped. going hears of the entries done
    // of all, now and then; once it returns false the drawing stops and
    // DrawArcs returns false.
    using Going = std::function<bool(int done, int count)>;
    bool DrawArcs(QPainter& painter, const std::function<Look(const CDot&)>& look, const Going& going = {}) const;
    bool DrawArcs(QPainter& painter, const Going& going = {}) const;
    void DrawVertices(QPainter& painter) const;
    // The vertices for which drawn is true, in the same order.
    void DrawVertices(QPainter& painter, const std::function<bool(int k)>& drawn) const;
    // Every pixel the vertex of problem k draws lies inside.
    QRect VertexBounds(int k) const;
    bool IsRoot(int k) const { return m_degrees.IsRootProblem(k); }
    int ProblemCount() const { return m_nProblems; }
    // A ring round the vertex of problem k.
    void DrawSelection(QPainter& painter, int k, const QColor& colour) const;

    // The problem whose vertex lies under the point, the one drawn last where
    // vertices overlap; 0 for none.
    static int VertexAt(const std::vector<CPoint>& points, int problemCount, CPoint point);

private:
    bool Shown(int k) const { return k >= 1 && k <= m_nProblems; }
    CPoint At(int k) const { return m_Points[static_cast<std::size_t>(k - 1)]; }

    const std::vector<CPoint>& m_Points;
    const std::vector<CDot>& m_Dots;
    int m_nProblems;
    QColor m_window;
    QFont m_fontNumber;
    Marks m_marks;
    COutDegrees m_degrees;
};
