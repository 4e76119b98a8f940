// Prints the window's components and where they stand, relative to the
// window's client area, as JSON: {"Image1": [0, 0, 303, 333], ...}. The web
// page's tests compare their layout with it.
#include <QApplication>
#include <QWidget>

#include <cstdio>

#include "ui/main_window.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    shipmark::ui::TForm1 form('.');
    form.show();
    std::printf("{");
    const char* separator = "";
    for (QWidget* component : form.components()) {
        const QRect r(component->mapTo(&form, QPoint(0, 0)), component->size());
        std::printf("%s\"%s\": [%d, %d, %d, %d]", separator, component->objectName().toUtf8().constData(), r.x(), r.y(),
                    r.width(), r.height());
        separator = ", ";
    }
    std::printf("}\n");
    return std::fflush(stdout) == 0 ? 0 : 1;
}
