#pragma once

#include <QString>

// <base>/snarlwise-<uid>/, made 0700 and refused when it is a link, not a
// folder, someone else's or open to others: the shared /tmp is not private.
class PrivateFolder {
public:
    explicit PrivateFolder(const QString& base);
    // <base>/<name>/ with the same checks.
    PrivateFolder(const QString& base, const QString& name);
    // Ends in '/'; empty when refused.
    QString path() const { return m_path; }

private:
    QString m_path;
};
