// The desktop program's two windows and how they meet: the calculator and,
// once asked for, the fleet view. Ships go from the calculator into the
// fleet ("Add to fleet") and from the fleet into the calculator (a row
// opened); files dropped on either, or named on the command line, open as
// the fleet. The advice view follows the calculator, and a change chosen
// there goes into it as an opened ship does.
#pragma once

#include <QObject>
#include <QString>

#include <memory>

#include "ui/fleet/fleet_path.h"

namespace shipmark::ui {

class AdviceWindow;
class HelpWindow;
class FleetWindow;
class TForm1;

class Desktop : public QObject {
    Q_OBJECT

public:
    explicit Desktop(TForm1& calculator);
    ~Desktop() override;

    // The fleet view, made and shown the first time it is asked for.
    FleetWindow& fleet();
    bool hasFleet() const { return fleet_ != nullptr; }
    // The advice view ("Improve"), made and shown the first time it is
    // asked for; it follows the calculator's ship from then on.
    AdviceWindow& advice();
    bool hasAdvice() const { return advice_ != nullptr; }
    // Help, on the tab given (HelpWindow::showTab), its shortcuts those of the windows open.
    HelpWindow& help(int tab = 0);
    void openFleet(const FleetPath& path);

private:
    void addToFleet();

    TForm1& calculator_;
    std::unique_ptr<FleetWindow> fleet_;
    std::unique_ptr<AdviceWindow> advice_;
    std::unique_ptr<HelpWindow> help_;
};

}  // namespace shipmark::ui
