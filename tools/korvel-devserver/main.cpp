// The test back end as a process: serves the fixture answers and pictures on a
// loopback port so scripts and people can run the app against it.
//
//     korvel-devserver [--port N] [--backend DIR] [--quiet]
//
// Prints its base address (the app's "baseUrl") as the first line of stdout.

#include "support/FakeBackend.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("korvel-devserver");

    QCommandLineParser parser;
    parser.setApplicationDescription("The Korvel test back end on a loopback port.");
    parser.addHelpOption();
    QCommandLineOption portOption("port", "Port to listen on (0: any free port).", "N", "8080");
    QCommandLineOption backendOption("backend", "Folder with answers/ and pictures/.", "DIR",
                                     FakeBackend::defaultBackendDir());
    QCommandLineOption quietOption("quiet", "Do not print the requests.");
    parser.addOptions({portOption, backendOption, quietOption});
    parser.process(app);

    bool ok = false;
    const uint port = parser.value(portOption).toUInt(&ok);
    if (!ok || port > 65535) {
        QTextStream(stderr) << "korvel-devserver: --port takes a number from 0 to 65535\n";
        return 2;
    }

    FakeBackend backend(parser.value(backendOption));
    if (!backend.start(quint16(port))) {
        QTextStream(stderr) << "korvel-devserver: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    QTextStream out(stdout);
    out << backend.baseUrl() << Qt::endl;

    if (!parser.isSet(quietOption)) {
        // Paths and field names only: the form values may hold passwords and codes.
        QObject::connect(&backend, &FakeBackend::requestReceived, &app, [](const FakeBackend::Request &r) {
            QTextStream err(stderr);
            err << r.method << ' ' << r.path << " [" << r.fieldNames().join(", ") << "]";
            for (const auto &f : r.files)
                err << " file " << f.name << " (" << f.data.size() << " bytes)";
            err << Qt::endl;
        });
    }

    return app.exec();
}
