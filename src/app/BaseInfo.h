#pragma once

#include <QColor>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <QVariant>

class QLabel;
class QLineEdit;
class StateButton;

// Makes the app's labels, buttons, text fields and picture views in one call
// each, with their whole look. A null (invalid) background colour means clear,
// except for picture views, which then get no background at all. The control
// is not yet in any view; the caller adds it. The colour a factory gave a
// control can be read back from its "backgroundColor" property.
class BaseInfo
{
public:
    BaseInfo() = delete;

    // textAlignment: 0 left, 1 centre, 2 right.
    static QLabel *lableWithFrame(const QRectF &frame, const QString &text, float font,
                                  const QColor &textColor, int textAlignment, const QColor &backgroundColor);
    static StateButton *buttonWithFrame(const QRectF &frame, float font, const QColor &titleColor,
                                        const QString &title, const QPixmap &normalImage,
                                        const QPixmap &selectImage, const QPixmap &bgImage,
                                        const QColor &bgColor);
    static QLineEdit *textFieldWithFrame(const QRectF &frame, float textFont, const QColor &textColor,
                                         int textAlignment, const QString &placeholder,
                                         const QColor &bgColor);
    static QLabel *imageIVWithFrame(const QRectF &frame, const QPixmap &image, bool userInteractionEnabled,
                                    const QColor &bgColor);

    // The one-character text of the code point; empty for a value that is no
    // code point (a surrogate, a negative number or one past U+10FFFF).
    static QString emojiWithCode(int code);
    // Absent, the JSON null, a text of spaces and tabs only, or "<null>". A
    // value that is not text is not blank.
    static bool isBlankString(const QVariant &value);

    // The platform's plain font at the given size in points.
    static QFont systemFontOfSize(float size);
};
