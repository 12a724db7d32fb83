#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Cuts what one local connection sends into lines, one address a line. A line
// longer than any address is thrown away whole, up to and with its newline, so
// its tail never passes for an address of its own.
class AddressLineReader
{
public:
    explicit AddressLineReader(qsizetype maxLineBytes);

    // Takes the next bytes; gives the lines they complete, without the newline.
    QList<QByteArray> feed(QByteArrayView bytes);
    // Bytes held for a line that has not ended yet.
    qsizetype pendingBytes() const { return m_pending.size(); }
    bool isDiscarding() const { return m_discarding; }

    // A text the app opens as an address: "scheme:..." with a scheme, no
    // longer than the given size, that a URL can be made of.
    static bool isAddress(const QString &text, qsizetype maxBytes);

private:
    qsizetype m_max;
    QByteArray m_pending;
    bool m_discarding = false;
};
