#include "shell/ribbonmenu.h"

#include "common/qtext.h"
#include "common/strings.h"
#include "shell/looks.h"
#include "shell/ribbonelements.h"

#include <QBoxLayout>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QStackedWidget>

namespace {
// The same keys of the Latin and the Russian layout, in the same order.
const QString latinKeys = QStringLiteral("qwertyuiop[]asdfghjkl;'zxcvbnm,.`");
const QString russianKeys = QStringLiteral("йцукенгшщзхъфывапролджэячсмитьбюё");

} // namespace

QString OtherLayout(const QString& typed)
{
    QString other;
    for (const QChar c : typed.toLower()) {
        if (const qsizetype i = latinKeys.indexOf(c); i >= 0)
            other += russianKeys.at(i);
        else if (const qsizetype j = russianKeys.indexOf(c); j >= 0)
            other += latinKeys.at(j);
        else
            other += c;
    }
    return other;
}

bool KeyTipMatches(const QString& keys, const QString& typed)
{
    return !keys.isEmpty() && keys.compare(typed, Qt::CaseInsensitive) == 0;
}

QString MnemonicOf(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&'))
            continue;
        if (text.at(i + 1) != QLatin1Char('&'))
            return text.at(i + 1).toLower();
        ++i;
    }
    return {};
}

CRibbonApplicationMenu::CRibbonApplicationMenu(QWidget* parent) : QFrame(parent, Qt::Popup)
{
    setObjectName(QStringLiteral("applicationMenu"));
    setAccessibleName(Q(Text::RibbonFile));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(5, 5, 5, 5);
    outer->setSpacing(5);
    auto* middle = new QHBoxLayout;
    middle->setSpacing(2);
    outer->addLayout(middle);

    m_pLeftHost = new QWidget(this);
    m_pLeftHost->setObjectName(QStringLiteral("applicationMenuItems"));
    m_pLeftHost->setMinimumWidth(210);
    m_pLeft = new QVBoxLayout(m_pLeftHost);
    m_pLeft->setContentsMargins(2, 2, 2, 2);
    m_pLeft->setSpacing(0);
    m_pLeft->addStretch();
    middle->addWidget(m_pLeftHost);

    m_pRight = new QStackedWidget(this);
    m_pRight->setObjectName(QStringLiteral("applicationMenuPane"));
    middle->addWidget(m_pRight);

    m_pBottom = new QHBoxLayout;
    m_pBottom->setSpacing(4);
    m_pBottom->addStretch();
    outer->addLayout(m_pBottom);
}

void CRibbonApplicationMenu::AddItem(CRibbonButton* item)
{
    item->setParent(m_pLeftHost);
    m_pLeft->insertWidget(m_pLeft->count() - 1, item);
    m_leftColumn.append(item);
    connect(item, &QAbstractButton::clicked, this, &QWidget::close);
    connect(item, &CRibbonButton::hovered, this, [this, item] {
        if (m_subItems.contains(item))
            openSubItems(item, false);
        else if (m_pRecentPane)
            showPane(m_pRecentPane);
    });
}

void CRibbonApplicationMenu::AddSeparator()
{
    auto* line = new QFrame(m_pLeftHost);
    line->setObjectName(QStringLiteral("separator"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedHeight(7);
    m_pLeft->insertWidget(m_pLeft->count() - 1, line);
    m_leftColumn.append(line);
}

void CRibbonApplicationMenu::AddSubItems(CRibbonButton* item, QWidget* pane)
{
    m_subItems.insert(item, pane);
    m_pRight->addWidget(pane);
    item->SetOpener([this, item] { openSubItems(item, m_bKeyTips); }, true);
    for (CRibbonButton* sub : pane->findChildren<CRibbonButton*>())
        connect(sub, &QAbstractButton::clicked, this, &QWidget::close);
}

void CRibbonApplicationMenu::SetRecentList(const QString& caption, int width)
{
    m_pRecentPane = new QWidget(m_pRight);
    m_pRecentPane->setObjectName(QStringLiteral("recentPane"));
    auto* layout = new QVBoxLayout(m_pRecentPane);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(3);
    auto* title = new QLabel(caption, m_pRecentPane);
    title->setObjectName(QStringLiteral("recentCaption"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);
    auto* line = new QFrame(m_pRecentPane);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    m_pRecentList = new QListWidget(m_pRecentPane);
    m_pRecentList->setObjectName(QStringLiteral("recentDocuments"));
    m_pRecentList->setFrameShape(QFrame::NoFrame);
    m_pRecentList->viewport()->setAutoFillBackground(false);
    m_pRecentList->setFocusPolicy(Qt::NoFocus);
    connect(m_pRecentList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { chooseRecent(m_pRecentList->row(item)); });
    layout->addWidget(m_pRecentList, 1);
    m_pRight->insertWidget(0, m_pRecentPane);
    m_pRight->setCurrentWidget(m_pRecentPane);
    m_pRight->setFixedWidth(width);
}

void CRibbonApplicationMenu::SetRecentFiles(const QStringList& paths)
{
    m_pRecentList->clear();
    for (qsizetype i = 0; i < paths.size(); ++i) {
        auto* item = new QListWidgetItem(Q(Text::RecentFileItem).arg(i + 1).arg(QFileInfo(paths.at(i)).fileName()),
                                         m_pRecentList);
        item->setToolTip(paths.at(i));
        item->setData(Qt::UserRole, paths.at(i));
    }
}

void CRibbonApplicationMenu::chooseRecent(int row)
{
    const QListWidgetItem* item = m_pRecentList ? m_pRecentList->item(row) : nullptr;
    if (!item)
        return;
    const QString path = item->data(Qt::UserRole).toString();
    close();
    emit recentFileChosen(path);
}

void CRibbonApplicationMenu::AddBottomButton(CRibbonButton* button)
{
    button->setParent(this);
    m_pBottom->addWidget(button);
    m_bottom.append(button);
    connect(button, &QAbstractButton::clicked, this, &QWidget::close);
}

QList<QWidget*> CRibbonApplicationMenu::LeftColumn() const
{
    return m_leftColumn;
}

QList<CRibbonButton*> CRibbonApplicationMenu::Items() const
{
    QList<CRibbonButton*> items;
    for (QWidget* widget : m_leftColumn) {
        if (auto* item = qobject_cast<CRibbonButton*>(widget))
            items.append(item);
    }
    return items;
}

QWidget* CRibbonApplicationMenu::RightPane() const
{
    return m_pRight->currentWidget();
}

void CRibbonApplicationMenu::Popup(const QPoint& at, bool keyTips)
{
    m_pOpenItem = nullptr;
    if (m_pRecentPane)
        showPane(m_pRecentPane);
    adjustSize();
    move(at);
    show();
    raise();
    activateWindow();
    setFocus();
    if (keyTips)
        showKeyTips();
}

void CRibbonApplicationMenu::showPane(QWidget* pane)
{
    if (m_pRight->currentWidget() == pane)
        return;
    if (pane == m_pRecentPane)
        m_pOpenItem = nullptr;
    m_pRight->setCurrentWidget(pane);
    update();
}

void CRibbonApplicationMenu::openSubItems(CRibbonButton* item, bool keyTips)
{
    m_pOpenItem = item;
    showPane(m_subItems.value(item));
    if (keyTips)
        showKeyTips();
}

QList<CRibbonButton*> CRibbonApplicationMenu::keyTipTargets() const
{
    if (m_pOpenItem)
        return m_subItems.value(m_pOpenItem)->findChildren<CRibbonButton*>();
    return Items() + m_bottom;
}

void CRibbonApplicationMenu::showKeyTips()
{
    hideKeyTips();
    m_bKeyTips = true;
    for (CRibbonButton* item : keyTipTargets()) {
        const QString keys = item->Keys().isEmpty() ? MnemonicOf(item->Caption()) : item->Keys();
        if (keys.isEmpty())
            continue;
        // Under the item's image.
        QPoint at(22, item->height() - 16);
        if (item->GetKind() == CRibbonButton::Kind::MenuBottom)
            at = QPoint(12, item->height() - 16);
        else if (item->GetKind() == CRibbonButton::Kind::MenuDescribed)
            at = QPoint(22, 30);
        const QPoint anchor = item->mapTo(this, at);
        m_badges.append(new CKeyTipBadge(keys, this, anchor));
        if (!item->MenuKeys().isEmpty())
            m_badges.append(new CKeyTipBadge(item->MenuKeys(), this,
                                             item->mapTo(this, QPoint(item->width() - 10, item->height() - 16))));
    }
}

void CRibbonApplicationMenu::hideKeyTips()
{
    m_bKeyTips = false;
    for (const QPointer<CKeyTipBadge>& badge : std::as_const(m_badges))
        delete badge.data();
    m_badges.clear();
}

void CRibbonApplicationMenu::run(CRibbonButton* item)
{
    if (item->OpensOnClick()) {
        item->Open();
        return;
    }
    if (!item->isEnabled())
        return;
    close();
    item->Execute();
}

void CRibbonApplicationMenu::moveFocus(int step)
{
    QList<CRibbonButton*> items = keyTipTargets();
    items.removeIf([](CRibbonButton* item) { return !item->isEnabled(); });
    if (items.isEmpty())
        return;
    const qsizetype at = items.indexOf(qobject_cast<CRibbonButton*>(focusWidget()));
    const qsizetype next = at < 0 ? (step > 0 ? 0 : items.size() - 1) : (at + step + items.size()) % items.size();
    items.at(next)->setFocus(Qt::TabFocusReason);
}

void CRibbonApplicationMenu::keyPressEvent(QKeyEvent* event)
{
    auto* focused = qobject_cast<CRibbonButton*>(focusWidget());
    switch (event->key()) {
    case Qt::Key_Escape:
        if (m_pOpenItem && m_bKeyTips) {
            showPane(m_pRecentPane);
            showKeyTips();
        } else {
            close();
        }
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        moveFocus(event->key() == Qt::Key_Down ? 1 : -1);
        return;
    case Qt::Key_Right:
        if (focused && m_subItems.contains(focused))
            openSubItems(focused, m_bKeyTips);
        return;
    case Qt::Key_Left:
        if (m_pOpenItem)
            showPane(m_pRecentPane);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (focused)
            run(focused);
        return;
    default:
        break;
    }
    const QString typed = event->text();
    if (typed.isEmpty() || !typed.at(0).isPrint()) {
        QFrame::keyPressEvent(event);
        return;
    }
    // A recent document by its number, 1 to 9 and 0 for the tenth.
    if (!m_pOpenItem && typed.size() == 1 && typed.at(0).isDigit()) {
        const int number = typed.at(0).digitValue();
        chooseRecent(number == 0 ? 9 : number - 1);
        return;
    }
    // Two items may share a letter: the first one that can run takes it.
    for (const QString& candidate : {typed, OtherLayout(typed)}) {
        for (CRibbonButton* item : keyTipTargets()) {
            const QString keys = item->Keys().isEmpty() ? MnemonicOf(item->Caption()) : item->Keys();
            if (KeyTipMatches(item->MenuKeys(), candidate) && m_subItems.contains(item)) {
                openSubItems(item, true);
                return;
            }
            if (KeyTipMatches(keys, candidate) && item->isEnabled()) {
                run(item);
                return;
            }
        }
    }
}

void CRibbonApplicationMenu::contextMenuEvent(QContextMenuEvent* event)
{
    if (CRibbonButton* element = ElementAt(this, event->pos()))
        emit contextMenuWanted(element, event->globalPos());
}

void CRibbonApplicationMenu::hideEvent(QHideEvent* event)
{
    hideKeyTips();
    QFrame::hideEvent(event);
    emit closed();
}

void CRibbonApplicationMenu::paintEvent(QPaintEvent*)
{
    const LookScheme& scheme = CurrentLook();
    QPainter painter(this);
    painter.fillRect(rect(), scheme.menuSide);
    painter.fillRect(m_pLeftHost->geometry(), scheme.menuBackground);
    const QRect right = m_pRight->geometry();
    painter.fillRect(right, scheme.menuBackground.darker(102));
    painter.setPen(scheme.menuBorder.lighter(130));
    painter.drawLine(right.topLeft() - QPoint(1, 0), right.bottomLeft() - QPoint(1, 0));
    painter.drawRect(m_pLeftHost->geometry().united(right).adjusted(-1, -1, 0, 0));
    painter.setPen(scheme.menuBorder);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
