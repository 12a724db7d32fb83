#pragma once

// What a label really draws, read from its own paint: the label is painted
// onto a recorder that keeps every run of text (its characters and the box its
// advance and font take), unclipped, so a text the label's frame cuts short
// shows as a run reaching past that frame. The text drawn is
// then held against the text the label was given: it must be the whole text,
// or a start of it ending in "…", and lie inside the label. A picture's text
// must lie inside the picture.

#include "Reach.h"

#include "app/Pictures.h"
#include "platform/Window.h"

#include <QFile>
#include <QFontMetricsF>
#include <QLabel>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTextDocumentFragment>
#include <QTextItem>

namespace TextFit {

// One run of text as drawn, in the painted widget's coordinates: `box` spans
// its advance and its font's ascent and descent, `ink` the glyphs' own height.
struct Run
{
    QString text;
    QRectF box;
    QRectF ink;
};

class RecordingEngine : public QPaintEngine
{
public:
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    QList<Run> runs;

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState &state) override
    {
        if (state.state() & QPaintEngine::DirtyTransform)
            m_transform = state.transform();
    }
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        const QString text = item.text();
        const QFontMetricsF metrics(item.font());
        const QRectF box(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        QRectF ink = metrics.tightBoundingRect(text).translated(p);
        ink = QRectF(box.left(), ink.top(), box.width(), ink.height());
        runs.append(Run{text, m_transform.mapRect(box), m_transform.mapRect(ink)});
    }
    // Shapes and pictures are not text.
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}

private:
    QTransform m_transform;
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

// Empty when the label draws the text it was given whole, or a start of it
// ending in "…" cut at a whole character, inside its own frame; else what it
// draws instead. A picture label is held to its picture.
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
    }
    // Across, the advance must lie inside the frame. Down, a font's line is
    // taller than its letters and a label is often no taller than its font:
    // a line is cut when more than a quarter of its glyphs' height is outside.
    const QRectF frame = label->contentsRect();
    for (const Run &run : runs) {
        if (run.box.width() <= 0)
            continue;
        const qreal outside =
            qMax<qreal>(0, frame.top() - run.ink.top()) + qMax<qreal>(0, run.ink.bottom() - frame.bottom());
        if (run.box.left() < frame.left() - kGive || run.box.right() > frame.right() + kGive ||
            outside > run.ink.height() / 4)
            return QStringLiteral("%1 draws \"%2\" at %3,%4 %5x%6, cut by its frame %7x%8")
                .arg(shown, run.text)
                .arg(run.box.x(), 0, 'f', 1)
                .arg(run.ink.y(), 0, 'f', 1)
                .arg(run.box.width(), 0, 'f', 1)
                .arg(run.ink.height(), 0, 'f', 1)
                .arg(frame.width())
                .arg(frame.height());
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
