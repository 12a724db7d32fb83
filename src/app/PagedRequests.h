#pragma once

#include <QtGlobal>

// What one page request of a paged list was asked for: the round of the list
// it belongs to and the page number.
struct PageTicket
{
    quint64 round = 0;
    uint page = 1;
};

// The page counter of a paged list, and which answers still belong to its rows.
//
// A list starts a new round whenever what its rows show changes: another tab,
// filter or search word, or a reload from the first page. Every request takes
// a ticket of the round it was asked in. An answer lands only when its ticket
// is of the current round and asks the first page (once per round) or the page
// after the last one that came; anything else (an answer for a tab, filter or
// reload left behind, a page asked twice) is dropped, rows and counter
// untouched. Dropping is the list's whole reaction: its screen still stops its
// refresh bars for a dropped answer as for any other.
class PagedRequests
{
public:
    // A new round whose rows went already: the counter goes back to none.
    PageTicket startOver();
    // A new round whose rows stay on screen until its first page comes: the
    // counter keeps counting them meanwhile, so a pull up still asks the page
    // after them.
    PageTicket reload();
    // The page after the last one that came, in the current round.
    PageTicket next() const;

    // Whether an answer to the ticket lands on the rows shown now. When it
    // does, the counter moves to its page (an empty page counts too); call it
    // for accepted answers only, so a refused or failed page is asked again.
    bool take(const PageTicket &ticket);

    // The last page that came; 0 before the first.
    uint page() const { return m_page; }
    quint64 round() const { return m_round; }

private:
    quint64 m_round = 0;
    uint m_page = 0;
    bool m_firstPageCame = false;
};
