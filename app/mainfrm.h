#pragma once

#include "app/fieldsteps.h"
#include "app/workwindows.h"
#include "common/sharedstate.h"
#include "field/document.h"
#include "shell/command.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>

class CDocumentWindow;
class CFieldDocument;
class CFieldDrop;
class CFieldExport;
class CFieldImport;
class CFieldMerge;
class CFieldPrint;
class CDependTable;
class CGraf;
class CProblemEnteR;
class CStructureWindow;
class CMainList;
class COutlookBar;
class CRibbonBar;
class CTabArea;
class CWorkshopViews;
class QAction;
class QLabel;
class QMdiSubWindow;
class QStatusBar;

// The main window: ribbon, status bar, navigation pane and the tabbed area
// of child windows; it holds the document the work windows are views of,
// and hands what the windows ask of it to their keeper and to the steps.
class CMainFrame : public QMainWindow, public CSharedState {
    Q_OBJECT
    // First, as the windows' keeper and the steps below are made on it.
    CDocument m_document;
    CWorkWindows m_windows{*this, m_document};
    CFieldSteps m_steps{m_document, m_windows, *this};

public:
    CMainFrame();
    ~CMainFrame() override;

    // Builds the frame; false when a part of it cannot be made.
    bool LoadFrame();

    // The open work windows, as their keeper holds them.
    QPointer<CDependTable>& m_pDependTable = m_windows.m_pDependTable;
    QPointer<CProblemEnteR>& m_pProblemEnter = m_windows.m_pProblemEnter;
    QPointer<CGraf>& m_pGraf = m_windows.m_pGraf;
    QPointer<CStructureWindow>& m_pStructure = m_windows.m_pStructure;

    CDocument& Document() { return m_document; }
    CFieldModel& Model() { return m_document.Model(); }
    void OpenDependTable() override;
    void Analyse() override;
    void ShowProblemEnter(QWidget* asking) override;
    void ShowDependTable(QWidget* asking) override;
    void ShowGraf(QWidget* asking) override;
    void ShowStructure(QWidget* asking) override;
    void SwitchFrom(const CWorkWindow& window) override;
    bool CreateNewChild(CWorkWindow* window, const QString& title) override;
    QWidget* FrameWidget() override { return this; }
    void AddParticipant() override;
    void ShowAgreement() override;
    int GraphClientHeight() const override;
    CGraf* GrafWindow() const override;

    // The document's file, its commands, the recent files and the autosave.
    CFieldDocument& Field() const { return *m_pField; }
    // The agreement of a group field and the comparison with another file.
    CWorkshopViews& Workshop() const { return *m_pWorkshop; }
    // The work windows made again for the field the model holds now, in
    // place of those open; the entry window with them when asked or when the
    // field has something of its own to show there.
    void ShowField(bool withEntry);
    // The field's name and a mark for unsaved changes.
    void UpdateTitle();
    void OnUpdateRecentFiles();
    void OnOpenRecentFile(const QString& path);

    void AddDocumentFrame(QMdiSubWindow* frame);
    CTabArea* TabArea() const { return m_pTabArea; }
    void OnApplicationLook(int look);
    // The look in force, as the settings store keeps it.
    unsigned int ApplicationLook() const { return m_nAppLook; }
    // The radio mark of a look command: on the look in force only.
    bool OnUpdateApplicationLook(int look) const;
    void OnAppAbout();
    void OnWindowManager();

    // The one action of a command: what the ribbon, the quick-access bar,
    // the application menu and the keys run.
    QAction* Action(Command command) const;
    // The document window that is the current tab, if any.
    CDocumentWindow* ActiveDocumentFrame() const;
    // The structure window if it is the current tab.
    CStructureWindow* ActiveStructureWindow() const;

    CRibbonBar* m_wndRibbonBar = nullptr;
    QStatusBar* m_wndStatusBar = nullptr;
    COutlookBar* m_wndNavigationBar = nullptr;
    CMainList* m_wndMainList = nullptr;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    int OnCreate();
    // Each command's action runs its handler and is enabled as the field,
    // the undo stack and the current tab allow, following their signals;
    // commands nobody handles stay disabled.
    void ConnectCommands();
    void UpdateLookMarks();
    bool CreateOutlookBar(COutlookBar*& bar, int id, CMainList*& page, int width);
    void ReadWorkspace();
    void WriteWorkspace() const;
    // The first pane says what the active work window has to say, if anything.
    void UpdateStatusPane();

    unsigned int m_nAppLook = 0;
    CTabArea* m_pTabArea = nullptr;
    QLabel* m_pStatusPane = nullptr;
    // Asked whether their commands can run until the document has gone.
    std::unique_ptr<CFieldImport> m_pImport;
    std::unique_ptr<CFieldMerge> m_pMerge;
    std::unique_ptr<CFieldExport> m_pExport;
    std::unique_ptr<CFieldPrint> m_pPrint;
    std::unique_ptr<CFieldDocument> m_pField;
    std::unique_ptr<CFieldDrop> m_pDrop;
    std::unique_ptr<CWorkshopViews> m_pWorkshop;
};
