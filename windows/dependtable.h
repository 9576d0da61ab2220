#pragma once

#include "analysis/collectdots.h"
#include "windows/workwindow.h"

#include <QStringList>

// The table in which the user says which problem influences which.
class CDependTable : public CWorkWindow, public CCellSource {
    Q_OBJECT
public:
    explicit CDependTable(CSharedState& frame);

    int GetProblemCount() const override { return static_cast<int>(m_TableProblems.size()); }
    std::string_view GetCellText(int row, int column) const override;

protected:
    bool OnCreate() override;
    void OnClose() override;

private:
    QStringList m_TableProblems;
};
