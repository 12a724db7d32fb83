#pragma once

#include "DXChatBarMoreViewDelegate.h"
#include "app/WeakDelegate.h"

#include <QWidget>

class StateButton;

// The panel the toolbar slides up under its bar for the more button: the
// photo album and the camera. Type 0 (a chat with one member) makes it 150
// high, type 1 (a group) 80; another type keeps the height given.
class DXChatBarMoreView : public QWidget
{
    Q_OBJECT
public:
    DXChatBarMoreView(const QRect &frame, int typw, QWidget *parent = nullptr);

    void setDelegate(DXChatBarMoreViewDelegate *delegate) { m_delegate = delegate; }
    DXChatBarMoreViewDelegate *delegate() const { return m_delegate.get(); }

    void photoAction();
    void takePicAction();

    StateButton *photoButton() const { return m_photoButton; }
    StateButton *takePicButton() const { return m_takePicButton; }
    // Not offered in this version: never made.
    StateButton *locationButton() const { return nullptr; }
    StateButton *videoButton() const { return nullptr; }
    StateButton *audioCallButton() const { return nullptr; }

private:
    void setupSubviewsForType(int type);

    WeakDelegate<DXChatBarMoreViewDelegate> m_delegate;
    StateButton *m_photoButton = nullptr;
    StateButton *m_takePicButton = nullptr;
};
