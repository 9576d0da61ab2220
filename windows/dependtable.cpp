#include "windows/dependtable.h"

#include "common/qtext.h"
#include "common/sharedstate.h"
#include "common/strings.h"
#include "field/document.h"
#include "field/fieldcommands.h"
#include "field/groupfield.h"
#include "windows/commandaction.h"
#include "windows/dependaccessible.h"
#include "windows/dependcell.h"
#include "windows/dependgrid.h"
#include "windows/fieldtext.h"
#include "windows/fonts.h"
#include "windows/groupbar.h"
#include "windows/mybutton.h"
#include "windows/notice.h"
#include "platform/desktop.h"

#include <QKeyEvent>
#include <QLocale>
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
// A problem named in the status bar is cut to this many characters.
constexpr qsizetype kStatusTextLength = 40;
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

CDependTable::CDependTable(CSharedState& frame, CDocument& document) : CWorkWindow(frame, document)
{
}

CDependTable::~CDependTable()
{
    // The cells lose the keyboard as they go, after this window.
    if (m_pGrid)
        m_pGrid->disconnect(this);
}

Pick CDependTable::GetCell(int row, int column) const
{
    Q_ASSERT(1 <= column && column < row && row <= GetProblemCount());
    return Picks().At(row, column);
}

std::string_view CDependTable::GetCellText(int row, int column) const
{
    return PickText(GetCell(row, column));
}

const CProblemList& CDependTable::Problems() const
{
    // Asked once more while the table the window shows goes.
    static const CProblemList none;
    const std::optional<CProblemField::Table>& table = Document().Model().Field().table;
    return table ? table->problems : none;
}

QString CDependTable::TableProblem(int k) const
{
    const CProblemList& problems = Problems();
    return k >= 1 && k <= static_cast<int>(problems.size())
               ? QString::fromStdString(problems[static_cast<std::size_t>(k - 1)].text)
               : QString();
}

const CPicks& CDependTable::Picks() const
{
    return Document().Model().Field().table->picks;
}

const CProblemField::Group* CDependTable::GroupPart() const
{
    const std::optional<CProblemField::Group>& group = Document().Model().Field().group;
    return group ? &*group : nullptr;
}

void CDependTable::SetPick(int row, int column, Pick pick)
{
    // In a group's table "0" chosen in a dispute settles it, though the cell showed "0" before.
    if (const CProblemField::Group* group = GroupPart()) {
        const std::size_t pair = CPicks::PairIndex(row, column);
        if (GroupField::Settlement(*group, pair) == GroupField::SettlementOf(*group, pair, pick))
            return;
    } else if (Picks().At(row, column) == pick) {
        return;
    }
    CFieldModel& model = Document().Model();
    Document().Push(new CPickCommand(model, row, column, pick));
}

void CDependTable::OnPickChanged(int row, int column)
{
    m_pGrid->OnPickChanged(row, column);
    emit StatusTextChanged();
}

bool CDependTable::SaysOutdated() const
{
    return CNotice::IsShown(m_pOutdated);
}

void CDependTable::UpdateOutdated()
{
    CNotice::Update(m_pOutdated, Q(Text::TableOutdated), Client(), Document().Model().IsTableOutdated());
}

QString CDependTable::StatusText() const
{
    const QLocale russian(QLocale::Russian);
    const QString count = Q(Text::StatusInfluences)
                              .arg(russian.toString(qulonglong{Picks().InfluenceCount()}),
                                   russian.toString(qulonglong{Picks().PairCount()}));
    // The window is made active while it is still being made.
    if (!m_pGrid || !m_pGrid->HoldsKeyboard())
        return count;
    const int row = m_pGrid->CurrentRow();
    const int column = m_pGrid->CurrentColumn();
    return Q(Text::StatusCell)
        .arg(count, QString::number(row), StatusProblem(row), QString::number(column), StatusProblem(column));
}

QString CDependTable::StatusProblem(int k) const
{
    QString text = TableProblem(k);
    for (QChar& c : text) {
        if (c == QLatin1Char('\n') || c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = QLatin1Char(' ');
    }
    return text.size() > kStatusTextLength ? text.left(kStatusTextLength) + Q(Text::TextCut) : text;
}

QRect CDependTable::CellRect(int row, int column) const
{
    return CellPlace(row, column).translated(-m_nHScrollPos, -m_nVScrollPos);
}

void CDependTable::ScrollIntoView(int row, int column)
{
    const QRect place = CellPlace(row, column);
    for (Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        const bool horizontal = orientation == Qt::Horizontal;
        const int position = horizontal ? m_nHScrollPos : m_nVScrollPos;
        const int page = horizontal ? m_nPageWidth : m_nPageHeight;
        const int first = horizontal ? place.left() : place.top();
        const int end = horizontal ? place.right() + 1 : place.bottom() + 1;
        if (page == 0)
            continue;
        int target = position;
        if (end > target + page)
            target = end - page;
        if (first < target)
            target = first;
        // As if the user dragged the thumb there.
        OnScroll(orientation, QAbstractSlider::SliderMove, target);
    }
}

QRect CDependTable::HeadPlace(int index) const
{
    const int n = GetProblemCount();
    if (index == 0)
        return Place(0, 200, 141, 260);
    if (index <= n)
        return Place(kColumnWidth * index, 200, kColumnWidth * index + 141, 260);
    const int row = index - n;
    return Place(0, kRowHeight * row + 199, 141, kRowHeight * row + 260);
}

CTableField* CDependTable::Head(int index)
{
    CTableField*& head = m_Heads.at(static_cast<std::size_t>(index));
    if (head)
        return head;
    const int n = GetProblemCount();
    const QString text = index == 0 ? QString() : TableProblem(index <= n ? index : index - n);
    head = new CTableField(text, 0, CTableField::Look::Bordered, Qt::AlignHCenter, Client());
    // Tab goes through the cells; a head is edited after a click on it.
    head->setFocusPolicy(Qt::ClickFocus);
    head->installEventFilter(this);
    head->setGeometry(HeadPlace(index).translated(-m_nHScrollPos, -m_nVScrollPos));
    head->setAccessibleName(index == 0 ? Q(Text::AccessibleCorner)
                            : index <= n ? Q(Text::AccessibleColumnHead).arg(index)
                                         : Q(Text::AccessibleRowHead).arg(index - n));
    // An empty text leaves the field without a limit.
    head->SetLimitText(static_cast<int>(text.size()));
    (new CTextBinding(*head, Document(), {CTextSlot::Kind::TableHead, static_cast<ProblemId>(index)}, text))
        ->Show();
    // Made while the client shows, it shows at once; made before, it shows with the client.
    if (Client()->isVisible())
        head->show();
    return head;
}

void CDependTable::MakeHeadsInSight()
{
    // With hundreds of problems, hundreds of text fields would cost the user
    // seconds and the program tens of megabytes; only those in sight are made.
    const QRect sight = GetClientRect().translated(m_nHScrollPos, m_nVScrollPos);
    const int n = GetProblemCount();
    const auto makeIfSeen = [this, &sight](int index) {
        if (sight.intersects(HeadPlace(index)))
            Head(index);
    };
    makeIfSeen(0);
    for (int column = std::max(1, sight.left() / kColumnWidth - 1);
         column <= std::min(n, sight.right() / kColumnWidth + 1); ++column)
        makeIfSeen(column);
    for (int row = std::max(1, (sight.top() - 200) / kRowHeight - 1);
         row <= std::min(n, (sight.bottom() - 200) / kRowHeight + 1); ++row)
        makeIfSeen(n + row);
}

bool CDependTable::OnCreate()
{
    m_fontTitle = CellHeightFont(kFace, kTitleCellHeight);
    m_fontText = CellHeightFont(kFace, kTextCellHeight);


    m_rcClient = GetClientRect();
    const int half = m_rcClient.width() / 2;
    const int n = GetProblemCount();
    QWidget* client = Client();
    // The controls are made out of sight and shown with the client.
    client->hide();

    m_pBtnSwitch = new CMyButton(AddSwitchCommand(), Place(5, 5, 200, 25), client, Ids::CtlFinishButton);
    m_pBtnSwitch->setProperty(kControlId, Ids::CtlFinishButton);
    QAction* analyse = AddCommand(QStringLiteral("ANALYSE"), Q(Text::BtnAnalyse));
    connect(analyse, &QAction::triggered, this, [this] { GetParentFrame().Analyse(); });
    m_pBtnAnalyse = new CMyButton(analyse, Place(half, 150, half + 130, 170), client, Ids::CtlAnalyseButton);
    m_pBtnAnalyse->setProperty(kControlId, Ids::CtlAnalyseButton);

    // The cells below, on and above the diagonal, at the place of the table
    // under its heads.
    InstallDependAccessibility();
    m_pGrid = new CDependGrid(*this, client);
    m_pGrid->setGeometry(CellPlace(1, 1).left(), CellPlace(1, 1).top(), n * kColumnWidth, n * kRowHeight);
    // The keyboard goes from the switch button through the cells to ANALYSE,
    // and starts in the cells.
    QWidget::setTabOrder(m_pGrid, m_pBtnAnalyse);
    if (m_pGrid->focusPolicy() != Qt::NoFocus) {
        m_pGrid->setFocus(Qt::OtherFocusReason);
        KeepKeyboardAt(m_pGrid);
    }
    connect(m_pGrid, &CDependGrid::KeyboardCellChanged, this, &CDependTable::StatusTextChanged);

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
    m_pHelp->installEventFilter(this);
    m_pTitle->installEventFilter(this);
    (new CTextBinding(*m_pTitle, Document(), {CTextSlot::Kind::TableTitle, 0}, title))->Show();
    if (GroupPart())
        MakeGroupBar();
    (new CTextBinding(*m_pHelp, Document(), {CTextSlot::Kind::TableHelp, 0}, help))->Show();
    UpdateOutdated();
    connect(&Document().Model(), &CFieldModel::pickChanged, this, &CDependTable::OnPickChanged);
    connect(&Document().Model(), &CFieldModel::partsChanged, this, &CDependTable::UpdateOutdated);
    connect(&Document().Model(), &CFieldModel::textChanged, this, [this](const CTextSlot& slot) {
        if (slot.kind == CTextSlot::Kind::Row)
            UpdateOutdated();
    });

    m_Heads.assign(static_cast<std::size_t>(2 * n + 1), nullptr);
    m_nTableWidth = n * kColumnWidth + 141;
    m_nTableHeight = n * kRowHeight + 260;
    for (Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical})
        ScrollBar(orientation)->setSingleStep(kLineStep);
    MakeHeadsInSight();
    client->show();
    return true;
}

void CDependTable::MakeGroupBar()
{
    QAction* next = AddCommand(QStringLiteral("NEXTDISPUTE"), Q(Text::GroupNextDispute));
    next->setShortcut(QKeySequence(Qt::Key_F8));
    next->setToolTip(Q(Text::GroupNextDisputeTip));
    connect(next, &QAction::triggered, this, [this] {
        if (!m_pGrid->GoToNextDispute())
            Desktop::instance().messageBox(this, Q(Text::GroupNoDisputes), Q(Text::MessageCaption),
                                           Desktop::Icon::Information);
    });
    m_pGroupBar = new CGroupBar(Document(), next, Client());
    connect(m_pGroupBar, &CGroupBar::addParticipantWanted, this, [this] { GetParentFrame().AddParticipant(); });
    connect(m_pGroupBar, &CGroupBar::agreementWanted, this, [this] { GetParentFrame().ShowAgreement(); });
    const QSize size = m_pGroupBar->sizeHint();
    m_pGroupBar->setGeometry(10, 116, size.width(), size.height());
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
    MakeHeadsInSight();
}

void CDependTable::OnPaint(QPainter& painter)
{
    m_rcClient = GetClientRect();
    CWorkWindow::OnPaint(painter);
}

bool CDependTable::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || m_pGrid->focusPolicy() == Qt::NoFocus)
        return CWorkWindow::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) ||
        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return CWorkWindow::eventFilter(watched, event);
    m_pGrid->setFocus(key->key() == Qt::Key_Tab ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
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
    MakeHeadsInSight();
}
