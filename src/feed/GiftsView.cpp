/*
 * A full-screen dimmed overlay with a white gift panel at its bottom. The constructor copies every
 * catalog gift into m_dataArray in picker order, renders the two mark pictures, and builds one
 * button per gift in a four-column grid plus give and cancel buttons. Tapping a gift clears every
 * selection flag, moves m_selectBtn, redraws the marks and tells the delegate. Giving needs a
 * prior pick and hands a confirmation message to the delegate. Cancel, or a press outside the
 * buttons, detaches and deletes the overlay, and each show the application itself triggers clears
 * the pick.
 */
#include "GiftsView.h"

#include "GiftCatalog.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>

// Each gift button is 73x55 and rows sit 61 apart, so index 5 lands in row 1, column 1, at y 10 +
// 61 = 71.
static constexpr int kButtonWidth = 73;
static constexpr int kButtonHeight = 55;
static constexpr int kColumns = 4;

// Our pictures are drawn as SVG; render one into the given box, aspect-fit and
// centred, sharp on high-density screens.
static QPixmap picture(const QString &name, const QSize &box = QSize())
{
    // The name is looked up as the resource ":/name.svg"; a missing or unreadable file gives a
    // null pixmap, which a label shows as nothing.
    QSvgRenderer renderer(QStringLiteral(":/%1.svg").arg(name));
    if (!renderer.isValid())
        return QPixmap();
    const QSizeF natural = renderer.viewBoxF().size();
    // Without a box the picture keeps the natural size of its view box.
    const QSize target = box.isValid() ? box : natural.toSize();
    QSizeF fitted = natural.scaled(QSizeF(target), Qt::KeepAspectRatio);
    constexpr qreal kRatio = 2.0;
    // The pixmap holds twice the target's pixels with a device ratio of 2, so it lays out at the
    // target size; a box of 18x22 gives a 36x44 pixmap.
    QPixmap pixmap(target * kRatio);
    pixmap.fill(Qt::transparent);
    pixmap.setDevicePixelRatio(kRatio);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The fitted picture is centred in the box; a square view box fitted into 18x22 becomes 18x18
    // and is drawn at y 2.
    renderer.render(&painter, QRectF(QPointF((target.width() - fitted.width()) / 2,
                                             (target.height() - fitted.height()) / 2),
                                     fitted));
    return pixmap;
}

static QLabel *makeLabel(QWidget *parent, const QString &text, const QRect &frame, const QColor &color)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(frame);
    label->setAlignment(Qt::AlignCenter);
    // The label ignores the mouse, so presses on its text reach the gift button beneath.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont font = label->font();
    font.setPixelSize(11);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

GiftsView::GiftsView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("giftsView"));
    setGeometry(frame);
    for (int i = 0; i < GiftCatalog::kGiftCount; ++i)
        m_dataArray.append(PresentObj::fromGift(*GiftCatalog::giftAtPickerIndex(i)));
    // The two mark pictures are rendered once at their natural size and shared by every button.
    m_normalMark = picture(QStringLiteral("normal"));
    m_selectMark = picture(QStringLiteral("select"));
    buildPanel();
}

void GiftsView::buildPanel()
{
    const int w = width();
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("giftPanel"));
    // The panel is anchored to the bottom of the overlay; with a frame 667 high it starts at y
    // 342.
    panel->setGeometry(0, height() - kPanelHeight, w, kPanelHeight);
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel->setPalette(white);

    // Marks are set only after every button and mark label exists, because updateMark reads
    // m_buttons and m_marks at the same index.
    for (int i = 0; i < GiftCatalog::kGiftCount; ++i)
        m_buttons.append(makeGiftButton(i, panel));
    for (int i = 0; i < GiftCatalog::kGiftCount; ++i)
        updateMark(i);

    auto *line = new QWidget(panel);
    // The green line and the give and cancel buttons sit at fixed offsets inside the 325-high
    // panel: the line at 265, the buttons from 278 to 308.
    line->setGeometry(0, 265, w, 1);
    line->setAutoFillBackground(true);
    QPalette green = line->palette();
    green.setColor(QPalette::Window, QColor(29, 194, 117));
    line->setPalette(green);

    const QString smallButtonStyle =
        QStringLiteral("QPushButton { border-image: url(:/smallBtn.svg); color: white; font-size: 13px; }");
    auto *give = new QPushButton(QStringLiteral("赠送"), panel);
    give->setObjectName(QStringLiteral("giveButton"));
    give->setGeometry(25, 278, 84, 30);
    give->setStyleSheet(smallButtonStyle);
    connect(give, &QPushButton::clicked, this, &GiftsView::giftBtnClick);

    auto *cancel = new QPushButton(QStringLiteral("取消"), panel);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setGeometry(w - 99, 278, 84, 30);
    cancel->setStyleSheet(smallButtonStyle);
    connect(cancel, &QPushButton::clicked, this, &GiftsView::cancelBtnClick);
}

QPushButton *GiftsView::makeGiftButton(int index, QWidget *panel)
{
    const PresentObj &entry = m_dataArray.at(index);
    const int row = index / kColumns;
    const int column = index % kColumns;
    // The width left over after four buttons and 20 points of margin (4 x 73 + 20 = 312) is split
    // into three gaps; at width 375 the gap is 21, so column 3 starts at 12 + 3 x 94 = 294 and
    // ends at 367.
    const qreal gap = (width() - 312) / 3.0;
    auto *button = new QPushButton(panel);
    button->setObjectName(QStringLiteral("giftItem%1").arg(index));
    button->setAccessibleName(entry.title());
    // The button's picker index is also kept in its "tag" property.
    button->setProperty("tag", index);
    button->setFlat(true);
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    button->setGeometry(qRound(12 + column * (kButtonWidth + gap)), 10 + 61 * row, kButtonWidth,
                        kButtonHeight);

    auto *mark = new QLabel(button);
    mark->setGeometry(0, 0, kButtonWidth - 30, kButtonHeight - 25);
    mark->setAlignment(Qt::AlignCenter);
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_marks.append(mark);

    auto *icon = new QLabel(button);
    icon->setGeometry(32, 0, 18, 22);
    icon->setAlignment(Qt::AlignCenter);
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    icon->setPixmap(picture(entry.icon(), QSize(18, 22)));

    makeLabel(button, entry.title(), QRect(0, 25, kButtonWidth, 12), Qt::black);
    makeLabel(button, entry.goldCoin(), QRect(0, 42, kButtonWidth, 12), QColor(170, 170, 170));

    // Only a click picks a gift; press and release just redraw the mark, so it lights while the
    // button is held down.
    connect(button, &QPushButton::clicked, this, [this, index] { giftsClick(index); });
    connect(button, &QPushButton::pressed, this, [this, index] { updateMark(index); });
    connect(button, &QPushButton::released, this, [this, index] { updateMark(index); });
    return button;
}

GiftsViewDelegate *GiftsView::mydelegate() const
{
    // When the delegate was a QObject and has since been destroyed, the guarded pointer is null
    // and this returns nullptr instead of the stale pointer; other delegates are returned as they
    // were set.
    if (m_delegateIsObject && !m_delegateObject)
        return nullptr;
    return m_delegate;
}

void GiftsView::setMydelegate(GiftsViewDelegate *delegate)
{
    m_delegate = delegate;
    // dynamic_cast gives a QObject only for delegates that also inherit QObject; for the rest the
    // guard stays unused.
    QObject *object = dynamic_cast<QObject *>(delegate);
    m_delegateObject = object;
    m_delegateIsObject = object != nullptr;
}

QString GiftsView::giftType(int index)
{
    const GiftCatalog::Gift *gift = GiftCatalog::giftAtPickerIndex(index);
    // A picker index the catalog has no gift for gives empty text.
    return gift ? QString::number(gift->type) : QString();
}

void GiftsView::giftsClick(int index)
{
    if (index < 0 || index >= m_dataArray.size())
        return;
    // Clearing every flag first keeps at most one entry marked as selected.
    for (PresentObj &entry : m_dataArray)
        entry.setIsSelect(false);
    QPushButton *previous = m_selectBtn;
    m_selectBtn = m_buttons.at(index);
    // The earlier button is redrawn after m_selectBtn moves, so its mark returns to normal;
    // tapping the same gift twice redraws that one button lit both times.
    if (previous)
        updateMark(int(m_buttons.indexOf(previous)));
    updateMark(index);

    m_dataArray[index].setIsSelect(true);
    m_selectIndex = index;
    m_picked = true;
    // The delegate hears of every tap, repeats included.
    if (GiftsViewDelegate *delegate = mydelegate())
        delegate->giveGiftToSomebody(m_dataArray.at(index));
}

void GiftsView::giftBtnClick()
{
    // Before a pick the delegate holds no gift, so a confirm would name one gift
    // and send another (or none); giving waits for a pick.
    if (!m_picked)
        return;
    const PresentObj &entry = m_dataArray.at(m_selectIndex);
    // The price, the receiver's name and the gift's title fill the three placeholders in that
    // order.
    const QString message =
        QStringLiteral("你确定花%1Vek币,向%2赠送%3吗?").arg(entry.price(), m_userName, entry.title());
    if (GiftsViewDelegate *delegate = mydelegate())
        delegate->showAlertView(message, m_userName, 2, m_userId, 2);
}

void GiftsView::cancelBtnClick()
{
    removeFromSuperview();
}

void GiftsView::removeFromSuperview()
{
    // The overlay vanishes at once, is taken out of its parent, and is deleted when control
    // returns to the event loop; holders of a plain pointer to it must not use it after that.
    hide();
    setParent(nullptr);
    deleteLater();
}

void GiftsView::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    // 70 percent black: 255 x 0.7 = 178.5, which rounds to an alpha of 179.
    painter.fillRect(rect(), QColor(0, 0, 0, qRound(255 * 0.7)));
}

void GiftsView::mousePressEvent(QMouseEvent *event)
{
    // Presses on the buttons never get here; the dimmed area and the panel's
    // empty background close the picker.
    event->accept();
    removeFromSuperview();
}

void GiftsView::showEvent(QShowEvent *event)
{
    // The base handler runs first. Only show events the application itself triggers clear the
    // pick; spontaneous ones from the window system keep it.
    QWidget::showEvent(event);
    // Each opening starts without a pick, even when an opener shows the same
    // picker again: a pick left from before would be offered for giving
    // although the delegate may no longer hold it.
    if (!event->spontaneous())
        clearPick();
}

void GiftsView::clearPick()
{
    for (PresentObj &entry : m_dataArray)
        entry.setIsSelect(false);
    m_selectBtn = nullptr;
    // The index returns to 0, but m_picked being false is what blocks giving.
    m_selectIndex = 0;
    m_picked = false;
    for (int i = 0; i < m_buttons.size(); ++i)
        updateMark(i);
}

void GiftsView::updateMark(int index)
{
    if (index < 0 || index >= m_buttons.size())
        return;
    QPushButton *button = m_buttons.at(index);
    // A mark is lit while its button is the picked one or is being held down.
    const bool lit = button == m_selectBtn || button->isDown();
    m_marks.at(index)->setPixmap(lit ? m_selectMark : m_normalMark);
    // "selected" records only whether this is the picked button, apart from the held-down
    // lighting.
    button->setProperty("selected", button == m_selectBtn);
}
