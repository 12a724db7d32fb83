#pragma once

#include <QWidget>

// What the hearts are for, as a small grey panel the personal centre toggles.
class ExplianViews : public QWidget
{
    Q_OBJECT
public:
    explicit ExplianViews(const QRect &frame, QWidget *parent = nullptr);
};
