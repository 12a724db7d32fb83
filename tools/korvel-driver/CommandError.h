#pragma once

#include <QString>

// A command that cannot be carried out; its text goes back as the answer's
// "error" and the driver carries on with the next command.
struct CommandError
{
    QString message;
};

[[noreturn]] inline void fail(const QString &message)
{
    throw CommandError{message};
}
