#pragma once

#include <QString>

// What the merchant list's list half tells its screen.
class BusinessList_listDelegate
{
public:
    virtual ~BusinessList_listDelegate() = default;
    // A filter was picked ("segment") or the list was pulled ("refrensh").
    virtual void segmentIndex(int segment, const QString &menuStr, int page, const QString &type,
                              const QString &titleName, bool refresh) = 0;
    virtual void searchWitnContent(const QString &content) = 0;
};
