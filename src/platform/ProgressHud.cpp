/*
 * An overlay widget that covers its parent view and paints a progress box. The box may hold a
 * spinner or a picture, a bold label and a smaller details text, over an optional dimmed backdrop.
 * An event filter on the parent keeps the overlay sized to it. A file-level registry of QPointers
 * lets the static helpers find the HUDs of a view and list the shown ones. show starts a repeating
 * timer that turns the spinner, and done stops it. When removeFromSuperViewOnHide is set, done
 * also unregisters the HUD, detaches it and deletes it. boxRect and paintEvent share one layout,
 * so any size change must be made in both.
 */
#include "ProgressHud.h"

#include "Timer.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QtMath>

namespace {
// QPointer entries turn null if a HUD is destroyed elsewhere; every reader skips null ones.
QList<QPointer<ProgressHud>> &registry()
{
    static QList<QPointer<ProgressHud>> list;
    return list;
}
} // namespace

ProgressHud::ProgressHud(QWidget *view) : QWidget(view)
{
    setObjectName("progressHud");
    setProperty("korvelOverlay", true);
    // The details text reuses this font at 12 px, so changing the label font changes both.
    m_labelFont.setPixelSize(16);
    m_labelFont.setBold(true);
    if (view) {
        setGeometry(view->rect());
        // The filter lets eventFilter follow the parent's resizes.
        view->installEventFilter(this);
    }
    // QWidget::hide rather than the class's own hide, so done's removal logic does not run during
    // construction.
    QWidget::hide();
    registry().append(this);
}

ProgressHud::~ProgressHud()
{
    registry().removeAll(this);
}

bool ProgressHud::eventFilter(QObject *watched, QEvent *event)
{
    // Only the parent's Resize is handled, and the event is still passed on.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

ProgressHud *ProgressHud::showHUDAddedTo(QWidget *view, bool animated)
{
    // The view becomes the Qt parent and owns the HUD until done detaches it.
    auto *hud = new ProgressHud(view);
    hud->show(animated);
    return hud;
}

QList<ProgressHud *> ProgressHud::allHUDsForView(QWidget *view)
{
    QList<ProgressHud *> out;
    for (const auto &h : registry())
        if (h && h->parentWidget() == view)
            out.append(h);
    return out;
}

bool ProgressHud::hideHUDForView(QWidget *view, bool animated)
{
    const auto huds = allHUDsForView(view);
    if (huds.isEmpty())
        return false;
    // Registry order is creation order, so only the newest HUD on the view is hidden and marked
    // for deletion.
    huds.last()->setRemoveFromSuperViewOnHide(true);
    huds.last()->hide(animated);
    return true;
}

int ProgressHud::hideAllHUDsForView(QWidget *view, bool animated)
{
    const auto huds = allHUDsForView(view);
    for (ProgressHud *h : huds) {
        h->setRemoveFromSuperViewOnHide(true);
        h->hide(animated);
    }
    // The count includes HUDs that were already hidden, because allHUDsForView does not filter on
    // m_shown.
    return int(huds.size());
}

QList<ProgressHud *> ProgressHud::visibleHuds()
{
    QList<ProgressHud *> out;
    for (const auto &h : registry())
        if (h && h->m_shown)
            out.append(h);
    return out;
}

void ProgressHud::show(bool)
{
    // Showing cancels a pending delayed hide.
    if (m_hideTimer)
        m_hideTimer->stop();
    m_shown = true;
    if (parentWidget())
        setGeometry(parentWidget()->rect());
    QWidget::show();
    raise();
    if (m_mode == Mode::Indeterminate && !m_spinTimer) {
        // Each tick moves the bright spoke on by one of 12, wrapping from 11 to 0, and repaints.
        m_spinTimer = Timer::scheduled(80, true, this, [this] {
            m_spin = (m_spin + 1) % 12;
            update();
        });
    }
}

void ProgressHud::hide(bool)
{
    if (m_hideTimer)
        m_hideTimer->stop();
    done();
}

void ProgressHud::hide(bool animated, double afterDelaySeconds)
{
    // A delay given again replaces the earlier timer, so only the latest one hides the HUD. For
    // example, 1.5 s becomes 1500 ms.
    if (m_hideTimer)
        m_hideTimer->deleteLater();
    m_hideTimer = Timer::scheduled(qRound64(afterDelaySeconds * 1000.0), false, this,
                                   [this, animated] { hide(animated); });
}

void ProgressHud::done()
{
    m_shown = false;
    if (m_spinTimer)
        m_spinTimer->stop();
    QWidget::hide();
    // Detaching from the parent stops the parent from owning or showing it, and deleteLater frees
    // it from the event loop.
    if (m_removeOnHide) {
        registry().removeAll(this);
        setParent(nullptr);
        deleteLater();
    }
}

void ProgressHud::setMode(Mode mode)
{
    m_mode = mode;
    // Leaving the indeterminate mode stops the spinner's repaints.
    if (mode != Mode::Indeterminate && m_spinTimer)
        m_spinTimer->stop();
    update();
}

void ProgressHud::setLabelText(const QString &text)
{
    m_label = text;
    update();
}

void ProgressHud::setDetailsLabelText(const QString &text)
{
    m_details = text;
    update();
}

void ProgressHud::setCustomView(const QPixmap &picture)
{
    m_custom = picture;
    update();
}

void ProgressHud::setLabelFont(const QFont &font)
{
    m_labelFont = font;
    update();
}

void ProgressHud::setDimBackground(bool dim)
{
    m_dim = dim;
    update();
}

void ProgressHud::setMargin(double margin)
{
    m_margin = margin;
    update();
}

void ProgressHud::setXOffset(double offset)
{
    m_xOffset = offset;
    update();
}

void ProgressHud::setYOffset(double offset)
{
    m_yOffset = offset;
    update();
}

void ProgressHud::setOpacity(double opacity)
{
    m_opacity = opacity;
    update();
}

void ProgressHud::setMinSize(const QSize &size)
{
    m_minSize = size;
    update();
}

void ProgressHud::setUserInteractionEnabled(bool enabled)
{
    // When disabled, clicks pass through to the view beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}

QRect ProgressHud::boxRect() const
{
    const QFontMetrics fm(m_labelFont);
    QFont detailFont = m_labelFont;
    detailFont.setPixelSize(12);
    const QFontMetrics dfm(detailFont);
    // Text wraps within the widget's width less four margins. For example, a width of 320 and a
    // margin of 20 give 240.
    const int maxText = qMax(0, width() - 4 * int(m_margin));
    int w = 0, h = 0;
    if (m_mode == Mode::Indeterminate) {
        // 37 px matches the spinner paintEvent draws: spokes reach 17 px around a centre 18.5 px
        // down.
        w = 37;
        h = 37;
    } else if (m_mode == Mode::CustomView && !m_custom.isNull()) {
        w = m_custom.width();
        h = m_custom.height();
    }
    if (!m_label.isEmpty()) {
        const QRect r = fm.boundingRect(QRect(0, 0, maxText, 1000), Qt::TextWordWrap, m_label);
        w = qMax(w, r.width());
        // A 4 px gap separates the label from a spinner or picture, but only when one is present.
        h += (h ? 4 : 0) + r.height();
    }
    if (!m_details.isEmpty()) {
        const QRect r = dfm.boundingRect(QRect(0, 0, maxText, 1000), Qt::TextWordWrap, m_details);
        w = qMax(w, r.width());
        h += 4 + r.height();
    }
    w += 2 * int(m_margin);
    h += 2 * int(m_margin);
    // The minimum size applies after the margins are added.
    w = qMax(w, m_minSize.width());
    h = qMax(h, m_minSize.height());
    const double cx = width() / 2.0 + m_xOffset;
    const double cy = height() / 2.0 + m_yOffset;
    // The box is centred, then shifted. For example, in a 320×480 widget a 200×100 box with no
    // offsets lands at (60, 190).
    return QRect(qRound(cx - w / 2.0), qRound(cy - h / 2.0), w, h);
}

void ProgressHud::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_dim) {
        // Clear at the centre, darkening to alpha 190 at a radius of max(width, height)/1.5.
        QRadialGradient g(rect().center(), qMax(width(), height()) / 1.5);
        g.setColorAt(0, QColor(0, 0, 0, 0));
        g.setColorAt(1, QColor(0, 0, 0, 190));
        p.fillRect(rect(), g);
    }
    const QRect box = boxRect();
    p.setPen(Qt::NoPen);
    // Opacity is clamped to [0, 1] and scaled, so 0.8 gives alpha 204.
    p.setBrush(QColor(0, 0, 0, int(255 * qBound(0.0, m_opacity, 1.0))));
    p.drawRoundedRect(box, 10, 10);

    const QRect inner = box.adjusted(int(m_margin), int(m_margin), -int(m_margin), -int(m_margin));
    int y = inner.top();
    if (m_mode == Mode::Indeterminate) {
        // The centre sits in the middle of the 37 px spinner area at the top of the inner rect.
        const QPointF c(box.center().x() + 0.5, y + 18.5);
        for (int i = 0; i < 12; ++i) {
            // Age 0 is the current spoke and is fully opaque; each older one loses 1/13. For
            // example, with m_spin 3, spoke 2 has age 11 and alpha 2/13.
            const int age = (i - m_spin + 12) % 12;
            QColor col = Qt::white;
            col.setAlphaF(1.0 - age / 13.0);
            p.setPen(QPen(col, 3, Qt::SolidLine, Qt::RoundCap));
            // Twelve spokes 30° apart, each drawn from radius 9 to radius 17.
            const double a = qDegreesToRadians(i * 30.0);
            p.drawLine(c + QPointF(std::cos(a) * 9, std::sin(a) * 9),
                       c + QPointF(std::cos(a) * 17, std::sin(a) * 17));
        }
        y += 37 + 4;
    } else if (m_mode == Mode::CustomView && !m_custom.isNull()) {
        p.drawPixmap(box.center().x() - m_custom.width() / 2, y, m_custom);
        y += m_custom.height() + 4;
    }
    p.setPen(Qt::white);
    if (!m_label.isEmpty()) {
        p.setFont(m_labelFont);
        const QRect r(inner.left(), y, inner.width(), inner.bottom() - y + 1);
        QRect used;
        p.drawText(r, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_label, &used);
        // used.bottom() is inclusive, so adding 5 leaves the same 4 px gap boxRect counts.
        y = used.bottom() + 5;
    }
    if (!m_details.isEmpty()) {
        // Painted at 12 px and not bold.
        QFont df = m_labelFont;
        df.setPixelSize(12);
        df.setBold(false);
        p.setFont(df);
        p.drawText(QRect(inner.left(), y, inner.width(), inner.bottom() - y + 1),
                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_details);
    }
}
