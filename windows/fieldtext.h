#pragma once

#include "field/fieldmodel.h"

#include <QObject>
#include <QPlainTextEdit>
#include <QString>

#include <optional>
#include <string>

class CDocument;

// A field's text for a saved problem field: none while the field shows what
// the window put into it.
std::optional<std::string> ChangedText(const QPlainTextEdit& field, const QString& original);

// Whether a key for undo or redo asked of the field goes to the program's
// undo instead: the field has no step of its own to take back or make again.
bool PassesUndoKey(const QPlainTextEdit& field, QEvent* event);

// A text field of a work window: long words wrap anywhere, Tab moves the
// keyboard on, the undo keys go to the program when the field has nothing to
// take back, and what is typed or pasted past the limit is cut from the end of
// what was just put in, in the same undo step.
class CLimitedText : public QPlainTextEdit {
    Q_OBJECT
public:
    // How a line break counts against the limit.
    enum class Breaks { CountOne, CountTwo };
    CLimitedText(Breaks breaks, QWidget* parent);

    // 0 means no limit.
    void SetLimitText(int limit) { m_nLimit = limit; }
    int GetLimitText() const { return m_nLimit; }
    // The length the limit counts.
    int GetWindowTextLength() const;

protected:
    bool event(QEvent* event) override;

private:
    void trimToLimit();

    const int m_nBreakWeight;
    int m_nLimit = 0;
    int m_nChangeFrom = 0;
    int m_nChangeLength = 0;
};

// Keeps a text field and its text in the field model together. What the user
// types goes to the model at once as a step of the undo stack, and all that
// is typed until the field loses the keyboard is one step, as in text
// editors; a text the model changes (an undo, a redo) shows in the field.
// It keeps no copy of the text: the field shows it, the model holds it and
// says when it changes.
class CTextBinding : public QObject {
    Q_OBJECT
public:
    // original: what the window puts into the field; for a problem's row, none.
    CTextBinding(QPlainTextEdit& field, CDocument& document, const CTextSlot& slot,
                 std::optional<QString> original = std::nullopt);

    const CTextSlot& Slot() const { return m_slot; }
    // The field shows another text of the model (a row that now holds another problem).
    void SetSlot(const CTextSlot& slot);
    // Shows the model's text, as no change of the user's.
    void Show();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the field shows, as the model would hold it.
    std::optional<std::string> Value() const;
    void OnTyped();
    // The field lost the keyboard: what is typed next is a step of its own.
    void OnLeft();

    QPlainTextEdit& m_field;
    CDocument& m_document;
    CTextSlot m_slot;
    std::optional<QString> m_original;
    bool m_bShowing = false;
    // The typed text on its way to the model, which then says it changed.
    bool m_bTyping = false;
    // The typing since the field took the keyboard; 0 before the first change.
    quint64 m_nTyping = 0;
};
