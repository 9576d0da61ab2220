#include "windows/printedfield.h"

#include "exchange/fieldtables.h"
#include "field/fieldmodel.h"
#include "windows/fonts.h"
#include "windows/printlayout.h"

#include <algorithm>

namespace {

// Round the vertices beyond their circles, and never less than the graph
// area of the window, so that a few close vertices are not blown up.
constexpr int kBandMargin = 20;
constexpr int kLeastBandWidth = 600;
constexpr int kLeastBandHeight = 400;

QRect BandAround(const std::vector<CPoint>& points)
{
    if (points.empty())
        return {};
    QRect box;
    for (const CPoint& point : points) {
        const CRect circle = VertexCircle(point);
        box |= QRect(QPoint(circle.left, circle.top), QPoint(circle.right, circle.bottom));
    }
    box.adjust(-kBandMargin, -kBandMargin, kBandMargin, kBandMargin);
    const QPoint centre = box.center();
    box.setWidth(std::max(box.width(), kLeastBandWidth));
    box.setHeight(std::max(box.height(), kLeastBandHeight));
    box.moveCenter(centre);
    return box;
}

} // namespace

CPrintedField::CPrintedField(const CProblemField& field, bool withGraph)
    : m_table(TableOf(field).value_or(CDependencyTable{})),
      m_numberFont(CellHeightFont(QStringLiteral("Times New Roman"), 16, QFont::Bold)),
      m_agreement(AgreementFactsOf(field))
{
    if (!withGraph || !field.graph)
        return;
    // Only the vertices the window has placed can be drawn.
    const std::size_t shown = std::min(field.graph->problems.size(), field.graph->positions.size());
    m_points.assign(field.graph->positions.begin(), field.graph->positions.begin() + static_cast<std::ptrdiff_t>(shown));
    m_dots = field.graph->dots;
    m_band = BandAround(m_points);
}

CPrintedField CPrintedField::Of(const CFieldModel& model)
{
    return CPrintedField(model.Field(), !model.IsGraphOutdated());
}

CGrafPictureSource CPrintedField::Graph() const
{
    return {m_points, m_dots, static_cast<int>(m_points.size()), Qt::white, m_numberFont, m_band};
}

bool CPrintedField::Paint(QPagedPaintDevice& device) const
{
    return CPrintLayout(m_table, Graph(), Agreement()).Paint(device);
}

QByteArray CPrintedField::Pdf(const QPageLayout& layout, const std::function<bool(int done, int count)>& going) const
{
    return PrintPdf(m_table, Graph(), layout, going, Agreement());
}
