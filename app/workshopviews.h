#pragma once

#include "report/agreementfacts.h"

#include <QObject>
#include <QPointer>

#include <optional>

class CAgreementSource;
class CAgreementWindow;
class CMainFrame;

// The views of a workshop's field beside the frame's own windows:
// «Согласованность» for a group field, and a cell of the dependency table
// brought into sight when one of them asks for it.
class CWorkshopViews : public QObject {
    Q_OBJECT
public:
    explicit CWorkshopViews(CMainFrame& frame);

    // The open field's votes, or null when it is not a group field. The
    // command follows it; an open agreement window measures the new source
    // (call again whenever the votes or the settlements change) or goes.
    // A source must stay alive until it is replaced.
    void SetAgreementSource(const CAgreementSource* source);
    const CAgreementSource* AgreementSource() const { return m_pSource; }
    // The figures of the source's votes for the report and the printed copy; none without a source.
    std::optional<CAgreementFacts> AgreementFacts() const;

    // «Согласованность»: the window made or brought up.
    void ShowAgreement();
    CAgreementWindow* AgreementWindow() const;

    // The dependency table brought up with the cell of a row and a column in sight.
    void BringCellIntoSight(int row, int column);

private:
    CMainFrame& m_frame;
    const CAgreementSource* m_pSource = nullptr;
    QPointer<CAgreementWindow> m_pAgreement;
};
