/*
 * Holds compile-time constants and nothing that runs: numbers in Ids, UTF-8 views in Text. Both
 * namespaces are closed and reopened by subject, so the ids of a feature stand close to its
 * wording. Texts with %1, %2 and so on are templates in the form QString::arg fills, and many
 * shorter ones are fragments worded to be set into another text here. Q in common/qtext.h turns a
 * view into a QString. Some names, such as MenuPage and GrafTitle, exist in both namespaces, as a
 * number in one and as wording in the other, so the qualifier matters.
 */
#pragma once

// The program's identifiers and every text the user sees, in one place.
// Plain C++ (UTF-8), so that the window-free layers can use it too.

#include <string_view>

namespace Ids {
// Shared numbering of texts, commands and controls.
inline constexpr int MenuPage = 101;
// Values repeat across the kinds of id: 121 is both CtlHelpText and StatusPaneSecond, and 106 and
// 114 come back further down for the graph window's buttons. The Cmd values do differ from one
// another, so a new command needs a number that no other Cmd constant has.
inline constexpr int CmdProblemEnter = 102;
inline constexpr int CtlAddButton = 105;
inline constexpr int CtlFinishButton = 106;
inline constexpr int CmdDependTable = 107;
inline constexpr int ProblemEnterTitle = 112;
inline constexpr int DependTableTitle = 113;
inline constexpr int CtlAnalyseButton = 114;
inline constexpr int CmdGraf = 117;
inline constexpr int CtlSaveButton = 119;
inline constexpr int CtlHelpText = 121;
inline constexpr int CtlTitleText = 122;
inline constexpr int StatusPaneFirst = 120;
inline constexpr int StatusPaneSecond = 121;
inline constexpr int MainFrameResources = 128;
inline constexpr int ChildResources = 130;
inline constexpr int CmdWindowManager = 131;
inline constexpr int NavigationPane = 185;
inline constexpr int NavigationPage = 1200;
inline constexpr int NavigationList = 1;
inline constexpr int RibbonBar = 59398;
inline constexpr int StatusBar = 59393;
inline constexpr int GrafTitle = 61215;

// Platform commands carried by the ribbon.
inline constexpr int CmdFileNew = 57600;
// The ids of this group from CmdFileNew to CmdAppExit run from 57600 to 57665 with gaps, well
// clear of the program's own commands, which lie between 102 and 163. A new command of the program
// belongs in that lower range.
inline constexpr int CmdFileOpen = 57601;
inline constexpr int CmdFileClose = 57602;
inline constexpr int CmdFileSave = 57603;
inline constexpr int CmdFileSaveAs = 57604;
inline constexpr int CmdFilePageSetup = 57606;
inline constexpr int CmdFilePrint = 57607;
inline constexpr int CmdFilePrintDirect = 57608;
inline constexpr int CmdFilePrintPreview = 57609;
inline constexpr int CmdEditCopy = 57634;
inline constexpr int CmdEditCut = 57635;
inline constexpr int CmdEditPaste = 57637;
inline constexpr int CmdEditSelectAll = 57642;
inline constexpr int CmdEditUndo = 57643;
inline constexpr int CmdEditRedo = 57644;
inline constexpr int CmdWindowNew = 57653;
inline constexpr int CmdAppAbout = 57664;
inline constexpr int CmdAppExit = 57665;
// The same 59393 as StatusBar above: the command has the number of the bar it shows or hides.
// Changing one constant without the other would break that match.
inline constexpr int CmdViewStatusBar = 59393;

// Visual looks.
inline constexpr int LookWindows2000 = 210;
// The nine looks run without a gap from 210 to 218, with the four Office 2007 schemes last. A look
// put in between would renumber those after it, and a number stored by an earlier run would then
// name a different look; a new one is better added at the end.
inline constexpr int LookOfficeXP = 211;
inline constexpr int LookWindowsXP = 212;
inline constexpr int LookOffice2003 = 213;
inline constexpr int LookVS2005 = 214;
inline constexpr int LookOffice2007Blue = 215;
inline constexpr int LookOffice2007Black = 216;
inline constexpr int LookOffice2007Silver = 217;
inline constexpr int LookOffice2007Aqua = 218;
// An alias and not a tenth look: its value is 216. Comparing with DefaultLook or with
// LookOffice2007Black gives the same answer, and a switch cannot have both as cases.
inline constexpr int DefaultLook = LookOffice2007Black;
} // namespace Ids

namespace Text {
using T = std::string_view;

// Application and settings.
inline constexpr T AppTitle = "Snarlwise";
// This name and the three after it are keys to stored values, not wording for the user. A stored
// value is found by the exact text of its key, so a translation or a new spelling would leave what
// was saved under the old key unread.
inline constexpr T SettingsKey = "Локальные приложения, созданные с помощью мастера приложений";
inline constexpr T SettingsSection = "Workspace";
inline constexpr T SettingApplicationLook = "ApplicationLook";
inline constexpr T SettingOutlookAnimation = "OutlookAnimation";
inline constexpr T NavigationPaneFailed = "Не удалось создать панель навигации";
// %1 is the file and %2 the reason, which gets a line of its own. The reasons that follow are
// therefore whole sentences with a capital and a full stop, such as «Такого файла нет.», and not
// fragments.
inline constexpr T CannotOpenFile = "Не удается открыть файл «%1».\n%2";
inline constexpr T FileNotFound = "Такого файла нет.";
inline constexpr T FileIsFolder = "Это папка, а не файл.";
inline constexpr T FileNoAccess = "Нет прав на чтение файла.";
// One space and not an empty text, so a test for emptiness does not take it for blank.
inline constexpr T StatusPaneText = " ";

// Window titles (also how work windows know one another).
inline constexpr T ProblemEnterTitle = "Ввод Проблем";
// A title serves as an identity too, so compare with the constant and not with a typed copy. The
// entry window's title is «Ввод Проблем» with a capital П, while its navigation item
// NavProblemEnter reads «Ввод проблем»; the two would not match in a comparison.
inline constexpr T DependTableTitle = "Таблица зависимостей";
inline constexpr T GrafTitle = "Граф";

// Messages.
inline constexpr T MessageCaption = "Сообщение";
inline constexpr T ErrorCaption = "Ошибка";
// Covers two states with one message: a list that is empty, and a list that has problems but whose
// entry was not finished.
inline constexpr T NoProblems = "Не введены проблемы или ввод не закончен";
inline constexpr T ProblemEnterAlreadyOpen = "Окно для ввода проблем уже открыто";
inline constexpr T NoDependTable = "Отсутствует таблица зависимостей";
inline constexpr T TemplateLoadFailed = "Не удалось загрузить шаблон отчета";
inline constexpr T ReportPageOpenFailed = "Не удается открыть страницу отчета";
inline constexpr T MarkerNotFound = "Не удается найти маркер на странице для вставки отчета";
inline constexpr T TempFileOpenFailed = "Не удается открыть временный файл";
inline constexpr T ReportWriteFailed = "Не удалось записать страницу отчета «%1».";
inline constexpr T PrintPageWriteFailed = "Не удалось записать страницу «%1».";
// The printable copy: its page and its picture are saved together or not at all.
inline constexpr T PrintPictureWriteFailed = "Не удалось записать рисунок графа «%1», поэтому страница «%2» не "
                                             "сохранена. Прежние файлы, если они были, остались целы.";
inline constexpr T PrintPictureMissing = "Копия для печати не сохранена: рисунка графа нет. Сформируйте отчет "
                                         "заново и сохраните копию снова.";
inline constexpr T PrintTempFolderRefused = "Копия для печати не сохранена: папка временных файлов «%1», где лежит "
                                            "рисунок графа, не годится: %2.";
// %2 stands twice, and QString::arg fills both places from one argument, so two arguments serve
// three marks. «Нет» has to leave both files unwritten: the page saved without its picture would
// show the graph of the other page.
inline constexpr T PictureSharedQuestion = "Рисунок «%1» уже показывает страница «%2». Заменить его рисунком этого "
                                           "графа? Тогда и страница «%2» покажет новый граф.\nЕсли ответить «Нет», "
                                           "ничего не будет сохранено.";
// %1 is the page that was not saved, %2 the page that keeps its picture %3. The picture takes the
// page's name up to the first dot, so «поле.v1.htm» and «поле.v2.htm» both lead to «поле» and
// would share one picture; «поле1.htm» and «поле2.htm» would not.
inline constexpr T PrintCopyNotSaved = "Страница «%1» не сохранена; страница «%2» и её рисунок «%3» остались как "
                                       "были.\nРисунок называется по имени страницы до первой точки: чтобы у копии "
                                       "был свой рисунок, выберите имя, которое отличается от «%2» до первой точки.";

// Problem field files.
inline constexpr T FieldFileEmpty = "Файл пуст.";
inline constexpr T FieldFileTruncated = "Файл обрывается: похоже, он записан не до конца.";
inline constexpr T FieldFileNotJson = "Файл повреждён: это не текст в формате JSON (ошибка в позиции %1).";
inline constexpr T FieldFileNotField = "Это не файл проблемного поля Snarlwise.";
// %1 is the version found in the file and %2 the highest one this program reads, for instance 3
// and 2. Swapped arguments would still make a sentence, but one that contradicts itself.
inline constexpr T FieldFileNewer = "Файл записан более новой версией Snarlwise (версия формата %1, а эта программа "
                                    "читает версии до %2). Обновите программу, чтобы открыть его.";
// The frame for the damage reports that follow. They are fragments in lower case without a full
// stop, because this text puts «Файл повреждён:» before them and the stop after. A new fragment
// with a stop of its own would show two.
inline constexpr T FieldFileDamaged = "Файл повреждён: %1.";
inline constexpr T FieldFileMissing = "нет записи «%1»";
inline constexpr T FieldFileWrongKind = "запись «%1» не того вида";
inline constexpr T FieldFileUnknown = "неизвестная запись «%1»";
inline constexpr T FieldFileTooManyProblems = "в списке «%1» больше %2 проблем";
inline constexpr T FieldFileLockedRows = "число закрытых для правки строк ввода (%1) не сходится с числом строк (%2)";
inline constexpr T FieldFileEmptyTable = "в таблице зависимостей нет ни одной проблемы";
inline constexpr T FieldFilePickRows = "таблица зависимостей отмечает связи для %1 проблем, а проблем в ней %2";
// %2 takes FieldFilePicksOfTable or FieldFilePicksOfGraph, both in the genitive, so one template
// serves the table and the graph. Row 3 of the graph with 1 mark where 2 belong reads «число
// отметок в строке 3 графа: 1 вместо 2».
inline constexpr T FieldFilePickCount = "число отметок в строке %1 %2: %3 вместо %4";
// Spells out the three cell items instead of taking them from CellNone, CellRight and CellLeft. If
// an item changes, this text has to change with it, or the message will no longer agree with the
// table the user sees.
inline constexpr T FieldFilePickItem = "в строке %1 %2 стоит «%3» вместо «0», «-->» или «<--»";
inline constexpr T FieldFilePicksOfTable = "таблицы зависимостей";
inline constexpr T FieldFilePicksOfGraph = "графа";
// The number found comes first and the number expected second, as in the other count messages with
// «вместо»: 4 heads for 5 problems give «4 вместо 5». Swapped arguments would read just as well
// and say the opposite.
inline constexpr T FieldFileHeads = "число заголовков таблицы зависимостей: %1 вместо %2";
inline constexpr T FieldFilePointSize = "у вершины %1 графа не две координаты";
inline constexpr T FieldFilePointRange = "координаты вершины %1 графа не целые числа в пределах окна";
inline constexpr T FieldFileTooManyPoints = "в списке «%1» мест вершин больше, чем проблем в графе (%2)";
inline constexpr T FieldFileGraphPickRows = "граф отмечает связи для %1 проблем, а проблем в нём %2";
inline constexpr T FieldFileNul = "в записи «%1» стоит символ с кодом 0";
inline constexpr T FieldFileKeyTwice = "запись «%1» стоит дважды";
inline constexpr T FieldFileIdCount = "в списке «%1» %2 номеров проблем вместо %3";
inline constexpr T FieldFileIdTwice = "в списке «%1» один номер проблемы стоит дважды";

// Saving and opening problem fields.
inline constexpr T FieldFilter = "Проблемное поле Snarlwise (*.snarl)";
inline constexpr T AllFilesFilter = "Все файлы (*)";
inline constexpr T UntitledField = "Новое поле";
// The first two slots touch because UnsavedMark brings no space of its own. A field without
// unsaved changes still needs an argument for the mark, an empty one: each argument fills the
// lowest number left, so leaving one out would shift the rest.
inline constexpr T TitleWithField = "%1%2 — %3";
inline constexpr T UnsavedMark = "*";
inline constexpr T SaveChangesNamed = "Сохранить изменения в поле «%1»?";
inline constexpr T SaveChangesUntitled = "Сохранить изменения в новом поле?";
// The second sentence is a promise about the disk. It holds for a writer that leaves the old file
// alone until the new one is complete. ExportWriteFailed makes the same promise, while
// ReportWriteFailed and ConvertWriteFailed do not, so the choice between them depends on how the
// file is written.
inline constexpr T FieldSaveFailed = "Не удалось сохранить поле в файл «%1». Прежний файл, если он был, остался цел.";
inline constexpr T FieldTooLargeToSave = "Поле слишком велико для сохранения: файл вышел бы больше %1 МБ.";
inline constexpr T RecentFileMissing = "Файла «%1» больше нет. Он убран из списка последних документов.";
// %1 is the field and %2 the time of the last write. Here «Нет» destroys something, and the text
// says so: the changes kept aside are deleted. RestoreFailed is the milder case, where the damaged
// copy stays in the file named by its %4.
inline constexpr T RestoreQuestion = "Snarlwise в прошлый раз закрылся, не сохранив изменения в поле «%1» (последняя "
                                     "запись: %2). Восстановить их?\nЕсли ответить «Нет», эти изменения будут удалены.";
inline constexpr T FileLinkLoop = "Ссылки на файл ведут по кругу.";
inline constexpr T FileNotRegular = "Это не обычный файл.";
inline constexpr T FileTooLarge = "Файл слишком велик: %1 МБ, а файл проблемного поля не бывает больше %2 МБ.";
inline constexpr T FileReadFailed = "Не удалось прочитать файл.";
// A message and, on a line of its own, why.
inline constexpr T WithReason = "%1\n%2";
// Why a file could not be written.
inline constexpr T WriteNoAccess = "Нет прав на запись в эту папку или в этот файл.";
// These reasons are sentences of their own, suited to the separate line WithReason gives them:
// FieldSaveFailed as %1, then WriteDiskFull as %2. WriteNoFolder has a slot itself and should be
// filled before it is set in, or its %1 would end up among the numbers of the outer text.
inline constexpr T WriteReadOnly = "Диск, на котором лежит папка, открыт только для чтения.";
inline constexpr T WriteNoFolder = "Папки «%1» нет.";
inline constexpr T WriteDiskFull = "На диске не хватает места.";
inline constexpr T FileChangedOnDisk =
    "Файл «%1» изменился на диске после того, как поле было открыто или сохранено: его записала другая программа "
    "или другое окно Snarlwise. Записать поле поверх этих изменений?";
// The unsaved work kept aside, and what became of it.
inline constexpr T AutosaveFailed = "Копия несохранённых изменений не записана: %1\nЕсли программа закроется со "
                                    "сбоем, восстановить их будет не из чего. Сохраните поле (Ctrl+S).";
// The three Autosave reasons start in lower case to follow the colon in AutosaveFailed, but bring
// their own full stop, or in the last one a sentence as %2, because a line break comes next. Texts
// nest three deep here: with FolderNotFolder the line ends «папка «x» для неё не годится: это не
// папка.»
inline constexpr T AutosaveTooLarge = "поле больше %1 МБ.";
inline constexpr T AutosaveNoFolder = "папка «%1» для неё не годится: %2.";
inline constexpr T AutosaveWriteFailed = "файл «%1» не удалось записать. %2";
inline constexpr T RestoreFailed = "Snarlwise в прошлый раз закрылся, не сохранив изменения в поле «%1» (последняя "
                                   "запись: %2), но восстановить их не удалось: %3\nПовреждённая копия сохранена в "
                                   "файле «%4».";
// What is wrong with a private folder of the program.
inline constexpr T FolderCannotMake = "её не удалось создать";
// The five Folder reasons complete three sentences: PrintTempFolderRefused, AutosaveNoFolder and
// TempFolderRefused, each of which adds the full stop. They speak of the folder as «её» or «она»,
// or need no subject, so they fit a sentence about a «папка» and would not fit one about a file.
inline constexpr T FolderIsLink = "это символическая ссылка, а не папка";
inline constexpr T FolderNotFolder = "это не папка";
inline constexpr T FolderNotOwned = "она принадлежит другому пользователю";
inline constexpr T FolderOpenToOthers = "её могут читать или менять другие пользователи";
inline constexpr T TempFolderRefused = "Не удалось загрузить шаблон отчета: папка временных файлов «%1» не годится: %2.";

// Undo and redo: the commands and the names of the steps, as their tooltips tell them.
inline constexpr T CmdUndo = "Отменить";
inline constexpr T CmdRedo = "Повторить";
// The name of a step follows a colon, so the Step texts are noun phrases in lower case without a
// full stop: StepFinish gives «Отменить: окончание ввода». RedoTip takes the same name, so a new
// one has to make sense both as something taken back and as something done again.
inline constexpr T UndoTip = "Отменить: %1";
inline constexpr T RedoTip = "Повторить: %1";
// The arrow has a direction, so the influencing problem belongs in %1. For «<--» in row 3, column
// 1, where the column influences the row, that is «связь 1 → 3». StepNoPick has no direction, and
// its two numbers mean the same in either order.
inline constexpr T StepPick = "связь %1 → %2";
inline constexpr T StepNoPick = "нет связи между %1 и %2";
inline constexpr T StepRowText = "формулировка проблемы %1";
inline constexpr T StepWindowText = "текст окна";
inline constexpr T StepAddProblem = "добавление проблемы";
inline constexpr T StepFinish = "окончание ввода";
inline constexpr T StepPasteList = "вставка списка";
inline constexpr T StepInsertProblem = "вставка проблемы %1";
inline constexpr T StepDeleteProblem = "удаление проблемы %1";
inline constexpr T StepMoveProblem = "перемещение проблемы %1";
inline constexpr T StepBuildTable = "построение таблицы";
inline constexpr T StepAnalyse = "анализ";
inline constexpr T StepMoveVertex = "перемещение вершины %1";
inline constexpr T StepArrange = "упорядочение графа";
inline constexpr T StepRestore = "возврат исходного расположения";

// The problem list edited at any time: a row's context menu.
inline constexpr T RowMenu = "Действия с проблемой %1";
// Qt menus show what follows the tab in the column of shortcuts. That is a label and binds no key,
// so the key has to be handled elsewhere, and a changed key has to be changed in both places. The
// same goes for the keys written into BtnAddTip and BtnFinishTip.
inline constexpr T RowReword = "Изменить формулировку\tF2";
inline constexpr T RowInsertAbove = "Вставить проблему выше\tInsert";
inline constexpr T RowDelete = "Удалить проблему\tDelete";
inline constexpr T RowMoveUp = "Переместить выше\tAlt+Up";
inline constexpr T RowMoveDown = "Переместить ниже\tAlt+Down";
inline constexpr T RowDeleteQuestion = "Удалить проблему %1 «%2»?";
// One of this text and RowDeleteNoPicks goes with RowDeleteQuestion, so the user learns before
// answering what else the deletion takes away. A problem without influences gets the other
// sentence instead of a list with nothing in it.
inline constexpr T RowDeletePicks = "Вместе с ней из таблицы зависимостей уйдут её связи: %1.";
inline constexpr T RowDeleteNoPicks = "Связей с другими проблемами у неё в таблице нет.";
// A view older than what it shows.
inline constexpr T TableOutdated = "Список проблем изменился после построения таблицы. Нажмите «Построить таблицу» "
                                   "в окне ввода проблем, чтобы обновить её: все связи сохранятся.";
inline constexpr T GrafOutdated = "Таблица зависимостей изменилась после анализа. Нажмите «Анализировать» или дважды "
                                  "щёлкните «Граф», чтобы обновить граф.";
// For a changed list of problems, where both the table and the graph are behind. GrafOutdated
// above is for changed picks, where the graph alone is. Both send the user to «Анализировать» and
// «Граф», so these quotes have to follow BtnAnalyse and NavGraf.
inline constexpr T GrafListOutdated = "Список проблем изменился после анализа. Нажмите «Анализировать» или дважды "
                                      "щёлкните «Граф», чтобы обновить таблицу и граф: все связи сохранятся.";

// Navigation pane.
inline constexpr T NavigationCaption = "Ярлыки";
inline constexpr T NavigationPaneName = "Панель Outlook";
inline constexpr T MenuPage = "Меню";
inline constexpr T NavProblemEnter = "Ввод проблем";
inline constexpr T NavDependTable = "Таблица зависимостей";
inline constexpr T NavGraf = "Граф";

// Command buttons.
inline constexpr T BtnAdd = "Добавить проблему";
inline constexpr T BtnFinish = "Закончить";
inline constexpr T BtnTable = "Построить таблицу";
inline constexpr T BtnSwitch = "Переключение между окнами";
inline constexpr T BtnAnalyse = "Анализировать";
inline constexpr T BtnReport = "Сформировать отчет";
inline constexpr T BtnSaveForPrint = "Сохранить для печати";
// The keys of the entry window's commands, as their buttons' tooltips tell them.
inline constexpr T BtnAddTip = "Добавить строку для новой проблемы (Ctrl+Enter)";
inline constexpr T BtnFinishTip = "Закончить ввод проблем (Ctrl+Shift+Enter)";

// Problem entry window.
inline constexpr T ProblemEnterHeading = "Введите проблемы для анализа";
// Three lines parted by \r\n, while DependTableHelp uses a bare \n: code that splits both at \n
// finds a \r left at the end of the first two lines here. The text quotes the captions of BtnAdd,
// BtnFinish and BtnTable, which have to be changed together with it.
inline constexpr T ProblemEnterHelp =
    " * Для ввода новых проблем нажмите кнопку 'Добавить проблему'. После окончания ввода нажмите кнопку "
    "'Закончить'.\r\n"
    "После окнчания ввода становиться доступной Таблица зависимостей, перейти к которой можно нажав кнопку "
    "'Построить таблицу'\r\n"
    "либо двойным щелчком мыши по пункту меню 'Таблица зависмостей'.";
inline constexpr T PastedListTooLong = "Список вставлен не весь: в поле может быть не больше %1 проблем. "
                                       "Не поместилось строк: %2, первая из них — «%3».";

// Dependency table window.
inline constexpr T DependTableHeading = "Таблица зависимостей";
// Explains the arrows by their look, so it has to agree with CellRight and CellLeft and with the
// CellMeans texts, which describe the same three items. It also names the button by the caption in
// BtnAnalyse.
inline constexpr T DependTableHelp =
    " * В таблице зависимостей необходимо выставить зависимости проблем друг от друга.\n"
    "--> означает, что проблема в строке оказывает влияние на проблему в столбце.\n"
    "<-- означает что проблема в столбце оказывает влияние на проблему в строке.\n"
    "0 означает, что между ними нет зависимости.\n"
    "После окончания выставления зависимостей нажмите кнопку 'Анализировать' для построения графа.";
// The items are read from the row to the column: «-->» in row 3, column 1 says that 3 influences
// 1, and «<--» in the same cell that 1 influences 3. File messages, help and key texts quote these
// items literally and do not follow a change made here.
inline constexpr T CellNone = "0";
inline constexpr T CellRight = "-->";
inline constexpr T CellLeft = "<--";
// What a picked item means, as a screen reader tells it with the item.
inline constexpr T CellMeansNone = "0: между проблемами нет зависимости";
// The meaning begins with the item itself, so it can be told in place of the bare item; told after
// it, the arrow would be heard twice.
inline constexpr T CellMeansRight = "-->: проблема в строке оказывает влияние на проблему в столбце";
inline constexpr T CellMeansLeft = "<--: проблема в столбце оказывает влияние на проблему в строке";
// The keys of the cells, shown over them and told by a screen reader.
inline constexpr T CellKeys =
    "Ячейки можно заполнять с клавиатуры.\n"
    "Стрелки, Tab, Shift+Tab, Home, End, Page Up, Page Down: переход между ячейками.\n"
    "0: «0»; > или точка: «-->»; < или запятая: «<--», затем переход к следующей ячейке.\n"
    "Пробел или Alt+стрелка вниз: открыть список.";
// The first pane of the status bar while the table is the active window.
inline constexpr T StatusInfluences = "Связей: %1 из %2";
// … and, while a cell holds the keyboard, its row and column.
inline constexpr T StatusCell = "%1 — строка %2: «%3», столбец %4: «%5»";

// Graph window.
inline constexpr T GrafHeading = "Граф результата анализа проблем";
// Ends in a newline, unlike DependTableHelp, so a text added to it starts on a line of its own.
// The red named here describes what is drawn. ReportRootSentence1, GrafPictureDescription,
// ChartPictureDescription and StructureReportColumns name the same colour, and a change of colour
// in the drawing touches them too.
inline constexpr T GrafLegend =
    " * Граф демонстрирует зависимость проблем друг от друга.\n"
    "В вершинах графа стоят номера проблем, дуги - зависимости.\n"
    "Красным цветом обозначены проблемы, которые нужно решать в первую очередь.\n";

// Report page texts.
inline constexpr T ReportPageTitle = "Отчет";
inline constexpr T ReportHeading = "Проблемное поле";
inline constexpr T ReportProblemList = "Перечень анализируемых проблем";
inline constexpr T ReportTable = "Таблица зависимостей";
inline constexpr T ReportGraf = "Граф проблемного поля";
inline constexpr T ReportRootSentence1 =
    "На графе красным цветом выделены корневые проблемы, влияющие на возникновение других проблем. ";
// Meant to follow ReportRootSentence1 directly: the space between the two is the last character of
// that text. Trimming it there would run the sentences together.
inline constexpr T ReportRootSentence2 = "Корневые проблемы требуют приоритетного внимания и наиболее срочного решения.";
inline constexpr T ReportPictureAlt = "Нажмите для увеличения";
inline constexpr T ReportZoomAlt = "граф";
inline constexpr T ReportSaveNote = "*Для сохранения отчета нажмите кнопку 'Сохранить для печати'.";
inline constexpr T SaveFilterHtml = "HTML Files (*.htm)";
inline constexpr T SaveFilterAll = "All Files (*.*)";
// Written without the dot, and in step with the pattern in SaveFilterHtml. The report on the
// structure uses html in both its filter and its suffix, so the two pairs must not be mixed.
inline constexpr T SaveDefaultSuffix = "htm";

// About box.
inline constexpr T AboutCaption = "О проекте Snarlwise";
inline constexpr T AboutVersion = "Snarlwise, версия %1";
inline constexpr T AboutSecondLine = "Анализ проблемного поля";
inline constexpr T AboutOk = "ОК";

// Command line.
inline constexpr T CommandLineHelp =
    "Использование: snarlwise [ФАЙЛ]\n"
    "       snarlwise --export|--report|--print-copy|--structure ВЫХОД... ФАЙЛ\n"
    "       snarlwise --export-dir ПАПКА --format ФОРМАТ ФАЙЛ...\n"
    "\n"
    "Snarlwise — анализ проблемного поля: список проблем, таблица их\n"
    "зависимостей и граф влияний с корневыми проблемами.\n"
    "Без параметров открывает главное окно; ФАЙЛ — поле (.snarl), которое\n"
    "нужно открыть.\n"
    "\n"
    "С параметрами вывода программа записывает файлы без окон и без экрана.\n"
    "ФАЙЛ — поле (.snarl) или то, что читает «Импорт...»: таблица CSV или\n"
    "список проблем. Поле без анализа сначала анализируется, как по кнопке\n"
    "«Анализировать», и граф располагается, как в новом окне графа.\n"
    "Из списка проблем без таблицы зависимостей ничего из этого не получить.\n"
    "\n"
    "Параметры:\n"
    "  -h, --help              показать эту справку и выйти\n"
    "  -v, --version           показать версию программы и выйти\n"
    "  --export ВЫХОД          записать то, что пишут «Экспорт...» и «Экспорт в\n"
    "                          PDF...», в формате по окончанию имени: .csv,\n"
    "                          .xlsx, .graphml, .dot или .pdf\n"
    "  --report ВЫХОД.htm      записать отчет кнопки «Сформировать отчет» и\n"
    "                          рядом с ним рисунок графа\n"
    "  --print-copy ВЫХОД.htm  записать страницу для печати («Сохранить для\n"
    "                          печати») и рядом с ней рисунок графа\n"
    "  --structure ВЫХОД.html  записать отчет о структуре поля\n"
    "  --export-dir ПАПКА      записать каждый ФАЙЛ в эту папку под его именем\n"
    "  --format ФОРМАТ         в этом формате: csv, xlsx, graphml, dot или pdf\n"
    "\n"
    "Код завершения: 0 — все записано; 1 — какой-то файл не прочитан или не\n"
    "записан (почему — в стандартном потоке ошибок, остальные записаны);\n"
    "2 — неверная командная строка.\n";
// Brings its own line end, as CommandLineWrong and ConvertMessage do, because these go to a stream
// as they are. The fragments set into them have none, or the output would show blank lines.
inline constexpr T CommandLineVersion = "snarlwise %1\n";
inline constexpr T CommandLineUnknownOption = "неизвестный параметр «%1»";
// %1 takes one of the CommandLine fragments, which have no capital and no full stop: «snarlwise:
// параметр «--export» указан дважды», then the line that points to the help. By the help text such
// errors end with code 2, and files that could not be read or written with code 1.
inline constexpr T CommandLineWrong = "snarlwise: %1\nСправка: snarlwise --help\n";
inline constexpr T CommandLineTwice = "параметр «%1» указан дважды";
inline constexpr T CommandLineNoInput = "не указан ФАЙЛ, из которого записывать";
// These four options name one output, so a second input would have nowhere to go; --export-dir
// takes several because it names each output after its input. %1 is the number of files given, two
// or more, since none at all is the case of CommandLineNoInput.
inline constexpr T CommandLineOneInput = "для --export, --report, --print-copy и --structure нужен ровно один ФАЙЛ, "
                                         "а указано %1; несколько файлов записываются с --export-dir и --format";
inline constexpr T CommandLineDirAndFormat = "--export-dir и --format указываются вместе";
inline constexpr T CommandLineDirAlone = "--export-dir не сочетается с --export, --report, --print-copy и --structure";
// The formats are written out here as words, in CommandLineUnknownEnding with a leading dot, and
// in the help in both forms. A format that is added or dropped has to be changed in each of these
// places.
inline constexpr T CommandLineUnknownFormat = "формат «%1» не знаком: укажите csv, xlsx, graphml, dot или pdf";
inline constexpr T CommandLineUnknownEnding = "«%1»: по окончанию имени не понять формат; укажите .csv, .xlsx, "
                                              ".graphml, .dot или .pdf";
// Two inputs from different folders can have the same name. With --export-dir out --format csv,
// a/x.snarl and b/x.snarl would both become x.csv in out, and the second would replace the first;
// %1 and %2 are the inputs and %3 the output they share.
inline constexpr T CommandLineSameOutput = "«%1» и «%2» записались бы в один файл «%3»";
// For one name given to two options, as in --report a.htm --print-copy a.htm, where the later page
// would replace the earlier one.
inline constexpr T CommandLineOutputTwice = "в «%1» можно записать только что-то одно";
inline constexpr T CommandLineOverInput = "«%1» записался бы поверх исходного файла";
// What a conversion from the command line says on standard error, one line
// or more per file, each starting with the file it is about.
inline constexpr T ConvertMessage = "snarlwise: %1: %2\n";
inline constexpr T ConvertNoFolder = "папки для записи нет или это не папка.";
// This text and the two after it give three causes for the same missing table, because the user's
// next step differs: a plain list has to be opened and saved as a field, a field needs its table
// built, and a field without a finished list has nothing to build it from. In all three %1 is what
// was asked for.
inline constexpr T ConvertListOnly = "это список проблем без таблицы зависимостей, а для «%1» нужна таблица. "
                                     "Откройте список в Snarlwise, заполните таблицу и сохраните поле.";
inline constexpr T ConvertNoTable = "в поле нет таблицы зависимостей, а для «%1» она нужна. Постройте её в "
                                    "Snarlwise и сохраните поле.";
inline constexpr T ConvertNoList = "в поле не введены проблемы или ввод не закончен, а для «%1» нужна таблица.";
// A conversion has no window to ask in, so what PictureSharedQuestion leaves to the user is
// refused here. %1 is the picture, %2 the page that already shows it and %3 the page left
// unwritten.
inline constexpr T ConvertPictureShared = "рисунок «%1» уже показывает страница «%2»; «%3» не записан, чтобы не "
                                          "заменить чужой рисунок.";
inline constexpr T ConvertWriteFailed = "Не удалось записать файл «%1».";

// Windows dialog.
inline constexpr T WindowsDialogCaption = "Окна";
// In Qt captions & marks the letter that works with Alt and is not shown itself; a visible
// ampersand would have to be written &&. The two marked letters in this dialog, А and З, differ,
// so neither key is ambiguous.
inline constexpr T WindowsDialogActivate = "&Активировать";
inline constexpr T WindowsDialogClose = "&Закрыть окна";
inline constexpr T WindowsDialogOk = "ОК";
} // namespace Text

// Graph window: what the user does with the graph beyond the picture it draws.
namespace Text {
inline constexpr T GrafMenu = "Действия с графом";
inline constexpr T GrafArrange = "Упорядочить граф";
inline constexpr T GrafRestore = "Вернуть исходное расположение";
inline constexpr T GrafSavePicture = "Сохранить рисунок графа...";
inline constexpr T GrafPictureFilterPng = "Рисунок PNG (*.png)";
inline constexpr T GrafPictureFilterSvg = "Рисунок SVG (*.svg)";
// Has to be one of the two endings the filters above offer. GrafPictureUnknownType answers any
// other ending, so a third picture format means a new filter and new wording there.
inline constexpr T GrafPictureSuffix = "png";
inline constexpr T GrafPictureUnknownType =
    "Рисунок графа сохраняется в формате PNG или SVG. Укажите имя файла с расширением .png или .svg.";
inline constexpr T GrafPictureWriteFailed = "Не удалось записать рисунок графа «%1».";
inline constexpr T GrafPictureTitle = "Граф проблемного поля";
inline constexpr T GrafPictureDescription =
    "Вершины графа - проблемы, дуги - влияния одной проблемы на другую; красным цветом обозначены корневые проблемы.";
// The tooltip of a vertex.
inline constexpr T VertexTipHeading = "Проблема %1";
// Takes the place of the wording in the tooltip of a vertex whose problem is blank, so the heading
// with the number is not left standing over nothing.
inline constexpr T VertexTipNoText = "(текст проблемы не введен)";
inline constexpr T VertexTipInfluences = "Влияет на другие проблемы: %1";
inline constexpr T VertexTipInfluencedBy = "Зависит от других проблем: %1";
inline constexpr T VertexTipRoot = "Корневая проблема: ее нужно решать в первую очередь";
inline constexpr T VertexTipNotRoot = "Не корневая проблема";
// A single character, U+2026, but three bytes in UTF-8: size() of this view is 3, while the
// QString made from it has length 1. Code that keeps room for the mark has to count in the same
// units as the text it cuts.
inline constexpr T TextCut = "…";
} // namespace Text

// Graph window: control identifiers of its buttons.
namespace Ids {
// The two values repeat those of CtlFinishButton, 106, and CtlAnalyseButton, 114. A number
// therefore identifies a button only together with the window it belongs to.
inline constexpr int CtlGrafSwitchButton = 106;
inline constexpr int CtlGrafReportButton = 114;
} // namespace Ids

// Navigation pane: caption buttons.
namespace Text {
inline constexpr T NavAutoHide = "Автоматически скрывать";
inline constexpr T NavDock = "Закрепить";
inline constexpr T NavFloat = "Плавающая панель";
inline constexpr T NavDockBack = "Пристыковать";
} // namespace Text

// ---- Ribbon, status bar, looks and workspace ----
namespace Ids {
inline constexpr int MenuWindows = 152;    // drop-down of the "Окна" button
inline constexpr int MenuStyles = 200;     // drop-down of the style button
} // namespace Ids

namespace Text {
// Texts with a key tip keep it after "\n", as in the string table.
inline constexpr T RibbonFile = "Файл";
// The caption before the newline is empty and the key tip is «f»; RibbonAbout is built the same
// way with «a». Code that takes these texts apart has to accept a newline at position 0, and also
// texts such as RibbonPrint that have no newline and so no tip.
inline constexpr T RibbonMainButton = "\nf";
inline constexpr T RibbonNew = "&Создать";
inline constexpr T RibbonOpen = "&Открыть...";
inline constexpr T RibbonSave = "&Сохранить";
inline constexpr T RibbonSaveAs = "Сохранить &как...";
inline constexpr T RibbonPrint = "Печать";
// Printing has two key tips, «p» and «w», so they are texts of their own and are not appended to
// RibbonPrint after a newline like the others.
inline constexpr T RibbonPrintKeys = "p";
inline constexpr T RibbonPrintMenuKeys = "w";
inline constexpr T RibbonPrintLabel = "Предварительный просмотр и печать документа";
inline constexpr T RibbonQuickPrint = "&Быстрая печать";
// The mark may stand inside a word: the letters of the three print items are Б, в and ч, which
// keeps them apart within their menu.
inline constexpr T RibbonPrintPreview = "Пред&варительный просмотр";
inline constexpr T RibbonPrintSetup = "Настройка пе&чати";
inline constexpr T RibbonClose = "&Закрыть";
inline constexpr T RibbonRecent = "Последние документы";
inline constexpr T RecentFileItem = "%1 %2";
inline constexpr T RibbonExit = "В&ыход";
inline constexpr T RibbonHome = "&Домашняя страница";
inline constexpr T RibbonPanelClipboard = "Буфер обмена\nd";
inline constexpr T RibbonPaste = "Вставить\nv";
inline constexpr T RibbonCut = "Вырезать\nx";
inline constexpr T RibbonCopy = "Копировать\nc";
inline constexpr T RibbonSelectAll = "Выделить все\na";
inline constexpr T RibbonPanelView = "Вид";
inline constexpr T RibbonStatusBar = "Строка состояния";
inline constexpr T RibbonPanelWindow = "Окно\nw";
inline constexpr T RibbonWindows = "Окна\ni";
inline constexpr T RibbonNewWindow = "&Новое окно";
inline constexpr T RibbonStyle = "Стиль";
inline constexpr T RibbonStyleTip = "Изменить стиль оформления";
inline constexpr T RibbonStyleDescription = "Выберите одну из тем Office 2007";
inline constexpr T RibbonAbout = "\na";
inline constexpr T RibbonAboutTip = "О программе";

// What each command does, shown under its name in tooltips and in the print menu.
inline constexpr T PromptNew = "Создание нового документа";
// A Prompt text is paired by name with the caption of its command: PromptOpen with RibbonOpen,
// PromptUndo with CmdUndo. A new command needs both, or its tooltip would have a name and no
// explanation.
inline constexpr T PromptOpen = "Открытие существующего документа";
inline constexpr T PromptClose = "Закрытие активного документа";
inline constexpr T PromptSave = "Сохранение активного документа";
inline constexpr T PromptUndo = "Отмена последнего действия с полем";
inline constexpr T PromptRedo = "Повтор отменённого действия с полем";
inline constexpr T PromptSaveAs = "Сохранение активного документа под новым именем";
inline constexpr T PromptPrint = "Печать активного документа";
inline constexpr T PromptQuickPrint = "Печать активного документа с использованием текущих параметров";
inline constexpr T PromptPrintPreview = "Отображение полных страниц";
inline constexpr T PromptPrintSetup = "Изменение параметров принтера и печати";
inline constexpr T PromptPaste = "Вставка содержимого буфера обмена";
inline constexpr T PromptCut = "Удаление выделенного фрагмента и его помещение в буфер обмена";
inline constexpr T PromptCopy = "Копирование выделенного фрагмента и его помещение в буфер обмена";
inline constexpr T PromptSelectAll = "Выделение всего документа";
inline constexpr T PromptStatusBar = "Показать или скрыть строку состояния";
inline constexpr T PromptWindows = "Список открытых окон";
inline constexpr T PromptNewWindow = "Открытие другого окна для активного документа";
inline constexpr T PromptAbout = "Вывод сведений о программе, ее версии и авторских правах";
inline constexpr T PromptExit = "Выход из приложения";

// Quick-access commands.
inline constexpr T QuickAccessCustomize = "Настройка панели быстрого доступа";
inline constexpr T QuickAccessAdd = "Добавить на панель быстрого доступа";
inline constexpr T QuickAccessRemove = "Удалить с панели быстрого доступа";

// Looks: menu 200 and the full list of menus 128 and 130.
inline constexpr T StyleMenuBlue = "Office 2007 (&голубой стиль)";
// The marked letters of the four schemes are г, е, с and з. «Черный» is marked at its second
// letter, here and in LookBlack, and a fifth scheme needs a letter not yet taken.
inline constexpr T StyleMenuBlack = "Office 2007 (ч&ерный стиль)";
inline constexpr T StyleMenuSilver = "Office 2007 (&серебристый стиль)";
inline constexpr T StyleMenuAqua = "Office 2007 (&зеленовато-голубой стиль)";
inline constexpr T LookMenu = "&Стиль приложения";
// The full list has nine entries with nine different marks: 2, X, W, 3, 5 and then Г, е, С, З. The
// names of the first five also exist in Ids, where they are the numbers of the same looks.
inline constexpr T LookWindows2000 = "Windows &2000";
inline constexpr T LookOfficeXP = "Office &XP";
inline constexpr T LookWindowsXP = "&Windows XP";
inline constexpr T LookOffice2003 = "Office 200&3";
inline constexpr T LookVS2005 = "Visual Studio.NET 200&5";
inline constexpr T LookBlue = "&Голубой стиль";
inline constexpr T LookBlack = "Ч&ерный стиль";
inline constexpr T LookSilver = "&Серебристый стиль";
inline constexpr T LookAqua = "&Зеленовато-голубой стиль";

// Workspace values beside the window geometry.
inline constexpr T WorkspaceQuickAccess = "QuickAccess";
// A name for a stored value, not a caption: what the user reads is RibbonStatusBar. Renaming it
// would leave the value saved under the old name unread.
inline constexpr T WorkspaceStatusBar = "StatusBar";
inline constexpr T WorkspaceRecentFiles = "RecentFiles";

// Names a screen reader speaks for controls that show no caption of their own.
inline constexpr T AccessibleProblemField = "Проблема %1";
inline constexpr T AccessibleProblemNumber = "Номер проблемы %1";
// The four slots stand in the same order as the last four of StatusCell, but start at %1, because
// StatusCell has one more slot in front. An argument list copied from there would be off by one.
inline constexpr T AccessibleCell = "Строка %1: %2; столбец %3: %4";
inline constexpr T AccessibleCells = "Ячейки таблицы зависимостей";
inline constexpr T AccessibleCorner = "Угол таблицы";
inline constexpr T AccessibleColumnHead = "Заголовок столбца %1";
inline constexpr T AccessibleRowHead = "Заголовок строки %1";
inline constexpr T AccessibleTitle = "Заголовок окна";
inline constexpr T AccessibleHelp = "Инструкция";
inline constexpr T AccessibleWindowsMenu = "Список открытых окон";
} // namespace Text

// Exchange with text files, spreadsheets and graph tools.
namespace Text {
// The text of an imported file: its encoding.
inline constexpr T TextStrayByte =
    "текст файла записан в кодировке UTF-8, а здесь стоит байт %1 другой кодировки; сохраните файл целиком в UTF-8";
// Characters beyond U+FFFF take two 16-bit units in UTF-16, and one of them without the other
// means nothing. Like TextStrayByte and TextOddByte this says «здесь», so it needs a frame that
// gives the place, such as ListFileFault or CsvFault, which also adds the full stop.
inline constexpr T TextHalfCharacter =
    "в тексте UTF-16 здесь стоит половина знака (%1) без второй половины: файл повреждён";
// UTF-16 comes in units of two bytes, so 7 bytes of text make three units and leave one byte over.
inline constexpr T TextOddByte = "текст UTF-16 кончается здесь лишним байтом, половиной знака: файл обрезан или повреждён";
// Complete sentences, because the doubt concerns the file as a whole and there is no place to
// name. Without the mark, the bytes 04 1F may be U+041F, the letter П, or U+1F04, a Greek letter,
// so the file is refused instead of being read by a guess.
inline constexpr T TextUtf16WithoutMark =
    "Файл, похоже, записан в кодировке UTF-16 без метки порядка байтов, и какие в нём знаки, наверняка не сказать. "
    "Сохраните его в UTF-8 или в UTF-16 с меткой.";

// A list of problems, one a line.
inline constexpr T ListFileEmpty = "В файле нет ни одной проблемы: он пуст или в нём одни пустые строки.";
inline constexpr T ListFileTooLarge = "Файл слишком велик: %1 МБ, а список проблем не бывает больше %2 МБ.";
inline constexpr T ListFileNotText = "Строка %1: это не текстовый файл, в нём стоит управляющий символ с кодом %2.";
inline constexpr T ListFileTooMany = "Строка %1: в списке больше %2 проблем, столько в поле не поместится.";
inline constexpr T ListFileFault = "Строка %1: %2.";
// The length found is %2 and the longest one allowed is %3. CsvHeadTooLong says the same of a
// head, but there the line comes from CsvFault, so its numbers start at %1.
inline constexpr T ListFileLineTooLong = "Строка %1: в ней %2 знаков, а проблема может быть не длиннее %3 знаков.";

// A dependency table from a CSV file; a fault names its place as a spreadsheet shows it.
inline constexpr T CsvEmpty = "Файл пуст: в нём нет таблицы.";
inline constexpr T CsvTooLarge = "Файл слишком велик: %1 МБ, а таблица зависимостей не бывает больше %2 МБ.";
// %2 is the column as a number and %3 the same column in letters, as a spreadsheet labels it: 2 is
// B and 28 is AB. %4 takes one of the Csv fragments below, which start in lower case and leave the
// full stop to this text.
inline constexpr T CsvFault = "Строка %1, столбец %2 (%3): %4.";
inline constexpr T CsvNotText = "это не текстовый файл, здесь стоит управляющий символ с кодом %1";
// The place reported is the one where the quote was opened. The end of the file, where the fault
// comes to light, would not tell the user which cell to mend.
inline constexpr T CsvOpenQuote = "кавычка, открытая здесь, не закрыта до конца файла";
inline constexpr T CsvAfterQuote = "после закрывающей кавычки стоит «%1», а не разделитель ячеек";
inline constexpr T CsvNoRows = "под строкой заголовков нет ни одной строки с проблемой";
inline constexpr T CsvTooManyProblems = "в таблице больше %1 проблем, столько в поле не поместится";
// A table of n problems needs n column heads and n values in each row. This text is for too few
// heads, for instance 5 rows and 4 heads; CsvExtraHead is for one too many, and CsvShortRow and
// CsvExtraCell say the same of the values in a row.
inline constexpr T CsvMissingHead = "таблица не квадратная: строк с проблемами %1, а заголовков столбцов %2";
inline constexpr T CsvExtraHead = "таблица не квадратная: заголовок «%1» лишний, строк с проблемами %2";
inline constexpr T CsvShortRow = "таблица не квадратная: в строке %1 ячеек вместо %2";
inline constexpr T CsvExtraCell = "таблица не квадратная: ячейка «%1» лишняя, проблем в таблице %2";
// The problems stand in the same order down the side and across the top, so the head of row k has
// to match column head k. %1 is the row's head, %2 the number of the problem and %3 the head in
// the first line.
inline constexpr T CsvHeadsDiffer = "заголовок строки «%1» не совпадает с заголовком проблемы %2 в первой строке: «%3»";
inline constexpr T CsvHeadTooLong = "в заголовке %1 знаков, а проблема может быть не длиннее %2 знаков";
inline constexpr T CsvBadValue = "стоит «%1» вместо 1, 0, «-->», «<--» или пустой ячейки";
// A problem does not influence itself, so the cell where it meets itself may hold 0 or nothing; %2
// is what stood there instead.
inline constexpr T CsvDiagonal =
    "на пересечении проблемы %1 с самой собой стоит «%2», а здесь может быть только 0 или пустая ячейка";
// A square table has two cells for each pair, but a pick has one direction. A 1 in row 2, column 3
// together with a 1 in row 3, column 2 says that each influences the other, which the field cannot
// hold.
inline constexpr T CsvBothWays =
    "проблемы %1 и %2 отмечены как влияющие друг на друга, а у пары может быть только одно направление";

// The table for spreadsheets.
inline constexpr T TableCorner = "1: проблема в строке влияет на проблему в столбце";
inline constexpr T SheetTable = "Таблица зависимостей";
inline constexpr T SheetProblems = "Проблемы";
inline constexpr T SheetNumber = "Номер";
inline constexpr T SheetProblem = "Проблема";
inline constexpr T SheetInfluences = "Влияет на другие проблемы";
inline constexpr T SheetInfluencedBy = "Зависит от других проблем";
inline constexpr T SheetRoot = "Корневая проблема";
inline constexpr T SheetYes = "да";
inline constexpr T SheetNo = "нет";

// The printed copy.
inline constexpr T PrintPageNumber = "Страница %1 из %2";
// For a table cut into pieces that fit a page: the first two slots are the range of rows, the last
// two the range of columns, so a piece may read «строки 1–40, столбцы 41–80».
inline constexpr T PrintTablePart = "Таблица зависимостей: строки %1–%2, столбцы %3–%4";
} // namespace Text

// ---- The structure of the field: its window, the graph by levels, its report ----
namespace Ids {
inline constexpr int CmdStructure = 140;         // opens the window «Структура поля»
inline constexpr int CmdStructureReport = 141;   // «Сохранить отчёт о структуре...»
} // namespace Ids

namespace Text {
// Where the window opens from.
inline constexpr T StructureTitle = "Структура поля";
inline constexpr T RibbonPanelAnalysis = "Анализ";
// Reads like StructureTitle and GrafStructure but has the key tip «s» after a newline, so it
// cannot stand in for them where a plain caption is shown.
inline constexpr T RibbonStructure = "Структура поля\ns";
inline constexpr T RibbonStructureReport = "Отчёт о структуре\nr";
inline constexpr T PromptStructure =
    "Какие проблемы движут полем, а какие следуют за ним; петли влияний и уровни поля";
inline constexpr T PromptStructureReport = "Сохранение отчёта о структуре поля в виде страницы HTML";
inline constexpr T NoAnalysis = "Поле ещё не проанализировано. Нажмите «Анализировать» в окне таблицы зависимостей.";
inline constexpr T GrafStructure = "Структура поля";
inline constexpr T GrafArrangeLevels = "Упорядочить по уровням";
inline constexpr T StepArrangeLevels = "упорядочение по уровням";

// The window.
inline constexpr T StructureRefresh = "Обновить";
inline constexpr T StructureSaveReport = "Сохранить отчёт о структуре...";
inline constexpr T StructureSummary = "Проблем: %1, влияний: %2, корневых проблем: %3.";
// Quotes the button by its caption, so it has to be changed together with StructureRefresh.
inline constexpr T StructureOutdated =
    "Поле изменилось после расчёта структуры. Нажмите «Обновить», чтобы рассчитать её заново.";
inline constexpr T StructureParts = "Показатели, петли и уровни";
inline constexpr T StructureTabProblems = "Проблемы";
inline constexpr T StructureTabLoops = "Петли";
inline constexpr T StructureTabLevels = "Уровни";
inline constexpr T ListSeparator = ", ";

// The influence–dependence chart.
inline constexpr T ChartMode = "Влияния на диаграмме";
// Direct influences are the single picks of the table, while indirect ones count chains as well.
// With 1 → 2 → 3, problem 1 influences 2 directly and reaches 3 only through 2, so the same
// problem may lie elsewhere on the chart in the other mode.
inline constexpr T ChartDirect = "Прямые влияния";
inline constexpr T ChartIndirect = "Косвенные влияния";
inline constexpr T ChartName = "Диаграмма влияния и зависимости";
inline constexpr T ChartKeys = "Стрелки выбирают проблему с предыдущим или следующим номером, Home и End — первую и "
                               "последнюю; щелчок по точке выбирает её проблему в таблице и на графе.";
inline constexpr T ChartAxisPower = "Влияние";
inline constexpr T ChartAxisDependence = "Зависимость";
inline constexpr T ChartMenu = "Действия с диаграммой";
inline constexpr T ChartSavePicture = "Сохранить диаграмму...";
inline constexpr T ChartTipIndirect = "Косвенно влияет: %1, косвенно зависит: %2";
inline constexpr T ChartTipClass = "Класс: %1";
inline constexpr T ChartPictureDescription =
    "Каждая проблема — точка со своим номером: по горизонтали зависимость, по вертикали влияние; линии средних "
    "значений делят проблемы на четыре класса; красным цветом обозначены корневые проблемы.";
inline constexpr T ChartPictureUnknownType =
    "Диаграмма сохраняется в формате PNG или SVG. Укажите имя файла с расширением .png или .svg.";
inline constexpr T ChartPictureWriteFailed = "Не удалось записать диаграмму «%1».";

// The four classes: of one problem, of the chart's quadrants, and what they mean.
inline constexpr T ClassAutonomous = "автономная";
// The class follows from two comparisons with the averages. High influence with low dependence is
// driving, both high linkage, low influence with high dependence dependent, and both low
// autonomous. These singular forms describe one problem, as in «Класс: движущая»; the plural
// Classes texts name a whole quadrant.
inline constexpr T ClassDependent = "зависимая";
inline constexpr T ClassLinkage = "связующая";
inline constexpr T ClassDriving = "движущая";
inline constexpr T ClassesAutonomous = "Автономные";
inline constexpr T ClassesDependent = "Зависимые";
inline constexpr T ClassesLinkage = "Связующие";
inline constexpr T ClassesDriving = "Движущие";
inline constexpr T ClassDrivingMeans = "сильно влияют на поле и мало от него зависят: с них стоит начинать";
inline constexpr T ClassLinkageMeans =
    "сильно влияют и сильно зависят: действие на них возвращается к ним же, здесь поле неустойчиво";
inline constexpr T ClassDependentMeans = "мало влияют и сильно зависят: следствия, которые уйдут вместе с причинами";
inline constexpr T ClassAutonomousMeans = "мало связаны с остальным полем";
// Joins a plural class name with its meaning and adds the full stop: ClassesAutonomous and
// ClassAutonomousMeans give «Автономные — мало связаны с остальным полем.» The Means texts
// therefore end without a stop.
inline constexpr T ClassMeaning = "%1 — %2.";

// The table of problems.
inline constexpr T ColumnNumber = "№";
inline constexpr T ColumnProblem = "Проблема";
inline constexpr T ColumnInfluences = "Влияет на";
inline constexpr T ColumnDependsOn = "Зависит от";
inline constexpr T ColumnIndirectPower = "Косвенное влияние";
// A rank and not an amount: place 1 is the largest value, so indirect influences of 12, 7 and 3
// have the places 1, 2 and 3. Sorting by this column therefore runs opposite to sorting by
// ColumnIndirectPower.
inline constexpr T ColumnIndirectPowerRank = "Место по влиянию";
inline constexpr T ColumnIndirectDependence = "Косвенная зависимость";
inline constexpr T ColumnIndirectDependenceRank = "Место по зависимости";
// The class is given twice because indirect influences can move a problem across an average and so
// into another class.
inline constexpr T ColumnDirectClass = "Класс по прямым";
inline constexpr T ColumnIndirectClass = "Класс по косвенным";
inline constexpr T ColumnLevel = "Уровень";
inline constexpr T ColumnLoops = "Петель через неё";
inline constexpr T ColumnRoot = "Корневая";
inline constexpr T ColumnProblems = "Проблемы";
// For a count of loops from a search that was stopped: the number is a lower bound, and without
// the sign it would be read as exact.
inline constexpr T LoopsAtLeastCell = "≥ %1";
inline constexpr T TableName = "Показатели проблем";
inline constexpr T TableMenu = "Действия с таблицей";
inline constexpr T TableCopy = "Копировать\tCtrl+C";
inline constexpr T TableCopyAll = "Копировать всю таблицу";
// %1 is the power up to which the ranks were followed without coming to rest. It warns that an
// order between close values is not firm; it does not say that the figures are missing.
inline constexpr T IndirectUnstable = "Места по косвенным влияниям не установились и на %1-й степени: проблемы с "
                                      "близкими значениями могут меняться местами.";

// Loops and levels.
inline constexpr T LoopArrow = " → ";
inline constexpr T LoopsMore = "и ещё %1";
// Stands at the end of a shortened list when the number left out is itself a lower bound;
// LoopsMore is for an exact remainder. The choice has to agree with that between LoopsCount and
// LoopsCountAtLeast, or the heading and the end of the list contradict each other.
inline constexpr T LoopsAtLeastMore = "и ещё не меньше %1";
inline constexpr T LoopsNone = "Петель нет: ни одна цепочка влияний не возвращается к своему началу.";
inline constexpr T LoopsCount = "Петель: %1, самые короткие первыми.";
// %1 is the number of loops found and %2 the length up to which the search was complete. With 1000
// and 4, each loop of up to 4 problems is in the list, while longer ones may be missing.
inline constexpr T LoopsCountAtLeast = "Петель не меньше %1: поиск остановлен, найдены все петли до %2 проблем; "
                                       "самые короткие первыми.";
inline constexpr T LoopsHint = "Щелчок по петле выделяет её на графе, двойной щелчок или Enter открывает граф.";
inline constexpr T LoopsName = "Петли влияний";
// %2 is the list of the problems on the level, put together with ListSeparator: problems 3 and 7
// on the first level give «Уровень 1: 3, 7».
inline constexpr T LevelItem = "Уровень %1: %2";
// Levels are counted from the consequences. In the chain 3 → 2 → 1, problem 1 leads nowhere and is
// on level 1, 2 is on level 2, and 3, the deepest cause, is on level 3. Influences within a loop
// do not count as leading further, so a loop can be on level 1 as a whole.
inline constexpr T LevelsHint =
    "Уровень 1 — следствия: они не ведут ни к чему за пределами своих петель; чем больше номер уровня, тем глубже "
    "причина. «Упорядочить по уровням» в меню графа ставит уровень 1 наверх, самые глубокие причины вниз.";
inline constexpr T LevelsName = "Уровни поля";

// The report on the structure.
inline constexpr T StructureReportTitle = "Структура проблемного поля";
inline constexpr T StructureReportProblems = "Проблемы и их показатели";
// Quotes ColumnInfluences and ColumnDependsOn by their wording, so it has to be changed with those
// heads. It also gives the reader the rule for ranks, that place 1 is the largest value.
inline constexpr T StructureReportColumns =
    "«Влияет на» и «Зависит от» — число проблем, на которые проблема влияет прямо и от которых прямо зависит; "
    "косвенные показатели учитывают и цепочки влияний через другие проблемы; место 1 — наибольшее значение. "
    "Красным цветом обозначены корневые проблемы.";
inline constexpr T StructureReportChart = "Диаграмма влияния и зависимости";
inline constexpr T StructureReportChartText = "По горизонтали — зависимость, по вертикали — влияние; линии средних "
                                              "значений делят проблемы на четыре класса.";
inline constexpr T StructureReportLoops = "Петли";
inline constexpr T StructureReportLevels = "Уровни";
inline constexpr T StructureReportFilter = "Страница HTML (*.html)";
inline constexpr T StructureReportSuffix = "html";
inline constexpr T StructureReportWriteFailed = "Не удалось записать отчёт о структуре «%1».";
} // namespace Text

// Import, export and print: the commands of the application menu.
namespace Ids {
inline constexpr int CmdFileImport = 142;
inline constexpr int CmdFileExport = 143;
inline constexpr int CmdFileExportPdf = 144;
} // namespace Ids

namespace Text {
inline constexpr T RibbonImport = "&Импорт...";
inline constexpr T RibbonExport = "&Экспорт...";
// The marked letter is the Latin D inside «PDF». Together with И, Э and the р of RibbonCompare
// that makes four different keys for these commands.
inline constexpr T RibbonExportPdf = "Экспорт в P&DF...";
inline constexpr T PromptImport = "Чтение списка проблем из текстового файла или всего поля из таблицы CSV";
inline constexpr T PromptExport = "Запись таблицы зависимостей в CSV или Excel, графа — в GraphML или Graphviz DOT";
inline constexpr T PromptExportPdf = "Запись списка проблем, таблицы зависимостей и графа в документ PDF для печати";
inline constexpr T StepImportList = "импорт списка";
inline constexpr T StepImportTable = "импорт таблицы";

// Reading a list or a table from another program.
inline constexpr T ImportFilterList = "Список проблем (*.txt)";
inline constexpr T ImportFilterTable = "Таблица CSV (*.csv)";
// %2 is the reason on a line of its own and has to be a finished sentence. The Csv fragments are
// not, so they go into CsvFault first, and its result goes in here.
inline constexpr T ImportFailed = "Не удалось импортировать файл «%1».\n%2";
// Tells of success with a gap: the problems were taken in, but the ones listed in %1 have no
// wording. The advice quotes NavProblemEnter and the first part of RowReword, up to the tab.
inline constexpr T ImportedBlankHeads = "В таблице нет текста у проблем: %1. Они пришли пустыми; их текст можно вписать "
                                        "в «Ввод проблем» командой «Изменить формулировку».";
// %2 is the number of rows the list has now, which tells the user how much is about to be
// replaced. The last sentence relies on the import being a step that can be undone and quotes
// CmdUndo.
inline constexpr T ImportReplaceQuestion = "Проблемы и связи из таблицы «%1» займут место списка проблем поля "
                                           "(строк в нём: %2) и его таблицы зависимостей. Импортировать?\n"
                                           "Вернуть прежнее можно командой «Отменить».";
// The counterpart of PastedListTooLong with the same three slots in the same order; a change in
// the meaning of a slot has to be made in both.
inline constexpr T ImportedListTooLong = "Список импортирован не весь: в поле может быть не больше %1 проблем. "
                                         "Не поместилось строк: %2, первая из них — «%3».";
// The bars of a long import and of drawing a dense graph after the analysis.
inline constexpr T ImportProgress = "Читается таблица...";
inline constexpr T AnalyseProgress = "Рисуется граф...";

// Writing the table or the graph for another program.
inline constexpr T ExportFilterCsv = "Таблица CSV (*.csv)";
inline constexpr T ExportFilterXlsx = "Книга Excel (*.xlsx)";
inline constexpr T ExportFilterGraphMl = "Граф GraphML (*.graphml)";
inline constexpr T ExportFilterDot = "Граф Graphviz DOT (*.dot)";
// PDF is missing from this list because it has a command of its own, CmdFileExportPdf. On the
// command line it is different: --export accepts .pdf along with the other four endings.
inline constexpr T ExportUnknownType = "Поле записывается в форматах CSV, Excel, GraphML и DOT. Укажите имя файла с "
                                       "расширением .csv, .xlsx, .graphml или .dot.";
// CSV and Excel are written from the table, GraphML and DOT from the analysed graph, so the format
// chosen decides which of this text and ExportNoGraph applies. A field with a table but no
// analysis can still be written in the first two formats.
inline constexpr T ExportNoTable = "Таблицы зависимостей ещё нет: постройте её, чтобы записать в CSV или Excel.";
inline constexpr T ExportNoGraph = "Графа ещё нет: нажмите «Анализировать», чтобы записать его в GraphML или DOT.";
inline constexpr T ExportXlsxFailed = "Книгу Excel составить не удалось: не вышло записать её во временную папку.";
// Excel holds at most 32,767 characters in a cell: a text of that length still fits, one more does
// not. The number is part of the wording, so a check in the exporter has to use the same limit.
// CSV is offered because it has no such limit.
inline constexpr T ExportXlsxTooLong = "Текст проблемы %1 длиннее 32 767 знаков, которые вмещает ячейка Excel. "
                                       "Сократите его или запишите таблицу в CSV.";
inline constexpr T ExportWriteFailed = "Не удалось записать файл «%1». Прежний файл, если он был, остался цел.";
inline constexpr T XlsxProgress = "Составляется книга Excel...";
inline constexpr T GraphFileProgress = "Записывается граф...";

// The printed copy on paper and as a PDF document.
inline constexpr T PdfFilter = "Документ PDF (*.pdf)";
inline constexpr T PdfFailed = "Документ PDF составить не удалось.";
inline constexpr T PdfProgress = "Составляется документ PDF...";
inline constexpr T ProgressCancel = "Отмена";
inline constexpr T PrintFailed = "Напечатать не удалось: принтер не принял страницы.";
} // namespace Text

// A workshop's field: the participants' tables put together, the group's table.
namespace Ids {
inline constexpr int CmdGroupMerge = 160;        // «Объединить таблицы...»
inline constexpr int CmdGroupAddParticipant = 161; // «Добавить участника...»
} // namespace Ids

namespace Text {
inline constexpr T RibbonGroupMerge = "Объединить таблицы...\ng";
inline constexpr T RibbonGroupAdd = "Добавить участника...\nu";
inline constexpr T PromptGroupMerge = "Новое поле из таблиц нескольких участников: у каждой пары — выбор группы и "
                                      "голоса каждого";
inline constexpr T PromptGroupAdd = "Ещё одна таблица участника в поле группы";
// One filter entry with two patterns parted by a space, so fields and CSV tables appear in the
// dialog together and can be chosen in one go.
inline constexpr T GroupFilterTables = "Поля и таблицы CSV (*.snarl *.csv)";
inline constexpr T GroupFilterField = "Поле Snarlwise (*.snarl)";
inline constexpr T StepSettle = "решение группы по паре %1 и %2";
inline constexpr T StepGroupMerge = "объединение таблиц";
inline constexpr T StepGroupShare = "доля голосов для выбора группы";
inline constexpr T StepGroupRename = "имя участника %1";
inline constexpr T StepGroupAdd = "участник «%1»";
inline constexpr T StepGroupRemove = "удаление участника «%1»";
inline constexpr T GroupMergeTooFew = "Выберите не меньше двух файлов: по одному на участника.";
inline constexpr T GroupMergeFailed = "Таблицы не объединены: не удалось прочитать файл «%1».\n%2";
inline constexpr T GroupFileNoTable = "В файле нет таблицы зависимостей.";
inline constexpr T GroupFileNoProblems = "В таблице нет проблем.";
inline constexpr T GroupFileTooManyProblems = "Вместе в таблицах больше %1 проблем.";
// «Да» keeps the union of the lists and «Нет» the intersection. For files with problems A, B, C
// and B, C, D that is four problems or two, and with four the first participant has no vote on a
// pair with D. %1 takes the lines made from GroupMissingFrom.
inline constexpr T GroupMissingQuestion = "Списки проблем в файлах не совпадают.\n%1\n"
                                          "Оставить все проблемы? «Да» — все (у кого проблемы не было, тот не "
                                          "голосует по её парам); «Нет» — только проблемы, что есть в каждом файле.";
inline constexpr T GroupMissingFrom = "В файле «%1» нет: %2.";
// Starts with a space because it is appended to a list already written. It belongs inside %2 of
// GroupMissingFrom, before the full stop that text adds.
inline constexpr T GroupMoreMissing = " и ещё %1";
// The intersection of GroupMissingQuestion can be empty, for instance with A, B in one file and C,
// D in another; then «Нет» leaves no table to make.
inline constexpr T GroupNoCommon = "Общих проблем у файлов нет: объединять нечего.";
inline constexpr T GroupReplaceQuestion = "Объединённая таблица займёт место списка проблем поля (строк в нём: %1) и "
                                          "его таблицы зависимостей. Объединить?\n"
                                          "Вернуть прежнее можно командой «Отменить».";
inline constexpr T GroupAddNotGroup = "Участника можно добавить только в поле группы: сначала объедините таблицы.";
// The problems of a group's table are settled when the tables are merged. A participant added
// later does not extend them, and %1 lists the problems of the new file that therefore have no
// place in it.
inline constexpr T GroupAddLeftOut = "Проблем этого файла нет в таблице группы, по ним участник не голосует: %1.";
inline constexpr T GroupRenameCaption = "Имя участника";
inline constexpr T GroupRenameLabel = "Участник «%1»:";
inline constexpr T GroupRemoveQuestion = "Убрать участника «%1» и его голоса из поля группы?";
inline constexpr T GroupShareLabel = "Выбор группы:";
inline constexpr T GroupShareHalf = "больше половины голосов";
// By its wording this share includes its boundary, while GroupShareHalf does not: 2 of 4 votes are
// not more than half, but 4 of 6 are two thirds. It is not the same as a share of one's own of 67
// %, which 4 of 6, about 66.7 %, would miss.
inline constexpr T GroupShareTwoThirds = "две трети голосов и больше";
inline constexpr T GroupShareAll = "все голоса";
// A percent sign followed by a space is no place mark for QString::arg, so it stays in the text:
// 75 gives «75 % голосов и больше».
inline constexpr T GroupShareOwn = "%1 % голосов и больше";
inline constexpr T GroupShareAsk = "своя доля...";
inline constexpr T GroupShareCaption = "Доля голосов";
// The share is taken of those who voted on the pair, not of all participants: of five with one
// abstaining, 3 votes are 3 of 4, or 75 %. The value 50 is special and means more than half, since
// exactly half could be reached by two picks at once.
inline constexpr T GroupShareQuestion = "Какая доля голосовавших, в процентах, должна выбрать одно и то же, чтобы это "
                                        "стало выбором группы (50 — больше половины, 100 — все):";
// Both ends are allowed. Below 50 two different picks could each reach the share, and the group
// would have no single choice.
inline constexpr T GroupShareWrong = "Доля — целое число процентов от 50 до 100.";
inline constexpr T GroupNextDispute = "Следующий спор";
inline constexpr T GroupNextDisputeTip = "К следующей паре, по которой голоса разошлись, а решения ещё нет (F8)";
// A dispute that the group has settled no longer counts, so this can appear although the votes on
// some pairs still differ.
inline constexpr T GroupNoDisputes = "Неразрешённых споров нет: у каждой пары есть выбор группы или её решение.";
inline constexpr T GroupParticipants = "Участники";
inline constexpr T GroupAgreement = "Согласованность";
inline constexpr T GroupRename = "Переименовать «%1»...";
inline constexpr T GroupRemove = "Убрать «%1»";
inline constexpr T GroupAddMenu = "Добавить участника...";
inline constexpr T GroupSheetAgreement = "Согласованность";
inline constexpr T GroupSheetFigure = "Показатель";
inline constexpr T GroupSheetValue = "Значение";
inline constexpr T GroupSheetKappa = "Каппа Флейса по всем парам";
inline constexpr T GroupSheetLevel = "Согласованность по Ландису и Коху";
inline constexpr T GroupSheetUnanimous = "Доля пар, где все выбрали одно и то же";
inline constexpr T GroupSheetDisputed = "Спорных пар";
inline constexpr T GroupSheetSettled = "Урегулировано споров";
inline constexpr T GroupSheetParticipant = "Участник";
inline constexpr T GroupSheetMatching = "Доля пар, где выбор как у группы";
inline constexpr T GroupSheetCohen = "Каппа Коэна с группой";
inline constexpr T GroupSheetProblem = "Номер";
inline constexpr T GroupCellAgreed = "%1 из %2";
// Three numbers because a vote can fall on one of three items. A disputed cell shows how the votes
// are spread, while GroupCellAgreed and GroupCellSettled give one count out of the total, as in «3
// из 4».
inline constexpr T GroupCellDisputed = "спор: %1/%2/%3";
inline constexpr T GroupCellSettled = "решено: %1 из %2";
inline constexpr T GroupTipPick = "Выбор группы: «%1»";
inline constexpr T GroupTipDisputed = "Спор: ни один выбор не набрал нужной доли голосов";
// A settled pair has a decision of the group although no pick reached the share, so it is worded
// as a decision and not as a choice by votes, which is GroupTipPick.
inline constexpr T GroupTipSettled = "Решение группы: «%1»";
inline constexpr T GroupTipVotes = "«%1» — %2: %3";
inline constexpr T GroupTipNoVote = "Без голоса: %1";
// The file keeps the share as a fraction, while the dialog asks for percent: 75 % is 0.75 in the
// file. Like the other FieldFile fragments this one is set into FieldFileDamaged.
inline constexpr T FieldFileShare = "в записи «%1» не доля от 0 до 1";
inline constexpr T FieldFileParticipants = "в списке «%1» должно быть от одного до %2 участников";
inline constexpr T FieldFileGroupRows = "в записи «%1» строк %2, а проблем в таблице %3";
inline constexpr T FieldFileGroupItems = "в записи «%1» в строке %2 значений %3 вместо %4";
// Allows a fourth item, «-», beside the three that FieldFilePickItem names for an ordinary table,
// so the two messages are not interchangeable.
inline constexpr T FieldFileGroupItem = "в записи «%1» в строке %2 стоит «%3» вместо «0», «-->», «<--» или «-»";
} // namespace Text

// ---- A workshop's agreement and the comparison of two fields ----
namespace Ids {
inline constexpr int CmdAgreement = 162;   // opens the window «Согласованность»
inline constexpr int CmdCompare = 163;     // «Сравнить с...»
} // namespace Ids

namespace Text {
// Where the agreement window opens from.
inline constexpr T AgreementTitle = "Согласованность";
inline constexpr T RibbonAgreement = "Согласованность\nk";
inline constexpr T PromptAgreement =
    "Насколько согласны участники группы: каппа Флейса, каждый участник рядом с группой, спорные пары";

// The figures, in the window and in the report.
inline constexpr T AgreementKappa = "Каппа Флейса по всем парам: %1 — согласованность %2 (по Ландису и Коху).";
// Kappa divides by one minus the agreement expected by chance. If all votes fall on one item, that
// expectation is 1 and the division is by zero; if no pair has two voters, there is no agreement
// to measure. This sentence then takes the place of AgreementKappa, which needs a figure.
inline constexpr T AgreementKappaUndefined =
    "Каппу Флейса не определить: все голоса отданы за один пункт или ни по одной паре не голосовали двое.";
// %1 takes a share already put into PercentFigure, since the genitive «пар» follows it: «в 80 %
// пар». A bare number would read as a count of pairs.
inline constexpr T AgreementUnanimous = "Все участники выбрали одно и то же в %1 пар.";
inline constexpr T AgreementDisputes = "Спорных пар: %1, урегулировано: %2.";
// Six names for the strength of agreement, in rising order and in the feminine to agree with
// «согласованность» in AgreementKappa. A kappa of 0.45 lies in the band from 0.41 to 0.60 and is
// «умеренная»; this first name is for values below zero. LevelItem and LevelsHint concern the
// levels of the field, which are something else.
inline constexpr T LevelPoor = "хуже случайной";
inline constexpr T LevelSlight = "незначительная";
inline constexpr T LevelFair = "слабая";
inline constexpr T LevelModerate = "умеренная";
inline constexpr T LevelSubstantial = "значительная";
inline constexpr T LevelAlmostPerfect = "почти полная";
// Shown where a figure cannot be determined. A zero would be wrong there, since a kappa of 0 is a
// result: agreement no better than chance.
inline constexpr T NoFigure = "—";
inline constexpr T PercentFigure = "%1 %";
inline constexpr T AgreementParts = "Участники, проблемы и спорные пары";
inline constexpr T AgreementTabParticipants = "Участники";
inline constexpr T AgreementTabProblems = "Проблемы";
inline constexpr T AgreementTabDisputes = "Спорные пары";
inline constexpr T ColumnParticipant = "Участник";
inline constexpr T ColumnMatching = "Как группа";
inline constexpr T ColumnCohen = "Каппа Коэна";
inline constexpr T ColumnDisputed = "Спорных пар";
inline constexpr T ColumnPair = "Пара";
inline constexpr T ColumnVotes = "Голоса";
inline constexpr T ColumnSettled = "Урегулирована";
inline constexpr T PairCell = "%1 и %2";
inline constexpr T VoteCount = "«%1»: %2";
inline constexpr T SettledMark = "да";
inline constexpr T SettledPair = "урегулирована";
inline constexpr T ParticipantsName = "Участники рядом с группой";
inline constexpr T ProblemsDisputedName = "Спорные пары каждой проблемы";
// The name promises an order, so the rows have to be sorted by how divided the votes are before
// they are shown under it.
inline constexpr T DisputesName = "Спорные пары, самые спорные первыми";
inline constexpr T DisputesHint = "Щелчок по паре или Enter показывает её клетку в таблице зависимостей.";
// A disputed pair has no choice of the group to compare a participant with, so it is left out of
// both figures. With 10 pairs, 2 of them disputed, and 6 matching picks, the share is 6 of 8, or
// 75 %.
inline constexpr T AgreementParticipantsText =
    "«Как группа» — доля пар, где участник выбрал то же, что группа; каппа Коэна сравнивает его выбор с выбором "
    "группы с поправкой на случайные совпадения. Спорные пары здесь не учитываются.";
inline constexpr T AgreementReportTitle = "Согласованность участников";

// «Сравнить с...»: the open field beside another file.
inline constexpr T RibbonCompare = "С&равнить с...";
inline constexpr T PromptCompare =
    "Сравнение поля с другим файлом: какие проблемы добавились и ушли, какие пары выбраны иначе, что изменилось "
    "в структуре";
inline constexpr T CompareTitle = "Сравнение с «%1»";
inline constexpr T CompareReadFailed = "Не удалось прочитать файл «%1» для сравнения.\n%2";
inline constexpr T CompareSummary = "Добавилось проблем: %1, ушло: %2; пар выбрано иначе: %3.";
// %1 is the other file. The open field counts as the later state throughout: what it alone has was
// added, and what the file alone has is gone. Choosing the files the other way round would swap
// the two lists.
inline constexpr T CompareAdded = "Добавились (есть в открытом поле, нет в «%1»)";
inline constexpr T CompareGone = "Ушли (есть в «%1», нет в открытом поле)";
inline constexpr T ComparePairs = "Пары, выбранные иначе";
inline constexpr T CompareRoots = "Корневые проблемы";
inline constexpr T CompareTabProblems = "Проблемы";
inline constexpr T CompareTabStructure = "Структура";
inline constexpr T CompareChanged = "Изменились класс или уровень";
inline constexpr T CompareNothing = "Отличий нет.";
// The open field comes first here, «здесь», and the other file second, «там». The class and level
// texts below put an arrow between their two values and so read as a change from before to after.
inline constexpr T ComparePairItem = "%1 и %2: здесь «%3», там «%4»";
inline constexpr T CompareRootGained = "%1. %2 — стала корневой";
// Gives the wording alone, while CompareRootGained puts a number before it. Numbers depend on the
// list a problem stands in, and the two fields may number the same problem differently.
inline constexpr T CompareRootLost = "«%1» — перестала быть корневой";
// Read with CompareAdded, the value before the arrow is the one in the other file and the value
// after it the one in the open field, the reverse of the order in ComparePairItem. A problem whose
// class and level both changed needs this text and CompareLevelChanged.
inline constexpr T CompareClassChanged = "%1. %2: класс «%3» → «%4»";
inline constexpr T CompareLevelChanged = "%1. %2: уровень %3 → %4";
inline constexpr T ComparePairsHint = "Щелчок по паре или Enter показывает её клетку в таблице зависимостей.";
} // namespace Text
