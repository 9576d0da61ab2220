#pragma once

#include <QString>

// The picture stored beside a printable page, under the name that the page's
// file name gives it (PictureCopyName). Pages whose names differ only after
// their first "." share that name, so one page's picture can be another's.
class CPictureCopy {
public:
    // page: the printable page's full path.
    explicit CPictureCopy(const QString& page);

    const QString& Name() const { return m_name; }
    const QString& Path() const { return m_path; }
    // The file name of another page beside this one that shows the picture;
    // empty when the picture is not there or no other page shows it.
    QString OtherPageShowingIt() const;

private:
    QString m_page;
    QString m_name;
    QString m_path;
};
