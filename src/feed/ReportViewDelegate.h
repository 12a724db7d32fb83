#pragma once

#include <QString>

// The reason the member chose in the report panel.
class ReportViewDelegate
{
public:
    virtual ~ReportViewDelegate() = default;
    virtual void reportisClick(const QString &reason) = 0;
};
