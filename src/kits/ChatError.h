#pragma once

#include <QString>

// An error of the messaging client that carries the service's code: the voice
// recorder's errors reach the member as their texts.
struct ChatError
{
    int code = 0;
    QString description;
    bool isError() const { return code != 0 || !description.isNull(); }

    // Recording ended too soon, never started, or failed.
    static constexpr int kRecordTooShort = 1030;
    static constexpr int kRecordNotStarted = 1031;
    static constexpr int kRecordFailed = 1044;
};
