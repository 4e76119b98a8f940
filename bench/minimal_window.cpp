// The yardstick of the startup benchmark: a minimal Qt 6 program that opens
// one empty window of the calculator's size.
#include <QApplication>
#include <QWidget>

#include "ui/first_paint_probe.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(303, 333);
    shipmark::ui::FirstPaintProbe::install_if_asked(&window);
    window.show();
    return app.exec();
}
