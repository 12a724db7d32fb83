#pragma once

#include "STScratchView.h"
#include "app/BVBaseViewController.h"
#include "platform/ImageView.h"

#include <QLabel>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>

// The scratch-card game of a merchant activity: the turn is played with the
// back end as the screen opens and its outcome written on the card under a
// cover that the member rubs away.
class GuaGualeViewController : public BVBaseViewController, public STScratchViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kBrush = 30;

    explicit GuaGualeViewController(QObject *parent = nullptr);

    QString gameId() const { return m_gameId; }
    void setGameId(const QString &id) { m_gameId = id; }
    bool isFull() const { return m_isFull; }
    void setIsFull(bool full) { m_isFull = full; }
    QVariantMap dic() const { return m_dic; }
    void setDic(const QVariantMap &dic) { m_dic = dic; }
    // A turn the opener has already played: the card shows it and no other is played.
    void setPlayedTurn(const QVariantMap &turn)
    {
        m_dic = turn;
        m_turnPlayed = true;
    }
    QVariantList gameArray() const { return m_gameArray; }
    void setGameArray(const QVariantList &list) { m_gameArray = list; }

    ImageView *backIV() const { return m_backIV; }
    QLabel *textLa() const { return m_textLa; }
    STScratchView *scratchView() const { return m_scratchView; }
    // How many scratching touches have ended (the screen does nothing else with them).
    int changes() const { return m_changes; }

    void viewDidLoad() override;
    void change() override;
    void againClick();

private:
    void requestGameWithMember(const QString &memberId, const QString &activityId);
    void gameDone(const QVariant &answer);
    void writeOutcome();

    QString m_gameId;
    bool m_isFull = false;
    QVariantMap m_dic;
    QVariantList m_gameArray;
    int m_changes = 0;
    bool m_turnPlayed = false;
    QPointer<ImageView> m_backIV;
    QPointer<QLabel> m_textLa;
    QPointer<STScratchView> m_scratchView;
};
