// The second yardstick of the startup benchmark: a plain Qt 6 window with the
// calculator's 39 components, of Qt's own kinds, at the same places, with
// the same captions and items, in Qt's default look (no picture, no colours,
// no fonts of its own). Against it the benchmark shows what the program
// itself adds to starting up.
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "calc/rules/cells.h"
#include "ui/first_paint_probe.h"
#include "form/form_layout.h"

int main(int argc, char** argv) {
    using namespace shipmark::form;
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(kForm.client_width, kForm.client_height);
    QWidget* group = nullptr;
    for (const ComponentRow& row : kComponents) {
        QWidget* parent = row.in_group ? group : &window;
        QWidget* widget = nullptr;
        const QString caption = QString::fromUtf8(start_caption(row).data(), static_cast<qsizetype>(start_caption(row).size()));
        switch (row.kind) {
            case Kind::Label: widget = new QLabel(caption, parent); break;
            case Kind::Edit: widget = new QLineEdit(parent); break;
            case Kind::ComboBox: {
                auto* list = new QComboBox(parent);
                for (const auto& item : calc::kCaliberItems) list->addItem(QString::fromUtf8(item.text.data(), 2));
                widget = list;
                break;
            }
            case Kind::Button: widget = new QPushButton(caption, parent); break;
            case Kind::GroupBox: widget = group = new QGroupBox(caption, parent); break;
            case Kind::Image:
            case Kind::Bevel: widget = new QWidget(parent); break;
        }
        widget->setGeometry(row.left, row.top, row.width, row.height);
    }
    shipmark::ui::FirstPaintProbe::install_if_asked(&window);
    window.show();
    return app.exec();
}
