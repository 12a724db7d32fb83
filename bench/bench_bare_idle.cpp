// The reference for bench_idle: a bare Qt Widgets window of the phone's size
// with a label whose text a timer changes once a second, as plainly as Qt
// does it. See IdleBench.h for what it prints.
//
//     bench_bare_idle countdown SECONDS

#include "IdleBench.h"

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QTimer>
#include <QWidget>

int main(int argc, char *argv[])
{
    const QByteArray figure = argc > 1 ? argv[1] : "";
    const int seconds = argc > 2 ? QByteArray(argv[2]).toInt() : 0;
    if (figure != "countdown" || seconds <= 0) {
        std::fprintf(stderr, "bench_bare_idle: countdown SECONDS\n");
        return 2;
    }
    IdleBench::prepareEnvironment();
    QApplication app(argc, argv);
    QWidget window;
    window.resize(320, 568 + 20);
    QLabel line(&window);
    line.setGeometry(10, 58, 134, 25);
    qint64 left = 3 * 86400;
    const auto show = [&] {
        line.setText(QStringLiteral("%1   %2   %3   %4")
                         .arg(left / 86400, 2, 10, QLatin1Char('0'))
                         .arg(left % 86400 / 3600, 2, 10, QLatin1Char('0'))
                         .arg(left % 3600 / 60, 2, 10, QLatin1Char('0'))
                         .arg(left % 60, 2, 10, QLatin1Char('0')));
    };
    show();
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        --left;
        show();
    });
    tick.start(1000);
    window.show();
    // The window comes to rest before the count.
    QTimer::singleShot(2000, [&] { IdleBench::measureAndLeave(&line, seconds); });
    return QApplication::exec();
}
