#include "app/aboutdlg.h"

#include "common/qtext.h"
#include "common/strings.h"
#include "common/version.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace {
// Dialog units of the 8-point dialog font, in pixels.
constexpr int dluX(int units) { return units * 3 / 2; }
constexpr int dluY(int units) { return units * 13 / 8; }
} // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(Q(Text::AboutCaption));
    setModal(true);
    setFixedSize(dluX(170), dluY(77));

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("icon"));
    icon->setPixmap(QIcon(QStringLiteral(":/icons/snarlwise-32.png")).pixmap(32, 32));
    icon->setGeometry(dluX(14), dluY(14), dluX(20), dluY(20));

    auto* version = new QLabel(Q(Text::AboutVersion).arg(Q(kSnarlwiseVersion)), this);
    version->setObjectName(QStringLiteral("version"));
    version->setGeometry(dluX(42), dluY(14), dluX(114), dluY(8) + 4);

    auto* second = new QLabel(Q(Text::AboutSecondLine), this);
    second->setObjectName(QStringLiteral("secondLine"));
    second->setGeometry(dluX(42), dluY(26), dluX(114), dluY(8) + 4);

    auto* ok = new QPushButton(Q(Text::AboutOk), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setGeometry(dluX(113), dluY(56), dluX(50), dluY(14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}
