#include "LabelFit.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QTextDocument>
#include <QTextLayout>
#include <cmath>

namespace {

const char *const kOwnFont = "korvelOwnFont";
// The text as the last paint drew it, where that was not the whole text.
const char *const kDrawnText = "korvelDrawnText";
const char *const kLinesKey = "korvelLinesKey";
const char *const kLinesCut = "korvelLinesCut";
const char *const kWhole = "korvelKeepsWhole";
// Set while this file changes a label's font, so the change is not taken
// for the label's own choice.
bool fitting = false;

bool showsText(const QLabel *label)
{
    return !label->wordWrap() && !label->text().isEmpty() && label->pixmap().isNull() && !label->movie();
}

bool isRich(const QLabel *label)
{
    return label->textFormat() == Qt::RichText ||
           (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
}

qreal widthOf(const QLabel *label, const QString &text, const QFont &font)
{
    if (isRich(label)) {
        QTextDocument doc;
        doc.setDefaultFont(font);
        doc.setDocumentMargin(0);
        doc.setHtml(text);
        return doc.idealWidth();
    }
    const QFontMetricsF metrics(font);
    qreal widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return widest;
}

qreal widthIn(const QLabel *label, const QFont &font)
{
    return showsText(label) ? widthOf(label, label->text(), font) : 0;
}

// The room the label gives its text, as it lays it out.
qreal room(const QLabel *label)
{
    return label->contentsRect().width() - 2 * label->margin() - qMax(0, label->indent());
}

// A one-line plain text that does not fit even at the smallest size: it is
// drawn cut at a whole character, with "…", unless it must show whole.
bool elides(const QLabel *label)
{
    return !isRich(label) && !label->text().contains(QLatin1Char('\n')) && !LabelFit::keepsWhole(label) &&
           widthIn(label, label->font()) > room(label) + 0.5;
}

// Whether the first `count` lines, placed as the label aligns its text, all
// show: a line whose letters lose more than a quarter of their height to the
// frame's edge does not (a font's line is taller than its letters, so a
// little of it outside the frame takes nothing from them).
bool linesShow(const QList<QTextLine> &lines, const QStringList &texts, int count, const QFont &font,
               Qt::Alignment alignment, qreal room)
{
    qreal total = 0;
    for (int i = 0; i < count; ++i)
        total += lines.at(i).height();
    qreal top = 0;
    if (alignment & Qt::AlignBottom)
        top = room - total;
    else if (!(alignment & Qt::AlignTop))
        top = (room - total) / 2;
    const QFontMetricsF metrics(font);
    for (int i = 0; i < count; ++i) {
        const qreal baseline = top + lines.at(i).ascent();
        const QRectF ink = metrics.tightBoundingRect(texts.at(i)).translated(0, baseline);
        const qreal outside = qMax<qreal>(0, -ink.top()) + qMax<qreal>(0, ink.bottom() - room);
        if (outside > ink.height() / 4)
            return false;
        top += lines.at(i).height();
    }
    return true;
}

QString layOutLines(const QLabel *label, const QRect &cr);

// The text as a wrapped plain label shows it when its lines need more height
// than its frame has: the lines that show, the last ending in "…" (as a
// phone's label of several lines truncates its last); null when all show.
// Cut anew only when what it depends on changed: a list repaints its rows far
// more often than their texts or frames change.
QString cutToLines(QLabel *label)
{
    // A label of our own that lays out its lines itself (a chat bubble's
    // text, with its own spacing and links) measures its own frame.
    if (label->metaObject() != &QLabel::staticMetaObject)
        return {};
    if (!label->wordWrap() || label->text().isEmpty() || !label->pixmap().isNull() || label->movie() ||
        isRich(label))
        return {};
    const QRect cr =
        label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    if (cr.width() <= 0 || cr.height() <= 0)
        return {};
    const QString key = QStringLiteral("%1x%2|%3|%4|")
                            .arg(cr.width())
                            .arg(cr.height())
                            .arg(label->font().key())
                            .arg(int(label->alignment())) +
                        label->text();
    if (label->property(kLinesKey).toString() != key) {
        const QString lines = layOutLines(label, cr);
        label->setProperty(kLinesKey, key);
        label->setProperty(kLinesCut, lines.isNull() ? QVariant() : QVariant(lines));
    }
    const QVariant cut = label->property(kLinesCut);
    return cut.isValid() ? cut.toString() : QString();
}

// The lines that show of a wrapped text too tall for the room, the last
// ending in "…"; null when all show.
QString layOutLines(const QLabel *label, const QRect &cr)
{
    QString text = label->text();
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, label->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QList<QTextLine> lines;
    QStringList texts;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(cr.width());
        lines.append(line);
        texts.append(text.mid(line.textStart(), line.textLength()).remove(QChar::LineSeparator).trimmed());
    }
    layout.endLayout();
    const Qt::Alignment alignment = label->alignment();
    int showing = int(lines.size());
    if (showing <= 1 || linesShow(lines, texts, showing, label->font(), alignment, cr.height()))
        return {};
    while (showing > 1 && !linesShow(lines, texts, showing, label->font(), alignment, cr.height()))
        --showing;
    QStringList shown = texts.mid(0, showing - 1);
    QString rest = text.mid(lines.at(showing - 1).textStart());
    rest.replace(QChar::LineSeparator, QLatin1Char(' '));
    shown << QFontMetricsF(label->font()).elidedText(rest, Qt::ElideRight, cr.width());
    return shown.join(QLatin1Char('\n'));
}

QFont ownFont(const QLabel *label)
{
    const QVariant own = label->property(kOwnFont);
    return own.isValid() ? own.value<QFont>() : label->font();
}

QFont scaled(const QFont &font, qreal scale)
{
    QFont out = font;
    if (font.pixelSize() > 0)
        out.setPixelSize(qMax(1, int(std::floor(font.pixelSize() * scale))));
    else
        out.setPointSizeF(qMax<qreal>(1, std::floor(font.pointSizeF() * scale * 4) / 4));
    return out;
}

void setFitted(QLabel *label, const QFont &font)
{
    if (label->font() == font)
        return;
    fitting = true;
    label->setFont(font);
    fitting = false;
}

} // namespace

LabelFit::LabelFit() : QObject(qApp)
{
    setObjectName(QStringLiteral("labelFit"));
    qApp->installEventFilter(this);
}

void LabelFit::install()
{
    static QPointer<LabelFit> installed;
    if (!installed && qApp)
        installed = new LabelFit;
}

void LabelFit::keepWhole(QLabel *label)
{
    label->setProperty(kWhole, true);
    label->update();
}

bool LabelFit::keepsWhole(const QLabel *label)
{
    return label->property(kWhole).toBool();
}

qreal LabelFit::stopBefore(QLabel *label, qreal right, const Stop &stop)
{
    const int x = label->x();
    qreal width = qMin(stop.widest, std::floor(right) - x);
    if (stop.hug)
        width = qMin(width, qMax(stop.least, naturalWidth(label)));
    width = qMax<qreal>(0, width);
    label->setGeometry(QRectF(x, label->y(), width, label->height()).toAlignedRect());
    return width;
}

qreal LabelFit::stopBefore(QLabel *label, const QWidget *next, qreal gap, const Stop &stop)
{
    return stopBefore(label, next->x() - gap, stop);
}

qreal LabelFit::textLeft(const QLabel *label)
{
    const qreal spare = label->width() - drawnWidth(label);
    const Qt::Alignment align = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
    if (align & Qt::AlignRight)
        return label->x() + spare;
    if (align & Qt::AlignHCenter)
        return label->x() + spare / 2;
    return label->x();
}

qreal LabelFit::naturalWidth(const QLabel *label)
{
    return widthIn(label, ownFont(label));
}

qreal LabelFit::drawnWidth(const QLabel *label)
{
    return widthIn(label, label->font());
}

bool LabelFit::fits(const QLabel *label)
{
    if (!showsText(label))
        return true;
    const QVariant drawn = label->property(kDrawnText);
    const QString text = drawn.isValid() ? drawn.toString() : label->text();
    // Half a point of give: advances are fractional, pixels are not.
    return widthOf(label, text, label->font()) <= room(label) + 0.5;
}

void LabelFit::fit(QLabel *label)
{
    if (!label || !showsText(label) || label->width() <= 0) {
        if (label && label->property(kOwnFont).isValid())
            setFitted(label, ownFont(label));
        return;
    }
    const QFont own = ownFont(label);
    const qreal available = room(label);
    const qreal natural = widthIn(label, own);
    if (natural <= available) {
        setFitted(label, own);
        return;
    }
    label->setProperty(kOwnFont, own);
    // The share that fits, then a step smaller while rounding leaves it wide.
    const qreal smallest = keepsWhole(label) ? 0.02 : kMinimumScale;
    qreal scale = qMax(smallest, available / natural);
    QFont font = scaled(own, scale);
    while (widthIn(label, font) > available && scale > smallest) {
        scale = qMax(smallest, scale - 0.02);
        font = scaled(own, scale);
    }
    setFitted(label, font);
}

bool LabelFit::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Paint && type != QEvent::FontChange)
        return false;
    auto *label = qobject_cast<QLabel *>(watched);
    if (!label)
        return false;
    if (type == QEvent::FontChange) {
        // A font the screen gives the label is its own from now on.
        if (!fitting && label->property(kOwnFont).isValid())
            label->setProperty(kOwnFont, QVariant());
        return false;
    }
    fit(label);
    if (elides(label))
        return paintElided(label);
    if (const QString lines = cutToLines(label); !lines.isNull())
        return paintLines(label, lines);
    label->setProperty(kDrawnText, QVariant());
    return false;
}

bool LabelFit::paintLines(QLabel *label, const QString &lines)
{
    const QRect cr =
        label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    label->setProperty(kDrawnText, lines);
    QPainter painter(label);
    label->style()->drawItemText(&painter, cr,
                                 int(QStyle::visualAlignment(label->layoutDirection(), label->alignment())),
                                 label->palette(), label->isEnabled(), lines, label->foregroundRole());
    return true;
}

bool LabelFit::paintElided(QLabel *label)
{
    // As the label draws a plain text, only cut short at a whole character.
    const QRect cr =
        label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    const QString text = label->fontMetrics().elidedText(label->text(), Qt::ElideRight, cr.width());
    label->setProperty(kDrawnText, text);
    QPainter painter(label);
    label->style()->drawItemText(&painter, cr,
                                 int(QStyle::visualAlignment(label->layoutDirection(), label->alignment())),
                                 label->palette(), label->isEnabled(), text, label->foregroundRole());
    return true;
}
