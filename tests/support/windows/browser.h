#pragma once

#include <QJsonObject>
#include <QSize>
#include <QString>

// Debian's Chromium, which the tests run headless as a user's browser.
inline const QString ChromiumPath = QStringLiteral("/usr/bin/chromium");

// Opens a probe page of tests/data/browser with the argument after '#' (percent-encoded
// on the way) and returns the JSON object the probe writes into its <pre id="result">;
// an empty object when the browser did not finish or the probe wrote nothing readable.
QJsonObject runBrowserProbe(const QString& probe, const QString& argument);

// The page's document as the browser holds it once its scripts have run, opened
// alone (not in a probe's frame); empty when the browser did not finish.
QString browserDom(const QString& page);

// Saves what the browser shows of the page at the given size.
bool browserScreenshot(const QString& page, const QString& picture, QSize size);
