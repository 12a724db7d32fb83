/*
 * Turns the back end's relation code into its label: the int form maps 0 to 3, and the text form
 * parses a trimmed number and gives empty otherwise.
 */
#include "MemberRelation.h"

QString MemberRelation::relationText(int relation)
{
    switch (relation) {
    case 0:
        return QStringLiteral("互粉");
    case 1:
        return QStringLiteral("关注");
    case 2:
        return QStringLiteral("粉丝");
    case 3:
        return QStringLiteral("陌生人");
    default:
        return QStringLiteral("");
    }
}

QString MemberRelation::relationText(const QString &relation)
{
    bool ok = false;
    const int code = relation.trimmed().toInt(&ok);
    return ok ? relationText(code) : QStringLiteral("");
}
