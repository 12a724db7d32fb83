#pragma once

#include "app/BVBaseViewController.h"

#include <QList>
#include <QPointer>

class QAbstractButton;
class QCheckBox;
class QPushButton;

// Sound and vibration for new chat messages and the invisibility mode, each a
// switch whose value lives in the preferences ("1" on, "0" off); the
// invisibility also goes to the back end. The password change is one row away.
class SettingViewController : public BVBaseViewController
{
    Q_OBJECT
public:
    explicit SettingViewController(QObject *parent = nullptr);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // All three switches report here; the tag (1 to 3) tells them apart.
    void switchClick(QCheckBox *sender);
    void requestInvisibleDataWithInvisible(const QString &invisible);
    void buttonclick();
    void switchBut();

    void requestInvisibleDone(const QVariant &answer, const QString &invisible);
    void requestInvisibleFailed(const NetworkError &error);

    // The switch of that tag (1 sound, 2 vibration, 3 invisibility).
    QCheckBox *switchWithTag(int tag) const;
    static QString keyForTag(int tag);

private:
    // The invisibility switch back on the stored value and touchable again;
    // a non-null reason is toasted.
    void restoreInvisibleSwitch(const QString &why);
    QWidget *group(const QRect &frame, const QString &name);
    QCheckBox *addSwitch(QWidget *group, int y, int tag, const QString &name, const QString &accessibleName);

    QList<QPointer<QCheckBox>> m_switches;
};
