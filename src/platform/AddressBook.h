#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The phone's address book. No system address book exists on this machine: the
// people come from a vCard file that the setting "addressBookFile" names (none:
// an empty book). Tests set the people directly.
class AddressBook
{
public:
    struct Person
    {
        int recordId = 0;
        QString compositeName; // the formatted name, null when the card has none
        QString firstName;
        QString lastName;
        QStringList phones; // as written on the card, in order
        QStringList emails;
    };

    static AddressBook &shared();

    // Asks the member for access and waits for the answer; the setting
    // "addressBookAccess" "denied" refuses. A refused book has no people.
    bool requestAccess();
    QList<Person> allPeople() const;

    // Cards of a vCard file (2.1, 3.0 or 4.0), in file order.
    static QList<Person> parseVCards(const QByteArray &data);

    // Tests: these people instead of the file, until reset().
    void setPeople(const QList<Person> &people);
    void reset();

private:
    AddressBook() = default;
    bool m_granted = false;
    bool m_overridden = false;
    QList<Person> m_people;
};
