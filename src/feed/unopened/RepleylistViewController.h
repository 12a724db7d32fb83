/*
 * Declares a screen that lists replies in a table, acting as both the table's data source and its
 * delegate. It keeps the post id it was given, the replies as a QVariantList and a guarded pointer
 * to the table.
 */
#pragma once

#include "app/BVBaseViewController.h"
#include "platform/TableView.h"

#include <QPointer>
#include <QVariantList>

// The replies of one post, from the older post screen's "更多".
class RepleylistViewController : public BVBaseViewController,
                                 public TableViewDataSource,
                                 public TableViewDelegate
{
    Q_OBJECT
public:
    explicit RepleylistViewController(QObject *parent = nullptr);

    // The post whose replies are listed.
    QString fromuId() const { return m_fromuId; }
    void setFromuId(const QString &fromuId) { m_fromuId = fromuId; }
    QVariantList replyList() const { return m_replyList; }
    TableView *tableView() const { return m_tableView; }

    void viewDidLoad() override;
    void requestReplyList();

    int tableViewNumberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *tableViewCellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

private:
    void replyListDone(const QVariant &answer);

    QString m_fromuId;
    QVariantList m_replyList;
    // A QPointer, so it reads as null once the table has been destroyed instead of dangling.
    QPointer<TableView> m_tableView;
};
