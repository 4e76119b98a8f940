#include "ui/main_window.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QFile>
#include <QFocusEvent>
#include <QMoveEvent>
#include <QIcon>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include <exception>
#include <stdexcept>

#include "calc/arith/errors.h"
#include "calc/rules/tab_order.h"
#include "calc/text/decimal_separator.h"
#include "form/component_tip.h"
#include "formats/rating_csv.h"
#include "ui/fixed_size_hints.h"
#include "ui/fleet/fleet_path.h"
#include "ui/frame_fitting.h"
#include "ui/jpeg_image.h"
#include "ui/locale_separator.h"
#include "ui/window_placement.h"

// The pictures are built into the library; a static library needs them
// registered explicitly.
static void register_pictures() { Q_INIT_RESOURCE(resources); }

namespace shipmark::ui {

using namespace form;

namespace {

// "MS Sans Serif" maps to this sans font, which the set-up installs.
constexpr const char* kFontFamily = "Liberation Sans";

QColor color(Rgb c) { return QColor(c.r, c.g, c.b); }

QFont pixel_font(int pixels, bool bold = false) {
    QFont font(kFontFamily);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QString qstring(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The background picture at a scale, decoded from the embedded baseline JPEG.
QImage background_picture(int scale) {
    QFile file(scale == 1 ? QStringLiteral(":/shipmark/background.jpg")
                          : QStringLiteral(":/shipmark/background@%1x.jpg").arg(scale));
    return file.open(QIODevice::ReadOnly) ? decode_jpeg(file.readAll()) : QImage();
}

// The window's icon for title bars and task bars; docks and menus take the
// larger sizes from the installed desktop icons (decoding a 256-pixel one
// here would cost the start some milliseconds).
QIcon window_icon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64}) icon.addFile(QStringLiteral(":/shipmark/icon%1.png").arg(size), QSize(size, size));
    return icon;
}

std::string bytes(const QString& text) { return text.toUtf8().toStdString(); }

// Colours and fonts of a look (form_layout.h); a font is set only where it
// differs from the one the component inherits (the window's, or the Marks
// group's 10 point one).
void apply_look(QWidget* widget, Look look, bool in_group) {
    const LookStyle style = style_of(look);
    const int inherited = in_group ? kForm.group_font_pixels : kForm.font_pixels;
    if (style.font_pixels != inherited || style.bold) widget->setFont(pixel_font(style.font_pixels, style.bold));
    QPalette palette = widget->palette();
    if (style.text)
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) palette.setColor(role, color(*style.text));
    if (style.background) {
        for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) palette.setColor(role, color(*style.background));
        widget->setAutoFillBackground(!style.sunken_border);  // edits and the list paint their own
    }
    if (look == Look::Line) {
        palette.setColor(QPalette::Dark, QColor(128, 128, 128));
        palette.setColor(QPalette::Light, color(kWhite));
    }
    if (look == Look::List) {
        // The open list in the same colours; the highlighted item inverted.
        QPalette open = palette;
        open.setColor(QPalette::Highlight, color(kWhite));
        open.setColor(QPalette::HighlightedText, color(kNavy));
        static_cast<QComboBox*>(widget)->view()->setPalette(open);
    }
    widget->setPalette(palette);
}

void show_message_box(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace

TForm1::TForm1(char decimal_separator, QWidget* parent) : QWidget(parent), error_box_(show_message_box) {
    set_decimal_separator(decimal_separator);
    register_pictures();
    install_window_accessibility();
    setObjectName(qstring(kForm.name));
    setWindowTitle(qstring(kForm.caption));
    setWindowIconText(qstring(kForm.caption));
    setWindowIcon(window_icon());
    // A fixed size, a system menu and a minimise button: nothing to resize or maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(kForm.client_width, kForm.client_height);
    move(kForm.left, kForm.top);
    new FrameFitting(this, [this](const QMargins& frame) { place(frame); });
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, color(kSkyBlue));
    setPalette(palette);
    setFont(pixel_font(kForm.font_pixels));

    QWidget* group = nullptr;
    for (const ComponentRow& row : kComponents) {
        QWidget* widget = make_widget(row, row.in_group ? group : this);
        if (row.kind == Kind::GroupBox) group = widget;
        components_.push_back(widget);
    }
    for (std::size_t i = 0; i < kComponents.size(); ++i) describe(components_[i], kComponents[i]);
    // Controls with windows of their own stay above every graphic component.
    for (QWidget* widget : components_)
        if (!qobject_cast<TImage*>(widget) && !qobject_cast<TLabel*>(widget) && !qobject_cast<TBevel*>(widget))
            widget->raise();
    announcer_ = new TAnnouncer(this);
    announcer_->lower();  // under the picture: drawn as nothing
    bind_tab_order();
    make_actions();
    wire_events();
    setAcceptDrops(true);
    edit(calc::Cell::txt_kor)->setFocus();
    run_event(calc::FormCreate);
}

QWidget* TForm1::make_widget(const ComponentRow& row, QWidget* parent) {
    QWidget* widget = nullptr;
    switch (row.kind) {
        case Kind::Image:
            widget = new TImage(parent, background_picture);
            break;
        case Kind::Label:
            widget = new TLabel(parent, row.width, row.height);
            break;
        case Kind::Edit:
            widget = new TEdit(parent);
            break;
        case Kind::ComboBox:
            caliber_list_ = new TComboBox(parent, kForm.list_item_height);
            for (const calc::CaliberItem& item : calc::kCaliberItems) caliber_list_->addItem(qstring(item.text));
            caliber_list_->setCurrentIndex(calc::kNoItem);
            widget = caliber_list_;
            break;
        case Kind::Button:
            clear_all_button_ = new QPushButton(qstring(start_caption(row)), parent);
            clear_all_button_->setAutoDefault(true);  // Enter clicks it while it has focus
            widget = clear_all_button_;
            break;
        case Kind::GroupBox:
            widget = new TGroupBox(qstring(start_caption(row)), parent);
            break;
        case Kind::Bevel:
            widget = new TBevel(parent);
            break;
    }
    widget->setObjectName(qstring(row.name));
    widget->setGeometry(row.left, row.top, row.width, row.height);
    widget->setFocusPolicy(Qt::NoFocus);  // the controls in the tab order get theirs back there
    apply_look(widget, row.look, row.in_group);
    if (auto* label = qobject_cast<TLabel*>(widget)) label->setCaption(qstring(start_caption(row)));
    if (const auto cell = calc::cell_from_name(row.name)) {
        const int i = static_cast<int>(*cell);
        cell_widgets_[i] = widget;
        texts_[i].assign(calc::start_text(*cell));
        // An edit's bytes follow whatever changes its text: typing, pasting,
        // clearing. The receiver is no widget, so screen readers are not
        // told that the edit controls it.
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            connect(edit, &QLineEdit::textChanged, &text_keeper_, [this, i](const QString& text) { texts_[i] = bytes(text); });
    }
    return widget;
}

void TForm1::describe(QWidget* widget, const ComponentRow& row) {
    // The window shows pictograms, not words (decorations are hidden by the
    // accessibility factory, see accessibility.h).
    const Telling telling = telling_of(row);
    // An input's tip says what it is, its accepted range and the marks it
    // feeds; a mark or the total is said with its heading and what feeds it
    // ("speed mark (C): from the hull, ..."), the page's tips the same.
    const QString tip = qstring(shipmark::form::tip_of(row));
    if (!telling.name.empty()) {
        widget->setAccessibleName(qstring(telling.name));
        widget->setToolTip(tip);
    }
    if (!telling.description.empty()) {
        widget->setAccessibleDescription(tip);
        widget->setToolTip(tip);
    }
    if (telling.percentage) {
        const calc::Cell percentage = *telling.percentage;
        described_by_[static_cast<int>(percentage)] = widget;
        describe_percentage_of(widget, percentage);
        // The input controls its percentage: Qt reports the objects its text
        // signal reaches as controlled by it (a "controller for" relation).
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            connect(edit, &QLineEdit::textChanged, label(percentage), [] {});
        else if (auto* list = qobject_cast<QComboBox*>(widget))
            connect(list, &QComboBox::currentTextChanged, label(percentage), [] {});
    }
}

void TForm1::describe_percentage_of(QWidget* input, calc::Cell percentage) {
    // The percentage first, as it changes, then what the tip says after the
    // input's name: "hull percentage 2.6; accepted from 323 to 22500, ...".
    const QString text = label(percentage)->text();
    const QString meaning = qstring(calc::facts(percentage).meaning);
    const QString tip = input->toolTip();
    const qsizetype after_name = tip.indexOf(": ");
    input->setAccessibleDescription((text.isEmpty() ? meaning : meaning + ' ' + text) +
                                    (after_name < 0 ? QString() : "; " + tip.mid(after_name + 2)));
}

void TForm1::bind_tab_order() {
    // Tab and Shift+Tab follow the library's order; Qt's focus chain wraps round.
    QWidget* previous = nullptr;
    for (const calc::FocusStop& stop : calc::kTabOrder) {
        QWidget* control = component(calc::control_name(stop));
        control->setFocusPolicy(Qt::StrongFocus);
        if (previous) setTabOrder(previous, control);
        previous = control;
    }
}

void TForm1::wire_events() {
    for (const calc::CellFacts& cell : calc::kCells)
        if (cell.kind == calc::CellKind::input) component(cell.name)->installEventFilter(this);
    connect(caliber_list_, &QComboBox::activated, this, [this] { run_event(calc::cbo_kalChange, calc::kCaliberFactor); });
    connect(clear_all_button_, &QPushButton::clicked, this, [this] { run_event(calc::btn_clear_allClick); });
    // A right click on the list or the button shows the window's menu, as on
    // the picture, and opens nothing.
    for (QWidget* control : {static_cast<QWidget*>(caliber_list_), static_cast<QWidget*>(clear_all_button_)})
        control->installEventFilter(this);
}

void TForm1::make_actions() {
    copy_rating_ = new QAction(tr("Copy rating"), this);
    copy_rating_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    open_fleet_ = new QAction(tr("Open fleet\u2026"), this);
    open_fleet_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    add_to_fleet_ = new QAction(tr("Add to fleet"), this);
    add_to_fleet_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    improve_ = new QAction(tr("Improve\u2026"), this);
    improve_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    help_ = new QAction(tr("Help"), this);
    help_->setShortcuts(QKeySequence::HelpContents);
    for (QAction* action : {copy_rating_, open_fleet_, add_to_fleet_, improve_, help_}) {
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
    connect(copy_rating_, &QAction::triggered, this, &TForm1::copyRating);
    connect(open_fleet_, &QAction::triggered, this, &TForm1::openFleetRequested);
    connect(add_to_fleet_, &QAction::triggered, this, &TForm1::addToFleetRequested);
    connect(improve_, &QAction::triggered, this, &TForm1::improveRequested);
    connect(help_, &QAction::triggered, this, &TForm1::helpRequested);
    context_menu_ = new QMenu(this);
    context_menu_->addActions({copy_rating_, open_fleet_, add_to_fleet_, improve_, help_});
}

void TForm1::show_menu(QMenu* menu, const QPoint& global) { menu->popup(global); }

QWidget* TForm1::component(std::string_view name) const {
    for (QWidget* widget : components_)
        if (widget->objectName() == qstring(name)) return widget;
    return nullptr;
}

TEdit* TForm1::edit(calc::Cell edit) const {
    return calc::is_edit(edit) ? static_cast<TEdit*>(cell_widgets_[static_cast<int>(edit)]) : nullptr;
}

TLabel* TForm1::label(calc::Cell label) const {
    return calc::is_edit(label) ? nullptr : static_cast<TLabel*>(cell_widgets_[static_cast<int>(label)]);
}

// ---- Events -----------------------------------------------------------------

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusOut) {
        // The exit rule runs only when focus moves to another control of this
        // window: not for a popup or context menu, not when the window loses
        // focus to another application, not while it closes.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        QWidget* next = QApplication::focusWidget();
        if (!closing_ && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && next != nullptr &&
            next != watched && next->window() == this) {
            for (calc::Cell cell : calc::all_cells())
                if (calc::is_edit(cell) && cell_widgets_[static_cast<int>(cell)] == watched)
                    run_event(calc::exit_rule(cell), calc::facts(cell).percentage);
        }
    } else if (type == QEvent::ContextMenu) {
        auto* menu_event = static_cast<QContextMenuEvent*>(event);
        if (auto* edit = qobject_cast<TEdit*>(watched)) {
            // An edit's own menu (undo, cut, paste...), then the window's.
            QMenu* menu = edit->createMenu();
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->addSeparator();
            menu->addActions(context_menu_->actions());
            show_menu(menu, menu_event->globalPos());
        } else {
            show_menu(context_menu_, menu_event->globalPos());
        }
        return true;
    } else if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                type == QEvent::MouseButtonDblClick) &&
               static_cast<QMouseEvent*>(event)->button() == Qt::RightButton &&
               (watched == caliber_list_ || watched == clear_all_button_)) {
        return true;  // the right button opens the menu, not the list, and clicks nothing
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::run_event(calc::Rule handler, std::optional<calc::Cell> percentage) {
    QString message;
    try {
        handler(*this);
        if (percentage) {
            // What the event changed, for readers: the input's percentage and the total.
            announcer_->announce(qstring(
                form::announcement(*percentage, text(*percentage), text(calc::Cell::lbl_overall_mark))));
        }
        emit rulesRan();
        return;
    } catch (const std::exception& e) {
        message = QString::fromUtf8(calc::message_box_text(e.what()).c_str());
    }
    error_box_(this, QCoreApplication::applicationName(), message);
    emit rulesRan();
}

void TForm1::runPendingExitRule() {
    QWidget* focused = QApplication::focusWidget();
    for (calc::Cell cell : calc::all_cells())
        if (calc::is_edit(cell) && focused != nullptr && cell_widgets_[static_cast<int>(cell)] == focused)
            run_event(calc::exit_rule(cell), calc::facts(cell).percentage);
}

calc::ShipInputs TForm1::currentShip() {
    runPendingExitRule();
    return shownShip();
}

calc::ShipInputs TForm1::shownShip() const {
    calc::ShipInputs ship(separator_);
    for (int edit = 0; edit < calc::kEditCount; ++edit) ship.edits[edit] = texts_[edit];
    const int index = item_index();
    if (index >= 0 && index < calc::kItemCount) ship.caliber = index;
    return ship;
}

void TForm1::showShip(const calc::ShipTexts& ship) {
    // Rated by the one entry point, then shown cell by cell: the window
    // shows what the tool writes for the same texts.
    calc::MemoryCells rated(separator_);
    QString message;
    try {
        calc::rate_ship(rated, ship);
    } catch (const std::exception& e) {
        message = QString::fromUtf8(calc::message_box_text(e.what()).c_str());
    }
    for (calc::Cell cell : calc::all_cells()) {
        if (calc::is_edit(cell))
            edit(cell)->setText(qstring(rated.shown(cell)));
        else
            set_text(cell, rated.shown(cell));
    }
    set_item_index(rated.item_index());
    if (!message.isEmpty()) error_box_(this, QCoreApplication::applicationName(), message);
    emit rulesRan();
}

void TForm1::changeEvent(QEvent* event) {
    // The separator is read again; texts already shown stay as they are.
    if (event->type() == QEvent::LocaleChange) set_decimal_separator(locale_decimal_separator());
    QWidget::changeEvent(event);
}

void TForm1::closeEvent(QCloseEvent* event) {
    closing_ = true;
    QWidget::closeEvent(event);
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    ask_for_fixed_size(this);  // after Qt has written its own, before the window is mapped
}

void TForm1::place(const QMargins& frame) {
    // The stored position where the frame fits; where it would not, moved
    // just enough to be fully visible.
    const QPoint stored(kForm.left, kForm.top);
    QScreen* screen = QGuiApplication::screenAt(stored);
    if (screen == nullptr) screen = this->screen();
    if (screen == nullptr) return;
    const QPoint fitted = fitted_position(stored, size().grownBy(frame), screen->availableGeometry());
    // The fitted place is the frame's; the window's own area lies inside the
    // frame's borders and title bar, and that is what is placed.
    const QRect client(fitted + QPoint(frame.left(), frame.top()), size());
    if (fitted != stored && client != geometry()) setGeometry(client);
}

void TForm1::contextMenuEvent(QContextMenuEvent* event) {
    // Reached outside the controls, which show the same menu (see eventFilter).
    show_menu(context_menu_, event->globalPos());
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() == 1 && urls.first().isLocalFile()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    const QUrl url = event->mimeData()->urls().first();
    emit fleetFileDropped(url.toLocalFile(), FleetPath::fromUrl(url).native());
    event->acceptProposedAction();
}

QString TForm1::rating() const { return qstring(formats::rating_csv(*this)); }

void TForm1::copyRating() {
    runPendingExitRule();
    QApplication::clipboard()->setText(rating());
}

// ---- Cells over the widgets ---------------------------------------------------

std::string_view TForm1::text(calc::Cell cell) const { return texts_[static_cast<int>(cell)]; }

void TForm1::set_text(calc::Cell cell, std::string_view text) {
    texts_[static_cast<int>(cell)].assign(text);
    label(cell)->setCaption(qstring(text));
    // The input this percentage belongs to tells it in its description.
    if (QWidget* input = described_by_[static_cast<int>(cell)]) describe_percentage_of(input, cell);
}

void TForm1::clear_edit(calc::Cell cell) { edit(cell)->clear(); }

int TForm1::item_index() const { return caliber_list_->currentIndex(); }

void TForm1::set_item_index(int index) {
    caliber_list_->setCurrentIndex(index);
    // No selection left in the list for a screen reader to report.
    if (index < 0) caliber_list_->view()->selectionModel()->clear();
}

void TForm1::set_decimal_separator(char separator) { separator_ = calc::checked_decimal_separator(separator); }

}  // namespace shipmark::ui
