/*
 * Paints the bar's tint and optional background and lays out a left item, a right item and a
 * centred title label or title view, again whenever one changes or the bar resizes. A process-wide
 * default look seeds each new bar, so setDefaultLook only affects bars made after it. Replaced
 * items are hidden, not deleted, with a property recording whether the bar did the hiding.
 */
#include "NavigationBar.h"

#include <QLabel>
#include <QPainter>

namespace {
struct Look
{
    QColor tint{29, 194, 117};
    QColor title{245, 245, 245};
    QFont font;
    Look() { font.setPixelSize(17); }
};
Look &look()
{
    static Look l;
    return l;
}
} // namespace

NavigationBar::NavigationBar(QWidget *parent)
    : QWidget(parent), m_tint(look().tint), m_titleColor(look().title), m_titleLabel(new QLabel(this))
{
    setObjectName("navigationBar");
    setFixedHeight(kHeight);
    m_titleLabel->setObjectName("navigationTitle");
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setTextFormat(Qt::PlainText);
    setTitleColor(m_titleColor);
    setTitleFont(look().font);
}

void NavigationBar::setDefaultLook(const QColor &tint, const QColor &titleColor, const QFont &titleFont)
{
    look().tint = tint;
    look().title = titleColor;
    look().font = titleFont;
}

QColor NavigationBar::defaultTint()
{
    return look().tint;
}

void NavigationBar::setBarTintColor(const QColor &color)
{
    m_tint = color;
    update();
}

void NavigationBar::setBackgroundImage(const QPixmap &image)
{
    m_background = image;
    update();
}

void NavigationBar::setTitleColor(const QColor &color)
{
    m_titleColor = color;
    QPalette p = m_titleLabel->palette();
    p.setColor(QPalette::WindowText, color);
    m_titleLabel->setPalette(p);
}

void NavigationBar::setTitleFont(const QFont &font)
{
    QFont f = font;
    // The title is always bold, whatever font is given.
    f.setBold(true);
    m_titleLabel->setFont(f);
}

void NavigationBar::setTitle(const QString &title)
{
    m_titleLabel->setText(title);
}

QString NavigationBar::title() const
{
    return m_titleLabel->text();
}

void NavigationBar::setTitleView(QWidget *view)
{
    // The previous title view is hidden, not deleted; the plain label shows only while no view is
    // set.
    if (m_titleView && m_titleView != view)
        m_titleView->hide();
    m_titleView = view;
    if (view) {
        view->setParent(this);
        view->show();
    }
    m_titleLabel->setVisible(!view);
    layoutItems();
}

void NavigationBar::setLeftItem(QWidget *item)
{
    if (m_left && m_left != item)
        takeOffBar(m_left);
    m_left = item;
    putOnBar(item);
    layoutItems();
}

void NavigationBar::setRightItem(QWidget *item)
{
    if (m_right && m_right != item)
        takeOffBar(m_right);
    m_right = item;
    putOnBar(item);
    layoutItems();
}

void NavigationBar::takeOffBar(QWidget *item)
{
    // Only an item the bar itself hid comes back on its own; one its screen hid stays hidden.
    if (!item->isHidden()) {
        item->hide();
        item->setProperty("korvelHiddenByBar", true);
    }
}

void NavigationBar::putOnBar(QWidget *item)
{
    if (!item)
        return;
    // Requiring an explicit show or hide keeps a new, never-shown item from being taken as hidden
    // by its screen.
    const bool hiddenByScreen = item->testAttribute(Qt::WA_WState_ExplicitShowHide) && item->isHidden() &&
                                !item->property("korvelHiddenByBar").toBool();
    item->setParent(this);
    // The mark is cleared so a later hide by the screen is not mistaken for the bar's.
    item->setProperty("korvelHiddenByBar", false);
    if (!hiddenByScreen)
        item->show();
}

void NavigationBar::layoutItems()
{
    const int w = width();
    int leftEdge = 0, rightEdge = w;
    if (m_left) {
        // An item keeps its current size unless that is empty, then takes its size hint. Either is
        // capped at a third of the bar's width and at its height, and placed 8 points in from the
        // edge.
        QSize s = m_left->size().isEmpty() ? m_left->sizeHint() : m_left->size();
        s = s.boundedTo(QSize(w / 3, kHeight));
        m_left->setGeometry(8, (kHeight - s.height()) / 2, s.width(), s.height());
        leftEdge = 8 + s.width();
    }
    if (m_right) {
        QSize s = m_right->size().isEmpty() ? m_right->sizeHint() : m_right->size();
        s = s.boundedTo(QSize(w / 3, kHeight));
        m_right->setGeometry(w - 8 - s.width(), (kHeight - s.height()) / 2, s.width(), s.height());
        rightEdge = w - 8 - s.width();
    }
    // The title stays centred on the bar, narrowed symmetrically to clear the items.
    const int inset = qMax(leftEdge, w - rightEdge) + 4;
    const QRect titleRect(inset, 0, qMax(0, w - 2 * inset), kHeight);
    m_titleLabel->setGeometry(titleRect);
    if (m_titleView) {
        QSize s = m_titleView->size().isEmpty() ? m_titleView->sizeHint() : m_titleView->size();
        // A title view keeps its own size, centred on the whole bar, without the narrowing.
        m_titleView->setGeometry((w - s.width()) / 2, (kHeight - s.height()) / 2, s.width(), s.height());
    }
}

void NavigationBar::resizeEvent(QResizeEvent *)
{
    layoutItems();
}

void NavigationBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_tint);
    // The image is stretched over the tint, which shows only through its transparent parts.
    if (!m_background.isNull())
        p.drawPixmap(rect(), m_background);
}
