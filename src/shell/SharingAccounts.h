#pragma once

#include <QString>
#include <QVariantList>

// The sharing-accounts file "authListCache.plist" in the temporary directory:
// one entry per sharing platform that reported an account, in first-report order.
class SharingAccounts
{
public:
    static QString filePath();
    static QString titleForType(int type);
    // Records a platform's account (updates its nickname when the platform is listed).
    static bool update(int type, const QString &nickname);
    // The file's entries; an absent or unreadable file reads as empty.
    static QVariantList read();
};
