#pragma once

#include "analysis/cdot.h"
#include "analysis/layout.h"
#include "exchange/dependencytable.h"
#include "field/problemfield.h"
#include "report/agreementfacts.h"
#include "windows/grafsave.h"

#include <QByteArray>
#include <QFont>
#include <QPageLayout>
#include <QRect>

#include <functional>
#include <optional>
#include <vector>

class CFieldModel;
class QPagedPaintDevice;

// What goes on paper of a field that has a table: the problem list and the
// dependency table as the table window shows them and, when the graph shows
// that same table, the graph as the user placed it, on white; a group
// field's copy ends with the figures of its agreement.
class CPrintedField {
public:
    CPrintedField(const CProblemField& field, bool withGraph);
    // The printed copy of the field as the model holds it now: what the menu
    // prints and writes as PDF, and the command line too. A graph older than
    // the table would not show what the pages before it do.
    static CPrintedField Of(const CFieldModel& model);

    // The pages on the device's page as it is set up; false when it cannot be painted on.
    bool Paint(QPagedPaintDevice& device) const;
    // The pages as a PDF document; empty on failure or when going stopped it.
    QByteArray Pdf(const QPageLayout& layout, const std::function<bool(int done, int count)>& going = {}) const;

private:
    CGrafPictureSource Graph() const;
    const CAgreementFacts* Agreement() const { return m_agreement ? &*m_agreement : nullptr; }

    CDependencyTable m_table;
    std::vector<CPoint> m_points;
    std::vector<CDot> m_dots;
    QFont m_numberFont;
    QRect m_band;
    std::optional<CAgreementFacts> m_agreement;
};
