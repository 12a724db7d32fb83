/*
 * Builds the right drawer pane as a grey strip of five stacked buttons, one per kEntries row, and
 * routes their clicks. viewDidLoad lays the strip out once. Each button carries a tag of kFirstTag
 * plus its row, and btnClick turns that tag back into the row to choose which screen to push or
 * which notice to show. The row order in kEntries therefore fixes both where an entry sits and
 * what it does.
 */
#include "RightViewController.h"

#include "Pictures.h"
#include "account/HelpCenterViewController.h"
#include "account/IdeaViewController.h"
#include "commerce/RootViewController.h"
#include "platform/AlertView.h"
#include "platform/Device.h"
#include "platform/NavigationController.h"

#include <QLabel>

namespace {
// One strip row: icon is a picture name for Pictures, label is the visible and accessible text,
// and name is the button's object name.
struct Entry
{
    const char *icon;
    const char *label;
    const char *name;
};
// Row i is drawn at y = 90 * i and handled by case i of btnClick, so reordering rows changes what
// each button does.
const Entry kEntries[] = {
    {"scan", "扫一扫", "scanButton"},
    {"contacts", "通讯录", "contactsButton"},
    {"addfriends", "添加好友", "addFriendsButton"},
    {"ideas", "意见反馈", "ideasButton"},
    {"help", "帮助中心", "helpButton"},
};
// Added to the row index to give the button's "tag" property; btnClick subtracts it again.
constexpr int kFirstTag = 130;
} // namespace

RightViewController::RightViewController(QObject *parent) : BVBaseViewController(parent) {}

void RightViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    const int W = Device::screenWidth();
    tabBar()->hide();
    // The content is 504 tall, the same as the strip; the five 90-point rows use 450 of it.
    contentView()->setContentSize(QSize(W, 504));

    auto *strip = new QWidget;
    strip->setObjectName("rightStrip");
    // x is the screen width minus kStripWidth, so the strip's right edge meets the screen's right
    // edge.
    strip->setGeometry(W - kStripWidth, 0, kStripWidth, 504);
    // Without auto-fill, the grey window colour set in the palette would not be painted.
    strip->setAutoFillBackground(true);
    QPalette pal = strip->palette();
    pal.setColor(QPalette::Window, QColor(128, 128, 128));
    strip->setPalette(pal);
    addSubview(strip);
    m_strip = strip;

    // There are four separators for five rows: each sits under rows 0 to 3, at y 90, 180, 270 and
    // 360, and none follows the last row.
    for (int i = 0; i < 5; ++i) {
        if (i < 4) {
            auto *line = new QLabel(strip);
            line->setObjectName("rightLine");
            line->setGeometry(0, 90 * i + 90, kStripWidth, 1);
            line->setPixmap(Pictures::pixmap("line", QSize(kStripWidth, 1)));
        }
        const Entry &entry = kEntries[i];
        auto *button = new QPushButton(strip);
        button->setObjectName(QLatin1String(entry.name));
        button->setAccessibleName(QString::fromUtf8(entry.label));
        button->setFlat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setStyleSheet("QPushButton{border:none;background:transparent;}"
                              "QPushButton:pressed{background:rgba(0,0,0,40);}");
        // Each button is 89 tall on a 90 pitch, which leaves the one-point gap where the separator
        // shows.
        button->setGeometry(0, 90 * i, kStripWidth, 89);
        // Row 3, for example, gets tag 133, which btnClick reads as case 3.
        button->setProperty("tag", kFirstTag + i);
        connect(button, &QPushButton::clicked, this, [this, button] { btnClick(button); });

        auto *icon = new QLabel(button);
        icon->setGeometry(46, 18, 27, 25);
        icon->setPixmap(Pictures::pixmap(QLatin1String(entry.icon), QSize(27, 25)));
        // The icon and the text let presses through, so the whole row acts as the button.
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);

        auto *label = new QLabel(QString::fromUtf8(entry.label), button);
        label->setGeometry(0, 58, kStripWidth, 20);
        QFont f = label->font();
        f.setPixelSize(15);
        label->setFont(f);
        label->setAlignment(Qt::AlignCenter);
        QPalette lp = label->palette();
        lp.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(lp);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

void RightViewController::btnClick(QPushButton *button)
{
    // When the controller is not inside a navigation stack, the push cases do nothing, but the
    // alert case still shows.
    NavigationController *nav = navigationController();
    // Any tag outside 130 to 134 falls to the default case and does nothing.
    switch (button->property("tag").toInt() - kFirstTag) {
    case 0:
        if (nav)
            nav->pushViewController(new RootViewController, true);
        break;
    case 1:
    // Rows 1 and 2 share one notice alert with a single OK button instead of opening a screen.
    case 2: {
        auto *alert = new AlertView(QStringLiteral("温馨提示"), QStringLiteral("功能暂未开放，敬请期待。"),
                                    QStringLiteral("OK"), {});
        alert->setObjectName("closedFeatureAlert");
        alert->show();
        break;
    }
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
