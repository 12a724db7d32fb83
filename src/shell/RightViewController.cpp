/*
 * Builds the right drawer pane: a grey strip along the screen's right edge with five stacked entry
 * buttons. Each button has an icon, a caption and a numeric tag. viewDidLoad lays out the strip
 * once from the kEntries table. btnClick turns a pressed button's tag back into its table index
 * and either pushes the matching screen or shows the closed-feature alert.
 */
#include "RightViewController.h"

#include "account/HelpCenterViewController.h"
#include "account/IdeaViewController.h"
#include "app/BaseInfo.h"
#include "app/ClosedFeature.h"
#include "app/Pictures.h"
#include "commerce/RootViewController.h"
#include "platform/Device.h"
#include "platform/NavigationController.h"

#include <QLabel>

namespace {
// One row of the strip: the picture name passed to Pictures, the caption (also the accessible
// name) and the button's object name. A row's index is its button's tag minus kFirstTag, so the
// cases in btnClick follow this order.
struct Entry
{
    const char *icon;
    const char *label;
    const char *name;
};
const Entry kEntries[] = {
    {"scan", "扫一扫", "scanButton"},
    {"contacts", "通讯录", "contactsButton"},
    {"addfriends", "添加好友", "addFriendsButton"},
    {"ideas", "意见反馈", "ideasButton"},
    {"help", "帮助中心", "helpButton"},
};
// Each entry's tag is kFirstTag plus its index; for example, the help entry at index 4 carries
// 134.
constexpr int kFirstTag = 130;
} // namespace

RightViewController::RightViewController(QObject *parent) : BVBaseViewController(parent) {}

void RightViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    const int W = Device::screenWidth();
    tabBar()->hide();
    // Only the width follows the screen; the content and the strip share a fixed height of 504.
    contentView()->setContentSize(QSize(W, 504));

    QLabel *strip = BaseInfo::imageIVWithFrame(QRectF(W - kStripWidth, 0, kStripWidth, 504), QPixmap(), true,
                                               QColor(128, 128, 128));
    strip->setObjectName("rightStrip");
    addSubview(strip);
    m_strip = strip;

    // The count matches the five rows of kEntries. Each row takes 90 points, so entry 2 spans y
    // 180 to 269.
    for (int i = 0; i < 5; ++i) {
        // Four separators for five rows, at y 90, 180, 270 and 360, one under every row except the
        // last.
        if (i < 4) {
            QLabel *line =
                BaseInfo::imageIVWithFrame(QRectF(0, 90 * i + 90, kStripWidth, 1),
                                           Pictures::pixmap("line", QSize(kStripWidth, 1)), false, QColor());
            line->setObjectName("rightLine");
            line->setParent(strip);
        }
        const Entry &entry = kEntries[i];
        auto *button = new QPushButton(strip);
        button->setObjectName(QLatin1String(entry.name));
        button->setAccessibleName(QString::fromUtf8(entry.label));
        button->setFlat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setStyleSheet("QPushButton{border:none;background:transparent;}"
                              "QPushButton:pressed{background:rgba(0,0,0,40);}");
        // Buttons are 89 high so the 1-point separator under each row stays uncovered.
        button->setGeometry(0, 90 * i, kStripWidth, 89);
        button->setProperty("tag", kFirstTag + i);
        connect(button, &QPushButton::clicked, this, [this, button] { btnClick(button); });

        QLabel *icon = BaseInfo::imageIVWithFrame(QRectF(46, 18, 27, 25),
                                                  Pictures::pixmap(QLatin1String(entry.icon), QSize(27, 25)),
                                                  false, QColor());
        icon->setParent(button);
        QLabel *label = BaseInfo::lableWithFrame(QRectF(0, 58, kStripWidth, 20),
                                                 QString::fromUtf8(entry.label), 15, Qt::white, 1, QColor());
        // Clicks on the caption reach the button beneath it.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setParent(button);
    }
}

void RightViewController::btnClick(QPushButton *button)
{
    NavigationController *nav = navigationController();
    // Recovers the table index from the tag; any value outside 0 to 4 does nothing.
    switch (button->property("tag").toInt() - kFirstTag) {
    case 0:
        // Without a navigation controller the press is ignored.
        if (nav)
            nav->pushViewController(new RootViewController, true);
        break;
    case 1:
    case 2:
        showClosedFeatureAlert();
        break;
    case 3:
        if (nav)
            nav->pushViewController(new IdeaViewController, true);
        break;
    case 4:
        if (nav)
            nav->pushViewController(new HelpCenterViewController, true);
        break;
    default:
        break;
    }
}
