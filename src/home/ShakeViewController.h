#pragma once

#include "app/BVBaseViewController.h"
#include "platform/ImageView.h"

#include <QLabel>
#include <QPointer>
#include <QVariantMap>

// The shake game of a merchant activity: the turn is played with the back end
// as the screen opens; a shake of the phone then swings the phone picture and
// shows the outcome already received, the prize or "谢谢参与！".
class ShakeViewController : public BVBaseViewController
{
    Q_OBJECT
public:
    static constexpr int kSwingMs = 200;
    static constexpr int kSwingRepeats = 2;

    explicit ShakeViewController(QObject *parent = nullptr);

    QString gameId() const { return m_gameId; }
    void setGameId(const QString &id) { m_gameId = id; }
    // The last accepted turn's "data" as the back end sent it; empty until then.
    QVariantMap dic() const { return m_dic; }
    void setDic(const QVariantMap &dic) { m_dic = dic; }
    // A turn the opener has already played: the screen shows it and plays no other.
    void setPlayedTurn(const QVariantMap &turn)
    {
        m_dic = turn;
        m_turnPlayed = true;
    }

    ImageView *backIV() const { return m_backIV; }
    QLabel *hideLa() const { return m_hideLa; }
    QLabel *lable() const { return m_lable; }
    QWidget *againIV() const { return m_againIV; }
    // The phone picture's current swing angle in degrees (0 at rest).
    double swingAngle() const { return m_angle; }
    // Whether the turn's request has ended, answered or failed.
    bool answered() const { return m_answered; }

    void viewDidLoad() override;
    void motionBegan(int motion) override;
    void motionEnded(int motion) override;

    void addAnimations();
    void againClick();

private:
    void requestGameWithMember(const QString &memberId, const QString &activityId);
    void gameDone(const QVariant &answer);
    void gameFailed();
    void swing();
    void swingHalf(int half);

    QString m_gameId;
    QVariantMap m_dic;
    bool m_answered = false;
    bool m_turnPlayed = false;
    double m_angle = 0;
    QPointer<ImageView> m_backIV;
    QPointer<QLabel> m_hideLa;
    QPointer<QLabel> m_lable;
    QPointer<QWidget> m_againIV;
    QPointer<QObject> m_swing;
};
