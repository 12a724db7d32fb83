#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantList>

// The sharing-accounts file "authListCache.plist" in the app's cache folder
// (readable by the user alone): one entry per sharing platform that reported an
// account, in first-report order. Nicknames come back exactly as they went in.
class SharingAccounts
{
public:
    static QString filePath();
    static QString titleForType(int type);
    // Records a platform's account (updates its nickname when the platform is listed).
    static bool update(int type, const QString &nickname);
    // The file's entries; an absent or unreadable file reads as empty.
    static QVariantList read();

    // The file's property-list form, both ways.
    static QVariantList parse(const QByteArray &bytes);
    static QByteArray serialize(const QVariantList &entries);
    // Whether XML can carry the text as it is; other texts go as their bytes.
    static bool isXmlText(const QString &text);
};
