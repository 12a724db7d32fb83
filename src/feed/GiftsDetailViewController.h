#pragma once

#include "app/BVBaseViewController.h"
#include "platform/TableView.h"

#include <QPointer>
#include <QVariantList>

// Who gave gifts, or who gave hearts, to one post: a row per giver with the
// avatar (a tap opens the giver's page), the name, what was given and when.
// Loaded once per opening.
class GiftsDetailViewController : public BVBaseViewController,
                                  public TableViewDataSource,
                                  public TableViewDelegate
{
    Q_OBJECT
public:
    explicit GiftsDetailViewController(QObject *parent = nullptr);

    QString showid() const { return m_showid; }
    void setShowid(const QString &showid) { m_showid = showid; }
    // "liwu" for gift givers, "aixin" for heart givers.
    QString type() const { return m_type; }
    void setType(const QString &type) { m_type = type; }
    QString textString() const { return m_textString; }
    void setTextString(const QString &text) { m_textString = text; }
    // Whose post: 0 the member's own, 1 or 2 another member's.
    int userType() const { return m_userType; }
    void setUserType(int userType) { m_userType = userType; }
    QVariantList listArray() const { return m_listArray; }
    TableView *tableView() const { return m_tableView; }

    // "给我送的", "给TA送的" or "" for the user type.
    static QString getTextType(int userType);

    void viewDidLoad() override;
    void requestGiftList();
    void requestLoveList();
    void headBtnClick(int row);

    int tableViewNumberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *tableViewCellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

private:
    void giftListDone(const QVariant &answer);
    void loveListDone(const QVariant &answer);

    QString m_showid;
    QString m_type;
    QString m_textString;
    int m_userType = 0;
    QVariantList m_listArray;
    QPointer<TableView> m_tableView;
};
