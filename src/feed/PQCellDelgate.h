#pragma once

// What a post detail row tells the post screen: the author's avatar was tapped.
class PQCellDelgate
{
public:
    virtual ~PQCellDelgate() = default;
    virtual void headImageSelect() = 0;
};
