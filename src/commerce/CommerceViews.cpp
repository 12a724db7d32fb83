/*
 * Builds the look the commerce screens share: three fixed colours, pictures inset on a transparent
 * canvas, navigation-bar buttons, wide buttons and rule blocks. Each colour is a function-local
 * static, built once on first call and returned by reference, so every caller reads the same
 * object. insetPicture feeds barImageButton, which sets it for the normal state and, when a
 * selected picture is given, the selected one. wideButton and rulesBlock place their widgets on
 * the parent passed in. transferRules is rulesBlock with one fixed title and four lines.
 */
#include "CommerceViews.h"

#include "app/BaseInfo.h"
#include "app/Pictures.h"
#include "app/Views.h"
#include "platform/StateButton.h"

#include <QPainter>
#include <QPushButton>

const QColor &CommerceViews::lineGrey()
{
    // Fractional channels are used here; ConfirmPayViewController's separator uses the same
    // values.
    static const QColor c = QColor::fromRgbF(0.89, 0.89, 0.89);
    return c;
}

const QColor &CommerceViews::lightGrey()
{
    static const QColor c(170, 170, 170);
    return c;
}

const QColor &CommerceViews::green()
{
    static const QColor c(29, 194, 117);
    return c;
}

QPixmap CommerceViews::insetPicture(const QString &picture, const QSize &size, const QMargins &insets)
{
    // As many pixels as the picture drawn into it has.
    const qreal ratio = Pictures::ratio();
    // The canvas holds device pixels: at ratio 2 a 38x38 size gives 76x76 pixels, and setting the
    // ratio makes it lay out as 38x38 again.
    QPixmap canvas(QSize(qRound(size.width() * ratio), qRound(size.height() * ratio)));
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(Qt::transparent);
    // With size 38x38 and margins of 8 on each side, the picture goes into QRect(8, 8, 22, 22).
    const QRect target = QRect(QPoint(0, 0), size).marginsRemoved(insets);
    const QPixmap pic = Pictures::pixmap(picture, target.size());
    QPainter p(&canvas);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // A picture that fails to load leaves a fully transparent canvas of the right size, so the
    // button keeps its footprint.
    if (!pic.isNull())
        p.drawPixmap(target, pic);
    return canvas;
}

StateButton *CommerceViews::barImageButton(const QString &picture, const QString &selectedPicture,
                                           const QSize &size, const QMargins &insets, const QString &name,
                                           const QString &accessibleName)
{
    auto *b = new StateButton;
    b->setObjectName(name);
    b->setAccessibleName(accessibleName);
    // NoFocus keeps a tap on the button from taking keyboard focus off a field that has it.
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedSize(size);
    b->setImage(insetPicture(picture, size, insets));
    // With an empty selected picture no image is set for the selected state here.
    if (!selectedPicture.isEmpty())
        b->setImage(insetPicture(selectedPicture, size, insets), StateButton::State::Selected);
    return b;
}

QPushButton *CommerceViews::barTextButton(const QString &title, const QString &name)
{
    auto *button = new QPushButton(title);
    button->setObjectName(name);
    button->setFlat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFont(BaseInfo::systemFontOfSize(15));
    button->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;color:white;}"));
    // Width is the text's hint plus 10; height is fixed at 44 whatever the font gives.
    button->setFixedSize(button->sizeHint().width() + 10, 44);
    return button;
}

StateButton *CommerceViews::wideButton(QWidget *parent, const QRectF &frame, const QString &title, float font,
                                       const QString &background, const QString &name)
{
    // The background picture is asked at the frame's size rounded to whole pixels so it fills the
    // button.
    StateButton *b = BaseInfo::buttonWithFrame(frame, font, Qt::white, title, QPixmap(), QPixmap(),
                                               Pictures::pixmap(background, frame.size().toSize()), QColor());
    // Reparented and shown here, so the caller only has to connect the click.
    b->setParent(parent);
    b->setObjectName(name);
    b->show();
    return b;
}

QWidget *CommerceViews::rulesBlock(QWidget *plane, double top, double width, const QString &title,
                                   const QStringList &lines)
{
    // The block's height is fixed at 118: lines start at 35 and step 18, so a fourth line ends at
    // 35 + 3×18 + 12 = 101.
    QWidget *rules = Views::panel(plane, QRectF(0, top, width, 118), Qt::white, QStringLiteral("rulesBlock"));
    Views::icon(rules, QRectF(12, 10, 16, 12), QStringLiteral("warming"));
    Views::label(rules, QRectF(35, 10, 200, 13), title, 13, Qt::black);
    for (int i = 0; i < lines.size(); ++i)
        Views::label(rules, QRectF(12, 35 + 18 * i, width - 24, 12), lines.at(i), 12, lightGrey());
    return rules;
}

QWidget *CommerceViews::transferRules(QWidget *plane, double top, double width)
{
    // Both coin-sending screens get these exact four lines through this one call.
    return rulesBlock(plane, top, width, QStringLiteral("转账须知"),
                      {QStringLiteral("1）转账请确认商家名称"),
                       QStringLiteral("2）确认转账支付之后的Vek币无法退回"),
                       QStringLiteral("3）转账支付可在任意Korvel商家中抵扣现金消费"),
                       QStringLiteral("4）10,000Vek币等值于1元人民币")});
}
