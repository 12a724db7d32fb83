/*
 * Plays one scratch-card turn for the member and writes its outcome on a card hidden beneath a
 * scratchable coating. viewDidLoad builds the card, its result label and the scratch view. It then
 * either shows a turn handed in through setPlayedTurn or asks the back end for a new one. gameDone
 * keeps the returned turn in m_dic and writeOutcome paints it. againClick plays another turn
 * unless the last answer reads zero turns remaining.
 */
#include "GuaGualeViewController.h"

#include "HomeViews.h"
#include "app/VekCurrency.h"
#include "app/Views.h"
#include "net/Envelope.h"
#include "platform/CurrentMember.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/LooseValue.h"

#include <QLabel>

using namespace HomeViews;

GuaGualeViewController::GuaGualeViewController(QObject *parent) : BVBaseViewController(parent) {}

void GuaGualeViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("刮刮乐"));
    tabBar()->hide();
    const int w = Device::screenWidth();
    const QRect card(20, 100, w - 40, 200);

    auto *back = Views::pictureView(nullptr, card, QStringLiteral("bg_scratch"), QStringLiteral("backIV"));
    back->setContentMode(ImageView::ContentMode::ScaleToFill);
    back->setUserInteractionEnabled(true);
    m_backIV = back;
    addSubview(back);

    const QRect line(10, 130, card.width() - 20, 40);
    m_textLa = Views::label(back, line, QString(), 12, Qt::black, 1, QStringLiteral("textLa"));
    m_textLa->setAutoFillBackground(true);
    m_textLa->setStyleSheet(QStringLiteral("background:rgb(211,211,211);color:black;"));

    // The cover only lends its picture: a coating over the result line, the
    // rest of the card left clear.
    QWidget cover;
    cover.setAttribute(Qt::WA_TranslucentBackground);
    cover.resize(card.size());
    // The card, the cover and the scratch view all use the card rectangle, and the coating takes
    // the same line rectangle as the result label. The coating therefore lies exactly over the
    // label.
    auto *coating = Views::pictureView(&cover, line, QStringLiteral("iv_scratch"));
    coating->setContentMode(ImageView::ContentMode::ScaleToFill);

    auto *scratch = new STScratchView;
    scratch->setObjectName(QStringLiteral("scratchView"));
    scratch->setGeometry(card);
    scratch->setSizeBrush(kBrush);
    scratch->setDelegate(this);
    scratch->setHideView(&cover);
    m_scratchView = scratch;
    addSubview(scratch);
    scratch->raise();

    // Only one of the two runs, so a turn handed in by the opener is never played a second time.
    if (m_turnPlayed)
        writeOutcome();
    else
        requestGameWithMember(CurrentMember::id(), m_gameId);
}

void GuaGualeViewController::change()
{
    ++m_changes;
}

void GuaGualeViewController::againClick()
{
    // The count is compared as text: only a value reading "0" stops the request and shows the
    // daily-limit message.
    if (LooseValue::text(m_dic.value(QStringLiteral("remainingNumber"))) == QLatin1String("0")) {
        showHUDWithString(QStringLiteral("您今日参加该活动的次数已满！"));
        return;
    }
    requestGameWithMember(CurrentMember::id(), m_gameId);
}

void GuaGualeViewController::requestGameWithMember(const QString &member, const QString &activityId)
{
    BVNetwokAPI::gameWithMember(member, activityId, reply(&GuaGualeViewController::gameDone), ignoreFailure(),
                                true);
}

void GuaGualeViewController::gameDone(const QVariant &answer)
{
    const Envelope envelope(answer);
    // Status 1 is a played turn. Status 0 with an explicit status field is a refusal, and its
    // message is shown. Any other answer changes nothing on the card.
    if (envelope.status() == 1) {
        showHUDWithString(QStringLiteral("恭喜你获得\n8000Vek币！"), {});
        const QVariant data = answer.toMap().value(QStringLiteral("data"));
        // When the data field is not a map, the turn becomes empty rather than keeping the
        // previous one.
        m_dic = data.typeId() == QMetaType::QVariantMap ? data.toMap() : QVariantMap();
        // The turn as the back end sent it: only a number is a balance.
        VekCurrency::store(m_dic.value(QStringLiteral("member")));
        writeOutcome();
    } else if (envelope.status() == 0 && answer.toMap().contains(QStringLiteral("status"))) {
        showHUDWithString(envelope.msg());
        m_textLa->setText(QStringLiteral("谢谢参与！"));
    }
}

void GuaGualeViewController::writeOutcome()
{
    m_backIV->show();
    // A memberResult reading "0" is the winning case: the card switches to the win picture and
    // names the bonus. Every other value shows the thanks text over the unchanged card.
    if (LooseValue::text(m_dic.value(QStringLiteral("memberResult"))) == QLatin1String("0")) {
        m_backIV->setImage(Views::picture(QStringLiteral("bg_win_game"), m_backIV->size()));
        m_textLa->setText(
            QStringLiteral("恭喜您获得了%1").arg(LooseValue::text(m_dic.value(QStringLiteral("bonus")))));
    } else {
        m_textLa->setText(QStringLiteral("谢谢参与！"));
    }
}
