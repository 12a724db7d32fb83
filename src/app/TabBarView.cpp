/*
 * Builds the bottom bar of five tab buttons, each with an icon and a title, and marks the tab
 * named by the stored "index" preference. The selected state lives in each button's "selected"
 * property and in its title colour. markItem sets both and, when asked, swaps in the highlighted
 * icon. A click only forwards the button's tag, its position 0 to 4, to the delegate; the bar
 * changes no selection itself.
 */
#include "TabBarView.h"

#include "Pictures.h"
#include "platform/Device.h"
#include "platform/Preferences.h"

#include <QLabel>
#include <QPushButton>

namespace {
const QColor kTitleGrey(170, 170, 170);
const QColor kTitleGreen(0, 255, 0);

void colourTitle(QLabel *label, const QColor &colour)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
    // The button's style sheet reaches its children, so the colour goes there too.
    label->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(colour.name()));
}
} // namespace

// Built once. Entry i gives the title and accessible name of button i.
const QStringList &TabBarView::titles()
{
    static const QStringList t{QStringLiteral("发现"), QStringLiteral("Vek聊"), QStringLiteral("Pelmo"),
                               QStringLiteral("任务"), QStringLiteral("我的")};
    return t;
}

TabBarView::TabBarView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setObjectName("tabBar");
    setGeometry(frame);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor::fromRgbF(0.96f, 0.94f, 0.94f, 1.0f));
    setPalette(pal);

    const int screenW = Device::screenWidth();
    const double w = screenW / 5.0;
    // Read as an integer, so an absent key highlights the first tab and "7" none.
    const qint64 current = Preferences::standardUserDefaults().integerForKey("index");

    for (int i = 0; i < kItemCount; ++i) {
        auto *button = new QPushButton(this);
        button->setObjectName(QStringLiteral("tabItem%1").arg(i));
        button->setAccessibleName(titles().at(i));
        button->setFlat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setStyleSheet("QPushButton{border:none;background:transparent;}");
        // Edges are rounded rather than widths, so buttons meet exactly. On a 414-wide screen w is
        // 82.8, the edges fall at 0, 83, 166, 248, 331 and 414, and the widths are 83, 83, 82, 83
        // and 83.
        button->setGeometry(QRect(qRound(i * w), 0, qRound((i + 1) * w) - qRound(i * w), frame.height()));
        button->setProperty("tag", i);
        connect(button, &QPushButton::clicked, this, [this, button] { itemClick(button); });
        m_btnArr.append(button);

        auto *icon = new QLabel(button);
        icon->setObjectName(QStringLiteral("tabIcon%1").arg(i));
        icon->setGeometry(qRound((w - 30) / 2), 5, 30, 30);
        icon->setPixmap(Pictures::pixmap(QStringLiteral("Tab_Item%1").arg(i), QSize(30, 30)));
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        icon->setProperty("tag", 450 + i);
        m_iconArr.append(icon);

        auto *title = new QLabel(titles().at(i), button);
        title->setObjectName(QStringLiteral("tabTitle%1").arg(i));
        // The title row starts at y 35, right under the icon, which spans 5 to 35.
        title->setGeometry(0, 35, button->width(), 10);
        QFont f = title->font();
        f.setPixelSize(11);
        title->setFont(f);
        title->setAlignment(Qt::AlignCenter);
        title->setAttribute(Qt::WA_TransparentForMouseEvents);
        title->setProperty("tag", i);
        // Every title starts grey; the markItem call below turns only the current one green.
        colourTitle(title, kTitleGrey);
        m_titleArr.append(title);

        // withIcon is true here so the current tab shows its "_Select" picture from the start; the
        // others keep the plain one.
        markItem(i, i == current, true);
    }
}

void TabBarView::markItem(int i, bool selected, bool withIcon)
{
    // value() gives null for an index outside the lists, so a bad index is ignored instead of read
    // past the end.
    QPushButton *button = m_btnArr.value(i);
    QLabel *title = m_titleArr.value(i);
    if (!button || !title)
        return;
    button->setProperty("selected", selected);
    colourTitle(title, selected ? kTitleGreen : kTitleGrey);
    // Deselecting never puts back the plain icon, so a highlighted icon stays highlighted.
    if (withIcon && selected)
        m_iconArr.at(i)->setPixmap(
            Pictures::pixmap(QStringLiteral("Tab_Item%1_Select").arg(i), QSize(30, 30)));
}

bool TabBarView::isItemSelected(int index) const
{
    QPushButton *button = m_btnArr.value(index);
    // Returns false for an index out of range as well as for an unselected item.
    return button && button->property("selected").toBool();
}

void TabBarView::itemClick(QPushButton *button)
{
    // Without a delegate, a click is dropped.
    if (!button || !m_delegate)
        return;
    // The tab's screen becomes the window's root, which takes no stray tap while it would come in.
    m_delegate->tabBarView(this, button->property("tag").toInt());
}

// An index outside 0 to 4 leaves every item unselected with a grey title.
void TabBarView::setBtnWithTitleWithIndex(int index)
{
    // Only the selected state and the title colours follow; the icons keep what they showed.
    for (int i = 0; i < m_btnArr.size(); ++i)
        markItem(i, i == index, false);
}
