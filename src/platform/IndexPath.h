#pragma once

// A row's place in a sectioned list.
struct IndexPath
{
    int section = 0;
    int row = 0;
    bool operator==(const IndexPath &other) const = default;
};
