/*
 * Builds and runs the main window's ribbon: widgets are created once by InitializeRibbon, placed
 * by hand in layoutRibbon, and framed by bands and a single tab that paintEvent draws. Elements
 * are made from the shared action of their command, so state set on an action reaches its elements
 * without passing through this class. Changes to the quick-access list go through m_commands
 * first, after which the buttons are rebuilt from it. Key tips are a small state machine held in
 * m_keyTipLevel and m_bAltAlone: an application-wide event filter feeds it, ShowKeyTips and
 * HideKeyTips move it, and runKeyTip acts on what was typed. Commands started by a key tip are
 * queued, so they run after the event filter has returned.
 */
#include "shell/ribbonbar.h"

#include "common/qtext.h"
#include "common/strings.h"
#include "shell/looks.h"
#include "shell/ribbonimages.h"
#include "shell/ribbonmenu.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QContextMenuEvent>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace {
using Kind = CRibbonButton::Kind;

// The caption row takes y 0 to 25 and the tab row 26 to 49, so the category area starts at 50.
// Layout, painting and the key tips all count from these values, so a change here moves them
// together.
constexpr int captionRowHeight = 26;
constexpr int tabRowHeight = 24;
constexpr int categoryTop = captionRowHeight + tabRowHeight;
// A panel is its content with 3 pixels above and below, then its caption. ribbonHeight adds the 3
// pixels that layoutRibbon leaves above the panels and 4 below them.
constexpr int panelHeight = 3 + CRibbonPanel::ContentHeight + 3 + CRibbonPanel::CaptionHeight;
constexpr int ribbonHeight = categoryTop + 3 + panelHeight + 4;
constexpr int quickAccessLeft = 56;
constexpr int recentWidth = 300;

struct LookEntry {
    int id;
    std::string_view text;
};
} // namespace

// Sets up the registry alone; the child widgets stay null until InitializeRibbon runs.
CRibbonBar::CRibbonBar(QWidget& frame) : QWidget(&frame), m_frame(frame), m_commands(*this, frame)
{
    // Qt does not clear the background first, so paintEvent must cover the whole widget. Its three
    // bands do so, from y 0 down to height().
    setAttribute(Qt::WA_OpaquePaintEvent);
}

int CRibbonBar::Height()
{
    return ribbonHeight;
}

QSize CRibbonBar::sizeHint() const
{
    return {800, ribbonHeight};
}

// Below the width that the panels need, nothing shrinks or wraps: layoutRibbon keeps their hinted
// widths and the right-hand ones are cut off.
QSize CRibbonBar::minimumSizeHint() const
{
    return {200, ribbonHeight};
}

// Call once, before any method that touches the child widgets. The order matters:
// SetQuickAccessCommands makes the first layout, and layoutRibbon tests m_pMainButton alone, so
// the category, the tab row buttons and the customize button must exist by then.
void CRibbonBar::InitializeRibbon()
{
    setAccessibleName(Q(Text::RibbonFile));

    // The application button opens the main category, the application menu.
    m_pMainButton = new CRibbonApplicationButton(this);
    m_pMainButton->SetKeys(KeysPart(Q(Text::RibbonMainButton)));
    m_pMainButton->setToolTip(Q(Text::RibbonFile));
    m_pMainButton->setAccessibleName(Q(Text::RibbonFile));
    connect(m_pMainButton, &CRibbonApplicationButton::pressedToOpen, this, [this] { ShowApplicationMenu(false); });
    buildApplicationMenu();

    buildCategory();
    buildTabRow();

    m_pQuickAccessBar = new QWidget(this);
    m_pQuickAccessBar->setObjectName(QStringLiteral("quickAccess"));
    m_pCustomizeMenu = new QMenu(this);
    m_pCustomizeMenu->setObjectName(QStringLiteral("quickAccessMenu"));
    // The entries are made afresh at each opening, so their marks follow the current quick-access
    // list.
    connect(m_pCustomizeMenu, &QMenu::aboutToShow, this, &CRibbonBar::fillCustomizeMenu);
    m_pCustomize = new CRibbonButton(Kind::QuickAccess, nullptr, QString(), m_pQuickAccessBar);
    m_pCustomize->setObjectName(QStringLiteral("quickAccessCustomize"));
    m_pCustomize->SetMenu(m_pCustomizeMenu, false, false);
    m_pCustomize->SetToolTipText(Q(Text::QuickAccessCustomize));
    SetQuickAccessCommands(DefaultQuickAccessCommands());

    // Keys go to whichever widget has the focus, not to the ribbon, so the filter sits on the
    // application; belongsToFrame then narrows it to the main window.
    qApp->installEventFilter(this);
    layoutRibbon();
}

// The id must be one the registry carries, since the action is used at once without a test for
// null. The parent owns the new element.
CRibbonButton* CRibbonBar::addElement(Kind kind, int id, std::string_view text, QWidget* parent)
{
    QAction* action = ActionOf(id);
    auto* element = new CRibbonButton(kind, action, Q(text), parent);
    element->SetDescription(action->whatsThis());
    return element;
}

void CRibbonBar::buildApplicationMenu()
{
    m_pApplicationMenu = new CRibbonApplicationMenu(this);
    // The press that closes the popup is not passed on to the widget under it. Otherwise a click
    // on the application button with the menu open could close the menu and open it again at once.
    m_pApplicationMenu->setAttribute(Qt::WA_NoMouseReplay);
    // Undoes the SetOpen(true) of ShowApplicationMenu, however the menu came to close.
    connect(m_pApplicationMenu, &CRibbonApplicationMenu::closed, this, [this] { m_pMainButton->SetOpen(false); });
    connect(m_pApplicationMenu, &CRibbonApplicationMenu::contextMenuWanted, this, &CRibbonBar::offerQuickAccess);
    auto item = [this](int id, std::string_view text) {
        CRibbonButton* element = addElement(Kind::MenuLarge, id, text, m_pApplicationMenu);
        m_pApplicationMenu->AddItem(element);
        return element;
    };
    item(Ids::CmdFileNew, Text::RibbonNew);
    item(Ids::CmdFileOpen, Text::RibbonOpen);
    item(Ids::CmdFileSave, Text::RibbonSave);
    item(Ids::CmdFileSaveAs, Text::RibbonSaveAs);
    item(Ids::CmdFileImport, Text::RibbonImport);
    item(Ids::CmdGroupMerge, Text::RibbonGroupMerge);
    item(Ids::CmdFileExport, Text::RibbonExport);
    item(Ids::CmdFileExportPdf, Text::RibbonExportPdf);
    item(Ids::CmdCompare, Text::RibbonCompare);
    item(Ids::CmdEditUndo, Text::CmdUndo);
    item(Ids::CmdEditRedo, Text::CmdRedo);
    CRibbonButton* print = item(Ids::CmdFilePrint, Text::RibbonPrint);
    print->SetKeys(Q(Text::RibbonPrintKeys), Q(Text::RibbonPrintMenuKeys));

    // The print commands, each with its description always shown, under their label.
    auto* printPane = new QWidget(m_pApplicationMenu);
    printPane->setObjectName(QStringLiteral("printPane"));
    auto* printLayout = new QVBoxLayout(printPane);
    printLayout->setContentsMargins(4, 6, 4, 6);
    printLayout->setSpacing(0);
    auto* label = new QLabel(Q(Text::RibbonPrintLabel), printPane);
    label->setObjectName(QStringLiteral("printLabel"));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setContentsMargins(4, 0, 4, 4);
    label->setWordWrap(true);
    printLayout->addWidget(label);
    auto* line = new QFrame(printPane);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    printLayout->addWidget(line);
    for (const auto& [id, text] : {std::pair{Ids::CmdFilePrintDirect, Text::RibbonQuickPrint},
                                   std::pair{Ids::CmdFilePrintPreview, Text::RibbonPrintPreview},
                                   std::pair{Ids::CmdFilePageSetup, Text::RibbonPrintSetup}}) {
        // recentWidth less the layout's left and right margins of 4 each: 300 - 8 = 292.
        CRibbonButton* element = addElement(Kind::MenuDescribed, id, text, printPane);
        // The whole description shows at the pane's width.
        element->setMinimumHeight(element->heightForWidth(recentWidth - 8));
        printLayout->addWidget(element);
    }
    printLayout->addStretch();
    m_pApplicationMenu->AddSubItems(print, printPane);

    m_pApplicationMenu->AddSeparator();
    item(Ids::CmdFileClose, Text::RibbonClose);
    m_pApplicationMenu->SetRecentList(Q(Text::RibbonRecent), recentWidth);
    // Opened once the menu is gone: opening may ask questions.
    connect(m_pApplicationMenu, &CRibbonApplicationMenu::recentFileChosen, this, [this](const QString& path) {
        // The path is captured by value, because the signal's argument may be gone when the timer
        // fires.
        QTimer::singleShot(0, this, [this, path] { emit recentFileChosen(path); });
    });
    m_pApplicationMenu->AddBottomButton(
        addElement(Kind::MenuBottom, Ids::CmdAppExit, Text::RibbonExit, m_pApplicationMenu));
}

// Needs InitializeRibbon to have run, as the menu does not exist before it.
void CRibbonBar::SetRecentFiles(const QStringList& paths)
{
    m_pApplicationMenu->SetRecentFiles(paths);
}

void CRibbonBar::buildCategory()
{
    m_strCategory = Q(Text::RibbonHome);
    // The category's key tip comes from the mnemonic in its translated name, so a translation
    // changes both together.
    m_strCategoryKeys = MnemonicOf(m_strCategory);
    m_pCategory = new QWidget(this);
    m_pCategory->setObjectName(QStringLiteral("category"));

    auto* clipboard = new CRibbonPanel(Q(Text::RibbonPanelClipboard), RibbonImages::Panel(27), m_pCategory);
    clipboard->setObjectName(QStringLiteral("panelClipboard"));
    clipboard->AddLarge(addElement(Kind::Large, Ids::CmdEditPaste, Text::RibbonPaste, clipboard));
    clipboard->AddColumn({addElement(Kind::Small, Ids::CmdEditCut, Text::RibbonCut, clipboard),
                          addElement(Kind::Small, Ids::CmdEditCopy, Text::RibbonCopy, clipboard),
                          addElement(Kind::Small, Ids::CmdEditSelectAll, Text::RibbonSelectAll, clipboard)});

    auto* view = new CRibbonPanel(Q(Text::RibbonPanelView), RibbonImages::Panel(7), m_pCategory);
    view->setObjectName(QStringLiteral("panelView"));
    view->AddColumn({addElement(Kind::CheckBox, Ids::CmdViewStatusBar, Text::RibbonStatusBar, view)});

    auto* window = new CRibbonPanel(Q(Text::RibbonPanelWindow), RibbonImages::Panel(7), m_pCategory);
    window->setObjectName(QStringLiteral("panelWindow"));
    CRibbonButton* windows = addElement(Kind::Large, Ids::CmdWindowManager, Text::RibbonWindows, window);
    auto* windowsMenu = new QMenu(windows);
    windowsMenu->setObjectName(QStringLiteral("menu%1").arg(Ids::MenuWindows));
    windowsMenu->addAction(ActionOf(Ids::CmdWindowNew));
    windows->SetMenu(windowsMenu, true, false);
    window->AddLarge(windows);

    auto* analysis = new CRibbonPanel(Q(Text::RibbonPanelAnalysis), RibbonImages::Panel(24), m_pCategory);
    analysis->setObjectName(QStringLiteral("panelAnalysis"));
    analysis->AddLarge(addElement(Kind::Large, Ids::CmdStructure, Text::RibbonStructure, analysis));
    analysis->AddColumn({addElement(Kind::Small, Ids::CmdStructureReport, Text::RibbonStructureReport, analysis),
                         addElement(Kind::Small, Ids::CmdGroupMerge, Text::RibbonGroupMerge, analysis),
                         addElement(Kind::Small, Ids::CmdGroupAddParticipant, Text::RibbonGroupAdd, analysis)});
    analysis->AddColumn({addElement(Kind::Small, Ids::CmdAgreement, Text::RibbonAgreement, analysis)});

    // This order is the left-to-right order in layoutRibbon and the order in which runKeyTip
    // searches, so with equal keys the earlier panel wins.
    m_panels = {clipboard, view, window, analysis};
}

// The four Office 2007 looks appear both at the top level and in the submenu, each time with an
// action of its own. m_lookCommands therefore holds 4 + 9 = 13 actions, and whoever marks the
// current look has to mark by id, not stop at the first match.
QMenu* CRibbonBar::buildStyleMenu()
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("menu%1").arg(Ids::MenuStyles));
    // A popup shows no title: the name is for a screen reader.
    menu->setAccessibleName(Q(Text::RibbonStyle));
    // Radio marks: at most one look is marked, none for a value out of range.
    auto addLook = [this](QMenu* to, QActionGroup* group, int id, std::string_view text, bool swatch) {
        QAction* action = to->addAction(Q(text));
        // The picture index is the id's distance from LookWindows2000, which itself takes picture
        // 0. The look ids must therefore run in the same order as the pictures.
        if (swatch)
            action->setIcon(RibbonImages::Command("style16", id - Ids::LookWindows2000));
        action->setData(id);
        action->setCheckable(true);
        action->setActionGroup(group);
        // QAction emits triggered when the user picks the entry but not on setChecked, so marking
        // the current look from code does not send lookChosen again.
        connect(action, &QAction::triggered, this, [this, id] { emit lookChosen(id); });
        m_lookCommands.append(action);
    };
    auto* styles = new QActionGroup(menu);
    styles->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const LookEntry& look : {LookEntry{Ids::LookOffice2007Blue, Text::StyleMenuBlue},
                                  LookEntry{Ids::LookOffice2007Black, Text::StyleMenuBlack},
                                  LookEntry{Ids::LookOffice2007Silver, Text::StyleMenuSilver},
                                  LookEntry{Ids::LookOffice2007Aqua, Text::StyleMenuAqua}})
        addLook(menu, styles, look.id, look.text, false);

    // Every look, as the frame's menu lists them, each with its swatch.
    menu->addSeparator();
    QMenu* all = menu->addMenu(Q(Text::LookMenu));
    all->setObjectName(QStringLiteral("allLooks"));
    all->setAccessibleName(PlainText(all->title()));
    // The submenu needs its own group. In a shared one, marking a look here would clear the mark
    // of the same look at the top level.
    auto* looks = new QActionGroup(all);
    looks->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const LookEntry& look : {LookEntry{Ids::LookWindows2000, Text::LookWindows2000},
                                  LookEntry{Ids::LookOfficeXP, Text::LookOfficeXP},
                                  LookEntry{Ids::LookWindowsXP, Text::LookWindowsXP},
                                  LookEntry{Ids::LookOffice2003, Text::LookOffice2003},
                                  LookEntry{Ids::LookVS2005, Text::LookVS2005},
                                  LookEntry{Ids::LookOffice2007Blue, Text::LookBlue},
                                  LookEntry{Ids::LookOffice2007Black, Text::LookBlack},
                                  LookEntry{Ids::LookOffice2007Silver, Text::LookSilver},
                                  LookEntry{Ids::LookOffice2007Aqua, Text::LookAqua}})
        addLook(all, looks, look.id, look.text, true);
    return menu;
}

void CRibbonBar::buildTabRow()
{
    m_pStyleButton = new CRibbonButton(Kind::TabRow, nullptr, Q(Text::RibbonStyle), this);
    m_pStyleButton->setObjectName(QStringLiteral("styleButton"));
    m_pStyleButton->SetMenu(buildStyleMenu(), false, true);
    m_pStyleButton->SetDescription(Q(Text::RibbonStyleDescription));
    m_pStyleButton->SetToolTipText(Q(Text::RibbonStyleTip));

    m_pAboutButton = addElement(Kind::TabRow, Ids::CmdAppAbout, Text::RibbonAbout, this);
    m_pAboutButton->SetToolTipText(Q(Text::RibbonAboutTip));
}

// Shows what the registry holds after the call, which may be fewer commands than were passed in.
void CRibbonBar::SetQuickAccessCommands(const QList<int>& ids)
{
    m_commands.SetQuickAccess(ids);
    rebuildQuickAccess();
}

// Deletes the old buttons at once, so it must not run inside an event handler of one of them;
// offerQuickAccess defers its call for that reason. The customize button is not in the list and
// survives.
void CRibbonBar::rebuildQuickAccess()
{
    qDeleteAll(m_quickButtons);
    m_quickButtons.clear();
    for (int id : m_commands.QuickAccess()) {
        QAction* action = ActionOf(id);
        auto* button = new CRibbonButton(Kind::QuickAccess, action, action->text(), m_pQuickAccessBar);
        button->setObjectName(QStringLiteral("quickAccess%1").arg(id));
        button->SetDescription(action->whatsThis());
        // A child added to a parent that is already visible stays hidden until it is shown
        // explicitly.
        button->show();
        m_quickButtons.append(button);
    }
    // The number and widths of the buttons have changed, and with them the place of the customize
    // button and the width of the bar.
    layoutRibbon();
}

// The entries are separate actions rather than the commands' own: here a check mark means that the
// command is on the bar, and choosing an entry adds or removes it instead of running it.
void CRibbonBar::fillCustomizeMenu()
{
    m_pCustomizeMenu->clear();
    // Disabled, so it serves as a heading and cannot be chosen.
    m_pCustomizeMenu->addAction(Q(Text::QuickAccessCustomize))->setEnabled(false);
    m_pCustomizeMenu->addSeparator();
    const QList<int> shown = m_commands.QuickAccess();
    for (int id : m_commands.OfferedForQuickAccess()) {
        QAction* entry = m_pCustomizeMenu->addAction(ActionOf(id)->icon(), PlainText(ActionOf(id)->text()));
        entry->setCheckable(true);
        entry->setChecked(shown.contains(id));
        entry->setData(id);
        connect(entry, &QAction::triggered, this, [this, id] { toggleQuickAccess(id); });
    }
}

// Safe to call directly from the customize menu, whose button is not among those that the rebuild
// deletes.
void CRibbonBar::toggleQuickAccess(int id)
{
    m_commands.ToggleQuickAccess(id);
    rebuildQuickAccess();
}

void CRibbonBar::offerQuickAccess(CRibbonButton* element, const QPoint& globalPos)
{
    const int id = element->CommandId();
    // An element without a command has nothing to add or remove, so no menu opens.
    if (id < 0)
        return;
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("quickAccessOffer"));
    // A new menu is made for each request and popup() does not wait, so the menu has to delete
    // itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const bool present = m_commands.QuickAccess().contains(id);
    QAction* entry = menu->addAction(Q(present ? Text::QuickAccessRemove : Text::QuickAccessAdd));
    // The element may be a quick-access button that goes with the change.
    connect(entry, &QAction::triggered, this, [this, id] { QTimer::singleShot(0, this, [this, id] { toggleQuickAccess(id); }); });
    menu->popup(globalPos);
}

// The tab is painted, not a widget, so painting and key tips both take its place from here. A name
// 40 pixels wide gives x 58, y 28, width 66 and height 22; the last row is 49, just above the
// category area at 50.
QRect CRibbonBar::CategoryTabRect() const
{
    const int width = QFontMetrics(font()).horizontalAdvance(PlainText(m_strCategory)) + 26;
    return {quickAccessLeft + 2, captionRowHeight + 2, width, tabRowHeight - 2};
}

void CRibbonBar::layoutRibbon()
{
    // A resize can arrive before InitializeRibbon has made the children.
    if (!m_pMainButton)
        return;
    m_pMainButton->move(4, 2);
    int x = 0;
    // These positions are relative to the quick-access bar. Two buttons of width 22 stand at 0 and
    // 22, the customize button at 44, and the bar becomes 44 + 13 = 57 wide.
    for (CRibbonButton* button : std::as_const(m_quickButtons)) {
        button->setGeometry(x, 0, button->sizeHint().width(), 22);
        x += button->width();
    }
    m_pCustomize->setGeometry(x, 0, 13, 22);
    m_pQuickAccessBar->setGeometry(quickAccessLeft, 2, x + 13, 22);

    const int rowTop = captionRowHeight + 1;
    const QSize about = m_pAboutButton->sizeHint();
    // The tab row buttons are placed from the right edge inwards. With width() 800, an About
    // button 60 wide starts at 736, and a style button 80 wide starts at 736 - 2 - 80 = 654.
    m_pAboutButton->setGeometry(width() - 4 - about.width(), rowTop, about.width(), 22);
    const QSize style = m_pStyleButton->sizeHint();
    m_pStyleButton->setGeometry(m_pAboutButton->x() - 2 - style.width(), rowTop, style.width(), 22);

    m_pCategory->setGeometry(0, categoryTop, width(), height() - categoryTop);
    int panelX = 4;
    // Panels are children of m_pCategory, so y 3 here is categoryTop + 3 in the ribbon. A first
    // panel 100 wide at x 4 puts the next at 107.
    for (CRibbonPanel* panel : std::as_const(m_panels)) {
        const QSize size = panel->sizeHint();
        panel->setGeometry(panelX, 3, size.width(), panelHeight);
        panelX += size.width() + 3;
    }
}

void CRibbonBar::contextMenuEvent(QContextMenuEvent* event)
{
    // Disabled elements pass the request up to here as well.
    if (CRibbonButton* element = ElementAt(this, event->pos()))
        offerQuickAccess(element, event->globalPos());
}

void CRibbonBar::resizeEvent(QResizeEvent*)
{
    layoutRibbon();
}

void CRibbonBar::paintEvent(QPaintEvent*)
{
    const LookScheme& scheme = CurrentLook();
    QPainter painter(this);
    auto band = [&painter](const QRect& rect, const QColor& top, const QColor& bottom) {
        QLinearGradient fill(rect.topLeft(), rect.bottomLeft());
        fill.setColorAt(0, top);
        fill.setColorAt(1, bottom);
        painter.fillRect(rect, fill);
    };
    band(QRect(0, 0, width(), captionRowHeight), scheme.captionTop, scheme.captionBottom);
    band(QRect(0, captionRowHeight, width(), tabRowHeight), scheme.tabRowTop, scheme.tabRowBottom);
    const QRect category(0, categoryTop, width(), height() - categoryTop);
    band(category, scheme.categoryTop, scheme.categoryBottom);

    // The one tab, joined to the category area below it.
    const QRect tab = CategoryTabRect();
    painter.setPen(scheme.tabBorder);
    // Drawn before the tab on purpose: each style below fills one row past the tab's bottom, over
    // this line, which opens the tab into the category area.
    painter.drawLine(0, categoryTop, width(), categoryTop);
    painter.drawLine(0, height() - 1, width(), height() - 1);
    switch (scheme.marks) {
    case LookScheme::Marks::Raised3D:
        painter.fillRect(tab.adjusted(0, 0, 0, 1), scheme.activeTabTop);
        painter.setPen(Qt::white);
        painter.drawLine(tab.topLeft(), tab.bottomLeft() + QPoint(0, 1));
        painter.drawLine(tab.topLeft(), tab.topRight());
        painter.setPen(QColor(0x404040));
        painter.drawLine(tab.topRight(), tab.bottomRight());
        // Replaces the border line on both sides of the tab with a highlight, leaving the gap
        // under the tab free.
        painter.setPen(Qt::white);
        painter.drawLine(0, categoryTop, tab.left(), categoryTop);
        painter.drawLine(tab.right() + 1, categoryTop, width(), categoryTop);
        break;
    case LookScheme::Marks::FlatBox: {
        const QRect body = tab.adjusted(0, 0, 0, 1);
        band(body, scheme.activeTabTop, scheme.activeTabBottom);
        painter.setPen(scheme.tabBorder);
        painter.drawLine(body.topLeft(), body.bottomLeft());
        painter.drawLine(body.topLeft(), body.topRight());
        painter.drawLine(body.topRight(), body.bottomRight());
        break;
    }
    case LookScheme::Marks::Glossy: {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        // The half-pixel shifts put the one-pixel outline on pixel centres, so it stays sharp with
        // antialiasing. The bottom is moved down past the border line.
        const QRectF body = QRectF(tab).adjusted(0.5, 0.5, -0.5, 1.5);
        QPainterPath shape;
        shape.moveTo(body.bottomLeft());
        shape.lineTo(body.left(), body.top() + 3);
        shape.quadTo(body.topLeft(), QPointF(body.left() + 3, body.top()));
        shape.lineTo(body.right() - 3, body.top());
        shape.quadTo(body.topRight(), QPointF(body.right(), body.top() + 3));
        // The path is left open at the bottom. Filling closes it by itself, while drawPath strokes
        // just the left, top and right sides, so no line parts the tab from its category.
        shape.lineTo(body.bottomRight());
        QLinearGradient fill(body.topLeft(), body.bottomLeft());
        fill.setColorAt(0, scheme.activeTabTop);
        // Ends in the colour with which the category band begins, so the tab runs into it without
        // a step.
        fill.setColorAt(1, scheme.categoryTop);
        painter.fillPath(shape, fill);
        painter.setPen(scheme.tabBorder);
        painter.drawPath(shape);
        // Turns antialiasing off again for the accent strip and the text.
        painter.restore();
        break;
    }
    }
    // A look without an accent leaves this colour invalid. The strip comes after the tab's fill,
    // so it lies on top, and starts one pixel in to spare the left edge.
    if (scheme.tabAccent.isValid()) {
        painter.fillRect(QRect(tab.left() + 1, tab.top(), tab.width() - 1, 3), scheme.tabAccent);
    }
    painter.setPen(scheme.activeTabText);
    // The name still carries its mnemonic marker, which the flag hides; CategoryTabRect measures
    // the text without it too.
    painter.drawText(tab, Qt::AlignCenter | Qt::TextHideMnemonic, m_strCategory);
}

// A click on the application button passes false and its key tip passes true, so the menu carries
// on with key tips just when the user came by keyboard.
void CRibbonBar::ShowApplicationMenu(bool keyTips)
{
    HideKeyTips();
    m_pMainButton->SetOpen(true);
    m_pApplicationMenu->Popup(m_pMainButton->mapToGlobal(QPoint(0, m_pMainButton->height())), keyTips);
}

// Clears the old badges first, so one level shows at a time. HideKeyTips also resets the level,
// which is why the new level is stored after it. With None no badge is made, so the call just
// hides them.
void CRibbonBar::ShowKeyTips(KeyTipLevel level)
{
    HideKeyTips();
    m_keyTipLevel = level;
    auto badge = [this](const QString& keys, QWidget* element, QPoint at) {
        // Elements that are hidden or have no keys get no badge; disabled ones still do. The point
        // is given within the element and mapped to the ribbon, the badge's parent.
        if (!keys.isEmpty() && element->isVisible())
            m_badges.append(new CKeyTipBadge(keys, this, element->mapTo(this, at)));
    };
    if (level == KeyTipLevel::Top) {
        badge(m_pMainButton->Keys(), m_pMainButton, QPoint(22, 14));
        // Digits 1 to 9 stand for the first nine buttons, and a tenth has no key tip. runKeyTip
        // uses the same limit and numbering, so change both together.
        for (qsizetype i = 0; i < m_quickButtons.size() && i < 9; ++i)
            badge(QString::number(i + 1), m_quickButtons.at(i), QPoint(11, 14));
        const QRect tab = CategoryTabRect();
        m_badges.append(new CKeyTipBadge(m_strCategoryKeys, this, QPoint(tab.center().x(), tab.bottom() - 3)));
        badge(m_pAboutButton->Keys(), m_pAboutButton, QPoint(11, 14));
    } else if (level == KeyTipLevel::Category) {
        for (CRibbonPanel* panel : std::as_const(m_panels)) {
            for (CRibbonButton* element : panel->Elements()) {
                const bool large = element->GetKind() == Kind::Large;
                badge(element->Keys(), element,
                      large ? QPoint(element->width() / 2, element->height() - 12) : QPoint(12, 12));
            }
        }
    }
}

// May be called when no tips are shown. The badges are held by QPointer, so one already destroyed
// reads as null and deleting it does nothing.
void CRibbonBar::HideKeyTips()
{
    m_keyTipLevel = KeyTipLevel::None;
    for (const QPointer<CKeyTipBadge>& badge : std::as_const(m_badges))
        delete badge.data();
    m_badges.clear();
}

// The element is the timer's context: if it is deleted before the timer fires, as a quick-access
// button is in a rebuild, the call is dropped.
void CRibbonBar::runLater(CRibbonButton* element)
{
    HideKeyTips();
    // Out of the key handler first: the element may open a modal dialog.
    QTimer::singleShot(0, element, [element] { element->Execute(); });
}

// Returns true in all cases, so while tips show, a key press that gets here does not reach the
// focused widget, even when it matches nothing.
bool CRibbonBar::handleKeyTip(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Escape goes back one step: from the category to the top level, and from there to no
        // tips.
        if (m_keyTipLevel == KeyTipLevel::Category)
            ShowKeyTips(KeyTipLevel::Top);
        else
            HideKeyTips();
        return true;
    }
    const QString typed = event->text();
    // Arrow keys, Shift and the like give no printable text; they are swallowed and the tips stay.
    if (typed.isEmpty() || !typed.at(0).isPrint())
        return true;
    // The text is tried as typed first, then as OtherLayout turns it, so a match in the current
    // layout takes precedence.
    if (!runKeyTip(typed))
        runKeyTip(OtherLayout(typed));
    return true;
}

// Tests the same elements that ShowKeyTips gives badges to, and the first match wins. Only called
// while tips are shown: a level other than Top is treated as Category.
bool CRibbonBar::runKeyTip(const QString& typed)
{
    if (m_keyTipLevel == KeyTipLevel::Top) {
        if (KeyTipMatches(m_pMainButton->Keys(), typed)) {
            ShowApplicationMenu(true);
            return true;
        }
        for (qsizetype i = 0; i < m_quickButtons.size() && i < 9; ++i) {
            if (typed == QString::number(i + 1)) {
                runLater(m_quickButtons.at(i));
                return true;
            }
        }
        if (KeyTipMatches(m_strCategoryKeys, typed)) {
            ShowKeyTips(KeyTipLevel::Category);
            return true;
        }
        if (KeyTipMatches(m_pAboutButton->Keys(), typed)) {
            runLater(m_pAboutButton);
            return true;
        }
        return false;
    }
    for (CRibbonPanel* panel : std::as_const(m_panels)) {
        for (CRibbonButton* element : panel->Elements()) {
            if (!KeyTipMatches(element->Keys(), typed))
                continue;
            // A disabled element's letter is taken but runs nothing.
            if (element->isEnabled())
                runLater(element);
            // True even for a disabled element: this keeps handleKeyTip from trying the other
            // layout and running something else. The tips then stay on screen.
            return true;
        }
    }
    return false;
}

// The application filter also sees key events sent to window objects that are not widgets; the
// cast drops those. While a popup or modal dialog is open, keys belong to it and the ribbon keeps
// out.
bool CRibbonBar::belongsToFrame(QObject* watched) const
{
    auto* widget = qobject_cast<QWidget*>(watched);
    return widget && widget->window() == &m_frame && !QApplication::activePopupWidget() &&
           !QApplication::activeModalWidget();
}

// Follows Alt through m_bAltAlone. Alt down sets it, and Alt up with it still set switches the
// tips. If X is pressed in between, its KeyPress clears the flag and letting go of Alt does
// nothing.
bool CRibbonBar::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        if (!belongsToFrame(watched))
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Alt) {
            // A held Alt repeats its press; counting the repeats would set the flag again after
            // another key or a click had cleared it.
            if (!key->isAutoRepeat())
                m_bAltAlone = true;
            // With no tips shown, the press goes on to its widget. With tips shown, it is consumed
            // and the release hides them.
            return m_keyTipLevel != KeyTipLevel::None;
        }
        m_bAltAlone = false;
        // Comes before the F10 test, so F10 pressed while tips are shown goes to handleKeyTip and
        // does not start them again.
        if (m_keyTipLevel != KeyTipLevel::None)
            return handleKeyTip(key);
        if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::NoModifier) {
            ShowKeyTips(KeyTipLevel::Top);
            return true;
        }
        return false;
    }
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Without the flag the release ends some other combination, and it is passed on untouched.
        if (key->key() != Qt::Key_Alt || key->isAutoRepeat() || !m_bAltAlone || !belongsToFrame(watched))
            return false;
        // Alt pressed and let go with nothing between shows or hides the key tips.
        m_bAltAlone = false;
        if (m_keyTipLevel == KeyTipLevel::None)
            ShowKeyTips(KeyTipLevel::Top);
        else
            HideKeyTips();
        return true;
    }
    // These are not limited to the main window, so a click or wheel turn elsewhere in the
    // application also ends the tips. Returning false lets the event still reach its target.
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::Wheel:
        m_bAltAlone = false;
        if (m_keyTipLevel != KeyTipLevel::None)
            HideKeyTips();
        return false;
    case QEvent::WindowDeactivate:
        // Other windows send this event too; just the main window losing activation matters here.
        if (watched == &m_frame)
            HideKeyTips();
        return false;
    default:
        return false;
    }
}
