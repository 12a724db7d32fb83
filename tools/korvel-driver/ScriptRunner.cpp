/*
 * Runs a script line by line through the Driver. Each command and its compact answer go to the
 * transcript and are flushed before the line is judged, so a failing line's answer is already on
 * record. matches provides the partial comparison behind "expect", recursing through objects and
 * arrays.
 */
#include "ScriptRunner.h"

#include "Driver.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

ScriptRunner::ScriptRunner(Driver &driver, QTextStream &transcript) : m_driver(driver), m_out(transcript) {}

// Numbers compare by value, so 1 matches 1.0. Strings, bools and null need exact equality, and a
// type mismatch fails.
bool ScriptRunner::matches(const QJsonValue &expected, const QJsonValue &actual)
{
    if (expected.isObject()) {
        if (!actual.isObject())
            return false;
        const QJsonObject want = expected.toObject();
        const QJsonObject have = actual.toObject();
        // Extra fields in the answer are allowed, so {} matches any object.
        for (auto it = want.begin(); it != want.end(); ++it)
            if (!have.contains(it.key()) || !matches(it.value(), have.value(it.key())))
                return false;
        return true;
    }
    if (expected.isArray()) {
        if (!actual.isArray())
            return false;
        const QJsonArray want = expected.toArray();
        const QJsonArray have = actual.toArray();
        // at only moves forward, so expected [1, 3] matches [1, 2, 3] but not [3, 1]. Each answer
        // element serves at most one expected element, so [1, 1] needs two 1s.
        qsizetype at = 0;
        for (const QJsonValue &w : want) {
            while (at < have.size() && !matches(w, have.at(at)))
                ++at;
            if (at == have.size())
                return false;
            ++at;
        }
        return true;
    }
    if (expected.isDouble() && actual.isDouble())
        return expected.toDouble() == actual.toDouble();
    return expected == actual;
}

int ScriptRunner::run(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("cannot read the script %1").arg(path);
        return 2;
    }
    int number = 0;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine(1024 * 1024).trimmed();
        ++number;
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QString where = QStringLiteral("%1:%2").arg(path).arg(number);
        QJsonParseError parseError;
        const QJsonDocument doc = QJsonDocument::fromJson(line, &parseError);
        if (!doc.isObject()) {
            *error = QStringLiteral("%1: not a JSON command (%2)").arg(where, parseError.errorString());
            return 1;
        }
        QJsonObject command = doc.object();
        // take removes "expect" before the driver sees the command, so the transcript shows the
        // command without it.
        const QJsonValue expect = command.take("expect");
        bool quit = false;
        const QJsonObject answer = m_driver.handle(command, &quit);
        const QByteArray answerText = QJsonDocument(answer).toJson(QJsonDocument::Compact);
        m_out << "> " << QString::fromUtf8(QJsonDocument(command).toJson(QJsonDocument::Compact)) << '\n'
              << "< " << QString::fromUtf8(answerText) << '\n';
        m_out.flush();
        // Only an explicit "ok": false in expect lets a failed answer through, and that answer is
        // still matched against expect below.
        const bool wantsFailure = expect.toObject().value("ok") == QJsonValue(false);
        if (!answer.value("ok").toBool() && !wantsFailure) {
            *error = QStringLiteral("%1: %2").arg(where, answer.value("error").toString());
            return 1;
        }
        // The expected value is wrapped in an array and the brackets are cut off so that any JSON
        // value, scalars included, can be printed, since QJsonDocument serialises only objects and
        // arrays.
        if (!expect.isUndefined() && !matches(expect, answer)) {
            *error =
                QStringLiteral("%1: the answer does not match %2")
                    .arg(where,
                         QString::fromUtf8(QJsonDocument(QJsonArray{expect}).toJson(QJsonDocument::Compact))
                             .mid(1)
                             .chopped(1));
            return 1;
        }
        // A quit from the driver stops the script after this line's checks, and run returns 0.
        if (quit)
            break;
    }
    return 0;
}
