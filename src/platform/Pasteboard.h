#pragma once

#include <QString>

// The general pasteboard: the system clipboard's plain text.
class Pasteboard
{
public:
    static Pasteboard &generalPasteboard();
    void setString(const QString &text);
    QString string() const;

private:
    Pasteboard() = default;
};
