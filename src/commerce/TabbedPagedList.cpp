/*
 * Builds the tab strip and underline, and turns taps and pulls into page requests through the load
 * and clear callbacks the owner sets. Each request takes a ticket from m_pages: startOver for a
 * fresh first page, next for the following one. pageCame asks m_pages whether an answer's ticket
 * still counts. Pulls fire only after attach, and endRefreshing does nothing while no table is
 * attached or after the table is gone.
 */
#include "TabbedPagedList.h"

#include "CommerceViews.h"
#include "app/BaseInfo.h"
#include "app/Views.h"
#include "platform/Device.h"
#include "platform/StateButton.h"
#include "platform/TableView.h"
#include "platform/ViewAnimation.h"

namespace {
const QColor kUnderline(0, 184, 84);
const QColor kDivider = QColor::fromRgbF(0.86, 0.86, 0.86);
} // namespace

TabbedPagedList::TabbedPagedList(QWidget *parent, const QStringList &titles, const QStringList &typeCodes,
                                 const Look &look, QObject *owner)
    : QObject(owner), m_types(typeCodes), m_look(look)
{
    const int W = Device::screenWidth();
    // The strip is 320 wide whatever the screen, but buttons are spaced over W - 20. With W = 320,
    // each tab is 100 wide at x 10, 110 and 210, where the two dividers sit.
    QWidget *strip = Views::panel(parent, QRectF(0, 0, 320, 37), Qt::white, QStringLiteral("tabStrip"));
    const double w = (W - 20) / 3.0;
    for (int i = 0; i < titles.size(); ++i) {
        StateButton *b =
            BaseInfo::buttonWithFrame(QRectF(i * w + 10, 0, w, 37), look.fontSize, CommerceViews::lightGrey(),
                                      titles.at(i), QPixmap(), QPixmap(), QPixmap(), QColor());
        b->setTitleColor(Qt::black, StateButton::State::Selected);
        b->setParent(strip);
        b->setObjectName(QStringLiteral("tab%1").arg(i));
        if (i < look.tags.size())
            b->setProperty("tag", look.tags.at(i));
        b->setSelected(i == 0);
        b->show();
        connect(b, &QPushButton::clicked, this, [this, i] { tap(i); });
        m_buttons.append(b);
    }
    Views::line(strip, QRectF(110, 5, 1, 28), kDivider);
    Views::line(strip, QRectF(210, 5, 1, 28), kDivider);
    // The underline starts under the first tab, 100 wide at x 10, which matches a 320-point
    // screen.
    m_underline = Views::panel(parent, QRectF(10, 37, 100, 1), kUnderline, QStringLiteral("tabUnderline"));
}

void TabbedPagedList::attach(TableView *table)
{
    m_table = table;
    table->addHeaderWithCallback([this] { pullDown(); });
    table->addFooterWithCallback([this] { pullUp(); });
}

void TabbedPagedList::start()
{
    m_selected = 0;
    const PageTicket first = m_pages.startOver();
    if (load)
        load(first, typeCode());
}

void TabbedPagedList::tap(int index)
{
    if (index < 0 || index >= m_buttons.size())
        return;
    for (StateButton *b : m_buttons)
        b->setSelected(false);
    StateButton *tapped = m_buttons.at(index);
    tapped->setSelected(true);
    const int fromX = m_underline->x();
    // The underline is centred on the tapped button. For a tab at x 110 with width 100, toX = 110
    // + 50 - 50 = 110.
    const int toX = qRound(tapped->x() + tapped->width() / 2.0 - m_underline->width() / 2.0);
    // The guarded pointer stops an animation step from moving an underline that has already been
    // destroyed.
    QPointer<QWidget> line = m_underline;
    ViewAnimation::animate(m_underline, m_look.slideMs, [line, fromX, toX](double t) {
        if (line)
            line->move(int(ViewAnimation::lerp(fromX, toX, t)), line->y());
    });
    m_selected = index;
    const PageTicket first = m_pages.startOver();
    // clear runs before load, so the old tab's rows are gone before the new tab's first page is
    // asked for.
    if (clear)
        clear();
    if (load)
        load(first, typeCode());
}

void TabbedPagedList::pullDown()
{
    const PageTicket first = m_pages.startOver();
    if (clear)
        clear();
    if (load)
        load(first, typeCode());
}

void TabbedPagedList::pullUp()
{
    if (load)
        load(m_pages.next(), typeCode());
}

bool TabbedPagedList::pageCame(const PageTicket &ticket)
{
    return m_pages.take(ticket);
}

void TabbedPagedList::endRefreshing()
{
    if (!m_table)
        return;
    m_table->headerEndRefreshing();
    m_table->footerEndRefreshing();
}
