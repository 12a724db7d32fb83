#pragma once

#include "PQModel.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class ImageView;
class QLabel;

// The upper part of a member's post in their list: avatar, nickname, time,
// three lines of text and every picture, three to a line.
class MyPQTopView : public QWidget
{
    Q_OBJECT
public:
    explicit MyPQTopView(QWidget *parent = nullptr);

    void setHeadViewContents(const PQModel &model);
    // The full-window pager over the pictures, opened at a page. Nothing in the
    // list opens it: a tap on a picture selects the row.
    QWidget *setImageBrower(const QStringList &pictures, int tag);
    void headImageClick();
    void imagesClick(int tag);
    void tapClick();

    PQModel pqModel() const { return m_pqModel; }
    ImageView *iocnView() const { return m_iocnView; }
    QLabel *nickLabel() const { return m_nickLabel; }
    QLabel *dateLabel() const { return m_dateLabel; }
    QLabel *contentLabel() const { return m_contentLabel; }
    ImageView *pqImgeView() const { return m_pqImgeView; }
    QList<ImageView *> pictureViews() const { return m_pictureViews; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PQModel m_pqModel;
    ImageView *m_iocnView = nullptr;
    QLabel *m_nickLabel = nullptr;
    QLabel *m_dateLabel = nullptr;
    QLabel *m_contentLabel = nullptr;
    ImageView *m_pqImgeView = nullptr;
    QList<ImageView *> m_pictureViews;
    QPointer<QWidget> m_pager;
};
