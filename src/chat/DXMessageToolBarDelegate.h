#pragma once

#include <QString>

class DXRecordView;
class XHMessageTextView;

// What the input toolbar tells the chat screen. Every operation but the
// height change is optional.
class DXMessageToolBarDelegate
{
public:
    virtual ~DXMessageToolBarDelegate() = default;
    virtual void didChangeFrameToHeight(double toHeight) = 0;
    virtual void didStyleChangeToRecord(bool changedToRecord) { Q_UNUSED(changedToRecord) }
    virtual void inputTextViewWillBeginEditing(XHMessageTextView *inputTextView) { Q_UNUSED(inputTextView) }
    virtual void inputTextViewDidBeginEditing(XHMessageTextView *inputTextView) { Q_UNUSED(inputTextView) }
    // A text to send, as typed (faces not yet codes). Answers whether the
    // delegate takes texts at all: only then is the input emptied.
    virtual bool didSendText(const QString &text)
    {
        Q_UNUSED(text)
        return false;
    }
    virtual void didStartRecordingVoiceAction(DXRecordView *recordView) { Q_UNUSED(recordView) }
    virtual void didCancelRecordingVoiceAction(DXRecordView *recordView) { Q_UNUSED(recordView) }
    virtual void didFinishRecoingVoiceAction(DXRecordView *recordView) { Q_UNUSED(recordView) }
    virtual void didDragOutsideAction(DXRecordView *recordView) { Q_UNUSED(recordView) }
    virtual void didDragInsideAction(DXRecordView *recordView) { Q_UNUSED(recordView) }
};
