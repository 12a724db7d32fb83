#pragma once

#include "PQDetailModel.h"
#include "PQHeadDelegate.h"
#include "PQHeadViewDelegate.h"
#include "PQModel.h"
#include "app/WeakDelegate.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class HeartBtn;
class ImageView;
class QLabel;
class QPushButton;

// The first row of a post: the author's avatar, nickname, gender and the
// post's date, text and pictures; on another member's post also the heart and
// brick counters with "赠送爱心" and "给TA板砖". A tapped picture opens the
// full-window pager over all of the post's pictures.
class PQHeadView : public QWidget
{
    Q_OBJECT
public:
    explicit PQHeadView(const QRect &frame = QRect(), QWidget *parent = nullptr);

    void setHeadViewContents(const PQModel &pqModel, const PQDetailModel &detailModel);
    void addHeadImageView();
    void addNickNameLabel();
    void addSexIcon();
    void addDateLabel();
    void addContentsLabel();
    void addImages();
    // The counter row, for another member's post.
    void addLoveAndThead();
    // Lays the counter row out from the count labels' current texts.
    void resetSubviewsFrame();
    static QString transforMillisecondToDateWith(qint64 milliseconds);

    void headImageClick();
    void giveButtonClick();
    void giveThredClick();
    void imagesClick(int tag);
    // Opens the pager on the pictures at the given page; returns it.
    QWidget *setImageBrower(const QStringList &pictures, int tag);
    void tapClick();

    PQModel pqModel() const { return m_pqModel; }
    PQDetailModel detailModel() const { return m_detailModel; }
    ImageView *iocnView() const { return m_iocnView; }
    QLabel *nickLabel() const { return m_nickLabel; }
    ImageView *logo() const { return m_logo; }
    QLabel *dateLabel() const { return m_dateLabel; }
    QLabel *contentLabel() const { return m_contentLabel; }
    ImageView *pqImgeView() const { return m_pqImgeView; }
    QList<ImageView *> pictureViews() const { return m_pictureViews; }
    HeartBtn *heartBtn() const { return m_heartBtn; }
    HeartBtn *treadBtn() const { return m_treadBtn; }
    QLabel *loveCountLabel() const { return m_loveCountLabel; }
    QLabel *thredCountLabel() const { return m_thredCountLabel; }
    QPushButton *giveLoveBtn() const { return m_giveLoveBtn; }
    QPushButton *giveTheadBtn() const { return m_giveTheadBtn; }
    QWidget *pager() const { return m_pager; }

    PQHeadViewDelegate *mydelegate() const { return m_mydelegate.get(); }
    void setMydelegate(PQHeadViewDelegate *delegate) { m_mydelegate = delegate; }
    PQHeadDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(PQHeadDelegate *delegate) { m_delegate = delegate; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPushButton *makeGiveButton(const QString &title, const QString &background, const QString &name);

    PQModel m_pqModel;
    PQDetailModel m_detailModel;
    ImageView *m_iocnView = nullptr;
    QLabel *m_nickLabel = nullptr;
    ImageView *m_logo = nullptr;
    QLabel *m_dateLabel = nullptr;
    QLabel *m_contentLabel = nullptr;
    ImageView *m_pqImgeView = nullptr;
    QList<ImageView *> m_pictureViews;
    HeartBtn *m_heartBtn = nullptr;
    HeartBtn *m_treadBtn = nullptr;
    QLabel *m_loveCountLabel = nullptr;
    QLabel *m_thredCountLabel = nullptr;
    QPushButton *m_giveLoveBtn = nullptr;
    QPushButton *m_giveTheadBtn = nullptr;
    QPointer<QWidget> m_pager;
    qreal m_height = 0;
    WeakDelegate<PQHeadViewDelegate> m_mydelegate;
    WeakDelegate<PQHeadDelegate> m_delegate;
};
