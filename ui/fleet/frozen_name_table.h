// The fleet's table view: a table whose first column, the ships' names,
// stays in sight while the others scroll sideways (a second view over the
// same model and selection, laid over the first column), and whose columns
// can be hidden and shown again from the heading's context menu.
#pragma once

#include <QTableView>

namespace shipmark::ui {

class FrozenNameTable : public QTableView {
    Q_OBJECT

public:
    explicit FrozenNameTable(QWidget* parent = nullptr);
    // The frozen column shares the model, the selection and its behaviour
    // (set those first), and the delegate.
    void setModel(QAbstractItemModel* model) override;
    QTableView* frozenColumn() const { return frozen_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void updateGeometries() override;

private:
    void placeFrozenColumn();
    void showOnlyTheFirstColumn();

    QTableView* frozen_;
};

}  // namespace shipmark::ui
