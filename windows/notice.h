#pragma once

#include <QLabel>

// A word over a work window's lower left corner that what it shows is older
// than the field; hidden while it is not.
class CNotice : public QLabel {
    Q_OBJECT
public:
    CNotice(const QString& text, QWidget* parent);
    // Made when first needed (then told the text, which may change), so that a window that never is older than
    // the field holds exactly what it always held.
    static void Update(CNotice*& notice, const QString& text, QWidget* parent, bool shown);
    static bool IsShown(const CNotice* notice) { return notice && !notice->isHidden(); }
    void SetShown(bool shown);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Place();
};
