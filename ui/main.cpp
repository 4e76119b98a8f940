// The calculator's window program: shipmark [FLEET.csv]
#include <QApplication>
#include <QCommandLineParser>
#include <QStyle>
#include <QStyleFactory>

#include "ui/desktop.h"
#include "ui/first_paint_probe.h"
#include "ui/fleet/fleet_path.h"
#include "ui/locale_separator.h"
#include "ui/main_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("shipmark"));  // where its settings go
    // One look on every desktop: the window's colours are its own. Most
    // desktops without a theme of their own start with this style already.
    if (QApplication::style()->name().compare("fusion", Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStyleFactory::create("Fusion"));
    // Task bars and docks match the window to the installed desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.shipmark"));

    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("Rates sailing ships; a fleet file opens beside the calculator."));
    options.addHelpOption();
    options.addPositionalArgument(QStringLiteral("fleet"), QStringLiteral("a CSV file of ships to open as the fleet"),
                                  QStringLiteral("[FLEET.csv]"));
    options.process(app);

    shipmark::ui::TForm1 Form1(shipmark::ui::locale_decimal_separator());
    shipmark::ui::FirstPaintProbe::install_if_asked(&Form1);
    shipmark::ui::Desktop desktop(Form1);
    Form1.show();
    // The name's own bytes, whatever their encoding: its text would name another file.
    if (!options.positionalArguments().isEmpty())
        desktop.openFleet(shipmark::ui::FleetPath::fromArguments(argc, argv, options.positionalArguments().first()));
    return app.exec();
}
