#pragma once

#include <QString>

// Why a request ended in its failure callback.
struct NetworkError
{
    enum Kind
    {
        Connection,  // refused, reset, closed, host not found, TLS refused...
        Timeout,     // nothing moved for the time-out
        MissingFile, // the "file" to upload does not exist; nothing was sent
        TooLarge,    // the answer passed the size limit
        HttpStatus,  // the back end answered with a status outside 2xx, whatever its body
    };
    Kind kind = Connection;
    QString message;

    // What the screens tell the member when an exchange brought no usable
    // answer (no connection, or a reply with nothing to show).
    static QString text() { return QStringLiteral("网络异常, 请检查网络"); }
};
