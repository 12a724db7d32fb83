#pragma once

#include <QString>
#include <QVariantMap>

// One member on the black list: the nickname and the initial its section goes under.
struct BackList
{
    QString name;
    QString pinyinName;

    static BackList modelObjectWithDictionary(const QVariantMap &dict);
    static BackList initWithDictionary(const QVariantMap &dict);

    // The upper-case first letter of a name, Chinese names read in pinyin; a
    // digit or sign stays itself. A name with nothing to read gives "#".
    static QString initialOfName(const QString &name);
};
