#pragma once

#include "report/agreementfacts.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

class CAgreementSource;
class CAgreementWindow;
class CCompareWindow;
class CMainFrame;

// The views of a workshop's field beside the frame's own windows:
// «Согласованность» for a group field, «Сравнить с...» for any field with a
// table, and a cell of the dependency table brought into sight when one of
// them asks for it. The open field's group part is the agreement's source
// while it has one.
class CWorkshopViews : public QObject {
    Q_OBJECT
public:
    explicit CWorkshopViews(CMainFrame& frame);
    ~CWorkshopViews() override;

    // The open field's votes, or null when it is not a group field. The
    // command follows it; an open agreement window measures the new source
    // (call again whenever the votes or the settlements change) or goes.
    // A source must stay alive until it is replaced.
    void SetAgreementSource(const CAgreementSource* source);
    const CAgreementSource* AgreementSource() const { return m_pSource; }

    // «Согласованность»: the window made or brought up.
    void ShowAgreement();
    CAgreementWindow* AgreementWindow() const;

    // «Сравнить с...»: the table beside the one of a field file or a CSV
    // table the user names, in a window of its own (in place of an earlier one).
    void OnCompare();
    CCompareWindow* CompareWindow() const;

    // The dependency table brought up with the cell of a row and a column in sight.
    void BringCellIntoSight(int row, int column);

private:
    class CGroupVotes;
    // The field's votes as the source, or none when it is no group field.
    void FollowField();

    CMainFrame& m_frame;
    std::unique_ptr<CGroupVotes> m_pGroupVotes;
    const CAgreementSource* m_pSource = nullptr;
    QPointer<CAgreementWindow> m_pAgreement;
    QPointer<CCompareWindow> m_pCompare;
};
