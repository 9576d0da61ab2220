#include "field/document.h"

#include <QScopedValueRollback>

CDocument::CDocument()
{
    connect(&m_model, &CFieldModel::changed, this, [this] {
        if (!m_bLoading)
            emit modified();
    });
    connect(&m_undo, &QUndoStack::indexChanged, this, &CDocument::modifiedChanged);
    connect(&m_undo, &QUndoStack::cleanChanged, this, &CDocument::modifiedChanged);
}

void CDocument::Push(QUndoCommand* command)
{
    m_undo.push(command);
}

void CDocument::Load(CProblemField field, bool saved, const std::function<void()>& show)
{
    {
        const QScopedValueRollback<bool> loading(m_bLoading, true);
        m_undo.clear();
        m_model.Reset(std::move(field));
        if (show)
            show();
    }
    m_undo.setClean();
    if (!saved)
        m_undo.resetClean();
    emit modifiedChanged();
}

void CDocument::SetClean()
{
    m_undo.setClean();
    emit modifiedChanged();
}
