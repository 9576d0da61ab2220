#pragma once

#include "analysis/layout.h"
#include "field/problemfield.h"
#include "windows/workwindow.h"

#include <QFont>
#include <QRect>

#include <vector>

class CMyButton;
class COutDegrees;

// The graph of influences with the root problems in red.
class CGraf : public CWorkWindow {
    Q_OBJECT
public:
    explicit CGraf(CSharedState& frame);

    // Vertex centres, element k - 1 for problem k; they only grow and never move.
    const std::vector<CPoint>& Points() const { return m_Points; }
    // Puts the vertices where a saved graph had them.
    void SetPoints(std::vector<CPoint> points);
    // The window's part of a saved field: the picks it was analysed from and
    // where its vertices stand.
    void WriteField(CProblemField& field) const;

    void OnCommand(int command) override;

    // The band in which the graph is drawn, as the last paint set it.
    QRect m_rcGraphArea;
    CMyButton* m_pBtnSave = nullptr;

protected:
    bool OnCreate() override;
    void OnSize(int width, int height) override;
    void OnPaint(QPainter& painter) override;
    void OnClose() override;

private:
    void DrawArcs(QPainter& painter, int problemCount, const COutDegrees& degrees) const;
    void DrawVertices(QPainter& painter, int problemCount, const COutDegrees& degrees) const;

    QRect m_rcClient;
    QFont m_fontTitle;
    QFont m_fontLegend;
    QFont m_fontNumber;
    CMyButton* m_pBtnSwitch = nullptr;
    CMyButton* m_pBtnReport = nullptr;
    std::vector<CPoint> m_Points;
};
