#include "ui/desktop.h"

#include "ui/fleet/fleet_window.h"
#include "ui/main_window.h"

#include <QAction>
#include <QScreen>

#include <algorithm>

namespace shipmark::ui {

Desktop::Desktop(TForm1& calculator) : calculator_(calculator) {
    connect(&calculator_, &TForm1::openFleetRequested, this, [this] { fleet().openDialog(); });
    connect(&calculator_, &TForm1::addToFleetRequested, this, &Desktop::addToFleet);
    connect(&calculator_, &TForm1::fleetFileDropped, this, &Desktop::openFleet);
}

Desktop::~Desktop() = default;

FleetWindow& Desktop::fleet() {
    if (!fleet_) {
        fleet_ = std::make_unique<FleetWindow>();
        // Beside the calculator where the screen has room, so neither hides the other.
        const QRect calculator = calculator_.frameGeometry();
        if (QScreen* screen = calculator_.screen()) {
            const QRect room = screen->availableGeometry();
            const QPoint beside(calculator.right() + 8, calculator.top());
            if (beside.x() + 400 <= room.right()) {
                fleet_->move(beside);
                fleet_->resize(std::min(fleet_->width(), room.right() - beside.x()),
                               std::min(fleet_->height(), room.bottom() - beside.y()));
            }
        }
        connect(fleet_.get(), &FleetWindow::openShipRequested, this, [this](const calc::ShipInputs& ship) {
            calculator_.showShip(ship.view());
            calculator_.raise();
            calculator_.activateWindow();
        });
        // Add to fleet from the fleet view too.
        auto* add = new QAction(QObject::tr("Add the calculator's ship"), fleet_.get());
        add->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
        fleet_->addAction(add);
        connect(add, &QAction::triggered, this, &Desktop::addToFleet);
    }
    fleet_->show();
    fleet_->raise();
    return *fleet_;
}

void Desktop::openFleet(const QString& path) { fleet().openFile(path); }

void Desktop::addToFleet() {
    // The ship as the calculator shows it, its pending exit rule run first,
    // in the calculator's separator.
    fleet().addShip(calculator_.currentShip());
}

}  // namespace shipmark::ui
