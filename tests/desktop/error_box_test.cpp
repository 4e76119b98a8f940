// The error box as the desktop shows it: a real modal message box under a
// real X server with a window manager, after a change of the decimal
// separator makes a recomputation fail.
#include <QtTest/QtTest>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "ui/main_window.h"

using calc::Cell;
using shipmark::ui::TForm1;

class ErrorBoxTest : public QObject {
    Q_OBJECT

private slots:
    void aFailureShowsTheBoxAndTheWindowGoesOn() {
        TForm1 form('.');
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // A box, once closed, hands the focus back through the window manager:
        // the user goes on once the window is active again.
        auto settled = [&form] {
            return QTest::qWaitFor([&form] { return QApplication::activeModalWidget() == nullptr && form.isActiveWindow(); });
        };
        auto type_and_leave = [&](Cell edit, const char* text) {
            form.edit(edit)->setFocus(Qt::MouseFocusReason);
            QVERIFY(settled());
            QTest::keyClicks(form.edit(edit), text);
            QTest::keyClick(form.edit(edit), Qt::Key_Tab);
            QVERIFY(settled());
        };
        type_and_leave(Cell::txt_tr, "500");
        QCOMPARE(QString::fromUtf8(form.text(Cell::lbl_tr_prcntage)), QString("4.73"));

        form.edit(Cell::txt_kor)->setFocus(Qt::MouseFocusReason);
        form.set_decimal_separator(',');  // the user's decimal symbol became the comma
        // Every box that comes up is read and closed with its OK button, as the user would.
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        int seen = 0;
        QTimer inspect;
        inspect.setInterval(50);
        connect(&inspect, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible()) return;
            ++seen;
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = box->standardButtons();
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        inspect.start();
        QTest::keyClicks(form.edit(Cell::txt_kor), "11411,5");
        QTest::keyClick(form.edit(Cell::txt_kor), Qt::Key_Tab);
        QTRY_COMPARE(seen, 1);
        // The window manager gives the focus back to the window.
        QVERIFY(QTest::qWaitForWindowActive(&form));

        QCOMPARE(title, QCoreApplication::applicationName());
        QCOMPARE(text, QString("'4.73' is not a valid floating point value."));
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
        // The cells written before the failure keep their texts.
        QCOMPARE(QString::fromUtf8(form.text(Cell::lbl_kor_prcntage)), QString("50"));
        QCOMPARE(QString::fromUtf8(form.text(Cell::lbl_kor_mark)), QString("15"));
        QCOMPARE(QString::fromUtf8(form.text(Cell::lbl_overall_mark)), QString("0.47"));
        // And the window goes on (each recomputation fails again while the
        // hold percentage is written with the old separator).
        type_and_leave(Cell::txt_man, "20");
        QCOMPARE(QString::fromUtf8(form.text(Cell::lbl_man_prcntage)), QString("8,96"));
        QVERIFY(seen >= 2);
        inspect.stop();
    }
};

QTEST_MAIN(ErrorBoxTest)
#include "error_box_test.moc"
