#pragma once

#include "shell/KorvelApplication.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTest>

// Like QTEST_MAIN, with the settings every Korvel test needs: test-mode
// standard paths (nothing touches the user's files) and shared GL contexts
// (the web engine wants them before the application exists).
#define KORVEL_TEST_MAIN(TestClass)                                                                          \
    int main(int argc, char *argv[])                                                                         \
    {                                                                                                        \
        KorvelApplication::registerUrlSchemes();                                                             \
        QStandardPaths::setTestModeEnabled(true);                                                            \
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);                                          \
        QApplication app(argc, argv);                                                                        \
        QApplication::setApplicationName("korvel-tests");                                                    \
        QApplication::setOrganizationName("korvel");                                                         \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                             \
        TestClass tc;                                                                                        \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }
