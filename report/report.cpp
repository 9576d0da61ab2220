#include "report/report.h"

bool OnReport(QWidget&, const QRect&, const QStringList&, const std::vector<CDot>&)
{
    return false;
}

void OnSaveForPrint(QWidget&, const QStringList&, const std::vector<CDot>&)
{
}
