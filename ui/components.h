// The window's components where Qt's own widgets look or act otherwise than
// the window needs: the picture, the bevel line, self-sizing labels, edits
// and the caliber list with the standard sunken border, and the Marks group.
#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <array>
#include <functional>

#include "form/form_layout.h"

namespace shipmark::ui {

// A picture drawn at its natural size from the top-left corner. It holds the
// same picture at 1x, 2x and 3x and draws the one that suits the screen's
// device pixel ratio, decoding each only when first needed.
class TImage : public QWidget {
    Q_OBJECT

public:
    // The picture at a scale of 1, 2 or 3 (a null image when there is none).
    using PictureSource = std::function<QImage(int scale)>;
    TImage(QWidget* parent, PictureSource source);
    // The picture drawn at a device pixel ratio, decoded on first use.
    const QImage& picture(qreal device_pixel_ratio = 1.0);
    // Which stored scale serves a device pixel ratio: 1 only at 1 (or less).
    static int scale_for(qreal device_pixel_ratio);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    PictureSource source_;
    std::array<QImage, 3> pictures_;
    std::array<bool, 3> loaded_{};
};

// A single bevelled line along the component's top edge.
class TBevel : public QWidget {
    Q_OBJECT

public:
    explicit TBevel(QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;
};

// A label that shows its text as plain text, never wraps, and sizes itself
// to its text (never narrower than its stored width at start).
class TLabel : public QLabel {
    Q_OBJECT

public:
    TLabel(QWidget* parent, int stored_width, int stored_height);
    void setCaption(const QString& text);

private:
    int stored_width_;
    int stored_height_;
};

// The standard sunken border of an edit, two pixels wide, drawn inside rect.
void draw_sunken_border(QPainter& painter, const QRect& rect);

using form::kMaxInputCharacters;

// An edit with the standard sunken border, holding whatever is typed or
// pasted up to kMaxInputCharacters. A refused paste beeps and says why in a
// tooltip. Pastes (keys, the menu, the middle button) and drops are measured
// before the edit sees them: a text laid out only to be refused would cost
// a huge paste its time and memory.
class TEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TEdit(QWidget* parent);

    // The edit's own context menu, its Paste measured first.
    QMenu* createMenu();

public slots:
    // Pastes the clipboard's text, or refuses it whole where the result
    // would be longer than kMaxInputCharacters.
    void pasteChecked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Whether text, put in place of the selection, leaves the edit within
    // the limit; if not, beeps and says why.
    bool fits(qsizetype inserted);
    void refuse();
};

// A drop-down list without typing, drawn like the edits (navy, white text,
// sunken border) with a push-button arrow, its items 13 pixels high. It
// changes only on a pick: the wheel does nothing unless the list has focus.
// Enter in the open list with no item highlighted closes it.
class TComboBox : public QComboBox {
    Q_OBJECT

public:
    // Its list's selected entry is the pick, whatever changed it.
    TComboBox(QWidget* parent, int item_height);

    // Opens the list below the control (above it where the screen ends),
    // never over it.
    void showPopup() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int item_height_;
};

// A group box with its frame line at the middle of its caption, as the
// classic look has it, so that the line passes above the rows inside.
class TGroupBox : public QGroupBox {
    Q_OBJECT

public:
    TGroupBox(const QString& title, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace shipmark::ui
