#pragma once

#include "GiftsViewDelegate.h"
#include "PresentObj.h"

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

// The overlay in which a member picks one of the catalog's gifts for another
// member. It only picks and asks: the delegate confirms, sends the gift and
// removes the picker.
class GiftsView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kPanelHeight = 325;

    // frame: the whole screen, in window coordinates.
    explicit GiftsView(const QRect &frame, QWidget *parent = nullptr);

    QList<PresentObj> dataArray() const { return m_dataArray; }
    QList<QPushButton *> giftButtons() const { return m_buttons; }
    QPushButton *selectBtn() const { return m_selectBtn; }
    int selectIndex() const { return m_selectIndex; }

    GiftsViewDelegate *mydelegate() const;
    // Not owned. A delegate that is also a QObject is dropped once destroyed.
    void setMydelegate(GiftsViewDelegate *delegate);

    QString userName() const { return m_userName; }
    void setUserName(const QString &value) { m_userName = value; }
    QString userId() const { return m_userId; }
    void setUserId(const QString &value) { m_userId = value; }
    QString memberid() const { return m_memberid; }
    void setMemberid(const QString &value) { m_memberid = value; }
    QString showID() const { return m_showID; }
    void setShowID(const QString &value) { m_showID = value; }

    // Picker index to type code text: 0 gives "15", 15 gives "0".
    static QString giftType(int index);

    void giftsClick(int index);
    void giftBtnClick();
    void cancelBtnClick();
    // Takes the picker off the screen for good.
    void removeFromSuperview();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildPanel();
    QPushButton *makeGiftButton(int index, QWidget *panel);
    void clearPick();
    void updateMark(int index);

    QList<PresentObj> m_dataArray;
    QList<QPushButton *> m_buttons;
    QList<QLabel *> m_marks;
    QPixmap m_normalMark;
    QPixmap m_selectMark;
    QPushButton *m_selectBtn = nullptr;
    int m_selectIndex = 0;
    // selectIndex is 0 both before any pick and after picking the first gift;
    // only a real pick may be offered for giving.
    bool m_picked = false;

    GiftsViewDelegate *m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    bool m_delegateIsObject = false;

    QString m_userName;
    QString m_userId;
    QString m_memberid;
    QString m_showID;
};
