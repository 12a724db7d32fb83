// The app driven by scripts: one JSON command per line on stdin, one JSON
// answer per line on stdout, or a script file run start to end.
//
//     korvel-driver [--backend URL] [--config FILE] [--script FILE] [--latency MS[-MS]]
//
// Without --backend (and without a "baseUrl" in the --config file) the driver
// serves the fixture world from its own in-process back end, whose answers can
// be replaced ("answer") and whose requests can be read ("requests").
// README.md beside this file describes every command; {"cmd":"help"} lists them.
// Every answer is {"ok":true,"cmd":...} or {"ok":false,"cmd":...,"error":"..."}.

#include "Driver.h"
#include "ScriptRunner.h"

#include "shell/KorvelApplication.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTextStream>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

void writeLine(const QByteArray &line)
{
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// The back end named by the settings file, if it names one.
QString configuredBackend(const QString &path, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot open %1").arg(path);
        return {};
    }
    const QJsonDocument doc = QJsonDocument::fromJson(f.read(4 * 1024 * 1024));
    if (!doc.isObject()) {
        *error = QStringLiteral("%1 is not a JSON object").arg(path);
        return {};
    }
    return doc.object().value("baseUrl").toString();
}

// "300" or "100-800": the latency of the built-in back end's answers.
bool parseLatency(const QString &text, Driver::Options *options)
{
    const QStringList parts = text.split(QLatin1Char('-'));
    if (parts.isEmpty() || parts.size() > 2)
        return false;
    int values[2] = {0, 0};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        bool ok = false;
        values[i] = parts.at(i).trimmed().toInt(&ok);
        if (!ok || values[i] < 0 || values[i] > 60000)
            return false;
    }
    if (parts.size() == 1)
        values[1] = values[0];
    if (values[1] < values[0])
        return false;
    options->latencyMin = values[0];
    options->latencyMax = values[1];
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // Headless unless there is a display; the web engine needs a GPU context
    // that an offscreen run does not have, so pages use the rich-text view.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && qEnvironmentVariableIsEmpty("KORVEL_NO_WEBENGINE"))
        qputenv("KORVEL_NO_WEBENGINE", "1");

    KorvelApplication::registerUrlSchemes();
    // Nothing the driven app writes lands among the person's own files.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName("korvel-driver");
    QApplication::setOrganizationName("korvel");

    QCommandLineParser parser;
    parser.setApplicationDescription("Drives Korvel from JSON commands on stdin, one per line.");
    parser.addHelpOption();
    QCommandLineOption backendOption("backend", "A running back end's base address (korvel-devserver's).",
                                     "URL");
    QCommandLineOption configOption("config", "A settings file read at each start.", "FILE");
    QCommandLineOption scriptOption("script",
                                    "Runs the commands of a file, checking each \"expect\"; exits 1 at the "
                                    "first line that fails.",
                                    "FILE");
    QCommandLineOption latencyOption("latency",
                                     "Holds every answer of the built-in back end MS real milliseconds (or a "
                                     "time from the range MS-MS), as a slow line or a busy machine would.",
                                     "MS[-MS]");
    parser.addOptions({backendOption, configOption, scriptOption, latencyOption});
    parser.process(app);

    Driver::Options options;
    options.backendUrl = parser.value(backendOption);
    options.configPath = parser.value(configOption);
    // The environment can slow every driver a test starts, for a run on a busy machine's terms.
    const QString latency = parser.isSet(latencyOption) ? parser.value(latencyOption)
                                                        : qEnvironmentVariable("KORVEL_DRIVER_LATENCY");
    if (!latency.isEmpty() && !parseLatency(latency, &options)) {
        std::fprintf(stderr,
                     "korvel-driver: --latency takes milliseconds (0 to 60000), or a range \"200-800\"\n");
        return 2;
    }
    if (!options.configPath.isEmpty() && options.backendUrl.isEmpty()) {
        QString error;
        options.backendUrl = configuredBackend(options.configPath, &error);
        if (!error.isEmpty()) {
            std::fprintf(stderr, "korvel-driver: %s\n", qPrintable(error));
            return 2;
        }
    }
    if (!options.backendUrl.isEmpty()) {
        const QUrl url(options.backendUrl);
        if (!url.isValid() || (url.scheme() != "http" && url.scheme() != "https") || url.host().isEmpty()) {
            std::fprintf(stderr, "korvel-driver: the back end must be an http or https address\n");
            return 2;
        }
    }

    Driver driver(options);
    if (!driver.ready()) {
        std::fprintf(stderr, "korvel-driver: the built-in back end cannot listen on 127.0.0.1\n");
        return 1;
    }

    if (parser.isSet(scriptOption)) {
        QTextStream transcript(stdout);
        ScriptRunner runner(driver, transcript);
        QString error;
        const int rc = runner.run(parser.value(scriptOption), &error);
        if (rc != 0)
            std::fprintf(stderr, "korvel-driver: %s\n", qPrintable(error));
        return rc;
    }

    std::string line;
    bool quit = false;
    while (!quit && std::getline(std::cin, line)) {
        const QByteArray bytes = QByteArray::fromStdString(line).trimmed();
        if (bytes.isEmpty())
            continue;
        writeLine(driver.handleLine(bytes, &quit));
    }
    return 0;
}
