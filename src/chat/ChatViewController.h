#pragma once

#include "ChatRow.h"
#include "DXChatBarMoreViewDelegate.h"
#include "DXMessageToolBarDelegate.h"
#include "LocationViewDelegate.h"
#include "Router.h"
#include "app/BVBaseViewController.h"
#include "kits/MessagingKit.h"
#include "platform/IndexPath.h"
#include "platform/TableView.h"

#include <QDateTime>
#include <QPointer>
#include <QUrl>
#include <optional>

class DXMessageToolBar;
class IMChatViewCell;
class ImagePicker;
class MessageReadManager;

// The conversation with one partner (or a group): the message list with time
// separators above the input toolbar. The screen sends what the member
// writes, picks or records, follows the messaging client's events and the taps
// on bubbles, and leaves no empty conversation behind.
//
// The list's work (loading, separators, records, finding a row to replace)
// runs as queued main-thread work in the order asked, so the rows are never
// read while they change; work still queued when the screen goes does nothing.
class ChatViewController : public BVBaseViewController,
                           public TableViewDataSource,
                           public TableViewDelegate,
                           public DXMessageToolBarDelegate,
                           public DXChatBarMoreViewDelegate,
                           public LocationViewDelegate,
                           public MessagingKit::Listener,
                           public RouterEventHandler
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 20;
    static constexpr int kSeparatorHeight = 40;

    // Opens the messaging client's conversation with the partner (made when
    // there is none yet) and marks it read.
    ChatViewController(const QString &chatter, bool isGroup, QObject *parent = nullptr);
    ~ChatViewController() override;

    QString chatter() const { return m_chatter; }
    bool isGroup() const { return m_isChatGroup; }
    bool isChatGroup() const { return m_isChatGroup; }
    QString headImageUrl() const { return m_headImageUrl; }
    void setHeadImageUrl(const QString &url) { m_headImageUrl = url; }

    QList<ChatRow> dataSource() const { return m_dataSource; }
    QList<ChatMessage> messages() const { return m_messages; }
    QDateTime chatTagDate() const { return m_chatTagDate; }
    TableView *tableView() const { return m_tableView; }
    DXMessageToolBar *chatToolBar() const;
    ImagePicker *imagePicker();
    MessageReadManager *messageReadManager() const { return m_messageReadManager; }
    ChatConversation conversation() const;
    bool isScrollToBottom() const { return m_isScrollToBottom; }
    bool isPlayingAudio() const { return m_isPlayingAudio; }
    std::optional<int> longPressRow() const { return m_longPressRow; }

    // Life cycle
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void leftNavItemClick() override;
    void back();

    // The message list
    void loadMoreMessages();
    QList<ChatRow> formatMessages(const QList<ChatMessage> &messages);
    QList<ChatRow> formatMessage(const ChatMessage &message);
    void addMessage(const ChatMessage &message);
    void reloadTableViewDataWithMessage(const ChatMessage &message);
    void scrollViewToBottom(bool animated);
    // A long press at a point of the list (in the table's coordinates).
    void handleLongPress(const QPoint &point);
    void showMenuViewController(QWidget *bubble, int row, int messageType);
    void copyMenuAction();
    void deleteMenuAction();

    // Sending
    void sendTextMessage(const QString &text);
    void sendImageMessage(const QImage &image);
    void sendAudioMessage(const ChatMessage::Body &voice);
    void sendVideoMessage(const ChatMessage::Body &video);
    void sendLocationLatitude(double latitude, double longitude, const QString &address) override;
    void resendMessageOfCell(IMChatViewCell *cell);
    // A movie from the picker, the member's own file, which is only read: a
    // private copy in the app's cache is converted to MPEG-4 off the main
    // thread, within a time limit, sent and removed; only a converted file is sent.
    void sendMovieAtPath(const QString &path);

    // Voice
    bool canRecord();
    void stopAudioPlaying();

    // Bubble actions
    void chatTextCellUrlPressed(const QUrl &url);
    void chatImageCellBubblePressed(const MessageModelPtr &model);
    void chatVideoCellPressed(const MessageModelPtr &model);
    void chatLocationCellBubblePressed(const MessageModelPtr &model);
    void chatAudioCellBubblePressed(const MessageModelPtr &model);
    void playVideoWithVideoPath(const QString &path);
    void routerEventWithName(const QString &eventName, const QVariantMap &userInfo) override;

    // Toolbar
    void didChangeFrameToHeight(double toHeight) override;
    void inputTextViewWillBeginEditing(XHMessageTextView *inputTextView) override;
    bool didSendText(const QString &text) override;
    void didStartRecordingVoiceAction(DXRecordView *recordView) override;
    void didCancelRecordingVoiceAction(DXRecordView *recordView) override;
    void didFinishRecoingVoiceAction(DXRecordView *recordView) override;

    // More panel
    void moreViewTakePicAction(DXChatBarMoreView *moreView) override;
    void moreViewPhotoAction(DXChatBarMoreView *moreView) override;
    void moreViewLocationAction(DXChatBarMoreView *moreView) override;
    void moreViewVideoAction(DXChatBarMoreView *moreView) override;
    void moreViewAudioCallAction(DXChatBarMoreView *moreView) override;

    // The list's rows
    int tableViewNumberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *tableViewCellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

    // Messaging client
    void messageSent(const ChatMessage &message, const QString &error) override;
    void messageReceived(const ChatMessage &message) override;
    void commandMessageReceived(const ChatMessage &message) override;
    void attachmentChanged(const ChatMessage &message, const QString &error) override;
    void attachmentProgress(const ChatMessage &message, double progress) override;
    void removedFromGroup(const QString &groupId) override;
    void recordingInterrupted() override;
    void proximityChanged(bool near) override;
    // What the client could not keep or read: the member hears it here, the
    // history comes in once it can be read.
    bool storeNotice(const MessagingKit::StoreNotice &notice) override;

private:
    // Queued list work, in order; dropped once the screen is gone.
    void enqueue(std::function<void()> work);
    // The last `count` messages as the whole window, built afresh.
    void reloadWindow(int count);
    // The page before the oldest row, put above it; false when the rows and
    // the client's history do not line up and the window must be built again.
    bool olderMessagesOnTop();
    void putOnTop(const QList<ChatMessage> &older);
    int heightOfRow(const ChatRow &row) const;
    void layoutForToolbarHeight(double toolbarHeight);
    int viewHeight() const;
    void presentImagePicker(int sourceType, int mediaTypes);
    void thumbnailFetched(const ChatMessage &message, const QString &error);
    void attachmentFetched(const ChatMessage &message, const QString &error, const QString &fallbackPath);
    void videoFetched(const ChatMessage &message, const QString &error, const QString &fallbackPath);
    void recordingFinished(const ChatMessage::Body &voice, const ChatError &error);
    void voicePlaybackEnded(const MessageModelPtr &model, const QString &error);
    void movieConverted(const QString &converted);

    QString m_chatter;
    bool m_isChatGroup = false;
    QString m_headImageUrl;
    QList<ChatRow> m_dataSource;
    QList<ChatMessage> m_messages;
    QDateTime m_chatTagDate;
    std::optional<int> m_longPressRow;
    bool m_isScrollToBottom = true;
    bool m_isPlayingAudio = false;

    QPointer<TableView> m_tableView;
    QPointer<DXMessageToolBar> m_chatToolBar;
    QPointer<ImagePicker> m_imagePicker;
    MessageReadManager *m_messageReadManager;
};
