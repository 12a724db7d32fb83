#include "ShareView.h"

#include "AppLog.h"
#include "Pictures.h"
#include "VekCurrency.h"
#include "kits/Kits.h"
#include "net/BBExtensions.h"
#include "net/BVNetwokAPI.h"
#include "net/Envelope.h"
#include "platform/CurrentMember.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/ProgressHud.h"
#include "platform/Toast.h"
#include "platform/Window.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace {
struct TargetLook
{
    const char *picture;
    const char *label;
    const char *objectName;
    SharingKit::Platform platform;
};

const TargetLook kTargets[] = {
    {"share_wei", "微信", "shareWeixinButton", SharingKit::WeChatSession},
    {"share_sina", "新浪微博", "shareSinaButton", SharingKit::SinaWeibo},
    {"share_t", "腾讯微博", "shareTencentButton", SharingKit::TencentWeibo},
    {"share_q", "QQ空间", "shareQQSpaceButton", SharingKit::QQZone},
};

// The app's own share picture, for the one platform that takes a file.
const QString kShareImageFile = QStringLiteral(":/shareImage.jpg");

// The text form of a single answer value; a null text for null, lists and dictionaries.
QString scalarText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
        return numberText(value);
    default:
        return QString();
    }
}
} // namespace

ShareView::ShareView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setObjectName("shareView");
    setGeometry(frame);
    // Over its screen while it shows: opening or closing it is a change of what is in front.
    Window::watchPanel(this);
    m_userID = CurrentMember::id();

    const int w = Device::screenWidth();
    const int h = frame.height();
    m_sheet = new QWidget(this);
    m_sheet->setObjectName("shareSheet");
    m_sheet->setAttribute(Qt::WA_StyledBackground);
    m_sheet->setStyleSheet("#shareSheet{background:white;}");
    m_sheet->setGeometry(0, h - kSheetHeight - 64, w, kSheetHeight);

    QFont labelFont;
    labelFont.setPixelSize(13);
    for (int i = 0; i < 4; ++i) {
        const TargetLook &look = kTargets[i];
        auto *b = new QPushButton(m_sheet);
        b->setObjectName(QLatin1String(look.objectName));
        b->setAccessibleName(QString::fromUtf8(look.label));
        b->setProperty("tag", kFirstButtonTag + i);
        b->setStyleSheet(QStringLiteral("QPushButton{border:none;border-image:url(%1);}")
                             .arg(Pictures::path(QLatin1String(look.picture))));
        const double x = ((w - 240) / 3.0 + 50) * i + 20;
        b->setGeometry(qRound(x), 55, 50, 50);
        connect(b, &QPushButton::clicked, this, [this, b] { shareClick(b); });
        m_buttons.append(b);

        // Label places are fixed: they line up under the buttons on a 320-point screen.
        auto *l = new QLabel(QString::fromUtf8(look.label), m_sheet);
        l->setObjectName(QStringLiteral("shareLabel%1").arg(i));
        l->setProperty("tag", kFirstLabelTag + i);
        l->setTextFormat(Qt::PlainText);
        l->setFont(labelFont);
        l->setStyleSheet("color:black;");
        l->setAlignment(Qt::AlignCenter);
        l->setGeometry(8 + 78 * i, 115, 70, 20);
        m_labels.append(l);
    }
}

void ShareView::showShareView()
{
    show();
    raise();
}

void ShareView::tapClick()
{
    hide();
}

void ShareView::mousePressEvent(QMouseEvent *event)
{
    // Presses on the sheet or a label come here too: only the four buttons act.
    m_pressedOnPanel = event->button() == Qt::LeftButton;
    event->accept();
}

void ShareView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (m_pressedOnPanel && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        tapClick();
    m_pressedOnPanel = false;
}

void ShareView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 128));
}

void ShareView::shareClick(QAbstractButton *button)
{
    if (!button)
        return;
    if (m_isInvite)
        m_urlStr = BVNetwokAPI::urlFor(QStringLiteral("/app/toRegiest.html?type=1&userId=%1").arg(m_userID));
    else
        m_urlStr = BVNetwokAPI::urlFor(QStringLiteral("/app/html/extend.html"));
    hide();
    switch (button->property("tag").toInt() - kFirstButtonTag) {
    case WeixinSession:
        shareToWeixinSessionWithBtn(button);
        break;
    case Sina:
        shareSinaWithBtn(button);
        break;
    case Tencent:
        shareTencentWithBtn(button);
        break;
    case QQSpace:
        shareToQQSpaceWithBtn(button);
        break;
    default:
        break;
    }
}

void ShareView::shareToWeixinSessionWithBtn(QAbstractButton *)
{
    share(WeixinSession);
}

void ShareView::shareSinaWithBtn(QAbstractButton *)
{
    share(Sina);
}

void ShareView::shareTencentWithBtn(QAbstractButton *)
{
    share(Tencent);
}

void ShareView::shareToQQSpaceWithBtn(QAbstractButton *)
{
    share(QQSpace);
}

void ShareView::share(Target target)
{
    ShareContent content;
    content.text = m_shareContent;
    content.defaultText = m_shareContent;
    content.title = m_shareTittle;
    content.url = m_urlStr;
    content.mediaType = ShareContent::kLinkWithPicture;
    std::optional<SharingKit::AuthOptions> auth;
    switch (target) {
    case WeixinSession:
        content.imageUrl = m_image;
        content.description = m_shareTittle;
        break;
    case Sina:
        content.imagePath = kShareImageFile;
        content.description = QStringLiteral("");
        break;
    case Tencent:
    case QQSpace:
        content.imageUrl = m_image;
        content.description = m_shareContent;
        auth = SharingKit::AuthOptions{true, true, 2};
        break;
    }
    // The result may come after the screen and its panel are gone, so it carries
    // what the reward needs instead of reaching back into the panel.
    const QString taskType = m_taskType;
    const QString userID = m_userID;
    Kits::sharing().share(kTargets[target].platform, content, auth, true,
                          [target, taskType, userID](const SharingKit::Result &result) {
                              if (result.state == SharingKit::Success) {
                                  // The QQ Zone share reads the member afresh when it succeeds.
                                  const QString member = target == QQSpace ? CurrentMember::id() : userID;
                                  requestCompletewithTaskID(taskType, member);
                              } else if (result.state == SharingKit::Failure) {
                                  Log::line(lcApp(), QStringLiteral("分享失败,错误码:%1,错误描述:%2")
                                                         .arg(result.errorCode)
                                                         .arg(result.errorDescription));
                              }
                          });
}

void ShareView::requestCompletewithTaskID(const QString &taskId, const QString &userId)
{
    BVNetwokAPI::taskCompleteWithTaskID(
        taskId, userId,
        [](const QVariant &answer) {
            const Envelope envelope(answer);
            // A task already done today answers status 1 with other "data" (a note, a
            // list, null): only a dictionary that carries the new balance is a reward.
            const QVariantMap reward = envelope.dataMap();
            if (!envelope.ok() || reward.isEmpty())
                return;
            if (!VekCurrency::store(reward.value(QStringLiteral("vekCurrency"))))
                return;
            const QString bonusText = scalarText(reward.value(QStringLiteral("bonus")));
            showHUDWithString(QStringLiteral("恭喜你获得了\n%1Vek币").arg(bonusText));
        },
        // Nothing to tell the member; the client hides the loading indicator.
        [](const NetworkError &) {}, true);
}

void ShareView::showHUDWithString(const QString &text)
{
    static const Toast::Look rewardLook{
        .objectName = QStringLiteral("shareRewardToast"), .margin = 20, .fontPixels = 17, .bold = false};
    Toast::show(text, rewardLook, Device::screenHeight() / 2.0 - 70, qRound64(kRewardToastSeconds * 1000));
}
