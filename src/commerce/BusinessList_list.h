#pragma once

#include "app/PagedRequests.h"
#include "app/ZTPopView.h"
#include "platform/TableView.h"

#include <QList>
#include <QPointer>
#include <QVariantList>
#include <QWidget>

class BusinessList_listDelegate;
class QLineEdit;
class QPushButton;
class StateButton;

// The list half of the merchant list: the search bar, the four filter
// segments with their pop-up lists (category, area, activity, order) and the
// pulled table of merchants.
class BusinessList_list : public QWidget,
                          public ZTPopViewDelegate,
                          public TableViewDataSource,
                          public TableViewDelegate
{
    Q_OBJECT
public:
    enum Segment
    {
        Category = 0,
        Area = 1,
        Activity = 2,
        Order = 3
    };
    static constexpr int kFirstSegmentTag = 140;
    static constexpr int kRefreshDelayMs = 1000;

    BusinessList_list(const QRect &frame, const QString &type, const QString &activity,
                      QWidget *parent = nullptr);
    ~BusinessList_list() override;

    void setDelegate(BusinessList_listDelegate *delegate) { m_delegate = delegate; }

    // The rows shown; the screen hands over its own list once rows arrive.
    QVariantList arr() const { return m_arr; }
    void setArr(const QVariantList &rows) { m_arr = rows; }
    QVariantList cityArr() const { return m_cityArr; }
    TableView *tableview() const { return m_tableview; }
    QLineEdit *searchTF() const { return m_searchTF; }
    ZTPopView *popView() const { return m_popView; }
    StateButton *segmentButton(int segment) const { return m_segments.value(segment); }
    QWidget *greenLine() const { return m_greenLine; }
    QString rememberedLabel() const { return m_label; }
    int rememberedSegment() const { return m_segment; }
    // The last page that came (0 before the first); a pull up asks the one after it.
    int pageCounter() const { return int(m_pages.page()); }
    // The ticket of the page the list asked its screen for last: a pick, a
    // pull down and a search start a new round, a pull up asks the next page.
    PageTicket askedPage() const { return m_asked; }
    // The screen has an accepted answer (rows or none) to the ticket. True when
    // it belongs to the rows shown, the counter then at its page; false for an
    // answer to a filter, search or reload left behind, which is dropped.
    bool pageCame(const PageTicket &ticket);

    // The option rows of a segment ({"name": label}); the area rows follow the city's areas.
    QVariantList optionsOfSegment(int segment) const;
    // The value a remembered label stands for when the list is pulled.
    static QString valueOfLabel(int segment, const QString &label);

    void segmentClick(int segment);
    void searchClick();
    void headerRereshing();
    void footerRereshing();
    void reloadData();

    // ZTPopViewDelegate
    void popViewDidSelectRowAtIndex(ZTPopView *popView, int index) override;
    // TableView
    int tableViewNumberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *tableViewCellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

private:
    void requestAreas();
    void areasDone(const QVariant &answer);

    BusinessList_listDelegate *m_delegate = nullptr;
    QLineEdit *m_searchTF = nullptr;
    TableView *m_tableview = nullptr;
    ZTPopView *m_popView = nullptr;
    QWidget *m_greenLine = nullptr;
    QList<StateButton *> m_segments;
    double m_segmentWidth = 0;
    QVariantList m_arr;
    QVariantList m_cityArr;
    QString m_label;
    int m_segment = 0;
    PagedRequests m_pages;
    // The screen's first page is asked before anything is tapped.
    PageTicket m_asked = m_pages.startOver();
};
