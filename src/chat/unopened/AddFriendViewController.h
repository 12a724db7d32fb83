#pragma once

#include "platform/TableView.h"
#include "platform/ViewController.h"

#include <QLineEdit>
#include <QPointer>
#include <QStringList>

// "添加好友": the member types a messaging name and sends that account a
// friend request. No screen of this version opens it.
class AddFriendViewController : public ViewController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    explicit AddFriendViewController(QObject *parent = nullptr);
    ~AddFriendViewController() override;

    QStringList dataSource() const { return m_dataSource; }
    QLineEdit *textField() const { return m_textField; }
    TableView *tableView() const { return m_tableView; }
    IndexPath selectedIndexPath() const { return m_selectedIndexPath; }

    void viewDidLoad() override;

    // The bar button "搜索".
    void searchAction();
    void back();
    // "确定" of the prompt, with what the member typed.
    void sendFriendApply(const QString &message);

    int tableViewNumberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *tableViewCellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

private:
    QString ownUserName() const;

    QStringList m_dataSource;
    QPointer<QWidget> m_headerView;
    QPointer<QLineEdit> m_textField;
    QPointer<TableView> m_tableView;
    IndexPath m_selectedIndexPath{-1, -1};
};
