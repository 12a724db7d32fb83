/*
 * Plays one turn of the shake game. viewDidLoad builds the phone picture, the prize label, the
 * prompt and the "thanks" bubble, then either takes the turn handed in by the opener or asks the
 * back end for one. gameDone or gameFailed marks the turn answered; a successful reply's data
 * becomes m_dic. Each shake ends in addAnimations, which swings the picture and, once the turn is
 * answered, shows the win picture with its bonus or the thanks bubble. swing chains eased half
 * swings and keeps the running one in m_swing, so a new shake cancels it.
 */
#include "ShakeViewController.h"

#include "HomeViews.h"
#include "SwingImageView.h"
#include "app/BaseInfo.h"
#include "app/VekCurrency.h"
#include "app/Views.h"
#include "net/Envelope.h"
#include "platform/CurrentMember.h"
#include "platform/Device.h"
#include "platform/LooseValue.h"
#include "platform/MotionEvents.h"
#include "platform/ViewAnimation.h"

#include <QLabel>
#include <QtMath>

using namespace HomeViews;

ShakeViewController::ShakeViewController(QObject *parent) : BVBaseViewController(parent) {}

void ShakeViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("摇一摇"));
    tabBar()->hide();
    const int w = Device::screenWidth();

    auto *back = new SwingImageView;
    back->setObjectName(QStringLiteral("backIV"));
    // The picture is centred horizontally: on a 375-point-wide screen, x = (375 − 251) / 2 = 62.
    back->setGeometry((w - 251) / 2, 100, 251, 157);
    back->setContentMode(ImageView::ContentMode::ScaleToFill);
    back->setImage(Views::picture(QStringLiteral("iv_shake_shake"), back->size()));
    m_backIV = back;
    addSubview(back);

    // The prize label is a child of the picture, so it swings with it. It is 50 wide and placed at
    // x 100.5, centred on the picture's 251-point width, and stays hidden until a win.
    m_hideLa = Views::label(back, QRectF((251 - 50) / 2.0, 100, 50, 40), QString(), 12, Qt::black, 1,
                            QStringLiteral("hideLa"));
    m_hideLa->setAutoFillBackground(true);
    m_hideLa->setStyleSheet(QStringLiteral("background:rgb(247,244,238);color:black;"));
    m_hideLa->hide();

    auto *line = Views::label(nullptr, QRectF(20, 330, w - 40, 20), QStringLiteral("摇动你的手机"), 14,
                              kBrown, 1, QStringLiteral("lable"));
    m_lable = line;
    addSubview(line);

    auto *again = Views::pictureView(nullptr, QRect(110, 100, 100, 108), QStringLiteral("iv_shake_pop"),
                                     QStringLiteral("againIV"));
    auto *thanks = Views::label(again, QRectF(0, 0, 100, 100), QStringLiteral("谢谢参与！"), 12, kBrown, 1,
                                QStringLiteral("thanksLa"));
    thanks->setWordWrap(true);
    thanks->setStyleSheet(QStringLiteral("background:transparent;border-radius:50px;"));
    m_againIV = again;
    addSubview(again);
    again->hide();

    // A turn played by the opener counts as answered at once, so a shake shows it without any
    // request. Otherwise the request goes out while the screen loads, before any shake.
    if (m_turnPlayed)
        m_answered = true;
    else
        requestGameWithMember(CurrentMember::id(), m_gameId);
}

// Motions -------------------------------------------------------------------------

void ShakeViewController::motionBegan(int) {}

void ShakeViewController::motionEnded(int motion)
{
    if (motion == MotionEvents::Shake)
        addAnimations();
}

void ShakeViewController::addAnimations()
{
    swing();
    // Before the turn has been answered there is nothing to reveal yet.
    if (!m_answered)
        return;
    m_backIV->show();
    m_lable->show();
    m_againIV->hide();
    // The result is compared as text, and only "0" counts as a win; any other value takes the
    // thanks branch.
    if (LooseValue::text(m_dic.value(QStringLiteral("memberResult"))) == QLatin1String("0")) {
        m_backIV->setImage(Views::picture(QStringLiteral("bg_win_game"), m_backIV->size()));
        m_hideLa->show();
        m_lable->setText(
            QStringLiteral("恭喜您获得了%1").arg(LooseValue::text(m_dic.value(QStringLiteral("bonus")))));
    } else {
        m_backIV->hide();
        m_againIV->show();
        m_lable->hide();
    }
}

// To −45° and back, twice, each half swing eased on the app's clock; a new
// shake starts the swing afresh.
void ShakeViewController::swing()
{
    // m_swing is a QPointer, so an animation object that no longer exists reads as null and
    // nothing is cancelled.
    if (auto *running = qobject_cast<ViewAnimation *>(m_swing.data()))
        running->cancel();
    swingHalf(0);
}

void ShakeViewController::swingHalf(int half)
{
    auto *back = static_cast<SwingImageView *>(m_backIV.data());
    // Even halves swing out from 0 to −45° and odd halves swing back. With kSwingRepeats 2, halves
    // 0 to 3 run out, back, out, back, 200 ms each, 800 ms in all.
    const bool out = half % 2 == 0;
    m_swing = ViewAnimation::animate(
        this, kSwingMs,
        [this, back, out](double t) {
            m_angle = -45.0 * (out ? t : 1 - t);
            if (back)
                back->setAngle(m_angle);
        },
        [this, back, half](bool finished) {
            // The chain goes on only after a half that finished. After an unfinished half, or
            // after the last one, the angle is set back to 0.
            if (finished && half + 1 < kSwingRepeats * 2) {
                swingHalf(half + 1);
                return;
            }
            m_angle = 0;
            if (back)
                back->setAngle(0);
        });
}

void ShakeViewController::againClick()
{
    // The text "0" means no turns are left today, so no request is sent.
    if (LooseValue::text(m_dic.value(QStringLiteral("remainingNumber"))) == QLatin1String("0")) {
        showHUDWithString(QStringLiteral("您今日参加该活动的次数已满！"));
        return;
    }
    requestGameWithMember(CurrentMember::id(), m_gameId);
}

// The turn ---------------------------------------------------------------------------

void ShakeViewController::requestGameWithMember(const QString &member, const QString &activityId)
{
    BVNetwokAPI::gameWithMember(member, activityId, reply(&ShakeViewController::gameDone),
                                onFailure(&ShakeViewController::gameFailed), true);
}

void ShakeViewController::gameFailed()
{
    // A failed request still counts as answered. A later shake then shows the thanks bubble unless
    // m_dic already holds a winning result.
    m_answered = true;
}

void ShakeViewController::gameDone(const QVariant &answer)
{
    m_answered = true;
    const Envelope envelope(answer);
    // Only status 1 replaces m_dic. Data that is not a map leaves m_dic empty, so a later shake
    // takes the non-winning branch. Status 0 shows the back end's message if there is one; any
    // other status changes only m_answered.
    if (envelope.status() == 1) {
        // The turn as the back end sent it: only a number is a balance.
        const QVariant data = answer.toMap().value(QStringLiteral("data"));
        m_dic = data.typeId() == QMetaType::QVariantMap ? data.toMap() : QVariantMap();
        VekCurrency::store(m_dic.value(QStringLiteral("member")));
        showHUDWithString(QStringLiteral("恭喜你获得8000Vek币！"), {});
    } else if (envelope.status() == 0 && !envelope.msg().isEmpty()) {
        showHUDWithString(envelope.msg());
    }
}
