#pragma once

#include "PQModel.h"

#include <QList>
#include <QWidget>

class MyPQBottomItem;

// The four counts under a member's post: replies, gifts, hearts and bricks.
class MyPQBottomView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 31;

    explicit MyPQBottomView(const QRect &frame, QWidget *parent = nullptr);
    void setBottomViewContents(const PQModel &model);
    QList<MyPQBottomItem *> items() const { return m_items; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<MyPQBottomItem *> m_items;
};
