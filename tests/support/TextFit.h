#pragma once

// What a label really draws, read from its own paint: the label is painted
// onto a recorder that keeps every run of text (its characters, its font and
// where it starts), unclipped. The text drawn is then held against the text
// the label was given: it must be the whole text, or a start of it ending in
// "…" (never for a label that keeps its text whole), and each run's ink, its
// glyphs drawn alone at the label's density, must lie inside what shows of
// the label: its frame as far as the views it is built into and the window
// let it show. A frame is not what shows: a label wider than the view it lies
// in (a caption centred under a narrower picture) fits its text to its frame
// and has both ends cut by that view. A picture's text must lie inside the
// picture.

#include "Reach.h"

#include "app/Pictures.h"
#include "platform/LabelFit.h"
#include "platform/Window.h"

#include <QAbstractScrollArea>
#include <QFile>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QTextDocumentFragment>
#include <QTextItem>
#include <cmath>

namespace TextFit {

// One run of text as drawn, in the painted widget's coordinates: `box` spans
// its advance and its font's ascent and descent, `ink` the glyphs' own height.
struct Run
{
    QString text;
    QRectF box;
    QRectF ink;
    // How to draw it again: its font, where its baseline starts and the
    // painter's transform there.
    QFont font;
    QPointF origin;
    QTransform transform;
};

class RecordingEngine : public QPaintEngine
{
public:
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    QList<Run> runs;

    bool begin(QPaintDevice *device) override
    {
        m_ratio = device->devicePixelRatioF();
        return true;
    }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    // The painter's transform carries the device's density; runs are kept
    // in the widget's points.
    void updateState(const QPaintEngineState &state) override
    {
        if (state.state() & QPaintEngine::DirtyTransform)
            m_transform = state.transform() * QTransform::fromScale(1 / m_ratio, 1 / m_ratio);
    }
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        const QString text = item.text();
        const QFontMetricsF metrics(item.font());
        const QRectF box(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        QRectF ink = metrics.tightBoundingRect(text).translated(p);
        ink = QRectF(box.left(), ink.top(), box.width(), ink.height());
        runs.append(
            Run{text, m_transform.mapRect(box), m_transform.mapRect(ink), item.font(), p, m_transform});
    }
    // Shapes and pictures are not text.
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}

private:
    QTransform m_transform;
    qreal m_ratio = 1;
};

// A paint device the size and density of a widget that records instead of
// drawing.
class Recorder : public QPaintDevice
{
public:
    explicit Recorder(const QWidget *like) : m_like(like), m_size(like->size()) {}
    ~Recorder() override = default;
    QPaintEngine *paintEngine() const override { return &m_engine; }
    const RecordingEngine &record() const { return m_engine; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmWidthMM:
            return m_like->widthMM() * m_size.width() / qMax(1, m_like->width());
        case PdmHeightMM:
            return m_like->heightMM() * m_size.height() / qMax(1, m_like->height());
        case PdmNumColors:
            return m_like->colorCount();
        case PdmDepth:
            return m_like->depth();
        case PdmDpiX:
            return m_like->logicalDpiX();
        case PdmDpiY:
            return m_like->logicalDpiY();
        case PdmPhysicalDpiX:
            return m_like->physicalDpiX();
        case PdmPhysicalDpiY:
            return m_like->physicalDpiY();
        case PdmDevicePixelRatio:
            return int(m_like->devicePixelRatio());
        case PdmDevicePixelRatioScaled:
            return int(m_like->devicePixelRatio() * QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

private:
    const QWidget *m_like;
    QSize m_size;
    mutable RecordingEngine m_engine;
};

// The runs of text the widget's own paint draws (not its children's), in
// the widget's coordinates and in the order drawn.
inline QList<Run> drawnRuns(QWidget *w)
{
    Recorder recorder(w);
    w->render(&recorder, QPoint(), QRegion(), {});
    return recorder.record().runs;
}

inline QString joined(const QList<Run> &runs)
{
    QString out;
    for (const Run &run : runs)
        out += run.text;
    return out;
}

// Line breaks and spaces differ between a text and its drawing.
inline QString withoutSpaces(QString text)
{
    text.remove(QChar::ObjectReplacementCharacter);
    text.remove(QChar::LineSeparator);
    QString out;
    for (const QChar c : std::as_const(text))
        if (!c.isSpace())
            out += c;
    return out;
}

inline bool isRich(const QLabel *label)
{
    return label->textFormat() == Qt::RichText ||
           (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
}

// The text a label was given, as a person would read it.
inline QString givenText(const QLabel *label)
{
    return isRich(label) ? QTextDocumentFragment::fromHtml(label->text()).toPlainText() : label->text();
}

// Half a point of give: advances are fractional, pixels are not.
constexpr qreal kGive = 0.5;

inline bool inside(const QRectF &box, const QRectF &frame, qreal give = kGive)
{
    return box.left() >= frame.left() - give && box.right() <= frame.right() + give &&
           box.top() >= frame.top() - give && box.bottom() <= frame.bottom() + give;
}

// A named picture's text (kept as outlines, each with an id of its own)
// inside the picture: what lies past its edge is cut.
inline QString pictureProblem(const QLabel *label)
{
    const QString name = Pictures::nameOf(label->pixmap());
    QFile file(Pictures::path(name));
    if (!file.fileName().endsWith(QLatin1String(".svg")) || !file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray svg = file.readAll();
    QSvgRenderer renderer(svg);
    const QRectF picture = renderer.viewBoxF();
    static const QRegularExpression textId(QStringLiteral("id=\"(korvel-text-\\d+)\""));
    for (auto it = textId.globalMatch(QString::fromUtf8(svg)); it.hasNext();) {
        const QString id = it.next().captured(1);
        const QRectF text = renderer.boundsOnElement(id);
        if (!inside(text, picture))
            return QStringLiteral("picture %1 cuts its text %2 (%3 to %4 of %5 wide)")
                .arg(name, id)
                .arg(text.left(), 0, 'f', 1)
                .arg(text.right(), 0, 'f', 1)
                .arg(picture.width());
    }
    return {};
}

// The ink of a text's glyphs, drawn alone in the font at the density given,
// from where its baseline starts: the box of the pixels it darkens at least
// a third. Kept per text, font and density: a list repaints the same texts.
inline QRectF inkOf(const QString &text, const QFont &font, qreal ratio, int dpi)
{
    static QHash<QString, QRectF> known;
    const QString key = QStringLiteral("%1|%2|%3|").arg(font.key()).arg(ratio).arg(dpi) + text;
    if (const auto it = known.constFind(key); it != known.cend())
        return *it;
    const QFontMetricsF metrics(font);
    // Room around the advance for glyphs that reach past it, its corner on
    // a whole pixel so the baseline starts on one, as a label's text does.
    QRectF room = metrics.boundingRect(text).adjusted(-metrics.height(), -2, metrics.height(), 2);
    room.moveTopLeft(QPointF(std::floor(room.left() * ratio), std::floor(room.top() * ratio)) / ratio);
    QImage image((room.size() * ratio).toSize() + QSize(2, 2), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(-room.topLeft(), text);
    }
    int left = image.width();
    int right = -1;
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) >= 85) {
                left = qMin(left, x);
                right = qMax(right, x);
                top = qMin(top, y);
                bottom = qMax(bottom, y);
            }
    }
    const QRectF ink =
        right < 0 ? QRectF()
                  : QRectF(left / ratio, top / ratio, (right + 1 - left) / ratio, (bottom + 1 - top) / ratio)
                        .translated(room.topLeft());
    known.insert(key, ink);
    return ink;
}

// What shows of a label, in its own points: its frame, cut by each view it
// lies in and by the window, with what cuts each side. A page that moves
// brings the rest of what lies on it into sight up and down (and across,
// where it moves across), so past such a page only the other way is cut.
struct Shown
{
    QRectF frame;
    QString left;
    QString right;
    QString top;
    QString bottom;
};

inline Shown shownOf(const QLabel *label)
{
    Shown shown{QRectF(label->contentsRect()), {}, {}, {}, {}};
    Window &window = Window::shared();
    if (label->window() != &window)
        return shown;
    const QPointF origin = label->mapTo(&window, QPoint(0, 0));
    QRectF part = shown.frame.translated(origin);
    bool down = true;
    bool across = true;
    const auto cut = [&](const QRectF &by, const QString &name) {
        if (across && by.left() > part.left()) {
            part.setLeft(by.left());
            shown.left = name;
        }
        if (across && by.right() < part.right()) {
            part.setRight(by.right());
            shown.right = name;
        }
        if (down && by.top() > part.top()) {
            part.setTop(by.top());
            shown.top = name;
        }
        if (down && by.bottom() < part.bottom()) {
            part.setBottom(by.bottom());
            shown.bottom = name;
        }
    };
    for (const QWidget *p = label; p != &window && p->parentWidget(); p = p->parentWidget()) {
        if (Reach::isScrollPlane(p)) {
            down = false;
            const auto *area = qobject_cast<const QAbstractScrollArea *>(p->parentWidget()->parentWidget());
            if (area && area->horizontalScrollBar()->maximum() > area->horizontalScrollBar()->minimum())
                across = false;
        }
        const QWidget *parent = p->parentWidget();
        cut(QRectF(Reach::extentOf(parent)),
            parent == &window ? QStringLiteral("the window's edge") : Reach::describe(parent));
    }
    // A view whose side is the window's is named by the window's edge.
    const QRectF edge(window.rect());
    cut(edge, QStringLiteral("the window's edge"));
    if (across && qAbs(part.left() - edge.left()) < 0.5)
        shown.left = QStringLiteral("the window's edge");
    if (across && qAbs(part.right() - edge.right()) < 0.5)
        shown.right = QStringLiteral("the window's edge");
    shown.frame = part.translated(-origin);
    return shown;
}

// Empty when the label draws the text it was given whole, or a start of it
// ending in "…" cut at a whole character (not for a label that keeps its text
// whole), inside what shows of it; else what it draws instead. A picture
// label is held to its picture.
inline QString labelProblem(QLabel *label)
{
    if (!label->pixmap().isNull())
        return pictureProblem(label);
    if (label->movie() || label->text().isEmpty())
        return {};
    const QList<Run> runs = drawnRuns(label);
    const QString drawn = joined(runs);
    const QString given = givenText(label);
    const QString want = withoutSpaces(given);
    const QString got = withoutSpaces(drawn);
    const QString shown = QStringLiteral("label %1 given \"%2\"").arg(Reach::describe(label), given);
    if (got != want) {
        // A start of the text cut between the halves of a character is no whole character.
        const QString kept = got.chopped(1);
        const bool elided = got.endsWith(QChar(0x2026)) && !kept.isEmpty() && want.startsWith(kept) &&
                            !kept.back().isHighSurrogate();
        if (!elided)
            return QStringLiteral("%1 draws \"%2\"").arg(shown, drawn);
        if (LabelFit::keepsWhole(label))
            return QStringLiteral("%1 draws \"%2\", cut short, where it must show whole").arg(shown, drawn);
    }
    // Across, no ink may lie outside what shows. Down, a font's line is
    // taller than its letters and a label is often no taller than its font:
    // a line is cut when more than a quarter of its ink's height is outside.
    const Shown part = shownOf(label);
    const QRectF &frame = part.frame;
    const qreal ratio = label->devicePixelRatioF();
    const qreal pixel = 1 / ratio;
    for (const Run &run : runs) {
        if (run.box.width() <= 0)
            continue;
        const QRectF glyphs = inkOf(run.text, run.font, ratio, label->logicalDpiY());
        if (glyphs.isEmpty())
            continue;
        const QRectF ink = run.transform.mapRect(glyphs.translated(run.origin));
        const qreal outside =
            qMax<qreal>(0, frame.top() - ink.top()) + qMax<qreal>(0, ink.bottom() - frame.bottom());
        const auto named = [](const QString &by) { return by.isEmpty() ? QStringLiteral("its frame") : by; };
        QStringList cutBy;
        // A pixel of give: where the run starts between pixels, its ink
        // here may be a pixel off the label's.
        if (ink.left() < frame.left() - pixel)
            cutBy << named(part.left);
        if (ink.right() > frame.right() + pixel)
            cutBy << named(part.right);
        if (outside > ink.height() / 4)
            cutBy << named(ink.top() < frame.top() ? part.top : part.bottom);
        cutBy.removeDuplicates();
        const QString by = cutBy.join(QStringLiteral(" and "));
        if (!by.isEmpty())
            return QStringLiteral("%1 draws \"%2\" with ink from %3 to %4 across, %5 to %6 down; what "
                                  "shows of it is %7 to %8 across, %9 to %10 down, cut by %11")
                .arg(shown, run.text)
                .arg(ink.left(), 0, 'f', 1)
                .arg(ink.right(), 0, 'f', 1)
                .arg(ink.top(), 0, 'f', 1)
                .arg(ink.bottom(), 0, 'f', 1)
                .arg(frame.left(), 0, 'f', 1)
                .arg(frame.right(), 0, 'f', 1)
                .arg(frame.top(), 0, 'f', 1)
                .arg(frame.bottom(), 0, 'f', 1)
                .arg(by);
    }
    return {};
}

// The boxes a widget's text takes on the window: each run's advance and the
// glyphs' height, as far as the widget's own frame lets it show.
inline QList<QRectF> textOnWindow(QWidget *w)
{
    QList<QRectF> out;
    const QPointF origin = w->mapTo(&Window::shared(), QPoint(0, 0));
    for (const Run &run : drawnRuns(w)) {
        if (run.box.width() <= 0)
            continue;
        const QRectF box =
            QRectF(run.box.left(), run.ink.top(), run.box.width(), run.ink.height()) & QRectF(w->rect());
        if (!box.isEmpty())
            out.append(box.translated(origin));
    }
    return out;
}

} // namespace TextFit
