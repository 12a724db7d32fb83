#pragma once

// Whether every text the widget tree shows is drawn in the window's picture
// where the tree puts it. The other checks read the tree: a label lowered
// under a sibling panel, or covered by an overlay or a view in front, keeps
// its frame, its text and its reach for a tap, and shows none of it. So each
// visible text (a label's, a button's title) is drawn alone, on nothing, and
// the cores of its strokes are looked for in the window's picture at the same
// place. Cores, not soft edges: how an edge blends depends on what is under
// it and on the surface it is drawn on, a core's colour does not. Looking a
// pixel around each core pixel takes a rounding of half a point.
//
// Some views hide a text for now, as they should (see hidesForNow): the text
// is judged where it comes out from under them. Anything else drawn over a
// text is a fault, and is named.

#include "Legibility.h"
#include "Reach.h"

#include "app/Pictures.h"
#include "home/STScratchView.h"
#include "platform/Window.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <cmath>

namespace DrawnText {

// A stroke's core is drawn at least this opaque.
constexpr int kCoreAlpha = 230;
// How far the picture's pixel may be from the text's own and still be its
// ink: more than rounding moves a core, less than a text stands out from
// what it is drawn on.
constexpr int kTolerance = 32;
// A core not quite opaque takes some of what is under it, and more than its
// coverage says where the surface blends text in a perceptual scale (an
// opaque window does, a transparent picture does not): up to this many times
// its share of transparency.
constexpr qreal kBlendGive = 3;
// A widget that paints most of its box (a button's picture, a filled label)
// has ink where it differs this much from its most common colour.
constexpr int kInkFromFill = 64;
// The share of the ink that must show in the picture.
constexpr qreal kMustShow = 0.7;
// Fewer core pixels than this say nothing either way.
constexpr int kFewest = 6;

inline int distance(QRgb a, QRgb b)
{
    return qMax(qAbs(qRed(a) - qRed(b)), qMax(qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b))));
}

// One pixel of a text's own drawing that must show: where, in the window's
// picture, its colour and how opaque it is drawn, and what it is drawn on
// (the widget's own fill, or the picture's pixels around it that the widget
// leaves alone).
struct Ink
{
    QPoint at;
    QRgb colour;
    int alpha;
    QList<QRgb> under;
};

// How far around an ink pixel the picture is read for what the text is drawn on.
constexpr int kAround = 2;

// The widget's own drawing (not its children's) over the part of it in
// sight, on nothing, at the picture's density; its ink placed on the window's
// picture.
inline QList<Ink> inkOf(QWidget *w, const QRect &part, const QImage &shot)
{
    const qreal ratio = shot.devicePixelRatio();
    const QRect local = part.translated(-w->mapTo(&Window::shared(), QPoint(0, 0)));
    QImage own((QSizeF(local.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    own.setDevicePixelRatio(ratio);
    own.fill(Qt::transparent);
    // Its background only where it fills one: asked to, render() fills any.
    w->render(&own, QPoint(), QRegion(local),
              w->autoFillBackground() ? QWidget::DrawWindowBackground : QWidget::RenderFlags());
    const QPoint origin(qRound(part.left() * ratio), qRound(part.top() * ratio));

    QList<Ink> cores;
    QHash<QRgb, int> counts;
    for (int y = 0; y < own.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(own.constScanLine(y));
        for (int x = 0; x < own.width(); ++x)
            if (qAlpha(line[x]) >= kCoreAlpha) {
                const QRgb colour = qUnpremultiply(line[x]) | 0xff000000u;
                cores.append({QPoint(x, y), colour, qAlpha(line[x]), {}});
                ++counts[colour];
            }
    }
    // A drawing on nothing is all ink, drawn on what the picture shows
    // around it; one that fills its box has its ink where it stands out from
    // the fill, drawn on the fill.
    QList<Ink> out;
    if (cores.size() * 5 < own.width() * own.height() * 3) {
        for (Ink &ink : cores) {
            for (int dy = -kAround; dy <= kAround && ink.under.size() < 4; ++dy)
                for (int dx = -kAround; dx <= kAround && ink.under.size() < 4; ++dx) {
                    const QPoint p = ink.at + QPoint(dx, dy);
                    if (own.rect().contains(p) && qAlpha(own.pixel(p)) == 0 &&
                        shot.rect().contains(origin + p)) {
                        const QRgb seen = shot.pixel(origin + p) | 0xff000000u;
                        if (!ink.under.contains(seen))
                            ink.under.append(seen);
                    }
                }
            ink.at += origin;
            out.append(ink);
        }
        return out;
    }
    QRgb fill = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            fill = it.key();
        }
    for (Ink &ink : cores)
        if (distance(ink.colour, fill) > kInkFromFill) {
            ink.at += origin;
            ink.under = {fill};
            out.append(ink);
        }
    return out;
}

// Whether the pixel is the ink's colour, or that colour taken towards
// `under` as far as the ink's transparency lets blending take it.
inline bool isInk(QRgb seen, const Ink &ink, QRgb under)
{
    const qreal toward[3] = {qreal(qRed(under) - qRed(ink.colour)), qreal(qGreen(under) - qGreen(ink.colour)),
                             qreal(qBlue(under) - qBlue(ink.colour))};
    const qreal from[3] = {qreal(qRed(seen) - qRed(ink.colour)), qreal(qGreen(seen) - qGreen(ink.colour)),
                           qreal(qBlue(seen) - qBlue(ink.colour))};
    const qreal length = toward[0] * toward[0] + toward[1] * toward[1] + toward[2] * toward[2];
    const qreal furthest = qMin<qreal>(1, kBlendGive * (255 - ink.alpha) / 255.0);
    const qreal share =
        length > 0
            ? qBound<qreal>(0, (from[0] * toward[0] + from[1] * toward[1] + from[2] * toward[2]) / length,
                            furthest)
            : 0;
    qreal off = 0;
    for (int c = 0; c < 3; ++c)
        off = qMax(off, qAbs(from[c] - share * toward[c]));
    return off <= kTolerance;
}

// Whether the picture shows the ink at its place or a pixel beside it.
inline bool shows(const QImage &shot, const Ink &ink)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const QPoint p = ink.at + QPoint(dx, dy);
            if (!shot.rect().contains(p))
                continue;
            const QRgb seen = shot.pixel(p);
            if (isInk(seen, ink, ink.colour))
                return true;
            for (const QRgb under : ink.under)
                if (isInk(seen, ink, under))
                    return true;
        }
    return false;
}

// The views drawn after the widget, over it, that meet the rect: its own
// children, then the later siblings of it and of each view it lies in, the
// last drawn last.
inline QList<QWidget *> drawnOver(const QWidget *w, const QRect &rect)
{
    QList<QWidget *> out;
    const auto consider = [&out, rect](QObject *o) {
        auto *v = qobject_cast<QWidget *>(o);
        if (v && v->isVisible() && !v->isWindow() && Reach::visiblePart(v).intersects(rect))
            out.append(v);
    };
    for (QObject *child : w->children())
        consider(child);
    for (const QWidget *p = w; p && p != &Window::shared() && p->parentWidget(); p = p->parentWidget()) {
        const QObjectList &siblings = p->parentWidget()->children();
        for (qsizetype i = siblings.indexOf(const_cast<QWidget *>(p)) + 1; i < siblings.size(); ++i)
            consider(siblings.at(i));
    }
    return out;
}

// A view that hides the text for now, as it should: one fixed over the page
// the text scrolls with, which a finger moves the text out from under (a
// bar, a bottom strip, not a panel over the whole page); a layer over the
// whole window (an alert, a panel on its backdrop), which puts the screen
// behind it; a scratch card's cover, which a finger scratches away.
inline bool hidesForNow(const QWidget *text, const QWidget *cover)
{
    const QRect covered = Reach::visiblePart(cover);
    if (covered == Window::shared().rect() || qobject_cast<const STScratchView *>(cover))
        return true;
    const QWidget *plane = Reach::planeOf(text);
    if (!plane || Reach::planeOf(cover) == plane)
        return false;
    const auto *area = qobject_cast<const QAbstractScrollArea *>(plane->parentWidget()->parentWidget());
    return !covered.contains(area ? Reach::visiblePart(area->viewport()) : QRect());
}

// A widget as the failure names it: its name and class, the picture it shows,
// its text.
inline QString describe(const QWidget *w)
{
    const QString cls = QString::fromLatin1(w->metaObject()->className());
    QString out = w->objectName().isEmpty() ? cls : QStringLiteral("%1 (%2)").arg(w->objectName(), cls);
    if (const auto *label = qobject_cast<const QLabel *>(w); label && !label->pixmap().isNull())
        if (const QString picture = Pictures::nameOf(label->pixmap()); !picture.isEmpty())
            out += QStringLiteral(" showing the picture %1").arg(picture);
    if (const QString text = Legibility::textOf(w); !text.isEmpty())
        out += QStringLiteral(" \"%1\"").arg(text);
    return out;
}

// Where the cover lies, said from the text.
inline QString coverOf(const QWidget *text, const QWidget *cover)
{
    if (cover->parentWidget() == text)
        return QStringLiteral("its own child %1").arg(describe(cover));
    if (cover->parentWidget() == text->parentWidget())
        return QStringLiteral("%1, a sibling drawn over it").arg(describe(cover));
    const QWidget *under = text;
    while (under->parentWidget() && under->parentWidget() != cover->parentWidget())
        under = under->parentWidget();
    return QStringLiteral("%1, drawn over %2, which holds the text").arg(describe(cover), describe(under));
}

// What the picture says of one widget's text.
struct Verdict
{
    // Whether enough of its ink was in sight, out from under fixed bars, to tell.
    bool judged = false;
    // Empty when the text shows.
    QString problem;
};

inline Verdict judge(QWidget *w, const QImage &shot)
{
    const QRect part = Reach::visiblePart(w);
    if (part.isEmpty())
        return {};
    const qreal ratio = shot.devicePixelRatio();
    const QList<Ink> ink = inkOf(w, part, shot);
    struct Over
    {
        QWidget *view;
        QRect part;
        bool forNow;
        int missing;
    };
    QList<Over> over;
    for (QWidget *v : drawnOver(w, part))
        over.append({v, Reach::visiblePart(v), hidesForNow(w, v), 0});
    int counted = 0;
    int missing = 0;
    for (const Ink &i : ink) {
        if (shows(shot, i)) {
            ++counted;
            continue;
        }
        const QPoint at(qFloor(i.at.x() / ratio), qFloor(i.at.y() / ratio));
        bool forgiven = false;
        for (const Over &o : std::as_const(over))
            forgiven = forgiven || (o.forNow && o.part.contains(at));
        if (forgiven)
            continue;
        ++counted;
        ++missing;
        for (Over &o : over)
            if (o.part.contains(at))
                ++o.missing;
    }
    if (counted < kFewest)
        return {};
    if (missing <= counted * (1 - kMustShow))
        return {true, {}};
    // The view over most of what is missing, the one drawn last on a tie.
    const Over *cover = nullptr;
    for (const Over &o : std::as_const(over))
        if (o.missing > 0 && (!cover || o.missing >= cover->missing))
            cover = &o;
    return {true,
            QStringLiteral("%1 is not drawn where the tree puts it: %2% of its ink shows in the window's "
                           "picture; over it lies %3")
                .arg(describe(w))
                .arg(qRound(100.0 * (counted - missing) / counted))
                .arg(cover ? coverOf(w, cover->view) : QStringLiteral("nothing the tree knows of"))};
}

// The visible texts of labels and buttons inside the scopes.
inline QList<QWidget *> textsIn(const QList<QWidget *> &scopes)
{
    QList<QWidget *> out;
    for (QWidget *scope : scopes)
        for (QWidget *w : scope->findChildren<QWidget *>())
            if (w->isVisible() && w->window() == &Window::shared() &&
                (qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w)) &&
                !Legibility::textOf(w).isEmpty())
                out.append(w);
    return out;
}

// Every visible text of a label or a button inside the scopes that the
// window's picture `shot` does not show where the tree puts it, each named
// with the screen.
inline QStringList missingTexts(const QList<QWidget *> &scopes, const QImage &shot, const QString &screen)
{
    QStringList out;
    for (QWidget *w : textsIn(scopes))
        if (const Verdict v = judge(w, shot); !v.problem.isEmpty())
            out << QStringLiteral("on %1: %2").arg(screen, v.problem);
    return out;
}

// The same over the views a screen shows as a finger scrolls it: each text is
// judged once, where it first comes out whole enough to tell, so a sweep that
// looks after every scroll draws each text once or twice, not each time.
class Survey
{
public:
    QStringList look(const QList<QWidget *> &scopes, const QImage &shot, const QString &screen)
    {
        QStringList out;
        for (QWidget *w : textsIn(scopes)) {
            const QString key = Legibility::textOf(w);
            if (const QPointer<QWidget> seen = m_judged.value(w); seen && m_texts.value(w) == key)
                continue;
            const Verdict v = judge(w, shot);
            if (!v.judged)
                continue;
            m_judged.insert(w, w);
            m_texts.insert(w, key);
            if (!v.problem.isEmpty())
                out << QStringLiteral("on %1: %2").arg(screen, v.problem);
        }
        return out;
    }

private:
    QHash<const QWidget *, QPointer<QWidget>> m_judged;
    QHash<const QWidget *, QString> m_texts;
};

} // namespace DrawnText
