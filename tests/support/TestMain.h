#pragma once

#include "shell/KorvelApplication.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTest>
#include <clocale>
#include <cstdio>

// Like QTEST_MAIN, with the settings every Korvel test needs: test-mode
// standard paths (nothing touches the user's files) and shared GL contexts
// (the web engine wants them before the application exists).
#define KORVEL_TEST_MAIN(TestClass)                                                                          \
    int main(int argc, char *argv[])                                                                         \
    {                                                                                                        \
        KORVEL_TEST_MAIN_BODY(TestClass)                                                                     \
    }

// The same on a screen of that many pixels per point (a 2x screen for 2), as
// QT_SCALE_FACTOR makes any screen, set before the application exists.
#define KORVEL_TEST_MAIN_AT_SCALE(TestClass, factor)                                                         \
    int main(int argc, char *argv[])                                                                         \
    {                                                                                                        \
        qputenv("QT_SCALE_FACTOR", QByteArray::number(factor));                                              \
        KORVEL_TEST_MAIN_BODY(TestClass)                                                                     \
    }

// The same on a desktop of that locale (a name like "de_DE.UTF-8"), set as a
// desktop sets it: in the environment Qt reads and in the C library, before
// the application exists. A machine without the locale fails the program
// rather than running it under another one.
#define KORVEL_TEST_MAIN_IN_LOCALE(TestClass, localeName)                                                    \
    int main(int argc, char *argv[])                                                                         \
    {                                                                                                        \
        qputenv("LANG", localeName);                                                                         \
        qputenv("LC_ALL", localeName);                                                                       \
        if (!std::setlocale(LC_ALL, localeName)) {                                                           \
            std::fprintf(stderr, "FAIL: the locale %s is missing here (scripts/bootstrap makes it)\n",       \
                         localeName);                                                                        \
            return 1;                                                                                        \
        }                                                                                                    \
        KORVEL_TEST_MAIN_BODY(TestClass)                                                                     \
    }

#define KORVEL_TEST_MAIN_BODY(TestClass)                                                                     \
    KorvelApplication::registerUrlSchemes();                                                                 \
    QStandardPaths::setTestModeEnabled(true);                                                                \
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);                                              \
    QApplication app(argc, argv);                                                                            \
    QApplication::setApplicationName("korvel-tests");                                                        \
    QApplication::setOrganizationName("korvel");                                                             \
    app.setAttribute(Qt::AA_Use96Dpi, true);                                                                 \
    TestClass tc;                                                                                            \
    QTEST_SET_MAIN_SOURCE_PATH                                                                               \
    return QTest::qExec(&tc, argc, argv);
