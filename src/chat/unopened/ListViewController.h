#pragma once

#include "app/BVBaseViewController.h"
#include "kits/ChatConversation.h"
#include "platform/TableView.h"

#include <QHash>
#include <QPointer>
#include <QVariantList>

// The members of one relation group (followed, fans or strangers), each with
// the conversation the member has with them; a row opens the chat.
class ListViewController : public BVBaseViewController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    explicit ListViewController(QObject *parent = nullptr);
    ~ListViewController() override;

    QString titleStr() const { return m_titleStr; }
    void setTitleStr(const QString &title) { m_titleStr = title; }
    QVariantList arr() const { return m_arr; }
    void setArr(const QVariantList &records) { m_arr = records; }
    QList<ChatConversation> dataSource() const { return m_dataSource; }
    TableView *tableView() const { return m_tableView; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    int tableViewNumberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *tableViewCellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

private:
    QString m_titleStr;
    QVariantList m_arr;
    QList<ChatConversation> m_dataSource;
    // Where each partner's conversation is in m_dataSource (a partner has one).
    QHash<QString, int> m_rowOfChatter;
    QPointer<TableView> m_tableView;
};
