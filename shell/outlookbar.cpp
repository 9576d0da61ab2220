#include "shell/outlookbar.h"

#include "common/qtext.h"
#include "common/sharedstate.h"
#include "common/strings.h"
#include "platform/desktop.h"
#include "windows/fonts.h"

#include <QApplication>
#include <QBitmap>
#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include <array>
#include <functional>

namespace {
const QString kPageImages24 = QStringLiteral(":/nav/pages24.png");
const QString kPageImages16 = QStringLiteral(":/nav/pages16.png");
const QString kBulletImages = QStringLiteral(":/nav/bullets16.png");
constexpr int kStripWidth = 24;
constexpr int kPageButtonHeight = 34;
constexpr int kSlideMilliseconds = 150;
constexpr int kSlideInDelay = 400;

// A pin: upright while the pane stays, lying when it hides by itself.
QIcon PinIcon(bool upright, const QColor& ink)
{
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    if (!upright) {
        painter.translate(12, 0);
        painter.rotate(90);
    }
    painter.setPen(ink);
    painter.drawRect(4, 1, 3, 5);
    painter.drawLine(2, 7, 9, 7);
    painter.drawLine(6, 8, 6, 11);
    painter.drawLine(6, 2, 6, 5);
    return QIcon(pixmap);
}

QToolButton* CaptionButton(QWidget* parent, const char* name)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize(QSize(12, 12));
    return button;
}

// The pane's caption: its title, the float button and the auto-hide pin.
// Mouse events it leaves alone reach the pane, which drags and docks.
class CPaneCaption : public QWidget {
public:
    CPaneCaption(COutlookBar& bar, bool slidOut, QWidget* parent) : QWidget(parent), m_bar(bar), m_bSlidOut(slidOut)
    {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(6, 2, 2, 2);
        layout->setSpacing(1);
        m_pTitle = new QLabel(bar.windowTitle(), this);
        layout->addWidget(m_pTitle, 1);

        m_pFloat = CaptionButton(this, "floatButton");
        m_pFloat->setIcon(style()->standardIcon(QStyle::SP_TitleBarNormalButton));
        m_pFloat->setToolTip(Q(Text::NavFloat));
        m_pFloat->setVisible(!slidOut);
        connect(m_pFloat, &QToolButton::clicked, this, [this] { m_bar.setFloating(!m_bar.isFloating()); });
        layout->addWidget(m_pFloat);

        m_pPin = CaptionButton(this, slidOut ? "dockButton" : "pinButton");
        m_pPin->setIcon(PinIcon(!slidOut, palette().color(QPalette::ButtonText)));
        m_pPin->setToolTip(Q(slidOut ? Text::NavDock : Text::NavAutoHide));
        connect(m_pPin, &QToolButton::clicked, this, [this] { m_bar.SetAutoHide(!m_bSlidOut); });
        layout->addWidget(m_pPin);
    }

    void Update()
    {
        m_pTitle->setText(m_bar.windowTitle());
        if (m_bSlidOut)
            return;
        m_pFloat->setToolTip(Q(m_bar.isFloating() ? Text::NavDockBack : Text::NavFloat));
        m_pPin->setVisible(!m_bar.isFloating());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QLinearGradient gradient(0, 0, 0, height());
        const QColor base = palette().color(QPalette::Button);
        gradient.setColorAt(0, base.lighter(108));
        gradient.setColorAt(1, base.darker(112));
        painter.fillRect(rect(), gradient);
    }

private:
    COutlookBar& m_bar;
    const bool m_bSlidOut;
    QLabel* m_pTitle = nullptr;
    QToolButton* m_pFloat = nullptr;
    QToolButton* m_pPin = nullptr;
};

// Edits a caption in place: Enter or leaving the field keeps the text,
// Escape drops it.
class CCaptionEditor : public QLineEdit {
public:
    CCaptionEditor(const QString& text, std::function<void(const QString*)> done, QWidget* parent)
        : QLineEdit(text, parent), m_done(std::move(done))
    {
        setObjectName(QStringLiteral("pageCaptionEditor"));
        connect(this, &QLineEdit::editingFinished, this, [this] { finish(true); });
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape) {
            finish(false);
            return;
        }
        QLineEdit::keyPressEvent(event);
    }

private:
    void finish(bool keep)
    {
        if (m_bDone)
            return;
        m_bDone = true;
        const QString text = this->text();
        hide();
        deleteLater();
        m_done(keep ? &text : nullptr);
    }

    std::function<void(const QString*)> m_done;
    bool m_bDone = false;
};

// The page's button at the bottom of the pane, in the platform's bold font.
class CPageButton : public QWidget {
public:
    CPageButton(COutlookBar& bar, QPixmap image, QWidget* parent) : QWidget(parent), m_bar(bar), m_image(std::move(image))
    {
        setObjectName(QStringLiteral("pageButton"));
        setFixedHeight(kPageButtonHeight);
        QFont bold = QApplication::font();
        bold.setBold(true);
        setFont(bold);
    }

    QRect CaptionRect() const { return rect().adjusted(8 + m_image.width() + 6, 4, -4, -4); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QLinearGradient gradient(0, 0, 0, height());
        const QColor base = palette().color(QPalette::Button);
        gradient.setColorAt(0, base.lighter(112));
        gradient.setColorAt(1, base.darker(110));
        painter.fillRect(rect(), gradient);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(0, 0, width() - 1, 0);
        painter.drawPixmap(8, (height() - m_image.height()) / 2, m_image);
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(CaptionRect(), Qt::AlignLeft | Qt::AlignVCenter, m_bar.GetPageCaption());
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        if (!m_bar.IsInPlaceEditEnabled() || event->button() != Qt::LeftButton || m_pEditor) {
            QWidget::mouseDoubleClickEvent(event);
            return;
        }
        QPointer<CPageButton> self(this);
        m_pEditor = new CCaptionEditor(
            m_bar.GetPageCaption(),
            [this, self](const QString* text) {
                if (self && text && !text->isEmpty())
                    m_bar.SetPageCaption(*text);
            },
            this);
        m_pEditor->setGeometry(CaptionRect());
        m_pEditor->selectAll();
        m_pEditor->show();
        m_pEditor->setFocus(Qt::MouseFocusReason);
    }

private:
    COutlookBar& m_bar;
    QPixmap m_image;
    QPointer<CCaptionEditor> m_pEditor;
};

// The caption of an auto-hidden pane: none at all.
class CNoCaption : public QWidget {
public:
    using QWidget::QWidget;
    QSize sizeHint() const override { return QSize(0, 0); }
};

// What stays of an auto-hidden pane at the left edge: its image and title
// on end; pointing at it or clicking it slides the pane out.
class CAutoHideStrip : public QWidget {
public:
    CAutoHideStrip(COutlookBar& bar, QWidget* parent)
        : QWidget(parent), m_bar(bar), m_image(StripImage(kPageImages16, 16, NavImages::Shortcut))
    {
        setObjectName(QStringLiteral("autoHideStrip"));
        setFixedWidth(kStripWidth);
        setAttribute(Qt::WA_Hover);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Button));
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
        painter.drawPixmap((width() - m_image.width()) / 2, 6, m_image);
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.translate(0, 28);
        painter.rotate(90);
        painter.drawText(QRect(0, -width(), height() - 28, width()), Qt::AlignLeft | Qt::AlignVCenter,
                         m_bar.windowTitle());
    }
    void enterEvent(QEnterEvent*) override { m_bar.SlideOut(); }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            m_bar.SlideOut();
    }

private:
    COutlookBar& m_bar;
    QPixmap m_image;
};
} // namespace

QPixmap StripImage(const QString& path, int size, int index)
{
    const QImage image = QImage(path).copy(index * size, 0, size, size);
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setMask(QBitmap::fromImage(image.createMaskFromColor(qRgb(255, 0, 255), Qt::MaskInColor)));
    return pixmap;
}

COutlookBar::COutlookBar(QWidget* parent) : QDockWidget(parent)
{
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    setAllowedAreas(Qt::AllDockWidgetAreas);
    toggleViewAction()->setText(GetPaneName());
    toggleViewAction()->setVisible(AllowShowOnPaneMenu());

    m_pCaption = new CPaneCaption(*this, false, this);
    m_pNoCaption = new CNoCaption(this);
    setTitleBarWidget(m_pCaption);

    m_pHolder = new QWidget(this);
    auto* holderLayout = new QVBoxLayout(m_pHolder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->setSpacing(0);
    m_pStrip = new CAutoHideStrip(*this, m_pHolder);
    m_pStrip->hide();
    m_pStrip->installEventFilter(this);
    holderLayout->addWidget(m_pStrip);
    m_pBody = new QWidget(m_pHolder);
    auto* bodyLayout = new QVBoxLayout(m_pBody);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->setSpacing(0);
    holderLayout->addWidget(m_pBody);
    setWidget(m_pHolder);

    m_pFlyout = new QFrame(parent ? parent : this);
    m_pFlyout->setObjectName(QStringLiteral("autoHideFlyout"));
    m_pFlyout->setFrameShape(QFrame::Panel);
    m_pFlyout->setFrameShadow(QFrame::Raised);
    m_pFlyout->setAutoFillBackground(true);
    auto* flyoutLayout = new QVBoxLayout(m_pFlyout);
    flyoutLayout->setContentsMargins(1, 1, 1, 1);
    flyoutLayout->setSpacing(0);
    // The slide starts narrower than the contents would like.
    flyoutLayout->setSizeConstraint(QLayout::SetNoConstraint);
    m_pFlyoutCaption = new CPaneCaption(*this, true, m_pFlyout);
    flyoutLayout->addWidget(m_pFlyoutCaption);
    m_pFlyout->hide();
    m_pFlyout->installEventFilter(this);

    m_pSlide = new QPropertyAnimation(m_pFlyout, "geometry", this);
    m_pSlide->setDuration(kSlideMilliseconds);
    m_pSlideInTimer = new QTimer(this);
    m_pSlideInTimer->setSingleShot(true);
    m_pSlideInTimer->setInterval(kSlideInDelay);
    connect(m_pSlideInTimer, &QTimer::timeout, this, &COutlookBar::slideInUnlessPointed);

    connect(this, &QDockWidget::topLevelChanged, this, [this] { static_cast<CPaneCaption*>(m_pCaption)->Update(); });
    connect(this, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (!visible)
            SlideIn();
    });
    // Work elsewhere (a window opened from the list, a click in another pane) puts the pane away.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && IsSlidOut() && !m_pFlyout->isAncestorOf(now))
            SlideIn();
    });
    if (parent)
        parent->installEventFilter(this);
}

COutlookBar::~COutlookBar()
{
    // The slid-out part lives in the main window, beside the pane.
    delete m_pFlyout.data();
}

QString COutlookBar::GetPaneName() const
{
    return Q(Text::NavigationPaneName);
}

void COutlookBar::AddTab(QWidget* page, const QString& caption, int image)
{
    m_pPage = page;
    m_strPageCaption = caption;
    m_pageImage = StripImage(kPageImages24, 24, image);
    m_pBody->layout()->addWidget(page);
    m_pPageButton = new CPageButton(*this, m_pageImage, m_pBody);
    m_pBody->layout()->addWidget(m_pPageButton);
}

void COutlookBar::SetPageCaption(const QString& caption)
{
    m_strPageCaption = caption;
    if (m_pPageButton)
        m_pPageButton->update();
}

void COutlookBar::SetAutoHide(bool autoHide)
{
    if (autoHide == m_bAutoHide || (autoHide && isFloating()))
        return;
    auto* holderLayout = static_cast<QBoxLayout*>(m_pHolder->layout());
    if (autoHide) {
        m_nDockedWidth = width();
        m_bAutoHide = true;
        static_cast<QBoxLayout*>(m_pFlyout->layout())->addWidget(m_pBody, 1);
        m_pStrip->show();
        setTitleBarWidget(m_pNoCaption);
        setFeatures(QDockWidget::NoDockWidgetFeatures);
        if (auto* frame = qobject_cast<QMainWindow*>(parentWidget()))
            frame->resizeDocks({this}, {kStripWidth}, Qt::Horizontal);
        return;
    }
    SlideIn();
    m_bAutoHide = false;
    m_pStrip->hide();
    holderLayout->addWidget(m_pBody);
    m_pBody->show();
    setTitleBarWidget(m_pCaption);
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    if (auto* frame = qobject_cast<QMainWindow*>(parentWidget()))
        frame->resizeDocks({this}, {m_nDockedWidth}, Qt::Horizontal);
}

QRect COutlookBar::slidOutPlace() const
{
    const QRect strip = geometry();
    return QRect(strip.right() + 1, strip.top(), m_nDockedWidth, strip.height());
}

void COutlookBar::SlideOut()
{
    if (!m_bAutoHide || IsSlidOut())
        return;
    m_pSlideInTimer->stop();
    const QRect place = slidOutPlace();
    m_pFlyout->raise();
    if (m_bAnimation) {
        m_pFlyout->setGeometry(QRect(place.topLeft(), QSize(0, place.height())));
        m_pFlyout->show();
        m_pSlide->setStartValue(m_pFlyout->geometry());
        m_pSlide->setEndValue(place);
        m_pSlide->start();
    } else {
        m_pFlyout->setGeometry(place);
        m_pFlyout->show();
    }
}

void COutlookBar::SlideIn()
{
    m_pSlideInTimer->stop();
    m_pSlide->stop();
    if (m_pFlyout)
        m_pFlyout->hide();
}

bool COutlookBar::IsSlidOut() const
{
    return m_pFlyout && m_pFlyout->isVisible();
}

void COutlookBar::slideInUnlessPointed()
{
    const bool editing = m_pFlyout->findChild<QLineEdit*>(QStringLiteral("pageCaptionEditor")) != nullptr;
    if (m_pFlyout->underMouse() || m_pStrip->underMouse() || editing || QApplication::activeModalWidget())
        return;
    SlideIn();
}

void COutlookBar::changeEvent(QEvent* event)
{
    QDockWidget::changeEvent(event);
    if (event->type() == QEvent::WindowTitleChange) {
        // The pane menu names the pane, not its caption.
        toggleViewAction()->setText(GetPaneName());
        static_cast<CPaneCaption*>(m_pCaption)->Update();
        static_cast<CPaneCaption*>(m_pFlyoutCaption)->Update();
        m_pStrip->update();
    }
}

bool COutlookBar::eventFilter(QObject* watched, QEvent* event)
{
    // Only these matter; others (child events) also come while a watched widget is half destroyed.
    const QEvent::Type type = event->type();
    if (type != QEvent::Enter && type != QEvent::Leave && type != QEvent::Resize && type != QEvent::Close)
        return QDockWidget::eventFilter(watched, event);
    if (watched == m_pFlyout || watched == m_pStrip) {
        if (event->type() == QEvent::Enter && watched == m_pFlyout)
            m_pSlideInTimer->stop();
        else if (event->type() == QEvent::Leave && IsSlidOut())
            m_pSlideInTimer->start();
    } else if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize)
            SlideIn();
        // The workspace is saved on close: save the pane docked at its width.
        else if (event->type() == QEvent::Close)
            SetAutoHide(false);
    }
    return QDockWidget::eventFilter(watched, event);
}

CListBoxEx::CListBoxEx(QWidget* parent) : QListWidget(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
}

bool CListBoxEx::OpenStage(int index)
{
    static constexpr std::array<void (CListBoxEx::*)(), 3> stages = {&CListBoxEx::OnProblemEnter,
                                                                     &CListBoxEx::OnDependTable, &CListBoxEx::OnGraf};
    if (index < 0 || index >= static_cast<int>(stages.size()))
        return false;
    (this->*stages[static_cast<std::size_t>(index)])();
    return true;
}

void CListBoxEx::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QList<QListWidgetItem*> selected = selectedItems();
    QPointer<CListBoxEx> self(this);
    OpenStage(selected.isEmpty() ? -1 : row(selected.constFirst()));
    if (self)
        QListWidget::mouseDoubleClickEvent(event);
}

void CListBoxEx::keyPressEvent(QKeyEvent* event)
{
    // Enter or Space open the stage the keyboard is on, as a double click does.
    const int key = event->key();
    const bool opens = event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    if (opens && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && currentItem()) {
        if (OpenStage(currentRow()))
            return;
    }
    QListWidget::keyPressEvent(event);
}

bool CListBoxEx::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QListWidget::viewportEvent(event);
    // A stage name cut at the edge shows whole beside the pointer.
    const auto* help = static_cast<QHelpEvent*>(event);
    const QListWidgetItem* item = itemAt(help->pos());
    if (item && isCut(item))
        QToolTip::showText(help->globalPos(), item->text(), viewport(), visualItemRect(item));
    else
        QToolTip::hideText();
    return true;
}

bool CListBoxEx::isCut(const QListWidgetItem* item) const
{
    // Where the style lays the text out, less the margins it keeps inside.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualItemRect(item);
    option.text = item->text();
    option.features |= QStyleOptionViewItem::HasDisplay;
    const QRect textRect = style()->subElementRect(QStyle::SE_ItemViewItemText, &option, this);
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, this) + 1;
    return option.fontMetrics.horizontalAdvance(item->text()) > textRect.width() - 2 * margin;
}

void CListBoxEx::OnProblemEnter()
{
    if (CSharedState* frame = GetMainFrame(this))
        frame->ShowProblemEnter(this);
}

void CListBoxEx::OnDependTable()
{
    if (CSharedState* frame = GetMainFrame(this))
        frame->ShowDependTable(this);
}

void CListBoxEx::OnGraf()
{
    // The word that there is no table has no owner, as it always had.
    if (CSharedState* frame = GetMainFrame(this))
        frame->ShowGraf(nullptr);
}

CMainList::CMainList(QWidget* parent) : QWidget(parent)
{
    // The paint handler fills the whole page.
    setAttribute(Qt::WA_OpaquePaintEvent);
    for (int index = 0; index < NavImages::Count; ++index)
        m_ImageList.append(StripImage(kBulletImages, 16, index));

    m_pList = new CListBoxEx(this);
    m_pList->setObjectName(QStringLiteral("list%1").arg(Ids::NavigationList));
    m_pList->setGeometry(QRect(QPoint(30, 10), QPoint(199, 299)));
    m_pList->setFont(CellHeightFont(QStringLiteral("Times New Roman"), 20));
    // A long item ends in an ellipsis at the list's edge and shows whole as a tooltip.
    m_pList->setTextElideMode(Qt::ElideRight);
    for (Text::T text : {Text::NavProblemEnter, Text::NavDependTable, Text::NavGraf}) {
        auto* item = new QListWidgetItem(Q(text), m_pList);
        // One item per font cell, as the folders beside them are spaced.
        item->setSizeHint(QSize(m_pList->width(), QFontMetrics(m_pList->font()).height()));
    }
}

void CMainList::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    const QPixmap& folder = m_ImageList.at(NavImages::Folder);
    for (int k = 0; k < 3; ++k)
        painter.drawPixmap(10, 10 + 20 * k, folder);
}
