#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// What the outside kits were asked, in order, for the whole run. Every local
// kit records each call here and writes one console line for it. Arguments are
// descriptive only: keys, secrets, tokens and signatures are never passed in,
// and a value under a name that looks like one is masked as a last line of defence.
class KitJournal
{
public:
    struct Entry
    {
        QString kit;
        QString call;
        QVariantMap args;
    };

    static void record(const QString &kit, const QString &call, const QVariantMap &args = {});
    static QList<Entry> entries();
    // "kit.call" of every entry, oldest first; handy for order checks.
    static QStringList calls();
    // The entries of one kit only.
    static QList<Entry> entriesOf(const QString &kit);
    static void clear();
};
