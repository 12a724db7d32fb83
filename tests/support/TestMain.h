#pragma once

#include "platform/PrivateFiles.h"
#include "shell/KorvelApplication.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTest>
#include <clocale>
#include <cstdio>

// Like QTEST_MAIN, with the settings every Korvel test needs: test-mode
// standard paths of the program's own (nothing touches the user's files, and
// they go when the program ends) and shared GL contexts (the web engine
// wants them before the application exists).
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
    /* Folders of its own (the picture caches among them): a test program that */                            \
    /* fills or empties a cache never changes what another one running meanwhile finds. */                   \
    QApplication::setApplicationName(                                                                        \
        QStringLiteral("korvel-tests-%1").arg(QCoreApplication::applicationPid()));                          \
    QApplication::setOrganizationName("korvel");                                                             \
    app.setAttribute(Qt::AA_Use96Dpi, true);                                                                 \
    TestClass tc;                                                                                            \
    QTEST_SET_MAIN_SOURCE_PATH                                                                               \
    const int failures = QTest::qExec(&tc, argc, argv);                                                      \
    for (const QString &folder : PrivateFiles::appFolders())                                                 \
        QDir(folder).removeRecursively();                                                                    \
    return failures;
