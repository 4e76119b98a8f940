/*
 * Builds a fixed-size form from the kComponents table and links it to the rules of the calculation
 * library. Construction runs in a set order: the window's palette and font, then the widgets, then
 * the event links, then FormCreate, because each stage uses what the one before it made. When
 * focus leaves an edit, control passes from eventFilter through edit_left and run_event to a
 * handler, which hands the form itself to a calc function. The cell accessors at the end of the
 * class turn a cell's number into a widget, using the edits_ and labels_ arrays filled during
 * construction. An exception thrown by a handler ends up as text in an error box.
 */
#include "Unit1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFocusEvent>
#include <QMessageBox>

#include <exception>

#include "errors.h"
#include "form_description.h"
#include "jpeg_image.h"
#include "number_text.h"

// The pictures are built into the library; a static library needs them
// registered explicitly.
static void register_pictures() { Q_INIT_RESOURCE(resources); }

namespace shipmark::ui {

namespace {

// "MS Sans Serif" maps to this sans font, which the set-up installs.
constexpr const char* kFontFamily = "Liberation Sans";

QColor color(Rgb c) { return QColor(c.r, c.g, c.b); }

// The size is in pixels, not points, so text keeps its proportion to the table's pixel geometry
// whatever the screen's DPI.
QFont pixel_font(int pixels, bool bold = false) {
    QFont font(kFontFamily);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The length is passed explicitly because a string_view need not end in a null character.
QString qstring(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

std::string bytes(const QString& text) { return text.toUtf8().toStdString(); }

// Colours, and fonts where they differ from the window's own, which the
// components inherit (the group's 10 point font is not passed on).
void apply_look(QWidget* widget, Look look, bool in_group) {
    QPalette palette = widget->palette();
    // A font set on the group box would otherwise reach its children. This has to come before the
    // switch, where HeaderBold and Total replace it with the bold font.
    if (in_group) widget->setFont(pixel_font(kForm.font_pixels));
    switch (look) {
        case Look::Background:
        case Look::Button:
            break;
        case Look::Percentage:
        case Look::Heading:
            palette.setColor(QPalette::WindowText, color(kYellow));
            break;
        case Look::Mark:
            palette.setColor(QPalette::WindowText, color(kLime));
            break;
        case Look::Header:
        case Look::HeaderBold:
        case Look::Total:
            // A child widget lets its parent show through by default; the navy Window colour is
            // filled in only with this switched on.
            widget->setAutoFillBackground(true);
            palette.setColor(QPalette::Window, color(kNavy));
            palette.setColor(QPalette::WindowText, color(kLime));
            if (look != Look::Header) widget->setFont(pixel_font(kForm.font_pixels, true));
            break;
        case Look::Edit:
        case Look::List:
            // Styles differ in which role they paint a field or a drop-down list with, so all
            // three background roles get the same colour, and the three text roles below likewise.
            for (auto role : {QPalette::Base, QPalette::Button, QPalette::Window})
                palette.setColor(role, color(kNavy));
            for (auto role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
                palette.setColor(role, color(kWhite));
            break;
        case Look::Group:
            widget->setAutoFillBackground(true);
            palette.setColor(QPalette::Window, color(kNavy));
            palette.setColor(QPalette::WindowText, color(kLime));
            widget->setFont(pixel_font(kForm.group_font_pixels));
            break;
        case Look::Line:
            palette.setColor(QPalette::Dark, QColor(128, 128, 128));
            palette.setColor(QPalette::Light, color(kWhite));
            break;
    }
    widget->setPalette(palette);
}

// Returns the text of the first entry with this name, or an empty string if there is none, which
// the caller takes to mean that nothing is to be set.
QString description_of(std::string_view name) {
    for (const auto& d : kDescriptions)
        if (d.name == name) return qstring(d.text);
    return {};
}

// The exit events of the edits and their handlers.
struct ExitBinding {
    // Both are pointers to members, so the table holds no widgets itself. They are resolved
    // against a form with this->*, which gives a usable edit only once create_components has
    // filled the fields.
    QLineEdit* TForm1::*edit;
    void (TForm1::*handler)(QObject*);
};
const ExitBinding kExitEvents[] = {
    {&TForm1::txt_kor, &TForm1::txt_korExit},     {&TForm1::txt_frdwnd, &TForm1::get_sk_mark},
    {&TForm1::txt_bdwnd, &TForm1::get_sk_mark},   {&TForm1::txt_man, &TForm1::txt_manExit},
    {&TForm1::txt_tr, &TForm1::txt_trExit},       {&TForm1::txt_or, &TForm1::txt_orExit},
    {&TForm1::txt_ek_opt, &TForm1::get_ek_mark},  {&TForm1::txt_ek_max, &TForm1::get_ek_mark},
    {&TForm1::txt_ek_min, &TForm1::get_ek_mark},
};

// Plain text format keeps Qt from reading angle brackets in a message as markup. exec() does not
// return until the user closes the box.
void show_message_box(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent), error_box_(show_message_box) {
    // Has to come before create_components, which opens the background picture by its resource
    // path.
    register_pictures();
    setObjectName("Form1");
    setWindowTitle(qstring(kForm.caption));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(kForm.client_width, kForm.client_height);
    move(kForm.left, kForm.top);
    // Palette and font are set before any child exists, because apply_look starts from the palette
    // a new widget has inherited and changes only some of its roles.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, color(kSkyBlue));
    setPalette(palette);
    setFont(pixel_font(kForm.font_pixels));

    create_components();
    wire_events();
    txt_kor->setFocus();
    // Comes last so that the calculation library finds every cell in place. It is called directly,
    // not through run_event, so an exception here leaves the constructor and opens no box.
    FormCreate(this);
}

void TForm1::create_components() {
    // Stays null until the GroupBox row is reached. Rows with in_group set must therefore follow
    // that row in kComponents; an earlier one would get no parent and become a window of its own.
    QWidget* group = nullptr;
    QList<QWidget*> windowed;
    // Runs parallel to kComponents: created[i] is the widget of row i, which the tab order below
    // relies on.
    std::array<QWidget*, kComponents.size()> created{};
    for (std::size_t i = 0; i < kComponents.size(); ++i) {
        const ComponentSpec& spec = kComponents[i];
        QWidget* parent = spec.in_group ? group : this;
        QWidget* widget = nullptr;
        switch (spec.kind) {
            case Kind::Image: {
                auto* image = new TImage(parent);
                QFile file(":/shipmark/background.jpg");
                // If the picture cannot be opened, the image component stays without one and the
                // form is still built.
                if (file.open(QIODevice::ReadOnly)) image->setPicture(decode_jpeg(file.readAll()));
                widget = image;
                break;
            }
            case Kind::Label: {
                auto* label = new TLabel(parent, spec.width, spec.height);
                widget = label;
                break;
            }
            case Kind::Edit:
                widget = new QLineEdit(parent);
                break;
            case Kind::ComboBox: {
                auto* list = new QComboBox(parent);
                list->setEditable(false);
                for (auto item : calc::kCaliberItems) list->addItem(qstring(item));
                // Qt selects the first item added to an empty combo box, so the selection is reset
                // after the loop, not before it.
                list->setCurrentIndex(calc::kNoItem);
                widget = list;
                break;
            }
            case Kind::Button: {
                auto* button = new QPushButton(qstring(spec.caption), parent);
                button->setAutoDefault(true);  // Enter clicks it while it has focus
                widget = button;
                break;
            }
            case Kind::GroupBox:
                group = new QGroupBox(qstring(spec.caption), parent);
                group->setFocusPolicy(Qt::NoFocus);
                widget = group;
                break;
            case Kind::Bevel:
                widget = new TBevel(parent);
                break;
        }
        widget->setObjectName(qstring(spec.name));
        widget->setGeometry(spec.left, spec.top, spec.width, spec.height);
        apply_look(widget, spec.look, spec.in_group);
        if (auto* label = dynamic_cast<TLabel*>(widget)) label->setCaption(qstring(spec.caption));
        // A widget without a focus policy does not take focus when clicked, so clicking it leaves
        // the current edit focused and sets off no exit rule.
        if (spec.tab_position < 0 || spec.kind == Kind::GroupBox) widget->setFocusPolicy(Qt::NoFocus);
        const QString description = description_of(spec.name);
        if (!description.isEmpty()) {
            if (spec.kind == Kind::Label) {
                widget->setAccessibleDescription(description);
            } else {
                widget->setAccessibleName(description);
                widget->setToolTip(description);
            }
        }
        // raise() acts among siblings only, so widgets in the group move within the group. Raising
        // them in creation order keeps their order relative to each other.
        if (spec.kind != Kind::Image && spec.kind != Kind::Label && spec.kind != Kind::Bevel) windowed.append(widget);
        created[i] = widget;
    }
    // Controls with windows of their own stay above every graphic component.
    for (QWidget* widget : windowed) widget->raise();

    // Tab order by tab position; Qt's focus chain wraps round.
    QList<QWidget*> tab_order;
    // Rows with equal positions follow in table order: positions 1, 0, 1 in rows 0, 1, 2 give the
    // order row 1, row 0, row 2. Negative positions never match. A position above 10 would need a
    // higher bound here.
    for (int position = 0; position <= 10; ++position)
        for (std::size_t i = 0; i < kComponents.size(); ++i)
            if (kComponents[i].tab_position == position) tab_order.append(created[i]);
    // Each call puts the second widget after the first, so the pairs must be linked from front to
    // back: a to b, then b to c.
    for (qsizetype i = 1; i < tab_order.size(); ++i) setTabOrder(tab_order[i - 1], tab_order[i]);

    // The field's own type picks T, and the search covers nested children, so components inside
    // the group are found too. A name or type that does not match leaves the field null.
    auto find = [this]<typename T>(T*& field, const char* name) { field = findChild<T*>(QString::fromLatin1(name)); };
// The field's name doubles as the object name, so renaming a field means renaming its row in
// kComponents as well.
#define SHIPMARK_FIELD(name) find(name, #name)
    SHIPMARK_FIELD(Image1);
    SHIPMARK_FIELD(lbl_kor_prcntage);
    SHIPMARK_FIELD(lbl_frdwnd_prcntage);
    SHIPMARK_FIELD(lbl_man_prcntage);
    SHIPMARK_FIELD(lbl_tr_prcntage);
    SHIPMARK_FIELD(lbl_ek_min_prcntage);
    SHIPMARK_FIELD(lbl_or_prcntage);
    SHIPMARK_FIELD(lbl_kal_prcntage);
    SHIPMARK_FIELD(lbl_bdwnd_prcntage);
    SHIPMARK_FIELD(lbl_ek_opt_prcntage);
    SHIPMARK_FIELD(lbl_ek_max_prcntage);
    SHIPMARK_FIELD(Label1);
    SHIPMARK_FIELD(txt_frdwnd);
    SHIPMARK_FIELD(txt_bdwnd);
    SHIPMARK_FIELD(txt_man);
    SHIPMARK_FIELD(txt_kor);
    SHIPMARK_FIELD(txt_tr);
    SHIPMARK_FIELD(txt_ek_min);
    SHIPMARK_FIELD(txt_ek_opt);
    SHIPMARK_FIELD(txt_ek_max);
    SHIPMARK_FIELD(cbo_kal);
    SHIPMARK_FIELD(txt_or);
    SHIPMARK_FIELD(btn_clear_all);
    SHIPMARK_FIELD(GroupBox1);
    SHIPMARK_FIELD(lbl_overall_mark);
    SHIPMARK_FIELD(Label9);
    SHIPMARK_FIELD(Label7);
    SHIPMARK_FIELD(lbl_or_mark);
    SHIPMARK_FIELD(lbl_ek_mark);
    SHIPMARK_FIELD(Label6);
    SHIPMARK_FIELD(Label5);
    SHIPMARK_FIELD(lbl_tr_mark);
    SHIPMARK_FIELD(lbl_kor_mark);
    SHIPMARK_FIELD(Label4);
    SHIPMARK_FIELD(Label3);
    SHIPMARK_FIELD(lbl_man_mark);
    SHIPMARK_FIELD(lbl_sk_mark);
    SHIPMARK_FIELD(Label2);
    SHIPMARK_FIELD(Bevel1);
#undef SHIPMARK_FIELD

    // The cells by their names.
    for (calc::Cell cell : calc::all_cells()) {
        const QString name = qstring(calc::cell_name(cell));
        // Each cell fills a slot in one array only, at the index given by its enum value. The
        // accessors below depend on this same split.
        if (calc::is_edit(cell))
            edits_[static_cast<int>(cell)] = findChild<QLineEdit*>(name);
        else
            labels_[static_cast<int>(cell)] = findChild<TLabel*>(name);
    }
}

void TForm1::wire_events() {
    for (const auto& binding : kExitEvents) (this->*binding.edit)->installEventFilter(this);
    // activated is sent only when the user picks an item, not when code changes the index, so
    // set_item_index does not run cbo_kalChange.
    connect(cbo_kal, &QComboBox::activated, this, [this] { run_event([this] { cbo_kalChange(cbo_kal); }); });
    connect(btn_clear_all, &QPushButton::clicked, this,
            [this] { run_event([this] { btn_clear_allClick(btn_clear_all); }); });
}

// ---- Events -----------------------------------------------------------------

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        // The exit rule runs only when focus moves to another control of this
        // window: not for a popup or context menu, not when the window loses
        // focus to another application, not while it closes.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Qt has already recorded the new focus widget when it delivers FocusOut, so this is where
        // focus is going, or null if nowhere in the application.
        QWidget* next = QApplication::focusWidget();
        // The cast below relies on wire_events installing this filter only on the edits of
        // kExitEvents. Moving from txt_bdwnd to txt_man passes every test and runs get_sk_mark.
        if (!closing_ && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && next != nullptr &&
            next != watched && next->window() == this)
            edit_left(static_cast<QLineEdit*>(watched));
    }
    // The event is passed on after the rule has run, so the edit still does its own focus-out
    // work.
    return QWidget::eventFilter(watched, event);
}

// Finds the handler by comparing widget pointers. The lambda may hold binding by reference because
// run_event calls it before returning.
void TForm1::edit_left(QLineEdit* edit) {
    for (const auto& binding : kExitEvents)
        if (this->*binding.edit == edit) run_event([this, &binding, edit] { (this->*binding.handler)(edit); });
}

// Keeps a handler's standard exceptions from travelling up into Qt's event loop. It undoes
// nothing: cells written before the throw keep their new values.
void TForm1::run_event(const std::function<void()>& handler) {
    QString message;
    try {
        handler();
        return;
    } catch (const std::exception& e) {
        message = QString::fromUtf8(calc::message_box_text(e.what()).c_str());
    }
    // Reached only after a failure, since success returns inside the try. The box opens outside
    // the catch block, when the exception has already been released.
    error_box_(this, QCoreApplication::applicationName(), message);
}

void TForm1::changeEvent(QEvent* event) {
    // The separator is read again; texts already shown stay as they are.
    if (event->type() == QEvent::LocaleChange) calc::read_decimal_separator();
    QWidget::changeEvent(event);
}

void TForm1::closeEvent(QCloseEvent* event) {
    // Set before the base class acts, so that focus changes caused by closing do not run exit
    // rules.
    closing_ = true;
    QWidget::closeEvent(event);
}

// ---- Handlers: one copy of each rule, in the calculation library -------------

void TForm1::txt_korExit(QObject*) { calc::txt_korExit(*this); }
// The sender is not used; the parameter gives the exit handlers the one signature that kExitEvents
// can store.
void TForm1::get_sk_mark(QObject*) { calc::get_sk_mark(*this); }
void TForm1::txt_manExit(QObject*) { calc::txt_manExit(*this); }
void TForm1::txt_trExit(QObject*) { calc::txt_trExit(*this); }
void TForm1::txt_orExit(QObject*) { calc::txt_orExit(*this); }
void TForm1::get_ek_mark(QObject*) { calc::get_ek_mark(*this); }
void TForm1::cbo_kalChange(QObject*) { calc::cbo_kalChange(*this); }
void TForm1::btn_clear_allClick(QObject*) { calc::btn_clear_allClick(*this); }
void TForm1::FormCreate(QObject*) { calc::FormCreate(*this); }
void TForm1::get_overall_mark() { calc::get_overall_mark(*this); }

// ---- Cells over the widgets ---------------------------------------------------

std::string TForm1::text(calc::Cell cell) const {
    const int i = static_cast<int>(cell);
    return bytes(calc::is_edit(cell) ? edits_[i]->text() : labels_[i]->text());
}

// Takes label cells only, because create_components fills no labels_ slot for an edit cell.
void TForm1::set_text(calc::Cell label, std::string_view text) { labels_[static_cast<int>(label)]->setCaption(qstring(text)); }

// Takes edit cells only. Clearing does not move focus, so no exit rule follows from it.
void TForm1::clear_edit(calc::Cell edit) { edits_[static_cast<int>(edit)]->clear(); }

// Gives -1 when no item is selected, as Qt defines it.
int TForm1::item_index() const { return cbo_kal->currentIndex(); }

void TForm1::set_item_index(int index) { cbo_kal->setCurrentIndex(index); }

}  // namespace shipmark::ui
