#include "shell/commandregistry.h"

#include "common/qtext.h"
#include "common/strings.h"
#include "shell/ribbonelements.h"
#include "shell/ribbonimages.h"

#include <QAction>
#include <QKeySequence>
#include <QWidget>

#include <utility>

namespace {
using RibbonImages::Command;

// A command of the application menu whose strip has no large image: the small one drawn twice the size.
QIcon MenuIcon(const char* smallStrip, int small)
{
    QIcon icon = Command(smallStrip, small);
    icon.addPixmap(
        RibbonImages::Strip(smallStrip, 16, small).scaled(32, 32, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    return icon;
}
} // namespace

CCommandRegistry::CCommandRegistry(QObject& owner, QWidget& frame) : m_owner(owner)
{
    // The application menu's.
    Add(Ids::CmdFileNew, Text::RibbonNew, Text::PromptNew, Command("appmenu16", 0, "appmenu32", 0));
    Add(Ids::CmdFileOpen, Text::RibbonOpen, Text::PromptOpen, Command("appmenu16", 1, "appmenu32", 1));
    Add(Ids::CmdFileSave, Text::RibbonSave, Text::PromptSave, Command("appmenu16", 2, "appmenu32", 2));
    Add(Ids::CmdFileSaveAs, Text::RibbonSaveAs, Text::PromptSaveAs, Command("appmenu16", 3, "appmenu32", 3));
    Add(Ids::CmdFileImport, Text::RibbonImport, Text::PromptImport, Command("appmenu16", 16, "appmenu32", 14));
    Add(Ids::CmdFileExport, Text::RibbonExport, Text::PromptExport, Command("appmenu16", 4, "appmenu32", 4));
    Add(Ids::CmdGroupMerge, Text::RibbonGroupMerge, Text::PromptGroupMerge,
        Command("appmenu16", 16, "appmenu32", 14));
    Add(Ids::CmdGroupAddParticipant, Text::RibbonGroupAdd, Text::PromptGroupAdd, Command("appmenu16", 16));
    Add(Ids::CmdFileExportPdf, Text::RibbonExportPdf, Text::PromptExportPdf,
        Command("appmenu16", 13, "appmenu32", 13));
    Add(Ids::CmdCompare, Text::RibbonCompare, Text::PromptCompare, Command("appmenu16", 1, "appmenu32", 1));
    Add(Ids::CmdEditUndo, Text::CmdUndo, Text::PromptUndo, MenuIcon("home16", 4));
    Add(Ids::CmdEditRedo, Text::CmdRedo, Text::PromptRedo, MenuIcon("home16", 5));
    Add(Ids::CmdFilePrint, Text::RibbonPrint, Text::PromptPrint, Command("appmenu16", 6, "appmenu32", 6));
    Add(Ids::CmdFilePrintDirect, Text::RibbonQuickPrint, Text::PromptQuickPrint,
        Command("appmenu16", 7, "appmenu32", 7));
    Add(Ids::CmdFilePrintPreview, Text::RibbonPrintPreview, Text::PromptPrintPreview,
        Command("appmenu16", 8, "appmenu32", 8));
    Add(Ids::CmdFilePageSetup, Text::RibbonPrintSetup, Text::PromptPrintSetup,
        Command("appmenu16", 11, "appmenu32", 11));
    // The desktop's keys for the field's commands, anywhere in the main window.
    // Some desktops bind no key to «Сохранить как...»; Ctrl+Shift+S is the common one.
    // Undo anywhere in the program; redo under both keys people know it by.
    using Keys = QList<QKeySequence>;
    for (const auto& [id, keys] :
         {std::pair{Ids::CmdFileNew, Keys{QKeySequence::New}}, std::pair{Ids::CmdFileOpen, Keys{QKeySequence::Open}},
          std::pair{Ids::CmdFileSave, Keys{QKeySequence::Save}},
          std::pair{Ids::CmdFileSaveAs, Keys{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}},
          std::pair{Ids::CmdFilePrint, Keys{QKeySequence::Print}},
          std::pair{Ids::CmdEditUndo, Keys{QKeySequence(Qt::CTRL | Qt::Key_Z)}},
          std::pair{Ids::CmdEditRedo,
                    Keys{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)}}}) {
        QAction* action = Action(id);
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        frame.addAction(action);
    }
    Add(Ids::CmdFileClose, Text::RibbonClose, Text::PromptClose, Command("appmenu16", 9, "appmenu32", 9));
    Add(Ids::CmdAppExit, Text::RibbonExit, Text::PromptExit, Command("appmenu16", 15));

    // The category's.
    Add(Ids::CmdEditPaste, Text::RibbonPaste, Text::PromptPaste, Command("home16", 0, "home32", 0));
    Add(Ids::CmdEditCut, Text::RibbonCut, Text::PromptCut, Command("home16", 1));
    Add(Ids::CmdEditCopy, Text::RibbonCopy, Text::PromptCopy, Command("home16", 2));
    Add(Ids::CmdEditSelectAll, Text::RibbonSelectAll, Text::PromptSelectAll, QIcon());
    Add(Ids::CmdViewStatusBar, Text::RibbonStatusBar, Text::PromptStatusBar, QIcon())->setCheckable(true);
    Add(Ids::CmdWindowManager, Text::RibbonWindows, Text::PromptWindows, Command(nullptr, -1, "home32", 1));
    Add(Ids::CmdWindowNew, Text::RibbonNewWindow, Text::PromptNewWindow, QIcon());
    Add(Ids::CmdStructure, Text::RibbonStructure, Text::PromptStructure, Command("home16", 11, "home32", 2));
    Add(Ids::CmdStructureReport, Text::RibbonStructureReport, Text::PromptStructureReport,
        Command("appmenu16", 13));
    Add(Ids::CmdAgreement, Text::RibbonAgreement, Text::PromptAgreement, Command("home16", 11));

    // The tab row's.
    Add(Ids::CmdAppAbout, Text::RibbonAboutTip, Text::PromptAbout, RibbonImages::Panel(0));
}

QAction* CCommandRegistry::Add(int id, std::string_view text, std::string_view prompt, const QIcon& icon)
{
    auto* action = new QAction(icon, TextPart(Q(text)), &m_owner);
    action->setData(id);
    action->setWhatsThis(Q(prompt));
    m_actions.insert(id, action);
    return action;
}

QList<int> CCommandRegistry::DefaultQuickAccess()
{
    return {Ids::CmdFileNew, Ids::CmdFileOpen, Ids::CmdFileSave, Ids::CmdEditUndo, Ids::CmdEditRedo,
            Ids::CmdFilePrintDirect};
}

void CCommandRegistry::SetQuickAccess(const QList<int>& ids)
{
    m_quickAccess.clear();
    for (int id : ids) {
        if (m_actions.contains(id) && !m_quickAccess.contains(id))
            m_quickAccess.append(id);
    }
}

void CCommandRegistry::ToggleQuickAccess(int id)
{
    QList<int> ids = m_quickAccess;
    if (!ids.removeOne(id))
        ids.append(id);
    SetQuickAccess(ids);
}

QList<int> CCommandRegistry::OfferedForQuickAccess() const
{
    QList<int> offered = DefaultQuickAccess();
    for (int id : m_quickAccess) {
        if (!offered.contains(id))
            offered.append(id);
    }
    return offered;
}
