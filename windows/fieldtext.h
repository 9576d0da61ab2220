#pragma once

#include <QString>

#include <optional>
#include <string>

class QPlainTextEdit;
class QWidget;

// Tells the main frame that the user changed something of the problem field
// inside the work window that holds the widget.
void FieldChanged(QWidget* inside);

// A field's text for a saved problem field: none while the field shows what
// the window put into it.
std::optional<std::string> ChangedText(const QPlainTextEdit& field, const QString& original);
// Puts a saved text back into its field; none leaves the field as it is.
void RestoreText(QPlainTextEdit& field, const std::optional<std::string>& text);
