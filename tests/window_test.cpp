// The window on the offscreen platform: start texts, layout, and when each
// rule runs from the user's own focus changes, picks and clicks.
#include <QtTest/QtTest>

#include <QApplication>
#include <QClipboard>
#include <QMenu>

#include "jpeg_image.h"
#include "main_window.h"

using calc::Cell;
using shipmark::ui::TForm1;

class WindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> form;
    QStringList boxes;  // "title|text" of every error box shown

    QString cell(Cell c) const { return QString::fromStdString(form->text(c)); }

    void typeInto(QLineEdit* edit, const QString& text) {
        if (QApplication::focusWidget() != edit) edit->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(edit, text);
    }

private slots:
    void init() {
        boxes.clear();
        form = std::make_unique<TForm1>('.');
        form->setErrorBox([this](QWidget*, const QString& title, const QString& text) { boxes << title + "|" + text; });
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    void cleanup() { form.reset(); }

    void startTexts() {
        for (Cell c : calc::all_cells()) QCOMPARE(form->text(c), std::string(calc::start_text(c)));
        QCOMPARE(form->item_index(), -1);
        QCOMPARE(form->caliberList()->currentText(), QString());
        QCOMPARE(QApplication::focusWidget(), form->edit(Cell::txt_kor));
    }

    void windowAndInputGeometry() {
        QCOMPARE(form->windowTitle(), QString("ship mark calculator"));
        QCOMPARE(form->size(), QSize(303, 333));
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
        QCOMPARE(form->caliberList()->itemText(4), QString("48"));
        QCOMPARE(form->clearAllButton()->text(), QString("Clear all"));
    }

    void tabOrderWrapsRound() {
        const QList<QWidget*> order = {form->edit(Cell::txt_kor),    form->edit(Cell::txt_frdwnd), form->edit(Cell::txt_man), form->edit(Cell::txt_tr),
                                       form->edit(Cell::txt_ek_opt), form->edit(Cell::txt_ek_max), form->edit(Cell::txt_ek_min), form->edit(Cell::txt_or),
                                       form->caliberList(),    form->edit(Cell::txt_bdwnd),  form->clearAllButton(), form->edit(Cell::txt_kor)};
        for (qsizetype i = 1; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), order[i]);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), form->clearAllButton());
    }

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

    void tabThroughAnEmptyHull() {
        QTest::keyClick(form->edit(Cell::txt_kor), Qt::Key_Tab);
        QCOMPARE(cell(Cell::lbl_kor_prcntage), QString("0"));
        QCOMPARE(cell(Cell::lbl_kor_mark), QString("0"));
        QCOMPARE(cell(Cell::lbl_overall_mark), QString("0"));
    }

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
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    }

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

    void noExitWhenAPopupOpens() {
        typeInto(form->edit(Cell::txt_kor), "900");
        QMenu menu(form.get());
        menu.addAction("Copy");
        menu.popup(form->edit(Cell::txt_kor)->mapToGlobal(QPoint(5, 5)));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        menu.close();
        QCOMPARE(cell(Cell::lbl_kor_prcntage), QString(""));
    }

    void noExitWhenTheWindowCloses() {
        typeInto(form->edit(Cell::txt_kor), "900");
        form->close();
        QCOMPARE(cell(Cell::lbl_kor_prcntage), QString(""));
    }

    void noExitWhenARuleChangesTheText() {
        typeInto(form->edit(Cell::txt_kor), "900");
        form->clear_edit(Cell::txt_kor);
        QCOMPARE(cell(Cell::lbl_kor_prcntage), QString(""));
        QCOMPARE(QApplication::focusWidget(), form->edit(Cell::txt_kor));
    }

    void clearAllByMouseRunsTheExitRuleFirst() {
        // The exit rule fails in its recomputation, so its error box shows it ran.
        form->set_text(Cell::lbl_tr_prcntage, "4.73");
        form->set_decimal_separator(',');
        typeInto(form->edit(Cell::txt_kor), "900");
        QTest::mouseClick(form->clearAllButton(), Qt::LeftButton);
        QCOMPARE(boxes.size(), 1);
        for (Cell c : calc::all_cells()) QCOMPARE(form->text(c), std::string(calc::start_text(c)));
        QCOMPARE(QApplication::focusWidget(), form->clearAllButton());
    }

    void buttonClicksOnSpaceAndEnter() {
        for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
            form->set_text(Cell::lbl_overall_mark, "5");
            form->clearAllButton()->setFocus(Qt::TabFocusReason);
            QTest::keyClick(form->clearAllButton(), key);
            QCOMPARE(cell(Cell::lbl_overall_mark), QString("0"));
        }
    }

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

    void listRunsOnUserPicksOnly() {
        form->caliberList()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form->caliberList(), Qt::Key_Down);
        QCOMPARE(form->item_index(), 0);
        QCOMPARE(cell(Cell::lbl_kal_prcntage), QString("20"));
        QTest::keyClick(form->caliberList(), Qt::Key_Down);
        QCOMPARE(cell(Cell::lbl_kal_prcntage), QString("70"));
        form->set_item_index(4);  // a rule setting the selection runs nothing
        QCOMPARE(cell(Cell::lbl_kal_prcntage), QString("70"));
        form->set_item_index(-1);
        QCOMPARE(form->caliberList()->currentText(), QString());
    }

    void failureIsShownAndTheWindowGoesOn() {
        typeInto(form->edit(Cell::txt_tr), "500");
        QTest::keyClick(form->edit(Cell::txt_tr), Qt::Key_Tab);
        QCOMPARE(cell(Cell::lbl_tr_prcntage), QString("4.73"));
        form->edit(Cell::txt_kor)->setFocus(Qt::MouseFocusReason);
        QCOMPARE(boxes.size(), 0);
        form->set_decimal_separator(',');  // as after a change of the user's locale
        typeInto(form->edit(Cell::txt_kor), "11411,5");
        QTest::keyClick(form->edit(Cell::txt_kor), Qt::Key_Tab);
        QCOMPARE(boxes, QStringList{QCoreApplication::applicationName() +
                                    "|'4.73' is not a valid floating point value."});
        QCOMPARE(cell(Cell::lbl_kor_prcntage), QString("50"));
        QCOMPARE(cell(Cell::lbl_kor_mark), QString("15"));
        QCOMPARE(cell(Cell::lbl_overall_mark), QString("0.47"));
        // The program goes on: the next exit runs as usual.
        typeInto(form->edit(Cell::txt_man), "20");
        QTest::keyClick(form->edit(Cell::txt_man), Qt::Key_Tab);
        QCOMPARE(cell(Cell::lbl_man_prcntage), QString("8,96"));
    }

    void localeChangeRereadsTheSeparator() {
        form->set_text(Cell::lbl_kor_prcntage, "2.6");
        form->set_decimal_separator(',');
        QEvent change(QEvent::LocaleChange);
        QApplication::sendEvent(form.get(), &change);
        QCOMPARE(form->decimal_separator(), '.');  // this test runs in the C locale
        QCOMPARE(cell(Cell::lbl_kor_prcntage), QString("2.6"));
    }

    void labelsShowPlainTextAndTellWhatTheyAre() {
        form->set_text(Cell::lbl_kor_prcntage, "<b>-65</b>");
        QCOMPARE(form->label(Cell::lbl_kor_prcntage)->textFormat(), Qt::PlainText);
        QCOMPARE(form->label(Cell::lbl_kor_prcntage)->text(), QString("<b>-65</b>"));
        QVERIFY(!form->label(Cell::lbl_kor_prcntage)->wordWrap());
        QCOMPARE(form->label(Cell::lbl_kor_prcntage)->accessibleDescription(), QString("hull percentage"));
        QCOMPARE(form->label(Cell::lbl_ek_mark)->accessibleDescription(), QString("crew mark"));
        QCOMPARE(form->label(Cell::lbl_overall_mark)->accessibleDescription(), QString("total"));
        QCOMPARE(form->edit(Cell::txt_frdwnd)->accessibleName(), QString("first speed value"));
        QCOMPARE(form->edit(Cell::txt_frdwnd)->toolTip(), QString("first speed value"));
        QCOMPARE(form->caliberList()->accessibleName(), QString("caliber"));
    }

    void hostileTextsInTheEdits() {
        // A paste longer than an edit accepts is cut to its length, and the
        // rule answers what reached it.
        QApplication::clipboard()->setText(QString(40000, QChar('1')));
        form->edit(Cell::txt_kor)->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(form->edit(Cell::txt_kor), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(form->edit(Cell::txt_kor)->text().size(), form->edit(Cell::txt_kor)->maxLength());
        QTest::keyClick(form->edit(Cell::txt_kor), Qt::Key_Tab);
        QCOMPARE(cell(Cell::lbl_kor_prcntage), QString("0"));

        // Other scripts' digits, a NUL character, control characters.
        const QString texts[] = {QString::fromUtf8("\xD9\xA9\xD9\xA0\xD9\xA0"), QString("9") + QChar(0) + "00",
                                 QString("\x01" "900"), QString::fromUtf8("\xEF\xBC\x99\xEF\xBC\x90\xEF\xBC\x90")};
        for (const QString& text : texts) {
            form->edit(Cell::txt_kor)->setText(text);
            form->edit(Cell::txt_kor)->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(form->edit(Cell::txt_kor), Qt::Key_Tab);
            QCOMPARE(cell(Cell::lbl_kor_prcntage), QString("0"));
            QCOMPARE(form->edit(Cell::txt_kor)->text(), text);
        }
    }

    void backgroundPicture() {
        const QImage& picture = static_cast<shipmark::ui::TImage*>(form->component("Image1"))->picture();
        QCOMPARE(picture.size(), QSize(303, 333));
        const QColor field = picture.pixelColor(150, 300);
        QVERIFY(field.blue() > field.red() && field.blue() < 90);  // dark navy
        QVERIFY(shipmark::ui::decode_jpeg(QByteArray("not a picture")).isNull());
        QVERIFY(shipmark::ui::decode_jpeg(QByteArray()).isNull());
    }
};

QTEST_MAIN(WindowTest)
#include "window_test.moc"
