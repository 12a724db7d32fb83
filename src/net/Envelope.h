#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

// The back end's answer envelope: "status" 1 is success, "data" holds the
// payload and "msg" the text of a refusal. It reads the answer through the
// null-stripping copy, so anything that is not a dictionary (no JSON, a bare
// value, a list) reads as a refusal with an empty "msg". Success is "status"
// given as the number 1 or the text "1", nothing else; a status that merely
// reads as 1 (1.9, "1abc") is read as 0.
class Envelope
{
public:
    explicit Envelope(const QVariant &answer);

    bool ok() const { return m_ok; }
    int status() const { return m_status; }
    // "msg" as text ("" when absent, null or not text-like).
    QString msg() const;
    // "msg" when it is not blank, else the fallback.
    QString msgOr(const QString &fallback) const;
    QVariant data() const { return m_dictionary.value(QStringLiteral("data")); }
    // "data" as a dictionary; empty when it is anything else.
    QVariantMap dataMap() const;
    // A list under "data" (most lists sit under "data"."list"); empty when
    // it is missing or not a list.
    QVariantList dataList(const QString &key = QStringLiteral("list")) const;
    // The null-stripped envelope itself.
    const QVariantMap &dictionary() const { return m_dictionary; }

private:
    QVariantMap m_dictionary;
    int m_status = 0;
    bool m_ok = false;
};
