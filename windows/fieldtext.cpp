#include "windows/fieldtext.h"

#include "common/sharedstate.h"
#include "field/fieldcommands.h"
#include "windows/longwords.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTextDocument>

std::optional<std::string> ChangedText(const QPlainTextEdit& field, const QString& original)
{
    const QString text = field.toPlainText();
    // A field turns every CR of its text into a line break of its own.
    if (text == original || (original.contains(QLatin1Char('\r')) && text == QTextDocument(original).toPlainText()))
        return std::nullopt;
    return text.toStdString();
}

bool PassesUndoKey(const QPlainTextEdit& field, QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const QKeyCombination combination = key->keyCombination();
    if (combination == QKeyCombination(Qt::ControlModifier, Qt::Key_Z))
        return !field.document()->isUndoAvailable();
    if (combination == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z) ||
        combination == QKeyCombination(Qt::ControlModifier, Qt::Key_Y))
        return !field.document()->isRedoAvailable();
    return false;
}

CTextBinding::CTextBinding(QPlainTextEdit& field, CSharedState& frame, const CTextSlot& slot,
                           std::optional<QString> original)
    : QObject(&field), m_field(field), m_frame(frame), m_slot(slot), m_original(std::move(original))
{
    m_atFocus = frame.Model().Text(slot);
    NoteValue();
    field.installEventFilter(this);
    connect(field.document(), &QTextDocument::contentsChanged, this, &CTextBinding::OnTyped);
    connect(&frame.Model(), &CFieldModel::textChanged, this, [this](const CTextSlot& changed) {
        if (changed == m_slot)
            Show();
    });
    // What was typed belongs to a part that an undo or an opened field replaced.
    const auto forget = [this] {
        if (m_bTyped && m_value != m_frame.Model().Text(m_slot))
            m_bTyped = false;
    };
    connect(&frame.Model(), &CFieldModel::partsChanged, this, forget);
    connect(&frame.Model(), &CFieldModel::typingEnded, this, &CTextBinding::OnLeft);
    connect(&frame.Model(), &CFieldModel::reset, this, forget);
}

void CTextBinding::SetSlot(const CTextSlot& slot)
{
    m_slot = slot;
    m_atFocus = m_frame.Model().Text(slot);
    Show();
}

std::optional<std::string> CTextBinding::Value() const
{
    if (m_original)
        return ChangedText(m_field, *m_original);
    return m_field.toPlainText().toStdString();
}

void CTextBinding::Show()
{
    const std::optional<std::string> text = m_frame.Model().Text(m_slot);
    // What the user types comes back from the model as it went in.
    if (m_value == text)
        return;
    // Changed from elsewhere (an undo): no step of the user's is open.
    m_atFocus = text;
    m_bTyped = false;
    const QScopedValueRollback<bool> showing(m_bShowing, true);
    if (text)
        m_field.setPlainText(QString::fromStdString(*text));
    else if (m_original)
        m_field.setPlainText(*m_original);
    NoteValue();
}

void CTextBinding::OnTyped()
{
    if (m_bShowing)
        return;
    m_bTyped = true;
    NoteValue();
    m_frame.Model().SetText(m_slot, m_value);
}

void CTextBinding::OnLeft()
{
    // A field that loses the keyboard as it goes (its row or window removed) has nothing to add.
    if (!std::exchange(m_bTyped, false))
        return;
    const std::optional<std::string> now = m_frame.Model().Text(m_slot);
    if (now == m_atFocus)
        return;
    m_frame.Push(new CTextCommand(m_frame.Model(), m_slot, std::exchange(m_atFocus, now), now));
}

bool CTextBinding::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        m_atFocus = m_frame.Model().Text(m_slot);
        m_bTyped = false;
    }
    else if (event->type() == QEvent::FocusOut)
        OnLeft();
    return QObject::eventFilter(watched, event);
}

CLimitedText::CLimitedText(Breaks breaks, QWidget* parent)
    : QPlainTextEdit(parent), m_nBreakWeight(breaks == Breaks::CountTwo ? 2 : 1)
{
    WrapLongWordsAnywhere(*this);
    setTabChangesFocus(true);
    connect(document(), &QTextDocument::contentsChange, this, [this](int position, int, int added) {
        m_nChangeFrom = position;
        m_nChangeLength = added;
    });
    connect(document(), &QTextDocument::contentsChanged, this, &CLimitedText::trimToLimit);
}

int CLimitedText::GetWindowTextLength() const
{
    // characterCount() holds one separator per block and one final one.
    return document()->characterCount() - 1 + (m_nBreakWeight - 1) * (document()->blockCount() - 1);
}

bool CLimitedText::event(QEvent* event)
{
    if (PassesUndoKey(*this, event)) {
        event->ignore();
        return true;
    }
    return QPlainTextEdit::event(event);
}

void CLimitedText::trimToLimit()
{
    int excess = m_nLimit > 0 ? GetWindowTextLength() - m_nLimit : 0;
    if (excess <= 0)
        return;
    const int end = qMin(m_nChangeFrom + m_nChangeLength, document()->characterCount() - 1);
    int start = end;
    while (excess > 0 && start > m_nChangeFrom) {
        --start;
        excess -= document()->characterAt(start) == QChar::ParagraphSeparator ? m_nBreakWeight : 1;
    }
    QTextCursor cursor(document());
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    // One undo step with the insertion it shortens.
    cursor.joinPreviousEditBlock();
    cursor.removeSelectedText();
    cursor.endEditBlock();
}
