// The reference start-up: a bare Qt Widgets program that shows a window of the
// phone's size with one line of Chinese text (so fonts for it are found and
// shaped, as any screen of the app needs) and stops when that first frame is
// painted. It links Qt Widgets alone. See BenchReport.h for what it prints.

#include "BenchReport.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QWidget>
#include <QWindow>

namespace {

// At the window's first expose: the frame that expose paints, drawn here
// instead (grab() paints the same widgets), then the report.
class FirstFrame : public QObject
{
public:
    FirstFrame(QWidget *window, const QElapsedTimer &sinceMain) : m_window(window), m_sinceMain(sinceMain) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && m_window->windowHandle()->isExposed()) {
            const QImage frame = m_window->grab().toImage();
            if (frame.isNull())
                BenchReport::failAndLeave("no frame");
            BenchReport::frameAndLeave(m_sinceMain);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_window;
    const QElapsedTimer &m_sinceMain;
};

} // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    QApplication app(argc, argv);
    QWidget window;
    window.resize(320, 568 + 20);
    QLabel line(QStringLiteral("欢迎来到 Korvel 社区，登录后开始"), &window);
    line.setGeometry(20, 80, 280, 30);
    window.show();
    FirstFrame watch(&window, sinceMain);
    window.windowHandle()->installEventFilter(&watch);
    return QApplication::exec();
}
