#pragma once

// The app's own parts in a benchmark process (bench_idle, bench_lists):
// headless unless a display is named, without the web engine, on the test
// folders and with the built-in settings, as the tests' harness expects.

#include "BenchReport.h"

#include "platform/Settings.h"
#include "shell/KorvelApplication.h"

#include <QApplication>
#include <QStandardPaths>
#include <memory>

namespace AppProcess {

// `argc` outlives the application: it is main's own.
inline std::unique_ptr<QApplication> start(int &argc, char **argv)
{
    BenchReport::prepareEnvironment();
    qputenv("KORVEL_NO_WEBENGINE", "1");
    QStandardPaths::setTestModeEnabled(true);
    auto app = std::make_unique<QApplication>(argc, argv);
    QApplication::setApplicationName("korvel-bench");
    QApplication::setOrganizationName("korvel");
    Settings::instance().setDefaults(KorvelApplication::builtInDefaults());
    return app;
}

} // namespace AppProcess
