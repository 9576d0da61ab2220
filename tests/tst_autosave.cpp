/*
 * Checks that unsaved work outlives a crash: it is written aside after a pause in typing, offered
 * at the next start, and gone once saved, dropped or declined. A crash needs a process that really
 * dies, so the test executable starts itself again with --program; that copy types, waits for its
 * autosave, prints a word, then kills itself or stays up. Both processes meet in one state folder,
 * which init() removes before each test. Answers to dialogs go into the shared desktop() before
 * the step that asks, and what was asked or shown is read from it afterwards.
 */
#include "testsupport.h"

#include "app/fielddocument.h"
#include "common/qtext.h"
#include "common/strings.h"
#include "field/fieldfile.h"
#include "field/picks.h"
#include "samplefield.h"
#include "shell/tabarea.h"
#include "windows/dependtable.h"
#include "windows/problementer.h"

#include <QProcess>
#include <QSettings>

#include <csignal>

// This test runs a second program too: the test executable itself, started
// with --program, works as a user would and then dies or stays up.
namespace {

// The second text has a line break and a character outside the basic plane, so reading it back
// also checks line ends and surrogate pairs.
const QStringList WorkBeforeTheCrash = {QStringLiteral("Работа до сбоя"), QStringLiteral("Вторая\nстрока 😀")};

// Read from the environment at each call, so in the second program it follows the value main()
// sets there.
QString stateFolder()
{
    return qEnvironmentVariable("XDG_STATE_HOME") + QStringLiteral("/snarlwise");
}

// Bare names without the folder, sorted by name. A folder that does not exist gives an empty list
// too.
QStringList autosaveFiles()
{
    return QDir(stateFolder()).entryList({QStringLiteral("*.snarl")}, QDir::Files);
}

// A file that is missing or cannot be opened reads as empty, so a caller that compares bytes has
// to rule out empty first.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Waits until the autosave, parsed back, equals the field in the model. Existence alone would not
// do: after a further edit the file of the earlier state is still there.
bool autosaved(CMainFrame* frame, int timeout = 20000)
{
    const QString file = frame->Field().Autosave().FilePath();
    // qWaitFor runs the event loop between tries, so the program can go on working, and tests the
    // condition once before it waits at all.
    return QTest::qWaitFor(
        [&] {
            const CFieldFileResult read = ReadFieldFile(readBytes(file));
            return read.field && *read.field == frame->Model().Field();
        },
        timeout);
}

// The second program: types a field, waits for its autosave, says so, then
// dies at once ("crash") or runs until it is killed ("alive"). "named" saves
// the field under the path given first and goes on typing.
int RunSecondProgram(const QByteArray& mode, const QString& path)
{
    // The exit codes 3 and 4 tell a failed start from an autosave that did not come; either way
    // the word is not printed and startSecondProgram() returns false.
    CMainFrame* frame = startProgram();
    if (!frame)
        return 3;
    CProblemEnteR* entry = typeNewField(frame, WorkBeforeTheCrash);
    if (mode == "named") {
        desktop().saveAnswers = {path};
        QTest::keyClick(frame, Qt::Key_S, Qt::ControlModifier);
        // Typed after the save so that the field differs from its file again; without this there
        // would be no unsaved work to leave behind.
        typeText(entry->ProblemField(0), QStringLiteral(", после сохранения"));
    }
    if (!autosaved(frame))
        return 4;
    std::puts("autosaved");
    // Standard output is a pipe here and so is buffered. SIGKILL runs no exit handlers, so without
    // the flush the word would be lost and the waiting test would see a program that died
    // silently.
    std::fflush(stdout);
    if (mode != "alive")
        std::raise(SIGKILL);
    // Keeps the event loop running until the test kills the process.
    return QCoreApplication::exec();
}

// Starts the second program; returns once it has autosaved.
bool startSecondProgram(QProcess& process, const char* mode, const QString& path = QString())
{
    process.setProgram(QCoreApplication::applicationFilePath());
    // Order matters: main() reads the mode from argv[2], the state folder's parent from argv[3]
    // and the path from argv[4]. The folder is passed on because main() sets it only after its
    // TestEnvironment is made.
    process.setArguments({QStringLiteral("--program"), QString::fromLatin1(mode), qEnvironmentVariable("XDG_STATE_HOME"),
                          path});
    // Errors of the second program appear among the test's own, while its standard output stays
    // readable here.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start();
    QByteArray said;
    // Stops at the word or at the end of the process, so a second program that fails early does
    // not cost the whole two minutes.
    const bool ended = QTest::qWaitFor(
        [&] {
            // Collected over the calls, since a pipe may deliver the word in pieces.
            said += process.readAllStandardOutput();
            return said.contains("autosaved") || process.state() == QProcess::NotRunning;
        },
        120000);
    // Inside the wait the output is read before the state is tested, so text that arrives together
    // with the end of the process is picked up here.
    said += process.readAllStandardOutput();
    return ended && said.contains("autosaved");
}

bool crashSecondProgram(const char* mode, const QString& path = QString())
{
    QProcess process;
    if (!startSecondProgram(process, mode, path))
        return false;
    // The result is not used, because the process may have ended during the wait above. The exit
    // status decides: death by a signal is CrashExit, a normal return is not.
    process.waitForFinished(60000);
    return process.exitStatus() == QProcess::CrashExit;
}

} // namespace

class AutosaveTest : public QObject {
    Q_OBJECT
private slots:
    // An autosave left by an earlier test would be offered at the next start and upset the counts
    // of questions and files.
    void init() { QDir(stateFolder()).removeRecursively(); }

    // Runs after a failed check as well. The program is stopped first, so that what it asks while
    // closing is cleared with the rest.
    void cleanup()
    {
        stopProgram();
        desktop().questions.clear();
        desktop().answers.clear();
        desktop().messages.clear();
        desktop().saveAnswers.clear();
    }

    void autosave_afterAPause_goneAfterSaveAndCleanExit()
    {
        CMainFrame* frame = startProgram();
        CProblemEnteR* entry = typeNewField(frame, {QStringLiteral("Первая")});
        const QString file = frame->Field().Autosave().FilePath();
        // The slash makes this mean inside the folder; a neighbour whose name merely begins the
        // same would not pass.
        QVERIFY(file.startsWith(stateFolder() + QLatin1Char('/')));
        // Nothing yet while the user types.
        QVERIFY(!QFile::exists(file));
        QVERIFY(autosaved(frame));
        // In a folder of the user's own that nobody else may enter.
        QCOMPARE(QFile(stateFolder()).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        typeText(entry->ProblemField(0), QStringLiteral(" и вторая правка"));
        QVERIFY(autosaved(frame));

        desktop().saveAnswers = {QDir(qEnvironmentVariable("TMPDIR")).filePath(QStringLiteral("saved.snarl"))};
        QTest::keyClick(frame, Qt::Key_S, Qt::ControlModifier);
        // Waited for, since the removal need not be finished when the key click returns.
        QTRY_VERIFY(!QFile::exists(file));
        typeText(entry->ProblemField(0), QStringLiteral("!"));
        QVERIFY(autosaved(frame));

        // Closing and dropping the changes leaves nothing to restore.
        frame->close();
        // The question about unsaved changes. The count must still be one after the next start
        // below, which shows that no restoring was offered.
        QCOMPARE(desktop().questions.size(), 1);
        QVERIFY(!frame->isVisible());
        QVERIFY(!QFile::exists(file));
        QVERIFY(autosaveFiles().isEmpty());
        stopProgram();
        QVERIFY(startProgram());
        QCOMPARE(desktop().questions.size(), 1);
    }

    void crash_restoreOffered_yesBringsTheWorkBack()
    {
        QVERIFY(crashSecondProgram("crash"));
        QCOMPARE(autosaveFiles().size(), 1);
        // Set before the start because the question is asked while the program starts: it is
        // already recorded when startProgram() returns.
        desktop().answers = {Desktop::Answer::Yes};
        CMainFrame* frame = startProgram();
        QVERIFY(frame);
        QCOMPARE(desktop().questions.size(), 1);
        // A reference into the recorded list, used only before anything more is asked. The text is
        // checked by its start and its end, as the time between them differs from run to run.
        const RecordingDesktop::Question& question = desktop().questions.constFirst();
        QVERIFY2(question.text.startsWith(QStringLiteral("Snarlwise в прошлый раз закрылся, не сохранив изменения в поле "
                                                         "«Новое поле» (последняя запись: ")),
                 qPrintable(question.text));
        QVERIFY(question.text.endsWith(
            QStringLiteral("). Восстановить их?\nЕсли ответить «Нет», эти изменения будут удалены.")));
        QVERIFY(!question.withCancel);
        QCOMPARE(question.owner.data(), frame);

        QVERIFY(frame->m_pProblemEnter);
        QCOMPARE(frame->m_pProblemEnter->GetProblemCount(), 2);
        QCOMPARE(frame->m_pProblemEnter->ProblemField(1)->toPlainText(), WorkBeforeTheCrash.at(1));
        // Restored work counts as unsaved: the document is modified and the title carries the
        // star.
        QVERIFY(frame->Document().IsModified());
        QCOMPARE(frame->windowTitle(), QStringLiteral("Новое поле* — Snarlwise"));
        // The restored work lives in this program's own autosave; the old one is gone.
        QCOMPARE(autosaveFiles(), QStringList({QFileInfo(frame->Field().Autosave().FilePath()).fileName()}));
        // With no time to wait, the new autosave must already hold the work once the start is
        // over; otherwise a second crash could lose it.
        QVERIFY(autosaved(frame, 0));

        // Kept until the user decides; then nothing is offered again.
        frame->close();
        stopProgram();
        QVERIFY(startProgram());
        // Two in all: the offer to restore and the question on closing. The last start adds none.
        QCOMPARE(desktop().questions.size(), 2);
    }

    void crash_restoreDeclined_workRemoved()
    {
        QVERIFY(crashSecondProgram("crash"));
        desktop().answers = {Desktop::Answer::No};
        CMainFrame* frame = startProgram();
        QCOMPARE(desktop().questions.size(), 1);
        // Declining opens nothing: no window stands in the tab area and the document is
        // unmodified.
        QVERIFY(frame->TabArea()->subWindowList().isEmpty());
        QVERIFY(!frame->Document().IsModified());
        QVERIFY(autosaveFiles().isEmpty());
        stopProgram();
        QVERIFY(startProgram());
        QCOMPARE(desktop().questions.size(), 1);
    }

    void crash_ofASavedField_restoredUnderItsName()
    {
        const QString path = QDir(qEnvironmentVariable("TMPDIR")).filePath(QStringLiteral("named.snarl"));
        QVERIFY(crashSecondProgram("named", path));
        const QByteArray saved = readBytes(path);
        // Rules out a missing file, which would read as empty and make the later comparison with
        // it worthless.
        QVERIFY(!saved.isEmpty());
        desktop().answers = {Desktop::Answer::Yes};
        CMainFrame* frame = startProgram();
        QVERIFY(desktop().questions.constFirst().text.contains(QStringLiteral("«named.snarl»")));
        QCOMPARE(frame->windowTitle(), QStringLiteral("named.snarl* — Snarlwise"));
        QCOMPARE(frame->m_pProblemEnter->ProblemField(0)->toPlainText(), QStringLiteral("Работа до сбоя, после сохранения"));
        // The file itself is as the user last saved it, until they save again.
        QCOMPARE(readBytes(path), saved);
        QTest::keyClick(frame, Qt::Key_S, Qt::ControlModifier);
        // No answer for a save dialog was set, so the field must have kept its path through the
        // restoring for Ctrl+S to write here.
        QVERIFY(*ReadFieldFile(readBytes(path)).field == frame->Model().Field());
        QVERIFY(desktop().saveAnswers.isEmpty());
    }

    // Saved, three steps on the graph, all three undone: the field is as its
    // file holds it, so nothing is kept aside for a crash to offer.
    void undoneBackToTheSave_nothingKeptAside()
    {
        CMainFrame* frame = startProgram();
        QVERIFY(frame);
        CGraf* graf = fifteenProblemGraph(frame);
        QVERIFY(graf);
        desktop().saveAnswers = {QDir(qEnvironmentVariable("TMPDIR")).filePath(QStringLiteral("graph.snarl"))};
        QTest::keyClick(frame, Qt::Key_S, Qt::ControlModifier);
        const QString file = frame->Field().Autosave().FilePath();
        for (const QString& step : {Q(Text::GrafArrange), Q(Text::GrafArrangeLevels), Q(Text::GrafRestore)})
            chooseFromContextMenu(graf->Client(), QPoint(500, 300), step);
        QCOMPARE(frame->Document().UndoStack().undoText(), Q(Text::StepRestore));
        // The autosave must exist before the steps are undone, or its absence below would prove
        // nothing.
        QVERIFY(autosaved(frame));
        for (int step = 0; step < 3; ++step)
            QTest::keyClick(frame, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!frame->Document().IsModified());
        QCOMPARE(frame->windowTitle(), QStringLiteral("graph.snarl — Snarlwise"));
        QTRY_VERIFY(!QFile::exists(file));
        // After Flush the folder is looked at again, so a late write would show as a file that
        // came back.
        frame->Field().Autosave().Flush();
        QVERIFY(autosaveFiles().isEmpty());
        // One step again: kept aside as any change.
        chooseFromContextMenu(graf->Client(), QPoint(500, 300), Q(Text::GrafArrange));
        QVERIFY(autosaved(frame));
    }

    // The program takes 5 000 problems; their field, every pick set, is kept
    // aside as any other and can be read back for restoring.
    void largeField_autosavedWhole()
    {
        CMainFrame* frame = startProgram();
        QVERIFY(frame);
        const int n = 2500;
        std::vector<std::string> texts;
        for (const QString& problem : numberedProblems(n))
            texts.push_back(problem.toStdString());
        CProblemField field;
        field.problems = NumberedProblems(texts);
        field.table = CProblemField::Table{field.problems, CPicks(n), {}, {}, {}};
        // Fills the half below the diagonal: 2500 * 2499 / 2 = 3 123 750 picks.
        for (int row = 2; row <= n; ++row) {
            for (int column = 1; column < row; ++column)
                field.table->picks.Set(row, column, Pick::RowOnColumn);
        }
        frame->Model().Reset(std::move(field));
        frame->ShowField(false);
        CDependTable* table = frame->m_pDependTable;
        QVERIFY(table);
        // The field went straight into the model, so one pick is made in the table as the user
        // makes it.
        QVERIFY(pickCell(table, 3, 2, 2));
        QVERIFY(autosaved(frame));
        // A floor of 8 MiB for more than three million picks shows that the bulk of the field is
        // in the file.
        QVERIFY(QFileInfo(frame->Field().Autosave().FilePath()).size() > 8 * 1024 * 1024);
        QVERIFY(desktop().messages.isEmpty());
    }

    // An autosave that cannot be written says so, once.
    void autosaveNotWritten_saidOnce()
    {
        CMainFrame* frame = startProgram();
        CProblemEnteR* entry = typeNewField(frame, {QStringLiteral("Первая")});
        const QString file = frame->Field().Autosave().FilePath();
        // A folder where the file should go: the file cannot replace it.
        QVERIFY(QDir().mkpath(file));
        // The wait is long because the write, and so its failure, comes only after the pause in
        // typing.
        QTRY_COMPARE_WITH_TIMEOUT(desktop().messages.size(), 1, 20000);
        const RecordingDesktop::Message message = desktop().messages.constFirst();
        QCOMPARE(message.text, QStringLiteral("Копия несохранённых изменений не записана: файл «%1» не удалось записать.\n"
                                              "Если программа закроется со сбоем, восстановить их будет не из чего. "
                                              "Сохраните поле (Ctrl+S).")
                                   .arg(file));
        QCOMPARE(message.icon, Desktop::Icon::Error);
        typeText(entry->ProblemField(0), QStringLiteral(" и вторая"));
        // Forces a second failing write instead of waiting for the pause. Flush and the event loop
        // then give a second message the chance to arrive before the count.
        frame->Field().Autosave().WriteNow();
        frame->Field().Autosave().Flush();
        QCoreApplication::processEvents();
        QCOMPARE(desktop().messages.size(), 1);
    }

    // A state folder the program refuses: the first change says why.
    void stateFolderRefused_saidAtTheFirstChange()
    {
        QVERIFY(QDir().mkpath(stateFolder()));
        // The folder exists before the start with rights for other users, so the program meets it
        // instead of making its own.
        QVERIFY(QFile::setPermissions(stateFolder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                         QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                         QFileDevice::WriteOther | QFileDevice::ExeOther));
        CMainFrame* frame = startProgram();
        // The start itself is silent; the refusal is told once there is work that could be lost.
        QVERIFY(desktop().messages.isEmpty());
        typeNewField(frame, {QStringLiteral("Первая")});
        QTRY_COMPARE(desktop().messages.size(), 1);
        QCOMPARE(desktop().messages.constFirst().text,
                 QStringLiteral("Копия несохранённых изменений не записана: папка «%1» для неё не годится: её могут "
                                "читать или менять другие пользователи.\nЕсли программа закроется со сбоем, "
                                "восстановить их будет не из чего. Сохраните поле (Ctrl+S).")
                     .arg(stateFolder()));
        typeText(frame->m_pProblemEnter->ProblemField(0), QStringLiteral(" и вторая"));
        QCoreApplication::processEvents();
        QCOMPARE(desktop().messages.size(), 1);
    }

    // The work of a crashed program that cannot be read back: the next start
    // says so and where the damaged copy lies, once.
    void brokenAutosave_saidAndKeptAside()
    {
        QVERIFY(crashSecondProgram("crash"));
        const QStringList files = autosaveFiles();
        QCOMPARE(files.size(), 1);
        const QString file = stateFolder() + QLatin1Char('/') + files.constFirst();
        const QByteArray whole = readBytes(file);
        // Half of the bytes keeps the beginning of a real file, so the reader reports a file that
        // breaks off.
        const QByteArray cut = whole.left(whole.size() / 2);
        {
            // The inner scope closes the file, which writes out its buffer before the program
            // starts and reads it.
            QFile truncated(file);
            QVERIFY(truncated.open(QIODevice::WriteOnly | QIODevice::Truncate));
            truncated.write(cut);
        }
        CMainFrame* frame = startProgram();
        QVERIFY(frame);
        QVERIFY(desktop().questions.isEmpty());
        QCOMPARE(desktop().messages.size(), 1);
        const QString text = desktop().messages.constFirst().text;
        const QString start = QStringLiteral("Snarlwise в прошлый раз закрылся, не сохранив изменения в поле «Новое поле» "
                                             "(последняя запись: ");
        const QString middle = QStringLiteral("), но восстановить их не удалось: Файл обрывается: похоже, он записан не "
                                              "до конца.\nПовреждённая копия сохранена в файле «");
        QVERIFY2(text.startsWith(start) && text.contains(middle) && text.endsWith(QStringLiteral("».")), qPrintable(text));
        // The path is what stands between the middle part and the closing quote and full stop, the
        // two characters chopped off.
        const QString kept = text.mid(text.indexOf(middle) + middle.size()).chopped(2);
        QCOMPARE(readBytes(kept), cut);
        // The damaged copy lies under another name, so the next start does not come upon it again
        // as work to restore.
        QVERIFY(!QFile::exists(file));
        QCOMPARE(desktop().messages.constFirst().owner.data(), frame);

        // Told once: the next start neither says it again nor offers anything.
        stopProgram();
        desktop().messages.clear();
        QVERIFY(startProgram());
        QVERIFY(desktop().messages.isEmpty());
        QVERIFY(desktop().questions.isEmpty());
        QCOMPARE(readBytes(kept), cut);
    }

    void runningProgram_autosaveNeitherOfferedNorOverwritten()
    {
        // If a check fails early, the destructor of QProcess kills the second program, so it does
        // not outlive the test.
        QProcess other;
        QVERIFY(startSecondProgram(other, "alive"));
        const QStringList othersFiles = autosaveFiles();
        QCOMPARE(othersFiles.size(), 1);
        const QString othersFile = stateFolder() + QLatin1Char('/') + othersFiles.constFirst();
        const QByteArray othersBytes = readBytes(othersFile);

        CMainFrame* frame = startProgram();
        QVERIFY(desktop().questions.isEmpty());
        typeNewField(frame, {QStringLiteral("Работа этой программы")});
        QVERIFY(autosaved(frame));
        // One file for each running program; sharing one would let them overwrite each other's
        // work.
        QCOMPARE(autosaveFiles().size(), 2);
        QCOMPARE(readBytes(othersFile), othersBytes);
        // This program's own work is dropped on closing; the other's stays.
        stopProgram();
        QCOMPARE(autosaveFiles(), othersFiles);

        // Once the other program dies, its work is offered.
        other.kill();
        // The process must be gone before the next start, since the autosave of a running program
        // is not offered.
        QVERIFY(other.waitForFinished(60000));
        // Drops what closing this program may have asked, so that the count below is of the offer
        // alone.
        desktop().questions.clear();
        QVERIFY(startProgram());
        QCOMPARE(desktop().questions.size(), 1);
        QVERIFY(desktop().questions.constFirst().text.contains(QStringLiteral("Восстановить")));
    }
};

// One executable in two roles: with --program, a mode and a folder it is the program that crashes,
// otherwise it is the test.
int main(int argc, char** argv)
{
    TestEnvironment environment;
    if (argc >= 4 && qstrcmp(argv[1], "--program") == 0) {
        // The second program keeps its autosave where the first looks for it.
        qputenv("XDG_STATE_HOME", argv[3]);
        CKnotframeApp app(argc, argv);
        return RunSecondProgram(argv[2], argc >= 5 ? QString::fromLocal8Bit(argv[4]) : QString());
    }
    CKnotframeApp app(argc, argv);
    QTEST_DISABLE_KEYPAD_NAVIGATION
    AutosaveTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_autosave.moc"
