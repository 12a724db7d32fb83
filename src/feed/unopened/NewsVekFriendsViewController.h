#pragma once

#include "app/BVBaseViewController.h"
#include "platform/TableView.h"

#include <QLineEdit>
#include <QPointer>
#include <QStringList>

// Finding new Vek friends: a search field and a menu that leads to the
// address-book match, invitations through WeChat and QQ, the people nearby,
// the chance page and the merchants. The contact list's add-friend action
// opens it; this version shows no contact list.
class NewsVekFriendsViewController : public BVBaseViewController,
                                     public TableViewDataSource,
                                     public TableViewDelegate
{
    Q_OBJECT
public:
    explicit NewsVekFriendsViewController(QObject *parent = nullptr);

    QLineEdit *textFiled() const { return m_textFiled; }
    TableView *tableView() const { return m_tableView; }
    QList<QStringList> imageArray() const { return m_imageArray; }
    QList<QStringList> titleArray() const { return m_titleArray; }

    void viewDidLoad() override;
    void createSearchBar();
    void creatTableViews();
    // The search button: it looks nothing up in this version.
    void searchButton();
    void shareToWeixinSession();
    void shareQQ();

    int numberOfSectionsInTableView(TableView *tableView) override;
    int tableViewNumberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *tableViewCellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(TableView *tableView, int section) override;
    QWidget *tableViewViewForHeaderInSection(TableView *tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

private:
    void invite(int platform);

    QPointer<QLineEdit> m_textFiled;
    QPointer<TableView> m_tableView;
    QList<QStringList> m_imageArray;
    QList<QStringList> m_titleArray;
};
