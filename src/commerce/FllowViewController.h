#pragma once

#include "app/BVBaseViewController.h"
#include "app/PagedRequests.h"
#include "platform/TableView.h"

#include <QPointer>
#include <QVariantList>

class GestureRecognizer;
class QLineEdit;

// "我关注的商家": the merchants the member follows, nearest first, ten to a
// page, filtered by a search word. In the "message" mode the rows show the
// merchants' latest messages and open the sample message page.
class FllowViewController : public BVBaseViewController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    struct Position
    {
        float latitude = 0;
        float longitude = 0;
    };

    static constexpr int kRowHeight = 80;

    explicit FllowViewController(QObject *parent = nullptr);
    ~FllowViewController() override;

    // "message" selects the message mode.
    QString type() const { return m_type; }
    void setType(const QString &type) { m_type = type; }
    Position lat() const { return m_lat; }
    void setLat(const Position &position) { m_lat = position; }

    void viewDidLoad() override;
    void requestWithPageNo(const PageTicket &pageNo, const QString &lat, const QString &lng,
                           const QString &value);
    void headerRereshing();
    void footerRereshing();
    void searchClick();
    void rightNavItemClick();

    QVariantList dataAry() const { return m_dataAry; }
    TableView *tableView() const { return m_table; }
    QLineEdit *searchField() const { return m_searchField; }
    bool isMessageMode() const;

    int tableViewNumberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *tableViewCellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pageDone(const QVariant &answer, const PageTicket &page);
    void pageFailed();
    void readPosition();
    void askPage(const PageTicket &page);
    void keyboardWillShow();
    void keyboardWillHide();

    QString m_type;
    Position m_lat;
    QVariantList m_dataAry;
    // A pull down and a search start the rows again; answers to what came before are dropped.
    PagedRequests m_pages;
    QPointer<TableView> m_table;
    QLineEdit *m_searchField = nullptr;
    QPointer<GestureRecognizer> m_tableTap;
};
