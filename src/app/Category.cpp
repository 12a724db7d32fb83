#include "Category.h"

#include "platform/TextMeasure.h"

#include <QLabel>

QSizeF getTextSizeWithFont(const QLabel *label, const QFont &font, float restrictWidth, const QString &string)
{
    Q_UNUSED(label);
    if (string.isNull())
        return QSizeF(0, 0);
    return wrappedTextSize(string, font, restrictWidth);
}

DateFormatter dateFormatterWithFormat(const QString &format)
{
    return DateFormatter(format);
}

DateFormatter dateFormatter()
{
    return DateFormatter();
}

DateFormatter defaultDateFormatter()
{
    return DateFormatter(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
