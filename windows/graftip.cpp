#include "windows/graftip.h"

#include "common/qtext.h"
#include "common/strings.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

constexpr int TipChars = 200;
constexpr int TipLines = 5;
// A cut falls back to the last word end unless that loses more than this share.
constexpr int WordCutShare = 4;

} // namespace

QString CutText(const QString& text, int maxChars, int maxLines)
{
    QString kept = text.trimmed();
    bool cut = false;
    const QStringList lines = kept.split(QLatin1Char('\n'));
    if (lines.size() > maxLines) {
        kept = lines.mid(0, maxLines).join(QLatin1Char('\n'));
        cut = true;
    }
    if (kept.size() > maxChars) {
        qsizetype end = maxChars;
        // Neither half of a surrogate pair is left alone.
        if (kept.at(end - 1).isHighSurrogate())
            --end;
        const qsizetype space = kept.left(end + 1).lastIndexOf(QRegularExpression(QStringLiteral("\\s")));
        if (space > end - end / WordCutShare)
            end = space;
        kept = kept.left(end);
        cut = true;
    }
    if (!cut)
        return kept;
    // "последним,…" reads worse than "последним…".
    static const QRegularExpression trailing(QStringLiteral("[\\s,;:\\-–—]+$"));
    return kept.remove(trailing) + Q(Text::TextCut);
}

QString VertexToolTip(int k, const QString& text, int influences, int influencedBy, bool root)
{
    const QString shown = text.trimmed().isEmpty() ? Q(Text::VertexTipNoText) : CutText(text, TipChars, TipLines);
    QString tip = QStringLiteral("<b>") + Q(Text::VertexTipHeading).arg(k) + QStringLiteral("</b><br>");
    tip += shown.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    tip += QStringLiteral("<br><br>") + Q(Text::VertexTipInfluences).arg(influences);
    tip += QStringLiteral("<br>") + Q(Text::VertexTipInfluencedBy).arg(influencedBy);
    tip += QStringLiteral("<br>") + (root ? QStringLiteral("<b>") + Q(Text::VertexTipRoot) + QStringLiteral("</b>")
                                          : Q(Text::VertexTipNotRoot));
    return tip;
}
