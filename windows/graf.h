#pragma once

#include "analysis/layout.h"
#include "field/problemfield.h"
#include "windows/grafpicture.h"

#include <QStringList>
#include "windows/workwindow.h"

#include <QElapsedTimer>
#include <QFont>
#include <QRect>

#include <utility>
#include <vector>

class CGrafDrawing;
class CMyButton;
class CNotice;
class QKeyEvent;

// The graph of influences with the root problems in red. The user may drag
// vertices, arrange the graph, select a vertex to see its ties and save the
// picture; until then it draws exactly the first placement.
class CGraf : public CWorkWindow {
    Q_OBJECT
public:
    CGraf(CSharedState& frame, CDocument& document);

    // Vertex centres in the client area as it is now, element k - 1 for problem k.
    const std::vector<CPoint>& Points() const { return m_Points; }
    // The problem whose ties are emphasised, 0 for none.
    int Selected() const { return m_nSelected; }
    // Selects the vertex of problem k as a click on it does; 0 ends the selection.
    void Select(int k);
    // Emphasises the arcs from each pair's first problem to its second, as a
    // selection emphasises a vertex's ties; an empty list ends it. Either
    // ends the other.
    void EmphasiseArcs(std::vector<std::pair<int, int>> arcs);
    // The emphasised arcs, sorted.
    const std::vector<std::pair<int, int>>& EmphasisedArcs() const { return m_Emphasised; }
    // Tells whether the table changed since the analysis, over the graph.
    bool SaysOutdated() const;

    // The client as the report pictures it: the graph as last painted, with
    // no selection or drag drawn over it; painted now only when no kept
    // picture shows the window as it is.
    const QImage& ReportPicture();

    // The band in which the graph is drawn, as the last paint set it.
    QRect m_rcGraphArea;
    CMyButton* m_pBtnSave = nullptr;

protected:
    bool OnCreate() override;
    void OnSize(int width, int height) override;
    void OnPaint(QPainter& painter) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Mouse on the client area; true when the event was used up.
    bool OnLButtonDown(QPoint point);
    bool OnMouseMove(QPoint point, bool leftHeld);
    bool OnLButtonUp();
    bool OnContextMenu(QPoint point, QPoint globalPoint);
    bool OnToolTip(QPoint point, QPoint globalPoint);
    // The keyboard on the client: a vertex chosen by its number or the next
    // one, moved by the arrows, the menu opened; true when the key was used.
    bool OnKeyDown(const QKeyEvent& key);
    // The menu where the keyboard is: at the selected vertex, or in the
    // middle of the graph area.
    void OnKeyboardMenu();
    // The selected vertex moved by the offset, one step of the undo stack as a drag is.
    void MoveSelected(QPoint offset);
    // The number typed so far picks the vertex; a pause starts a new one.
    void SelectTyped(QChar digit);

    void OnArrange();
    void OnArrangeByLevels();
    void OnRestorePositions();
    void OnSavePicture();
    // REPORT: the report in the browser; SAVE_FOR_PRINT opens when it is made.
    void OnReportCommand();

    const CProblemField::Graph& Graph() const;
    const std::vector<CDot>& Dots() const { return Graph().dots; }
    int ProblemCount() const;
    // The texts of the analysed problems, as the report lists them.
    QStringList ProblemTexts() const;
    // The vertex centres the model holds, as the client area shows them now.
    void TakePoints();
    // Model positions in the client, each moved into the placement band of
    // the client area as it is now; the model keeps them as they are.
    std::vector<CPoint> InBand(std::vector<CPoint> positions) const;
    // The vertices follow the graph area to the middle of a client this wide.
    void FollowWidth(int clientWidth);
    // Client points as the model keeps them.
    std::vector<CPoint> ToModel(std::vector<CPoint> points) const;
    // Positions as the model keeps them, as one step of the undo stack.
    void PushPositions(const QString& step, std::vector<CPoint> positions);
    int VertexAt(QPoint point) const;
    // The selection and the dragged vertex if their problems are shown, else 0.
    int Shown(int k) const;
    // The vertices that have a place to be drawn at.
    int ShownCount() const;
    // What every picture starts with: the client measured and the graph area set.
    void Measure();
    CGrafDrawing Drawing() const;
    // What draws over the kept picture: the selected and the dragged vertex
    // if their problems are shown (else 0) and the emphasised arcs.
    struct Focus {
        int selected = 0;
        int dragged = 0;
        const std::vector<std::pair<int, int>>* emphasised = nullptr;
        bool Any() const { return selected || dragged || !emphasised->empty(); }
        bool Emphasises(const CDot& dot) const;
    };
    // The kept picture under the given focus, painted when stale.
    const QImage& Picture(const CGrafDrawing& drawing, qreal ratio, const Focus& focus);
    void PaintPicture(QPainter& painter, const CGrafDrawing& drawing, const Focus& focus) const;

    QRect m_rcClient;
    QFont m_fontTitle;
    QFont m_fontLegend;
    QFont m_fontNumber;
    CMyButton* m_pBtnSwitch = nullptr;
    CMyButton* m_pBtnReport = nullptr;
    QAction* m_pSaveCommand = nullptr;
    CNotice* m_pOutdated = nullptr;
    // The model's positions as the client shows them: placed in the band
    // when they last changed, then moved with the graph area; a drag moves
    // its vertex here until it ends as a step.
    std::vector<CPoint> m_Points;
    // How far right of the model's positions m_Points stand.
    int m_nShift = 0;
    CGrafPicture m_picture;
    int m_nSelected = 0;
    std::vector<std::pair<int, int>> m_Emphasised;
    // The vertex under a left press, the press point's offset from its
    // centre, and whether the press has become a drag.
    int m_nPressed = 0;
    QPoint m_ptGrip;
    QPoint m_ptPress;
    bool m_bDragging = false;
    // The digits of a vertex number being typed, and since when.
    QString m_strTyped;
    QElapsedTimer m_typed;
};
