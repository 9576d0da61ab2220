#pragma once

#include "app/knotframedoc.h"

#include <QMdiSubWindow>

// The window of a document: an empty view titled with the file's name.
class CChildFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit CChildFrame(std::unique_ptr<CKnotframeDoc> document);
    CKnotframeDoc& GetDocument() const { return *m_pDocument; }

private:
    std::unique_ptr<CKnotframeDoc> m_pDocument;
};
