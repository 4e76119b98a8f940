// A file to drag, as a file manager offers one: a small window that starts
// a drag of the file named on its command line when pressed. The desktop
// tests drag from it with the mouse onto the program's windows.
#include <QApplication>
#include <QDrag>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

class DragSource : public QLabel {
public:
    explicit DragSource(const QString& path) : QLabel(path), path_(path) {
        setWindowTitle(QStringLiteral("drag source"));
        setMinimumSize(200, 80);
    }

protected:
    void mousePressEvent(QMouseEvent*) override {
        auto* data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(path_)});
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        drag->exec(Qt::CopyAction);
    }

private:
    QString path_;
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    DragSource source(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString());
    source.move(600, 500);
    source.show();
    return app.exec();
}
