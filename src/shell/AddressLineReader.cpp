/*
 * Splits a byte stream into lines, holding an unfinished line across calls to feed. A line over
 * the size limit is dropped whole, up to its newline. isAddress accepts text that starts with a
 * scheme, stays within the limit and makes a valid URL.
 */
#include "AddressLineReader.h"

#include <QRegularExpression>
#include <QUrl>

bool AddressLineReader::isAddress(const QString &text, qsizetype maxBytes)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    return text.size() <= maxBytes && scheme.match(text).hasMatch() && QUrl(text).isValid();
}

AddressLineReader::AddressLineReader(qsizetype maxLineBytes) : m_max(maxLineBytes) {}

QList<QByteArray> AddressLineReader::feed(QByteArrayView bytes)
{
    QList<QByteArray> lines;
    while (!bytes.isEmpty()) {
        const qsizetype newline = bytes.indexOf('\n');
        const QByteArrayView part = newline < 0 ? bytes : bytes.first(newline);
        if (!m_discarding) {
            // The limit counts the held and new bytes together: with a limit of 4, "ab" followed
            // by "cde" drops the whole line.
            if (m_pending.size() + part.size() > m_max) {
                m_pending.clear();
                m_discarding = true;
            } else {
                m_pending.append(part);
            }
        }
        if (newline < 0)
            break;
        if (!m_discarding)
            lines.append(m_pending);
        m_pending.clear();
        // A newline always ends discarding, so the next line starts empty.
        m_discarding = false;
        bytes = bytes.sliced(newline + 1);
    }
    return lines;
}
