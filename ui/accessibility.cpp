#include "ui/accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>

#include <algorithm>

#include "ui/components.h"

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

// The caliber list: named by what it stands for ("caliber"), whatever is
// picked; the pick is its value. (On Linux, Qt names a list by its current
// text.) Its one child is the open list, as with Qt's own.
class CaliberListAccessible : public QAccessibleWidget {
public:
    explicit CaliberListAccessible(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {
        addControllingSignal(QLatin1String("currentIndexChanged(int)"));
    }
    QComboBox* list() const { return static_cast<QComboBox*>(widget()); }
    QString text(QAccessible::Text t) const override {
        switch (t) {
            case QAccessible::Name: return list()->accessibleName();
            case QAccessible::Value: return list()->currentText();
            default: return QAccessibleWidget::text(t);
        }
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = list()->view()->isVisible();
        state.collapsed = !state.expanded;
        state.hasPopup = true;
        return state;
    }
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(list()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == list()->view() ? 0 : -1;
    }
    QStringList actionNames() const override { return QAccessibleWidget::actionNames() << showMenuAction(); }
    void doAction(const QString& name) override {
        if (name == showMenuAction())
            list()->showPopup();
        else
            QAccessibleWidget::doAction(name);
    }
};

// A panel read row by row, left to right in each, whatever order its
// children were made in: the Marks panel's headings, then the marks.
class ReadingOrderAccessible : public QAccessibleWidget {
public:
    explicit ReadingOrderAccessible(QGroupBox* panel) : QAccessibleWidget(panel, QAccessible::Grouping) {}
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? static_cast<QGroupBox*>(widget())->title() : QAccessibleWidget::text(t);
    }
    int childCount() const override { return static_cast<int>(ordered().size()); }
    QAccessibleInterface* child(int index) const override {
        const auto children = ordered();
        return index >= 0 && index < static_cast<int>(children.size())
                   ? QAccessible::queryAccessibleInterface(children[static_cast<std::size_t>(index)])
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto children = ordered();
        const auto at = std::find(children.begin(), children.end(), child ? child->object() : nullptr);
        return at == children.end() ? -1 : static_cast<int>(at - children.begin());
    }

private:
    std::vector<QObject*> ordered() const {
        std::vector<QWidget*> children;
        for (QObject* child : widget()->children())
            if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow()) children.push_back(w);
        std::stable_sort(children.begin(), children.end(), [](QWidget* a, QWidget* b) {
            return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
        });
        return {children.begin(), children.end()};
    }
};

// The window itself: a window to readers (Qt reports a plain top-level
// widget as a client area, a "filler").
class WindowAccessible : public QAccessibleWidget {
public:
    explicit WindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}
};

// The status object: its text is what it says.
class AnnouncerAccessible : public QAccessibleWidget {
public:
    explicit AnnouncerAccessible(TAnnouncer* announcer) : QAccessibleWidget(announcer, QAccessible::StatusBar) {}
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? static_cast<TAnnouncer*>(widget())->text() : QString();
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.focusable = false;
        return state;
    }
};

QAccessibleInterface* window_factory(const QString& class_name, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) return nullptr;
    if (class_name == QLatin1String("shipmark::ui::TImage")) return new DecorationAccessible(widget, QAccessible::Graphic);
    if (class_name == QLatin1String("shipmark::ui::TBevel")) return new DecorationAccessible(widget, QAccessible::Separator);
    if (class_name == QLatin1String("shipmark::ui::TComboBox")) return new CaliberListAccessible(static_cast<QComboBox*>(widget));
    if (class_name == QLatin1String("shipmark::ui::TGroupBox")) return new ReadingOrderAccessible(static_cast<QGroupBox*>(widget));
    if (class_name == QLatin1String("shipmark::ui::TForm1")) return new WindowAccessible(widget);
    if (class_name == QLatin1String("shipmark::ui::TAnnouncer")) return new AnnouncerAccessible(static_cast<TAnnouncer*>(widget));
    return nullptr;
}

}  // namespace

void install_window_accessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(window_factory);
        return true;
    }();
    (void)installed;
}

TAnnouncer::TAnnouncer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("announcer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 1, 1);  // drawn as nothing, but showing: readers hear what showing objects say
}

void TAnnouncer::announce(const QString& text) {
    text_ = text;
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

}  // namespace shipmark::ui
