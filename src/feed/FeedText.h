#pragma once

#include <QSizeF>
#include <QString>

// Text measured in the system font of a size in points, as the feed's views
// size their labels and rows.
class FeedText
{
public:
    FeedText() = delete;

    // The width of the text on one line, at most maxWidth.
    static qreal lineWidth(const QString &text, float fontSize, qreal maxWidth);
    // Wrapped sizes kept for texts measured again (a list's rows on each reload).
    static constexpr int kRememberedSizes = 4096;
    // The size the text takes wrapped into the width: at word boundaries, or
    // anywhere when the label breaks at characters. A null text takes no room.
    static QSizeF wrappedSize(const QString &text, float fontSize, qreal width, bool anywhere = false);
    static qreal height(const QString &text, float fontSize, qreal width)
    {
        return wrappedSize(text, fontSize, width).height();
    }
};
