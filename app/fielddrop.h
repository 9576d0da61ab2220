#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Opens a problem field file dropped anywhere on the main window, over a
// text field too, which would otherwise take the file's name as text.
class CFieldDrop : public QObject {
    Q_OBJECT
public:
    CFieldDrop(QWidget& window, std::function<void(const QString&)> open);
    ~CFieldDrop() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_window;
    std::function<void(const QString&)> m_open;
};
