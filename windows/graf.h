#pragma once

#include "windows/workwindow.h"

#include <QRect>

class CMyButton;

// The graph of influences with the root problems in red.
class CGraf : public CWorkWindow {
    Q_OBJECT
public:
    explicit CGraf(CSharedState& frame);

    // The band in which the graph is drawn, as the last paint set it.
    QRect m_rcGraphArea;
    CMyButton* m_pBtnSave = nullptr;

protected:
    bool OnCreate() override;
    void OnClose() override;
};
