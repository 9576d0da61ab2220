#include "windows/fieldtext.h"

#include "field/document.h"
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

CTextBinding::CTextBinding(QPlainTextEdit& field, CDocument& document, const CTextSlot& slot,
                           std::optional<QString> original)
    : QObject(&field), m_field(field), m_document(document), m_slot(slot), m_original(std::move(original))
{
    field.installEventFilter(this);
    connect(field.document(), &QTextDocument::contentsChanged, this, &CTextBinding::OnTyped);
    const CFieldModel& model = document.Model();
    connect(&model, &CFieldModel::textChanged, this, [this](const CTextSlot& changed) {
        if (changed == m_slot)
            Show();
    });
    // What is typed next belongs to a new step once an undo or an opened
    // field replaced the part it was typed in.
    const auto forget = [this] {
        if (m_nTyping && Value() != m_document.Model().Text(m_slot))
            m_nTyping = 0;
    };
    connect(&model, &CFieldModel::partsChanged, this, forget);
    connect(&model, &CFieldModel::reset, this, forget);
}

void CTextBinding::SetSlot(const CTextSlot& slot)
{
    m_nTyping = 0;
    // The same text stays: the model says when it changes.
    if (slot == m_slot)
        return;
    m_slot = slot;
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
    // What the user types comes back from the model as it went in.
    if (m_bTyping)
        return;
    const std::optional<std::string> text = m_document.Model().Text(m_slot);
    if (Value() == text)
        return;
    // Changed from elsewhere (an undo): what is typed next is a step of its own.
    m_nTyping = 0;
    const QScopedValueRollback<bool> showing(m_bShowing, true);
    if (text)
        m_field.setPlainText(QString::fromStdString(*text));
    else if (m_original)
        m_field.setPlainText(*m_original);
}

void CTextBinding::OnTyped()
{
    if (m_bShowing)
        return;
    std::optional<std::string> value = Value();
    std::optional<std::string> before = m_document.Model().Text(m_slot);
    if (value == before)
        return;
    // Every field's time with the keyboard counts apart from every other's.
    static quint64 typings = 0;
    if (!m_nTyping)
        m_nTyping = ++typings;
    const QScopedValueRollback<bool> typing(m_bTyping, true);
    m_document.Push(
        new CTextCommand(m_document.Model(), m_slot, std::move(before), std::move(value), m_nTyping));
}

void CTextBinding::OnLeft()
{
    m_nTyping = 0;
}

bool CTextBinding::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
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
