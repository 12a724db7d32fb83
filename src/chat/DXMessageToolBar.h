#pragma once

#include "DXFaceDelegate.h"
#include "DXMessageToolBarDelegate.h"
#include "app/WeakDelegate.h"

#include <QPointer>
#include <QWidget>

class DXChatBarMoreView;
class DXFaceView;
class DXRecordView;
class StateButton;
class StretchableImageView;
class XHMessageTextView;

// The bar at the foot of the chat: voice/keyboard switch, the input (or in
// voice mode the hold-to-talk button), the face and the more buttons, and
// below them one bottom view at a time (keyboard, face keyboard or more
// panel). The bar keeps its bottom edge and grows upwards, with the bottom
// view and with the text (the input up to 200 points), and tells its delegate
// every new height.
class DXMessageToolBar : public QWidget, public DXFaceDelegate
{
    Q_OBJECT
public:
    static constexpr int kDefaultHeight = 46;
    static int defaultHeight() { return kDefaultHeight; }

    explicit DXMessageToolBar(const QRect &frame, QWidget *parent = nullptr);
    ~DXMessageToolBar() override;

    // The frame, never less than 46 high.
    void setFrame(const QRect &frame);

    void setDelegate(DXMessageToolBarDelegate *delegate) { m_delegate = delegate; }
    DXMessageToolBarDelegate *delegate() const { return m_delegate.get(); }

    // Bottom views given before the bar is placed are used instead of its own.
    void setMoreView(DXChatBarMoreView *moreView);
    DXChatBarMoreView *moreView() const;
    DXFaceView *faceView() const;
    DXRecordView *recordView() const;

    QWidget *toolbarView() const { return m_toolbarView; }
    StateButton *styleChangeButton() const { return m_styleChangeButton; }
    StateButton *faceButton() const { return m_faceButton; }
    StateButton *moreButton() const { return m_moreButton; }
    XHMessageTextView *inputTextView() const { return m_inputTextView; }
    StateButton *recordButton() const { return m_recordButton; }
    QWidget *activityButtomView() const { return m_activityButtomView; }
    bool isShowButtomView() const { return m_isShowButtomView; }

    double maxTextInputViewHeight() const { return m_maxTextInputViewHeight; }
    void setMaxTextInputViewHeight(double height);
    double previousTextViewContentHeight() const { return m_previousTextViewContentHeight; }

    // Ends editing, unselects the face and more buttons and drops the bottom view.
    bool endEditing(bool force);
    // Ends a hold-to-talk touch without telling the delegate (a call came in).
    void cancelTouchRecord();

    // Layout steps.
    void willShowBottomView(QWidget *bottomView);
    void willShowBottomHeight(double bottomHeight);
    void willShowKeyboardFromFrame(const QRect &beginFrame, const QRect &toFrame);
    void willShowInputTextViewToHeight(double toHeight);
    double getTextViewContentH(XHMessageTextView *textView) const;

    // Controls.
    void buttonAction(StateButton *button);
    void recordButtonTouchDown();
    void recordButtonTouchUpOutside();
    void recordButtonTouchUpInside();
    void recordDragOutside();
    void recordDragInside();

    // The face keyboard.
    void selectedFacialView(const QString &face, bool isDelete) override;
    void sendFace() override;

    // The input's return key.
    void returnKeyPressed();

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupSubviews();
    void layoutStrip();
    void textViewShouldBeginEditing();
    void textViewDidChange();
    void keyboardWillChangeFrame(const QVariant &info);
    void showRecordButton(bool show);

    WeakDelegate<DXMessageToolBarDelegate> m_delegate;
    StretchableImageView *m_backgroundImageView;
    QWidget *m_toolbarView;
    QWidget *m_toolbarBackgroundImageView;
    StateButton *m_styleChangeButton = nullptr;
    StateButton *m_moreButton = nullptr;
    StateButton *m_faceButton = nullptr;
    XHMessageTextView *m_inputTextView = nullptr;
    StateButton *m_recordButton = nullptr;
    QPointer<DXChatBarMoreView> m_moreView;
    QPointer<DXFaceView> m_faceView;
    QPointer<DXRecordView> m_recordView;
    QPointer<QWidget> m_activityButtomView;
    bool m_isShowButtomView = false;
    bool m_setUp = false;
    bool m_recordInside = false;
    double m_maxTextInputViewHeight = 200;
    double m_previousTextViewContentHeight = 36;
};
