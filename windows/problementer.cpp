#include "windows/problementer.h"

#include "common/qtext.h"
#include "common/sharedstate.h"
#include "common/strings.h"
#include "field/fieldfile.h"
#include "platform/desktop.h"
#include "windows/fieldtext.h"
#include "windows/fonts.h"
#include "windows/mybutton.h"

#include <QApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QRegularExpression>
#include <QTextDocument>

namespace {
const QString kFace = QStringLiteral("Times New Roman");
constexpr int kTitleCellHeight = 24;
constexpr int kTextCellHeight = 16;
constexpr int kInitialDocHeight = 1000;
constexpr int kDocGrowth = 40;
// A line quoted in a message is cut to this many characters.
constexpr int kQuotedLineLength = 60;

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

CTextField::CTextField(QWidget* parent) : QPlainTextEdit(parent)
{
    connect(document(), &QTextDocument::contentsChange, this, [this](int position, int, int added) {
        m_nChangeFrom = position;
        m_nChangeLength = added;
    });
    connect(document(), &QTextDocument::contentsChanged, this, &CTextField::trimToLimit);
    connect(document(), &QTextDocument::contentsChanged, this, [this] { FieldChanged(this); });
}

void CTextField::SetLimitText(int limit)
{
    m_nLimit = limit;
}

int CTextField::GetWindowTextLength() const
{
    // characterCount() holds one separator per block and one final one.
    return document()->characterCount() - 1 + document()->blockCount() - 1;
}

void CTextField::trimToLimit()
{
    int excess = m_nLimit > 0 ? GetWindowTextLength() - m_nLimit : 0;
    if (excess <= 0)
        return;
    const int end = qMin(m_nChangeFrom + m_nChangeLength, document()->characterCount() - 1);
    int start = end;
    while (excess > 0 && start > m_nChangeFrom) {
        --start;
        excess -= document()->characterAt(start) == QChar::ParagraphSeparator ? 2 : 1;
    }
    QTextCursor cursor(document());
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    // One undo step with the insertion it shortens.
    cursor.joinPreviousEditBlock();
    cursor.removeSelectedText();
    cursor.endEditBlock();
}

QStringList CProblemText::NonBlankLines(const QString& text)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|[\r\n\u2028\u2029]"));
    QStringList lines = text.split(lineEnd);
    lines.removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
    return lines;
}

void CProblemText::insertFromMimeData(const QMimeData* source)
{
    if (source && source->hasText() && document()->isEmpty()) {
        const QStringList lines = NonBlankLines(source->text());
        if (lines.size() > 1) {
            emit ListPasted(lines);
            return;
        }
    }
    CTextField::insertFromMimeData(source);
}

CProblemEnteR::CProblemEnteR(CSharedState& frame) : CWorkWindow(frame)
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

    // FINISH, TABLE and TAB_SWITCH share one control identifier.
    m_pBtnAdd = new CMyButton(QStringLiteral("ADD"), Q(Text::BtnAdd), Place(half - 50, 130, half + 80, 150), client,
                              Ids::CtlAddButton);
    m_pBtnFinish = new CMyButton(QStringLiteral("FINISH"), Q(Text::BtnFinish),
                                 Place(half + 100, 130, half + 230, 150), client, Ids::CtlFinishButton);
    m_pBtnTable = new CMyButton(QStringLiteral("TABLE"), Q(Text::BtnTable), Place(half + 250, 130, half + 380, 150),
                                client, Ids::CtlFinishButton);
    m_pBtnTable->setEnabled(false);
    m_pBtnSwitch = new CMyButton(QStringLiteral("TAB_SWITCH"), Q(Text::BtnSwitch), Place(5, 5, 200, 25), client,
                                 Ids::CtlFinishButton);

    CSharedState& frame = GetParentFrame();
    frame.m_bProblemEnterOpen = true;
    frame.m_pProblemEnter = this;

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

    m_nDocHeight = kInitialDocHeight;
    return true;
}

void CProblemEnteR::OnCommand(int command)
{
    switch (command) {
    case Ids::CmdAddProblem:
        OnAddProblem();
        break;
    case Ids::CmdFinishInput:
        OnFinishInput();
        break;
    case Ids::CmdBuildTable:
        OnBuildTable();
        break;
    default:
        CWorkWindow::OnCommand(command);
        break;
    }
}

void CProblemEnteR::OnAddProblem()
{
    const QRect rect = GetClientRect();
    const int half = rect.width() / 2;
    const int k = GetProblemCount();
    const QPoint scrolled(0, -m_nScrollPos);

    auto* field = MakeField<CProblemText>(Client(), FieldPlace(half, k).translated(scrolled));
    field->setObjectName(QStringLiteral("problem%1").arg(k + 1));
    field->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    field->setFocusPolicy(Qt::StrongFocus);
    field->setAccessibleName(Q(Text::AccessibleProblemField).arg(k + 1));
    connect(field, &CProblemText::ListPasted, this, [this, field](const QStringList& lines) { PasteList(field, lines); });

    auto* number = new QLineEdit(QString::number(k + 1), Client());
    number->setObjectName(QStringLiteral("number%1").arg(k + 1));
    number->setGeometry(NumberPlace(half, k).translated(scrolled));
    number->setFrame(false);
    number->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    number->setMaxLength(static_cast<int>(number->text().size()));
    number->setFocusPolicy(Qt::ClickFocus);
    number->setAccessibleName(Q(Text::AccessibleProblemNumber).arg(k + 1));
    SetBlackText(number);
    number->show();

    m_rows.push_back({number, field});
    m_pBtnTable->setEnabled(false);
    GetParentFrame().OnFieldChanged();

    // One more row would reach past the bottom: the document grows by one field.
    if (50 * (k + 1) + 230 > rect.height()) {
        m_nDocHeight += kDocGrowth;
        SetUpScrollBar(rect.height(), m_nScrollPos);
    }
}

void CProblemEnteR::PasteList(CProblemText* field, const QStringList& lines)
{
    field->insertPlainText(lines.constFirst());
    const qsizetype room = qMax(0, FieldFile::MaxProblems - GetProblemCount());
    const qsizetype added = qMin(lines.size() - 1, room);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (qsizetype i = 1; i <= added; ++i) {
        OnAddProblem();
        m_rows.back().field->setPlainText(lines.at(i));
    }
    QApplication::restoreOverrideCursor();
    if (added == lines.size() - 1)
        return;
    // A field with more problems could not be opened again.
    QString first = lines.at(added + 1);
    if (first.size() > kQuotedLineLength)
        first = first.left(kQuotedLineLength) + Q(Text::TextCut);
    Desktop::instance().messageBox(this,
                                   Q(Text::PastedListTooLong)
                                       .arg(FieldFile::MaxProblems)
                                       .arg(lines.size() - 1 - added)
                                       .arg(first),
                                   Q(Text::MessageCaption), Desktop::Icon::Information);
}

void CProblemEnteR::CollectProblems()
{
    QStringList& problems = GetParentFrame().m_Problems;
    problems.clear();
    for (const Row& row : m_rows)
        problems.append(row.field->toPlainText());
    GetParentFrame().OnFieldChanged();
}

void CProblemEnteR::OnFinishInput()
{
    CollectProblems();
    for (const Row& row : m_rows)
        row.field->setEnabled(false);
    m_pBtnTable->setEnabled(true);
}

void CProblemEnteR::OnBuildTable()
{
    CollectProblems();
    GetParentFrame().OpenDependTable();
}

void CProblemEnteR::WriteField(CProblemField& field) const
{
    CProblemField::Entry& entry = field.entry.emplace();
    for (const Row& row : m_rows) {
        entry.problems.push_back(row.field->toPlainText().toStdString());
        // FINISH locks the rows from the first on; ADD opens only new ones.
        entry.lockedRows += !row.field->isEnabled();
    }
    entry.finished = m_pBtnTable->isEnabled();
    entry.title = ChangedText(*m_pTitle, Q(Text::ProblemEnterHeading));
    entry.help = ChangedText(*m_pHelp, Q(Text::ProblemEnterHelp));
}

void CProblemEnteR::ReadField(const CProblemField::Entry& entry)
{
    for (const std::string& problem : entry.problems) {
        OnAddProblem();
        m_rows.back().field->setPlainText(QString::fromStdString(problem));
    }
    for (int k = 0; k < entry.lockedRows; ++k)
        m_rows[static_cast<std::size_t>(k)].field->setEnabled(false);
    m_pBtnTable->setEnabled(entry.finished);
    RestoreText(*m_pTitle, entry.title);
    RestoreText(*m_pHelp, entry.help);
}

void CProblemEnteR::SetUpScrollBar(int clientHeight, int position)
{
    if (clientHeight < m_nDocHeight) {
        m_nPageHeight = clientHeight;
        SetScrollInfo(Qt::Vertical, m_nDocHeight - 1, clientHeight, position);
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
        m_rows[k].number->move(NumberPlace(half, static_cast<int>(k)).topLeft());
        m_rows[k].field->move(FieldPlace(half, static_cast<int>(k)).topLeft());
    }
    SetUpScrollBar(height, 0);
}

void CProblemEnteR::OnScroll(Qt::Orientation orientation, QAbstractSlider::SliderAction action, int thumbPosition)
{
    if (orientation != Qt::Vertical)
        return;
    const int step = ScrollStep(action, thumbPosition, m_nScrollPos, 1, m_nPageHeight, m_nDocHeight);
    if (step == 0)
        return;
    m_nScrollPos += step;
    ScrollClient(Qt::Vertical, step, m_nScrollPos);
}

void CProblemEnteR::OnPaint(QPainter& painter)
{
    CWorkWindow::OnPaint(painter);
    m_rcClient = GetClientRect();
}

void CProblemEnteR::OnClose()
{
    CSharedState& frame = GetParentFrame();
    frame.m_bProblemEnterOpen = false;
    frame.m_pProblemEnter = nullptr;
    frame.m_Problems.clear();
}
