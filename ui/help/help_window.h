// Help at hand (F1 in either window): the keyboard shortcuts of the windows
// open, what each input and mark means (the words the tips and the tool's
// help say), and About with the version.
#pragma once

#include <QWidget>

#include <vector>

class QTabWidget;
class QTableWidget;

namespace shipmark::ui {

class HelpWindow : public QWidget {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Lists the shortcuts of these windows' actions (their menus' too), each
    // under its window's title.
    void listShortcuts(const std::vector<QWidget*>& windows);
    // Shows the tab: 0 the shortcuts, 1 the inputs and marks, 2 About.
    void showTab(int tab);

    QTableWidget* shortcuts() const { return shortcuts_; }
    QString inputsAndMarks() const;
    QString about() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTabWidget* tabs_;
    QTableWidget* shortcuts_;
    QWidget* inputs_;
    QWidget* about_;
};

}  // namespace shipmark::ui
