/*
 * Supplies the address book's people, either from a vCard file named in the settings or from a
 * list set by tests. requestAccess must succeed first; until it does allPeople gives nothing, and
 * reset withdraws the grant along with any test people. parseVCards joins folded lines, then walks
 * them holding one card open from BEGIN:VCARD to END and keeps its FN, N, TEL and EMAIL values.
 */
#include "AddressBook.h"

#include "Settings.h"

#include <QFile>

namespace {
// A book larger than this is not an address book; it is not read.
constexpr qint64 kMaxFileSize = 8 * 1024 * 1024;

QString unescape(QString value)
{
    value.replace(QLatin1String("\\n"), QLatin1String("\n"));
    value.replace(QLatin1String("\\N"), QLatin1String("\n"));
    value.replace(QLatin1String("\\,"), QLatin1String(","));
    value.replace(QLatin1String("\\;"), QLatin1String(";"));
    value.replace(QLatin1String("\\\\"), QLatin1String("\\"));
    return value;
}
} // namespace

AddressBook &AddressBook::shared()
{
    static AddressBook book;
    return book;
}

bool AddressBook::requestAccess()
{
    // Only the exact setting "denied" refuses; any other value grants access.
    m_granted = Settings::instance().string(QStringLiteral("addressBookAccess")) != QLatin1String("denied");
    return m_granted;
}

QList<AddressBook::Person> AddressBook::allPeople() const
{
    if (!m_granted)
        return {};
    if (m_overridden)
        return m_people;
    const QString path = Settings::instance().string(QStringLiteral("addressBookFile"));
    if (path.isEmpty())
        return {};
    QFile file(path);
    // A file that fails to open or is larger than 8 MiB yields an empty book, not an error.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileSize)
        return {};
    return parseVCards(file.readAll());
}

QList<AddressBook::Person> AddressBook::parseVCards(const QByteArray &data)
{
    // Folded lines (a blank or tab at the start) continue the line before.
    QStringList lines;
    for (QString line : QString::fromUtf8(data).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // A line starting with a blank or tab loses that one character and joins the line before;
        // on the very first line it stays a line of its own.
        if ((line.startsWith(QLatin1Char(' ')) || line.startsWith(QLatin1Char('\t'))) && !lines.isEmpty())
            lines.last().append(line.mid(1));
        else
            lines.append(line);
    }
    QList<Person> people;
    Person card;
    bool inCard = false;
    int nextId = 1;
    for (const QString &line : lines) {
        const int colon = line.indexOf(QLatin1Char(':'));
        // Lines without a colon, or with nothing before it, are skipped.
        if (colon <= 0)
            continue;
        // Parameters and group prefixes are dropped and the name upper-cased, so
        // "item1.tel;type=cell" matches TEL.
        QString name = line.left(colon).section(QLatin1Char(';'), 0, 0).toUpper();
        name = name.section(QLatin1Char('.'), -1); // "item1.TEL"
        const QString value = line.mid(colon + 1);
        // A new BEGIN starts a fresh card even if the last one never reached END; that unfinished
        // card is dropped.
        if (name == QLatin1String("BEGIN") &&
            value.trimmed().compare(QLatin1String("VCARD"), Qt::CaseInsensitive) == 0) {
            card = Person();
            // Ids count BEGINs from 1, so a dropped card still uses up its number.
            card.recordId = nextId++;
            inCard = true;
        } else if (!inCard) {
            continue;
        } else if (name == QLatin1String("END")) {
            people.append(card);
            inCard = false;
        } else if (name == QLatin1String("FN")) {
            card.compositeName = unescape(value);
        } else if (name == QLatin1String("N")) {
            // "Doe;Jane;;;" gives last name Doe and first name Jane; missing parts read as empty.
            const QStringList parts = value.split(QLatin1Char(';'));
            card.lastName = unescape(parts.value(0));
            card.firstName = unescape(parts.value(1));
        } else if (name == QLatin1String("TEL")) {
            // A "tel:" prefix is stripped; phone and email values are otherwise kept unescaped.
            card.phones.append(value.startsWith(QLatin1String("tel:")) ? value.mid(4) : value);
        } else if (name == QLatin1String("EMAIL")) {
            card.emails.append(value);
        }
    }
    return people;
}

void AddressBook::setPeople(const QList<Person> &people)
{
    m_people = people;
    // The test people stay in force, regardless of the file setting, until reset().
    m_overridden = true;
}

void AddressBook::reset()
{
    m_people.clear();
    m_overridden = false;
    m_granted = false;
}
