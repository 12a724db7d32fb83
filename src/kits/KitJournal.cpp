/*
 * Keeps every kit call of the run in one function-local static list, which is created on first
 * use. record masks arguments whose names look secret, then stores the entry and writes one log
 * line for it. The query functions read that same list and return copies.
 */
#include "KitJournal.h"

#include "KitsLog.h"

#include <QRegularExpression>

namespace {
QList<KitJournal::Entry> &store()
{
    static QList<KitJournal::Entry> s;
    return s;
}

bool looksSecret(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("key|secret|token|sign|password"),
                                       QRegularExpression::CaseInsensitiveOption);
    // The match is case-insensitive and anywhere in the name, but the "has" exemption is
    // case-sensitive. "appKey" is masked and "hasToken" stays visible, while "HasToken" is masked.
    return re.match(name).hasMatch() && !name.startsWith(QLatin1String("has"));
}

QString describe(const QVariant &v)
{
    // Maps and lists are shortened to {...} only in the log line; the stored entry keeps the full
    // value.
    if (v.typeId() == QMetaType::QVariantMap || v.typeId() == QMetaType::QVariantList)
        return QStringLiteral("{...}");
    return v.toString();
}
} // namespace

void KitJournal::record(const QString &kit, const QString &call, const QVariantMap &args)
{
    QVariantMap safe;
    for (auto it = args.cbegin(); it != args.cend(); ++it)
        safe.insert(it.key(), looksSecret(it.key()) ? QVariant(QStringLiteral("<hidden>")) : it.value());
    store().append({kit, call, safe});

    QStringList parts;
    for (auto it = safe.cbegin(); it != safe.cend(); ++it)
        parts.append(it.key() + QLatin1Char('=') + describe(it.value()));
    Log::line(lcKits(),
              QStringLiteral("%1: %2%3")
                  .arg(kit, call,
                       parts.isEmpty() ? QString() : QLatin1Char(' ') + parts.join(QLatin1String(", "))));
}

QList<KitJournal::Entry> KitJournal::entries()
{
    // Returns a copy, so later record calls do not change a list the caller already holds.
    return store();
}

QStringList KitJournal::calls()
{
    QStringList out;
    for (const Entry &e : store())
        out.append(e.kit + QLatin1Char('.') + e.call);
    return out;
}

QList<KitJournal::Entry> KitJournal::entriesOf(const QString &kit)
{
    QList<Entry> out;
    for (const Entry &e : store())
        if (e.kit == kit)
            out.append(e);
    return out;
}

void KitJournal::clear()
{
    store().clear();
}
