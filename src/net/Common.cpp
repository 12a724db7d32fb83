#include "Common.h"

#include <QFontMetricsF>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// The clean-up is four replacement steps, each over the whole result of the one
// before: drop "\r", "\n", "\t"; "&lt;" and "&gt;"; "&amp;"; "&nbsp;". None of
// the escapes can overlap another or itself, so every step replaces every
// occurrence, and the steps compose into one left-to-right pass over the text
// without breaks and tabs: at each "&", "lt;" gives "<", "gt;" ">", "nbsp;" a
// blank, "amp;" an "&", or a blank when "nbsp;" follows it (the "&" the third
// step leaves can still start the fourth step's escape, but no earlier one).
template <typename Char> bool isDropped(Char c)
{
    return (c == '\r') | (c == '\n') | (c == '\t');
}

template <typename Char> bool needsCleaning(Char c)
{
    return c == '&' || isDropped(c);
}

// At an "&": what the escape starting there becomes and how much it takes.
template <typename Char> std::pair<char, qsizetype> cleanedAmpersand(const Char *amp, const Char *end)
{
    // The next ten kept characters after the "&", with where each ends.
    constexpr int kLook = 10;
    char look[kLook];
    qsizetype endOf[kLook];
    int k = 0;
    for (const Char *p = amp + 1; k < kLook && p < end; ++p) {
        if (isDropped(*p))
            continue;
        look[k] = *p < 0x80 ? char(*p) : '\x80';
        endOf[k++] = p + 1 - amp;
    }
    const auto follows = [&](const char *word, int from = 0) {
        const int len = int(std::strlen(word));
        return from + len <= k && std::memcmp(look + from, word, size_t(len)) == 0;
    };
    if (follows("lt;"))
        return {'<', endOf[2]};
    if (follows("gt;"))
        return {'>', endOf[2]};
    if (follows("amp;") && follows("nbsp;", 4))
        return {' ', endOf[8]};
    if (follows("amp;"))
        return {'&', endOf[3]};
    if (follows("nbsp;"))
        return {' ', endOf[4]};
    return {'&', 1};
}

// Writes the cleaned text of in[0, n) to out (room for n) and returns its length.
template <typename Char> qsizetype cleanInto(const Char *in, qsizetype n, Char *out)
{
    qsizetype i = 0, o = 0;
    while (i < n) {
        // Answers are mostly indented JSON: a break on every line, an "&" now and
        // then. Every character is written and the cursor moves past the kept
        // ones, which keeps this loop free of unpredictable branches.
        for (; i < n && in[i] != '&'; ++i) {
            const Char c = in[i];
            out[o] = c;
            o += !isDropped(c);
        }
        if (i == n)
            break;
        const auto [character, length] = cleanedAmpersand(in + i, in + n);
        out[o++] = Char(character);
        i += length;
    }
    return o;
}

} // namespace

QString ignoreHTMLSpecialString(const QString &text)
{
    if (text.isNull())
        return text;
    const char16_t *in = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype n = text.size();
    if (std::find_if(in, in + n, [](char16_t c) { return needsCleaning(c); }) == in + n)
        return text;
    QString out(n, Qt::Uninitialized);
    out.truncate(cleanInto(in, n, reinterpret_cast<char16_t *>(out.data())));
    return out;
}

CleanedAmpersand cleanedAmpersandAt(const char *ampersand, const char *end)
{
    const auto [character, length] =
        cleanedAmpersand(reinterpret_cast<const uchar *>(ampersand), reinterpret_cast<const uchar *>(end));
    return {character, length};
}

QByteArray ignoreHTMLSpecialBytes(const QByteArray &utf8)
{
    const auto *in = reinterpret_cast<const uchar *>(utf8.constData());
    const qsizetype n = utf8.size();
    if (std::find_if(in, in + n, [](uchar c) { return needsCleaning(c); }) == in + n)
        return utf8;
    QByteArray out(n, Qt::Uninitialized);
    out.truncate(cleanInto(in, n, reinterpret_cast<uchar *>(out.data())));
    return out;
}

QString ignoreDotNetSpecialString(const QString &text)
{
    QXmlStreamReader xml(text);
    QString content;
    int depth = 0;
    bool sawRoot = false;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            sawRoot = true;
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        } else if (token == QXmlStreamReader::Characters && depth > 0) {
            content += xml.text();
        }
    }
    if (xml.hasError() || !sawRoot)
        return QString();
    content.remove(QLatin1Char('\\'));
    content.remove(QLatin1Char('\n'));
    content.remove(QLatin1String("<br>"));
    content.remove(QLatin1String("<p>"));
    return content;
}

bool containOfString(const QString &text, const QString &part)
{
    return text.contains(part);
}

QSizeF getTextSizeWithFont(const QFont &font, float restrictWidth, const QString &text)
{
    if (text.isNull())
        return QSizeF(0, 0);
    const QFontMetricsF fm(font);
    const QRectF r = fm.boundingRect(QRectF(0, 0, restrictWidth, 1e7),
                                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    return QSizeF(float(r.width()), float(r.height()));
}
