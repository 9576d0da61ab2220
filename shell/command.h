#pragma once

#include "common/strings.h"

// The main window's commands. Each is the identifier the program stores (the
// quick-access bar's list in the settings) and names the command's elements by.
enum class Command : int {
    New = Ids::CmdFileNew,
    Open = Ids::CmdFileOpen,
    Close = Ids::CmdFileClose,
    Save = Ids::CmdFileSave,
    SaveAs = Ids::CmdFileSaveAs,
    Import = Ids::CmdFileImport,
    Export = Ids::CmdFileExport,
    ExportPdf = Ids::CmdFileExportPdf,
    Print = Ids::CmdFilePrint,
    QuickPrint = Ids::CmdFilePrintDirect,
    PrintPreview = Ids::CmdFilePrintPreview,
    PageSetup = Ids::CmdFilePageSetup,
    Undo = Ids::CmdEditUndo,
    Redo = Ids::CmdEditRedo,
    Paste = Ids::CmdEditPaste,
    Cut = Ids::CmdEditCut,
    Copy = Ids::CmdEditCopy,
    SelectAll = Ids::CmdEditSelectAll,
    StatusBar = Ids::CmdViewStatusBar,
    Windows = Ids::CmdWindowManager,
    NewWindow = Ids::CmdWindowNew,
    Structure = Ids::CmdStructure,
    StructureReport = Ids::CmdStructureReport,
    GroupMerge = Ids::CmdGroupMerge,
    GroupAddParticipant = Ids::CmdGroupAddParticipant,
    Agreement = Ids::CmdAgreement,
    Compare = Ids::CmdCompare,
    About = Ids::CmdAppAbout,
    Exit = Ids::CmdAppExit,
};
