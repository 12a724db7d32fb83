/*
 * Keeps a small property-list file of sharing accounts, one dictionary per platform holding its
 * title, numeric type and nickname. update reads the whole file through read and parsePlist,
 * changes the nickname of the first entry with a matching type or appends a new entry, then writes
 * the whole list back through writePlist and PrivateFiles::replaceFile. Strings that XML cannot
 * carry unchanged are stored base64-encoded in data elements and decoded again on reading, so
 * nicknames round-trip exactly.
 */
#include "SharingAccounts.h"

#include "platform/Preferences.h"
#include "platform/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

QString SharingAccounts::filePath()
{
    // The app's own cache folder, not the shared temporary one, where another
    // user could create the file (or a link in its place) first.
    return QStringLiteral("%1/authListCache.plist")
        .arg(QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
}

// Any type number not listed here, such as 0 or 9, falls back to the generic title.
QString SharingAccounts::titleForType(int type)
{
    switch (type) {
    case 1:
        return QStringLiteral("新浪微博");
    case 2:
        return QStringLiteral("腾讯微博");
    case 3:
        return QStringLiteral("搜狐微博");
    case 4:
        return QStringLiteral("网易微博");
    case 5:
        return QStringLiteral("豆瓣");
    case 6:
        return QStringLiteral("QQ空间");
    case 7:
        return QStringLiteral("人人网");
    case 8:
        return QStringLiteral("开心网");
    case 10:
        return QStringLiteral("Facebook");
    case 11:
        return QStringLiteral("Twitter");
    case 16:
        return QStringLiteral("LinkedIn");
    case 25:
        return QStringLiteral("Instapaper");
    case 27:
        return QStringLiteral("有道云笔记");
    default:
        return QStringLiteral("未知");
    }
}

namespace {

// A small property-list reader for the one shape this file has: an array of
// dictionaries of strings and integers. Anything else reads as empty.
QVariantList parsePlist(const QByteArray &bytes)
{
    QXmlStreamReader xml(bytes);
    QVariantList out;
    QVariantMap current;
    QString key;
    // Only dictionaries inside an array count, and inside them only key, string, data and integer
    // elements; everything else is skipped. key keeps its last value, so a value without its own
    // key reuses the previous one.
    bool inArray = false, inDict = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto name = xml.name();
            if (name == u"array") {
                inArray = true;
            } else if (name == u"dict" && inArray) {
                inDict = true;
                // Each dictionary starts empty; a key repeated inside one dictionary keeps its
                // later value.
                current.clear();
            } else if (name == u"key" && inDict) {
                key = xml.readElementText();
            } else if (name == u"string" && inDict) {
                current.insert(key, xml.readElementText());
            } else if (name == u"data" && inDict) {
                // A text XML cannot hold was written as its UTF-8 bytes.
                current.insert(key,
                               QString::fromUtf8(QByteArray::fromBase64(xml.readElementText().toLatin1())));
            } else if (name == u"integer" && inDict) {
                // Integer text that is not a number reads as 0.
                current.insert(key, xml.readElementText().toLongLong());
            }
        } else if (xml.isEndElement()) {
            if (xml.name() == u"dict" && inDict) {
                // An entry is added only at its closing tag, so a dictionary cut off by the end of
                // the input never joins the list.
                out.append(current);
                inDict = false;
            }
        }
    }
    // Any XML error, including a truncated file, throws away every entry read so far instead of
    // returning a partial list.
    return xml.hasError() ? QVariantList() : out;
}

QByteArray writePlist(const QVariantList &entries)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeDTD(QStringLiteral("<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                                "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">"));
    xml.writeStartElement("plist");
    xml.writeAttribute("version", "1.0");
    xml.writeStartElement("array");
    for (const QVariant &e : entries) {
        const QVariantMap m = e.toMap();
        xml.writeStartElement("dict");
        // QVariantMap iterates in key order, so keys are written sorted: title, type, username.
        for (auto it = m.begin(); it != m.end(); ++it) {
            xml.writeTextElement("key", it.key());
            if (it.value().typeId() == QMetaType::QString) {
                const QString text = it.value().toString();
                // Example: "a\rb" fails isXmlText and is written as data "YQ1i", the base64 of its
                // UTF-8 bytes 61 0D 62.
                if (SharingAccounts::isXmlText(text))
                    xml.writeTextElement("string", text);
                else
                    xml.writeTextElement("data", QString::fromLatin1(text.toUtf8().toBase64()));
            } else
                xml.writeTextElement("integer", QString::number(it.value().toLongLong()));
        }
        xml.writeEndElement();
    }
    // Closes the array and then the plist element.
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

} // namespace

bool SharingAccounts::isXmlText(const QString &text)
{
    // XML 1.0 characters; a carriage return would come back as a line feed.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        // A high surrogate is valid only when a low surrogate follows it; the pair is checked as
        // one character and both are skipped.
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= text.size() || !QChar::isLowSurrogate(text.at(i + 1).unicode()))
                return false;
            ++i;
            continue;
        }
        if (QChar::isLowSurrogate(c) || c == 0xFFFE || c == 0xFFFF || c == u'\r')
            return false;
        // Other control characters below 0x20, such as U+0001, are rejected; tab and line feed
        // pass.
        if (c < 0x20 && c != u'\t' && c != u'\n')
            return false;
    }
    return true;
}

QVariantList SharingAccounts::parse(const QByteArray &bytes)
{
    return parsePlist(bytes);
}

QByteArray SharingAccounts::serialize(const QVariantList &entries)
{
    return writePlist(entries);
}

QVariantList SharingAccounts::read()
{
    QFile f(filePath());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Reads at most 4 MiB. A longer file is cut short, which leaves the XML unfinished, so the
    // file reads as empty.
    return parsePlist(f.read(4 * 1024 * 1024));
}

bool SharingAccounts::update(int type, const QString &nickname)
{
    QVariantList entries = read();
    bool matched = false;
    // Only the first entry with a matching type is updated.
    for (QVariant &e : entries) {
        QVariantMap m = e.toMap();
        const QVariant t = m.value("type");
        // The type may be stored as text or as an integer; both forms are compared as numbers.
        const qint64 stored = t.typeId() == QMetaType::QString
                                  ? Preferences::integerValueOfString(t.toString())
                                  : t.toLongLong();
        if (stored == type) {
            m.insert("username", nickname);
            e = m;
            matched = true;
            break;
        }
    }
    if (!matched)
        entries.append(
            QVariantMap{{"title", titleForType(type)}, {"type", qint64(type)}, {"username", nickname}});
    // The whole list is rewritten on every call; the result is true only when replaceFile returns
    // 0.
    return PrivateFiles::replaceFile(filePath(), writePlist(entries)) == 0;
}
