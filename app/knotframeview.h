#pragma once

#include <QWidget>

class CKnotframeDoc;

// The view of a document: it draws nothing but the window colour.
class CKnotframeView : public QWidget {
    Q_OBJECT
public:
    explicit CKnotframeView(CKnotframeDoc& document);
    CKnotframeDoc& GetDocument() const { return m_document; }

private:
    CKnotframeDoc& m_document;
};
