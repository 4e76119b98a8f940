#include "ui/components.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QValidator>
#include <QWheelEvent>

#include <limits>

namespace shipmark::ui {

namespace {

// The classic 3D colours.
const QColor kShadow(128, 128, 128);
const QColor kDarkShadow(64, 64, 64);
const QColor kLight(212, 208, 200);
const QColor kHighlight(255, 255, 255);
const QColor kFace(212, 208, 200);

}  // namespace

// ---- TImage ---------------------------------------------------------------------

TImage::TImage(QWidget* parent, PictureSource source) : QWidget(parent), source_(std::move(source)) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

int TImage::scale_for(qreal device_pixel_ratio) {
    if (device_pixel_ratio <= 1.0) return 1;
    return device_pixel_ratio <= 2.0 ? 2 : 3;
}

const QImage& TImage::picture(qreal device_pixel_ratio) {
    int scale = scale_for(device_pixel_ratio);
    for (; scale > 1; --scale) {  // a missing larger picture falls back to a smaller one
        if (!loaded_[scale - 1]) {
            pictures_[scale - 1] = source_(scale);
            pictures_[scale - 1].setDevicePixelRatio(scale);
            loaded_[scale - 1] = true;
        }
        if (!pictures_[scale - 1].isNull()) break;
    }
    if (!loaded_[scale - 1]) {
        pictures_[scale - 1] = source_(scale);
        loaded_[scale - 1] = true;
    }
    return pictures_[scale - 1];
}

void TImage::paintEvent(QPaintEvent*) {
    const QImage& shown = picture(devicePixelRatioF());
    if (shown.isNull()) return;
    QPainter painter(this);
    // Drawn at its logical size: 303 x 333 whatever the scale; a picture made
    // for another ratio is scaled smoothly.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QPoint(0, 0), shown);
}

// ---- TBevel -----------------------------------------------------------------------

TBevel::TBevel(QWidget* parent) : QWidget(parent) {}

void TBevel::paintEvent(QPaintEvent*) {
    // A lowered line: shadow above, highlight below.
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(0, 0, width() - 1, 0);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(0, 1, width() - 1, 1);
}

// ---- TLabel -------------------------------------------------------------------------

TLabel::TLabel(QWidget* parent, int stored_width, int stored_height)
    : QLabel(parent), stored_width_(stored_width), stored_height_(stored_height) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMargin(0);
    setIndent(0);
}

void TLabel::setCaption(const QString& text) {
    setText(text);
    const int width = text.isEmpty() ? stored_width_ : fontMetrics().horizontalAdvance(text);
    resize(width, std::max(stored_height_, fontMetrics().height()));
}

// ---- The sunken border ----------------------------------------------------------------

void draw_sunken_border(QPainter& painter, const QRect& r) {
    // Outer edge: shadow top and left, highlight bottom and right; inner
    // edge: dark shadow top and left, light bottom and right.
    painter.setPen(kShadow);
    painter.drawLine(r.left(), r.top(), r.right() - 1, r.top());
    painter.drawLine(r.left(), r.top(), r.left(), r.bottom() - 1);
    painter.setPen(kHighlight);
    painter.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    painter.drawLine(r.right(), r.top(), r.right(), r.bottom());
    painter.setPen(kDarkShadow);
    painter.drawLine(r.left() + 1, r.top() + 1, r.right() - 2, r.top() + 1);
    painter.drawLine(r.left() + 1, r.top() + 1, r.left() + 1, r.bottom() - 2);
    painter.setPen(kLight);
    painter.drawLine(r.left() + 1, r.bottom() - 1, r.right() - 1, r.bottom() - 1);
    painter.drawLine(r.right() - 1, r.top() + 1, r.right() - 1, r.bottom() - 1);
}

// ---- TEdit ----------------------------------------------------------------------------

namespace {

// Refuses any text longer than the limit, so that a change producing one is
// undone whole.
class LengthLimit : public QValidator {
public:
    explicit LengthLimit(QObject* parent) : QValidator(parent) {}
    State validate(QString& input, int&) const override {
        return input.size() <= kMaxInputCharacters ? Acceptable : Invalid;
    }
};

}  // namespace

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    setFrame(false);
    setTextMargins(3, 1, 2, 1);  // inside the two-pixel border
    setMaxLength(std::numeric_limits<int>::max());  // the limit refuses, where a maximum length would cut
    setValidator(new LengthLimit(this));
    connect(this, &QLineEdit::inputRejected, this, &TEdit::refuse);
}

void TEdit::refuse() {
    QApplication::beep();
    QToolTip::showText(mapToGlobal(QPoint(0, height())),
                       tr("Not taken: an input holds at most %L1 characters.").arg(kMaxInputCharacters), this);
}

bool TEdit::fits(qsizetype inserted) {
    if (text().size() - selectedText().size() + inserted <= kMaxInputCharacters) return true;
    refuse();
    return false;
}

void TEdit::pasteChecked() {
    if (fits(QApplication::clipboard()->text(QClipboard::Clipboard).size())) paste();
}

QMenu* TEdit::createMenu() {
    QMenu* menu = createStandardContextMenu();
    // Qt names the Paste item with its shortcut after a tab.
    const QString shortcut = QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* action : menu->actions()) {
        if (!action->text().endsWith(shortcut)) continue;
        action->setObjectName(QStringLiteral("edit-paste"));
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        connect(action, &QAction::triggered, this, &TEdit::pasteChecked);
    }
    return menu;
}

void TEdit::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        if (!isReadOnly()) pasteChecked();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TEdit::mouseReleaseEvent(QMouseEvent* event) {
    // The middle button pastes the selection where the system has one.
    if (event->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection() &&
        !fits(QApplication::clipboard()->text(QClipboard::Selection).size())) {
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TEdit::dropEvent(QDropEvent* event) {
    if (event->mimeData()->hasText() && !fits(event->mimeData()->text().size())) {
        event->ignore();
        return;
    }
    QLineEdit::dropEvent(event);
}

void TEdit::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    draw_sunken_border(painter, rect());
}

// ---- TComboBox ------------------------------------------------------------------------

namespace {

class FixedHeightDelegate : public QStyledItemDelegate {
public:
    FixedHeightDelegate(QObject* parent, int height) : QStyledItemDelegate(parent), height_(height) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
    }

private:
    int height_;
};

}  // namespace

TComboBox::TComboBox(QWidget* parent, int item_height) : QComboBox(parent), item_height_(item_height) {
    setEditable(false);
    setItemDelegate(new FixedHeightDelegate(this, item_height_));
    view()->installEventFilter(this);
    // Readers find the pick as the selected entry of the list: it follows
    // every change of the pick (keys on the closed list, the rules' own
    // changes, none at all), not only picks made in the open list.
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        QItemSelectionModel* selection = view()->selectionModel();
        if (index < 0) {
            selection->clear();
            return;
        }
        const QModelIndex item = model()->index(index, modelColumn(), rootModelIndex());
        selection->setCurrentIndex(item, QItemSelectionModel::ClearAndSelect);
    });
}

void TComboBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect r = rect();
    painter.fillRect(r.adjusted(2, 2, -2, -2), palette().color(QPalette::Base));
    draw_sunken_border(painter, r);

    // The arrow button: a raised face inside the border, at the right.
    const int button_width = std::min(15, r.width() / 2);
    const QRect button(r.right() - 1 - button_width, r.top() + 2, button_width, r.height() - 4);
    painter.fillRect(button, kFace);
    painter.setPen(kHighlight);
    painter.drawLine(button.topLeft(), button.topRight() - QPoint(1, 0));
    painter.drawLine(button.topLeft(), button.bottomLeft() - QPoint(0, 1));
    painter.setPen(kShadow);
    painter.drawLine(button.bottomLeft() + QPoint(1, 0), button.bottomRight());
    painter.drawLine(button.topRight() + QPoint(0, 1), button.bottomRight());
    const QPoint centre = button.center() + QPoint(1, 1);
    const QPoint arrow[] = {centre + QPoint(-3, -2), centre + QPoint(3, -2), centre + QPoint(0, 1)};
    painter.setPen(Qt::NoPen);
    painter.setBrush(isEnabled() ? QColor(Qt::black) : kShadow);
    painter.drawPolygon(arrow, 3);

    // The picked item's text; a focus mark as the standard list draws it.
    const QRect text_area(r.left() + 3, r.top() + 2, button.left() - r.left() - 4, r.height() - 4);
    painter.setPen(palette().color(QPalette::Text));
    painter.setFont(font());
    painter.drawText(text_area, Qt::AlignLeft | Qt::AlignVCenter, currentText());
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(text_area.adjusted(0, 0, -1, -1));
    }
}

void TComboBox::showPopup() {
    QComboBox::showPopup();
    QWidget* popup = view()->window();
    const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect();
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (!screen.isNull() && at.y() + popup->height() > screen.bottom() + 1)
        at = mapToGlobal(QPoint(0, -popup->height()));
    popup->move(at);
}

void TComboBox::wheelEvent(QWheelEvent* event) {
    // A user scrolling past the list does not change the ship.
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

bool TComboBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !view()->currentIndex().isValid()) {
            hidePopup();  // nothing highlighted: nothing is picked
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

// ---- TGroupBox ---------------------------------------------------------------------------

TGroupBox::TGroupBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

void TGroupBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect r = rect();
    painter.fillRect(r, palette().color(QPalette::Window));
    const QFontMetrics metrics(font());
    const int line = metrics.height() / 2;
    // An etched frame: shadow, then highlight one pixel further in.
    const QRect frame(r.left(), r.top() + line, r.width() - 1, r.height() - line - 1);
    painter.setPen(kShadow);
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    painter.setPen(kHighlight);
    painter.drawRect(frame.adjusted(1, 1, 0, 0));
    // The caption on the group's own colour, over the line.
    const QString caption = title();
    const QRect caption_rect(r.left() + 8, r.top(), metrics.horizontalAdvance(caption) + 4, metrics.height());
    painter.fillRect(caption_rect, palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(font());
    painter.drawText(caption_rect, Qt::AlignCenter, caption);
}

}  // namespace shipmark::ui
