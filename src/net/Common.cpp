#include "Common.h"

#include <QFontMetricsF>
#include <QXmlStreamReader>

QString ignoreHTMLSpecialString(const QString &text)
{
    if (text.isNull())
        return text;
    QString s = text;
    s.remove(QLatin1Char('\r'));
    s.remove(QLatin1Char('\n'));
    s.remove(QLatin1Char('\t'));
    s.replace(QLatin1String("&lt;"), QLatin1String("<"));
    s.replace(QLatin1String("&gt;"), QLatin1String(">"));
    s.replace(QLatin1String("&amp;"), QLatin1String("&"));
    s.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    return s;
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
