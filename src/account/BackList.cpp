/*
 * Builds black-list rows from answer objects: it takes the name's text form, then derives its
 * section initial through the pinyin helper.
 */
#include "BackList.h"

#include "AccountForm.h"

#include "platform/Pinyin.h"

BackList BackList::modelObjectWithDictionary(const QVariantMap &dict)
{
    return initWithDictionary(dict);
}

BackList BackList::initWithDictionary(const QVariantMap &dict)
{
    BackList row;
    row.name = answerText(dict.value(QStringLiteral("name")));
    // The initial is worked out once here, so the grouping in Engine and the row agree on the
    // section key.
    row.pinyinName = initialOfName(row.name);
    return row;
}

QString BackList::initialOfName(const QString &name)
{
    return Pinyin::initialOf(name);
}
