#pragma once

// Whether what a screen shows can be read: no text or control is cut by the
// side of the scrolling area it lies in (something that takes the area's
// width, a desktop scroll bar say, cuts the right column through a
// character), and every text of a button or label stands out from what is
// drawn under it, measured on the window as it is drawn.

#include "Reach.h"
#include "TextFit.h"

#include "app/TabBarView.h"
#include "platform/StateButton.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/Window.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStringList>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>
#include <QWidget>
#include <cmath>

namespace Legibility {

// Under this, a text does not stand out from what is under it (the contrast
// of relative luminances, as the web's accessibility guidelines measure it).
constexpr qreal kContrastFloor = 1.5;

inline QRectF inWindow(const QWidget *w, const QRectF &local)
{
    return local.translated(w->mapTo(&Window::shared(), QPoint(0, 0)));
}

// The text a widget shows, if it is a button or a label that shows one.
inline QString textOf(const QWidget *w)
{
    if (const auto *label = qobject_cast<const QLabel *>(w))
        return label->pixmap().isNull() && !label->movie() ? TextFit::givenText(label).trimmed() : QString();
    if (const auto *button = qobject_cast<const QAbstractButton *>(w))
        return button->text().trimmed();
    return {};
}

// Where the widget's text is drawn, in its own points (as its paint lays it out).
inline QRectF textBox(const QWidget *w)
{
    if (const auto *label = qobject_cast<const QLabel *>(w)) {
        const QRectF room = QRectF(label->contentsRect())
                                .adjusted(label->margin() + qMax(0, label->indent()), label->margin(),
                                          -label->margin(), -label->margin());
        qreal width = 0;
        qreal height = 0;
        if (TextFit::isRich(label)) {
            QTextDocument doc;
            doc.setDefaultFont(label->font());
            doc.setDocumentMargin(0);
            doc.setHtml(label->text());
            if (label->wordWrap())
                doc.setTextWidth(room.width());
            width = doc.idealWidth();
            height = doc.size().height();
        } else {
            const QFontMetricsF metrics(label->font());
            const int flags = label->wordWrap() ? Qt::TextWordWrap : 0;
            const QRectF bounds =
                metrics.boundingRect(label->wordWrap() ? room : QRectF(0, 0, 1e6, 1e6), flags, label->text());
            width = bounds.width();
            height = bounds.height();
        }
        // A one-line text too long for its label is drawn smaller, or cut with "…", inside it.
        width = qMin(width, room.width());
        height = qMin(height, room.height());
        const Qt::Alignment align = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
        qreal x = room.left();
        if (align & Qt::AlignRight)
            x = room.right() - width;
        else if (align & Qt::AlignHCenter)
            x = room.center().x() - width / 2;
        qreal y = room.center().y() - height / 2;
        if (align & Qt::AlignTop)
            y = room.top();
        else if (align & Qt::AlignBottom)
            y = room.bottom() - height;
        return QRectF(x, y, width, height);
    }
    const auto *button = qobject_cast<const QAbstractButton *>(w);
    if (!button)
        return QRectF(w->rect());
    const QFontMetricsF metrics(button->font());
    const qreal width = qMin<qreal>(metrics.horizontalAdvance(button->text()), button->width());
    const qreal height = qMin<qreal>(metrics.height(), button->height());
    qreal x = (button->width() - width) / 2;
    if (const auto *state = qobject_cast<const StateButton *>(button)) {
        // A picture before the title, both in the middle.
        // In points: a picture drawn for a sharper screen holds more pixels.
        const qreal imageWidth = state->image(state->currentState()).deviceIndependentSize().width();
        x = std::floor((button->width() - imageWidth - width) / 2) + imageWidth;
    }
    return QRectF(x, (button->height() - height) / 2, width, height);
}

// What of the widget must show whole: a text where it is drawn, a control whole.
inline QRectF mustShow(const QWidget *w)
{
    if (qobject_cast<const QLabel *>(w))
        return textOf(w).isEmpty() ? QRectF() : textBox(w);
    if (qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w) ||
        qobject_cast<const QTextEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w))
        return QRectF(w->rect());
    return {};
}

// The text or control w as the side of a scrolling area around it cuts it,
// or an empty text. Scrolling up and down brings the rest of a tall page into
// view, and an area that also scrolls sideways brings in the rest across, so
// only a sideways cut by an area that cannot move sideways counts; a view
// wholly beside the area (another page of a carousel) is not cut.
inline QString cutBySide(QWidget *w)
{
    if (!w->isVisible() || w->width() <= 0 || w->height() <= 0)
        return {};
    const QRectF own = mustShow(w);
    if (own.isEmpty())
        return {};
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        auto *area = qobject_cast<QAbstractScrollArea *>(p);
        if (!area || !area->viewport()->isAncestorOf(w) ||
            area->horizontalScrollBar()->maximum() > area->horizontalScrollBar()->minimum())
            continue;
        const QRectF there = own.translated(w->mapTo(area->viewport(), QPoint(0, 0)));
        const QRectF side = QRectF(area->viewport()->rect());
        const bool beside = there.right() <= side.left() || there.left() >= side.right();
        if (beside || (there.left() >= side.left() - 0.5 && there.right() <= side.right() + 0.5))
            return {};
        const QString text = textOf(w);
        return QStringLiteral("%1%2 is cut by the side of %3 (%4 to %5 of its %6 points)")
            .arg(Reach::describe(w), text.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(text),
                 Reach::describe(area))
            .arg(qRound(there.left()))
            .arg(qRound(there.right()))
            .arg(qRound(side.width()));
    }
    return {};
}

// Every text and control inside the scopes that the side of a scrolling area
// around it cuts (see cutBySide), in every row of every list: a list builds
// only the rows near what it shows, and the others are read as it would
// build them, where they lie.
inline QStringList cutByScrollingAreas(const QList<QWidget *> &scopes)
{
    QStringList out;
    const auto check = [&out](QWidget *root) {
        for (QWidget *w : root->findChildren<QWidget *>())
            if (const QString cut = cutBySide(w); !cut.isEmpty())
                out << cut;
    };
    for (QWidget *scope : scopes) {
        check(scope);
        for (TableView *list : scope->findChildren<TableView *>()) {
            if (!list->isVisible())
                continue;
            for (int s = 0; s < list->numberOfSections(); ++s) {
                if (!list->headerViewForSection(s))
                    list->readHeaderInSection(s, [&](QWidget *header) {
                        if (header)
                            check(header);
                    });
                for (int r = 0; r < list->numberOfRowsInSection(s); ++r)
                    if (!list->cellForRowAtIndexPath({s, r}))
                        list->readRowAtIndexPath({s, r}, [&](TableViewCell *cell) {
                            if (cell)
                                check(cell);
                        });
            }
        }
    }
    return out;
}

inline qreal luminance(QRgb c)
{
    const auto channel = [](int v) {
        const qreal s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

inline qreal contrast(QRgb a, QRgb b)
{
    const qreal la = luminance(a);
    const qreal lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// What a box of the picture shows: the colour most of it has, which is what
// a text is drawn over (a text covers far less than half its box), and the
// pixel furthest from it, which is the text's own colour at its full
// strength, with the contrast between the two.
struct Measure
{
    QRgb under = 0;
    QRgb text = 0;
    qreal ratio = 0;
};

inline Measure measure(const QImage &shot, const QRect &box)
{
    QHash<QRgb, int> counts;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            ++counts[shot.pixel(x, y) | 0xff000000u];
    Measure out;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            out.under = it.key();
        }
    out.text = out.under;
    out.ratio = counts.isEmpty() ? 0 : 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (const qreal c = contrast(it.key(), out.under); c > out.ratio) {
            out.ratio = c;
            out.text = it.key();
        }
    return out;
}

inline bool near(QRgb a, QRgb b, int tolerance)
{
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance &&
           qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

// Two pairings the app draws on purpose, faint as they measure, each allowed
// only on its own widget: the chosen tab's title in pure green on the tab
// bar (a tab bar's title label), and a done task's white title on its grey
// button, which looks spent as it should (the "已完成" button of a task row
// of the task centre). The same colours anywhere else are a fault. A small
// text's strokes never reach their full colour, hence the wider give on the
// text than on what is under it.
inline bool isTabTitle(const QWidget *w)
{
    static const QRegularExpression name(QStringLiteral("^tabTitle\\d+$"));
    if (!qobject_cast<const QLabel *>(w) || !name.match(w->objectName()).hasMatch())
        return false;
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const TabBarView *>(p))
            return true;
    return false;
}

inline bool isDoneTaskButton(const QWidget *w)
{
    static const QRegularExpression name(QStringLiteral("^task\\d+$"));
    const auto *button = qobject_cast<const QPushButton *>(w);
    return button && button->text() == QStringLiteral("已完成") && name.match(w->objectName()).hasMatch() &&
           w->parentWidget() && name.match(w->parentWidget()->objectName()).hasMatch();
}

inline bool drawnSoOnPurpose(const QWidget *w, const Measure &m)
{
    struct Pairing
    {
        bool (*widget)(const QWidget *);
        QRgb text;
        QRgb under;
    };
    static const Pairing kPairings[] = {{isTabTitle, qRgb(0, 255, 0), qRgb(245, 240, 240)},
                                        {isDoneTaskButton, qRgb(255, 255, 255), qRgb(227, 227, 227)}};
    for (const Pairing &p : kPairings)
        if (p.widget(w) && near(m.under, p.under, 6) && near(m.text, p.text, 48))
            return true;
    return false;
}

// Whether a view drawn after the widget (above it) lies over the point: the
// text is then covered, not hard to read, and the reach sweep judges that.
inline bool coveredAt(const QWidget *w, QPoint at)
{
    for (const QWidget *p = w; p && p != &Window::shared() && p->parentWidget(); p = p->parentWidget()) {
        const QObjectList &siblings = p->parentWidget()->children();
        for (qsizetype i = siblings.indexOf(const_cast<QWidget *>(p)) + 1; i < siblings.size(); ++i) {
            const auto *above = qobject_cast<const QWidget *>(siblings.at(i));
            if (above && above->isVisible() && !above->isWindow() &&
                inWindow(above, above->rect()).contains(QPointF(at)))
                return true;
        }
    }
    return false;
}

// Every text of a button or label inside the scopes, in sight on the window
// as `shot` shows it, that does not stand out from what is drawn under it.
inline QStringList unreadableTexts(const QList<QWidget *> &scopes, const QImage &shot)
{
    QStringList out;
    const qreal ratio = shot.devicePixelRatio();
    for (QWidget *scope : scopes)
        for (QWidget *w : scope->findChildren<QWidget *>()) {
            if (!w->isVisible() || (!qobject_cast<QLabel *>(w) && !qobject_cast<QAbstractButton *>(w)))
                continue;
            const QString text = textOf(w);
            if (text.isEmpty())
                continue;
            // A text partly out of sight is read once scrolling brings it in.
            const QRect whole = inWindow(w, textBox(w)).toAlignedRect();
            const QRect box = whole & Reach::visiblePart(w);
            if (box.width() < 4 || box.height() < 4 || box.height() * 5 < whole.height() * 4 ||
                box.width() * 2 < whole.width() || coveredAt(w, box.center()))
                continue;
            const QRect pixels(
                QPoint(qFloor(box.left() * ratio), qFloor(box.top() * ratio)),
                QPoint(qCeil((box.right() + 1) * ratio) - 1, qCeil((box.bottom() + 1) * ratio) - 1));
            const Measure m = measure(shot, pixels & shot.rect());
            if (m.ratio > 0 && m.ratio < kContrastFloor && !drawnSoOnPurpose(w, m))
                out << QStringLiteral("%1 \"%2\" does not stand out from what is under it (%3:1, %4 on %5)")
                           .arg(Reach::describe(w), text)
                           .arg(m.ratio, 0, 'f', 2)
                           .arg(QColor(m.text).name(), QColor(m.under).name());
        }
    return out;
}

} // namespace Legibility
