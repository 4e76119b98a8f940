// The calculator's window program.
#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

#include "first_paint_probe.h"
#include "locale_separator.h"
#include "main_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // One look on every desktop: the window's colours are its own. Most
    // desktops without a theme of their own start with this style already.
    if (QApplication::style()->name().compare("fusion", Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStyleFactory::create("Fusion"));
    // Task bars and docks match the window to the installed desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.shipmark"));
    shipmark::ui::TForm1 Form1(shipmark::ui::locale_decimal_separator());
    shipmark::ui::FirstPaintProbe::install_if_asked(&Form1);
    Form1.show();
    return app.exec();
}
