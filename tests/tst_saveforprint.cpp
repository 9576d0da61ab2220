#include "testsupport.h"

#include "analysis/cdot.h"
#include "common/qtext.h"
#include "common/strings.h"
#include "report/cp1251.h"
#include "report/printpage.h"
#include "report/report.h"
#include "report/reportbody.h"

#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QUrl>

#include <sys/stat.h>
#include <vector>

namespace {

const QByteArray PictureBytes = "\x89PNG picture of the last report";

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

const QStringList Problems{QStringLiteral("Бедность"), QStringLiteral("Café ☕ и <b>рост</b> цен")};
const std::vector<CDot> Dots{CDot(1, 2, 1)};

QByteArray ExpectedPage(const QString& pictureName)
{
    const std::vector<std::string> texts{Problems.at(0).toStdString(), Problems.at(1).toStdString()};
    return QByteArray::fromStdString(
        EncodeWindows1251(BuildPrintablePage(BuildReportBody(texts, Dots, pictureName.toStdString()))));
}

} // namespace

class TestSaveForPrint : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { m_graf.setWidget(m_client); }
    void init();
    void cleanup();

    void save_writesPageAndPictureBeside_data();
    void save_writesPageAndPictureBeside();
    void save_oddName_pictureSourceFindsThePicture_data();
    void save_oddName_pictureSourceFindsThePicture();
    void save_cancelled_writesNothing();
    void save_withoutPicture_writesNothingAndSaysWhy_data();
    void save_withoutPicture_writesNothingAndSaysWhy();
    void save_pageNotWritten_keepsEarlierPageAndPicture_data();
    void save_pageNotWritten_keepsEarlierPageAndPicture();
    void save_pictureNotWritten_savesNothingAndSaysWhy_data();
    void save_pictureNotWritten_savesNothingAndSaysWhy();
    void save_pictureOfAnotherPage_asksFirst_data();
    void save_pictureOfAnotherPage_asksFirst();
    void save_besideFilesThatAreNotItsPages_asksNothing();

private:
    // This run's temporary folder, as it was before the test.
    QString m_temp;
    QString m_saved;
    QMdiSubWindow m_graf;
    QWidget* m_client = new QWidget;
};

void TestSaveForPrint::init()
{
    m_temp = Desktop::instance().tempFolder();
    QVERIFY(!m_temp.isEmpty());
    QVERIFY(QDir(m_temp).removeRecursively());
    const QString temp = Desktop::instance().tempFolder();
    QCOMPARE(temp, m_temp);
    QVERIFY(Desktop::instance().writeFile(temp + "screenshot.png", PictureBytes));
    m_saved = qEnvironmentVariable("TMPDIR") + "/saved";
    QDir(m_saved).removeRecursively();
    QVERIFY(QDir().mkpath(m_saved + "/My.Reports"));
}

void TestSaveForPrint::cleanup()
{
    desktop().messages.clear();
    desktop().questions.clear();
    desktop().answers.clear();
    desktop().saveAnswers.clear();
    desktop().failWrite = nullptr;
    desktop().failReason = Desktop::WriteError::Failed;
    ::chmod(QFile::encodeName(QDir::tempPath() + "/snarlwise-" + QString::number(::getuid())).constData(), 0700);
    ::chmod(QFile::encodeName(m_temp).constData(), 0700);
}

void TestSaveForPrint::save_writesPageAndPictureBeside_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("overExisting");

    QTest::newRow("field.htm") << "field.htm" << "field_graf.png" << false;
    QTest::newRow("several dots") << "my.field.htm" << "my_graf.png" << false;
    QTest::newRow("short name, several dots") << "a.b.htm" << "a_graf.png" << false;
    QTest::newRow("no dot") << "field" << "_graf.png" << false;
    QTest::newRow("dotted folder") << "My.Reports/field.htm" << "My.Reports/field_graf.png" << false;
    QTest::newRow("over an earlier save") << "field.htm" << "field_graf.png" << true;
}

void TestSaveForPrint::save_writesPageAndPictureBeside()
{
    QFETCH(QString, page);
    QFETCH(QString, picture);
    QFETCH(bool, overExisting);
    if (overExisting) {
        WriteAll(m_saved + "/" + page, "earlier page");
        WriteAll(m_saved + "/" + picture, "earlier picture");
    }
    desktop().saveAnswers = {m_saved + "/" + page};

    OnSaveForPrint(*m_client, Problems, Dots);

    QCOMPARE(desktop().saveFilters, (QStringList{QStringLiteral("HTML Files (*.htm)"), QStringLiteral("All Files (*.*)")}));
    QCOMPARE(desktop().saveSuffix, QStringLiteral("htm"));
    QVERIFY(desktop().messages.isEmpty());
    QCOMPARE(ReadAll(m_saved + "/" + picture), PictureBytes);
    const QString pictureName = QFileInfo(picture).fileName();
    const QByteArray written = ReadAll(m_saved + "/" + page);
    QCOMPARE(written, ExpectedPage(pictureName));
    QVERIFY(written.startsWith("<!DOCTYPE html PUBLIC '-//W3C//DTD XHTML 1.0 Strict//EN' "));
    QVERIFY(written.contains("<body>\r\n<h2"));
    QVERIFY(written.contains("src ='" + pictureName.toUtf8() + "'"));
    QVERIFY(written.contains("2) Caf&#233; &#9749; \xE8 <b>\xF0\xEE\xF1\xF2</b> \xF6\xE5\xED<br>"));
    QVERIFY(written.endsWith("\" /></body></html>"));
}

void TestSaveForPrint::save_oddName_pictureSourceFindsThePicture_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("source");

    QTest::newRow("blank and hash") << "plain #2.htm" << "plain #2_graf.png" << "plain%20%232_graf.png";
    QTest::newRow("percent and question mark") << "100% план?.htm" << "100% план?_graf.png"
                                               << "100%25%20план%3F_graf.png";
    QTest::newRow("apostrophe") << "Отчёт O'Neil #1.htm" << "Отчёт O'Neil #1_graf.png"
                                << "Отчёт%20O%27Neil%20%231_graf.png";
    QTest::newRow("colon after a scheme-like start") << "v2:итог.htm" << "v2:итог_graf.png" << "v2%3Aитог_graf.png";
    QTest::newRow("quote, ampersand, angle bracket") << "a&lt;b\"c>.htm" << "a&lt;b\"c>_graf.png"
                                                     << "a%26lt;b%22c%3E_graf.png";
}

// The picture's file keeps the name; the page refers to it by a link that leads there.
void TestSaveForPrint::save_oddName_pictureSourceFindsThePicture()
{
    QFETCH(QString, page);
    QFETCH(QString, picture);
    QFETCH(QString, source);
    desktop().saveAnswers = {m_saved + "/" + page};

    OnSaveForPrint(*m_client, Problems, Dots);

    QVERIFY(desktop().messages.isEmpty());
    QCOMPARE(ReadAll(m_saved + "/" + picture), PictureBytes);
    const QString written = QString::fromStdString(DecodeWindows1251(ReadAll(m_saved + "/" + page).toStdString()));
    const QStringList sources{
        QRegularExpression(QStringLiteral("src ='([^']*)' onclick")).match(written).captured(1),
        QRegularExpression(QStringLiteral("src = '([^']*)'/>")).match(written).captured(1)};
    for (const QString& found : sources) {
        QCOMPARE(found, source);
        const QUrl link = QUrl::fromLocalFile(m_saved + "/" + page).resolved(QUrl(found));
        QCOMPARE(link.toLocalFile(), m_saved + "/" + picture);
    }
}

void TestSaveForPrint::save_cancelled_writesNothing()
{
    OnSaveForPrint(*m_client, Problems, Dots);

    QVERIFY(desktop().messages.isEmpty());
    QCOMPARE(QDir(m_saved).entryList(QDir::Files), QStringList());
}

void TestSaveForPrint::save_withoutPicture_writesNothingAndSaysWhy_data()
{
    QTest::addColumn<bool>("folderRefused");
    QTest::newRow("no picture of a report") << false;
    QTest::newRow("private folder open to others") << true;
}

// A page that shows no picture is no printable copy.
void TestSaveForPrint::save_withoutPicture_writesNothingAndSaysWhy()
{
    QFETCH(bool, folderRefused);
    const QString temp = Desktop::instance().tempFolder();
    if (folderRefused)
        QVERIFY(::chmod(QFile::encodeName(temp).constData(), 0755) == 0);
    else
        QVERIFY(QFile::remove(temp + "screenshot.png"));
    WriteAll(m_saved + "/field.htm", "earlier page");
    desktop().saveAnswers = {m_saved + "/field.htm"};

    OnSaveForPrint(*m_client, Problems, Dots);

    QCOMPARE(desktop().messages.size(), 1);
    const RecordingDesktop::Message& shown = desktop().messages.constFirst();
    const QString folder = temp.chopped(1);
    QCOMPARE(shown.text, folderRefused ? Q(Text::PrintTempFolderRefused)
                                             .arg(folder, QStringLiteral("её могут читать или менять другие пользователи"))
                                       : Q(Text::PrintPictureMissing));
    QCOMPARE(shown.icon, Desktop::Icon::Error);
    QCOMPARE(shown.owner.data(), &m_graf);
    QCOMPARE(ReadAll(m_saved + "/field.htm"), QByteArray("earlier page"));
    QCOMPARE(QDir(m_saved).entryList(QDir::Files), QStringList{"field.htm"});
}

void TestSaveForPrint::save_pageNotWritten_keepsEarlierPageAndPicture_data()
{
    QTest::addColumn<bool>("throughSeam");
    QTest::newRow("write refused") << true;
    // A folder stands where the page would go: the disk itself refuses it.
    QTest::newRow("a folder in the page's place") << false;
}

void TestSaveForPrint::save_pageNotWritten_keepsEarlierPageAndPicture()
{
    QFETCH(bool, throughSeam);
    const QString page = m_saved + "/field.htm";
    if (throughSeam)
        WriteAll(page, "earlier page");
    else
        QVERIFY(QDir().mkpath(page));
    WriteAll(m_saved + "/field_graf.png", "earlier picture");
    desktop().saveAnswers = {page};
    if (throughSeam)
        desktop().failWrite = [page](const QString& path) { return path == page; };

    OnSaveForPrint(*m_client, Problems, Dots);

    QCOMPARE(desktop().messages.size(), 1);
    const RecordingDesktop::Message& shown = desktop().messages.constFirst();
    QVERIFY2(shown.text.startsWith(Q(Text::PrintPageWriteFailed).arg(page)), qPrintable(shown.text));
    QCOMPARE(shown.caption, QStringLiteral("Ошибка"));
    QCOMPARE(shown.icon, Desktop::Icon::Error);
    QCOMPARE(shown.owner.data(), &m_graf);
    if (throughSeam)
        QCOMPARE(ReadAll(page), QByteArray("earlier page"));
    else
        QVERIFY(QFileInfo(page).isDir());
    QCOMPARE(ReadAll(m_saved + "/field_graf.png"), QByteArray("earlier picture"));
    const QStringList files = throughSeam ? QStringList{"field.htm", "field_graf.png"} : QStringList{"field_graf.png"};
    QCOMPARE(QDir(m_saved).entryList(QDir::Files | QDir::Hidden, QDir::Name), files);
}

void TestSaveForPrint::save_pictureNotWritten_savesNothingAndSaysWhy_data()
{
    QTest::addColumn<bool>("earlier");
    QTest::newRow("new copy") << false;
    QTest::newRow("over an earlier copy") << true;
}

// A disk without room for the picture: no page without its picture, no picture cut short.
void TestSaveForPrint::save_pictureNotWritten_savesNothingAndSaysWhy()
{
    QFETCH(bool, earlier);
    const QString page = m_saved + "/field.htm";
    const QString picture = m_saved + "/field_graf.png";
    if (earlier) {
        WriteAll(page, "earlier page");
        WriteAll(picture, "earlier picture");
    }
    desktop().saveAnswers = {page};
    desktop().failWrite = [picture](const QString& path) { return path == picture; };
    desktop().failReason = Desktop::WriteError::DiskFull;

    OnSaveForPrint(*m_client, Problems, Dots);

    QCOMPARE(desktop().messages.size(), 1);
    const RecordingDesktop::Message& shown = desktop().messages.constFirst();
    QCOMPARE(shown.text, Q(Text::PrintPictureWriteFailed).arg(picture, page) + "\nНа диске не хватает места.");
    QCOMPARE(shown.icon, Desktop::Icon::Error);
    QCOMPARE(shown.owner.data(), &m_graf);
    if (earlier) {
        QCOMPARE(ReadAll(page), QByteArray("earlier page"));
        QCOMPARE(ReadAll(picture), QByteArray("earlier picture"));
    }
    QCOMPARE(QDir(m_saved).entryList(QDir::Files | QDir::Hidden).size(), earlier ? 2 : 0);
}

void TestSaveForPrint::save_pictureOfAnotherPage_asksFirst_data()
{
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("replace");

    QTest::newRow("versions, kept") << "report.v1.htm" << "report.v2.htm" << "report_graf.png" << false;
    QTest::newRow("versions, replaced") << "report.v1.htm" << "report.v2.htm" << "report_graf.png" << true;
    QTest::newRow("htm and html, kept") << "a.htm" << "a.html" << "a_graf.png" << false;
    QTest::newRow("htm and html, replaced") << "a.html" << "a.htm" << "a_graf.png" << true;
}

void TestSaveForPrint::save_pictureOfAnotherPage_asksFirst()
{
    QFETCH(QString, other);
    QFETCH(QString, page);
    QFETCH(QString, picture);
    QFETCH(bool, replace);
    const QByteArray otherPage = ExpectedPage(picture);
    WriteAll(m_saved + "/" + other, otherPage);
    WriteAll(m_saved + "/" + picture, "the other page's picture");
    desktop().saveAnswers = {m_saved + "/" + page};
    desktop().answers = {replace ? Desktop::Answer::Yes : Desktop::Answer::No};

    OnSaveForPrint(*m_client, Problems, Dots);

    QCOMPARE(desktop().questions.size(), 1);
    const RecordingDesktop::Question& asked = desktop().questions.constFirst();
    QCOMPARE(asked.text, QStringLiteral("Рисунок «%1» уже показывает страница «%2». Заменить его рисунком этого графа? "
                                        "Тогда и страница «%2» покажет новый граф.\nЕсли ответить «Нет», ничего не "
                                        "будет сохранено.")
                             .arg(picture, other));
    QCOMPARE(asked.owner.data(), &m_graf);
    QVERIFY(!asked.withCancel);
    QCOMPARE(ReadAll(m_saved + "/" + other), otherPage);
    if (replace) {
        QVERIFY(desktop().messages.isEmpty());
        QCOMPARE(ReadAll(m_saved + "/" + page), ExpectedPage(picture));
        QCOMPARE(ReadAll(m_saved + "/" + picture), PictureBytes);
        return;
    }
    QCOMPARE(desktop().messages.size(), 1);
    const RecordingDesktop::Message& shown = desktop().messages.constFirst();
    QCOMPARE(shown.text, Q(Text::PrintCopyNotSaved).arg(page, other, picture));
    QCOMPARE(shown.icon, Desktop::Icon::Information);
    QCOMPARE(shown.owner.data(), &m_graf);
    QVERIFY(!QFileInfo::exists(m_saved + "/" + page));
    QCOMPARE(ReadAll(m_saved + "/" + picture), QByteArray("the other page's picture"));
}

// Files of the same name that show no such picture, and the page itself, are replaced as before.
void TestSaveForPrint::save_besideFilesThatAreNotItsPages_asksNothing()
{
    WriteAll(m_saved + "/field.htm", ExpectedPage("field_graf.png"));
    WriteAll(m_saved + "/field_graf.png", "earlier picture");
    WriteAll(m_saved + "/field.snarl", "{\"format\": 1}");
    WriteAll(m_saved + "/field.old.htm", ExpectedPage("other_graf.png"));
    desktop().saveAnswers = {m_saved + "/field.htm"};

    OnSaveForPrint(*m_client, Problems, Dots);

    QVERIFY(desktop().questions.isEmpty());
    QVERIFY(desktop().messages.isEmpty());
    QCOMPARE(ReadAll(m_saved + "/field_graf.png"), PictureBytes);
}

SNARLWISE_TEST_MAIN(TestSaveForPrint)

#include "tst_saveforprint.moc"
