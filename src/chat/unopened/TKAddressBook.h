#pragma once

#include <QString>

// One person of the address book with the number the match uses.
struct TKAddressBook
{
    int sectionNumber = 0;
    int recordID = 0;
    QString name;
    QString email; // the last address on the card
    QString tel;   // the last number, as written
    bool buddy = false;
};
