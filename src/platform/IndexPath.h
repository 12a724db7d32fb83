#pragma once

// A row's place in a sectioned list, ordered as the list shows its rows.
struct IndexPath
{
    int section = 0;
    int row = 0;
    bool operator==(const IndexPath &other) const = default;
    bool operator<(const IndexPath &other) const
    {
        return section != other.section ? section < other.section : row < other.row;
    }
    bool operator>(const IndexPath &other) const { return other < *this; }
};
