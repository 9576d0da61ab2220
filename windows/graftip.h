#pragma once

#include <QString>

// A problem text as a tooltip shows it: at most maxChars characters and
// maxLines lines, cut after a whole word where one ends near the limit and
// marked with an ellipsis when cut.
QString CutText(const QString& text, int maxChars, int maxLines);

// The tooltip of the vertex of problem k, as rich text: its number, its text
// as typed (cut when long, never read as mark-up), how many problems it
// influences and is influenced by, and whether it is a root problem.
QString VertexToolTip(int k, const QString& text, int influences, int influencedBy, bool root);
