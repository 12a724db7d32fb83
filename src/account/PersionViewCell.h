#pragma once

#include "LastPQModel.h"
#include "LastPQView.h"
#include "MiddleInfoView.h"
#include "MyGiftView.h"
#include "PersionGiftModel.h"
#include "PersionalDetailInfo.h"
#include "PersionalTopView.h"
#include "platform/IndexPath.h"
#include "platform/TableViewCell.h"

#include <QList>
#include <QPointer>
#include <QStringList>

class TableView;

// The one cell of the feed's profile page: it empties itself and builds the
// panel of its row on every fill.
class PersionViewCell : public TableViewCell
{
    Q_OBJECT
public:
    explicit PersionViewCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    static PersionViewCell *registCell(TableView *tableView);
    void setContents(const QList<PersionGiftModel> &giftList, const PersionalDetailInfo &info,
                     const LastPQModel &lastPQ, const IndexPath &indexPath);

    void addTopView(const PersionalDetailInfo &info);
    void addLastPQView(const LastPQModel &lastPQ, const PersionalDetailInfo &info);
    void addMyLabelView(const PersionalDetailInfo &info);
    void addMiddleView(const PersionalDetailInfo &info);
    void addGiftView(const QList<PersionGiftModel> &giftList, const PersionalDetailInfo &info);
    // "我" on the own record, else "她" or "他" by gender.
    static QString getPQTitle(const PersionalDetailInfo &info);
    static QStringList getDataInfoArray(const PersionalDetailInfo &info);
    // "yyyy-MM-dd" of a millisecond text; "" for an empty one.
    static QString getBirthDay(const QString &milliseconds);
    static const QStringList &detailTitles();

    // Where the panels go; emptied on every fill.
    QWidget *contentView() const { return m_contentView; }
    PersionalTopView *topView() const { return m_topView; }
    MiddleInfoView *middleView() const { return m_middleView; }
    LastPQView *lastView() const { return m_lastView; }
    MyGiftView *giftView() const { return m_giftView; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_contentView = nullptr;
    QPointer<PersionalTopView> m_topView;
    QPointer<MiddleInfoView> m_middleView;
    QPointer<LastPQView> m_lastView;
    QPointer<MyGiftView> m_giftView;
};
