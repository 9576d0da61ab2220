#include "app/knotframedoc.h"

#include "app/childfrm.h"
#include "app/mainfrm.h"
#include "common/qtext.h"
#include "common/strings.h"
#include "platform/desktop.h"

#include <QFile>
#include <QFileInfo>

void CDocTemplate::OpenNewDocument()
{
    CKnotframeDoc document;
    document.OnNewDocument();
}

bool CDocTemplate::OpenDocumentFile(const QString& path, CMainFrame& frame)
{
    const QFileInfo info(path);
    QFile file(path);
    std::string_view reason;
    if (!info.exists())
        reason = Text::FileNotFound;
    else if (info.isDir())
        reason = Text::FileIsFolder;
    else if (!file.open(QIODevice::ReadOnly))
        reason = Text::FileNoAccess;
    if (!reason.empty()) {
        Desktop::instance().messageBox(&frame, Q(Text::CannotOpenFile).arg(path, Q(reason)),
                                       Q(Text::AppTitle), Desktop::Icon::Error);
        return false;
    }
    // Nothing is read from the file.
    file.close();
    auto document = std::make_unique<CKnotframeDoc>();
    document->SetPathName(info.absoluteFilePath());
    frame.AddDocumentFrame(new CChildFrame(std::move(document)));
    return true;
}
