/*
 * Runs a headless Chromium once per call and brings back what a page produced: a probe's JSON, the
 * final document or a picture. The public functions differ in their arguments and in how they read
 * the result, while RunChromium handles the process and its time limit. Virtual time lets page
 * timers run without waiting for them in real time.
 */
#include "browser.h"

#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

namespace {

// Headless and quiet: a fresh profile, nothing fetched from the network behind the page's back.
bool RunChromium(const QStringList& arguments, QByteArray* output)
{
    // Declared before the process, so it is destroyed after it and the folder outlives the browser
    // using it.
    QTemporaryDir profile;
    QProcess browser;
    browser.start(ChromiumPath, QStringList{"--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
                                            "--no-first-run", "--disable-background-networking",
                                            "--disable-component-update", "--disable-sync",
                                            "--user-data-dir=" + profile.path()}
                                    + arguments);
    if (!browser.waitForFinished(120000)) {
        browser.kill();
        // Waits for the killed process to be gone before its object and profile folder are
        // destroyed.
        browser.waitForFinished();
        return false;
    }
    if (output)
        *output = browser.readAllStandardOutput();
    // True means the browser did not crash; the exit code plays no part.
    return browser.exitStatus() == QProcess::NormalExit;
}

} // namespace

QJsonObject runBrowserProbe(const QString& probe, const QString& argument)
{
    const QString probePage = qEnvironmentVariable("SNARLWISE_TEST_DATA") + "/browser/" + probe;
    // The '#' is added after the path is encoded, and the argument is encoded on its own, so a '#'
    // or '%' inside either cannot be taken for part of the address.
    const QString url = QUrl::fromLocalFile(probePage).toString(QUrl::FullyEncoded) + "#"
                        + QString::fromLatin1(QUrl::toPercentEncoding(argument));
    QByteArray dom;
    if (!RunChromium({"--allow-file-access-from-files", "--virtual-time-budget=10000", "--dump-dom", url}, &dom))
        return {};
    // The lazy match stops at the first closing tag, and the option lets the JSON span several
    // lines. Without a match the text is empty, and so is the returned object.
    static const QRegularExpression result(QStringLiteral("<pre id=\"result\">(.*?)</pre>"),
                                           QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch found = result.match(QString::fromUtf8(dom));
    // The text of the <pre> as the browser serialises it.
    QString json = found.captured(1);
    json.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&nbsp;", "\u00A0");
    // Ampersands come last: a literal "&lt;" in the JSON arrives as "&amp;lt;", and decoding the
    // ampersand first would turn it into "<".
    json.replace("&amp;", "&");
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

QString browserDom(const QString& page)
{
    QByteArray dom;
    const QString url = QUrl::fromLocalFile(page).toString(QUrl::FullyEncoded);
    if (!RunChromium({"--virtual-time-budget=5000", "--dump-dom", url}, &dom))
        return {};
    return QString::fromUtf8(dom);
}

bool browserScreenshot(const QString& page, const QString& picture, QSize size)
{
    return RunChromium({"--hide-scrollbars", "--virtual-time-budget=5000",
                        QStringLiteral("--window-size=%1,%2").arg(size.width()).arg(size.height()),
                        "--screenshot=" + picture, QUrl::fromLocalFile(page).toString(QUrl::FullyEncoded)},
                       nullptr)
        && QFile::exists(picture);
}
