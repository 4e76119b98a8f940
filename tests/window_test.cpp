// The window on the offscreen platform: start texts, layout, and when each
// rule runs from the user's own focus changes, picks and clicks.
#include <QtTest/QtTest>

#include <QApplication>
#include <QClipboard>
#include <QMenu>

#include "Unit1.h"
#include "jpeg_image.h"
#include "number_text.h"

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
        calc::set_decimal_separator('.');
        boxes.clear();
        form = std::make_unique<TForm1>();
        form->setErrorBox([this](QWidget*, const QString& title, const QString& text) { boxes << title + "|" + text; });
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    void cleanup() { form.reset(); }

    void startTexts() {
        for (Cell c : calc::all_cells()) QCOMPARE(form->text(c), std::string(calc::start_text(c)));
        QCOMPARE(form->item_index(), -1);
        QCOMPARE(form->cbo_kal->currentText(), QString());
        QCOMPARE(QApplication::focusWidget(), form->txt_kor);
    }

    void windowAndInputGeometry() {
        QCOMPARE(form->windowTitle(), QString("ship mark calculator"));
        QCOMPARE(form->size(), QSize(303, 333));
        QCOMPARE(form->minimumSize(), form->maximumSize());
        QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
        const std::pair<QWidget*, QRect> geometry[] = {
            {form->txt_kor, {72, 64, 40, 21}},     {form->txt_frdwnd, {72, 112, 40, 21}},
            {form->txt_man, {72, 160, 40, 21}},    {form->txt_tr, {72, 208, 40, 21}},
            {form->txt_ek_opt, {216, 18, 33, 21}}, {form->txt_ek_max, {256, 18, 33, 21}},
            {form->txt_ek_min, {216, 64, 33, 21}}, {form->txt_or, {216, 112, 33, 21}},
            {form->cbo_kal, {216, 160, 41, 21}},   {form->txt_bdwnd, {216, 208, 33, 21}},
            {form->btn_clear_all, {2, 315, 57, 17}}, {form->GroupBox1, {0, 248, 302, 65}},
            {form->Image1, {0, 0, 303, 333}},
        };
        for (const auto& [widget, rect] : geometry) QCOMPARE(widget->geometry(), rect);
        QCOMPARE(form->lbl_sk_mark->parentWidget(), form->GroupBox1);
        QCOMPARE(form->cbo_kal->count(), 5);
        QCOMPARE(form->cbo_kal->itemText(4), QString("48"));
        QCOMPARE(form->btn_clear_all->text(), QString("Clear all"));
    }

    void tabOrderWrapsRound() {
        const QList<QWidget*> order = {form->txt_kor,    form->txt_frdwnd, form->txt_man, form->txt_tr,
                                       form->txt_ek_opt, form->txt_ek_max, form->txt_ek_min, form->txt_or,
                                       form->cbo_kal,    form->txt_bdwnd,  form->btn_clear_all, form->txt_kor};
        for (qsizetype i = 1; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), order[i]);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), form->btn_clear_all);
    }

    void hullOfNineHundredAndTab() {
        typeInto(form->txt_kor, "900");
        QCOMPARE(cell(Cell::lbl_kor_prcntage), QString(""));  // typing alone computes nothing
        QTest::keyClick(form->txt_kor, Qt::Key_Tab);
        QCOMPARE(cell(Cell::lbl_kor_prcntage), QString("2.6"));
        QCOMPARE(cell(Cell::lbl_kor_mark), QString("0.78"));
        QCOMPARE(cell(Cell::lbl_overall_mark), QString("0.78"));
        QCOMPARE(QApplication::focusWidget(), form->txt_frdwnd);
        QVERIFY(form->lbl_kor_prcntage->width() > 3);  // the label grew with its text
    }

    void tabThroughAnEmptyHull() {
        QTest::keyClick(form->txt_kor, Qt::Key_Tab);
        QCOMPARE(cell(Cell::lbl_kor_prcntage), QString("0"));
        QCOMPARE(cell(Cell::lbl_kor_mark), QString("0"));
        QCOMPARE(cell(Cell::lbl_overall_mark), QString("0"));
    }

    void shiftTabAndClicksAlsoLeave() {
        typeInto(form->txt_frdwnd, "14");
        QTest::keyClick(form->txt_frdwnd, Qt::Key_Backtab);
        QCOMPARE(cell(Cell::lbl_frdwnd_prcntage), QString("55.9"));
        QCOMPARE(QApplication::focusWidget(), form->txt_kor);

        typeInto(form->txt_kor, "900");
        QTest::mouseClick(form->txt_or, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), form->txt_or);
        QCOMPARE(cell(Cell::lbl_kor_prcntage), QString("2.6"));

        typeInto(form->txt_or, "50");
        QTest::mouseClick(form->cbo_kal, Qt::LeftButton);
        QCOMPARE(cell(Cell::lbl_or_prcntage), QString("50"));
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    }

    void noExitWhenTheWindowLosesFocus() {
        typeInto(form->txt_kor, "900");
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QCOMPARE(cell(Cell::lbl_kor_prcntage), QString(""));
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QCOMPARE(QApplication::focusWidget(), form->txt_kor);
        QCOMPARE(cell(Cell::lbl_kor_prcntage), QString(""));
    }

    void noExitWhenAPopupOpens() {
        typeInto(form->txt_kor, "900");
        QMenu menu(form.get());
        menu.addAction("Copy");
        menu.popup(form->txt_kor->mapToGlobal(QPoint(5, 5)));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        menu.close();
        QCOMPARE(cell(Cell::lbl_kor_prcntage), QString(""));
    }

    void noExitWhenTheWindowCloses() {
        typeInto(form->txt_kor, "900");
        form->close();
        QCOMPARE(cell(Cell::lbl_kor_prcntage), QString(""));
    }

    void noExitWhenARuleChangesTheText() {
        typeInto(form->txt_kor, "900");
        form->clear_edit(Cell::txt_kor);
        QCOMPARE(cell(Cell::lbl_kor_prcntage), QString(""));
        QCOMPARE(QApplication::focusWidget(), form->txt_kor);
    }

    void clearAllByMouseRunsTheExitRuleFirst() {
        // The exit rule fails in its recomputation, so its error box shows it ran.
        form->set_text(Cell::lbl_tr_prcntage, "4.73");
        calc::set_decimal_separator(',');
        typeInto(form->txt_kor, "900");
        QTest::mouseClick(form->btn_clear_all, Qt::LeftButton);
        QCOMPARE(boxes.size(), 1);
        for (Cell c : calc::all_cells()) QCOMPARE(form->text(c), std::string(calc::start_text(c)));
        QCOMPARE(QApplication::focusWidget(), form->btn_clear_all);
    }

    void buttonClicksOnSpaceAndEnter() {
        for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
            form->set_text(Cell::lbl_overall_mark, "5");
            form->btn_clear_all->setFocus(Qt::TabFocusReason);
            QTest::keyClick(form->btn_clear_all, key);
            QCOMPARE(cell(Cell::lbl_overall_mark), QString("0"));
        }
    }

    void enterAndEscapeInAnEditDoNothing() {
        typeInto(form->txt_kor, "900");
        form->set_text(Cell::lbl_overall_mark, "5");
        QTest::keyClick(form->txt_kor, Qt::Key_Return);
        QTest::keyClick(form->txt_kor, Qt::Key_Escape);
        QCOMPARE(cell(Cell::lbl_kor_prcntage), QString(""));
        QCOMPARE(cell(Cell::lbl_overall_mark), QString("5"));
        QCOMPARE(QApplication::focusWidget(), form->txt_kor);
        QVERIFY(form->isVisible());
    }

    void listRunsOnUserPicksOnly() {
        form->cbo_kal->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form->cbo_kal, Qt::Key_Down);
        QCOMPARE(form->item_index(), 0);
        QCOMPARE(cell(Cell::lbl_kal_prcntage), QString("20"));
        QTest::keyClick(form->cbo_kal, Qt::Key_Down);
        QCOMPARE(cell(Cell::lbl_kal_prcntage), QString("70"));
        form->set_item_index(4);  // a rule setting the selection runs nothing
        QCOMPARE(cell(Cell::lbl_kal_prcntage), QString("70"));
        form->set_item_index(-1);
        QCOMPARE(form->cbo_kal->currentText(), QString());
    }

    void failureIsShownAndTheWindowGoesOn() {
        typeInto(form->txt_tr, "500");
        QTest::keyClick(form->txt_tr, Qt::Key_Tab);
        QCOMPARE(cell(Cell::lbl_tr_prcntage), QString("4.73"));
        form->txt_kor->setFocus(Qt::MouseFocusReason);
        QCOMPARE(boxes.size(), 0);
        calc::set_decimal_separator(',');  // as after a change of the user's locale
        typeInto(form->txt_kor, "11411,5");
        QTest::keyClick(form->txt_kor, Qt::Key_Tab);
        QCOMPARE(boxes, QStringList{QCoreApplication::applicationName() +
                                    "|'4.73' is not a valid floating point value."});
        QCOMPARE(cell(Cell::lbl_kor_prcntage), QString("50"));
        QCOMPARE(cell(Cell::lbl_kor_mark), QString("15"));
        QCOMPARE(cell(Cell::lbl_overall_mark), QString("0.47"));
        // The program goes on: the next exit runs as usual.
        typeInto(form->txt_man, "20");
        QTest::keyClick(form->txt_man, Qt::Key_Tab);
        QCOMPARE(cell(Cell::lbl_man_prcntage), QString("8,96"));
    }

    void localeChangeRereadsTheSeparator() {
        form->set_text(Cell::lbl_kor_prcntage, "2.6");
        calc::set_decimal_separator(',');
        QEvent change(QEvent::LocaleChange);
        QApplication::sendEvent(form.get(), &change);
        QCOMPARE(calc::decimal_separator(), '.');  // this test runs in the C locale
        QCOMPARE(cell(Cell::lbl_kor_prcntage), QString("2.6"));
    }

    void labelsShowPlainTextAndTellWhatTheyAre() {
        form->set_text(Cell::lbl_kor_prcntage, "<b>-65</b>");
        QCOMPARE(form->lbl_kor_prcntage->textFormat(), Qt::PlainText);
        QCOMPARE(form->lbl_kor_prcntage->text(), QString("<b>-65</b>"));
        QVERIFY(!form->lbl_kor_prcntage->wordWrap());
        QCOMPARE(form->lbl_kor_prcntage->accessibleDescription(), QString("hull percentage"));
        QCOMPARE(form->lbl_ek_mark->accessibleDescription(), QString("crew mark"));
        QCOMPARE(form->lbl_overall_mark->accessibleDescription(), QString("total"));
        QCOMPARE(form->txt_frdwnd->accessibleName(), QString("first speed value"));
        QCOMPARE(form->txt_frdwnd->toolTip(), QString("first speed value"));
        QCOMPARE(form->cbo_kal->accessibleName(), QString("gun caliber"));
    }

    void hostileTextsInTheEdits() {
        // A paste longer than an edit accepts is cut to its length, and the
        // rule answers what reached it.
        QApplication::clipboard()->setText(QString(40000, QChar('1')));
        form->txt_kor->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(form->txt_kor, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(form->txt_kor->text().size(), form->txt_kor->maxLength());
        QTest::keyClick(form->txt_kor, Qt::Key_Tab);
        QCOMPARE(cell(Cell::lbl_kor_prcntage), QString("0"));

        // Other scripts' digits, a NUL character, control characters.
        const QString texts[] = {QString::fromUtf8("\xD9\xA9\xD9\xA0\xD9\xA0"), QString("9") + QChar(0) + "00",
                                 QString("\x01" "900"), QString::fromUtf8("\xEF\xBC\x99\xEF\xBC\x90\xEF\xBC\x90")};
        for (const QString& text : texts) {
            form->txt_kor->setText(text);
            form->txt_kor->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(form->txt_kor, Qt::Key_Tab);
            QCOMPARE(cell(Cell::lbl_kor_prcntage), QString("0"));
            QCOMPARE(form->txt_kor->text(), text);
        }
    }

    void backgroundPicture() {
        const QImage& picture = form->Image1->picture();
        QCOMPARE(picture.size(), QSize(303, 333));
        const QColor field = picture.pixelColor(150, 300);
        QVERIFY(field.blue() > field.red() && field.blue() < 90);  // dark navy
        QVERIFY(shipmark::ui::decode_jpeg(QByteArray("not a picture")).isNull());
        QVERIFY(shipmark::ui::decode_jpeg(QByteArray()).isNull());
    }
};

QTEST_MAIN(WindowTest)
#include "window_test.moc"
