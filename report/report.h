#pragma once

#include "analysis/cdot.h"
#include "platform/desktop.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include <string_view>
#include <vector>

class CPictureCopy;
class QWidget;

// REPORT: the picture of the graph, the report page from the built-in
// template, the page opened in the browser. True when the page was written
// and handed to the browser. grafClient is the graph window's client area,
// grafPicture what it last painted if it keeps that (see CScreenshot).
bool OnReport(QWidget& grafClient, const QRect& graphArea, const QStringList& problems, const std::vector<CDot>& dots,
              const QImage& grafPicture = {});

// SAVE_FOR_PRINT: a plain page with the report body and the picture beside it,
// where the user chooses.
void OnSaveForPrint(QWidget& grafClient, const QStringList& problems, const std::vector<CDot>& dots);

// The report page made on the template's bytes for the problems and their
// influences, its picture where pictureReference says: what REPORT writes,
// and the command line too. A view of a buffer kept until the next page;
// empty when the template is unfit, with why in the user's words in error.
std::string_view ReportPageOn(const QByteArray& templateBytes, const QStringList& problems,
                              const std::vector<CDot>& dots, const QString& pictureReference, QString& error);
// The built-in template's bytes; empty when it is missing.
QByteArray ReportTemplateBytes();

// A page and its picture beside it, under the name the page gives it,
// replaced together or not at all: the printable page of SAVE_FOR_PRINT
// (printable) or the report page (with the template's bytes), from the
// menu and from the command line alike.
Desktop::FilesWritten WriteReportPair(const QString& page, const CPictureCopy& picture, const QByteArray& pictureBytes,
                                      std::string_view pageBytes);
// The printable page for the problems, its picture by the name given.
std::string_view PrintablePageOf(const QStringList& problems, const std::vector<CDot>& dots,
                                 const QString& pictureName);
// What a pair not written says: which file and why.
QString ReportPairFailure(const Desktop::FilesWritten& written, const QString& page);

// Copies the built-in template, bytes unchanged, to "tmp.htm" in the given
// temporary folder (ending in '/'). False when the folder is empty (refused),
// the template is missing or empty, or the copy cannot be written.
bool LoadReportTemplate(const QString& tempFolder);
