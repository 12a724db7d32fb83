#pragma once

class DXChatBarMoreView;

// What the more panel's keys ask of the chat screen.
class DXChatBarMoreViewDelegate
{
public:
    virtual ~DXChatBarMoreViewDelegate() = default;
    virtual void moreViewTakePicAction(DXChatBarMoreView *moreView) = 0;
    virtual void moreViewPhotoAction(DXChatBarMoreView *moreView) = 0;
    virtual void moreViewLocationAction(DXChatBarMoreView *moreView) = 0;
    virtual void moreViewVideoAction(DXChatBarMoreView *moreView) = 0;
    virtual void moreViewAudioCallAction(DXChatBarMoreView *moreView) = 0;
};
