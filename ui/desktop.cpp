#include "ui/desktop.h"

#include "ui/advice/advice_window.h"
#include "ui/fleet/fleet_window.h"
#include "ui/help/help_window.h"
#include "ui/main_window.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

#include <algorithm>

namespace shipmark::ui {

Desktop::Desktop(TForm1& calculator) : calculator_(calculator) {
    connect(&calculator_, &TForm1::openFleetRequested, this, [this] { fleet().openDialog(); });
    connect(&calculator_, &TForm1::addToFleetRequested, this, &Desktop::addToFleet);
    connect(&calculator_, &TForm1::fleetFileDropped, this,
            [this](const QString&, const QByteArray& native) { openFleet(FleetPath::fromNative(native)); });
    connect(&calculator_, &TForm1::improveRequested, this, [this] { advice(); });
    connect(&calculator_, &TForm1::helpRequested, this, [this] { help(); });
    connect(&calculator_, &TForm1::rulesRan, this, [this] {
        if (advice_ && advice_->isVisible()) advice_->showAdviceFor(calculator_.shownShip());
    });
}

HelpWindow& Desktop::help(int tab) {
    if (!help_) help_ = std::make_unique<HelpWindow>();
    std::vector<QWidget*> windows{&calculator_};
    if (fleet_) windows.push_back(fleet_.get());
    if (advice_) windows.push_back(advice_.get());
    help_->listShortcuts(windows);
    help_->showTab(tab);
    help_->show();
    help_->raise();
    help_->activateWindow();
    return *help_;
}

AdviceWindow& Desktop::advice() {
    if (!advice_) {
        advice_ = std::make_unique<AdviceWindow>();
        // Beside the calculator, on its other side from the fleet view where the screen has room.
        const QRect calculator = calculator_.frameGeometry();
        if (QScreen* screen = calculator_.screen()) {
            const QRect room = screen->availableGeometry();
            QPoint at(calculator.right() + 8, calculator.top());
            if (at.x() + advice_->width() > room.right()) at.setX(std::max(room.left(), calculator.left() - 8 - advice_->width()));
            at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() - advice_->height())));
            advice_->move(at);
            advice_->resize(std::min(advice_->width(), room.width()), std::min(advice_->height(), room.height()));
        }
        connect(advice_.get(), &AdviceWindow::shipChosen, this, [this](const calc::ShipInputs& ship) {
            calculator_.showShip(ship.view());
        });
    }
    advice_->showAdviceFor(calculator_.currentShip());
    advice_->show();
    advice_->raise();
    advice_->activateWindow();
    return *advice_;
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
        // And the advice on the calculator's ship, in the Ships menu.
        auto* improve = new QAction(QObject::tr("&Improve the calculator's ship\u2026"), fleet_.get());
        improve->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
        fleet_->addAction(improve);
        for (QAction* menu : fleet_->menuBar()->actions())
            if (menu->menu() && menu->text() == QObject::tr("S&hips")) menu->menu()->addActions({add, improve});
        connect(improve, &QAction::triggered, this, [this] { advice(); });
        // Help, as in the calculator (F1).
        QMenu* help_menu = fleet_->menuBar()->addMenu(QObject::tr("&Help"));
        QAction* keys = help_menu->addAction(QObject::tr("&Keyboard shortcuts, inputs and marks"), this, [this] { help(0); });
        keys->setShortcuts(QKeySequence::HelpContents);
        help_menu->addAction(QObject::tr("&About ship mark calculator"), this, [this] { help(2); });
    }
    fleet_->show();
    fleet_->raise();
    return *fleet_;
}

void Desktop::openFleet(const FleetPath& path) { fleet().openFile(path); }

void Desktop::addToFleet() {
    // The ship as the calculator shows it, its pending exit rule run first,
    // in the calculator's separator.
    fleet().addShip(calculator_.currentShip());
}

}  // namespace shipmark::ui
