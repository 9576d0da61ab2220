#include "app/conversion.h"

#include "app/fielddocument.h"
#include "app/fieldimport.h"
#include "app/groupsheets.h"
#include "common/qtext.h"
#include "common/strings.h"
#include "exchange/exportformat.h"
#include "field/fieldedits.h"
#include "field/fieldfile.h"
#include "field/fieldmodel.h"
#include "field/graphplaces.h"
#include "platform/desktop.h"
#include "report/agreementfacts.h"
#include "report/picturecopy.h"
#include "report/report.h"
#include "report/screenshot.h"
#include "report/structurefacts.h"
#include "windows/grafreportpicture.h"
#include "windows/printedfield.h"
#include "windows/printlayout.h"
#include "windows/structurechart.h"

#include <QApplication>
#include <QFileInfo>

#include <cstdio>

namespace {
QStringList TextList(const CProblemList& problems)
{
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(problems.size()));
    for (const CProblem& problem : problems)
        texts.append(QString::fromStdString(problem.text));
    return texts;
}
} // namespace

CConversion::CConversion(QSize grafClient) : m_client(grafClient)
{
}

int CConversion::Run(const CCommandLine& line)
{
    const QString& folder = line.OutputFolder();
    if (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
        Say(folder, Q(Text::ConvertNoFolder));
        return 1;
    }
    bool all = true;
    for (const CCommandLine::Conversion& conversion : line.Conversions())
        all = Convert(conversion) && all;
    return all ? 0 : 1;
}

bool CConversion::Convert(const CCommandLine::Conversion& conversion)
{
    std::optional<Input> input = Read(conversion.input);
    if (!input)
        return false;
    CFieldModel model;
    model.Reset(std::move(input->field));
    if (!model.Field().graph && model.Field().table) {
        std::string_view refusal;
        std::optional<CProblemField> updated;
        if (const CProblemField* current = FieldEdits::TableForAnalysis(model, updated, refusal))
            model.Reset(FieldEdits::Analyse(*current, m_client.height()));
    }
    bool all = true;
    for (const CCommandLine::Target& target : conversion.targets)
        all = Write(model, input->list, target, conversion.input) && all;
    return all;
}

std::optional<CConversion::Input> CConversion::Read(const QString& path)
{
    if (IsFieldFileName(path)) {
        CFieldRead read = ReadFieldAt(path);
        if (!read.field) {
            Say(path, read.error);
            return std::nullopt;
        }
        // As opening it in the window places what the file gave no place.
        PlaceUnplaced(*read.field, m_client.height());
        return Input{std::move(*read.field), false};
    }
    const CImportedFile read = ReadImportFile(path);
    if (read.table)
        return Input{FieldEdits::TakeTable({}, read.table->problems, read.table->picks), false};
    if (read.list)
        return Input{FieldEdits::AppendList({}, *read.list, FieldFile::MaxProblems), true};
    Say(path, read.error);
    return std::nullopt;
}

QString CConversion::Missing(const CProblemField& field, bool list, bool needsGraph, const QString& output) const
{
    const QString name = QFileInfo(output).fileName();
    if (!field.table)
        return Q(list ? Text::ConvertListOnly : Text::ConvertNoTable).arg(name);
    // A table whose list was emptied since cannot be analysed.
    if (needsGraph && !field.graph)
        return Q(Text::ConvertNoList).arg(name);
    return {};
}

bool CConversion::Write(const CFieldModel& model, bool list, const CCommandLine::Target& target, const QString& input)
{
    const CProblemField& field = model.Field();
    const bool page = target.output != CCommandLine::Output::Export;
    const QString suffix = QFileInfo(target.path).suffix();
    const std::optional<ExportFormat> format = page ? std::nullopt : ExportFormatOf(suffix);
    const bool needsGraph = page || (format && IsGraphFormat(*format));
    if (const QString missing = Missing(field, list, needsGraph, target.path); !missing.isEmpty()) {
        Say(input, missing);
        return false;
    }
    QByteArray bytes;
    switch (target.output) {
    case CCommandLine::Output::Report:
    case CCommandLine::Output::PrintCopy:
        return WritePage(*field.graph, target.output == CCommandLine::Output::PrintCopy, target.path, input);
    case CCommandLine::Output::Structure:
        bytes = CStructureChart::ReportPage(StructureFactsOf(TextsOf(field.graph->problems), field.graph->dots),
                                            QApplication::font(), AgreementSectionOf(field));
        break;
    case CCommandLine::Output::Export:
        if (!format) {
            bytes = Pdf(model, input);
            if (bytes.isEmpty())
                return false;
            break;
        }
        if (const QString refusal = ExportRefusal(field, *format); !refusal.isEmpty()) {
            Say(input, refusal);
            return false;
        }
        // As «Экспорт...» writes it: a group field's workbook with its participants and agreement.
        CExportBytes made =
            ExportBytes(field, *format, {}, *format == ExportFormat::Xlsx ? GroupSheets(field) : std::vector<CXlsxSheet>());
        if (!made.bytes) {
            Say(input, made.error);
            return false;
        }
        bytes = std::move(*made.bytes);
        break;
    }
    if (const Desktop::WriteResult written = Desktop::instance().writeFile(target.path, bytes); !written) {
        Say(input, Desktop::explainWrite(Q(Text::ConvertWriteFailed).arg(target.path), written.error, target.path));
        return false;
    }
    return true;
}

QByteArray CConversion::Pdf(const CFieldModel& model, const QString& input)
{
    const QByteArray bytes = CPrintedField::Of(model).Pdf(PrintPageLayout());
    if (bytes.isEmpty())
        Say(input, Q(Text::PdfFailed));
    return bytes;
}

bool CConversion::WritePage(const CProblemField::Graph& graph, bool printable, const QString& page,
                            const QString& input)
{
    const CPictureCopy picture(page);
    const QString other = picture.OtherPageShowingIt();
    if (!other.isEmpty() && !m_pages.contains(QFileInfo(picture.Path()).absolutePath() + QLatin1Char('/') + other)) {
        Say(input, Q(Text::ConvertPictureShared).arg(picture.Name(), other, page));
        return false;
    }
    const QByteArray shot = CScreenshot::Encode(GrafReportPicture(graph, m_client), "png");
    const QStringList texts = TextList(graph.problems);
    QString error;
    const std::string_view bytes = printable ? PrintablePageOf(texts, graph.dots, picture.Name())
                                             : ReportPageOn(ReportTemplateBytes(), texts, graph.dots, picture.Name(), error);
    if (bytes.empty() || shot.isEmpty()) {
        Say(input, error.isEmpty() ? Q(Text::ConvertWriteFailed).arg(page) : error);
        return false;
    }
    const Desktop::FilesWritten written = WriteReportPair(page, picture, shot, bytes);
    if (!written) {
        Say(input, ReportPairFailure(written, page));
        return false;
    }
    m_pages.append(QFileInfo(page).absoluteFilePath());
    return true;
}

void CConversion::Say(const QString& file, const QString& text) const
{
    std::fputs(Q(Text::ConvertMessage).arg(file, text).toLocal8Bit().constData(), stderr);
}
