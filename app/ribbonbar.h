#pragma once

#include <QWidget>

class CMainFrame;

// The ribbon at the top of the main window.
class CRibbonBar : public QWidget {
    Q_OBJECT
public:
    explicit CRibbonBar(CMainFrame& frame);
    void InitializeRibbon();

private:
    CMainFrame& m_frame;
};
