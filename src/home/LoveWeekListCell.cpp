/*
 * Builds and fills the row widget shared by the ranking lists. The constructor lays out every
 * element against the screen width, with the rich-list label and join labels hidden; the owning
 * list then decides visibility and the place mark (HonourRoll::present on the rolls), and
 * updateCellWithData clears and refills the picture, name and measure for the record and mode.
 * paintEvent draws the background and a separator under the row.
 */
#include "LoveWeekListCell.h"

#include "HomeViews.h"
#include "app/BaseInfo.h"
#include "app/Views.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/LabelFit.h"
#include "platform/LooseValue.h"
#include "platform/StateButton.h"

#include <QLabel>
#include <QPainter>

namespace {

// Picture shown when a record has no head image and while a remote one loads.
const QString kPlaceholder = QStringLiteral("headImage");

QString textOf(const QVariantMap &data, const QString &key)
{
    return LooseValue::text(data.value(key));
}

} // namespace

LoveWeekListCell::LoveWeekListCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(reuseIdentifier, parent)
{
    using namespace HomeViews;
    // Right-side elements hang off this width: on a 375-wide screen the heart sits at 309 and the
    // score label at 315.
    const int w = Device::screenWidth();
    resize(w, kHeight);
    // The inherited text label stays hidden so it never draws over the custom elements.
    textLabel()->hide();

    m_leftBtn = BaseInfo::buttonWithFrame(QRectF(10, 16, 22, 22), 15, kGrey, QString(), QPixmap(), QPixmap(),
                                          QPixmap(), QColor());
    m_leftBtn->setParent(this);
    m_leftBtn->setObjectName(QStringLiteral("leftBtn"));
    // The place mark only shows; the row's picture button takes the taps.
    m_leftBtn->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_headIV = new ImageView(this);
    m_headIV->setObjectName(QStringLiteral("headIV"));
    // The same frame the rankings screen gives its transparent head button, which lies on top of
    // this picture to take its taps.
    m_headIV->setGeometry(42, 10, 34, 35);
    m_headIV->setContentMode(ImageView::ContentMode::AspectFill);
    m_headIV->setAutoFillBackground(true);
    QPalette grey = m_headIV->palette();
    grey.setColor(QPalette::Window, QColor(204, 204, 204));
    m_headIV->setPalette(grey);

    m_nickNameLa =
        Views::label(this, QRectF(81, 17, 120, 20), QString(), 13, kGrey, 0, QStringLiteral("nickNameLa"));
    // One line: the row shows no second one, so a long name is drawn smaller
    // or ends in "…" instead of losing its end under the frame.
    m_nickNameLa->setWordWrap(false);

    m_loveIV =
        Views::pictureView(this, QRect(w - 66, 21, 13, 12), QStringLiteral("love"), QStringLiteral("loveIV"));
    // A long name stops short of the heart, and at 120 points.
    LabelFit::stopBefore(m_nickNameLa, m_loveIV, 5, {.widest = 120});

    m_richListLa = Views::label(this, QRectF(w - 170, 17, 100, 20), QStringLiteral("消耗Vek币"), 11, kRed, 2,
                                QStringLiteral("richListLa"));
    m_richListLa->hide();

    m_scoreLa =
        Views::label(this, QRectF(w - 60, 17, 60, 20), QString(), 11, kGreen, 1, QStringLiteral("scoreLa"));

    m_joinTimeLa = Views::label(this, QRectF(w - 60, 15, 50, 12), QStringLiteral("加入时间"), 12, kRed, 2,
                                QStringLiteral("joinTimeLa"));
    m_joinTimeLa->hide();
    m_joinDataLa = Views::label(this, QRectF(w - 100, 32, 90, 12), QString(), 12, kGreen, 2,
                                QStringLiteral("joinDataLa"));
    m_joinDataLa->hide();
}

QString LoveWeekListCell::tenThousandRule(const QString &measure)
{
    // Shortens by dropping, not rounding: "123456" becomes "12万", "9999" stays as it is, and an
    // empty text stays empty.
    if (measure.size() <= 4)
        return measure;
    return measure.left(measure.size() - 4) + QStringLiteral("万");
}

QString LoveWeekListCell::joinDateText(const QVariant &createDate)
{
    const QString text = LooseValue::text(createDate);
    // A text of ten characters gives its last five; five characters or fewer give an empty text.
    return text.size() > 5 ? text.mid(5) : QString();
}

void LoveWeekListCell::updateCellWithData(const QVariantMap &data, int type)
{
    const QImage placeholder = Views::picture(kPlaceholder, m_headIV->size());
    // Cleared first so the previous member's picture never shows while the new one is chosen.
    m_headIV->setImage(QImage());
    const QVariant img1 = data.value(QStringLiteral("img1"));
    if (BaseInfo::isBlankString(img1))
        m_headIV->setImage(placeholder);
    else
        m_headIV->setImageWithURL(LooseValue::text(img1), placeholder);

    // Cleared so a record without a name does not show the name of the row's previous member.
    m_nickNameLa->clear();
    const QVariant name = data.value(QStringLiteral("memberName"));
    if (!BaseInfo::isBlankString(name))
        m_nickNameLa->setText(LooseValue::text(name));

    // The measure's place and colour are the mode's: a row reused across
    // lists of other modes keeps neither from the last one.
    const bool game = type == kOfficialGameMode;
    const int w = Device::screenWidth();
    // The game mode uses a wider frame further in from the right edge (70 wide, 80 from the edge)
    // than the rolls (60 wide, flush with the edge).
    m_scoreLa->setGeometry(game ? QRect(w - 80, 17, 70, 20) : QRect(w - 60, 17, 60, 20));
    QPalette measure = m_scoreLa->palette();
    measure.setColor(QPalette::WindowText, game ? HomeViews::kLightGrey : HomeViews::kGreen);
    m_scoreLa->setPalette(measure);
    // Cleared so roll 3 and any unknown mode show no measure left over from an earlier fill.
    m_scoreLa->clear();

    switch (type) {
    case 0:
        m_scoreLa->setText(textOf(data, QStringLiteral("love")));
        break;
    case 1:
        // Gift and consumption totals go through tenThousandRule; the love count is shown in full.
        m_scoreLa->setText(tenThousandRule(textOf(data, QStringLiteral("giftPrice"))));
        break;
    case 2:
        m_scoreLa->setText(tenThousandRule(textOf(data, QStringLiteral("consumption"))));
        break;
    // The game's records carry their own picture and name keys, so this mode overwrites what the
    // first two steps set from "img1" and "memberName".
    case kOfficialGameMode: {
        m_headIV->setImageWithURL(textOf(data, QStringLiteral("headimg")), placeholder);
        m_nickNameLa->setText(textOf(data, QStringLiteral("name")));
        m_scoreLa->setText(QStringLiteral("分数：%1").arg(textOf(data, QStringLiteral("rank"))));
        break;
    }
    default:
        break;
    }

    // Filled in every mode, though present only shows the date label on roll 3.
    m_joinDataLa->setText(joinDateText(data.value(QStringLiteral("createDate"))));
}

void LoveWeekListCell::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Grey shows only when the row is highlighted and allows selection; the rolls set the style to
    // none, so their rows stay white.
    p.fillRect(rect(), isHighlighted() && selectionStyle() != SelectionStyle::None ? QColor(217, 217, 217)
                                                                                   : QColor(Qt::white));
    // Half-point separator inset 10 on each side, inside the bottom of the 55-point row.
    p.fillRect(QRectF(10, 54.5, width() - 20, 0.5), HomeViews::kLineGrey);
}
