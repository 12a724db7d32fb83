#pragma once

#include "TKAddressBook.h"
#include "app/BVBaseViewController.h"
#include "platform/TableView.h"

#include <QList>
#include <QPointer>
#include <QVariantList>

// "通讯录" of the phone: every person of the address book with a number, a
// mark on those whose number is a member's. Opened from the find-friends hub.
class AddressBookViewController : public BVBaseViewController, public TableViewDataSource
{
    Q_OBJECT
public:
    explicit AddressBookViewController(QObject *parent = nullptr);
    ~AddressBookViewController() override;

    QVariantList allArr() const { return m_allArr; }
    QList<TKAddressBook> addressBookTemp() const { return m_addressBookTemp; }
    TableView *tableview() const { return m_tableview; }

    void viewDidLoad() override;

    void requestAllMember();
    void initAddressBook();
    void comparePhoneWithArr(QList<TKAddressBook> &entries);

    int tableViewNumberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *tableViewCellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

private:
    void requestAllMemberDone(const QVariant &answer);

    QVariantList m_allArr;
    QList<TKAddressBook> m_addressBookTemp;
    QPointer<TableView> m_tableview;
};
