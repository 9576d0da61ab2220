#include "windows/problementer.h"

#include "common/qtext.h"
#include "common/sharedstate.h"
#include "common/strings.h"
#include "field/document.h"
#include "field/fieldedits.h"
#include "windows/commandaction.h"
#include "windows/fieldtext.h"
#include "windows/fonts.h"
#include "windows/mybutton.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QTextDocument>

namespace {
const QString kFace = QStringLiteral("Times New Roman");
constexpr int kTitleCellHeight = 24;
constexpr int kTextCellHeight = 16;
constexpr int kInitialDocHeight = 1000;
constexpr int kDocGrowth = 40;

// A place given as the desktop gives it: left, top, right and bottom, the
// right and bottom edges outside.
QRect Place(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

// Black text on the window colour, whatever the look; disabled fields keep
// the style's greyed text.
void SetBlackText(QWidget* widget)
{
    QPalette palette = widget->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::Text, Qt::black);
    widget->setPalette(palette);
}

template <class Field>
Field* MakeField(QWidget* parent, const QRect& place)
{
    auto* field = new Field(parent);
    field->setGeometry(place);
    SetBlackText(field);
    field->show();
    return field;
}
} // namespace

void CProblemText::insertFromMimeData(const QMimeData* source)
{
    if (source && source->hasText() && document()->isEmpty()) {
        const std::vector<std::string> lines = FieldEdits::NonBlankLines(source->text().toStdString());
        if (lines.size() > 1) {
            emit ListPasted(lines);
            return;
        }
    }
    CTextField::insertFromMimeData(source);
}

CProblemEnteR::CProblemEnteR(CSharedState& frame, CDocument& document)
    : CWorkWindow(frame, document), m_editor(document, *this)
{
}

QRect CProblemEnteR::NumberPlace(int halfWidth, int k)
{
    return Place(halfWidth - 150, 50 * k + 190, halfWidth - 100, 50 * k + 230);
}

QRect CProblemEnteR::FieldPlace(int halfWidth, int k)
{
    return Place(halfWidth - 100, 50 * k + 180, halfWidth + 100, 50 * k + 220);
}

bool CProblemEnteR::OnCreate()
{
    m_fontTitle = CellHeightFont(kFace, kTitleCellHeight);
    m_fontText = CellHeightFont(kFace, kTextCellHeight);

    m_rcClient = GetClientRect();
    const int half = m_rcClient.width() / 2;
    QWidget* client = Client();

    CCommandAction* add = AddCommand(QStringLiteral("ADD"), Q(Text::BtnAdd));
    CCommandAction* finish = AddCommand(QStringLiteral("FINISH"), Q(Text::BtnFinish));
    m_pTableCommand = AddCommand(QStringLiteral("TABLE"), Q(Text::BtnTable));
    m_pTableCommand->setEnabled(false);
    add->setToolTip(Q(Text::BtnAddTip));
    finish->setToolTip(Q(Text::BtnFinishTip));
    // Wherever the keyboard is in the window, the rows included.
    add->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    finish->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Enter)});
    connect(add, &QAction::triggered, this, &CProblemEnteR::OnAddProblem);
    connect(finish, &QAction::triggered, this, &CProblemEnteR::OnFinishInput);
    connect(m_pTableCommand, &QAction::triggered, this, &CProblemEnteR::OnBuildTable);
    // The keys take the keyboard on: to the new row, to the next step.
    connect(add, &CCommandAction::triggeredByKeys, this, [this] {
        if (GetProblemCount() > 0)
            ProblemField(GetProblemCount() - 1)->setFocus(Qt::ShortcutFocusReason);
    });
    connect(finish, &CCommandAction::triggeredByKeys, this,
            [this] { m_pBtnTable->setFocus(Qt::ShortcutFocusReason); });

    // FINISH, TABLE and TAB_SWITCH share one control identifier.
    m_pBtnAdd = new CMyButton(add, Place(half - 50, 130, half + 80, 150), client, Ids::CtlAddButton);
    m_pBtnFinish = new CMyButton(finish, Place(half + 100, 130, half + 230, 150), client, Ids::CtlFinishButton);
    m_pBtnTable =
        new CMyButton(m_pTableCommand, Place(half + 250, 130, half + 380, 150), client, Ids::CtlFinishButton);
    m_pBtnSwitch = new CMyButton(AddSwitchCommand(), Place(5, 5, 200, 25), client, Ids::CtlFinishButton);

    m_pHelp = MakeField<CTextField>(client, Place(10, 50, m_rcClient.width() + 200, 110));
    m_pHelp->setObjectName(QStringLiteral("help"));
    m_pHelp->setAccessibleName(Q(Text::AccessibleHelp));
    m_pHelp->setFrameShape(QFrame::NoFrame);
    m_pHelp->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pHelp->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pHelp->setFocusPolicy(Qt::ClickFocus);
    m_pHelp->setFont(m_fontText);
    m_pHelp->setPlainText(Q(Text::ProblemEnterHelp));
    m_pHelp->SetLimitText(m_pHelp->GetWindowTextLength());

    m_pTitle = MakeField<CTextField>(client, Place(half, 10, half + 300, 50));
    m_pTitle->setObjectName(QStringLiteral("title"));
    m_pTitle->setAccessibleName(Q(Text::AccessibleTitle));
    m_pTitle->setFrameShape(QFrame::NoFrame);
    m_pTitle->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pTitle->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pTitle->setFocusPolicy(Qt::ClickFocus);
    m_pTitle->setFont(m_fontTitle);
    QTextOption centred = m_pTitle->document()->defaultTextOption();
    centred.setAlignment(Qt::AlignHCenter);
    m_pTitle->document()->setDefaultTextOption(centred);
    m_pTitle->setPlainText(Q(Text::ProblemEnterHeading));
    m_pTitle->SetLimitText(m_pTitle->GetWindowTextLength());

    m_pTitleBinding = new CTextBinding(*m_pTitle, Document(), {CTextSlot::Kind::EntryTitle, 0}, Q(Text::ProblemEnterHeading));
    m_pHelpBinding = new CTextBinding(*m_pHelp, Document(), {CTextSlot::Kind::EntryHelp, 0}, Q(Text::ProblemEnterHelp));
    m_pTitleBinding->Show();
    m_pHelpBinding->Show();
    Client()->installEventFilter(this);

    m_nDocHeight = kInitialDocHeight;
    SyncRows();
    connect(&Document().Model(), &CFieldModel::partsChanged, this, [this](CFieldModel::Parts parts) {
        if (parts & CFieldModel::Entry)
            SyncRows();
    });
    return true;
}

void CProblemEnteR::OnAddProblem()
{
    m_editor.Add();
}

void CProblemEnteR::AddRow()
{
    const int height = GetClientRect().height();
    const int k = GetProblemCount();
    const int end = DocHeight();
    // One more row would reach past the bottom: the document grows by one field.
    const bool grew = 50 * (k + 1) + 230 > height;
    m_rows.push_back({nullptr, nullptr, nullptr, grew});
    if (grew)
        m_nDocHeight += kDocGrowth;
    if (DocHeight() != end)
        SetUpScrollBar(height, m_nScrollPos);
}

void CProblemEnteR::MakeRow(int k)
{
    const int half = GetClientRect().width() / 2;
    const QPoint scrolled(0, -m_nScrollPos);
    Row& row = m_rows[static_cast<std::size_t>(k)];

    auto* field = MakeField<CProblemText>(Client(), FieldPlace(half, k).translated(scrolled));
    field->setObjectName(QStringLiteral("problem%1").arg(k + 1));
    field->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    field->setFocusPolicy(Qt::StrongFocus);
    field->setAccessibleName(Q(Text::AccessibleProblemField).arg(k + 1));
    field->installEventFilter(this);
    connect(field, &CProblemText::ListPasted, this,
            [this, field](const std::vector<std::string>& lines) { m_editor.PasteList(RowOf(field), lines); });

    auto* number = new QLineEdit(QString::number(k + 1), Client());
    number->setObjectName(QStringLiteral("number%1").arg(k + 1));
    number->setGeometry(NumberPlace(half, k).translated(scrolled));
    number->setFrame(false);
    number->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    number->setMaxLength(static_cast<int>(number->text().size()));
    number->setAccessibleName(Q(Text::AccessibleProblemNumber).arg(k + 1));
    number->installEventFilter(this);
    SetBlackText(number);
    number->show();

    const ProblemId id = Document().Model().Field().entry.problems.at(static_cast<std::size_t>(k)).id;
    row.binding = new CTextBinding(*field, Document(), {CTextSlot::Kind::Row, id});
    row.binding->Show();
    row.field = field;
    row.number = number;
    ShowRowOpen(row, IsRowOpen(k));

    // Tab goes through the rows in their order, whenever each was made.
    const auto made = [this](int j) { return m_rows[static_cast<std::size_t>(j)].field; };
    int before = k - 1;
    while (before >= 0 && !made(before))
        --before;
    int after = k + 1;
    while (after < GetProblemCount() && !made(after))
        ++after;
    // The number just before its text.
    if (before >= 0)
        QWidget::setTabOrder(made(before), number);
    else if (after < GetProblemCount())
        QWidget::setTabOrder(m_rows[static_cast<std::size_t>(after)].number->previousInFocusChain(), number);
    QWidget::setTabOrder(number, field);
}

void CProblemEnteR::ShowRowOpen(const Row& row, bool open)
{
    row.field->setEnabled(open);
    // A locked row's text cannot take the keyboard: Tab stops at its number.
    row.number->setFocusPolicy(open ? Qt::ClickFocus : Qt::StrongFocus);
}

void CProblemEnteR::DropRow(Row& row)
{
    delete std::exchange(row.field, nullptr);
    delete std::exchange(row.number, nullptr);
    row.binding = nullptr;
}

CProblemEnteR::Row& CProblemEnteR::MadeRow(int k)
{
    Row& row = m_rows.at(static_cast<std::size_t>(k));
    if (!row.field)
        MakeRow(k);
    return row;
}

std::pair<int, int> CProblemEnteR::RowsInSight() const
{
    const int height = GetClientRect().height();
    // A few rows beyond each edge, so that Tab and a short scroll find them made.
    constexpr int kSpare = 3;
    // A step that replaces the list and the table may show this window before
    // it has taken the shorter list: rows the list no longer has are not made.
    const int rows = std::min(GetProblemCount(), static_cast<int>(Document().Model().Field().entry.problems.size()));
    return {std::max(0, (m_nScrollPos - 230) / 50 - kSpare),
            std::min(rows - 1, (m_nScrollPos + height - 180) / 50 + kSpare)};
}

void CProblemEnteR::MakeRowsInSight()
{
    const auto [first, last] = RowsInSight();
    for (int k = first; k <= last; ++k)
        MadeRow(k);
    // Later: the event that scrolled may be on its way to a row that goes.
    if (!std::exchange(m_bDropQueued, true))
        QMetaObject::invokeMethod(this, &CProblemEnteR::DropRowsOutOfSight, Qt::QueuedConnection);
}

void CProblemEnteR::DropRowsOutOfSight()
{
    m_bDropQueued = false;
    const auto [first, last] = RowsInSight();
    for (int k = 0; k < GetProblemCount(); ++k) {
        Row& row = m_rows[static_cast<std::size_t>(k)];
        // The row being worked in stays, wherever it is.
        if ((k < first || k > last) && row.field && k != m_nRewording && !row.field->hasFocus() &&
            !row.number->hasFocus())
            DropRow(row);
    }
}

bool CProblemEnteR::IsRowOpen(int k) const
{
    // FINISH locks the rows from the first on; ADD opens only new ones.
    return k >= Document().Model().Field().entry.lockedRows || k == m_nRewording;
}

void CProblemEnteR::RemoveLastRow()
{
    const int end = DocHeight();
    Row row = m_rows.back();
    m_rows.pop_back();
    DropRow(row);
    if (row.grew)
        m_nDocHeight -= kDocGrowth;
    if (DocHeight() == end)
        return;
    const int height = GetClientRect().height();
    const int bottom = qMax(0, DocHeight() - height);
    if (m_nScrollPos > bottom) {
        ScrollClient(Qt::Vertical, bottom - m_nScrollPos, bottom);
        m_nScrollPos = bottom;
    }
    SetUpScrollBar(height, m_nScrollPos);
}

void CProblemEnteR::SyncRows()
{
    const CProblemField::Entry& entry = Document().Model().Field().entry;
    const auto count = static_cast<int>(entry.problems.size());
    if (m_nRewording >= count)
        m_nRewording = -1;
    while (GetProblemCount() > count)
        RemoveLastRow();
    while (GetProblemCount() < count)
        AddRow();
    for (int k = 0; k < count; ++k) {
        const Row& row = m_rows[static_cast<std::size_t>(k)];
        if (!row.field)
            continue;
        row.binding->SetSlot({CTextSlot::Kind::Row, entry.problems[static_cast<std::size_t>(k)].id});
        const bool open = IsRowOpen(k);
        if (row.field->isEnabledTo(Client()) != open)
            ShowRowOpen(row, open);
    }
    MakeRowsInSight();
    m_pTableCommand->setEnabled(entry.finished);
}

int CProblemEnteR::RowOf(const QWidget* widget) const
{
    for (std::size_t k = 0; k < m_rows.size(); ++k) {
        if (widget && (m_rows[k].field == widget || m_rows[k].number == widget))
            return static_cast<int>(k);
    }
    return -1;
}

void CProblemEnteR::OnFinishInput()
{
    m_editor.Finish();
}

void CProblemEnteR::OnBuildTable()
{
    GetParentFrame().OpenDependTable();
}

void CProblemEnteR::OnRewordProblem(int k)
{
    if (k < 0 || k >= GetProblemCount())
        return;
    ScrollToRow(k);
    CTextField* field = ProblemField(k);
    if (!field->isEnabled()) {
        EndReword();
        m_nRewording = k;
        ShowRowOpen(m_rows[static_cast<std::size_t>(k)], true);
    }
    field->setFocus(Qt::OtherFocusReason);
    field->moveCursor(QTextCursor::End);
}

void CProblemEnteR::EndReword()
{
    const int k = std::exchange(m_nRewording, -1);
    if (k >= 0 && k < GetProblemCount() && m_rows[static_cast<std::size_t>(k)].field)
        ShowRowOpen(m_rows[static_cast<std::size_t>(k)], IsRowOpen(k));
}

void CProblemEnteR::OnInsertProblem(int k)
{
    // A row among the locked ones is open for its first words.
    if (m_editor.Insert(k))
        OnRewordProblem(k);
}

void CProblemEnteR::OnDeleteProblem(int k)
{
    if (!m_editor.ConfirmDelete(k))
        return;
    EndReword();
    m_editor.Delete(k);
}

void CProblemEnteR::OnMoveProblem(int k, int step)
{
    if (!m_editor.CanMove(k, step))
        return;
    EndReword();
    m_editor.Move(k, step);
    const Row& row = MadeRow(k + step);
    (row.field->isEnabled() ? static_cast<QWidget*>(row.field) : row.number)->setFocus(Qt::OtherFocusReason);
}

void CProblemEnteR::ScrollToRow(int k)
{
    if (k < 0 || k >= GetProblemCount() || m_nPageHeight == 0)
        return;
    const QRect place = FieldPlace(GetClientRect().width() / 2, k);
    int target = m_nScrollPos;
    if (place.bottom() + 1 > target + m_nPageHeight)
        target = place.bottom() + 1 - m_nPageHeight;
    if (place.top() < target)
        target = place.top();
    if (target != m_nScrollPos)
        OnScroll(Qt::Vertical, QAbstractSlider::SliderMove, target);
}

void CProblemEnteR::ShowRowMenu(int k, QPoint globalPoint)
{
    QMenu menu(this);
    menu.setAccessibleName(Q(Text::RowMenu).arg(k + 1));
    menu.addAction(Q(Text::RowReword), this, [this, k] { OnRewordProblem(k); });
    menu.addAction(Q(Text::RowInsertAbove), this, [this, k] { OnInsertProblem(k); })
        ->setEnabled(m_editor.CanInsert());
    menu.addAction(Q(Text::RowDelete), this, [this, k] { OnDeleteProblem(k); });
    menu.addSeparator();
    menu.addAction(Q(Text::RowMoveUp), this, [this, k] { OnMoveProblem(k, -1); })
        ->setEnabled(m_editor.CanMove(k, -1));
    menu.addAction(Q(Text::RowMoveDown), this, [this, k] { OnMoveProblem(k, 1); })
        ->setEnabled(m_editor.CanMove(k, 1));
    menu.exec(globalPoint);
}

bool CProblemEnteR::OnRowKey(int k, int key, Qt::KeyboardModifiers modifiers)
{
    const Row& row = m_rows[static_cast<std::size_t>(k)];
    const bool editing = row.field->hasFocus();
    // The keys of a context menu open the row's, wherever the row has the keyboard.
    if ((key == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
        (key == Qt::Key_F10 && modifiers == Qt::ShiftModifier)) {
        const QWidget* at = editing ? static_cast<QWidget*>(row.field) : row.number;
        ShowRowMenu(k, at->mapToGlobal(at->rect().center()));
        return true;
    }
    if (modifiers == Qt::AltModifier && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        OnMoveProblem(k, key == Qt::Key_Up ? -1 : 1);
        return true;
    }
    if (modifiers != Qt::NoModifier)
        return false;
    if (key == Qt::Key_F2) {
        OnRewordProblem(k);
        return true;
    }
    // In the text Delete deletes a character; on the row's number, the problem.
    if (key == Qt::Key_Delete && !editing) {
        OnDeleteProblem(k);
        return true;
    }
    if (key == Qt::Key_Insert && !editing) {
        OnInsertProblem(k);
        return true;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && editing && k == m_nRewording) {
        m_rows[static_cast<std::size_t>(k)].field->clearFocus();
        return true;
    }
    return false;
}

bool CProblemEnteR::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::ContextMenu: {
        // A locked row is disabled: its menu is asked for over the client.
        // The other controls and the window round the client have none here.
        if (widget != Client() && RowOf(widget) < 0)
            break;
        const auto* menu = static_cast<QContextMenuEvent*>(event);
        const QPoint point = widget == Client() ? menu->pos() : widget->mapTo(Client(), menu->pos());
        for (int k = 0; k < GetProblemCount(); ++k) {
            const Row& row = m_rows[static_cast<std::size_t>(k)];
            if (row.field && (row.field->geometry().contains(point) || row.number->geometry().contains(point))) {
                ShowRowMenu(k, menu->globalPos());
                return true;
            }
        }
        break;
    }
    case QEvent::KeyPress: {
        const int k = RowOf(widget);
        const auto* key = static_cast<QKeyEvent*>(event);
        if (k >= 0 && OnRowKey(k, key->key(), key->modifiers()))
            return true;
        break;
    }
    case QEvent::FocusIn: {
        // Tab walks through every row: the row it reaches comes into sight.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const int k = RowOf(widget);
        if (k >= 0 && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason))
            ScrollToRow(k);
        break;
    }
    case QEvent::FocusOut: {
        const int k = RowOf(widget);
        if (k >= 0 && k == m_nRewording && widget == m_rows[static_cast<std::size_t>(k)].field) {
            // After the binding has made its step of the new words.
            QMetaObject::invokeMethod(
                this,
                [this, k] {
                    const Row& row = m_rows[static_cast<std::size_t>(k)];
                    if (m_nRewording == k && !(row.field && row.field->hasFocus()))
                        EndReword();
                },
                Qt::QueuedConnection);
        }
        break;
    }
    default:
        break;
    }
    return CWorkWindow::eventFilter(watched, event);
}

void CProblemEnteR::SetUpScrollBar(int clientHeight, int position)
{
    if (clientHeight < DocHeight()) {
        m_nPageHeight = clientHeight;
        SetScrollInfo(Qt::Vertical, DocHeight() - 1, clientHeight, position);
    } else {
        m_nPageHeight = 0;
        SetScrollInfo(Qt::Vertical, 0, 0, 0);
    }
}

void CProblemEnteR::OnSize(int width, int height)
{
    const int half = width / 2;
    // Controls that keep their creation place go back to it unscrolled.
    m_pBtnSwitch->move(m_pBtnSwitch->pos() + QPoint(0, m_nScrollPos));
    m_pTitle->move(m_pTitle->pos() + QPoint(0, m_nScrollPos));
    m_pHelp->move(m_pHelp->pos() + QPoint(0, m_nScrollPos));
    m_nScrollPos = 0;

    m_pBtnAdd->move(half - 200, 130);
    m_pBtnFinish->move(half - 50, 130);
    m_pBtnTable->move(half + 100, 130);
    for (std::size_t k = 0; k < m_rows.size(); ++k) {
        if (!m_rows[k].field)
            continue;
        m_rows[k].number->move(NumberPlace(half, static_cast<int>(k)).topLeft());
        m_rows[k].field->move(FieldPlace(half, static_cast<int>(k)).topLeft());
    }
    SetUpScrollBar(height, 0);
    MakeRowsInSight();
}

void CProblemEnteR::OnScroll(Qt::Orientation orientation, QAbstractSlider::SliderAction action, int thumbPosition)
{
    if (orientation != Qt::Vertical)
        return;
    const int step = ScrollStep(action, thumbPosition, m_nScrollPos, 1, m_nPageHeight, DocHeight());
    if (step == 0)
        return;
    m_nScrollPos += step;
    ScrollClient(Qt::Vertical, step, m_nScrollPos);
    MakeRowsInSight();
}

void CProblemEnteR::OnPaint(QPainter& painter)
{
    CWorkWindow::OnPaint(painter);
    m_rcClient = GetClientRect();
}
