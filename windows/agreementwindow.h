#pragma once

#include "analysis/agreement.h"
#include "report/agreementfacts.h"
#include "windows/workwindow.h"

#include <string>
#include <vector>

class QLabel;
class QTabWidget;
class QTableWidget;

// The votes the agreement window measures: a group field's as they stand now.
class CAgreementSource {
public:
    virtual CVoteTable Votes() const = 0;
    // Element per pair: the group settled that dispute.
    virtual std::vector<bool> Settled() const = 0;
    // Problem k's text at k - 1.
    virtual std::vector<std::string> ProblemTexts() const = 0;

protected:
    CAgreementSource() = default;
    ~CAgreementSource() = default;
};

// «Согласованность»: how far the participants of a group field agree.
// Fleiss' kappa and its reading, the pairs everyone agreed on, the disputes;
// each participant beside the group; the problems with the most disputes;
// the disputed pairs, most divided first, each a click away from its cell.
class CAgreementWindow : public CWorkWindow {
    Q_OBJECT
public:
    // The source must outlive the window or be replaced before it goes.
    CAgreementWindow(CSharedState& frame, CDocument& document, const CAgreementSource& source);

    // Measures the source's votes again (after a new source, or when they change).
    void SetSource(const CAgreementSource& source);
    void Refresh();

    const CAgreementFacts& Facts() const { return m_facts; }
    QLabel* Summary() const { return m_pSummary; }
    QTabWidget* Parts() const { return m_pParts; }
    QTableWidget* ParticipantTable() const { return m_pParticipants; }
    QTableWidget* ProblemTable() const { return m_pProblems; }
    QTableWidget* DisputeTable() const { return m_pDisputes; }

signals:
    // The user asks to see the cell of a disputed pair in the dependency table.
    void cellRequested(int row, int column);

protected:
    bool OnCreate() override;

private:
    void BuildControls();
    void FillParticipants();
    void FillProblems();
    void FillDisputes();
    void OnDisputeChosen(int row);

    const CAgreementSource* m_pSource;
    CAgreementFacts m_facts;

    QLabel* m_pSummary = nullptr;
    QTabWidget* m_pParts = nullptr;
    QTableWidget* m_pParticipants = nullptr;
    QTableWidget* m_pProblems = nullptr;
    QTableWidget* m_pDisputes = nullptr;
};
