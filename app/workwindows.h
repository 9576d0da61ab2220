#pragma once

#include "field/fieldmodel.h"

#include <QObject>
#include <QPointer>

#include <string_view>

class CDocument;
class CDependTable;
class CGraf;
class CProblemEnteR;
class CSharedState;
class CStructureWindow;
class CTabArea;
class CWorkWindow;
class QWidget;

// The work windows of the field in the tabbed area: made, brought forward,
// made again when their part of the field changes, and gone with the frame.
class CWorkWindows : public QObject {
    Q_OBJECT
public:
    CWorkWindows(CSharedState& host, CDocument& document);

    // The area the windows open in; none open before it is given.
    void SetTabArea(CTabArea& area) { m_pTabArea = &area; }

    // The open work windows; each owns itself, so a closed one reads as null.
    QPointer<CDependTable> m_pDependTable;
    QPointer<CProblemEnteR> m_pProblemEnter;
    QPointer<CGraf> m_pGraf;
    QPointer<CStructureWindow> m_pStructure;

    void ShowProblemEnter(QWidget* asking);
    void ShowStructure(QWidget* asking);
    void SwitchFrom(const CWorkWindow& window);
    bool CreateNewChild(CWorkWindow* window, const QString& title);
    int GraphClientHeight() const;
    // The entry window, made if it is not open; null when it cannot be made.
    CProblemEnteR* OpenProblemEnter();
    // The graph window, made if it is not open; null when it cannot be made.
    CGraf* OpenGraf();
    // The table and graph windows made again for what the model holds now
    // (or gone with what it no longer holds), then brought forward.
    void RemakeDependTable();
    void RemakeGraf();
    // The work windows made again for the field the model holds now; the
    // entry window with them when asked or when the field has something of
    // its own to show there.
    void ShowField(bool withEntry);
    void OnPartsChanged(CFieldModel::Parts parts);
    void OnReveal(CFieldModel::Part part, int first, int second);
    // Every window of the area goes without its close handling.
    void DestroyWorkWindows();

    // A word to the user, owned by the asking widget.
    static void SayInformation(QWidget* asking, std::string_view text);

signals:
    // The active window may have something else to say in the status bar.
    void statusTextChanged();

private:
    // Each window comes forward as its opener on the road brings it: the entry window first.
    void BringForward(CWorkWindow* window);
    // The work windows of the field go without their close handling; document windows stay.
    void DestroyFieldWindows();

    CSharedState& m_host;
    CDocument& m_document;
    CTabArea* m_pTabArea = nullptr;
};
