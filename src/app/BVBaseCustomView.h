#pragma once

#include <QWidget>

// Base of the white panels of the member profile pages: a faint grey line on top.
class BVBaseCustomView : public QWidget
{
    Q_OBJECT
public:
    explicit BVBaseCustomView(const QRect &frame, QWidget *parent = nullptr);

    QWidget *addTopLine();
    // Call once the panel has its final frame: the line sits on its bottom edge.
    QWidget *addBottomLine();

protected:
    void paintEvent(QPaintEvent *event) override;
};
