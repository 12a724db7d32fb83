/*
 * Runs one conversation screen: a table of ChatRow entries, which are time separators and
 * messages, above a message tool bar, all fed by the messaging client. History shows as a window
 * of the newest messages that grows by a page when pulled down. The page is either put on top
 * through olderMessagesOnTop and putOnTop, or the whole window is built again in reloadWindow.
 * Sent and received messages are appended through addMessage, and status or attachment changes
 * replace single rows, mostly as work queued on the main queue. m_chatTagDate carries the last
 * separator's time across formatMessage calls, so rows must be formatted in time order.
 */
#include "ChatViewController.h"

#include "ChatLog.h"
#include "ChatSendHelper.h"
#include "DXChatBarMoreView.h"
#include "DXMessageToolBar.h"
#include "DXRecordView.h"
#include "IMChatBaseBubbleView.h"
#include "IMChatTimeCell.h"
#include "IMChatViewCell.h"
#include "LocationViewController.h"
#include "MessageModelManager.h"
#include "MessageReadManager.h"
#include "app/Category.h"
#include "app/HUD.h"
#include "app/Pictures.h"
#include "kits/Kits.h"
#include "platform/Application.h"
#include "platform/AudioPlayer.h"
#include "platform/AudioSession.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "platform/DiskProblem.h"
#include "platform/EditMenu.h"
#include "platform/GestureRecognizer.h"
#include "platform/ImagePicker.h"
#include "platform/ImageView.h"
#include "platform/MainQueue.h"
#include "platform/NavigationController.h"
#include "platform/Preferences.h"
#include "platform/PrivateFiles.h"
#include "platform/Timer.h"
#include "platform/VideoPlayerController.h"
#include "platform/ViewAnimation.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QImageReader>
#include <QPushButton>
#include <QStandardPaths>
#include <QUuid>
#include <QtConcurrent>
#include <cmath>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// A press held for 500 ms opens the message menu.
constexpr qint64 kLongPressMs = 500;
// A movie that cannot be made ready for sending in this time is not sent.
constexpr qint64 kMovieConversionLimitMs = 60000;
// Pictures over this many pixels are not opened in the browser. For example, 8000 by 8000 (64
// million) is refused, while 7000 by 8000 (56 million) is shown.
constexpr qint64 kMaxBrowserPixels = 60'000'000;

// Movies on their way out are worked on here, in the app's own cache. The
// picker hands over the member's own file: it is only ever read, never
// replaced, moved or removed.
QString outgoingMovieFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
           QStringLiteral("/outgoing-movies");
}

// The brands an MPEG-4 or QuickTime movie names in its "ftyp" box. The same box
// starts pictures too (HEIC, AVIF), which are no movie to send.
bool isMovieBrand(const QByteArray &brand)
{
    // Brands are compared as four exact bytes, case and trailing spaces included, so "qt  " must
    // keep its two spaces.
    static const QByteArrayList movies{"isom", "iso2", "iso3", "iso4", "iso5", "iso6", "mp41", "mp42",
                                       "avc1", "qt  ", "M4V ", "M4VH", "M4VP", "3gp4", "3gp5", "3gp6",
                                       "3gp7", "3g2a", "3g2b", "3g2c", "mmp4", "MSNV", "f4v "};
    return movies.contains(brand);
}

// A movie file starts with an "ftyp" box naming a movie brand; its tracks can
// be sent as MPEG-4 as they are. Anything else cannot be converted here. The
// result is a private copy under a name of our own in the given folder.
QString convertToMp4(const QString &source, const QString &folder)
{
    // Only a regular file: reading a named pipe (or a device) could wait for
    // ever, holding the worker and the app's exit with it.
    const QByteArray path = QFile::encodeName(source);
    struct stat st;
    if (::stat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return QString();
    // Should the file be swapped for a pipe after that look, opening it does not wait either.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return QString();
    QFile in;
    // The descriptor is checked again because the name may now lead to another file. Once opened,
    // QFile owns the descriptor and closes it, so the manual close happens only when that open is
    // not reached or fails.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        !in.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return QString();
    }
    // Bytes 4 to 7 must read ftyp and bytes 8 to 11 must be a listed brand. A file shorter than 12
    // bytes is refused.
    const QByteArray head = in.read(12);
    if (head.size() < 12 || head.mid(4, 4) != "ftyp" || !isMovieBrand(head.mid(8, 4)))
        return QString();
    // The read moved past the head, so the copy starts again from byte 0.
    if (!PrivateFiles::makeFolder(folder) || !in.seek(0))
        return QString();
    const QString target =
        QDir(folder).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".mp4"));
    // The copy is made from the file that was looked at, not from its name again.
    QFile out(target);
    // NewOnly refuses a target that already exists, and the copy can be read and written by its
    // owner only.
    bool copied =
        out.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    while (copied && !in.atEnd()) {
        const QByteArray chunk = in.read(256 * 1024);
        // An empty read before the end, or a short write, ends the copy as failed.
        copied = !chunk.isEmpty() && out.write(chunk) == chunk.size();
    }
    copied = copied && out.flush();
    out.close();
    // A failed copy leaves no partial file behind.
    if (!copied) {
        QFile::remove(target);
        return QString();
    }
    PrivateFiles::restrictFile(target);
    return target;
}

QImage readBrowserPicture(const QString &path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // The size comes from the header without decoding. An unknown size is not refused here, and
    // the full read decides.
    if (size.isValid() && qint64(size.width()) * size.height() > kMaxBrowserPixels)
        return QImage();
    return reader.read();
}
} // namespace

// m_chatTagDate starts at the epoch, so the first formatted message is compared against 1970 and
// gets a separator.
ChatViewController::ChatViewController(const QString &chatter, bool isGroup, QObject *parent)
    : BVBaseViewController(parent), m_chatter(chatter), m_isChatGroup(isGroup),
      m_chatTagDate(QDateTime::fromMSecsSinceEpoch(0)),
      m_messageReadManager(MessageReadManager::defaultManager())
{
    m_isPlayingAudio = false;
    MessagingKit &client = Kits::messaging();
    // Calls the client's conversation for this chatter and kind, then marks its messages read.
    client.conversation(chatter, isGroup);
    client.markAllRead(chatter);
}

ChatViewController::~ChatViewController()
{
    // The table and the tool bar lose their pointers to this screen first, so no later callback
    // from them reaches it. Then playback stops and the screen stops listening.
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
    if (m_chatToolBar)
        m_chatToolBar->setDelegate(nullptr);
    MessagingKit &client = Kits::messaging();
    client.stopPlaying();
    client.removeListener(this);
}

DXMessageToolBar *ChatViewController::chatToolBar() const
{
    return m_chatToolBar;
}

ChatConversation ChatViewController::conversation() const
{
    // Looks the chatter up among the client's conversations. If none matches, a fresh
    // ChatConversation comes back with only chatter and isGroup set.
    for (const ChatConversation &c : Kits::messaging().conversations())
        if (c.chatter == m_chatter)
            return c;
    ChatConversation none;
    none.chatter = m_chatter;
    none.isGroup = m_isChatGroup;
    return none;
}

// For example, a 568-high screen leaves 504 for the view.
int ChatViewController::viewHeight() const
{
    // Below the status strip and the navigation bar.
    return Device::screenHeight() - 64;
}

// --- Life cycle --------------------------------------------------------------------

void ChatViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    // The messages and the tool bar take the screen down to its bottom.
    tabBar()->hide();
    QWidget *root = view();
    root->setObjectName(QStringLiteral("chatView"));
    QPalette pal = root->palette();
    pal.setColor(QPalette::Window, Qt::white);
    root->setPalette(pal);

    MessagingKit &client = Kits::messaging();
    // Removing the listener first keeps a second load from registering this screen twice.
    client.removeListener(this);
    client.addListener(this);
    m_isScrollToBottom = true;

    if (QPushButton *back = leftButton())
        back->setFixedSize(44, 44);

    const int w = Device::screenWidth();
    const int h = viewHeight();
    // The table takes the height above the tool bar, which sits flush with the bottom of the view.
    auto *table =
        new TableView(QRect(0, 0, w, h - DXMessageToolBar::defaultHeight()), TableView::Style::Plain, root);
    table->setObjectName(QStringLiteral("chatTable"));
    table->setDataSource(this);
    table->setShowsVerticalScrollIndicator(false);
    table->setDelegate(this);
    auto *footer = new QWidget;
    footer->resize(0, 0);
    table->setTableFooterView(footer);
    auto *background = new ImageView;
    background->setObjectName(QStringLiteral("chatBackground"));
    background->setImage(Pictures::pixmap(QStringLiteral("p01_shouye_beijing"), QSize(w, h)).toImage());
    table->setBackgroundView(background);
    // Bubble and cell events climb from the list to this screen.
    table->setProperty("nextResponder", QVariant::fromValue<QObject *>(this));
    m_tableView = table;
    table->reloadData();
    table->show();
    table->raise();

    // Pulling the list down loads a longer window of history.
    table->addHeaderWithCallback([this] {
        // loadMoreMessages only queues its work, so the refresh indicator ends here before the
        // older rows arrive.
        loadMoreMessages();
        if (m_tableView)
            m_tableView->headerEndRefreshing();
    });

    auto *toolbar = new DXMessageToolBar(
        QRect(0, h - DXMessageToolBar::defaultHeight(), w, DXMessageToolBar::defaultHeight()));
    // The panel's second argument is 1 for a group chat and 0 otherwise.
    auto *more = new DXChatBarMoreView(QRect(0, 46, w, 80), m_isChatGroup ? 1 : 0);
    more->setAutoFillBackground(true);
    QPalette morePal = more->palette();
    morePal.setColor(QPalette::Window, QColor(211, 211, 211));
    more->setPalette(morePal);
    more->setDelegate(this);
    toolbar->setMoreView(more);
    toolbar->setDelegate(this);
    toolbar->setParent(root);
    toolbar->show();
    toolbar->raise();
    m_chatToolBar = toolbar;

    // A tap on the list puts the keyboard and the bottom panels away.
    auto *tap = new GestureRecognizer(GestureRecognizer::Kind::Tap, table, [this](GestureRecognizer *g) {
        if (g->state() == GestureRecognizer::State::Ended && m_chatToolBar)
            m_chatToolBar->endEditing(true);
    });
    // Touches still reach the list and its cells, so bubble taps keep working while the keyboard
    // goes away.
    tap->setCancelsTouchesInView(false);
    // A long press on a message opens the copy and delete menu.
    auto *press =
        new GestureRecognizer(GestureRecognizer::Kind::LongPress, table, [this](GestureRecognizer *g) {
            if (g->state() == GestureRecognizer::State::Began && m_tableView)
                handleLongPress(g->locationInView(m_tableView).toPoint());
        });
    press->setMinimumPressDuration(kLongPressMs);

    // No rows exist yet, so olderMessagesOnTop declines and reloadWindow loads the newest page.
    loadMoreMessages();
}

void ChatViewController::viewWillAppear(bool animated)
{
    BVBaseViewController::viewWillAppear(animated);
    // Screens opened over this one (picture browser, video, map) clear the flag, so coming back
    // from them keeps the scroll position once; the flag is then set again.
    if (m_isScrollToBottom)
        scrollViewToBottom(true);
    else
        m_isScrollToBottom = true;
}

void ChatViewController::viewWillDisappear(bool animated)
{
    BVBaseViewController::viewWillDisappear(animated);
    // Messages that came in while the screen showed are marked read as it leaves.
    Kits::messaging().markAllRead(m_chatter);
}

void ChatViewController::leftNavItemClick()
{
    back();
}

void ChatViewController::back()
{
    MessagingKit &client = Kits::messaging();
    // A chat left without a single message leaves no conversation behind.
    if (!conversation().latestMessage)
        client.removeConversation(m_chatter, true);
    if (NavigationController *nav = navigationController())
        nav->popViewControllerAnimated(true);
}

// --- The message list ------------------------------------------------------------

void ChatViewController::enqueue(std::function<void()> work)
{
    // Work is deferred to the main queue through MainQueue::async, with this screen as its
    // context.
    MainQueue::async(this, std::move(work));
}

void ChatViewController::loadMoreMessages()
{
    enqueue([this] {
        // The screen first tries to put an older page on top of what shows. Only when that fails
        // is the whole window built again, asking for the messages shown plus kPageSize.
        if (!olderMessagesOnTop()) {
            const auto shown = std::count_if(m_dataSource.cbegin(), m_dataSource.cend(),
                                             [](const ChatRow &row) { return row.isMessage(); });
            reloadWindow(int(shown) + kPageSize);
        }
    });
}

void ChatViewController::reloadWindow(int count)
{
    // The bound is one millisecond past now, so a message stamped this very millisecond is
    // included.
    const qint64 before = Clock::currentMSecsSinceEpoch() + 1;
    const QList<ChatMessage> answer = Kits::messaging().messages(m_chatter, count, before);
    // An empty answer leaves the current rows in place.
    if (answer.isEmpty())
        return;
    m_messages = answer;
    const int old = int(m_dataSource.size());
    // The whole window is built again, so its separators start afresh.
    m_chatTagDate = QDateTime::fromMSecsSinceEpoch(0);
    m_dataSource = formatMessages(answer);
    // Row numbers change with the rebuild, so a remembered long-press row is dropped.
    m_longPressRow.reset();
    if (!m_tableView)
        return;
    m_tableView->reloadData();
    // The row that was first before comes just below the top; a window no
    // longer than before keeps the top row in view.
    const int target = qMax(0, int(m_dataSource.size()) - old - 1);
    // For example, 10 rows before and 25 now scrolls to row 14; 10 before and 10 now scrolls to
    // row 0.
    m_tableView->scrollToRowAtIndexPath({0, target}, TableView::ScrollPosition::Top);
}

bool ChatViewController::olderMessagesOnTop()
{
    // Leading separators are skipped to find the first message row. With no message rows at all
    // the answer is false, and the caller builds the window instead.
    int first = 0;
    while (first < m_dataSource.size() && !m_dataSource.at(first).isMessage())
        ++first;
    if (first >= m_dataSource.size())
        return false;
    // The page before the oldest row. Messages of the oldest row's very
    // millisecond are asked for too and matched with the rows, so none of
    // that moment is skipped or shown twice.
    const qint64 oldest = m_dataSource.at(first).model->message.timestamp;
    QStringList shown;
    for (int row = first; row < m_dataSource.size(); ++row) {
        const MessageModelPtr &model = m_dataSource.at(row).model;
        if (!model)
            continue;
        // Rows of the oldest millisecond come together from the top, so the walk stops at the
        // first newer message.
        if (model->message.timestamp != oldest)
            break;
        shown.append(model->messageId);
    }
    // The request asks for kPageSize plus the rows shown at that millisecond, all before oldest +
    // 1, so those shown rows should form the answer's tail. With two shown at the oldest time, the
    // answer's last two must be exactly them.
    QList<ChatMessage> older =
        Kits::messaging().messages(m_chatter, kPageSize + int(shown.size()), oldest + 1);
    // A shorter answer means the client and the rows disagree, so the window is built again
    // instead.
    if (older.size() < shown.size())
        return false;
    for (int i = 0; i < shown.size(); ++i)
        if (older.at(older.size() - shown.size() + i).messageId != shown.at(i))
            return false; // the client's order is not the rows': build the window again
    // The tail already on screen is dropped. An empty remainder means nothing older exists, and
    // the rows stay as they are.
    older.resize(older.size() - shown.size());
    if (older.isEmpty())
        return true;
    m_longPressRow.reset();
    putOnTop(older);
    // The page is prepended from its last message to its first, so m_messages keeps time order.
    for (auto it = older.crbegin(); it != older.crend(); ++it)
        m_messages.prepend(*it);
    return true;
}

void ChatViewController::putOnTop(const QList<ChatMessage> &older)
{
    // Where the person is reading: the first message at the top edge of the
    // list. It stays where it is on the screen.
    const int offsetBefore = m_tableView ? m_tableView->contentOffset() : 0;
    int anchor = 0;
    if (m_tableView) {
        // The offset is in content coordinates, so the point at the offset names the top row.
        const IndexPath atTop = m_tableView->indexPathForRowAtPoint({0, offsetBefore});
        // A row that is not found, or lies outside section 0, anchors on row 0.
        anchor = atTop.section == 0 && atTop.row >= 0 ? atTop.row : 0;
    }
    // The anchor moves down past separators to the first message at or below it.
    while (anchor < m_dataSource.size() && !m_dataSource.at(anchor).isMessage())
        ++anchor;

    // The older page gets its separators as a window of its own would.
    const QDateTime keptTag = m_chatTagDate;
    // The running separator time is saved because the page is formatted from the epoch and the
    // walk below moves the time on. Without a rejoin the walk covers every row, so its last
    // separator time is the right one for later appends.
    m_chatTagDate = QDateTime::fromMSecsSinceEpoch(0);
    const QList<ChatRow> top = formatMessages(older);
    QList<IndexPath> removed;  // as the rows are numbered now
    QList<IndexPath> inserted; // as they are numbered after
    int shift = 0;             // the height that comes above the anchor, less what goes
    for (const ChatRow &row : top) {
        // Every row of the new page goes in at the top, numbered from 0, and all of its height
        // lies above the anchor.
        inserted.append({0, int(inserted.size())});
        shift += heightOfRow(row);
    }
    // Below the seam each separator follows the one before, so the rows
    // already shown take the separators they would have had were the whole
    // window built at once: walked from the seam to the first message that
    // has a separator either way, after which nothing differs.
    QList<QPair<int, ChatRow>> gained; // numbered without the separators that go and the page on top
    int dropped = 0;
    bool rejoined = false;
    for (int row = 0; row < m_dataSource.size() && !rejoined; ++row) {
        const ChatRow &r = m_dataSource.at(row);
        if (!r.isMessage())
            continue;
        // had means the message already has a separator just above it. needs means it would get
        // one, measured from the last separator before it.
        const bool had = row > 0 && !m_dataSource.at(row - 1).isMessage();
        const QDateTime date = dateWithTimeIntervalInMilliSecondSince1970(double(r.model->message.timestamp));
        const bool needs = std::abs(m_chatTagDate.msecsTo(date)) > 60000;
        if (needs)
            m_chatTagDate = date;
        // There are four cases. had and needs ends the walk, since from here the rows match a full
        // rebuild. had alone drops the separator, needs alone adds one, and neither changes
        // nothing.
        if (had && needs) {
            rejoined = true;
        } else if (had) {
            // removed keeps row numbers from before any change. The rows are taken out highest
            // first further down, so the numbers still waiting stay valid.
            removed.append({0, row - 1});
            ++dropped;
            // Only rows down to the anchor sit above it, so only their heights change the shift.
            if (row <= anchor)
                shift -= heightOfRow(m_dataSource.at(row - 1));
        } else if (needs) {
            const ChatRow separator{formattedTime(date), nullptr};
            // at counts rows after the dropped separators go and before the page is added, plus
            // the separators gained above. For example, a message at row 5 with one separator
            // dropped above it and none gained yet puts its separator at 4.
            const int at = row - dropped + int(gained.size());
            gained.append({at, separator});
            inserted.append({0, int(top.size()) + at});
            if (row <= anchor)
                shift += heightOfRow(separator);
        }
    }
    // After a rejoin the rows below keep their separators, so the time of the last one is put
    // back.
    if (rejoined)
        m_chatTagDate = keptTag;

    // The list hears of the separators that went, named as the rows were,
    // then of the rows that came, named as they are now, in one update, so it
    // builds what shows once.
    for (auto it = removed.crbegin(); it != removed.crend(); ++it)
        m_dataSource.removeAt(it->row);
    // Gained positions ascend and each one counts the separators gained before it, so inserting
    // them in order lands each in its place.
    for (const auto &[at, separator] : std::as_const(gained))
        m_dataSource.insert(at, separator);
    // Prepending the page from its last row to its first leaves the page in its own order.
    for (auto it = top.crbegin(); it != top.crend(); ++it)
        m_dataSource.prepend(*it);
    // Without a table the rows are still edited, so a table made later shows them.
    if (!m_tableView)
        return;
    // One update holds the deletions and the insertions. Afterwards the offset grows by shift:
    // offset 300, an 800-point page on top and a 30-point separator dropped above the anchor end
    // at 1070.
    m_tableView->beginUpdates();
    m_tableView->deleteRowsAtIndexPaths(removed);
    m_tableView->insertRowsAtIndexPaths(inserted);
    m_tableView->endUpdates();
    // Whether or not the list moved its rows down itself, this offset keeps
    // the anchor where it was.
    m_tableView->setContentOffset(offsetBefore + shift, false);
}

int ChatViewController::heightOfRow(const ChatRow &row) const
{
    if (!row.isMessage())
        return kSeparatorHeight;
    // Message heights are rounded to whole points for the offset arithmetic in putOnTop.
    return int(std::lround(IMChatViewCell::tableViewHeightForRowAtIndexPath(m_tableView, *row.model)));
}

QList<ChatRow> ChatViewController::formatMessages(const QList<ChatMessage> &messages)
{
    QList<ChatRow> rows;
    for (const ChatMessage &m : messages)
        rows.append(formatMessage(m));
    return rows;
}

QList<ChatRow> ChatViewController::formatMessage(const ChatMessage &message)
{
    QList<ChatRow> rows;
    const QDateTime date = dateWithTimeIntervalInMilliSecondSince1970(double(message.timestamp));
    // A separator comes only when the message is more than 60000 ms from the last separator, in
    // either direction. With a separator at 10:00:00, a message at 10:00:59 gets none, while one
    // at 10:01:01 gets one and becomes the new mark.
    if (std::abs(m_chatTagDate.msecsTo(date)) > 60000) {
        rows.append({formattedTime(date), nullptr});
        m_chatTagDate = date;
    }
    rows.append({QString(), MessageModelManager::modelWithMessage(message)});
    return rows;
}

void ChatViewController::addMessage(const ChatMessage &message)
{
    enqueue([this, message] {
        // The message is formatted against the running separator time, so appended rows continue
        // the window's separators.
        const QList<ChatRow> rows = formatMessage(message);
        QList<IndexPath> paths;
        for (const ChatRow &row : rows) {
            paths.append({0, int(m_dataSource.size())});
            m_dataSource.append(row);
        }
        if (!m_tableView)
            return;
        m_tableView->beginUpdates();
        m_tableView->insertRowsAtIndexPaths(paths);
        m_tableView->endUpdates();
        // Each appended message scrolls the list to the bottom.
        scrollViewToBottom(true);
    });
}

void ChatViewController::reloadTableViewDataWithMessage(const ChatMessage &message)
{
    enqueue([this, message] {
        // Changes to other chats' messages are ignored.
        if (message.chatter != m_chatter)
            return;
        // From the newest row: what changes is mostly what was just sent or came.
        for (int row = int(m_dataSource.size()) - 1; row >= 0; --row) {
            const MessageModelPtr &model = m_dataSource.at(row).model;
            if (!model || model->messageId != message.messageId)
                continue;
            // A new model is made from the message and put in the row, and only that row is
            // redrawn.
            m_dataSource[row].model = MessageModelManager::modelWithMessage(message);
            if (m_tableView)
                m_tableView->reloadRowsAtIndexPaths({{0, row}});
            return;
        }
    });
}

void ChatViewController::scrollViewToBottom(bool animated)
{
    if (!m_tableView)
        return;
    const int tableHeight = m_tableView->viewport()->height();
    // Content no taller than the viewport is not scrolled. Content of 1200 in a 500-point viewport
    // ends at offset 700.
    if (m_tableView->contentHeight() > tableHeight)
        m_tableView->setContentOffset(m_tableView->contentHeight() - tableHeight, animated);
}

int ChatViewController::tableViewNumberOfRowsInSection(TableView *, int)
{
    return int(m_dataSource.size());
}

TableViewCell *ChatViewController::tableViewCellForRowAtIndexPath(TableView *tableView,
                                                                  const IndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= m_dataSource.size())
        return nullptr;
    const ChatRow &row = m_dataSource.at(indexPath.row);
    if (!row.isMessage()) {
        // Separators reuse cells under MessageCellTime, and a new one is made only when none is
        // free.
        auto *cell = qobject_cast<IMChatTimeCell *>(
            tableView->dequeueReusableCellWithIdentifier(QStringLiteral("MessageCellTime")));
        if (!cell)
            cell = new IMChatTimeCell(QStringLiteral("MessageCellTime"));
        cell->setText(row.separator);
        return cell;
    }
    const MessageModelPtr &model = row.model;
    // The head picture is set each time the cell is built. The member's own comes from preferences
    // under IMAGEHEAD, and the other side's from m_headImageUrl.
    model->headImageURL =
        model->isSender ? QUrl(Preferences::standardUserDefaults().stringForKey(QStringLiteral("IMAGEHEAD")))
                        : QUrl(m_headImageUrl);
    // The identifier comes from the model, so a cell is reused only for models that give the same
    // identifier.
    const QString identifier = IMChatViewBaseCell::cellIdentifierForMessageModel(*model);
    auto *cell = qobject_cast<IMChatViewCell *>(tableView->dequeueReusableCellWithIdentifier(identifier));
    if (!cell)
        cell = new IMChatViewCell(model, identifier);
    cell->setMessageModel(model);
    return cell;
}

double ChatViewController::tableViewHeightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= m_dataSource.size())
        return 0;
    const ChatRow &row = m_dataSource.at(indexPath.row);
    if (!row.isMessage())
        return kSeparatorHeight;
    return IMChatViewCell::tableViewHeightForRowAtIndexPath(tableView, *row.model);
}

// --- Long press menu ----------------------------------------------------------------

void ChatViewController::handleLongPress(const QPoint &point)
{
    if (m_dataSource.isEmpty() || !m_tableView)
        return;
    // The press point is in table coordinates. Taking away the viewport's position and adding the
    // scroll offset gives content coordinates: y 300 with the viewport at 0 and offset 1200 gives
    // 1500.
    const QPoint inContent = point - m_tableView->viewport()->pos() + QPoint(0, m_tableView->contentOffset());
    const IndexPath path = m_tableView->indexPathForRowAtPoint(inContent);
    if (path.section != 0 || path.row < 0 || path.row >= m_dataSource.size())
        return;
    const MessageModelPtr model = m_dataSource.at(path.row).model;
    // Separators have no menu.
    if (!model)
        return;
    // A row with no visible cell opens nothing.
    auto *cell = qobject_cast<IMChatViewCell *>(m_tableView->cellForRowAtIndexPath(path));
    if (!cell)
        return;
    // The row is remembered for the menu's actions, which run later.
    m_longPressRow = path.row;
    showMenuViewController(cell->bubbleView() ? static_cast<QWidget *>(cell->bubbleView()) : cell, path.row,
                           model->type);
}

void ChatViewController::showMenuViewController(QWidget *bubble, int row, int messageType)
{
    Q_UNUSED(row)
    EditMenu &menu = EditMenu::shared();
    QList<EditMenu::Item> items;
    // Copy is offered for text messages only; delete is offered for every message.
    if (messageType == ChatMessage::Text)
        items.append({QStringLiteral("复制"), [this] { copyMenuAction(); }});
    items.append({QStringLiteral("删除"), [this] { deleteMenuAction(); }});
    menu.setMenuItems(items);
    if (bubble)
        menu.setTargetRect(bubble->geometry(), bubble->parentWidget());
    menu.setMenuVisible(true, true);
}

void ChatViewController::copyMenuAction()
{
    // The row is taken and cleared at once, so a second action from the same menu finds nothing to
    // act on.
    const std::optional<int> row = std::exchange(m_longPressRow, std::nullopt);
    if (!row || *row < 0 || *row >= m_dataSource.size() || !m_dataSource.at(*row).model)
        return;
    QApplication::clipboard()->setText(m_dataSource.at(*row).model->content);
}

void ChatViewController::deleteMenuAction()
{
    const std::optional<int> remembered = std::exchange(m_longPressRow, std::nullopt);
    if (!remembered || *remembered < 0 || *remembered >= m_dataSource.size())
        return;
    const int row = *remembered;
    const MessageModelPtr model = m_dataSource.at(row).model;
    if (!model)
        return;
    // A message the client could not remove stays where it is; the client says why.
    if (!Kits::messaging().removeMessage(m_chatter, model->messageId))
        return;
    QList<int> rows{row};
    // A separator left with no message under it goes too.
    const bool separatorAbove = row > 0 && !m_dataSource.at(row - 1).isMessage();
    const bool nothingBelow = row + 1 >= m_dataSource.size() || !m_dataSource.at(row + 1).isMessage();
    if (separatorAbove && nothingBelow)
        rows.append(row - 1);
    // Rows are removed from the highest down, so the lower number stays valid.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    QList<IndexPath> paths;
    for (int r : rows) {
        m_dataSource.removeAt(r);
        paths.append({0, r});
    }
    if (m_tableView) {
        m_tableView->beginUpdates();
        m_tableView->deleteRowsAtIndexPaths(paths);
        m_tableView->endUpdates();
    }
}

// --- Sending ------------------------------------------------------------------------

void ChatViewController::sendTextMessage(const QString &text)
{
    // Every send from this screen goes unencrypted, and the message as the client took it is shown
    // at once.
    addMessage(ChatSendHelper::sendTextMessageWithString(text, m_chatter, m_isChatGroup, false));
}

void ChatViewController::sendImageMessage(const QImage &image)
{
    addMessage(ChatSendHelper::sendImageMessageWithImage(image, m_chatter, m_isChatGroup, false));
}

void ChatViewController::sendAudioMessage(const ChatMessage::Body &voice)
{
    addMessage(ChatSendHelper::sendVoice(voice, m_chatter, m_isChatGroup, false));
}

void ChatViewController::sendVideoMessage(const ChatMessage::Body &video)
{
    addMessage(ChatSendHelper::sendVideo(video, m_chatter, m_isChatGroup, false));
}

void ChatViewController::sendLocationLatitude(double latitude, double longitude, const QString &address)
{
    addMessage(
        ChatSendHelper::sendLocationLatitude(latitude, longitude, address, m_chatter, m_isChatGroup, false));
}

void ChatViewController::resendMessageOfCell(IMChatViewCell *cell)
{
    // The row comes from the cell's current place in the table, so a reused cell resends the
    // message it shows now.
    const int row = m_tableView && cell ? m_tableView->indexPathForCell(cell).row : -1;
    if (row < 0 || row >= m_dataSource.size() || !m_dataSource.at(row).model)
        return;
    const MessageModelPtr model = m_dataSource.at(row).model;
    // The row shows as delivering before the client is asked to resend.
    model->status = ChatMessage::Delivering;
    m_tableView->reloadRowsAtIndexPaths({{0, row}});
    Kits::messaging().resendMessage(m_chatter, model->messageId);
}

ImagePicker *ChatViewController::imagePicker()
{
    // The picker is made once and reused. Its callbacks send a picture directly or convert a movie
    // first.
    if (!m_imagePicker) {
        auto *picker = new ImagePicker(this);
        picker->didFinishPickingImage = [this](ImagePicker *, const QImage &image) {
            sendImageMessage(image);
        };
        picker->didFinishPickingMovie = [this](ImagePicker *, const QString &file) { sendMovieAtPath(file); };
        // Cancelling does nothing.
        picker->didCancel = [](ImagePicker *) {};
        m_imagePicker = picker;
    }
    return m_imagePicker;
}

void ChatViewController::presentImagePicker(int sourceType, int mediaTypes)
{
    // The keyboard and panels are put away before the picker shows.
    if (m_chatToolBar)
        m_chatToolBar->endEditing(true);
    ImagePicker *picker = imagePicker();
    picker->setSourceType(ImagePicker::SourceType(sourceType));
    picker->setMediaTypes(mediaTypes);
    picker->present();
}

void ChatViewController::sendMovieAtPath(const QString &path)
{
    // The watcher belongs to no screen: a chat left before the conversion ends
    // still gets its private copy cleaned up.
    auto *watcher = new QFutureWatcher<QString>;
    // waiting is shared by the timer and the watcher. Once the limit passes, a result that arrives
    // later is not sent, but its copy is still removed.
    auto waiting = std::make_shared<bool>(true);
    QPointer<ChatViewController> self(this);
    // After kMovieConversionLimitMs (60 s) the screen is told of failure, even though the
    // conversion may still be running.
    auto *limit = Timer::scheduled(kMovieConversionLimitMs, false, watcher, [self, waiting] {
        // Too slow: the result is no longer waited for and nothing is sent.
        *waiting = false;
        if (self)
            self->movieConverted(QString());
    });
    connect(watcher, &QFutureWatcher<QString>::finished, watcher, [self, watcher, limit, waiting] {
        // Stopping the timer first keeps it from reporting failure once the result is in.
        limit->stop();
        watcher->deleteLater();
        const QString converted = watcher->result();
        if (*waiting && self)
            self->movieConverted(converted);
        // Sent or not, the copy has served: the messaging client keeps its own.
        if (!converted.isEmpty())
            QFile::remove(converted);
    });
    // The conversion runs on the global thread pool, reading the picked file and writing into the
    // cache folder.
    watcher->setFuture(QtConcurrent::run(convertToMp4, path, outgoingMovieFolder()));
}

void ChatViewController::movieConverted(const QString &converted)
{
    if (converted.isEmpty()) {
        // Nothing is sent; the member's movie is as it was.
        Log::line(lcChat(), QStringLiteral("failed, the movie could not be converted to MPEG-4."));
        return;
    }
    Log::line(lcChat(), QStringLiteral("completed."));
    ChatMessage::Body video;
    video.kind = ChatMessage::Video;
    video.localPath = converted;
    video.displayName = QStringLiteral("video.mp4");
    sendVideoMessage(video);
}

// --- Voice --------------------------------------------------------------------------

bool ChatViewController::canRecord()
{
    bool result = true;
    // Below version 7.0 no question is asked. Otherwise only an answer given before
    // requestRecordPermission returns is read, and with no such answer recording goes ahead.
    if (Device::systemVersionNumber() >= 7.0) {
        bool answered = false;
        bool granted = true;
        AudioSession::shared().requestRecordPermission([&answered, &granted](bool g) {
            answered = true;
            granted = g;
        });
        if (answered)
            result = granted;
    }
    return result;
}

void ChatViewController::didStartRecordingVoiceAction(DXRecordView *recordView)
{
    if (!canRecord())
        return;
    if (recordView) {
        // The record view is centred in the view's width and in the height below the bars. A
        // 140-wide view in a 320-wide screen sits at x 90.
        recordView->setParent(view());
        recordView->move((view()->width() - recordView->width()) / 2,
                         (viewHeight() - recordView->height()) / 2);
        recordView->show();
        recordView->raise();
    }
    // A failed start is only logged.
    const ChatError error = Kits::messaging().startRecording();
    if (error.isError())
        Log::line(lcChat(), QStringLiteral("开始录音失败"));
}

void ChatViewController::didCancelRecordingVoiceAction(DXRecordView *)
{
    Kits::messaging().cancelRecording();
}

void ChatViewController::didFinishRecoingVoiceAction(DXRecordView *)
{
    QPointer<ChatViewController> self(this);
    Kits::messaging().stopRecording(
        [self, hold = keepAlive()](const ChatMessage::Body &voice, const ChatError &error) {
            if (self)
                self->recordingFinished(voice, error);
        });
}

void ChatViewController::recordingFinished(const ChatMessage::Body &voice, const ChatError &error)
{
    if (!error.isError()) {
        sendAudioMessage(voice);
        return;
    }
    if (error.code == ChatError::kRecordNotStarted)
        showHint(this, error.description, -40);
    else
        showHint(this, error.description);
}

void ChatViewController::chatAudioCellBubblePressed(const MessageModelPtr &model)
{
    if (!model)
        return;
    // A failed download starts again on a press, and one in progress only shows a hint; either way
    // nothing plays.
    const int state = model->messageBody.downloadState;
    if (state == ChatMessage::DownloadFailed) {
        showHint(this, QStringLiteral("正在下载语音，稍后点击"));
        QPointer<ChatViewController> self(this);
        Kits::messaging().fetchAttachment(model->message, false,
                                          [self](const ChatMessage &m, const QString &error) {
                                              if (self && error.isNull())
                                                  self->reloadTableViewDataWithMessage(m);
                                          });
        return;
    }
    if (state == ChatMessage::Downloading) {
        showHint(this, QStringLiteral("正在下载语音，稍后点击"));
        return;
    }
    // Only voice messages play.
    if (model->type != ChatMessage::Voice)
        return;
    QPointer<ChatViewController> self(this);
    // The read manager decides whether this press starts playback, and its callback reloads the
    // list when either model it reports is set.
    const bool play = m_messageReadManager->prepareMessageAudioModel(
        model, [self](const MessageModelPtr &previous, const MessageModelPtr &current) {
            if (self && (previous || current) && self->m_tableView)
                self->m_tableView->reloadData();
        });
    if (!play) {
        m_isPlayingAudio = false;
        return;
    }
    m_isPlayingAudio = true;
    MessagingKit &client = Kits::messaging();
    // The proximity sensor stays on during playback, so proximityChanged can move the sound to the
    // earpiece.
    client.setProximitySensorEnabled(true);
    client.playVoice(model->chatVoice, [self, model](const QString &error) {
        if (self)
            self->voicePlaybackEnded(model, error);
    });
}

void ChatViewController::voicePlaybackEnded(const MessageModelPtr &model, const QString &error)
{
    // A playback that another one replaced, or that the member stopped, ends
    // without touching the one playing now.
    if (m_messageReadManager->audioMessageModel() != model)
        return;
    // A sound that could not play at all (no sound module, a damaged file) says so.
    if (!error.isNull() && error != AudioPlayer::kStopped)
        showHint(this, QStringLiteral("无法播放语音"));
    // The table reload and the cleared flag are queued after the manager drops the playing model.
    m_messageReadManager->stopMessageAudioModel();
    MainQueue::async(this, [this] {
        if (m_tableView)
            m_tableView->reloadData();
        m_isPlayingAudio = false;
    });
}

void ChatViewController::stopAudioPlaying()
{
    Kits::messaging().stopPlaying();
    // Only a model the manager was playing needs its row redrawn.
    const MessageModelPtr stopped = m_messageReadManager->stopMessageAudioModel();
    if (!stopped)
        return;
    MainQueue::async(this, [this, stopped] {
        // The row is found by model identity, since rows may have moved since playback began.
        for (int row = 0; row < m_dataSource.size(); ++row) {
            if (m_dataSource.at(row).model == stopped) {
                if (m_tableView)
                    m_tableView->reloadRowsAtIndexPaths({{0, row}});
                return;
            }
        }
    });
}

void ChatViewController::proximityChanged(bool near)
{
    MessagingKit &client = Kits::messaging();
    // Near sends sound to the earpiece. Away returns it to the speaker and turns the sensor off
    // unless audio is still playing.
    if (near) {
        client.setAudioOutput(MessagingKit::Earpiece);
        return;
    }
    client.setAudioOutput(MessagingKit::Speaker);
    if (!m_isPlayingAudio)
        client.setProximitySensorEnabled(false);
}

// --- Bubble actions -----------------------------------------------------------------

void ChatViewController::routerEventWithName(const QString &eventName, const QVariantMap &userInfo)
{
    // The model is read before the event is known. Events without one get a null model, which each
    // handler that uses a model returns on.
    const MessageModelPtr model = userInfo.value(QStringLiteral("message")).value<MessageModelPtr>();
    if (eventName == QLatin1String(kRouterEventTextURLTapEventName)) {
        chatTextCellUrlPressed(userInfo.value(QStringLiteral("url")).toUrl());
    } else if (eventName == QLatin1String(kRouterEventAudioBubbleTapEventName)) {
        chatAudioCellBubblePressed(model);
    } else if (eventName == QLatin1String(kRouterEventImageBubbleTapEventName)) {
        chatImageCellBubblePressed(model);
    } else if (eventName == QLatin1String(kRouterEventLocationBubbleTapEventName)) {
        chatLocationCellBubblePressed(model);
    } else if (eventName == QLatin1String(kRouterEventChatCellVideoTapEventName)) {
        chatVideoCellPressed(model);
    } else if (eventName == QLatin1String(kResendButtonTapEventName)) {
        resendMessageOfCell(qobject_cast<IMChatViewCell *>(
            userInfo.value(QString::fromLatin1(kShouldResendCell)).value<QObject *>()));
    }
    // Taps on the author's picture and on other bubbles do nothing here.
}

void ChatViewController::chatTextCellUrlPressed(const QUrl &url)
{
    if (!url.isValid() || url.isEmpty())
        return;
    // The scheme is compared lower-cased, so HTTPS and Mailto links match too.
    const QString scheme = url.scheme().toLower();
    // Links open in the browser or the mail program; no other program is started from a message.
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        Application::openURL(url);
    else if (scheme == QLatin1String("mailto"))
        Application::openMailURL(url);
    else
        Log::line(lcChat(),
                  QStringLiteral("not opening a link of scheme \"%1\" from a message").arg(url.scheme()));
}

void ChatViewController::chatImageCellBubblePressed(const MessageModelPtr &model)
{
    if (!model)
        return;
    QPointer<ChatViewController> self(this);
    const int kind = model->messageBody.kind;
    // A picture whose thumbnail is in fetches the full picture for the browser. A picture without
    // it, or a video without its thumbnail, fetches only the thumbnail. A video whose thumbnail is
    // in does nothing here.
    if (kind == ChatMessage::Picture &&
        model->messageBody.thumbnailDownloadState == ChatMessage::Downloaded) {
        showHudInView(this, view(), QStringLiteral("正在获取大图..."));
        // The model's own path is used when the fetched message names none.
        const QString fallback = model->localPath;
        Kits::messaging().fetchAttachment(
            model->message, false,
            [self, hold = keepAlive(), fallback](const ChatMessage &m, const QString &e) {
                if (self)
                    self->attachmentFetched(m, e, fallback);
            });
        return;
    }
    if (kind == ChatMessage::Picture ||
        (kind == ChatMessage::Video &&
         model->messageBody.thumbnailDownloadState != ChatMessage::Downloaded)) {
        Kits::messaging().fetchAttachment(model->message, true,
                                          [self, hold = keepAlive()](const ChatMessage &m, const QString &e) {
                                              if (self)
                                                  self->thumbnailFetched(m, e);
                                          });
    }
}

void ChatViewController::attachmentFetched(const ChatMessage &message, const QString &error,
                                           const QString &fallbackPath)
{
    hideHud(this);
    QString path;
    if (error.isNull()) {
        // The fetched message's first body names the file, and failing that the model's path does.
        // An error leaves no path, so the failure hint shows.
        path = message.bodies.isEmpty() ? QString() : message.bodies.constFirst().localPath;
        if (path.isEmpty())
            path = fallbackPath;
    }
    const QImage picture = path.isEmpty() ? QImage() : readBrowserPicture(path);
    if (picture.isNull()) {
        showHint(this, QStringLiteral("大图获取失败!"));
        return;
    }
    // Cleared so that coming back from the browser does not scroll to the bottom.
    m_isScrollToBottom = false;
    m_messageReadManager->showBrowserWithImages({QVariant::fromValue(picture)});
}

void ChatViewController::thumbnailFetched(const ChatMessage &message, const QString &error)
{
    if (!error.isNull()) {
        showHint(this, QStringLiteral("缩略图获取失败!"));
        return;
    }
    reloadTableViewDataWithMessage(message);
}

void ChatViewController::chatVideoCellPressed(const MessageModelPtr &model)
{
    if (!model)
        return;
    showHudInView(this, view(), QStringLiteral("正在获取视频..."));
    QPointer<ChatViewController> self(this);
    // The video's own file, never the thumbnail the record keeps as its path.
    const QString fallback = model->messageBody.localPath;
    Kits::messaging().fetchAttachment(
        model->message, false, [self, hold = keepAlive(), fallback](const ChatMessage &m, const QString &e) {
            if (self)
                self->videoFetched(m, e, fallback);
        });
}

void ChatViewController::videoFetched(const ChatMessage &message, const QString &error,
                                      const QString &fallbackPath)
{
    hideHud(this);
    if (!error.isNull()) {
        showHint(this, QStringLiteral("视频获取失败!"));
        return;
    }
    QString path = message.bodies.isEmpty() ? QString() : message.bodies.constFirst().localPath;
    if (path.isEmpty())
        path = fallbackPath;
    if (!path.isEmpty())
        playVideoWithVideoPath(path);
}

void ChatViewController::playVideoWithVideoPath(const QString &path)
{
    m_isScrollToBottom = false;
    // Without video support a hint shows and nothing opens.
    if (!VideoPlayerController::canPlay()) {
        showHint(this, QStringLiteral("无法播放视频"));
        return;
    }
    auto *player = new VideoPlayerController(QUrl::fromLocalFile(path));
    presentViewController(new NavigationController(player), true);
}

void ChatViewController::chatLocationCellBubblePressed(const MessageModelPtr &model)
{
    if (!model)
        return;
    m_isScrollToBottom = false;
    auto *location =
        new LocationViewController(LocationViewController::Coordinate{model->latitude, model->longitude});
    // Without a navigation stack the map screen is disposed of at once.
    if (NavigationController *nav = navigationController())
        nav->pushViewController(location, true);
    else
        location->dispose();
}

// --- Toolbar and more panel ---------------------------------------------------------

void ChatViewController::didChangeFrameToHeight(double toHeight)
{
    if (!m_tableView)
        return;
    const QRect from = m_tableView->geometry();
    // The table ends at the view height less the tool bar's new height: a 504 view with a 216 bar
    // leaves 288.
    const int targetHeight = viewHeight() - int(std::lround(toHeight));
    QPointer<TableView> table = m_tableView;
    ViewAnimation::animate(
        m_tableView, 300,
        [table, from, targetHeight](double t) {
            if (table)
                table->setGeometry(from.x(), 0, from.width(),
                                   int(std::lround(ViewAnimation::lerp(from.height(), targetHeight, t))));
        },
        [this, table, from, targetHeight](bool) {
            if (!table)
                return;
            table->setGeometry(from.x(), 0, from.width(), targetHeight);
            scrollViewToBottom(true);
        });
}

void ChatViewController::inputTextViewWillBeginEditing(XHMessageTextView *)
{
    // Starting to type clears and hides the message menu.
    EditMenu::shared().setMenuItems({});
    EditMenu::shared().setMenuVisible(false, false);
}

bool ChatViewController::didSendText(const QString &text)
{
    if (!text.isEmpty())
        sendTextMessage(text);
    // The text is always reported as handled; empty text is simply not sent.
    return true;
}

void ChatViewController::moreViewTakePicAction(DXChatBarMoreView *)
{
    presentImagePicker(int(ImagePicker::SourceType::Camera), ImagePicker::Image);
}

void ChatViewController::moreViewPhotoAction(DXChatBarMoreView *)
{
    presentImagePicker(int(ImagePicker::SourceType::PhotoLibrary), ImagePicker::Image);
}

void ChatViewController::moreViewVideoAction(DXChatBarMoreView *)
{
    // Movies come from the camera only.
    presentImagePicker(int(ImagePicker::SourceType::Camera), ImagePicker::Movie);
}

void ChatViewController::moreViewLocationAction(DXChatBarMoreView *)
{
    auto *location = new LocationViewController;
    location->setDelegate(this);
    if (NavigationController *nav = navigationController())
        nav->pushViewController(location, true);
    else
        location->dispose();
}

// Audio calls do nothing here.
void ChatViewController::moreViewAudioCallAction(DXChatBarMoreView *) {}

// --- Messaging client -------------------------------------------------------------

void ChatViewController::messageSent(const ChatMessage &message, const QString &)
{
    // The client's report of a send replaces the row, so the row shows the new status.
    reloadTableViewDataWithMessage(message);
}

void ChatViewController::messageReceived(const ChatMessage &message)
{
    if (message.chatter != m_chatter)
        return;
    addMessage(message);
    // A received message is kept in m_messages as well as shown.
    m_messages.append(message);
}

void ChatViewController::commandMessageReceived(const ChatMessage &message)
{
    if (message.chatter == m_chatter)
        showHint(this, QStringLiteral("有透传消息"));
}

void ChatViewController::attachmentChanged(const ChatMessage &message, const QString &error)
{
    if (!error.isNull() || message.bodies.isEmpty())
        return;
    const ChatMessage::Body &b = message.bodies.constFirst();
    // Only an attachment whose thumbnail (pictures and videos) or file (voice) is now downloaded
    // redraws a row.
    const bool picture = (b.kind == ChatMessage::Picture || b.kind == ChatMessage::Video) &&
                         b.thumbnailDownloadState == ChatMessage::Downloaded;
    const bool voice = b.kind == ChatMessage::Voice && b.downloadState == ChatMessage::Downloaded;
    if (picture || voice)
        reloadTableViewDataWithMessage(message);
}

void ChatViewController::attachmentProgress(const ChatMessage &message, double progress)
{
    Log::line(lcChatDownloads(), QStringLiteral("download %1: %2").arg(message.messageId).arg(progress));
}

void ChatViewController::removedFromGroup(const QString &groupId)
{
    // Only the removal of this very group closes the screen, by popping to it and then past it
    // without animation.
    if (!m_isChatGroup || groupId != m_chatter)
        return;
    if (NavigationController *nav = navigationController()) {
        nav->popToViewController(this, false);
        nav->popViewControllerAnimated(false);
    }
}

bool ChatViewController::storeNotice(const MessagingKit::StoreNotice &notice)
{
    // A notice with no chatter counts as this chat's.
    const bool here = notice.chatter.isEmpty() || notice.chatter == m_chatter;
    // The answer is true when a hint was shown here. HistoryBack queues a rebuild and answers
    // false, as do notices about other chats.
    switch (notice.kind) {
    case MessagingKit::StoreNotice::SendNotKept:
        if (!here)
            return false;
        showHint(this, QStringLiteral("消息无法保存，未发送：") + diskProblemWords(notice.problem));
        return true;
    case MessagingKit::StoreNotice::ChangeNotMade:
        if (!here)
            return false;
        showHint(this, QStringLiteral("聊天记录无法更改：") + diskProblemWords(notice.problem));
        return true;
    case MessagingKit::StoreNotice::NewNotKept:
        showHint(this, QStringLiteral("新消息暂时无法保存：") + diskProblemWords(notice.problem));
        return true;
    case MessagingKit::StoreNotice::HistoryUnreadable:
        showHint(this, QStringLiteral("聊天记录暂时无法读取"));
        return true;
    case MessagingKit::StoreNotice::HistorySetAside:
        showHint(this, QStringLiteral("聊天记录已损坏，已另存并重新开始"));
        return true;
    case MessagingKit::StoreNotice::HistoryBack:
        // The window is built again with the history under what came meanwhile.
        enqueue([this] {
            const auto shown = std::count_if(m_dataSource.cbegin(), m_dataSource.cend(),
                                             [](const ChatRow &row) { return row.isMessage(); });
            // The rebuild keeps at least one page: 5 messages shown give a window of kPageSize,
            // and 60 shown give 60 if that is more.
            reloadWindow(qMax(int(shown), kPageSize));
            scrollViewToBottom(false);
        });
        return false;
    }
    return false;
}

void ChatViewController::recordingInterrupted()
{
    // An interruption cancels a touch recording, marks the chat read and stops playback.
    if (m_chatToolBar)
        m_chatToolBar->cancelTouchRecord();
    Kits::messaging().markAllRead(m_chatter);
    stopAudioPlaying();
}
