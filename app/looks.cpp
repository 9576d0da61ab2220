#include "app/looks.h"

#include <QApplication>
#include <QMainWindow>
#include <QStyleFactory>

void ApplyLook(QMainWindow& frame, int)
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    frame.update();
}
