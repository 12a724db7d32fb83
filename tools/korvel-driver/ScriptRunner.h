#pragma once

#include <QJsonValue>
#include <QString>
#include <QTextStream>

class Driver;

// Runs a driver script: one command per line, blank lines and lines starting
// with "#" skipped. A command may carry "expect", a JSON value the answer must
// match: every field of an expected object must match the answer's field, every
// element of an expected list must match an element of the answer's list, in
// order (others may lie between), and other values must be equal. An answer
// with "ok": false fails the script unless "expect" holds "ok": false.
class ScriptRunner
{
public:
    ScriptRunner(Driver &driver, QTextStream &transcript);

    // 0 when every line ran and matched; 1 at the first line that did not (the
    // reason goes to *error), 2 when the file cannot be read.
    int run(const QString &path, QString *error);

    static bool matches(const QJsonValue &expected, const QJsonValue &actual);

private:
    Driver &m_driver;
    QTextStream &m_out;
};
