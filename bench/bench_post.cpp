// POST round trips on loopback, the app's client against a bare
// QNetworkAccessManager, each in a process of its own (bench/figures.py runs
// them in turn against one korvel-devserver):
//
//     bench_post app BASE_URL    BVNetworkHandler: the form POST, the answer
//                                decoded, the callback
//     bench_post bare BASE_URL   QNetworkAccessManager::post of the same form
//                                bytes, the body read
//
// After 30 warm-up exchanges it times 300 in a row and prints
// "roundtrip us=<median microseconds>".

#include "net/BVNetworkHandler.h"
#include "net/BVNetworkItem.h"
#include "net/Form.h"
#include "platform/Settings.h"
#include "shell/KorvelApplication.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kWarmUp = 30;
constexpr int kTimed = 300;
const QString kPath = QStringLiteral("/app/new/login.html");

Form loginForm()
{
    Form form;
    form.set("phone", QStringLiteral("13812345678"));
    form.set("password", QStringLiteral("abc123"));
    form.set("lat", QStringLiteral("29.06"));
    form.set("lng", QStringLiteral("119.39"));
    return form;
}

// Runs one exchange after another; each calls `done` when it has ended.
using Exchange = std::function<void(std::function<void(bool ok)> done)>;

int measure(const Exchange &exchange)
{
    std::vector<double> times;
    int started = 0;
    bool failed = false;
    QElapsedTimer t;
    std::function<void()> next = [&] {
        if (started == kWarmUp + kTimed || failed) {
            QCoreApplication::quit();
            return;
        }
        ++started;
        t.start();
        exchange([&](bool ok) {
            if (!ok)
                failed = true;
            else if (started > kWarmUp)
                times.push_back(double(t.nsecsElapsed()) / 1e3);
            QMetaObject::invokeMethod(qApp, next, Qt::QueuedConnection);
        });
    };
    QMetaObject::invokeMethod(qApp, next, Qt::QueuedConnection);
    QCoreApplication::exec();
    if (failed || times.empty()) {
        std::printf("failed no answer\n");
        return 1;
    }
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    // With a dot whatever the desktop's number format, as figures.py reads it.
    std::printf("roundtrip us=%s\n", QByteArray::number(times[times.size() / 2], 'f', 1).constData());
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3 || (args.at(1) != "app" && args.at(1) != "bare")) {
        std::fprintf(stderr, "bench_post: app|bare BASE_URL\n");
        return 2;
    }
    const QString url = args.at(2) + kPath;
    const Form form = loginForm();
    if (args.at(1) == "app") {
        Settings::instance().setDefaults(KorvelApplication::builtInDefaults());
        return measure([&](std::function<void(bool)> done) {
            BVNetworkHandler::sharedInstance().conURL(
                url, BVNetworkItem::TypePost, form, nullptr, false,
                [done](const QVariant &answer) { done(answer.isValid()); },
                [done](const NetworkError &) { done(false); });
        });
    }
    QNetworkAccessManager nam;
    const QByteArray body = form.urlEncoded();
    return measure([&](std::function<void(bool)> done) {
        QNetworkRequest request{QUrl(url)};
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QStringLiteral("application/x-www-form-urlencoded; charset=utf-8"));
        QNetworkReply *reply = nam.post(request, body);
        QObject::connect(reply, &QNetworkReply::finished, reply, [reply, done] {
            const QByteArray answer = reply->readAll();
            reply->deleteLater();
            done(reply->error() == QNetworkReply::NoError && !answer.isEmpty());
        });
    });
}
