#pragma once

#include "shell/command.h"
#include "shell/commandregistry.h"
#include "shell/ribbonelements.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <string_view>

class CRibbonApplicationMenu;
class QAction;
class QKeyEvent;
class QMenu;

// The ribbon at the top of the main window: the application button and its
// menu, the quick-access commands, one category with its panels, and the style
// and About buttons on the tab row, with their key tips. Each command has one
// action, kept by the command registry, that all its elements show; the window
// that holds the ribbon connects, enables and checks them.
class CRibbonBar : public QWidget {
    Q_OBJECT
public:
    enum class KeyTipLevel { None, Top, Category };

    // frame: the main window, whose keys the ribbon watches and which takes the commands' shortcuts.
    explicit CRibbonBar(QWidget& frame);
    void InitializeRibbon();
    // How high the ribbon stands, in every look.
    static int Height();

    // The one action of a command, shared by all its elements and its keys.
    QAction* Action(Command command) const { return ActionOf(static_cast<int>(command)); }
    // The action of a stored identifier; null for one the ribbon does not carry.
    QAction* ActionOf(int id) const { return m_commands.Action(id); }
    // One action per look and menu that offers it.
    QList<QAction*> LookCommands() const { return m_lookCommands; }

    QList<int> QuickAccessCommands() const { return m_commands.QuickAccess(); }
    // Commands the ribbon does not carry, and repeats, are left out.
    void SetQuickAccessCommands(const QList<int>& ids);
    static QList<int> DefaultQuickAccessCommands() { return CCommandRegistry::DefaultQuickAccess(); }

    // The files of the application menu's list of recent documents.
    void SetRecentFiles(const QStringList& paths);

    CRibbonApplicationButton* MainButton() const { return m_pMainButton; }
    CRibbonApplicationMenu* ApplicationMenu() const { return m_pApplicationMenu; }
    void ShowApplicationMenu(bool keyTips);
    QList<CRibbonButton*> QuickAccessButtons() const { return m_quickButtons; }
    CRibbonButton* QuickAccessCustomizeButton() const { return m_pCustomize; }
    QString CategoryName() const { return m_strCategory; }
    QRect CategoryTabRect() const;
    QList<CRibbonPanel*> Panels() const { return m_panels; }
    CRibbonButton* StyleButton() const { return m_pStyleButton; }
    CRibbonButton* AboutButton() const { return m_pAboutButton; }

    KeyTipLevel KeyTips() const { return m_keyTipLevel; }
    void ShowKeyTips(KeyTipLevel level);
    void HideKeyTips();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // A look of the style menus was chosen.
    void lookChosen(int look);
    // A file of the recent list, once the application menu has gone.
    void recentFileChosen(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    CRibbonButton* addElement(CRibbonButton::Kind kind, int id, std::string_view text, QWidget* parent);
    void buildApplicationMenu();
    void buildCategory();
    void buildTabRow();
    QMenu* buildStyleMenu();
    void rebuildQuickAccess();
    void fillCustomizeMenu();
    void offerQuickAccess(CRibbonButton* element, const QPoint& globalPos);
    void toggleQuickAccess(int id);
    void layoutRibbon();
    bool handleKeyTip(QKeyEvent* event);
    // Runs what the typed key tip names at the level shown; false when none has it.
    bool runKeyTip(const QString& typed);
    void runLater(CRibbonButton* element);
    bool belongsToFrame(QObject* watched) const;

    QWidget& m_frame;
    CCommandRegistry m_commands;
    QList<QAction*> m_lookCommands;
    QString m_strCategory;
    QString m_strCategoryKeys;

    CRibbonApplicationButton* m_pMainButton = nullptr;
    CRibbonApplicationMenu* m_pApplicationMenu = nullptr;
    QWidget* m_pQuickAccessBar = nullptr;
    QList<CRibbonButton*> m_quickButtons;
    CRibbonButton* m_pCustomize = nullptr;
    QMenu* m_pCustomizeMenu = nullptr;
    QWidget* m_pCategory = nullptr;
    QList<CRibbonPanel*> m_panels;
    CRibbonButton* m_pStyleButton = nullptr;
    CRibbonButton* m_pAboutButton = nullptr;

    KeyTipLevel m_keyTipLevel = KeyTipLevel::None;
    QList<QPointer<CKeyTipBadge>> m_badges;
    bool m_bAltAlone = false;
};
