#include "PagedRequests.h"

PageTicket PagedRequests::startOver()
{
    m_page = 0;
    return reload();
}

PageTicket PagedRequests::reload()
{
    ++m_round;
    m_firstPageCame = false;
    return PageTicket{m_round, 1};
}

PageTicket PagedRequests::next() const
{
    return PageTicket{m_round, m_page + 1};
}

bool PagedRequests::take(const PageTicket &ticket)
{
    if (ticket.round != m_round)
        return false;
    if (ticket.page == 1) {
        // The first page starts the rows again; a second copy of it would repeat them.
        if (m_firstPageCame)
            return false;
        m_firstPageCame = true;
        m_page = 1;
        return true;
    }
    if (ticket.page != m_page + 1)
        return false;
    m_page = ticket.page;
    return true;
}
