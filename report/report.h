#pragma once

#include "analysis/cdot.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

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

// Copies the built-in template, bytes unchanged, to "tmp.htm" in the given
// temporary folder (ending in '/'). False when the folder is empty (refused),
// the template is missing or empty, or the copy cannot be written.
bool LoadReportTemplate(const QString& tempFolder);
