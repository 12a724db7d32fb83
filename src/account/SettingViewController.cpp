/*
 * Builds the settings screen: three switches with tags 1 to 3, each tied to a preference key by
 * keyForTag, and a change-password row. viewWillAppear reloads the switches from the store. A
 * toggle of tag 1 or 2 writes the store, and if the value did not reach disk the switch returns to
 * the disk value with a message. Tag 3 is sent to the back end with its switch disabled; the key
 * is written only on a good answer, and restoreInvisibleSwitch re-enables the switch from the
 * stored value in every outcome.
 */
#include "SettingViewController.h"

#include "AccountLog.h"
#include "IndefyPassWordViewController.h"
#include "app/BaseInfo.h"
#include "app/Pictures.h"
#include "app/PreferenceSaving.h"
#include "app/Views.h"
#include "net/BBExtensions.h"
#include "net/BVNetwokAPI.h"
#include "net/Envelope.h"
#include "net/NetworkError.h"
#include "platform/CurrentMember.h"
#include "platform/Device.h"
#include "platform/NavigationController.h"
#include "platform/Preferences.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace {
const QColor kCaptionColor(51, 158, 223);
const QColor kSeparatorColor = QColor::fromRgbF(0.89, 0.89, 0.89);

// A half-unit-high line across the parent's full width at height y.
void separator(QWidget *parent, qreal y)
{
    QLabel *line = BaseInfo::lableWithFrame(QRectF(0, y, parent->width(), 0.5), QString(), 13, Qt::black, 0,
                                            kSeparatorColor);
    line->setParent(parent);
}

// Drawn like the phone's switch: a green track with the knob on the right when on.
const char *kSwitchStyle = "QCheckBox::indicator{width:51px;height:31px;image:url(:/switch_off.svg);}"
                           "QCheckBox::indicator:checked{image:url(:/switch_on.svg);}";
} // namespace

SettingViewController::SettingViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("系统设置"));
}

// A white panel added to the screen; children placed in it use its own coordinates.
QWidget *SettingViewController::group(const QRect &frame, const QString &name)
{
    auto *g = new QWidget;
    g->setObjectName(name);
    g->setGeometry(frame);
    g->setAutoFillBackground(true);
    QPalette p = g->palette();
    p.setColor(QPalette::Window, Qt::white);
    g->setPalette(p);
    addSubview(g);
    return g;
}

QCheckBox *SettingViewController::addSwitch(QWidget *parent, int y, int tag, const QString &name,
                                            const QString &accessibleName)
{
    auto *s = new QCheckBox(parent);
    s->setObjectName(name);
    s->setAccessibleName(accessibleName);
    s->setProperty("tag", tag);
    // Right-aligned 60 from the screen edge, at the indicator's fixed 51×31 size.
    s->setGeometry(Device::screenWidth() - 60, y, 51, 31);
    s->setStyleSheet(kSwitchStyle);
    // Only a person's toggle counts; setting the switch from the store does not.
    connect(s, &QCheckBox::clicked, this, [this, s] { switchClick(s); });
    // Recorded so switchWithTag can find the switch by its tag.
    m_switches.append(s);
    return s;
}

void SettingViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    tabBar()->hide();
    const int w = Device::screenWidth();

    QWidget *notices = group(QRect(0, 0, w, 125), "noticeGroup");
    Views::label(notices, QRectF(21, 5, 100, 30), QStringLiteral("新消息通知"), 13, kCaptionColor);
    Views::label(notices, QRectF(21, 45, 100, 30), QStringLiteral("声音"), 13, Qt::black);
    Views::label(notices, QRectF(21, 85, 100, 30), QStringLiteral("震动"), 13, Qt::black);
    separator(notices, 35);
    separator(notices, 79.5);
    addSwitch(notices, 40, 1, "soundSwitch", QStringLiteral("声音"));
    addSwitch(notices, 84, 2, "vibrationSwitch", QStringLiteral("震动"));

    // The three groups sit at heights 0, 140 and 240 of the screen.
    QWidget *invisible = group(QRect(0, 140, w, 44), "invisibleGroup");
    Views::label(invisible, QRectF(10, 10, 100, 30), QStringLiteral("隐身模式"), 13, kCaptionColor);
    addSwitch(invisible, 8, 3, "invisibleSwitch", QStringLiteral("隐身模式"));

    QWidget *password = group(QRect(0, 240, w, 75), "passwordGroup");
    Views::label(password, QRectF(10, 8, 100, 20), QStringLiteral("密码管理"), 13, kCaptionColor);
    Views::label(password, QRectF(10, 48, 100, 20), QStringLiteral("修改密码"), 13, Qt::black);
    separator(password, 35);
    QLabel *arrow = BaseInfo::imageIVWithFrame(QRectF(w - 20, 50, 9, 14),
                                               Pictures::pixmap("psd_redRight", {9, 14}), false, QColor());
    arrow->setParent(password);
    // The row as a whole is the button, drawn over its label.
    auto *row = new QPushButton(password);
    row->setObjectName("changePasswordButton");
    row->setAccessibleName(QStringLiteral("修改密码"));
    row->setGeometry(0, 50, w, 44);
    row->setFlat(true);
    row->setStyleSheet("QPushButton{border:none;background:transparent;}");
    connect(row, &QPushButton::clicked, this, [this] { buttonclick(); });
}

void SettingViewController::viewWillAppear(bool animated)
{
    BVBaseViewController::viewWillAppear(animated);
    Preferences &prefs = Preferences::standardUserDefaults();
    // Runs on every appearance. Any stored value other than 1 shows the switch off.
    for (int tag = 1; tag <= 3; ++tag)
        if (QCheckBox *s = switchWithTag(tag))
            s->setChecked(prefs.integerForKey(keyForTag(tag)) == 1);
}

QCheckBox *SettingViewController::switchWithTag(int tag) const
{
    // The first live switch with the tag wins; deleted switches are skipped.
    for (const auto &s : m_switches)
        if (s && s->property("tag").toInt() == tag)
            return s;
    return nullptr;
}

QString SettingViewController::keyForTag(int tag)
{
    switch (tag) {
    case 1:
        return QStringLiteral("ONESWitch");
    case 2:
        return QStringLiteral("TWOSwitch");
    case 3:
        return QStringLiteral("THREESwitch");
    default:
        // Unknown tags give a null key, which switchClick treats as nothing to do.
        return QString();
    }
}

void SettingViewController::switchClick(QCheckBox *sender)
{
    const int tag = sender->property("tag").toInt();
    const QString key = keyForTag(tag);
    if (key.isNull())
        return;
    // Stored as the string "1" or "0"; integerForKey reads it back as 1 or 0.
    const QString value = sender->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (tag == 3) {
        // The back end holds the member's invisibility: the key follows only
        // its confirmation, and the switch waits for the answer.
        sender->setEnabled(false);
        requestInvisibleDataWithInvisible(value);
        return;
    }
    Preferences &prefs = Preferences::standardUserDefaults();
    prefs.setObject(value, key);
    // Checked after the write, so the store already holds the new value when saving fails.
    if (PreferenceSaving::kept())
        return;
    // Not on disk: the next launch would show the choice the disk holds, so
    // the switch and the store show it now, and the member hears why.
    const QString why = PreferenceSaving::notKept(PreferenceSaving::settingNotKept());
    prefs.setObject(prefs.objectOnDisk(key), key);
    sender->setChecked(prefs.integerForKey(key) == 1);
    showHUDWithString(why);
}

void SettingViewController::requestInvisibleDataWithInvisible(const QString &invisible)
{
    BVNetwokAPI::changeInvisibleWithMemberId(CurrentMember::id(), invisible,
                                             reply(&SettingViewController::requestInvisibleDone, invisible),
                                             onFailure(&SettingViewController::requestInvisibleFailed), true);
}

void SettingViewController::requestInvisibleDone(const QVariant &answer, const QString &invisible)
{
    const Envelope envelope(answer);
    if (!envelope.ok()) {
        restoreInvisibleSwitch(envelope.msgOr(NetworkError::text()));
        return;
    }
    Preferences &prefs = Preferences::standardUserDefaults();
    // The answer confirmed the change, so the store takes the sent value before the switch is
    // redrawn from it.
    prefs.setObject(invisible, keyForTag(3));
    restoreInvisibleSwitch(QString());
    // The back end holds the choice, so the switch shows it; only this
    // device's copy of it was not kept.
    if (!PreferenceSaving::kept())
        showHUDWithString(PreferenceSaving::notKept(PreferenceSaving::settingNotKept()));
    else if (!envelope.msg().trimmed().isEmpty())
        showHUDWithString(envelope.msg());
}

void SettingViewController::requestInvisibleFailed(const NetworkError &)
{
    restoreInvisibleSwitch(NetworkError::text());
}

void SettingViewController::restoreInvisibleSwitch(const QString &why)
{
    QCheckBox *s = switchWithTag(3);
    if (s) {
        // The switch is redrawn from the stored key, unchanged after a refusal or failure and
        // updated after success, and is enabled again.
        s->setChecked(Preferences::standardUserDefaults().integerForKey(keyForTag(3)) == 1);
        s->setEnabled(true);
    }
    // A null reason means no message.
    if (!why.isNull())
        showHUDWithString(why);
}

void SettingViewController::buttonclick()
{
    if (NavigationController *nav = navigationController())
        nav->pushViewController(new IndefyPassWordViewController, true);
}

void SettingViewController::switchBut()
{
    // Only writes a log line.
    Log::line(lcAccount(), QStringLiteral("switchBut"));
}
