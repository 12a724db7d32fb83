// The sharing-accounts cache file: whatever the file holds reads without harm,
// writing it back reads the same, and a nickname made of the input's text
// comes back exactly.

#include "shell/SharingAccounts.h"

#include <QByteArray>
#include <QString>
#include <QVariantMap>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QVariantList entries = SharingAccounts::parse(bytes);
    if (SharingAccounts::parse(SharingAccounts::serialize(entries)).size() != entries.size())
        std::abort();

    // The input as a nickname (valid text: bytes that are not UTF-8 become U+FFFD).
    const QString nickname = QString::fromUtf8(bytes);
    entries.append(QVariantMap{{"title", SharingAccounts::titleForType(int(size % 30))},
                               {"type", qint64(size % 30)},
                               {"username", nickname}});
    const QVariantList back = SharingAccounts::parse(SharingAccounts::serialize(entries));
    if (back.size() != entries.size())
        std::abort();
    if (back.last().toMap().value("username").toString() != nickname)
        std::abort(); // a nickname lost characters on the way through the file
    return 0;
}
