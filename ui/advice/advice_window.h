// The advice for the calculator's ship, beside the calculator ("Improve"):
// the best single change in words, the changes ranked by total change, each
// input's curve and what a target total takes. Choosing a change (Enter, a
// double-click) asks for it to be put into the calculator.
#pragma once

#include <QWidget>

#include <array>

#include "calc/advice/advice.h"
#include "calc/rules/ship.h"

class QLabel;
class QLineEdit;
class QTableView;

namespace shipmark::ui {

class AdviceModel;
class CurveChart;
class TAnnouncer;

class AdviceWindow : public QWidget {
    Q_OBJECT

public:
    explicit AdviceWindow(QWidget* parent = nullptr);

    // Advises on the ship (its texts in its separator), with the target typed.
    void showAdviceFor(const calc::ShipInputs& ship);
    const calc::advice::Advice& advice() const { return advice_; }

    AdviceModel* model() const { return model_; }
    QTableView* changes() const { return changes_; }
    QLabel* bestChange() const { return best_change_; }
    QLineEdit* target() const { return target_; }
    QLabel* targetAnswers() const { return target_answers_; }
    TAnnouncer* announcer() const { return announcer_; }

signals:
    // A change chosen: its ship, to be shown in the calculator.
    void shipChosen(const calc::ShipInputs& ship);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void choose(const QModelIndex& index);

    calc::ShipInputs ship_{'.'};
    calc::advice::Advice advice_;
    QLabel* best_change_;
    QTableView* changes_;
    AdviceModel* model_;
    QLineEdit* target_;
    QLabel* target_answers_;
    std::array<CurveChart*, calc::kEditCount + 1> curves_{};
    TAnnouncer* announcer_;
};

}  // namespace shipmark::ui
