// The calculator's window program.
#include <QApplication>
#include <QIcon>
#include <QStyleFactory>

#include "Unit1.h"
#include "number_text.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // One look on every desktop: the window's colours are its own.
    app.setStyle(QStyleFactory::create("Fusion"));
    app.setWindowIcon(QIcon(":/shipmark/icon32.png"));
    calc::read_decimal_separator();
    shipmark::ui::TForm1 Form1;
    Form1.show();
    return app.exec();
}
