#include "decoration_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "components.h"

namespace shipmark::ui {

namespace {

// A decoration as assistive technology sees it: nameless and not showing, so
// that readers skip it (the same as hiding an element from them on a page).
class DecorationAccessible : public QAccessibleWidget {
public:
    DecorationAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = true;
        state.focusable = false;
        return state;
    }
    QString text(QAccessible::Text) const override { return {}; }
};

QAccessibleInterface* decoration_factory(const QString& class_name, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) return nullptr;
    if (class_name == QLatin1String("shipmark::ui::TImage")) return new DecorationAccessible(widget, QAccessible::Graphic);
    if (class_name == QLatin1String("shipmark::ui::TBevel")) return new DecorationAccessible(widget, QAccessible::Separator);
    return nullptr;
}

}  // namespace

void hide_decorations_from_screen_readers() {
    static const bool installed = [] {
        QAccessible::installFactory(decoration_factory);
        return true;
    }();
    (void)installed;
}

}  // namespace shipmark::ui
