/*
 * Paints a flat push button from per-state tables of titles, title colours, images and
 * backgrounds, keyed by the State enum as an int. Each lookup falls back to the Normal entry, and
 * while the button is held a Highlighted entry wins where one exists. Setters store into a table
 * and call update(). paintEvent fills the colour, draws the background (cut by caps when any cap
 * is set), then centres the image and text together. The QPushButton text mirrors the chosen
 * title, so text() follows selection and presses.
 */
#include "StateButton.h"

#include "StretchableImage.h"

#include <QFontMetrics>
#include <QPainter>

StateButton::StateButton(QWidget *parent) : QPushButton(parent)
{
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    // A highlighted title shows while held, so finders see what a person sees.
    connect(this, &QPushButton::pressed, this, &StateButton::showTitle);
    // On release isDown() is false again, so the normal or selected title comes back.
    connect(this, &QPushButton::released, this, &StateButton::showTitle);
}

void StateButton::showTitle()
{
    // With no titles stored, text set straight through setText is left as it is across presses.
    if (m_titles.isEmpty())
        return;
    setText(shown(m_titles));
    update();
}

void StateButton::setBackgroundImageCaps(int leftCapWidth, int topCapHeight)
{
    m_backgroundLeftCap = leftCapWidth;
    m_backgroundTopCap = topCapHeight;
    update();
}

void StateButton::setTitle(const QString &title, State state)
{
    m_titles.insert(int(state), title);
    // Text changes only when the shown state's own title is set, or when the shown state has none
    // and so falls back to Normal; while selected with a Selected title, setting the Normal title
    // leaves the text alone.
    if (state == currentState() || !m_titles.contains(int(currentState())))
        setText(forState(m_titles, currentState()));
    update();
}

QString StateButton::title(State state) const
{
    return forState(m_titles, state);
}

void StateButton::setTitleColor(const QColor &color, State state)
{
    m_titleColors.insert(int(state), color);
    update();
}

QColor StateButton::titleColor(State state) const
{
    return forState(m_titleColors, state);
}

void StateButton::setImage(const QPixmap &image, State state)
{
    // Removing the entry, rather than storing a null pixmap, lets lookups fall back to Normal
    // again.
    if (image.isNull())
        m_images.remove(int(state));
    else
        m_images.insert(int(state), image);
    update();
}

QPixmap StateButton::image(State state) const
{
    return forState(m_images, state);
}

void StateButton::setBackgroundImage(const QPixmap &image, State state)
{
    if (image.isNull())
        m_backgrounds.remove(int(state));
    else
        m_backgrounds.insert(int(state), image);
    update();
}

QPixmap StateButton::backgroundImage(State state) const
{
    return forState(m_backgrounds, state);
}

void StateButton::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    update();
}

void StateButton::setSelected(bool selected)
{
    m_selected = selected;
    // The visible text follows the state so finders and accessibility see it.
    setText(forState(m_titles, currentState()));
    update();
}

QSize StateButton::sizeHint() const
{
    const QFontMetrics fm(font());
    // A picture takes its size in points, whatever pixels per point it was drawn at.
    const QSize img = image(currentState()).deviceIndependentSize().toSize();
    // Example: text 40 wide, a 20 by 20 point image and a font 16 high give 40 + 20 + 8 = 68 by
    // max(16, 20) + 8 = 28.
    return QSize(fm.horizontalAdvance(text()) + img.width() + 8, qMax(fm.height(), img.height()) + 8);
}

void StateButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // A fully transparent colour is skipped, as is an invalid one.
    if (m_backgroundColor.isValid() && m_backgroundColor.alpha() > 0)
        p.fillRect(rect(), m_backgroundColor);
    const QPixmap bg = shown(m_backgrounds);
    if (!bg.isNull()) {
        if (m_backgroundLeftCap > 0 || m_backgroundTopCap > 0)
            StretchableImage(bg, m_backgroundLeftCap, m_backgroundTopCap).draw(p, rect());
        else
            p.drawPixmap(rect(), bg);
    }
    const QPixmap img = shown(m_images);
    const QSize imgSize = img.deviceIndependentSize().toSize();
    const QString t = text();
    const QFontMetrics fm(font());
    const int textWidth = t.isEmpty() ? 0 : fm.horizontalAdvance(t);
    const int total = imgSize.width() + textWidth;
    // Image and text are centred as one block: width 100, image 20 and text 40 give x = 20, so the
    // image spans 20 to 40 and the text starts at 40.
    int x = (width() - total) / 2;
    if (!img.isNull()) {
        p.drawPixmap(QRect(QPoint(x, (height() - imgSize.height()) / 2), imgSize), img);
        x += imgSize.width();
    }
    if (!t.isEmpty()) {
        // Held without a Highlighted colour, the title dims to half its alpha, so white at 1.0
        // becomes 0.5.
        const bool highlightedColor = isDown() && m_titleColors.contains(int(State::Highlighted));
        QColor c = shown(m_titleColors);
        if (!c.isValid())
            c = Qt::white;
        if (isDown() && !highlightedColor)
            c.setAlphaF(c.alphaF() * 0.5);
        p.setPen(c);
        p.setFont(font());
        p.drawText(QRect(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, t);
    }
}
