#pragma once

#include "field/fieldmodel.h"

#include <QObject>
#include <QUndoStack>

#include <functional>

class QUndoCommand;

// The problem field as the user works on it: the model, the one undo stack
// of the user's steps and whether the field holds changes no file has. The
// windows and the file, import, export and print commands are given it; the
// unsaved mark is the stack away from where the field was last saved.
class CDocument : public QObject {
    Q_OBJECT
public:
    CDocument();

    CFieldModel& Model() { return m_model; }
    const CFieldModel& Model() const { return m_model; }
    QUndoStack& UndoStack() { return m_undo; }

    // Runs the step and puts it on the undo stack.
    void Push(QUndoCommand* command);
    bool IsModified() const { return !m_undo.isClean(); }
    // A field opened or made anew: a new history, and no change of the user's
    // while it is taken in and shown (show). saved: a file holds it as it is;
    // restored work is saved nowhere yet, and no undo makes it clean.
    void Load(CProblemField field, bool saved, const std::function<void()>& show = {});
    // What the field holds now is what a file holds.
    void SetClean();

signals:
    // The user changed what the field holds; never while a field is loaded.
    void modified();
    // The unsaved mark may have changed.
    void modifiedChanged();

private:
    CFieldModel m_model;
    QUndoStack m_undo;
    bool m_bLoading = false;
};
