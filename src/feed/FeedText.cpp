#include "FeedText.h"

#include "app/BaseInfo.h"

#include <QFontMetricsF>

qreal FeedText::lineWidth(const QString &text, float fontSize, qreal maxWidth)
{
    const QFontMetricsF metrics(BaseInfo::systemFontOfSize(fontSize));
    return qMin(maxWidth, metrics.horizontalAdvance(text));
}

QSizeF FeedText::wrappedSize(const QString &text, float fontSize, qreal width, bool anywhere)
{
    if (text.isEmpty())
        return QSizeF(0, 0);
    const QFontMetricsF metrics(BaseInfo::systemFontOfSize(fontSize));
    const int flags = Qt::AlignLeft | Qt::AlignTop | (anywhere ? Qt::TextWrapAnywhere : Qt::TextWordWrap);
    const QRectF r = metrics.boundingRect(QRectF(0, 0, width, 1e7), flags, text);
    return QSizeF(qMin(width, r.width()), r.height());
}
