#include "app/knotframeview.h"

CKnotframeView::CKnotframeView(CKnotframeDoc& document) : m_document(document)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}
