#pragma once

#include <QPalette>
#include <QProxyStyle>

class QScrollBar;

// The app's look, the same on every desktop: a phone screen has its own
// colours and its own controls, whatever the desktop's scheme and style.
//
// Its colours are one light palette, every group and role set (placeholder
// text included), made the application's palette at the app's start and kept
// so: a desktop that hands over a dark scheme, then or later, changes nothing.
// Its controls are drawn as Fusion draws them, whichever style the desktop
// names, except the scroll indicators: a thin rounded bar laid over the
// content, near its edge, that lights up while a person scrolls the area and
// fades soon after. It takes no width from the content and no touch from it (a
// tap or drag where it lies reaches what is under it), and it has no arrows.
// An area that switches its bar off shows none; a style sheet set on an area
// changes nothing of its indicator.
class PhoneStyle : public QProxyStyle
{
    Q_OBJECT
public:
    // The strip along the edge the indicator lies in, over the content.
    static constexpr int kStripWidth = 6;
    // How thick the indicator itself is drawn.
    static constexpr qreal kIndicatorWidth = 2.5;
    // The indicator is never shorter than this, however long the content.
    static constexpr int kIndicatorMinLength = 36;
    // How long the indicator stays after the last move, on the app's clock.
    static constexpr qint64 kLingerMs = 600;

    // Makes it the application's style and its colours the application's
    // palette; once per run, further calls do nothing.
    static void install();
    // The app's colours.
    static QPalette phonePalette();
    // Whether the bar's indicator is drawn now (it is while a person scrolls its area).
    static bool indicatorShown(const QScrollBar *bar);

    QPalette standardPalette() const override;
    void polish(QPalette &palette) override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl sub,
                         const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
    void polish(QWidget *widget) override;
    using QProxyStyle::polish;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PhoneStyle();
    static void light(QScrollBar *bar);
};
