/*
 * Builds Qt controls from a frame, a font size, colours and pictures, and returns each one without
 * a parent. Small helpers in the anonymous namespace do the placing, colouring and alignment, so
 * every factory treats frames and colours the same way. The background colour each factory sets is
 * also stored in the control's "backgroundColor" property. Two text helpers sit beside the
 * factories: one turns a code point into a string, the other decides whether a variant counts as
 * blank.
 */
#include "BaseInfo.h"

#include "platform/StateButton.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// Any other value, negative ones included, falls back to left alignment; every choice also centres
// the text vertically.
Qt::Alignment alignmentFor(int textAlignment)
{
    switch (textAlignment) {
    case 1:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case 2:
        return Qt::AlignRight | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// Frames may be fractional; a thin line is widened to a whole point rather than dropped.
void placeAt(QWidget *w, const QRectF &frame)
{
    // For example, a frame at y 10.5 with height 0.4 becomes y 10 with height 1, the smallest
    // whole rectangle that holds it.
    w->setGeometry(frame.toAlignedRect());
}

void paintBackground(QWidget *w, const QColor &color)
{
    // An invalid colour means clear. Auto fill is switched on only for a colour with some opacity,
    // so a clear background paints nothing at all.
    const QColor c = color.isValid() ? color : QColor(Qt::transparent);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, c);
    pal.setColor(QPalette::Base, c);
    w->setPalette(pal);
    w->setAutoFillBackground(c.alpha() > 0);
    w->setProperty("backgroundColor", c);
}

void setTextColor(QWidget *w, const QColor &color)
{
    // An invalid colour leaves the widget's inherited text colours as they are.
    if (!color.isValid())
        return;
    // The window, edit and button text roles all get the colour, so labels, fields and buttons all
    // use it.
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, color);
    pal.setColor(QPalette::Text, color);
    pal.setColor(QPalette::ButtonText, color);
    w->setPalette(pal);
}

} // namespace

QFont BaseInfo::systemFontOfSize(float size)
{
    QFont f;
    // The size is rounded to a whole pixel size and kept at 1 or more, since Qt ignores a pixel
    // size of 0 or less: 12.4 gives 12, and 0.3 gives 1.
    f.setPixelSize(qMax(1, qRound(size)));
    return f;
}

QLabel *BaseInfo::lableWithFrame(const QRectF &frame, const QString &text, float font,
                                 const QColor &textColor, int textAlignment, const QColor &backgroundColor)
{
    auto *label = new QLabel;
    placeAt(label, frame);
    // Plain text format, so any markup in the text is shown as written.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignmentFor(textAlignment));
    label->setFont(systemFontOfSize(font));
    setTextColor(label, textColor);
    label->setText(text);
    paintBackground(label, backgroundColor);
    return label;
}

StateButton *BaseInfo::buttonWithFrame(const QRectF &frame, float font, const QColor &titleColor,
                                       const QString &title, const QPixmap &normalImage,
                                       const QPixmap &selectImage, const QPixmap &bgImage,
                                       const QColor &bgColor)
{
    auto *button = new StateButton;
    placeAt(button, frame);
    button->setFont(systemFontOfSize(font));
    button->setTitleColor(titleColor);
    button->setTitle(title);
    button->setImage(normalImage);
    // The second picture is used only for the selected state.
    button->setImage(selectImage, StateButton::State::Selected);
    button->setBackgroundImage(bgImage);
    // The same clear fallback as paintBackground, but passed through the button's own colour
    // setter.
    const QColor bg = bgColor.isValid() ? bgColor : QColor(Qt::transparent);
    button->setBackgroundColor(bg);
    button->setProperty("backgroundColor", bg);
    return button;
}

QLineEdit *BaseInfo::textFieldWithFrame(const QRectF &frame, float textFont, const QColor &textColor,
                                        int textAlignment, const QString &placeholder, const QColor &bgColor)
{
    auto *field = new QLineEdit;
    placeAt(field, frame);
    // With no frame, the field is drawn only by its background.
    field->setFrame(false);
    field->setFont(systemFontOfSize(textFont));
    setTextColor(field, textColor);
    field->setAlignment(alignmentFor(textAlignment));
    field->setPlaceholderText(placeholder);
    paintBackground(field, bgColor);
    return field;
}

QLabel *BaseInfo::imageIVWithFrame(const QRectF &frame, const QPixmap &image, bool userInteractionEnabled,
                                   const QColor &bgColor)
{
    auto *view = new QLabel;
    placeAt(view, frame);
    // The picture is stretched to fill the frame, whatever its aspect ratio.
    view->setScaledContents(true);
    view->setPixmap(image);
    // A picture view without touches lets them through to what lies below.
    view->setAttribute(Qt::WA_TransparentForMouseEvents, !userInteractionEnabled);
    if (bgColor.isValid())
        paintBackground(view, bgColor);
    return view;
}

QString BaseInfo::emojiWithCode(int code)
{
    // Every scalar value gets its own proper encoding, the basic plane included.
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (code < 0 || code > 0x10FFFF || surrogate)
        return QString("");
    // Built from UCS-4, so 0x1F600 becomes one character stored as two UTF-16 units, and 0x41
    // becomes a single unit.
    const char32_t cp = char32_t(code);
    return QString::fromUcs4(&cp, 1);
}

bool BaseInfo::isBlankString(const QVariant &value)
{
    // An unset variant and a null-pointer variant both count as blank.
    if (!value.isValid())
        return true;
    if (value.typeId() == QMetaType::Nullptr)
        return true;
    // Numbers, maps and every other non-text type are never blank, even when zero or empty.
    if (value.typeId() != QMetaType::QString)
        return false;
    const QString text = value.toString();
    if (text.isNull())
        return true;
    // Only spaces and tabs are trimmed from both ends, not newlines: " \t " is blank, but "\n" is
    // not.
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && (text.at(from) == u' ' || text.at(from) == u'\t'))
        ++from;
    while (to > from && (text.at(to - 1) == u' ' || text.at(to - 1) == u'\t'))
        --to;
    if (from == to)
        return true;
    // The comparison uses the untrimmed text, so " <null>" with padding is not blank.
    return text == QStringLiteral("<null>");
}
