#pragma once

#include "field/fieldmodel.h"

class CDocument;
class CWorkWindows;
class QWidget;

// TABLE and ANALYSE: the table taken over from the list and the graph
// analysed from the table, each one undo step, and the windows of the table
// and the graph brought up, made again when they are out of date.
class CFieldSteps {
public:
    // The frame owns the progress bar of a long drawing.
    CFieldSteps(CDocument& document, CWorkWindows& windows, QWidget& frame);

    // Their words to the user are owned by the asking widget.
    void TakeOverForTable(QWidget* asking);
    void AnalyseFor(QWidget* asking);
    void ShowDependTable(QWidget* asking);
    void ShowGraf(QWidget* asking);

private:
    // The client height of the graph window an analysis opens now, measured.
    int NewGrafClientHeight();
    CFieldModel::Parts AnalysedParts() const;

    CDocument& m_document;
    CWorkWindows& m_windows;
    QWidget& m_frame;
};
