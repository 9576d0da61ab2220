#include "windows/workwindow.h"

#include "common/qtext.h"
#include "common/sharedstate.h"
#include "common/strings.h"
#include "windows/commandaction.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMdiArea>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <functional>

// The client area: paints and resizes through its window.
class CClientArea : public QWidget {
public:
    CClientArea(CWorkWindow& window, QWidget* parent) : QWidget(parent), m_window(window)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        m_window.OnPaint(painter);
    }
    void resizeEvent(QResizeEvent*) override { m_window.clientResized(); }
    void wheelEvent(QWheelEvent* event) override
    {
        // The wheel moves a thumb as it does over that bar, with Shift the
        // horizontal one; the window clamps it like a drag.
        const bool shift = event->modifiers() & Qt::ShiftModifier;
        const QPoint delta = event->angleDelta();
        const bool horizontal = shift || qAbs(delta.x()) > qAbs(delta.y());
        QScrollBar* bar = m_window.ScrollBar(horizontal ? Qt::Horizontal : Qt::Vertical);
        if (!bar->isVisible())
            return;
        if (!shift) {
            QCoreApplication::sendEvent(bar, event);
            return;
        }
        // Over a bar, Shift would turn a line step into a page.
        QWheelEvent turned(event->position(), event->globalPosition(), event->pixelDelta(),
                           QPoint(0, delta.y() != 0 ? delta.y() : delta.x()), event->buttons(),
                           event->modifiers() & ~Qt::ShiftModifier, event->phase(), event->inverted(),
                           event->source(), event->pointingDevice());
        QCoreApplication::sendEvent(bar, &turned);
    }

private:
    CWorkWindow& m_window;
};

// Lays out the client and the two bars by hand so that the client
// excludes exactly the bars that are shown.
class CWorkContainer : public QWidget {
public:
    explicit CWorkContainer(std::function<void()> layout) : m_layout(std::move(layout)) {}

protected:
    void resizeEvent(QResizeEvent*) override { m_layout(); }
    // A scroll bar asks for one when a new style changes its width.
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            m_layout();
        return QWidget::event(event);
    }

private:
    std::function<void()> m_layout;
};

CWorkWindow::CWorkWindow(CSharedState& frame, CDocument& document) : m_frame(frame), m_document(document)
{
    setAttribute(Qt::WA_DeleteOnClose);
    m_container = new CWorkContainer([this] { layoutClient(); });
    m_client = new CClientArea(*this, m_container);
    for (Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        auto* bar = new QScrollBar(orientation, m_container);
        bar->hide();
        bar->setRange(0, 0);
        connect(bar, &QAbstractSlider::actionTriggered, this,
                [this, orientation](int action) { scrollAction(orientation, action); });
        m_bars[orientation == Qt::Vertical] = bar;
    }
    setWidget(m_container);
}

QRect CWorkWindow::GetClientRect() const
{
    return QRect(QPoint(0, 0), m_client->size());
}

bool CWorkWindow::Create()
{
    layoutClient();
    // A tab that goes behind another is hidden, and the keyboard moves on
    // from its hidden controls to the next one: only what the user can see counts.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && now->isVisible() && isAncestorOf(now))
            m_pKeyboard = now;
    });
    if (!OnCreate())
        return false;
    m_bCreated = true;
    clientResized();
    return true;
}

void CWorkWindow::ActivateFrame()
{
    show();
    if (QMdiArea* area = mdiArea())
        area->setActiveSubWindow(this);
}

void CWorkWindow::DestroyWindow()
{
    delete this;
}

CCommandAction* CWorkWindow::AddCommand(const QString& name, const QString& text)
{
    auto* action = new CCommandAction(name, text, this);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(action);
    return action;
}

QAction* CWorkWindow::AddSwitchCommand()
{
    QAction* action = AddCommand(QStringLiteral("TAB_SWITCH"), Q(Text::BtnSwitch));
    connect(action, &QAction::triggered, this, &CWorkWindow::OnSwitchWindow);
    return action;
}

QAction* CWorkWindow::Action(QStringView name) const
{
    const QList<QAction*> commands = actions();
    const auto found = std::find_if(commands.begin(), commands.end(),
                                    [name](const QAction* action) { return action->objectName() == name; });
    return found != commands.end() ? *found : nullptr;
}

void CWorkWindow::OnSwitchWindow()
{
    m_frame.SwitchFrom(*this);
}

QScrollBar* CWorkWindow::ScrollBar(Qt::Orientation orientation) const
{
    return m_bars[orientation == Qt::Vertical];
}

CWorkWindow* CWorkWindow::Of(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* window = qobject_cast<CWorkWindow*>(w))
            return window;
    }
    return nullptr;
}

void CWorkWindow::OnSize(int, int)
{
}

void CWorkWindow::OnPaint(QPainter& painter)
{
    painter.fillRect(GetClientRect(), palette().color(QPalette::Base));
}

void CWorkWindow::OnClose()
{
}

void CWorkWindow::OnScroll(Qt::Orientation, QAbstractSlider::SliderAction, int)
{
}

void CWorkWindow::SetScrollInfo(Qt::Orientation orientation, int maximum, int page, int position)
{
    QScrollBar* bar = ScrollBar(orientation);
    const bool shown = page > 0 && maximum >= page;
    bar->setRange(0, shown ? maximum - page + 1 : 0);
    bar->setPageStep(shown ? page : 0);
    SetScrollPos(orientation, position);
    bar->setVisible(shown);
}

void CWorkWindow::SetScrollPos(Qt::Orientation orientation, int position)
{
    QScrollBar* bar = ScrollBar(orientation);
    m_barPos[orientation == Qt::Vertical] = position;
    bar->setSliderPosition(position);
}

int CWorkWindow::ScrollStep(QAbstractSlider::SliderAction action, int thumbPosition, int position, int lineStep,
                            int page, int extent)
{
    int step = 0;
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        step = -lineStep;
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        step = lineStep;
        break;
    case QAbstractSlider::SliderPageStepSub:
        step = -page;
        break;
    case QAbstractSlider::SliderPageStepAdd:
        step = page;
        break;
    case QAbstractSlider::SliderMove:
        step = thumbPosition - position;
        break;
    default:
        return 0;
    }
    if (position + step < 0)
        return -position;
    if (position + step > extent - page)
        return extent - page - position;
    return step;
}

void CWorkWindow::ScrollClient(Qt::Orientation orientation, int step, int position)
{
    SetScrollPos(orientation, position);
    if (orientation == Qt::Horizontal)
        MoveClientContent(-step, 0);
    else
        MoveClientContent(0, -step);
}

void CWorkWindow::MoveClientContent(int dx, int dy)
{
    if (m_client->isVisible()) {
        m_client->scroll(dx, dy);
        return;
    }
    // Behind another tab: scroll() would leave the controls where they are.
    const QPoint offset(dx, dy);
    for (QWidget* control : m_client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->move(control->pos() + offset);
}

bool CWorkWindow::event(QEvent* event)
{
    // A maximized sub-window shows itself normal and maximized again on every
    // change of style, hiding and showing all it holds. A tab fills the area
    // in any style, so the change goes to its widgets alone.
    if (event->type() == QEvent::StyleChange && isMaximized())
        return QWidget::event(event);
    return QMdiSubWindow::event(event);
}

void CWorkWindow::KeepKeyboardAt(QWidget* control)
{
    m_pKeyboard = control;
}

bool CWorkWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Show || watched != widget())
        return QMdiSubWindow::eventFilter(watched, event);
    // Shown again, the sub-window gives the keyboard to where its hiding put
    // it; it goes back to where the user left it.
    const QPointer<QWidget> keyboard = m_pKeyboard;
    const bool handled = QMdiSubWindow::eventFilter(watched, event);
    if (keyboard && keyboard->isVisible() && keyboard->isEnabled() && keyboard->focusPolicy() != Qt::NoFocus)
        keyboard->setFocus(Qt::OtherFocusReason);
    return handled;
}

void CWorkWindow::closeEvent(QCloseEvent* event)
{
    OnClose();
    QMdiSubWindow::closeEvent(event);
}

void CWorkWindow::clientResized()
{
    if (!m_bCreated || m_bResizing)
        return;
    // A bar that came or went changes the client size: that is a resize too.
    // Near the table's own size each bar can bring in the other and take
    // itself away again; the third time round the client is taken as small
    // as both bars leave it, where the two stay.
    m_bResizing = true;
    QSize smallest = m_client->size();
    for (int pass = 0; pass < 3; ++pass) {
        const QSize size = m_client->size();
        smallest = smallest.boundedTo(size);
        const QSize asked = pass < 2 ? size : smallest;
        OnSize(asked.width(), asked.height());
        layoutClient();
        if (m_client->size() == size)
            break;
    }
    m_bResizing = false;
}

void CWorkWindow::layoutClient()
{
    QScrollBar* horizontal = ScrollBar(Qt::Horizontal);
    QScrollBar* vertical = ScrollBar(Qt::Vertical);
    const int width = m_container->width();
    const int height = m_container->height();
    const int barWidth = vertical->isVisibleTo(m_container) ? vertical->sizeHint().width() : 0;
    const int barHeight = horizontal->isVisibleTo(m_container) ? horizontal->sizeHint().height() : 0;
    vertical->setGeometry(width - barWidth, 0, barWidth, height - barHeight);
    horizontal->setGeometry(0, height - barHeight, width - barWidth, barHeight);
    m_client->setGeometry(0, 0, qMax(0, width - barWidth), qMax(0, height - barHeight));
}

void CWorkWindow::scrollAction(Qt::Orientation orientation, int action)
{
    QScrollBar* bar = ScrollBar(orientation);
    OnScroll(orientation, static_cast<QAbstractSlider::SliderAction>(action), bar->sliderPosition());
    // The window alone decides where the thumb stands.
    bar->setSliderPosition(m_barPos[orientation == Qt::Vertical]);
}
