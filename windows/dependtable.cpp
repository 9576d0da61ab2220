#include "windows/dependtable.h"

#include "common/qtext.h"
#include "common/sharedstate.h"
#include "common/strings.h"
#include "windows/analyse.h"
#include "windows/dependcell.h"
#include "windows/fieldtext.h"
#include "windows/fonts.h"
#include "windows/mybutton.h"
#include "windows/problementer.h"

#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {
const QString kFace = QStringLiteral("Times New Roman");
constexpr int kTitleCellHeight = 24;
constexpr int kTextCellHeight = 16;
constexpr int kColumnWidth = 140;
constexpr int kRowHeight = 60;
constexpr int kLineStep = 8;
const char* const kControlId = "controlId";

// A place given as left, top, right and bottom, the right and bottom edges outside.
QRect Place(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

QRect CellPlace(int row, int column)
{
    return Place(kColumnWidth * column + 1, kRowHeight * row + 200, kColumnWidth * column + 140,
                 kRowHeight * row + 260);
}
} // namespace

CDependTable::CDependTable(CSharedState& frame) : CWorkWindow(frame)
{
}

CDependTable::~CDependTable()
{
    // The combo box points at a cell; it goes before the cells do.
    delete m_pCombo;
}

std::size_t CDependTable::CellIndex(int row, int column) const
{
    return static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(m_TableProblems.size()) +
           static_cast<std::size_t>(column - 1);
}

std::string_view CDependTable::GetCellText(int row, int column) const
{
    Q_ASSERT(1 <= column && column < row && row <= GetProblemCount());
    return m_Cells[CellIndex(row, column)]->Text();
}

CDependCell* CDependTable::DropDownCell(int row, int column) const
{
    return m_Cells.at(CellIndex(row, column));
}

QRect CDependTable::CellRect(int row, int column) const
{
    return CellPlace(row, column).translated(-m_nHScrollPos, -m_nVScrollPos);
}

CTableField* CDependTable::ColumnHead(int column) const
{
    return m_Heads.at(static_cast<std::size_t>(column));
}

CTableField* CDependTable::RowHead(int row) const
{
    return m_Heads.at(static_cast<std::size_t>(GetProblemCount() + row));
}

void CDependTable::OnCommand(int command)
{
    if (command == Ids::CmdAnalyse)
        OnAnalyse(this);
    else
        CWorkWindow::OnCommand(command);
}

void CDependTable::WriteField(CProblemField& field) const
{
    CProblemField::Table& table = field.table.emplace();
    const int n = GetProblemCount();
    for (const QString& problem : m_TableProblems)
        table.problems.push_back(problem.toStdString());
    table.picks = CPicks(n);
    for (int row = 2; row <= n; ++row) {
        for (int column = 1; column < row; ++column)
            table.picks.Set(row, column, static_cast<Pick>(DropDownCell(row, column)->CurrentIndex()));
    }
    table.title = ChangedText(*m_pTitle, Q(Text::DependTableHeading));
    table.help = ChangedText(*m_pHelp, Q(Text::DependTableHelp));
    bool headChanged = false;
    std::vector<std::optional<std::string>> heads;
    heads.reserve(m_Heads.size());
    for (std::size_t k = 0; k < m_Heads.size(); ++k) {
        // The corner starts empty; the column heads, then the row heads, show problems 1 … n.
        const QString original = k == 0 ? QString() : m_TableProblems.at(static_cast<int>((k - 1) % n));
        heads.push_back(ChangedText(*m_Heads[k], original));
        headChanged = headChanged || heads.back();
    }
    if (headChanged)
        table.heads = std::move(heads);
}

void CDependTable::ReadField(const CProblemField::Table& table)
{
    const int n = GetProblemCount();
    if (table.picks.GetProblemCount() == n) {
        for (int row = 2; row <= n; ++row) {
            for (int column = 1; column < row; ++column)
                DropDownCell(row, column)->SetCurrentIndex(static_cast<int>(table.picks.At(row, column)));
        }
    }
    RestoreText(*m_pTitle, table.title);
    RestoreText(*m_pHelp, table.help);
    for (std::size_t k = 0; k < table.heads.size() && k < m_Heads.size(); ++k)
        RestoreText(*m_Heads[k], table.heads[k]);
}

bool CDependTable::OnCreate()
{
    m_fontTitle = CellHeightFont(kFace, kTitleCellHeight);
    m_fontText = CellHeightFont(kFace, kTextCellHeight);

    CSharedState& frame = GetParentFrame();
    frame.m_bDependTableOpen = true;
    m_TableProblems = frame.m_Problems;
    frame.m_pDependTable = this;

    m_rcClient = GetClientRect();
    const int half = m_rcClient.width() / 2;
    const int n = GetProblemCount();
    QWidget* client = Client();
    // The controls are made out of sight and shown with the client in one go.
    client->hide();

    m_pBtnSwitch = new CMyButton(QStringLiteral("TAB_SWITCH"), Q(Text::BtnSwitch), Place(5, 5, 200, 25), client,
                                 Ids::CtlFinishButton);
    m_pBtnSwitch->setProperty(kControlId, Ids::CtlFinishButton);
    m_pBtnAnalyse = new CMyButton(QStringLiteral("ANALYSE"), Q(Text::BtnAnalyse),
                                  Place(half, 150, half + 130, 170), client, Ids::CtlAnalyseButton);
    m_pBtnAnalyse->setProperty(kControlId, Ids::CtlAnalyseButton);

    // A drop-down cell is as high as a combo box; its list opens over the rows below.
    m_pCombo = new CDependCombo(client);
    const int comboHeight = m_pCombo->sizeHint().height();

    m_Cells.assign(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), nullptr);
    for (int row = 2; row <= n; ++row) {
        for (int column = 1; column < row; ++column) {
            auto* cell = new CDependCell(row, column, *m_pCombo, client);
            const QRect place = CellPlace(row, column);
            cell->setGeometry(place.left(), place.top(), place.width(), comboHeight);
            m_Cells[CellIndex(row, column)] = cell;
        }
    }
    // The blank boxes on and above the diagonal are drawn by OnPaint, not made.

    const QString help = Q(Text::DependTableHelp);
    m_pHelp = new CTableField(help, Ids::CtlHelpText, CTableField::Look::Plain, Qt::AlignLeft, client);
    m_pHelp->setObjectName(QStringLiteral("help"));
    m_pHelp->setAccessibleName(Q(Text::AccessibleHelp));
    m_pHelp->setGeometry(Place(10, 50, m_rcClient.width() + 200, 110));
    m_pHelp->setFont(m_fontText);
    m_pHelp->setFocusPolicy(Qt::ClickFocus);
    m_pHelp->SetLimitText(static_cast<int>(help.size()));
    const QString title = Q(Text::DependTableHeading);
    m_pTitle = new CTableField(title, Ids::CtlTitleText, CTableField::Look::Plain, Qt::AlignHCenter, client);
    m_pTitle->setObjectName(QStringLiteral("title"));
    m_pTitle->setAccessibleName(Q(Text::AccessibleTitle));
    m_pTitle->setGeometry(Place(half, 10, half + 300, 50));
    m_pTitle->setFont(m_fontTitle);
    m_pTitle->setFocusPolicy(Qt::ClickFocus);
    m_pTitle->SetLimitText(static_cast<int>(title.size()));

    const auto makeHead = [this, client](const QString& text, const QRect& place, const QString& name) {
        auto* head = new CTableField(text, 0, CTableField::Look::Bordered, Qt::AlignHCenter, client);
        head->setGeometry(place);
        head->setAccessibleName(name);
        // An empty text leaves the field without a limit.
        head->SetLimitText(static_cast<int>(text.size()));
        m_Heads.push_back(head);
    };
    m_Heads.reserve(static_cast<std::size_t>(2 * n + 1));
    makeHead(QString(), Place(0, 200, 141, 260), Q(Text::AccessibleCorner));
    for (int column = 1; column <= n; ++column)
        makeHead(m_TableProblems.at(column - 1), Place(kColumnWidth * column, 200, kColumnWidth * column + 141, 260),
                 Q(Text::AccessibleColumnHead).arg(column));
    for (int row = 1; row <= n; ++row)
        makeHead(m_TableProblems.at(row - 1), Place(0, kRowHeight * row + 199, 141, kRowHeight * row + 260),
                 Q(Text::AccessibleRowHead).arg(row));

    m_nTableWidth = n * kColumnWidth + 141;
    m_nTableHeight = n * kRowHeight + 260;
    for (Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical})
        ScrollBar(orientation)->setSingleStep(kLineStep);

    ShowControlsAtOnce(client);
    return true;
}

void CDependTable::OnSize(int width, int height)
{
    // Everything goes back to its unscrolled place, then ANALYSE to the new middle.
    if (m_nHScrollPos != 0 || m_nVScrollPos != 0)
        MoveClientContent(m_nHScrollPos, m_nVScrollPos);
    m_nHScrollPos = 0;
    m_nVScrollPos = 0;
    m_pBtnAnalyse->move(width / 2, 150);

    m_nPageWidth = width < m_nTableWidth ? width : 0;
    SetScrollInfo(Qt::Horizontal, m_nPageWidth > 0 ? m_nTableWidth - 1 : 0, m_nPageWidth, 0);
    m_nPageHeight = height < m_nTableHeight ? height : 0;
    SetScrollInfo(Qt::Vertical, m_nPageHeight > 0 ? m_nTableHeight - 1 : 0, m_nPageHeight, 0);
}

void CDependTable::OnPaint(QPainter& painter)
{
    m_rcClient = GetClientRect();
    CWorkWindow::OnPaint(painter);
    // The blank boxes on and above the diagonal, those in sight only.
    const int n = GetProblemCount();
    const int firstColumn = std::max(1, m_nHScrollPos / kColumnWidth - 1);
    const int lastColumn = std::min(n, (m_nHScrollPos + m_rcClient.width()) / kColumnWidth + 1);
    const int firstRow = std::max(1, (m_nVScrollPos - 200) / kRowHeight - 1);
    const int lastRow = std::min(n, (m_nVScrollPos + m_rcClient.height() - 200) / kRowHeight + 1);
    const QPalette& palette = Client()->palette();
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = std::max(row, firstColumn); column <= lastColumn; ++column)
            DrawBlankBox(painter, CellRect(row, column), palette);
    }
}

void CDependTable::OnScroll(Qt::Orientation orientation, QAbstractSlider::SliderAction action, int thumbPosition)
{
    const bool horizontal = orientation == Qt::Horizontal;
    int& position = horizontal ? m_nHScrollPos : m_nVScrollPos;
    const int page = horizontal ? m_nPageWidth : m_nPageHeight;
    const int extent = horizontal ? m_nTableWidth : m_nTableHeight;
    const int step = ScrollStep(action, thumbPosition, position, kLineStep, page, extent);
    if (step == 0)
        return;
    position += step;
    ScrollClient(orientation, step, position);
}

void CDependTable::OnClose()
{
    CSharedState& frame = GetParentFrame();
    frame.m_bDependTableOpen = false;
    frame.m_pDependTable = nullptr;
    if (frame.m_pProblemEnter)
        frame.m_pProblemEnter->OnFinishInput();
    else
        frame.m_Problems.clear();
}

void CDependTable::showEvent(QShowEvent* event)
{
    CWorkWindow::showEvent(event);
    // Shown again (its tab chosen): thousands of cells each asked to be painted;
    // one paint of the client does for all of them.
    if (!m_Cells.empty())
        ShowControlsAtOnce(Client());
}
