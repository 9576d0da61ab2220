#include "windows/notice.h"

#include <QEvent>

namespace {
constexpr int kMargin = 5;
constexpr int kMaxWidth = 560;
} // namespace

CNotice::CNotice(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setObjectName(QStringLiteral("outdatedNotice"));
    setAccessibleName(text);
    setWordWrap(true);
    setMargin(4);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(255, 244, 196));
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    hide();
    parent->installEventFilter(this);
}

void CNotice::Update(CNotice*& notice, const QString& text, QWidget* parent, bool shown)
{
    if (!notice && !shown)
        return;
    if (!notice)
        notice = new CNotice(text, parent);
    if (notice->text() != text) {
        notice->setText(text);
        notice->setAccessibleName(text);
        if (!notice->isHidden())
            notice->Place();
    }
    notice->SetShown(shown);
}

void CNotice::SetShown(bool shown)
{
    if (shown == isVisibleTo(parentWidget()))
        return;
    if (shown) {
        Place();
        raise();
    }
    setVisible(shown);
}

void CNotice::Place()
{
    const QWidget* parent = parentWidget();
    const int width = qMin(kMaxWidth, parent->width() - 2 * kMargin);
    const int height = heightForWidth(width);
    setGeometry(kMargin, parent->height() - height - kMargin, width, height);
}

bool CNotice::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && !isHidden())
        Place();
    return QLabel::eventFilter(watched, event);
}
