#include "windows/fieldtext.h"

#include "common/sharedstate.h"
#include "windows/workwindow.h"

#include <QPlainTextEdit>
#include <QTextDocument>

void FieldChanged(QWidget* inside)
{
    if (CWorkWindow* window = CWorkWindow::Of(inside))
        window->GetParentFrame().OnFieldChanged();
}

std::optional<std::string> ChangedText(const QPlainTextEdit& field, const QString& original)
{
    const QString text = field.toPlainText();
    // A field turns every CR of its text into a line break of its own.
    if (text == original || (original.contains(QLatin1Char('\r')) && text == QTextDocument(original).toPlainText()))
        return std::nullopt;
    return text.toStdString();
}

void RestoreText(QPlainTextEdit& field, const std::optional<std::string>& text)
{
    if (text)
        field.setPlainText(QString::fromStdString(*text));
}
