#pragma once

#include "exchange/dependencytable.h"
#include "report/agreementfacts.h"
#include "windows/grafsave.h"

#include <QByteArray>
#include <QPageLayout>

#include <functional>
#include <vector>

class QPagedPaintDevice;
class QPainter;

// The report's content laid out on pages for paper (A4 unless the user set
// up another page): the problem list, the dependency table cut into pieces
// that fit a page, each with its heads and a title naming its rows and
// columns (pieces right of the diagonal, which hold nothing, are left out),
// and the graph as a vector drawing with the words about root problems.
// Every page is numbered. The graph's influences are the table's, as the
// analysis collected them. A group field's copy ends with its agreement.
class CPrintLayout {
public:
    // agreement: a group field's figures, null for a field of one person's.
    CPrintLayout(const CDependencyTable& table, const CGrafPictureSource& graph,
                 const CAgreementFacts* agreement = nullptr);

    // Asked before each page and before the end with the pages done and
    // their count; false stops the painting.
    using PageProgress = std::function<bool(int done, int count)>;

    // Paints every page on the device's page as it is set up; false when it
    // cannot be painted on or going stopped it.
    bool Paint(QPagedPaintDevice& device, const PageProgress& going = {}) const;

private:
    using Page = std::function<void(QPainter&)>;
    class CPages;

    void LayOutList(CPages& pages) const;
    void LayOutTable(CPages& pages) const;
    void LayOutGraph(CPages& pages) const;
    void LayOutAgreement(CPages& pages) const;
    // Rows r0 … r1 by columns c0 … c1, their heads above and left.
    void PaintTablePiece(QPainter& painter, int r0, int r1, int c0, int c1) const;

    const CDependencyTable& m_table;
    const CGrafPictureSource& m_graph;
    const CAgreementFacts* m_pAgreement;
};

// A4 portrait with 15 mm margins: the page until the user sets up another.
QPageLayout PrintPageLayout();

// The laid-out pages as the bytes of a PDF document; empty on failure or
// when going stopped it.
QByteArray PrintPdf(const CDependencyTable& table, const CGrafPictureSource& graph,
                    const QPageLayout& layout = PrintPageLayout(), const CPrintLayout::PageProgress& going = {},
                    const CAgreementFacts* agreement = nullptr);
