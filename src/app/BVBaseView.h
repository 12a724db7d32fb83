#pragma once

#include <QWidget>

// A plain base view; nothing is built on it yet.
class BVBaseView : public QWidget
{
    Q_OBJECT
public:
    explicit BVBaseView(const QRect &frame = QRect(), QWidget *parent = nullptr);
};
