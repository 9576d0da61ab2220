#include "windows/printlayout.h"

#include "common/qtext.h"
#include "common/strings.h"
#include "windows/grafdrawing.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QGlyphRun>
#include <QPdfWriter>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Sizes in points: the layout is made in points and scaled to the device.
constexpr qreal kFooterHeight = 20;
constexpr qreal kNumberWidth = 26;
constexpr qreal kGap = 4;
constexpr qreal kTitleHeight = 22;
constexpr qreal kHeadHeight = 16;
constexpr qreal kRowHeight = 14;
constexpr qreal kRowHeadWidth = 170;
constexpr qreal kCellWidth = 22;
constexpr qreal kThinLine = 0.5;
// A graph squeezed under the list into less of a page than this starts a page of its own.
constexpr qreal kLeastGraphShare = 0.5;

const QColor Shade(0xC0, 0xC0, 0xC0);

// Printed text in Times New Roman (Liberation Serif through fontconfig); sizes
// in pixels, which are the layout's points.
QFont PrintFont(int size, bool bold = false)
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(size);
    font.setBold(bold);
    return font;
}

const QFont& HeadingFont()
{
    static const QFont font = PrintFont(18, true);
    return font;
}

const QFont& SectionFont()
{
    static const QFont font = PrintFont(14, true);
    return font;
}

const QFont& BodyFont()
{
    static const QFont font = PrintFont(11);
    return font;
}

const QFont& TableFont()
{
    static const QFont font = PrintFont(9);
    return font;
}

QString TextOf(const CDependencyTable& table, int k)
{
    return QString::fromStdString(ProblemText(table, k));
}

// Lines break between words and, inside a word longer than a line (a long
// web address), anywhere: no text runs off the page.
QTextOption Wrapped()
{
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

// The height of a text wrapped at a width, measured as it is drawn.
qreal WrappedHeight(const QFont& font, qreal width, const QString& text)
{
    QImage image(1, 1, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setFont(font);
    return painter.boundingRect(QRectF(0, 0, width, 1e6), text, Wrapped()).height();
}

// The lines a text wraps into at a width.
QStringList WrappedLines(const QFont& font, qreal width, QString text)
{
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, font);
    layout.setTextOption(Wrapped());
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        QString part = text.mid(line.textStart(), line.textLength());
        if (part.endsWith(QChar::LineSeparator))
            part.chop(1);
        lines.append(part);
    }
    layout.endLayout();
    return lines;
}

// The text laid out once in the painter's font, drawn with its top left at
// offset from each of the places, as drawText would place it there.
void DrawMarks(QPainter& painter, const QString& text, QPointF offset, const std::vector<QPointF>& places)
{
    QTextLayout layout(text, painter.font(), painter.device());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid())
        return;
    for (const QGlyphRun& laid : layout.glyphRuns()) {
        const QList<quint32> glyphs = laid.glyphIndexes();
        const QList<QPointF> positions = laid.positions();
        QList<quint32> allGlyphs;
        QList<QPointF> allPositions;
        allGlyphs.reserve(glyphs.size() * static_cast<qsizetype>(places.size()));
        allPositions.reserve(allGlyphs.capacity());
        for (const QPointF& place : places) {
            allGlyphs += glyphs;
            for (const QPointF& position : positions)
                allPositions.append(place + offset + position);
        }
        QGlyphRun run = laid;
        run.setGlyphIndexes(allGlyphs);
        run.setPositions(allPositions);
        painter.drawGlyphRun(QPointF(0, 0), run);
    }
}

} // namespace

// Blocks stacked down the pages: a block that does not fit under the ones
// before it starts the next page.
class CPrintLayout::CPages {
public:
    using Block = std::function<void(QPainter&)>;

    explicit CPages(QSizeF area) : m_area(area), m_pages(1) {}

    qreal Width() const { return m_area.width(); }
    qreal BodyHeight() const { return m_area.height() - kFooterHeight; }
    qreal Room() const { return BodyHeight() - m_y; }

    void Add(qreal height, Block block)
    {
        if (height > Room() && !m_pages.back().empty())
            Break();
        m_pages.back().push_back({m_y, std::move(block)});
        m_y += height;
    }

    void Break()
    {
        if (m_pages.back().empty())
            return;
        m_pages.emplace_back();
        m_y = 0;
    }

    // Paints each page with its number at the foot; false when going stopped it.
    bool Paint(QPainter& painter, QPagedPaintDevice& device, const PageProgress& going) const
    {
        const auto count = static_cast<int>(m_pages.size());
        for (int index = 0; index < count; ++index) {
            if (going && !going(index, count))
                return false;
            if (index > 0)
                device.newPage();
            for (const Placed& placed : m_pages[static_cast<std::size_t>(index)]) {
                painter.save();
                painter.translate(0, placed.top);
                placed.block(painter);
                painter.restore();
            }
            painter.setFont(TableFont());
            painter.setPen(Qt::black);
            painter.drawText(QRectF(0, BodyHeight(), Width(), kFooterHeight), Qt::AlignHCenter | Qt::AlignBottom,
                             Q(Text::PrintPageNumber).arg(index + 1).arg(count));
        }
        // The last page is written out as the painting ends.
        return !going || going(count, count);
    }

private:
    struct Placed {
        qreal top;
        Block block;
    };

    QSizeF m_area;
    std::vector<std::vector<Placed>> m_pages;
    qreal m_y = 0;
};

CPrintLayout::CPrintLayout(const CDependencyTable& table, const CGrafPictureSource& graph,
                           const CAgreementFacts* agreement)
    : m_table(table), m_graph(graph), m_pAgreement(agreement)
{
}

bool CPrintLayout::Paint(QPagedPaintDevice& device, const PageProgress& going) const
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.scale(device.logicalDpiX() / 72.0, device.logicalDpiY() / 72.0);
    CPages pages(device.pageLayout().paintRect(QPageLayout::Point).size());
    LayOutList(pages);
    LayOutTable(pages);
    LayOutGraph(pages);
    if (m_pAgreement)
        LayOutAgreement(pages);
    const bool painted = pages.Paint(painter, device, going);
    return painter.end() && painted;
}

void CPrintLayout::LayOutList(CPages& pages) const
{
    const qreal width = pages.Width();
    const auto title = [width](const QString& text, const QFont& font) {
        return [text, font, width](QPainter& painter) {
            painter.setFont(font);
            painter.drawText(QRectF(0, 0, width, 2 * font.pixelSize()), Qt::AlignLeft | Qt::AlignTop, text);
        };
    };
    pages.Add(2.2 * HeadingFont().pixelSize(), title(Q(Text::ReportHeading), HeadingFont()));
    pages.Add(2 * SectionFont().pixelSize(), title(Q(Text::ReportProblemList), SectionFont()));
    const qreal textWidth = width - kNumberWidth - kGap;
    const qreal lineHeight = QFontMetricsF(BodyFont()).height();
    for (int k = 1; k <= m_table.picks.GetProblemCount(); ++k) {
        const QString text = TextOf(m_table, k);
        const qreal height = std::max(lineHeight, WrappedHeight(BodyFont(), textWidth, text)) + kGap;
        if (height <= pages.BodyHeight()) {
            pages.Add(height, [k, text, textWidth, height](QPainter& painter) {
                painter.setFont(BodyFont());
                painter.drawText(QRectF(0, 0, kNumberWidth, height), Qt::AlignRight | Qt::AlignTop,
                                 QStringLiteral("%1.").arg(k));
                painter.drawText(QRectF(kNumberWidth + kGap, 0, textWidth, height), text, Wrapped());
            });
            continue;
        }
        // Taller than a page: it starts where it stands and runs on, line by line.
        const QStringList lines = WrappedLines(BodyFont(), textWidth, text);
        for (qsizetype index = 0; index < lines.size(); ++index) {
            const bool last = index + 1 == lines.size();
            pages.Add(lineHeight + (last ? kGap : 0),
                      [k, line = lines.at(index), first = index == 0, textWidth, lineHeight](QPainter& painter) {
                          painter.setFont(BodyFont());
                          if (first)
                              painter.drawText(QRectF(0, 0, kNumberWidth, lineHeight), Qt::AlignRight | Qt::AlignTop,
                                               QStringLiteral("%1.").arg(k));
                          painter.drawText(QRectF(kNumberWidth + kGap, 0, textWidth, lineHeight),
                                           Qt::AlignLeft | Qt::AlignTop, line);
                      });
        }
    }
}

void CPrintLayout::LayOutTable(CPages& pages) const
{
    const int n = m_table.picks.GetProblemCount();
    if (n == 0)
        return;
    pages.Break();
    const int rowsPerPage =
        std::max(1, static_cast<int>(std::floor((pages.BodyHeight() - kTitleHeight - kHeadHeight) / kRowHeight)));
    const int columnsPerPage = std::max(1, static_cast<int>(std::floor((pages.Width() - kRowHeadWidth) / kCellWidth)));
    const bool whole = n <= rowsPerPage && n - 1 <= columnsPerPage;
    for (int r0 = 1; r0 <= n; r0 += rowsPerPage) {
        const int r1 = std::min(n, r0 + rowsPerPage - 1);
        // Columns from the last row's on hold nothing but the shaded half.
        const int lastColumn = std::max(1, r1 - 1);
        for (int c0 = 1; c0 <= lastColumn; c0 += columnsPerPage) {
            const int c1 = std::min(lastColumn, c0 + columnsPerPage - 1);
            const QString title = whole ? Q(Text::ReportTable)
                                        : Q(Text::PrintTablePart).arg(r0).arg(r1).arg(c0).arg(c1);
            pages.Add(pages.BodyHeight(), [this, title, r0, r1, c0, c1, width = pages.Width()](QPainter& painter) {
                painter.setFont(SectionFont());
                painter.drawText(QRectF(0, 0, width, kTitleHeight), Qt::AlignLeft | Qt::AlignTop, title);
                painter.translate(0, kTitleHeight);
                PaintTablePiece(painter, r0, r1, c0, c1);
            });
            pages.Break();
        }
    }
}

void CPrintLayout::PaintTablePiece(QPainter& painter, int r0, int r1, int c0, int c1) const
{
    painter.setFont(TableFont());
    painter.setPen(QPen(Qt::black, kThinLine));
    const QFontMetricsF metrics(TableFont());
    const auto cellLeft = [c0](int c) { return kRowHeadWidth + (c - c0) * kCellWidth; };
    const auto rowTop = [r0](int r) { return kHeadHeight + (r - r0) * kRowHeight; };
    for (int c = c0; c <= c1; ++c) {
        const QRectF head(cellLeft(c), 0, kCellWidth, kHeadHeight);
        painter.drawRect(head);
        painter.drawText(head, Qt::AlignCenter, QString::number(c));
    }
    for (int r = r0; r <= r1; ++r) {
        const QRectF head(0, rowTop(r), kRowHeadWidth, kRowHeight);
        painter.drawRect(head);
        const QString text = QStringLiteral("%1. %2").arg(r).arg(TextOf(m_table, r).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        painter.drawText(head.adjusted(kGap, 0, -kGap, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(text, Qt::ElideRight, kRowHeadWidth - 2 * kGap));
    }
    // A page of cells at once: the shaded ones filled as one path, every frame
    // stroked as one, and the three marks laid out once and placed in one run
    // of glyphs per font, where a fill, a laid-out text and a frame per cell
    // made the table pages slow and large.
    const QRectF box(0, 0, kCellWidth, kRowHeight);
    const std::array<QString, 3> marks{QStringLiteral("→"), QStringLiteral("←"), QStringLiteral("0")};
    std::array<std::vector<QPointF>, 3> places;
    QPainterPath shaded;
    QPainterPath frames;
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            const QRectF cell(cellLeft(c), rowTop(r), kCellWidth, kRowHeight);
            frames.addRect(cell);
            if (r <= c) {
                shaded.addRect(cell);
                continue;
            }
            const Pick pick = m_table.picks.At(r, c);
            places[pick == Pick::RowOnColumn ? 0 : pick == Pick::ColumnOnRow ? 1 : 2].push_back(cell.topLeft());
        }
    }
    for (std::size_t k = 0; k < marks.size(); ++k) {
        if (!places[k].empty())
            DrawMarks(painter, marks[k], painter.boundingRect(box, Qt::AlignCenter, marks[k]).topLeft(), places[k]);
    }
    painter.fillPath(shaded, Shade);
    painter.strokePath(frames, painter.pen());
}

void CPrintLayout::LayOutGraph(CPages& pages) const
{
    if (m_graph.band.isEmpty())
        return;
    const qreal width = pages.Width();
    pages.Add(2 * SectionFont().pixelSize(), [width](QPainter& painter) {
        painter.setFont(SectionFont());
        painter.drawText(QRectF(0, 0, width, 2 * SectionFont().pixelSize()), Qt::AlignLeft | Qt::AlignTop,
                         Q(Text::ReportGraf));
    });
    const QString words = Q(Text::ReportRootSentence1) + Q(Text::ReportRootSentence2);
    const qreal wordsHeight = WrappedHeight(BodyFont(), width, words) + kGap;
    pages.Add(wordsHeight, [width, words, wordsHeight](QPainter& painter) {
        painter.setFont(BodyFont());
        painter.drawText(QRectF(0, 0, width, wordsHeight), words, Wrapped());
    });
    if (pages.Room() < kLeastGraphShare * pages.BodyHeight())
        pages.Break();
    const QSizeF room(width, pages.Room());
    pages.Add(room.height(), [this, room](QPainter& painter) {
        const QSizeF band = m_graph.band.size();
        const qreal scale = std::min(room.width() / band.width(), room.height() / band.height());
        painter.translate((room.width() - band.width() * scale) / 2, 0);
        painter.scale(scale, scale);
        painter.translate(-m_graph.band.topLeft());
        const CGrafDrawing drawing(m_graph.points, m_graph.dots, m_graph.problemCount, m_graph.window,
                                   m_graph.numberFont, CGrafDrawing::Marks::Paths);
        drawing.DrawArcs(painter);
        drawing.DrawVertices(painter);
    });
}

void CPrintLayout::LayOutAgreement(CPages& pages) const
{
    const CAgreementFacts& facts = *m_pAgreement;
    const CAgreement& agreement = facts.agreement;
    const qreal width = pages.Width();
    const auto title = [&pages, width](const QString& text) {
        pages.Add(2 * SectionFont().pixelSize(), [text, width](QPainter& painter) {
            painter.setFont(SectionFont());
            painter.drawText(QRectF(0, 0, width, 2 * SectionFont().pixelSize()), Qt::AlignLeft | Qt::AlignTop, text);
        });
    };
    // A line of the section, wrapped; indented under a heading of its own.
    const auto line = [&pages, width](const QString& text, qreal indent) {
        const qreal height = WrappedHeight(BodyFont(), width - indent, text) + kGap;
        pages.Add(height, [text, width, indent, height](QPainter& painter) {
            painter.setFont(BodyFont());
            painter.drawText(QRectF(indent, 0, width - indent, height), text, Wrapped());
        });
    };
    pages.Break();
    title(Q(Text::AgreementReportTitle));
    for (const std::string& text : {KappaLine(agreement), UnanimousLine(agreement), DisputesLine(agreement)})
        line(Q(text), 0);

    title(Q(Text::AgreementTabParticipants));
    line(Q(Text::AgreementParticipantsText), 0);
    const std::size_t people = std::min(facts.participants.size(), agreement.participants.size());
    for (std::size_t p = 0; p < people; ++p) {
        const CParticipantAgreement& person = agreement.participants[p];
        line(QStringLiteral("%1 — %2 %3, %4 %5")
                 .arg(Q(facts.participants[p]), Q(Text::ColumnMatching), Q(PercentText(person.matchingShare)),
                      Q(Text::ColumnCohen), Q(KappaText(person.kappa))),
             kNumberWidth + kGap);
    }

    const std::vector<int> problems = ProblemsByDisputes(agreement);
    if (!problems.empty()) {
        title(Q(Text::AgreementTabProblems));
        for (int k : problems) {
            const auto index = static_cast<std::size_t>(k - 1);
            const QString text = index < facts.problems.size() ? Q(facts.problems[index]) : QString();
            line(QStringLiteral("%1. %2 — %3: %4")
                     .arg(k)
                     .arg(text, Q(Text::ColumnDisputed))
                     .arg(agreement.disputedPerProblem[index]),
                 kNumberWidth + kGap);
        }
    }

    if (!agreement.disputedPairs.empty()) {
        title(Q(Text::AgreementTabDisputes));
        for (const CDisputedPair& dispute : agreement.disputedPairs) {
            QString text = Q(PairName(dispute.place)) + QStringLiteral(": ") + Q(VotesText(dispute.votes));
            if (dispute.settled)
                text += QStringLiteral(" — ") + Q(Text::SettledPair);
            line(text, kNumberWidth + kGap);
        }
    }
}

QPageLayout PrintPageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                       QPageLayout::Millimeter);
}

QByteArray PrintPdf(const CDependencyTable& table, const CGrafPictureSource& graph, const QPageLayout& layout,
                    const CPrintLayout::PageProgress& going, const CAgreementFacts* agreement)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(Q(Text::ReportHeading));
    writer.setCreator(Q(Text::AppTitle));
    if (!writer.setPageLayout(layout))
        return {};
    return CPrintLayout(table, graph, agreement).Paint(writer, going) ? bytes : QByteArray();
}
