#include "report/report.h"

#include "common/qtext.h"
#include "common/strings.h"
#include "platform/desktop.h"
#include "report/picturecopy.h"
#include "report/printpage.h"
#include "report/reportbody.h"
#include "report/reporttemplate.h"
#include "report/screenshot.h"

#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QWidget>

#include <optional>
#include <string>

namespace {

const QString ScreenshotName = QStringLiteral("screenshot.png");
const QString TemplateCopyName = QStringLiteral("tmp.htm");
const QString ReportName = QStringLiteral("Report.htm");

// Messages belong to the graph window that holds the client area.
QWidget* Owner(QWidget& client)
{
    for (QWidget* widget = &client; widget; widget = widget->parentWidget()) {
        if (auto* window = qobject_cast<QMdiSubWindow*>(widget))
            return window;
    }
    return client.window();
}

void ShowError(QWidget& client, const QString& text)
{
    Desktop::instance().messageBox(Owner(client), text, Q(Text::ErrorCaption), Desktop::Icon::Error);
}

std::vector<std::string> Utf8Texts(const QStringList& problems)
{
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(problems.size()));
    for (const QString& problem : problems)
        texts.push_back(problem.toStdString());
    return texts;
}

// The bytes of a string that outlives them, not copied.
QByteArray Bytes(std::string_view text)
{
    return QByteArray::fromRawData(text.data(), static_cast<qsizetype>(text.size()));
}

std::string_view View(const QByteArray& bytes)
{
    return std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The buffer of the last page written, kept for the next: a large field's page
// runs to tens of megabytes, and a buffer given back to the system after each
// report is faulted in page by page the next time.
std::string& PageBuffer()
{
    static std::string page;
    return page;
}

const std::string& ReportPage(const CReportTemplateParts& parts, const QStringList& problems,
                              const std::vector<CDot>& dots, const QString& picture)
{
    std::string& page = PageBuffer();
    AssembleReportPage(
        page, parts.head,
        [&](std::string& out) { AppendReportBodyInWindows1251(out, Utf8Texts(problems), dots, picture.toStdString()); },
        ReportSaveNote(), parts.tail);
    return page;
}

} // namespace

std::string_view PrintablePageOf(const QStringList& problems, const std::vector<CDot>& dots,
                                 const QString& pictureName)
{
    std::string& page = PageBuffer();
    AssemblePrintablePage(page, [&](std::string& out) {
        AppendReportBodyInWindows1251(out, Utf8Texts(problems), dots, pictureName.toStdString());
    });
    return page;
}

std::string_view ReportPageOn(const QByteArray& templateBytes, const QStringList& problems,
                              const std::vector<CDot>& dots, const QString& pictureReference, QString& error)
{
    const CReportTemplateParts parts = SplitReportTemplate(View(templateBytes));
    if (parts.result == TemplateSplit::MarkerNotFound) {
        error = Q(Text::MarkerNotFound);
        return {};
    }
    if (parts.result == TemplateSplit::EmptyTail) {
        error = Q(Text::TempFileOpenFailed);
        return {};
    }
    return ReportPage(parts, problems, dots, pictureReference);
}

QByteArray ReportTemplateBytes()
{
    QFile resource(QStringLiteral(":/report/template.htm"));
    if (!resource.open(QIODevice::ReadOnly))
        return {};
    return resource.readAll();
}

Desktop::FilesWritten WriteReportPair(const QString& page, const CPictureCopy& picture, const QByteArray& pictureBytes,
                                      std::string_view pageBytes)
{
    return Desktop::instance().writeFiles({{picture.Path(), pictureBytes}, {page, Bytes(pageBytes)}});
}

QString ReportPairFailure(const Desktop::FilesWritten& written, const QString& page)
{
    const QString message = written.failed == page ? Q(Text::PrintPageWriteFailed).arg(page)
                                                   : Q(Text::PrintPictureWriteFailed).arg(written.failed, page);
    return Desktop::explainWrite(message, written.error, written.failed);
}

bool LoadReportTemplate(const QString& tempFolder)
{
    if (tempFolder.isEmpty())
        return false;
    const QByteArray bytes = ReportTemplateBytes();
    if (bytes.isEmpty())
        return false;
    return static_cast<bool>(Desktop::instance().writeFile(tempFolder + TemplateCopyName, bytes));
}

bool OnReport(QWidget& grafClient, const QRect& graphArea, const QStringList& problems, const std::vector<CDot>& dots,
              const QImage& grafPicture)
{
    Desktop& desktop = Desktop::instance();
    const Desktop::Folder folder = desktop.privateTempFolder();
    // A refused private folder gets nothing, and the user learns which and why.
    if (folder.fault != FolderFault::None) {
        ShowError(grafClient, Q(Text::TempFolderRefused).arg(folder.path, Desktop::folderFaultText(folder.fault)));
        return false;
    }
    const QString temp = folder.path + QLatin1Char('/');
    const QString picture = temp + ScreenshotName;
    CScreenshot().Capture(picture, &grafClient, graphArea, grafPicture);
    if (!LoadReportTemplate(temp)) {
        ShowError(grafClient, Q(Text::TemplateLoadFailed));
        return false;
    }

    const QString templateCopy = temp + TemplateCopyName;
    const std::optional<QByteArray> templateBytes = desktop.readFile(templateCopy);
    if (!templateBytes) {
        ShowError(grafClient, Q(Text::ReportPageOpenFailed));
        return false;
    }
    QString error;
    const std::string_view page = ReportPageOn(*templateBytes, problems, dots, picture, error);
    if (page.empty()) {
        ShowError(grafClient, error);
        return false;
    }

    desktop.removeFile(templateCopy);
    const QString reportPath = temp + ReportName;
    if (const Desktop::WriteResult written = desktop.writeFile(reportPath, Bytes(page)); !written) {
        ShowError(grafClient, Desktop::explainWrite(Q(Text::ReportWriteFailed).arg(reportPath), written.error, reportPath));
        return false;
    }
    desktop.openInBrowser(reportPath);
    return true;
}

void OnSaveForPrint(QWidget& grafClient, const QStringList& problems, const std::vector<CDot>& dots)
{
    Desktop& desktop = Desktop::instance();
    QWidget* owner = Owner(grafClient);
    const QString page = desktop.saveFileName(owner, {Q(Text::SaveFilterHtml), Q(Text::SaveFilterAll)},
                                              Q(Text::SaveDefaultSuffix));
    if (page.isEmpty())
        return;
    // A page without its picture is no copy: without the picture nothing is written.
    const Desktop::Folder folder = desktop.privateTempFolder();
    if (folder.fault != FolderFault::None) {
        ShowError(grafClient,
                  Q(Text::PrintTempFolderRefused).arg(folder.path, Desktop::folderFaultText(folder.fault)));
        return;
    }
    const std::optional<QByteArray> shot = desktop.readFile(folder.path + QLatin1Char('/') + ScreenshotName);
    if (!shot) {
        ShowError(grafClient, Q(Text::PrintPictureMissing));
        return;
    }
    const CPictureCopy picture(page);
    if (const QString other = picture.OtherPageShowingIt(); !other.isEmpty()) {
        const QString name = QFileInfo(page).fileName();
        if (desktop.question(owner, Q(Text::PictureSharedQuestion).arg(picture.Name(), other), Q(Text::AppTitle),
                             false)
            != Desktop::Answer::Yes) {
            desktop.messageBox(owner, Q(Text::PrintCopyNotSaved).arg(name, other, picture.Name()),
                               Q(Text::MessageCaption), Desktop::Icon::Information);
            return;
        }
    }
    const Desktop::FilesWritten written =
        WriteReportPair(page, picture, *shot, PrintablePageOf(problems, dots, picture.Name()));
    if (!written)
        ShowError(grafClient, ReportPairFailure(written, page));
}
