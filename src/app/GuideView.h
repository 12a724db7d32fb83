#pragma once

#include <QScrollArea>

// A five-page guide scrolled page by page. Nothing in this version shows it.
class GuideView : public QScrollArea
{
    Q_OBJECT
public:
    explicit GuideView(const QRect &frame, QWidget *parent = nullptr);

    void stepClick();
    void beginClick();

private:
    void fadeAway();
    bool m_leaving = false;
};
