#pragma once

#include <QWidget>

// What hearts are and how they work, as the personal centre explains them.
class ExplianViews : public QWidget
{
    Q_OBJECT
public:
    explicit ExplianViews(const QRect &frame, QWidget *parent = nullptr);
};
