#pragma once

#include "MyGiftViewDelete.h"
#include "PersionGiftModel.h"
#include "app/BVBaseCustomView.h"

#include <QList>
#include <QPixmap>

class QLabel;
class QPushButton;

// The gifts the member has received, four to a line, with a send button on
// other members' pages.
class MyGiftView : public BVBaseCustomView
{
    Q_OBJECT
public:
    explicit MyGiftView(const QRect &frame = QRect(), QWidget *parent = nullptr);

    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }
    MyGiftViewDelete *mydelegate() const { return m_mydelegate; }
    void setMydelegate(MyGiftViewDelete *delegate) { m_mydelegate = delegate; }

    void setGiftList(const QList<PersionGiftModel> &list);
    void addSendGiftBtn();
    // The icon of the model's gift type; it also notes the icon name in the
    // model. A type the catalog does not know gives a null picture.
    static QPixmap giftIcon(PersionGiftModel &model);
    static int getGiftViewBottom(int count);
    void buttonClick();

    QLabel *titleLabel() const { return m_titleLabel; }
    QPushButton *sendBtn() const { return m_sendBtn; }
    QList<PersionGiftModel> giftList() const { return m_giftList; }

private:
    QString m_title;
    QLabel *m_titleLabel = nullptr;
    QPushButton *m_sendBtn = nullptr;
    MyGiftViewDelete *m_mydelegate = nullptr;
    QList<PersionGiftModel> m_giftList;
};
