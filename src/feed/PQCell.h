#pragma once

#include "GiftView.h"
#include "PQCellDelgate.h"
#include "PQDetailModel.h"
#include "PQHeadDelegate.h"
#include "PQHeadView.h"
#include "PQModel.h"
#include "ReplyView.h"
#include "app/WeakDelegate.h"
#include "platform/IndexPath.h"
#include "platform/TableViewCell.h"

#include <QPointer>
#include <QVariant>

class TableView;

// A row of the post detail, rebuilt for its section on every fill: the post's
// head (0), its received gifts (1), the hearts row (2) or one reply (3).
class PQCell : public TableViewCell, public PQHeadDelegate
{
    Q_OBJECT
public:
    explicit PQCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    // A free cell of the table, or a new one.
    static PQCell *registCell(TableView *tableView);
    void setPQCellContents(const PQModel &pqModel, const PQDetailModel &detailModel,
                           const IndexPath &indexPath);
    void addHeadView(const PQModel &pqModel, const PQDetailModel &detailModel);
    void addGiftView(const PQDetailModel &detailModel);
    void addSomeBodyGiftsView(const PQDetailModel &detailModel);
    void addReplyView(const ReplayModel &reply, const PQDetailModel &detailModel, const IndexPath &indexPath);
    // True when the id is the logged-in member's, both read as whole numbers.
    static bool userSelf(const QVariant &memberId);

    void selectHeadImage() override;

    PQHeadView *headView() const { return m_headView; }
    GiftView *giftView() const { return m_giftView; }
    ReplyView *replyView() const { return m_replyView; }
    PQCellDelgate *delegate() const { return m_delegate.get(); }
    void setDelegate(PQCellDelgate *delegate) { m_delegate = delegate; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_content = nullptr;
    QPointer<PQHeadView> m_headView;
    QPointer<GiftView> m_giftView;
    QPointer<ReplyView> m_replyView;
    WeakDelegate<PQCellDelgate> m_delegate;
};
