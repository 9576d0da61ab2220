#include "app/childfrm.h"

#include "app/knotframeview.h"

#include <QFileInfo>

CChildFrame::CChildFrame(std::unique_ptr<CKnotframeDoc> document) : m_pDocument(std::move(document))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWidget(new CKnotframeView(*m_pDocument));
    setWindowTitle(QFileInfo(m_pDocument->GetPathName()).fileName());
}
