// The window on the offscreen platform: start texts, layout, and when each
// rule runs from the user's own focus changes, picks and clicks.
#include <QtTest/QtTest>

#include <QApplication>
#include <QClipboard>
#include <QMenu>

#include <QAbstractItemView>
#include <QAccessible>
#include <QContextMenuEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QWheelEvent>

#include <sstream>

#include "cli/batch/batch.h"
#include "ui/jpeg_image.h"
#include "ui/locale_separator.h"
#include "ui/main_window.h"
#include "ui/window_placement.h"

using calc::Cell;
using shipmark::ui::TForm1;

class WindowTest : public QObject {
    Q_OBJECT

private:
    // Made in init and destroyed in cleanup; no test may keep a widget pointer beyond its own end.
    std::unique_ptr<TForm1> form;
    QStringList boxes;  // "title|text" of every error box shown

    QString cell(Cell c) const { return QString::fromUtf8(form->text(c)); }

    // Moves the focus only when it is elsewhere. Such a move leaves the input that had it, so that
    // input's exit rule may run before the first key arrives. The old text is not cleared: the
    // keys go in at the cursor.
    void typeInto(QLineEdit* edit, const QString& text) {
        if (QApplication::focusWidget() != edit) edit->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(edit, text);
    }

private slots:
    // A failed check in here makes QtTest skip the test itself.
    void init() {
        boxes.clear();
        // The separator is given outright, so expected texts such as "2.6" do not depend on the
        // locale of the machine.
        form = std::make_unique<TForm1>('.');
        // Failures are recorded instead of shown, so a test can count them and compare their
        // texts.
        form->setErrorBox([this](QWidget*, const QString& title, const QString& text) { boxes << title + "|" + text; });
        form->show();
        // Without an active window QApplication::focusWidget() is null, and the focus checks and
        // typeInto would have nothing to work on.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    // QtTest calls this after a failed test too, so a broken test does not hand its window to the
    // next one.
    void cleanup() { form.reset(); }

    // Nothing is selected in the list at the start (index -1, empty text), and the hull has the
    // focus without a click.
    void startTexts() {
        for (Cell c : calc::all_cells()) QCOMPARE(form->text(c), std::string(calc::start_text(c)));
        QCOMPARE(form->item_index(), -1);
        QCOMPARE(form->caliberList()->currentText(), QString());
        QCOMPARE(QApplication::focusWidget(), form->edit(Cell::txt_kor));
    }

    // Positions are relative to each widget's parent, as QWidget::geometry() gives them. The
    // widgets listed here are compared to the pixel.
    void windowAndInputGeometry() {
        QCOMPARE(form->windowTitle(), QString("ship mark calculator"));
        QCOMPARE(form->size(), QSize(303, 333));
        // Equal minimum and maximum sizes are what keep the user from resizing the window.
        QCOMPARE(form->minimumSize(), form->maximumSize());
        QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
        const std::pair<QWidget*, QRect> geometry[] = {
            {form->edit(Cell::txt_kor), {72, 64, 40, 21}},     {form->edit(Cell::txt_frdwnd), {72, 112, 40, 21}},
            {form->edit(Cell::txt_man), {72, 160, 40, 21}},    {form->edit(Cell::txt_tr), {72, 208, 40, 21}},
            {form->edit(Cell::txt_ek_opt), {216, 18, 33, 21}}, {form->edit(Cell::txt_ek_max), {256, 18, 33, 21}},
            {form->edit(Cell::txt_ek_min), {216, 64, 33, 21}}, {form->edit(Cell::txt_or), {216, 112, 33, 21}},
            {form->caliberList(), {216, 160, 41, 21}},   {form->edit(Cell::txt_bdwnd), {216, 208, 33, 21}},
            {form->clearAllButton(), {2, 315, 57, 17}}, {form->component("GroupBox1"), {0, 248, 302, 65}},
            {form->component("Image1"), {0, 0, 303, 333}},
        };
        for (const auto& [widget, rect] : geometry) QCOMPARE(widget->geometry(), rect);
        QCOMPARE(form->label(Cell::lbl_sk_mark)->parentWidget(), form->component("GroupBox1"));
        QCOMPARE(form->caliberList()->count(), 5);
        // Indices run from 0 to 4, so the last caliber, 48, is item 4. Other tests pick by these
        // indices: 0 is 12 and 2 is 24.
        QCOMPARE(form->caliberList()->itemText(4), QString("48"));
        QCOMPARE(form->clearAllButton()->text(), QString("Clear all"));
    }

    // The hull stands at both ends of the list, so the last Tab must go from the button back to
    // the start. The loop begins at 1 because the hull has the focus already, which makes eleven
    // key presses for twelve entries.
    void tabOrderWrapsRound() {
        const QList<QWidget*> order = {form->edit(Cell::txt_kor),    form->edit(Cell::txt_frdwnd), form->edit(Cell::txt_man), form->edit(Cell::txt_tr),
                                       form->edit(Cell::txt_ek_opt), form->edit(Cell::txt_ek_max), form->edit(Cell::txt_ek_min), form->edit(Cell::txt_or),
                                       form->caliberList(),    form->edit(Cell::txt_bdwnd),  form->clearAllButton(), form->edit(Cell::txt_kor)};
        for (qsizetype i = 1; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), order[i]);
        }
        // One step back from the hull has to wrap the other way, to the button.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), form->clearAllButton());
    }

    // The basic path: keys only fill the edit, and Tab runs the exit rule, which writes the
    // percentage, the mark and the total before the next input is used.
    void hullOfNineHundredAndTab() {
        typeInto(form->edit(Cell::txt_kor), "900");
        QCOMPARE(cell(Cell::lbl_kor_prcntage), QString(""));  // typing alone computes nothing
        QTest::keyClick(form->edit(Cell::txt_kor), Qt::Key_Tab);
        QCOMPARE(cell(Cell::lbl_kor_prcntage), QString("2.6"));
        QCOMPARE(cell(Cell::lbl_kor_mark), QString("0.78"));
        QCOMPARE(cell(Cell::lbl_overall_mark), QString("0.78"));
        QCOMPARE(QApplication::focusWidget(), form->edit(Cell::txt_frdwnd));
        QVERIFY(form->label(Cell::lbl_kor_prcntage)->width() > 3);  // the label grew with its text
    }

    // Leaving an empty input is not ignored. The percentage goes from the empty start text to "0",
    // as if zero had been entered.
    void tabThroughAnEmptyHull() {
        QTest::keyClick(form->edit(Cell::txt_kor), Qt::Key_Tab);
        QCOMPARE(cell(Cell::lbl_kor_prcntage), QString("0"));
        QCOMPARE(cell(Cell::lbl_kor_mark), QString("0"));
        QCOMPARE(cell(Cell::lbl_overall_mark), QString("0"));
    }

    // Three more ways to leave an input: Shift+Tab, a click into another edit and a click on the
    // list. Each must run the exit rule of the input left, as Tab does.
    void shiftTabAndClicksAlsoLeave() {
        typeInto(form->edit(Cell::txt_frdwnd), "14");
        QTest::keyClick(form->edit(Cell::txt_frdwnd), Qt::Key_Backtab);
        QCOMPARE(cell(Cell::lbl_frdwnd_prcntage), QString("55.9"));
        QCOMPARE(QApplication::focusWidget(), form->edit(Cell::txt_kor));

        typeInto(form->edit(Cell::txt_kor), "900");
        QTest::mouseClick(form->edit(Cell::txt_or), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), form->edit(Cell::txt_or));
        QCOMPARE(cell(Cell::lbl_kor_prcntage), QString("2.6"));

        typeInto(form->edit(Cell::txt_or), "50");
        QTest::mouseClick(form->caliberList(), Qt::LeftButton);
        QCOMPARE(cell(Cell::lbl_or_prcntage), QString("50"));
        // The click may have opened the list; an open popup would take the input of whatever comes
        // next.
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    }

    // Switching to another window takes the keyboard away but does not leave the input: the hull
    // is still the window's focus widget. The rule must run neither when the window goes to the
    // back nor when it returns.
    void noExitWhenTheWindowLosesFocus() {
        typeInto(form->edit(Cell::txt_kor), "900");
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QCOMPARE(cell(Cell::lbl_kor_prcntage), QString(""));
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QCOMPARE(QApplication::focusWidget(), form->edit(Cell::txt_kor));
        QCOMPARE(cell(Cell::lbl_kor_prcntage), QString(""));
    }

    // An open menu takes the focus for a while, and the edit gets it back on closing. That must
    // not count as leaving, or every right click would compute.
    void noExitWhenAPopupOpens() {
        typeInto(form->edit(Cell::txt_kor), "900");
        // The menu is a child of the form but lives on the stack. It goes at the end of this test,
        // before cleanup destroys the form, so it is not deleted twice.
        QMenu menu(form.get());
        menu.addAction("Copy");
        menu.popup(form->edit(Cell::txt_kor)->mapToGlobal(QPoint(5, 5)));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        menu.close();
        QCOMPARE(cell(Cell::lbl_kor_prcntage), QString(""));
    }

    // Text typed but not left is dropped on closing. The cell is read after close(), so the form
    // must only hide then and not delete itself.
    void noExitWhenTheWindowCloses() {
        typeInto(form->edit(Cell::txt_kor), "900");
        form->close();
        QCOMPARE(cell(Cell::lbl_kor_prcntage), QString(""));
    }

    // Calls clear_edit as a rule would, while the edit has the focus. A text changed by the
    // program must not run a rule or move the focus, or rules could set each other off.
    void noExitWhenARuleChangesTheText() {
        typeInto(form->edit(Cell::txt_kor), "900");
        form->clear_edit(Cell::txt_kor);
        QCOMPARE(cell(Cell::lbl_kor_prcntage), QString(""));
        QCOMPARE(QApplication::focusWidget(), form->edit(Cell::txt_kor));
    }

    // The click moves the focus to the button, so the hull is left first and only then is
    // everything cleared. The single error box proves that order too: clearing first would have
    // emptied the hold percentage, and with it the text that makes the rule fail.
    void clearAllByMouseRunsTheExitRuleFirst() {
        // The exit rule fails in its recomputation, so its error box shows it ran.
        form->set_text(Cell::lbl_tr_prcntage, "4.73");
        // From here on "4.73" is no longer a number, since its full stop is not the separator.
        form->set_decimal_separator(',');
        typeInto(form->edit(Cell::txt_kor), "900");
        QTest::mouseClick(form->clearAllButton(), Qt::LeftButton);
        QCOMPARE(boxes.size(), 1);
        for (Cell c : calc::all_cells()) QCOMPARE(form->text(c), std::string(calc::start_text(c)));
        QCOMPARE(QApplication::focusWidget(), form->clearAllButton());
    }

    // Return is the key of the main block and Enter the one of the keypad. Qt reports them as
    // different keys, so both are tried.
    void buttonClicksOnSpaceAndEnter() {
        for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
            form->set_text(Cell::lbl_overall_mark, "5");
            form->clearAllButton()->setFocus(Qt::TabFocusReason);
            QTest::keyClick(form->clearAllButton(), key);
            QCOMPARE(cell(Cell::lbl_overall_mark), QString("0"));
        }
    }

    // The planted total "5" would change if Return pressed the button or ran the exit rule, and
    // the window would vanish if Escape closed it as it closes a dialog.
    void enterAndEscapeInAnEditDoNothing() {
        typeInto(form->edit(Cell::txt_kor), "900");
        form->set_text(Cell::lbl_overall_mark, "5");
        QTest::keyClick(form->edit(Cell::txt_kor), Qt::Key_Return);
        QTest::keyClick(form->edit(Cell::txt_kor), Qt::Key_Escape);
        QCOMPARE(cell(Cell::lbl_kor_prcntage), QString(""));
        QCOMPARE(cell(Cell::lbl_overall_mark), QString("5"));
        QCOMPARE(QApplication::focusWidget(), form->edit(Cell::txt_kor));
        QVERIFY(form->isVisible());
    }

    // Each step with the arrow key counts as a pick and runs the caliber rule at once, without
    // leaving the list: item 0 gives 20 and item 1 gives 70.
    void listRunsOnUserPicksOnly() {
        form->caliberList()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form->caliberList(), Qt::Key_Down);
        QCOMPARE(form->item_index(), 0);
        QCOMPARE(cell(Cell::lbl_kal_prcntage), QString("20"));
        QTest::keyClick(form->caliberList(), Qt::Key_Down);
        QCOMPARE(cell(Cell::lbl_kal_prcntage), QString("70"));
        // The label stays at 70, the value of item 1, which shows that the rule did not run for
        // item 4.
        form->set_item_index(4);  // a rule setting the selection runs nothing
        QCOMPARE(cell(Cell::lbl_kal_prcntage), QString("70"));
        form->set_item_index(-1);
        QCOMPARE(form->caliberList()->currentText(), QString());
    }

    // A rule that fails halfway keeps what it has written so far. The hold percentage was written
    // with a full stop and can't be read back once the separator is the comma. The hull's
    // percentage (50) and mark (15) are already set by then, but the total still shows 0.47 from
    // the hold.
    void failureIsShownAndTheWindowGoesOn() {
        typeInto(form->edit(Cell::txt_tr), "500");
        QTest::keyClick(form->edit(Cell::txt_tr), Qt::Key_Tab);
        QCOMPARE(cell(Cell::lbl_tr_prcntage), QString("4.73"));
        // Goes back to the hull while the full stop is still the separator, so the rules run by
        // this move find only readable texts and show no box.
        form->edit(Cell::txt_kor)->setFocus(Qt::MouseFocusReason);
        QCOMPARE(boxes.size(), 0);
        form->set_decimal_separator(',');  // as after a change of the user's locale
        typeInto(form->edit(Cell::txt_kor), "11411,5");
        QTest::keyClick(form->edit(Cell::txt_kor), Qt::Key_Tab);
        // The box is titled with the application's name and quotes the offending text.
        QCOMPARE(boxes, QStringList{QCoreApplication::applicationName() +
                                    "|'4.73' is not a valid floating point value."});
        QCOMPARE(cell(Cell::lbl_kor_prcntage), QString("50"));
        QCOMPARE(cell(Cell::lbl_kor_mark), QString("15"));
        QCOMPARE(cell(Cell::lbl_overall_mark), QString("0.47"));
        // The program goes on: the next exit runs as usual.
        typeInto(form->edit(Cell::txt_man), "20");
        // Only the new percentage is checked, written with the separator now in force.
        QTest::keyClick(form->edit(Cell::txt_man), Qt::Key_Tab);
        QCOMPARE(cell(Cell::lbl_man_prcntage), QString("8,96"));
    }

    // The comma set by hand stands for an outdated separator. The event must replace it with the
    // one read from the locale and leave the texts already shown as they are.
    void localeChangeRereadsTheSeparator() {
        form->set_text(Cell::lbl_kor_prcntage, "2.6");
        form->set_decimal_separator(',');
        QEvent change(QEvent::LocaleChange);
        // sendEvent delivers the event before it returns, so the result can be checked on the next
        // line.
        QApplication::sendEvent(form.get(), &change);
        QCOMPARE(form->decimal_separator(), '.');  // this test runs in the C locale
        QCOMPARE(cell(Cell::lbl_kor_prcntage), QString("2.6"));
    }

    // Where the user's locale cannot be read, the separator is the full stop.
    void anUnreadableLocaleGivesTheFullStop() {
        // qgetenv returns an empty array both for an unset variable and for an empty one. This
        // flag tells them apart, so the variable can be put back as it was for the tests that
        // follow.
        const bool was_set = qEnvironmentVariableIsSet("LC_ALL");
        const QByteArray saved = qgetenv("LC_ALL");
        qputenv("LC_ALL", "xx_NO_SUCH_LOCALE.UTF-8");
        QCOMPARE(shipmark::ui::locale_decimal_separator(), '.');
        // Starts from the comma, so the full stop found after the event must have come from the
        // fallback.
        form->set_decimal_separator(',');
        QEvent change(QEvent::LocaleChange);
        QApplication::sendEvent(form.get(), &change);
        QCOMPARE(form->decimal_separator(), '.');
        if (was_set)
            qputenv("LC_ALL", saved);
        else
            qunsetenv("LC_ALL");
    }

    void labelsShowPlainTextAndTellWhatTheyAre() {
        form->set_text(Cell::lbl_kor_prcntage, "<b>-65</b>");
        QCOMPARE(form->label(Cell::lbl_kor_prcntage)->textFormat(), Qt::PlainText);
        QCOMPARE(form->label(Cell::lbl_kor_prcntage)->text(), QString("<b>-65</b>"));
        QVERIFY(!form->label(Cell::lbl_kor_prcntage)->wordWrap());
        QCOMPARE(form->label(Cell::lbl_kor_prcntage)->accessibleDescription(), QString("hull percentage"));
        QCOMPARE(form->label(Cell::lbl_ek_mark)->accessibleDescription(),
                 QString("crew mark (E): from the optimal crew, maximum crew and minimum crew"));
        QCOMPARE(form->label(Cell::lbl_overall_mark)->accessibleDescription(),
                 QString("total (All): the sum of the six marks; higher is better"));
        QCOMPARE(form->edit(Cell::txt_frdwnd)->accessibleName(), QString("first speed value"));
        QCOMPARE(form->edit(Cell::txt_frdwnd)->toolTip(),
                 QString("first speed value: accepted from 5 to 21.1, best at the highest; feeds the speed (C) mark"));
        QCOMPARE(form->caliberList()->toolTip(),
                 QString("caliber: one of 12 (factor 20), 16 (factor 70), 24 (factor 100), 32 (factor 100) and 48 "
                         "(factor 500); feeds the guns (O) mark with the guns"));
        QCOMPARE(form->caliberList()->accessibleName(), QString("caliber"));
    }

    // Whatever is pasted or set must come back unchanged from the edit, and a text that is not a
    // plain number must rate as 0 without stopping the window.
    void hostileTextsInTheEdits() {
        // A long paste is held whole (nothing is cut to make it a number).
        const QString pasted = QString(39999, QChar('1')) + "x";
        QApplication::clipboard()->setText(pasted);
        form->edit(Cell::txt_kor)->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(form->edit(Cell::txt_kor), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(form->edit(Cell::txt_kor)->text(), pasted);
        QTest::keyClick(form->edit(Cell::txt_kor), Qt::Key_Tab);
        QCOMPARE(cell(Cell::lbl_kor_prcntage), QString("0"));

        // Other scripts' digits, a NUL character, control characters.
        const QString texts[] = {QString::fromUtf8("\xD9\xA9\xD9\xA0\xD9\xA0"), QString("9") + QChar(0) + "00",
                                 QString("\x01" "900"), QString::fromUtf8("\xEF\xBC\x99\xEF\xBC\x90\xEF\xBC\x90")};
        // The preceding Tab moved the focus on, so each round sets the text, returns to the hull
        // and leaves it again.
        for (const QString& text : texts) {
            form->edit(Cell::txt_kor)->setText(text);
            form->edit(Cell::txt_kor)->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(form->edit(Cell::txt_kor), Qt::Key_Tab);
            QCOMPARE(cell(Cell::lbl_kor_prcntage), QString("0"));
            QCOMPARE(form->edit(Cell::txt_kor)->text(), text);
        }
    }

    void crispAtEveryScale() {
        // The picture for each screen: 1x only at 1, the larger ones drawn at
        // the window's logical size.
        struct Case { qreal ratio; int scale; };
        // The ratio is rounded up to the next whole scale and capped at 3: 1.25 takes the double
        // picture, 2.5 and 4.0 the triple one. A picture is thus shrunk to fit, and enlarged only
        // above 3.
        for (const Case c : {Case{1.0, 1}, Case{1.25, 2}, Case{1.5, 2}, Case{2.0, 2}, Case{2.5, 3}, Case{3.0, 3}, Case{4.0, 3}})
            QCOMPARE(shipmark::ui::TImage::scale_for(c.ratio), c.scale);
        auto* image = static_cast<shipmark::ui::TImage*>(form->component("Image1"));
        for (int scale : {2, 3}) {
            const QImage& picture = image->picture(scale);
            // At scale 2 the picture has 606 by 666 pixels. With a device pixel ratio of 2 it
            // still covers 303 by 333 logical ones.
            QCOMPARE(picture.size(), QSize(303 * scale, 333 * scale));
            QCOMPARE(picture.devicePixelRatio(), qreal(scale));
            // The same spot on every picture: the point (150, 300) of the 1x picture, multiplied
            // by the scale.
            const QColor field = picture.pixelColor(150 * scale, 300 * scale);
            QVERIFY(field.blue() > field.red() && field.blue() < 90);  // the same dark navy
        }
        QCOMPARE(form->windowIcon().availableSizes().size(), 4);  // 16 to 64: a larger one costs the start more than it gives
    }

    // The wanted place is (260, 108) and the frame is 311 by 365, title bar included. On the 683
    // by 384 screen the width fits (260 + 311 = 571), but the height does not (108 + 365 = 473),
    // so the window moves up to 384 - 365 = 19. Where even that would put it off the screen's top
    // or left, the screen's own corner wins.
    void placedWhereItFits() {
        // Kept where it fits, moved just enough where it does not.
        const QSize frame(311, 365);
        struct Case { QRect screen; QPoint expected; };
        const Case cases[] = {
            {{0, 0, 1920, 1080}, {260, 108}},
            {{0, 0, 683, 384}, {260, 19}},       // a small screen at 200%
            {{0, 0, 500, 700}, {189, 108}},
            {{0, 30, 1920, 400}, {260, 65}},     // a panel along the top
            {{0, 0, 200, 200}, {0, 0}},          // smaller than the window: its top-left corner
            {{1920, 0, 1280, 1024}, {1920, 108}},  // a second screen to the right
        };
        for (const auto& c : cases) QCOMPARE(shipmark::ui::fitted_position({260, 108}, frame, c.screen), c.expected);
        QCOMPARE(form->pos(), QPoint(260, 108));  // the offscreen screen has room
    }

    // The list and the edits are drawn separately, so their colours are compared pixel by pixel to
    // keep them alike. The list is 41 by 21 pixels, which makes (40, 20) its bottom right corner.
    void caliberListLooksLikeTheEdits() {
        auto* list = form->caliberList();
        const QImage closed = list->grab().toImage();
        QCOMPARE(closed.pixelColor(0, 0), QColor(128, 128, 128));   // the sunken border's shadow
        QCOMPARE(closed.pixelColor(40, 20), QColor(255, 255, 255));  // and its highlight
        QCOMPARE(closed.pixelColor(4, 4), QColor(0, 0, 128));        // the edits' navy
        const QImage edit = form->edit(Cell::txt_or)->grab().toImage();
        QCOMPARE(edit.pixelColor(0, 0), QColor(128, 128, 128));
        QCOMPARE(edit.pixelColor(1, 1), QColor(64, 64, 64));
        QCOMPARE(edit.pixelColor(10, 10), QColor(0, 0, 128));
        // Open, the same colours, and 13-pixel items.
        QCOMPARE(list->view()->palette().color(QPalette::Base), QColor(0, 0, 128));
        QCOMPARE(list->view()->palette().color(QPalette::Text), QColor(255, 255, 255));
        // The popup takes the height of its rows from this hint.
        QCOMPARE(list->view()->sizeHintForRow(0), 13);
        // A picked item shows in white on navy.
        form->set_item_index(2);
        const QImage picked = list->grab().toImage();
        bool white_text = false;
        // Looks for one bright pixel in the area inside the border where the text stands. Navy has
        // no red, so a red above 200 can only come from the white text, whichever font draws it.
        for (int x = 3; x < 24; ++x)
            for (int y = 3; y < 18; ++y) white_text = white_text || picked.pixelColor(x, y).red() > 200;
        QVERIFY(white_text);
    }

    void marksFrameLinePassesAboveTheHeaders() {
        auto* group = form->component("GroupBox1");
        const QImage shown = group->grab().toImage();
        // A group box's frame line runs through the middle of its title's height, so the row to
        // look at depends on the font.
        const int line = QFontMetrics(group->font()).height() / 2;
        QCOMPARE(shown.pixelColor(150, line), QColor(128, 128, 128));
        for (int y = 14; y < 30; ++y) QCOMPARE(shown.pixelColor(30, y), QColor(0, 0, 128));  // the header row is clear
        QCOMPARE(form->windowIconText(), QString("ship mark calculator"));
    }

    void wheelOverTheListChangesNothingUnlessItHasFocus() {
        auto* list = form->caliberList();
        // One step is a wheel notch, 120 units in Qt. The negative sign turns the wheel towards
        // the user, which goes down the list. The event is sent straight to the list, so the
        // pointer does not matter and the focus stays where it is.
        auto wheel = [list](int steps) {
            QWheelEvent event(QPointF(10, 10), list->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120 * steps),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(list, &event);
        };
        // The hull is in the middle of being typed, so a wheel event that took the focus would run
        // its exit rule and show a percentage.
        typeInto(form->edit(Cell::txt_kor), "900");
        wheel(1);
        QCOMPARE(list->currentIndex(), -1);
        QCOMPARE(QApplication::focusWidget(), form->edit(Cell::txt_kor));
        QCOMPARE(cell(Cell::lbl_kor_prcntage), QString(""));  // the hull was not left
        QCOMPARE(cell(Cell::lbl_kal_prcntage), QString(""));
        // With the focus, the wheel picks, as the keyboard does.
        list->setFocus(Qt::TabFocusReason);
        wheel(1);
        QCOMPARE(list->currentIndex(), 0);
        QCOMPARE(cell(Cell::lbl_kal_prcntage), QString("20"));
    }

    // An item picked earlier must not survive in the list's view. If it did, opening the list
    // after Clear all would still highlight it, and Enter could pick it again.
    void clearAllLeavesNoSelectionAndEnterInAnEmptyListCloses() {
        auto* list = form->caliberList();
        list->setFocus(Qt::TabFocusReason);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
        // Makes sure there is something to clear: the second Down stands on item 1, whether or not
        // the view has marked it yet.
        QVERIFY(list->view()->selectionModel()->hasSelection() || list->currentIndex() == 1);
        QTest::mouseClick(form->clearAllButton(), Qt::LeftButton);
        QCOMPARE(list->currentIndex(), -1);
        QVERIFY(!list->view()->selectionModel()->hasSelection());
        // Opened with nothing selected, Enter closes the list and picks nothing.
        list->showPopup();
        // Popups open and close through the event loop, so the test waits for the state rather
        // than reading it at once.
        QTRY_VERIFY(list->view()->isVisible());
        // An invalid index leaves the view with no current item, so Enter has nothing to pick.
        list->view()->setCurrentIndex(QModelIndex());
        QTest::keyClick(list->view(), Qt::Key_Return);
        QTRY_VERIFY(!list->view()->isVisible());
        QCOMPARE(list->currentIndex(), -1);
        QCOMPARE(cell(Cell::lbl_kal_prcntage), QString(""));
    }

    void screenReadersAreToldWhatEachPartIs() {
        // Marks headers and results say what they are.
        const std::pair<const char*, const char*> described[] = {
            {"Label2", "speed mark"}, {"Label3", "manoeuvrability mark"}, {"Label4", "hull mark"},
            {"Label5", "hold mark"},  {"Label6", "crew mark"},           {"Label7", "guns mark"},
            {"Label9", "total"},
            {"lbl_sk_mark", "speed mark (C): from the hull, first speed value and second speed value"},
            {"lbl_overall_mark", "total (All): the sum of the six marks; higher is better"},
            {"lbl_kor_prcntage", "hull percentage"},
        };
        for (const auto& [name, text] : described) {
            QCOMPARE(form->component(name)->accessibleDescription(), QString(text));
            QCOMPARE(form->component(name)->toolTip(), QString(text));
        }
        // An edit is named by its meaning and described by its percentage.
        auto* hull = form->edit(Cell::txt_kor);
        QCOMPARE(hull->accessibleName(), QString("hull"));
        // Then what its tip says: its accepted range and the marks it feeds.
        const QString tail = "; accepted from 323 to 22500, best at the highest; feeds the speed (C), manoeuvrability (M) and hull (K) marks";
        QCOMPARE(hull->toolTip(), "hull:" + tail.mid(1));
        QCOMPARE(hull->accessibleDescription(), "hull percentage" + tail);
        typeInto(hull, "900");
        QTest::keyClick(hull, Qt::Key_Tab);
        QCOMPARE(hull->accessibleDescription(), "hull percentage 2.6" + tail);
        QAccessibleInterface* edit = QAccessible::queryAccessibleInterface(hull);
        QCOMPARE(edit->text(QAccessible::Name), QString("hull"));
        QCOMPARE(edit->text(QAccessible::Value), QString("900"));
        QCOMPARE(edit->text(QAccessible::Description), "hull percentage 2.6" + tail);
        bool points_to_percentage = false;
        for (const auto& [other, relation] : edit->relations(QAccessible::Controlled))
            points_to_percentage = points_to_percentage || other->object() == form->label(Cell::lbl_kor_prcntage);
        QVERIFY(points_to_percentage);
        QCOMPARE(QAccessible::queryAccessibleInterface(form->caliberList())->text(QAccessible::Description),
                 QString("caliber factor; one of 12 (factor 20), 16 (factor 70), 24 (factor 100), 32 (factor 100) and "
                         "48 (factor 500); feeds the guns (O) mark with the guns"));
        // Decorations are not shown to readers.
        for (const char* decoration : {"Image1", "Bevel1"}) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(form->component(decoration));
            QVERIFY(iface->state().invisible);
            QCOMPARE(iface->text(QAccessible::Name), QString());
        }
    }

    // Enters a whole ship through the window, copies it and rates the copy with the batch. The
    // window and the batch must agree text for text on all 27 columns.
    void aRatingToCopy() {
        for (const auto& [text, edit] : {std::pair{"900", Cell::txt_kor}, {"14", Cell::txt_frdwnd}, {"20", Cell::txt_man},
                                         {"500", Cell::txt_tr}, {"66", Cell::txt_ek_opt}, {"100", Cell::txt_ek_max},
                                         {"7", Cell::txt_ek_min}, {"50", Cell::txt_or}}) {
            typeInto(form->edit(edit), text);
            QTest::keyClick(form->edit(edit), Qt::Key_Tab);
        }
        // Three steps down from no selection end on item 2, the caliber 24.
        QTest::keyClick(form->caliberList(), Qt::Key_Down);
        QTest::keyClick(form->caliberList(), Qt::Key_Down);
        QTest::keyClick(form->caliberList(), Qt::Key_Down);
        QTest::keyClick(form->caliberList(), Qt::Key_Tab);
        typeInto(form->edit(Cell::txt_bdwnd), "5");
        QTest::keyClick(form->edit(Cell::txt_bdwnd), Qt::Key_Tab);
        const QString expected =
            "hull,speed1,speed2,manoeuvrability,hold,crew_min,crew_opt,crew_max,guns,caliber,hull_pct,speed1_pct,"
            "speed2_pct,manoeuvrability_pct,hold_pct,crew_min_pct,crew_opt_pct,crew_max_pct,guns_pct,caliber_factor,"
            "speed_mark,manoeuvrability_mark,hull_mark,hold_mark,crew_mark,guns_mark,total\n"
            "900,14,5,20,500,7,66,100,50,24,2.6,55.9,43.3,8.96,4.73,100,100,8.24,50,100,2.6,0.26,0.78,0.47,2.47,25,31.58\n";
        // Emptied first, so a text left from an earlier copy can't pass for this one.
        QApplication::clipboard()->clear();
        QTest::keyClick(form->edit(Cell::txt_kor), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QApplication::clipboard()->text(), expected);
        QCOMPARE(cell(Cell::lbl_kor_prcntage), QString("2.6"));  // copying computes nothing

        // The tool rates the copied ship to the very same texts.
        std::istringstream in(expected.toStdString());
        std::ostringstream out, err;
        // The copy already holds the result columns, and the batch recomputes those in place.
        // Output equal to the input therefore means that every result was computed to the same
        // text.
        QCOMPARE(shipmark::run_batch(in, out, err, {}), 0);
        QCOMPARE(QString::fromStdString(out.str()), expected);

        // The same from the window's context menu, outside the edits.
        QApplication::clipboard()->clear();
        QContextMenuEvent menu_event(QContextMenuEvent::Mouse, QPoint(150, 280), form->mapToGlobal(QPoint(150, 280)));
        // The event goes to the form itself, as it does for a right click on the background.
        QApplication::sendEvent(form.get(), &menu_event);
        QTRY_VERIFY(form->contextMenu() && form->contextMenu()->isVisible());
        QCOMPARE(form->contextMenu()->actions().first()->text(), QString("Copy rating"));
        // Triggering the action does not close the menu by itself, hence the close() after it.
        form->contextMenu()->actions().first()->trigger();
        form->contextMenu()->close();
        QCOMPARE(QApplication::clipboard()->text(), expected);

        // Where the decimal separator is the comma, semicolons keep the fields apart.
        form->set_decimal_separator(',');
        // The percentage was written with a full stop, and a new separator doesn't rewrite the
        // labels, so the text with a comma is set by hand.
        form->set_text(Cell::lbl_kor_prcntage, "2,6");
        QVERIFY(form->rating().contains("hull;speed1;"));
        QVERIFY(form->rating().contains(";2,6;"));
    }

    // A paste that would make an input longer than it holds is refused
    // whole: the input keeps its text. Up to the limit, texts are held whole.
    void aPasteLongerThanAnInputHoldsIsRefusedWhole() {
        auto* hull = form->edit(Cell::txt_kor);
        typeInto(hull, "12");
        // One character too many: the two already there and kMaxInputCharacters - 1 more. Cutting
        // the paste to fit would rate a number nobody entered, so the old text must stay.
        QApplication::clipboard()->setText(QString(shipmark::ui::kMaxInputCharacters - 1, QChar('1')));
        QTest::keyClick(hull, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(hull->text(), QString("12"));
        QApplication::clipboard()->setText(QString(8 << 20, QChar('9')));  // 8 Mi characters
        QTest::keyClick(hull, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(hull->text(), QString("12"));
        // The limit applies to the text as it would be after the paste. With all of the old text
        // selected, and so replaced, exactly kMaxInputCharacters fit.
        hull->selectAll();
        QApplication::clipboard()->setText(QString(shipmark::ui::kMaxInputCharacters, QChar('1')));
        QTest::keyClick(hull, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(hull->text().size(), shipmark::ui::kMaxInputCharacters);
        QTest::keyClick(hull, Qt::Key_2);
        QCOMPARE(hull->text().size(), shipmark::ui::kMaxInputCharacters);  // a key past the limit is refused too

        // The edit's menu and a drop are measured alike.
        hull->setText("12");
        QApplication::clipboard()->setText(QString(8 << 20, QChar('9')));
        // The menu belongs to the caller here and is deleted further down.
        QMenu* menu = hull->createMenu();
        // The action is found by the object name Qt gives it, which does not change with the
        // language of the menu.
        QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
        QVERIFY(paste);
        paste->trigger();
        QCOMPARE(hull->text(), QString("12"));
        // A short text through the same action shows that only the length was refused, not the
        // paste itself.
        QApplication::clipboard()->setText(QStringLiteral("34"));
        hull->setCursorPosition(2);
        paste->trigger();
        QCOMPARE(hull->text(), QString("1234"));
        delete menu;
        QMimeData dropped;
        dropped.setText(QString(8 << 20, QChar('9')));
        // The event only points to the mime data, which must outlive it.
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(hull, &drop);
        QCOMPARE(hull->text(), QString("1234"));
    }

    // Copying runs the focused input's pending exit rule first: the copy
    // rates to what it shows.
    void theCopyRatesToWhatItShows() {
        typeInto(form->edit(Cell::txt_kor), "900");  // typed, not left
        QApplication::clipboard()->clear();
        QTest::keyClick(form->edit(Cell::txt_kor), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        const QStringList lines = QApplication::clipboard()->text().split('\n');
        QCOMPARE(lines[1].split(',').first(), QString("900"));
        QCOMPARE(lines[1].split(',').last(), QString("0.78"));
        QCOMPARE(cell(Cell::lbl_kor_prcntage), QString("2.6"));
        QCOMPARE(QApplication::focusWidget(), form->edit(Cell::txt_kor));  // the focus stays
    }

    // A right click shows a menu with the window's actions on every control:
    // the edits' own actions first; the list opens nothing.
    void everyControlHasTheMenu() {
        for (QWidget* control : {static_cast<QWidget*>(form->caliberList()), static_cast<QWidget*>(form->clearAllButton())}) {
            // A press with the right button must not drop the list down. The context menu is then
            // asked for by an event of its own.
            QTest::mousePress(control, Qt::RightButton, {}, QPoint(5, 5));
            QContextMenuEvent menu_event(QContextMenuEvent::Mouse, QPoint(5, 5), control->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(control, &menu_event);
            QTRY_VERIFY(form->contextMenu()->isVisible());
            QVERIFY(!form->caliberList()->view()->isVisible());
            // Closed before the next control, so the visibility check there can't be met by this
            // menu.
            form->contextMenu()->close();
        }
        auto* manoeuvre = form->edit(Cell::txt_man);
        QContextMenuEvent menu_event(QContextMenuEvent::Mouse, QPoint(5, 5), manoeuvre->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(manoeuvre, &menu_event);
        QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
        // An edit shows a menu of its own, not the form's contextMenu(), so it is found as the
        // active popup.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu != nullptr);
        QStringList texts;
        for (QAction* action : menu->actions()) texts << action->text();
        QVERIFY(texts.contains("Copy rating"));
        QVERIFY(texts.contains(QString("Add to fleet")));
        QVERIFY(texts.indexOf("Copy rating") > 2);  // after the edit's own
        menu->close();
    }

    void theCaliberListOpensBelowItself() {
        auto* list = form->caliberList();
        list->showPopup();
        // The view sits inside a popup window of its own, and it is that window which is placed.
        // Its top must be the first row below the list, at y = height.
        QWidget* popup = list->view()->window();
        QTRY_VERIFY(popup->isVisible());
        QCOMPARE(popup->geometry().top(), list->mapToGlobal(QPoint(0, list->height())).y());
        QCOMPARE(popup->geometry().left(), list->mapToGlobal(QPoint(0, 0)).x());
        list->hidePopup();
    }

    // Each event's results are announced; the list keeps its meaning as its
    // name; the window is a window; the Marks panel reads row by row.
    void readersHearTheResults() {
        typeInto(form->edit(Cell::txt_kor), "900");
        QTest::keyClick(form->edit(Cell::txt_kor), Qt::Key_Tab);
        QCOMPARE(form->announcer()->text(), QString("hull percentage 2.6, total 0.78"));
        QAccessibleInterface* status = QAccessible::queryAccessibleInterface(form->announcer());
        QCOMPARE(status->role(), QAccessible::StatusBar);
        QCOMPARE(status->text(QAccessible::Name), QString("hull percentage 2.6, total 0.78"));
        typeInto(form->edit(Cell::txt_frdwnd), "x");
        QTest::keyClick(form->edit(Cell::txt_frdwnd), Qt::Key_Tab);
        QCOMPARE(form->announcer()->text(), QString("first speed percentage 0, total 0.78"));

        form->caliberList()->setFocus();
        QTest::keyClick(form->caliberList(), Qt::Key_Down);
        QTest::keyClick(form->caliberList(), Qt::Key_Down);
        QTest::keyClick(form->caliberList(), Qt::Key_Down);
        QCOMPARE(form->announcer()->text(), QString("caliber factor 100, total 0.78"));
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(form->caliberList());
        QCOMPARE(list->text(QAccessible::Name), QString("caliber"));
        QCOMPARE(list->text(QAccessible::Value), QString("24"));
        QCOMPARE(list->role(), QAccessible::ComboBox);

        QCOMPARE(QAccessible::queryAccessibleInterface(form.get())->role(), QAccessible::Window);
        QAccessibleInterface* marks = QAccessible::queryAccessibleInterface(form->component("GroupBox1"));
        QStringList order;
        for (int i = 0; i < marks->childCount(); ++i) {
            const QString name = marks->child(i)->object()->objectName();
            if (name != "Bevel1") order << name;
            QCOMPARE(marks->indexOfChild(marks->child(i)), i);
        }
        QCOMPARE(order, QStringList({"Label2", "Label3", "Label4", "Label5", "Label6", "Label7", "Label9", "lbl_sk_mark",
                                     "lbl_man_mark", "lbl_kor_mark", "lbl_tr_mark", "lbl_ek_mark", "lbl_or_mark",
                                     "lbl_overall_mark"}));
        QCOMPARE(form->component("lbl_sk_mark")->accessibleDescription(),
                 QString("speed mark (C): from the hull, first speed value and second speed value"));
    }

    // A ship from a fleet is shown as the tool rates it; the ship entered is
    // read back with its pending exit rule run.
    void shipsInAndOut() {
        calc::ShipInputs ship('.');
        for (const auto& [edit, text] : {std::pair{Cell::txt_kor, "900"}, {Cell::txt_frdwnd, "14"}, {Cell::txt_bdwnd, "5"},
                                         {Cell::txt_man, "20"}, {Cell::txt_tr, "500"}, {Cell::txt_ek_min, "7"},
                                         {Cell::txt_ek_opt, "66"}, {Cell::txt_ek_max, "100"}, {Cell::txt_or, "50"}})
            ship.text(edit) = text;
        ship.caliber = 2;
        form->showShip(ship.view());
        calc::MemoryCells expected('.');
        calc::rate_ship(expected, ship.view());
        for (Cell c : calc::all_cells()) QCOMPARE(form->text(c), expected.shown(c));
        QCOMPARE(form->caliberList()->currentText(), QString("24"));
        QCOMPARE(cell(Cell::lbl_overall_mark), QString("31.58"));

        form->edit(Cell::txt_kor)->setFocus();
        // Changes the text while the hull has the focus, so its percentage is out of date until
        // currentShip runs the exit rule.
        form->edit(Cell::txt_kor)->setText("2500");
        const calc::ShipInputs read = form->currentShip();
        QCOMPARE(read.edits[static_cast<int>(Cell::txt_kor)], std::string("2500"));
        QCOMPARE(*read.caliber, 2);
        QCOMPARE(cell(Cell::lbl_kor_prcntage), QString("9.82"));  // the pending exit rule ran
    }

    // The file does not need to exist: the window only passes on its path through the signal, and
    // reading it is up to the receiver.
    void aDroppedFileIsOfferedAsAFleet() {
        QSignalSpy dropped(form.get(), &TForm1::fleetFileDropped);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile("/tmp/fleet.csv")});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &enter);
        // Qt sends a drop only to a widget that accepted the drag entering it, so accepting here
        // is what makes dropping work for the user.
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &drop);
        QCOMPARE(dropped.count(), 1);
        // The first argument of the first signal caught.
        QCOMPARE(dropped.first().first().toString(), QString("/tmp/fleet.csv"));
    }

    void backgroundPicture() {
        auto* image = static_cast<shipmark::ui::TImage*>(form->component("Image1"));
        // Called without a scale, picture() gives the 1x picture, at the window's own size.
        const QImage& picture = image->picture();
        QCOMPARE(picture.size(), QSize(303, 333));
        const QColor field = picture.pixelColor(150, 300);
        QVERIFY(field.blue() > field.red() && field.blue() < 90);  // dark navy
        // Data that can't be decoded, empty data included, gives a null image, which callers have
        // to check for.
        QVERIFY(shipmark::ui::decode_jpeg(QByteArray("not a picture")).isNull());
        QVERIFY(shipmark::ui::decode_jpeg(QByteArray()).isNull());
    }
};

// Supplies a main that creates the QApplication and runs the slots. The moc file has to be
// included below because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(WindowTest)
#include "window_test.moc"
