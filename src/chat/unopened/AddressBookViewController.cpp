/*
 * Shows the phone's contacts, each marked when its number belongs to a member. On load it asks the
 * server for every member. On an ok answer it keeps that list, reads the device address book into
 * TKAddressBook entries, and marks entries whose number equals a member's "phone" value. It then
 * logs counts and reloads the table. Until that answer arrives the table has no rows, since the
 * row count is the size of m_addressBookTemp.
 */
#include "AddressBookViewController.h"

#include "app/Pictures.h"
#include "chat/ChatLog.h"
#include "net/Envelope.h"
#include "platform/AddressBook.h"
#include "platform/CurrentMember.h"
#include "platform/Device.h"
#include "platform/TableViewCell.h"

#include <QLabel>

AddressBookViewController::AddressBookViewController(QObject *parent) : BVBaseViewController(parent) {}

AddressBookViewController::~AddressBookViewController()
{
    if (m_tableview)
        m_tableview->setDataSource(nullptr);
}

void AddressBookViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("通讯录"));
    tabBar()->hide();
    requestAllMember();
    auto *table = new TableView(QRect(0, 0, Device::screenWidth(), Device::screenHeight() - 64),
                                TableView::Style::Plain);
    table->setObjectName(QStringLiteral("addressBookTable"));
    table->setDataSource(this);
    auto *footer = new QWidget;
    footer->resize(0, 0);
    table->setTableFooterView(footer);
    addSubview(table);
    m_tableview = table;
}

void AddressBookViewController::requestAllMember()
{
    const QString memberId = CurrentMember::id();
    // Success answers go to requestAllMemberDone, and failures are dropped.
    BVNetwokAPI::allMemberListWithMemberId(memberId, reply(&AddressBookViewController::requestAllMemberDone),
                                           ignoreFailure(), true);
}

void AddressBookViewController::requestAllMemberDone(const QVariant &answer)
{
    const Envelope envelope(answer);
    // An answer that is not ok leaves the list and the table as they are.
    if (!envelope.ok())
        return;
    m_allArr = envelope.data().toList();
    initAddressBook();
}

void AddressBookViewController::initAddressBook()
{
    AddressBook &book = AddressBook::shared();
    // Whether access was granted is not asked: a refused book has nobody in it.
    book.requestAccess();
    const QList<AddressBook::Person> people = book.allPeople();
    // An empty or refused address book stops here, with no comparison, no log line and no reload.
    if (people.isEmpty())
        return;
    for (const AddressBook::Person &p : people) {
        TKAddressBook entry;
        // A non-null composite name wins. Otherwise first and last are joined, so "Li" and "Wei"
        // give "Li Wei". With no last name, the first name alone is used.
        if (!p.compositeName.isNull())
            entry.name = p.compositeName;
        else if (!p.lastName.isEmpty())
            entry.name = QStringLiteral("%1 %2").arg(p.firstName, p.lastName);
        else
            entry.name = p.firstName;
        entry.recordID = p.recordId;
        // Only the last number and last address are kept, so a person is matched by the last
        // number alone.
        entry.tel = p.phones.isEmpty() ? QString() : p.phones.constLast();
        entry.email = p.emails.isEmpty() ? QString() : p.emails.constLast();
        m_addressBookTemp.append(entry);
    }
    comparePhoneWithArr(m_addressBookTemp);
}

void AddressBookViewController::comparePhoneWithArr(QList<TKAddressBook> &entries)
{
    int matched = 0;
    for (TKAddressBook &entry : entries) {
        // People with no number are skipped. A non-null but empty number is still compared.
        if (entry.tel.isNull())
            continue;
        for (const QVariant &v : m_allArr) {
            // The number must match the member's "phone" exactly, with no normalising. The break
            // means matched counts people, not members.
            if (v.toMap().value(QStringLiteral("phone")).toString() == entry.tel) {
                entry.buddy = true;
                ++matched;
                break;
            }
        }
    }
    // Counts only: names, numbers and addresses stay out of the log.
    Log::line(lcChat(), QStringLiteral("address book: %1 people, %2 members, %3 matched")
                            .arg(entries.size())
                            .arg(m_allArr.size())
                            .arg(matched));
    if (m_tableview)
        m_tableview->reloadData();
}

int AddressBookViewController::tableViewNumberOfRowsInSection(TableView *, int)
{
    return int(m_addressBookTemp.size());
}

TableViewCell *AddressBookViewController::tableViewCellForRowAtIndexPath(TableView *tableView,
                                                                         const IndexPath &indexPath)
{
    TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier("list");
    if (!cell)
        cell = new TableViewCell(QStringLiteral("list"));
    // Labels are found by object name on a recycled cell, so each cell gets them only once.
    auto *mark = cell->findChild<QLabel *>(QStringLiteral("memberMark"));
    if (!mark) {
        mark = new QLabel(cell);
        mark->setObjectName(QStringLiteral("memberMark"));
        mark->setProperty("tag", 132);
        mark->setGeometry(200, 12, 20, 20);
        mark->setPixmap(Pictures::pixmap(QStringLiteral("icon"), QSize(20, 20)));
        // Lets taps on the mark reach the cell.
        mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // The number under the name, left of the mark.
    auto *detail = cell->findChild<QLabel *>(QStringLiteral("detailLabel"));
    if (!detail) {
        detail = new QLabel(cell);
        detail->setObjectName(QStringLiteral("detailLabel"));
        detail->setGeometry(15, 26, 180, 16);
        detail->setTextFormat(Qt::PlainText);
        detail->setStyleSheet(QStringLiteral("color: gray; font-size: 12px; background: transparent;"));
    }
    // A row outside the list gives a default entry with an empty name and number and no mark.
    const TKAddressBook entry = m_addressBookTemp.value(indexPath.row);
    cell->textLabel()->setTextFormat(Qt::PlainText);
    cell->textLabel()->setText(entry.name);
    detail->setText(entry.tel);
    mark->setVisible(entry.buddy);
    return cell;
}
