#include "app/fielddrop.h"

#include "field/fieldfile.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace {
// The first field file among the dragged files.
QString FieldFileOf(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return {};
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile() && IsFieldFileName(url.toLocalFile()))
            return url.toLocalFile();
    }
    return {};
}
} // namespace

CFieldDrop::CFieldDrop(QWidget& window, std::function<void(const QString&)> open)
    : m_window(window), m_open(std::move(open))
{
    // Drags reach the nearest widget that takes drops; the window takes them
    // where no control of its own does.
    m_window.setAcceptDrops(true);
    qApp->installEventFilter(this);
}

CFieldDrop::~CFieldDrop()
{
    qApp->removeEventFilter(this);
}

bool CFieldDrop::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != &m_window)
        return false;
    auto* drop = static_cast<QDropEvent*>(event);
    const QString path = FieldFileOf(drop->mimeData());
    if (path.isEmpty())
        return false;
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (type == QEvent::Drop) {
        // Out of the drag first: opening may ask a question.
        QTimer::singleShot(0, this, [this, path] { m_open(path); });
    }
    return true;
}
