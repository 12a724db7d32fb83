/*
 * A floating list that opens at a point inside another view and closes once a row is tapped.
 * setSelections fills the list and clears the selected index. showFromView reparents the widget
 * into the view, sizes it with frameFor and may fade and scale it in. Tapping a row records the
 * index, calls the handler, stores the text for the year, month or day types, and then hides with
 * an animation. Hiding detaches the widget, and visible() reports whether it has a parent.
 */
#include "SGPopSelectView.h"

#include "platform/Preferences.h"
#include "platform/ViewAnimation.h"

#include <QFontMetrics>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <cmath>

namespace {
QFont rowFont()
{
    QFont f;
    f.setPixelSize(13);
    return f;
}
} // namespace

SGPopSelectView::SGPopSelectView() : m_table(new QListWidget(this))
{
    setObjectName("popSelectView");
    m_table->setObjectName("popSelectTable");
    m_table->setFrameShape(QFrame::NoFrame);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setStyleSheet("QListWidget{background:transparent;outline:none;}");
    connect(m_table, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { tapRow(m_table->row(item)); });
}

void SGPopSelectView::setSelections(const QStringList &selections)
{
    m_selections = selections;
    m_selectedIndex = kNotFound;
    // Rebuilding the rows discards the previous items before the scroll below.
    reload();
    // The birth-year list (1960 to 2015, 56 years) opens around the most likely years.
    if (selections.size() == 56)
        m_table->scrollToItem(m_table->item(30));
}

void SGPopSelectView::reload()
{
    m_table->clear();
    for (const QString &s : m_selections) {
        auto *item = new QListWidgetItem(s);
        item->setTextAlignment(Qt::AlignCenter);
        // Each row is kRowHeight high, the same 30 per row that frameFor uses for the height.
        item->setSizeHint(QSize(0, kRowHeight));
        item->setFont(rowFont());
        m_table->addItem(item);
    }
}

QRect SGPopSelectView::frameFor(const QStringList &selections, QPoint point, QSize superview)
{
    const double W = superview.width(), H = superview.height();
    const double px = point.x(), py = point.y();
    // 30 per row, capped at 200; e.g. 5 rows give 150, and 10 rows give 200 with scrolling.
    const double h = qMin(30.0 * selections.size(), 200.0);
    QString longest;
    for (const QString &s : selections)
        if (s.size() > longest.size())
            longest = s;
    // Text width minus 90 can be negative, and at most it is 0.9 of the superview width.
    double w = QFontMetrics(rowFont()).horizontalAdvance(longest) - 90.0;
    if (w > 0.9 * W)
        w = 0.9 * W;
    // The point's offset within a superview-sized span, using floor so negative points wrap too;
    // e.g. W 375 and px 400 give 25.
    const double xr = W > 0 ? px - W * std::floor(px / W) : 0;
    const double yr = H > 0 ? py - H * std::floor(py / H) : 0;
    double x = px;
    // A picker that would pass the right edge is moved so its right side sits 10 inside that span.
    if (xr + w > W)
        x = px - xr + W - w - 10;
    // Centred vertically on the point, never above 20, and otherwise kept 10 above the bottom.
    double y = py - h / 2;
    if (y < 20)
        y = 20;
    else if (yr + h / 2 > H - 10)
        y = py - yr + H - h - 10;
    // A negative width stands for a rectangle reaching back from x.
    QRectF r(x, y, w, h);
    return r.normalized().toRect();
}

void SGPopSelectView::showFromView(QWidget *view, QPoint point, bool animated)
{
    // Any running show or hide is cancelled first, so only one animation drives opacity and scale.
    if (m_animation)
        m_animation->cancel();
    if (parentWidget())
        setParent(nullptr);
    setParent(view);
    setGeometry(frameFor(m_selections, point, view->size()));
    QWidget::show();
    raise();
    m_opacity = 1.0;
    m_scale = 1.0;
    if (animated) {
        m_animation = ViewAnimation::animate(this, 200, [this](double t) {
            m_opacity = t;
            // The scale overshoots from 0.95 to 1.05 in the first half and settles to 1.0 in the
            // second.
            m_scale =
                t < 0.5 ? ViewAnimation::lerp(0.95, 1.05, t * 2) : ViewAnimation::lerp(1.05, 1.0, t * 2 - 1);
            update();
        });
    }
}

void SGPopSelectView::hide(bool animated)
{
    if (m_animation)
        m_animation->cancel();
    if (!animated) {
        QWidget::hide();
        setParent(nullptr);
        return;
    }
    m_animation = ViewAnimation::animate(
        this, 200,
        [this](double t) {
            m_opacity = 1.0 - t;
            m_scale =
                t < 0.5 ? ViewAnimation::lerp(1.05, 1.0, t * 2) : ViewAnimation::lerp(1.0, 0.95, t * 2 - 1);
            update();
        },
        [this](bool finished) {
            // Only a hide that ran to its end detaches the widget; an interrupted hide leaves it
            // in place.
            if (!finished)
                return;
            QWidget::hide();
            setParent(nullptr);
        });
}

void SGPopSelectView::tapRow(int row)
{
    // Out-of-range rows are ignored: no handler call, no store, no hide.
    if (row < 0 || row >= m_selections.size())
        return;
    m_selectedIndex = row;
    reload();
    if (m_selectedHandle)
        m_selectedHandle(row);
    static const QHash<QString, QString> keys{
        {"year", "yearcontent"}, {"month", "monthcontent"}, {"day", "daycontent"}};
    // Only the types year, month and day write to Preferences, under yearcontent, monthcontent or
    // daycontent.
    if (keys.contains(m_type)) {
        auto &prefs = Preferences::standardUserDefaults();
        prefs.setObject(m_selections.at(row), keys.value(m_type));
        prefs.synchronize();
    }
    hide(true);
}

void SGPopSelectView::resizeEvent(QResizeEvent *)
{
    // The list always fills the whole widget.
    m_table->setGeometry(rect());
}

void SGPopSelectView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The rounded background follows the animated opacity.
    p.setOpacity(m_opacity);
    p.setPen(QColor(0, 0, 0, 50));
    p.setBrush(QColor(255, 255, 255, 242));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}
