#include "PhoneStyle.h"

#include "Timer.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <iterator>

namespace {

const char *const kLit = "korvelIndicatorLit";
const char *const kWatched = "korvelIndicatorWatched";
// Room left at either end of the strip, so the indicator never touches a corner.
constexpr int kEndRoom = 2;

const QStyleOptionSlider *sliderOption(const QStyleOptionComplex *option)
{
    return qstyleoption_cast<const QStyleOptionSlider *>(option);
}

QStyleOptionSlider optionOf(const QScrollBar *bar)
{
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.subControls = QStyle::SC_None;
    option.activeSubControls = QStyle::SC_None;
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    if (bar->orientation() == Qt::Horizontal)
        option.upsideDown = option.upsideDown != (bar->layoutDirection() == Qt::RightToLeft);
    return option;
}

// Puts the app's colours back whenever the application's palette changes to
// anything else: a desktop theme hands its scheme over as the application's
// palette when it starts, and again whenever the person changes it.
class PaletteKeeper : public QObject
{
public:
    explicit PaletteKeeper(QObject *parent) : QObject(parent) { qApp->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ApplicationPaletteChange && watched == qApp &&
            QApplication::palette() != PhoneStyle::phonePalette())
            QApplication::setPalette(PhoneStyle::phonePalette());
        return false;
    }
};

// Where the indicator lies in the bar: a share of the strip as long as the
// share of the content in sight, placed as far along as the content is scrolled.
QRectF indicatorRect(const QStyleOptionSlider &bar)
{
    const bool vertical = bar.orientation == Qt::Vertical;
    const QRect strip = bar.rect;
    const int length = (vertical ? strip.height() : strip.width()) - 2 * kEndRoom;
    if (length <= 0)
        return {};
    const qint64 range = qint64(bar.maximum) - bar.minimum;
    const qint64 page = qMax(1, bar.pageStep);
    int thumb = range <= 0 ? length : int(qint64(length) * page / (range + page));
    thumb = qBound(qMin(PhoneStyle::kIndicatorMinLength, length), thumb, length);
    const int at = kEndRoom + QStyle::sliderPositionFromValue(bar.minimum, bar.maximum, bar.sliderPosition,
                                                              length - thumb, bar.upsideDown);
    const qreal across = (vertical ? strip.width() : strip.height()) - PhoneStyle::kIndicatorWidth - 1.5;
    if (vertical)
        return QRectF(strip.left() + across, strip.top() + at, PhoneStyle::kIndicatorWidth, thumb);
    return QRectF(strip.left() + at, strip.top() + across, thumb, PhoneStyle::kIndicatorWidth);
}

} // namespace

PhoneStyle::PhoneStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void PhoneStyle::install()
{
    if (!qApp)
        return;
    static QPointer<PaletteKeeper> keeper;
    if (!keeper) {
        QApplication::setPalette(phonePalette());
        keeper = new PaletteKeeper(qApp);
    }
    if (!qobject_cast<PhoneStyle *>(QApplication::style()))
        QApplication::setStyle(new PhoneStyle);
}

QPalette PhoneStyle::phonePalette()
{
    // Dark text on white fields and light grey surfaces, as Fusion's own
    // light colours, so a screen that sets no colour of its own looks the
    // same on every desktop; disabled text greyed out.
    struct Role
    {
        QPalette::ColorRole role;
        QRgb normal;
        QRgb disabled;
    };
    static const Role kRoles[] = {
        {QPalette::WindowText, 0xff000000, 0xffbebebe},
        {QPalette::Button, 0xffefefef, 0xffefefef},
        {QPalette::Light, 0xffffffff, 0xffffffff},
        {QPalette::Midlight, 0xffcacaca, 0xffcacaca},
        {QPalette::Dark, 0xff9f9f9f, 0xffbebebe},
        {QPalette::Mid, 0xffb8b8b8, 0xffb8b8b8},
        {QPalette::Text, 0xff000000, 0xffbebebe},
        {QPalette::BrightText, 0xffffffff, 0xffffffff},
        {QPalette::ButtonText, 0xff000000, 0xffbebebe},
        {QPalette::Base, 0xffffffff, 0xffefefef},
        {QPalette::Window, 0xffefefef, 0xffefefef},
        {QPalette::Shadow, 0xff767676, 0xffb1b1b1},
        {QPalette::Highlight, 0xff308cc6, 0xff919191},
        {QPalette::HighlightedText, 0xffffffff, 0xffffffff},
        {QPalette::Link, 0xff0000ff, 0xff0000ff},
        {QPalette::LinkVisited, 0xffff00ff, 0xffff00ff},
        {QPalette::AlternateBase, 0xfff7f7f7, 0xfff7f7f7},
        {QPalette::NoRole, 0xff000000, 0xff000000},
        {QPalette::ToolTipBase, 0xffffffdc, 0xffffffdc},
        {QPalette::ToolTipText, 0xff000000, 0xff000000},
        {QPalette::PlaceholderText, 0x80000000, 0x80000000},
    };
    static_assert(std::size(kRoles) == QPalette::NColorRoles, "every role has the app's colour");
    QPalette palette;
    for (const Role &r : kRoles) {
        palette.setColor(QPalette::Active, r.role, QColor::fromRgba(r.normal));
        palette.setColor(QPalette::Inactive, r.role, QColor::fromRgba(r.normal));
        palette.setColor(QPalette::Disabled, r.role, QColor::fromRgba(r.disabled));
    }
    return palette;
}

QPalette PhoneStyle::standardPalette() const
{
    return phonePalette();
}

void PhoneStyle::polish(QPalette &)
{
    // The app's colours are whole already: nothing of the desktop's is mixed in.
}

bool PhoneStyle::indicatorShown(const QScrollBar *bar)
{
    return bar && bar->property(kLit).toBool();
}

int PhoneStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                          QStyleHintReturn *returnData) const
{
    // The bar lies over the content instead of beside it.
    if (hint == SH_ScrollBar_Transient)
        return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

int PhoneStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    switch (metric) {
    case PM_ScrollBarExtent:
    // The whole strip overlaps the content: the content keeps its width.
    case PM_ScrollView_ScrollBarOverlap:
        return kStripWidth;
    case PM_ScrollBarSliderMin:
        return kIndicatorMinLength;
    case PM_ScrollView_ScrollBarSpacing:
        return 0;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QRect PhoneStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl sub,
                                 const QWidget *widget) const
{
    const QStyleOptionSlider *bar = control == CC_ScrollBar ? sliderOption(option) : nullptr;
    if (!bar)
        return QProxyStyle::subControlRect(control, option, sub, widget);
    switch (sub) {
    case SC_ScrollBarSlider:
        return indicatorRect(*bar).toAlignedRect();
    case SC_ScrollBarGroove:
        return bar->rect;
    case SC_ScrollBarAddLine:
    case SC_ScrollBarSubLine:
    case SC_ScrollBarFirst:
    case SC_ScrollBarLast:
        return {};
    default:
        return QProxyStyle::subControlRect(control, option, sub, widget);
    }
}

void PhoneStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                    QPainter *painter, const QWidget *widget) const
{
    const QStyleOptionSlider *bar = control == CC_ScrollBar ? sliderOption(option) : nullptr;
    if (!bar) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // Nothing at all while the area rests: the content shows through.
    if (!indicatorShown(qobject_cast<const QScrollBar *>(widget)) || bar->maximum <= bar->minimum)
        return;
    const QRectF thumb = indicatorRect(*bar);
    if (thumb.isEmpty())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Dark with a light rim, so it shows over white pages and dark pictures alike.
    const qreal radius = kIndicatorWidth / 2;
    painter->setPen(QPen(QColor(255, 255, 255, 110), 0.75));
    painter->setBrush(QColor(0, 0, 0, 100));
    painter->drawRoundedRect(thumb, radius, radius);
    painter->restore();
}

void PhoneStyle::polish(QWidget *widget)
{
    QProxyStyle::polish(widget);
    auto *bar = qobject_cast<QScrollBar *>(widget);
    if (!bar)
        return;
    // A touch where the indicator lies is the content's, as on the phone; the
    // strip that holds the bar inside its area lets it through as well, and
    // shows the content through (a style sheet's background would paint it).
    bar->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (QWidget *holder = bar->parentWidget(); holder && !qobject_cast<QAbstractScrollArea *>(holder)) {
        holder->setAttribute(Qt::WA_TransparentForMouseEvents);
        holder->setAttribute(Qt::WA_NoSystemBackground);
    }
    if (bar->property(kWatched).toBool())
        return;
    bar->setProperty(kWatched, true);
    // The bar is drawn here whatever style it has: a style sheet on its area
    // (or above it) would have it drawn as a desktop's bar, at rest too.
    bar->installEventFilter(this);
    // Only a person's scroll lights it: a drag, a wheel turn, keys, or an
    // animation moving it as a person would (QAbstractSlider::setSliderPosition
    // and triggerAction). A list that loads or is moved by its screen (a
    // range that changes, setValue) stays as it was.
    QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [bar] {
        // The position is where the action takes the bar; the value follows it.
        if (bar->sliderPosition() != bar->value())
            light(bar);
    });
}

bool PhoneStyle::eventFilter(QObject *watched, QEvent *event)
{
    auto *bar = event->type() == QEvent::Paint ? qobject_cast<QScrollBar *>(watched) : nullptr;
    if (!bar)
        return QProxyStyle::eventFilter(watched, event);
    const QStyleOptionSlider option = optionOf(bar);
    QPainter painter(bar);
    PhoneStyle::drawComplexControl(CC_ScrollBar, &option, &painter, bar);
    return true;
}

void PhoneStyle::light(QScrollBar *bar)
{
    auto *fade = bar->findChild<Timer *>(QStringLiteral("indicatorFade"), Qt::FindDirectChildrenOnly);
    if (!fade) {
        fade = new Timer(bar);
        fade->setObjectName(QStringLiteral("indicatorFade"));
        fade->setCallback([bar] {
            bar->setProperty(kLit, false);
            bar->update();
        });
    }
    bar->setProperty(kLit, true);
    bar->update();
    fade->start(kLingerMs, false);
}
