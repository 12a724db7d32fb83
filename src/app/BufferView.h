#pragma once

#include <QWidget>

// The splash overlay that covers the window at every launch. Logged out it
// carries the login and register buttons and stays until one is tapped.
class BufferView : public QWidget
{
    Q_OBJECT
public:
    explicit BufferView(const QRect &frame, QWidget *parent = nullptr);

    void loginClick();
    void RegisterClick();
    // Fades out in 0.3 s and leaves the window (the logged-in launch calls it too).
    void fadeAway();

private:
    bool m_leaving = false;
};
