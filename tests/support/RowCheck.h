#pragma once

// Whether every row of a list shows its own row and nothing of another's. A
// list reuses its cells: a cell that showed one row is handed the next, and a
// picture asked for by the first may arrive while it shows the second. Here
// every row of every list the back end sends has data of its own (names that
// say whose they are, a picture of a colour of its own, some fields left
// blank), each picture arrives late, and what each row in sight draws is
// compared with the row's own model: its texts in the widget tree, its
// pictures by the window's pixels.
//
//     RowCheck::World world(fb);      // before the app asks for anything
//     ... open the list, RowCheck::strokes(h, list, 8, true) ...
//     RowCheck::waitForPictures(h);
//     problems << RowCheck::problems(world, list, ownOf, "merchant list");

#include "AppHarness.h"
#include "FakeBackend.h"
#include "Reach.h"
#include "WindowPointer.h"

#include "platform/DragScroll.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/Window.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QCryptographicHash>
#include <QHash>
#include <QImage>
#include <QJsonDocument>
#include <QLabel>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScrollBar>
#include <functional>
#include <optional>

namespace RowCheck {

// What a row is to show: the number of its own data, its texts and the
// colours of its pictures.
struct Own
{
    int serial = -1;
    QStringList texts;
    QList<QRgb> pictures;
};

// The fixture world with data of its own in every row. Every dictionary in a
// list of an answer is a row's data and gets a number: its names and texts
// become "name·12·", "title·12·" (the key and the number), its pictures a flat
// colour of their own under an address naming the number, and the key
// "sweepRow" holds the number. By the number, every sixth row has no
// pictures, every sixth from the second lacks its secondary texts (the keys
// are gone), and every sixth from the fourth has empty names. Each picture
// answers late, by a delay of its own, so they land in another order than
// they were asked for. The same answer served again has the
// same numbers.
class World
{
public:
    static constexpr const char *kSerialKey = "sweepRow";

    explicit World(FakeBackend &fb) : m_fb(fb)
    {
        fb.setAnswerFilter([this](const QString &, const QByteArray &body) { return filter(body); });
    }
    ~World() { m_fb.setAnswerFilter({}); }
    World(const World &) = delete;
    World &operator=(const World &) = delete;

    static QStringList nameKeys() { return {"name", "nickname", "memberName", "applicantUsername"}; }
    static QStringList secondaryKeys()
    {
        return {"title",  "text",          "content",        "entityName",       "cause",
                "reason", "business_name", "commodity_name", "personage_explain"};
    }

    // The row numbers a text names ("name·12·" names row data 12), in order.
    static QList<int> serialsIn(const QString &text)
    {
        static const QRegularExpression token(QStringLiteral("[A-Za-z_]+·(\\d+)·"));
        QList<int> out;
        for (auto it = token.globalMatch(text); it.hasNext();)
            out.append(it.next().captured(1).toInt());
        return out;
    }
    static QStringList tokensIn(const QString &text)
    {
        static const QRegularExpression token(QStringLiteral("[A-Za-z_]+·\\d+·"));
        QStringList out;
        for (auto it = token.globalMatch(text); it.hasNext();)
            out.append(it.next().captured(0));
        return out;
    }

    // The row whose picture has that colour (a few levels either way); -1 for none.
    int serialOfColour(QRgb colour) const
    {
        for (auto it = m_serialOfColour.cbegin(); it != m_serialOfColour.cend(); ++it)
            if (distance(it.key(), colour) <= 3)
                return it.value();
        return -1;
    }
    std::optional<QRgb> colourOf(const QString &address) const
    {
        const auto it = m_colourOf.constFind(address.trimmed());
        return it == m_colourOf.cend() ? std::nullopt : std::optional<QRgb>(*it);
    }
    int pictureCount() const { return int(m_colourOf.size()); }

    // What the row of this model is to show: the texts under textKeys, and the
    // pictures under pictureKeys, at most perKey of each (a key may hold
    // several addresses, with commas between).
    Own own(const QVariantMap &model, const QStringList &textKeys, const QStringList &pictureKeys,
            int perKey = 1) const
    {
        Own out;
        out.serial =
            model.contains(QLatin1String(kSerialKey)) ? model.value(QLatin1String(kSerialKey)).toInt() : -1;
        for (const QString &key : textKeys)
            for (const QString &t : tokensIn(model.value(key).toString()))
                out.texts.append(t);
        for (const QString &key : pictureKeys) {
            int taken = 0;
            for (const QString &piece : model.value(key).toString().split(QLatin1Char(','))) {
                if (taken >= perKey)
                    break;
                if (piece.trimmed().isEmpty())
                    continue;
                ++taken;
                if (const auto colour = colourOf(piece))
                    out.pictures.append(*colour);
            }
        }
        if (out.serial < 0) {
            for (const QString &t : std::as_const(out.texts))
                if (out.serial < 0)
                    out.serial = serialsIn(t).value(0, -1);
            for (QRgb c : std::as_const(out.pictures))
                if (out.serial < 0)
                    out.serial = serialOfColour(c);
        }
        return out;
    }

    // The largest difference of the colours' channels.
    static int distance(QRgb a, QRgb b)
    {
        return qMax(qAbs(qRed(a) - qRed(b)), qMax(qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b))));
    }

private:
    QByteArray filter(const QByteArray &body)
    {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
        if (error.error != QJsonParseError::NoError || doc.isNull())
            return body;
        m_answer = QCryptographicHash::hash(body, QCryptographicHash::Sha1).toHex();
        const QVariant out = walk(doc.toVariant(), QString(), false);
        return QJsonDocument::fromVariant(out).toJson(QJsonDocument::Compact);
    }

    QVariant walk(const QVariant &value, const QString &where, bool inList)
    {
        if (value.typeId() == QMetaType::QVariantList) {
            QVariantList out = value.toList();
            for (qsizetype i = 0; i < out.size(); ++i)
                out[i] = walk(out.at(i), where + QLatin1Char('/') + QString::number(i), true);
            return out;
        }
        if (value.typeId() != QMetaType::QVariantMap)
            return value;
        QVariantMap map = value.toMap();
        if (inList)
            return row(map, where);
        for (auto it = map.begin(); it != map.end(); ++it)
            it.value() = walk(it.value(), where + QLatin1Char('/') + it.key(), false);
        return map;
    }

    QVariantMap row(QVariantMap map, const QString &where)
    {
        const QString key = m_answer + where;
        int serial = m_serials.value(key, 0);
        if (serial == 0) {
            serial = ++m_lastSerial;
            m_serials.insert(key, serial);
        }
        const bool noPictures = serial % 6 == 0;
        const bool noSecondary = serial % 6 == 2;
        const bool noNames = serial % 6 == 4;
        int picture = 0;
        QStringList gone;
        for (auto it = map.begin(); it != map.end(); ++it) {
            const QVariant &v = it.value();
            if (v.typeId() == QMetaType::QVariantList || v.typeId() == QMetaType::QVariantMap) {
                it.value() = walk(v, where + QLatin1Char('/') + it.key(), false);
                continue;
            }
            if (v.typeId() != QMetaType::QString)
                continue;
            const QString text = v.toString();
            if (text.contains(QLatin1String("/pictures/"))) {
                QStringList pieces = text.split(QLatin1Char(','));
                for (QString &piece : pieces)
                    if (!piece.trimmed().isEmpty())
                        piece = noPictures ? QString() : address(serial, picture++);
                it.value() = noPictures ? QString() : pieces.join(QLatin1Char(','));
            } else if (nameKeys().contains(it.key()) && !text.isEmpty()) {
                it.value() = noNames ? QString() : QStringLiteral("%1·%2·").arg(it.key()).arg(serial);
            } else if (secondaryKeys().contains(it.key()) && !text.isEmpty()) {
                if (noSecondary)
                    gone << it.key();
                else
                    it.value() = QStringLiteral("%1·%2·").arg(it.key()).arg(serial);
            }
        }
        for (const QString &k : std::as_const(gone))
            map.remove(k);
        map.insert(QLatin1String(kSerialKey), serial);
        return map;
    }

    // The address of a row's picture, served late in a colour no other has.
    QString address(int serial, int index)
    {
        // The disk cache outlives a world, and a later world may get the same port.
        const QString path = QStringLiteral("/pictures/sweep_%1_%2_%3.png").arg(m_run).arg(serial).arg(index);
        const QString full = m_fb.baseUrl() + path;
        if (m_colourOf.contains(full))
            return full;
        const QRgb colour = nextColour();
        m_colourOf.insert(full, colour);
        m_serialOfColour.insert(colour, serial);
        QImage image(24, 24, QImage::Format_RGB32);
        image.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        m_fb.setAnswer(path, bytes);
        // Late, and in an order of their own: a picture asked for first may
        // come after one asked for later.
        m_fb.setDelay(path, 80 + (serial * 97 + index * 31) % 400);
        return full;
    }

    // Saturated middling colours, each clearly apart from the others and from
    // the greys and whites of placeholders.
    QRgb nextColour()
    {
        for (;;) {
            m_seed = m_seed * 1103515245u + 12345u;
            const quint32 h = m_seed >> 8;
            const QRgb c =
                QColor::fromHsv(int(h % 360), 170 + int((h >> 9) % 86), 110 + int((h >> 16) % 130)).rgb();
            bool apart = true;
            for (auto it = m_serialOfColour.cbegin(); apart && it != m_serialOfColour.cend(); ++it)
                apart = distance(it.key(), c) > 16;
            if (apart)
                return c;
        }
    }

    FakeBackend &m_fb;
    QString m_answer;
    QHash<QString, int> m_serials;
    int m_lastSerial = 0;
    QHash<QString, QRgb> m_colourOf;
    QHash<QRgb, int> m_serialOfColour;
    quint32 m_seed = 20261213u;
    const QString m_run = QString::number(QRandomGenerator::global()->generate64(), 36);
};

// Until every picture asked for has reached its view (or failed), and the
// window has taken it in.
inline bool waitForPictures(AppHarness &h)
{
    const bool done = h.waitUntil([] { return ImageLoader::shared().loadsInFlight() == 0; }, 60000);
    h.processEvents();
    return done;
}

// Fast finger strokes through the window, `count` of them down the list (or
// up), each over most of what shows of it, with nothing waited for between
// them: cells move from row to row while their pictures are on the way.
// Returns how many strokes moved the list.
inline int strokes(AppHarness &h, TableView *list, int count, bool down)
{
    if (!list)
        return 0;
    h.waitForTransitions();
    QScrollBar *bar = list->verticalScrollBar();
    int moved = 0;
    for (int i = 0; i < count; ++i) {
        const QRect shown = Reach::visiblePart(list->viewport());
        if (shown.height() < 4 * DragScroll::kSlop)
            break;
        if (down ? bar->value() >= bar->maximum() : bar->value() <= bar->minimum())
            break;
        const int reach = shown.height() * 2 / 5;
        const QPoint low = shown.center() + QPoint(0, reach);
        const QPoint high = shown.center() - QPoint(0, reach);
        const int before = bar->value();
        if (down)
            WindowPointer::drag(low, high, 3);
        else
            WindowPointer::drag(high, low, 3);
        QCoreApplication::processEvents();
        if (bar->value() != before)
            ++moved;
    }
    return moved;
}

// Whether the window shows the cell at that window point, nothing laid over it.
inline bool showsAt(const TableViewCell *cell, QPoint at)
{
    const QWidget *hit = Window::shared().childAt(at);
    return hit && (hit == cell || cell->isAncestorOf(hit));
}

// Whether the whole cell shows in the window: inside what its list shows and
// with nothing laid over it (a bar fixed over the page).
inline bool showsWhole(const TableViewCell *cell, const QRect &shownList)
{
    const QRect r = Reach::windowRect(cell);
    if ((Reach::visiblePart(cell) & shownList) != r)
        return false;
    const QRect in = r.adjusted(1, 1, -2, -2);
    for (const QPoint p : {in.topLeft(), in.topRight(), in.bottomLeft(), in.bottomRight(), in.center()})
        if (!showsAt(cell, p))
            return false;
    return true;
}

inline QString place(const IndexPath &path)
{
    return QStringLiteral("row %1.%2").arg(path.section).arg(path.row);
}

// What the row's cell shows as text: its visible labels' and buttons' texts.
inline QStringList textsOf(const TableViewCell *cell)
{
    QStringList out;
    for (const QWidget *w : cell->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(cell))
            continue;
        if (const auto *label = qobject_cast<const QLabel *>(w))
            out << label->text();
        else if (const auto *button = qobject_cast<const QAbstractButton *>(w))
            out << button->text();
    }
    return out;
}

// Every row in sight whose cell shows another row's text or picture, or
// lacks its own: the texts by the widget tree, the pictures by the window's
// pixels at the middle of each picture view that shows there, nothing laid
// over it. A row that `ownOf` does not know is left alone; a row's own
// pictures are looked for only when the whole row shows. `checked` counts
// the rows looked at.
inline QStringList problems(const World &world, TableView *list,
                            const std::function<std::optional<Own>(const IndexPath &)> &ownOf,
                            const QString &where, int *checked = nullptr)
{
    QStringList out;
    if (!list) {
        out << QStringLiteral("%1: the list is not there").arg(where);
        return out;
    }
    const QImage shot = Window::shared().grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    const QRect shownList = Reach::visiblePart(list->viewport());
    for (const IndexPath &path : list->indexPathsForBuiltRows()) {
        TableViewCell *cell = list->cellForRowAtIndexPath(path);
        if (!cell || !cell->isVisible())
            continue;
        const QRect shownCell = Reach::visiblePart(cell) & shownList;
        if (shownCell.isEmpty())
            continue;
        const std::optional<Own> own = ownOf(path);
        if (!own)
            continue;
        if (checked)
            ++*checked;
        const QString row = QStringLiteral("%1 %2 (row data %3)").arg(where, place(path)).arg(own->serial);
        const QStringList texts = textsOf(cell);
        for (const QString &text : texts)
            for (const QString &token : World::tokensIn(text))
                if (World::serialsIn(token).value(0) != own->serial)
                    out << QStringLiteral("%1 shows \"%2\", another row's").arg(row, token);
        for (const QString &token : own->texts)
            if (!texts.join(QLatin1Char('\n')).contains(token))
                out << QStringLiteral("%1 does not show its own \"%2\"").arg(row, token);

        QList<QRgb> seen;
        for (ImageView *view : cell->findChildren<ImageView *>()) {
            if (!view->isVisibleTo(cell) || view->width() < 4 || view->height() < 4)
                continue;
            const QPoint middle = WindowPointer::inWindow(view);
            if (!(Reach::visiblePart(view) & shownList).contains(middle) || !showsAt(cell, middle))
                continue;
            const QPoint pixel = (QPointF(middle) * ratio).toPoint();
            if (!shot.rect().contains(pixel))
                continue;
            const QRgb colour = shot.pixel(pixel);
            const int serial = world.serialOfColour(colour);
            if (serial < 0)
                continue;
            seen << colour;
            if (serial != own->serial)
                out << QStringLiteral("%1 shows row data %2's picture in %3")
                           .arg(row)
                           .arg(serial)
                           .arg(view->objectName());
        }
        if (showsWhole(cell, shownList))
            for (QRgb colour : own->pictures) {
                bool found = false;
                for (QRgb s : std::as_const(seen))
                    found = found || World::distance(s, colour) <= 3;
                if (!found)
                    out << QStringLiteral("%1 does not show its own picture").arg(row);
            }
    }
    return out;
}

} // namespace RowCheck
