#include "JsonReader.h"

#include "Common.h"
#include "platform/WholeNumber.h"

#include <QVariantList>
#include <QVariantMap>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

namespace {

constexpr int kNestingLimit = 1024;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Bytes that end the quick scan of a text: its end, an escape, and (in an
// uncleaned answer) whatever the clean-up would change.
using StopTable = std::array<bool, 256>;
constexpr StopTable stopTable(bool cleaning)
{
    StopTable t{};
    t['"'] = t['\\'] = true;
    if (cleaning)
        t['&'] = t['\r'] = t['\n'] = t['\t'] = true;
    return t;
}
constexpr StopTable kPlainStops = stopTable(false);
constexpr StopTable kCleaningStops = stopTable(true);

// Keys repeat in every row of a list; one QString per distinct short ASCII key
// is shared by all the maps of an answer instead of one allocation per row.
class KeyCache
{
public:
    QString key(const char *bytes, qsizetype len)
    {
        if (len > kMaxLen)
            return QString::fromUtf8(bytes, len);
        quint32 hash = 2166136261u;
        for (qsizetype i = 0; i < len; ++i) {
            if (uchar(bytes[i]) >= 0x80)
                return QString::fromUtf8(bytes, len);
            hash = (hash ^ uchar(bytes[i])) * 16777619u;
        }
        Slot &slot = m_slots[hash % kSlots];
        if (slot.len != len || std::memcmp(slot.bytes, bytes, size_t(len)) != 0) {
            slot.len = int(len);
            std::memcpy(slot.bytes, bytes, size_t(len));
            slot.text = QString::fromLatin1(bytes, len);
        }
        return slot.text;
    }

private:
    static constexpr int kMaxLen = 32;
    static constexpr int kSlots = 128;
    struct Slot
    {
        int len = -1;
        char bytes[kMaxLen];
        QString text;
    };
    Slot m_slots[kSlots];
};

// One escape sequence at a backslash, as the document reader takes it.
bool escapeAt(const char *&p, const char *end, char32_t *ch)
{
    ++p;
    if (p >= end)
        return false;
    const uchar escaped = uchar(*p++);
    switch (escaped) {
    case 'b':
        *ch = 0x8;
        return true;
    case 'f':
        *ch = 0xc;
        return true;
    case 'n':
        *ch = 0xa;
        return true;
    case 'r':
        *ch = 0xd;
        return true;
    case 't':
        *ch = 0x9;
        return true;
    case 'u':
        if (end - p < 4)
            return false;
        *ch = 0;
        for (int i = 0; i < 4; ++i) {
            const char d = *p++;
            *ch <<= 4;
            if (d >= '0' && d <= '9')
                *ch |= char32_t(d - '0');
            else if (d >= 'a' && d <= 'f')
                *ch |= char32_t(d - 'a' + 10);
            else if (d >= 'A' && d <= 'F')
                *ch |= char32_t(d - 'A' + 10);
            else
                return false;
        }
        return true;
    default:
        // Any other escaped byte stands for itself ("\\", "\"", "\/", and "\a" alike).
        *ch = escaped;
        return true;
    }
}

// One strict UTF-8 sequence: no overlong forms, no surrogates, nothing past U+10FFFF.
bool utf8CharAt(const char *&p, const char *end, char32_t *ch)
{
    const uchar lead = uchar(*p);
    if (lead < 0x80) {
        *ch = lead;
        ++p;
        return true;
    }
    int more = 0;
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        more = 1;
        *ch = lead & 0x1F;
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        more = 2;
        *ch = lead & 0x0F;
        least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        more = 3;
        *ch = lead & 0x07;
        least = 0x10000;
    } else {
        return false;
    }
    if (end - p - 1 < more)
        return false;
    for (int i = 1; i <= more; ++i) {
        const uchar c = uchar(p[i]);
        if ((c & 0xC0) != 0x80)
            return false;
        *ch = (*ch << 6) | (c & 0x3F);
    }
    if (*ch < least || *ch > 0x10FFFF || (*ch >= 0xD800 && *ch <= 0xDFFF))
        return false;
    p += more + 1;
    return true;
}

// A text's content with escapes (between its quotes), character by character,
// each escape and UTF-8 sequence checked as the document reader checks it: an
// escaped byte is taken as it is, so "\" before a multi-byte character leaves
// a broken sequence, which is refused.
bool unescape(const char *p, const char *end, QString *out)
{
    QString text;
    text.reserve(end - p);
    while (p < end) {
        char32_t ch = 0;
        if (*p == '\\' ? !escapeAt(p, end, &ch) : !utf8CharAt(p, end, &ch))
            return false;
        if (QChar::requiresSurrogates(ch)) {
            text.append(QChar(QChar::highSurrogate(ch)));
            text.append(QChar(QChar::lowSurrogate(ch)));
        } else {
            text.append(QChar(char16_t(ch)));
        }
    }
    *out = std::move(text);
    return true;
}

class Reader
{
public:
    Reader(QByteArrayView text, bool cleaning)
        : m_p(text.data()), m_end(text.data() + text.size()), m_cleaning(cleaning),
          m_stops(cleaning ? kCleaningStops : kPlainStops)
    {}

    QVariant document()
    {
        if (m_end - m_p >= 3 && std::memcmp(m_p, "\xEF\xBB\xBF", 3) == 0)
            m_p += 3;
        QVariant out;
        const char token = nextToken();
        if (token == '[') {
            if (!array(&out))
                return QVariant();
        } else if (token == '{') {
            if (!object(&out))
                return QVariant();
        } else {
            return QVariant();
        }
        eatSpace();
        return m_p < m_end ? QVariant() : out;
    }

private:
    const char *m_p;
    const char *m_end;
    const bool m_cleaning;
    const StopTable &m_stops;
    int m_depth = 0;
    KeyCache m_keys;
    QByteArray m_cleaned;
    std::vector<QVariant> m_items;

    bool eatSpace()
    {
        while (m_p < m_end && isSpace(*m_p))
            ++m_p;
        return m_p < m_end;
    }

    // The next structural character, consumed; 0 (also consumed) for anything else.
    char nextToken()
    {
        if (!eatSpace())
            return 0;
        const char c = *m_p++;
        switch (c) {
        case '[':
        case '{':
        case ':':
        case ',':
        case ']':
        case '}':
        case '"':
            return c;
        default:
            return 0;
        }
    }

    bool object(QVariant *out)
    {
        if (++m_depth > kNestingLimit)
            return false;
        std::map<QString, QVariant> members;
        char token = nextToken();
        while (token == '"') {
            QString key;
            if (!string(&key, true))
                return false;
            if (nextToken() != ':' || !eatSpace())
                return false;
            QVariant v;
            if (!value(&v))
                return false;
            // The last of duplicate keys wins; keys mostly come sorted, so the hint is mostly right.
            members.insert_or_assign(members.end(), std::move(key), std::move(v));
            token = nextToken();
            if (token != ',')
                break;
            token = nextToken();
            if (token == '}')
                return false;
        }
        if (token != '}')
            return false;
        --m_depth;
        *out = QVariantMap(std::move(members));
        return true;
    }

    bool array(QVariant *out)
    {
        if (++m_depth > kNestingLimit)
            return false;
        if (!eatSpace())
            return false;
        // Items gather on a stack shared by all the lists of the answer, so each
        // list is allocated once, at its final size.
        const size_t base = m_items.size();
        if (*m_p == ']') {
            ++m_p;
        } else {
            for (;;) {
                if (!eatSpace())
                    return false;
                // Not parsed in place: a nested list grows the stack under it.
                QVariant item;
                if (!value(&item))
                    return false;
                m_items.push_back(std::move(item));
                const char token = nextToken();
                if (token == ']')
                    break;
                if (token != ',')
                    return false;
            }
        }
        --m_depth;
        QVariantList items;
        items.reserve(qsizetype(m_items.size() - base));
        for (size_t i = base; i < m_items.size(); ++i)
            items.append(std::move(m_items[i]));
        m_items.resize(base);
        *out = std::move(items);
        return true;
    }

    // At a value's first character (there is one).
    bool value(QVariant *out)
    {
        const char c = *m_p++;
        switch (c) {
        case 'n':
            if (m_end - m_p < 3 || std::memcmp(m_p, "ull", 3) != 0)
                return false;
            m_p += 3;
            *out = QVariant::fromValue(nullptr);
            return true;
        case 't':
            if (m_end - m_p < 3 || std::memcmp(m_p, "rue", 3) != 0)
                return false;
            m_p += 3;
            *out = QVariant(true);
            return true;
        case 'f':
            if (m_end - m_p < 4 || std::memcmp(m_p, "alse", 4) != 0)
                return false;
            m_p += 4;
            *out = QVariant(false);
            return true;
        case '"': {
            QString s;
            if (!string(&s, false))
                return false;
            *out = std::move(s);
            return true;
        }
        case '[':
            return array(out);
        case '{':
            return object(out);
        case ',':
        case ']':
        case '}':
            return false;
        default:
            --m_p;
            return number(out);
        }
    }

    bool number(QVariant *out)
    {
        const char *start = m_p;
        bool isInt = true;
        if (m_p < m_end && *m_p == '-')
            ++m_p;
        if (m_p < m_end && *m_p == '0') {
            ++m_p;
        } else {
            while (m_p < m_end && isDigit(*m_p))
                ++m_p;
        }
        const char *intEnd = m_p;
        if (m_p < m_end && *m_p == '.') {
            ++m_p;
            for (; m_p < m_end && isDigit(*m_p); ++m_p)
                isInt = isInt && *m_p == '0';
        }
        if (m_p < m_end && (*m_p == 'e' || *m_p == 'E')) {
            isInt = false;
            ++m_p;
            if (m_p < m_end && (*m_p == '-' || *m_p == '+'))
                ++m_p;
            while (m_p < m_end && isDigit(*m_p))
                ++m_p;
        }
        // A number is never the last thing of a document.
        if (m_p >= m_end)
            return false;

        // The common case: a plain integer of up to 18 digits, which cannot overflow.
        const char *digits = start + (*start == '-' ? 1 : 0);
        if (intEnd == m_p && intEnd > digits && intEnd - digits <= 18) {
            qint64 n = 0;
            for (const char *d = digits; d < intEnd; ++d)
                n = n * 10 + (*d - '0');
            *out = QVariant(qint64(digits == start ? n : -n));
            return true;
        }
        const QByteArray text = QByteArray::fromRawData(start, m_p - start);
        bool ok = false;
        if (isInt) {
            const qlonglong n = text.toLongLong(&ok);
            if (ok) {
                *out = QVariant(qint64(n));
                return true;
            }
        }
        const double d = text.toDouble(&ok);
        if (!ok)
            return false;
        // Digits alone past 64 bits are an order number or an id the back end
        // wants back as it sent them; a double would change the last ones.
        if (isInt && intEnd == m_p) {
            *out = QString::fromLatin1(text);
            return true;
        }
        // A whole double within the 64-bit range is an integer, as in the document.
        const std::optional<qint64> whole =
            std::trunc(d) == d ? WholeNumber::truncated<qint64>(d) : std::nullopt;
        *out = whole ? QVariant(*whole) : QVariant(d);
        return true;
    }

    // After the opening quote. A text that needs neither unescaping nor
    // cleaning is taken as it stands: the whole answer is valid UTF-8, so its
    // closing quote ends a whole character.
    bool string(QString *out, bool isKey)
    {
        const char *start = m_p;
        const char *stop = start;
        while (stop < m_end && !m_stops[uchar(*stop)])
            ++stop;
        if (stop >= m_end)
            return false;
        if (*stop == '"') {
            m_p = stop + 1;
            // The document reader wants something after every closing quote.
            if (m_p >= m_end)
                return false;
            *out = isKey ? m_keys.key(start, stop - start) : QString::fromUtf8(start, stop - start);
            return true;
        }
        const char *contentEnd = nullptr;
        QByteArrayView content;
        if (m_cleaning) {
            if (!cleanText(&content))
                return false;
        } else {
            // The closing quote is the first one no backslash escapes.
            const char *p = start;
            for (; p < m_end && *p != '"'; ++p) {
                if (*p == '\\' && ++p == m_end)
                    break;
            }
            if (p >= m_end)
                return false;
            contentEnd = p;
            content = QByteArrayView(start, contentEnd - start);
            m_p = contentEnd + 1;
        }
        if (m_p >= m_end)
            return false;
        if (!content.contains('\\')) {
            *out = isKey ? m_keys.key(content.data(), content.size()) : QString::fromUtf8(content);
            return true;
        }
        return unescape(content.data(), content.data() + content.size(), out);
    }

    // A text of an uncleaned answer, from its first character: cleaned into
    // m_cleaned up to the closing quote, the first one that no backslash of the
    // cleaned text escapes. No escape of the clean-up holds a quote, so the
    // text ends at the same quote in the cleaned answer.
    bool cleanText(QByteArrayView *content)
    {
        m_cleaned.resize(0);
        bool escaped = false;
        while (m_p < m_end) {
            const char *run = m_p;
            while (m_p < m_end && !m_stops[uchar(*m_p)])
                ++m_p;
            if (m_p > run) {
                m_cleaned.append(run, m_p - run);
                escaped = false;
            }
            if (m_p >= m_end)
                break;
            char c = *m_p;
            if (isDroppedByCleanUp(c)) {
                ++m_p;
                continue;
            }
            if (c == '&') {
                const CleanedAmpersand a = cleanedAmpersandAt(m_p, m_end);
                c = a.character;
                m_p += a.length;
            } else {
                ++m_p;
                if (c == '"' && !escaped) {
                    *content = QByteArrayView(m_cleaned);
                    return true;
                }
            }
            m_cleaned.append(c);
            escaped = !escaped && c == '\\';
        }
        return false;
    }
};

} // namespace

QVariant JsonReader::read(QByteArrayView utf8)
{
    return Reader(utf8, false).document();
}

QVariant JsonReader::readUncleanedAnswer(QByteArrayView utf8)
{
    return Reader(utf8, true).document();
}
