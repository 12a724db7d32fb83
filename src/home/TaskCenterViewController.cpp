/*
 * Builds a scrolling task-centre page of fixed rows and fills them from the back end's task list
 * each time the page appears. Every part is found later by its object name "task<tag>". A row with
 * base tag b names its title b, coin amount b+1, description b+2, button b+3 and coin icon b+5;
 * the row views are also kept in m_viewAry in kRows order, which fillRow indexes. The navigation
 * bar's button sends sign-in task 99, and each row's button opens the screen for its task through
 * dayTaskerButton. A stored complementTaskOver of 1 hides the one-time section and shortens the
 * page.
 */
#include "TaskCenterViewController.h"

#include "Advertisingontroller.h"
#include "AnswerViewController.h"
#include "HomeViews.h"
#include "account/InfefyPersonalViewController.h"
#include "app/BaseInfo.h"
#include "app/Pictures.h"
#include "app/ShareView.h"
#include "app/Views.h"
#include "commerce/BusinessListViewController.h"
#include "feed/PelmoForumViewController.h"
#include "feed/PublishPelmoViewController.h"
#include "net/Envelope.h"
#include "platform/CurrentMember.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/LooseValue.h"
#include "platform/NavigationController.h"
#include "platform/Preferences.h"
#include "platform/PullToRefresh.h"
#include "platform/ScrollView.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

using namespace HomeViews;

namespace {

const QColor kDailyColor(53, 165, 225);
const QColor kEarningColor(49, 180, 97);
const QColor kOneTimeColor(242, 95, 102);
const QColor kDoneColor(227, 227, 227);

// kRowHeight is both the row height and the side of the square row button. kCharWidth is the width
// allowed per character when a title label is sized.
constexpr int kRowHeight = 65;
constexpr int kCharWidth = 13;

// Rows within a section sit 66 apart, 65 high with a 1-point gap: 75, 141, 207. rowTag names the
// row panel; baseTag names its parts. An empty title is filled later from the task list.
struct Row
{
    int y;
    int baseTag;
    int rowTag;
    const char *title;
    const char *button;
};

// Rows 0 to 2 daily, 3 to 6 earning, 7 the one-time task.
const Row kRows[] = {
    {75, 100, 1000, "消费分享", "立即分享"}, {141, 200, 1001, "Pelmo分享", "立即分享"},
    {207, 300, 1002, "炫Pelmo", "去发表"},   {303, 400, 2000, "有奖问答", "去答题"},
    {369, 500, 2001, "", "去看看"},          {435, 600, 2002, "", "去邀请"},
    {501, 700, 2003, "", "去参加"},          {598, 900, 3000, "", "去完善"},
};

// Where a task of the list lands: the fixed tasks on the daily rows, the
// dynamic ones on the earning rows and the one-time row. The sign-in (99) is
// the navigation bar's button and the quiz (4) has fixed texts: neither has a row.
int rowForFixedTask(qint64 code)
{
    // Maps fixed task codes 98, 97 and 96 to the daily rows 0, 1 and 2; any other code gives −1,
    // and the caller skips it.
    switch (code) {
    case 98:
        return 0;
    case 97:
        return 1;
    case 96:
        return 2;
    default:
        return -1;
    }
}

int rowForDynamicTask(qint64 code)
{
    // Maps codes 5, 6 and 7 to earning rows 4 to 6 and code 95 to the one-time row 7. Every other
    // code, the quiz's 4 included, gives −1.
    switch (code) {
    case 5:
        return 4;
    case 6:
        return 5;
    case 7:
        return 6;
    case 95:
        return 7;
    default:
        return -1;
    }
}

bool isDone(const QVariantMap &task)
{
    // The back end marks a done task with its member; null while it is open.
    const QVariant member = task.value(QStringLiteral("member"));
    // A missing key gives an invalid QVariant and a JSON null gives the Nullptr type; both mean
    // the task is open. Any other value, even 0 or an empty string, counts as done.
    return member.isValid() && member.typeId() != QMetaType::Nullptr;
}

QVariantList listUnder(const QVariantMap &data, const QString &key)
{
    const QVariant v = data.value(key);
    // A missing key, or anything that is not a list, gives an empty list, so the loops over it do
    // nothing.
    return v.typeId() == QMetaType::QVariantList ? v.toList() : QVariantList();
}

QString buttonStyle(const QColor &color)
{
    // The fill colour marks the section; the pressed state dims the text to half alpha.
    return QStringLiteral("QPushButton{border:none;background:%1;color:white;}"
                          "QPushButton:pressed{color:rgba(255,255,255,128);}")
        .arg(color.name());
}

} // namespace

TaskCenterViewController::TaskCenterViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("任务中心"));
}

void TaskCenterViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    leftButton()->hide();
    setLeftBarButton(nullptr);
    // The full content height comes first; the shorter one replaces it when the one-time task is
    // over.
    contentView()->setContentSize(QSize(Device::screenWidth(), kContentHeight));
    // The tasks reach below the screen: a finger drag scrolls them, as on the phone.
    PullToRefresh::ensure(contentView());
    initNavRightBtn();
    initTopViews();
    // fillRow indexes m_viewAry by kRows order, so the list is emptied here and the three builders
    // must run in this order: daily rows 0–2, earning rows 3–6, one-time row 7.
    m_viewAry.clear();
    initdayTasker();
    initEarningTasker();
    onesTaskerViews();
    // Only the height changes at load; viewWillAppear hides the one-time views.
    if (Preferences::standardUserDefaults().integerForKey(QStringLiteral("complementTaskOver")) == 1)
        contentView()->setContentSize(QSize(Device::screenWidth(), kShortContentHeight));
    initShareView();
}

void TaskCenterViewController::viewWillAppear(bool animated)
{
    BVBaseViewController::viewWillAppear(animated);
    // The list is requested again on each appearance, so the rows can reflect tasks finished on
    // pushed screens.
    requestTaskCenter(CurrentMember::id());
    if (Preferences::standardUserDefaults().integerForKey(QStringLiteral("complementTaskOver")) == 1)
        hideOneTimeTask();
}

void TaskCenterViewController::hideOneTimeTask()
{
    // 1004 is the one-time header picture, 1005 its caption (buildImageRect names the caption tag
    // + 1), and 3000 is the one-time row.
    for (int tag : {1004, 1005, 3000})
        if (QWidget *w = viewWithTag(tag))
            w->hide();
    contentView()->setContentSize(QSize(Device::screenWidth(), kShortContentHeight));
}

QWidget *TaskCenterViewController::viewWithTag(int tag) const
{
    // Searches the whole view tree by object name. It returns null before the view is loaded or
    // when no child has that name.
    if (!isViewLoaded())
        return nullptr;
    return const_cast<TaskCenterViewController *>(this)->view()->findChild<QWidget *>(
        QStringLiteral("task%1").arg(tag));
}

// Building --------------------------------------------------------------------------

void TaskCenterViewController::initNavRightBtn()
{
    auto *button = new QPushButton;
    button->setObjectName(QStringLiteral("rightButton"));
    button->setFixedSize(60, 25);
    button->setIcon(QIcon(Pictures::pixmap(QStringLiteral("psd_qiandao"), QSize(36, 36))));
    button->setIconSize(QSize(18, 18));
    button->setText(QStringLiteral("签到"));
    button->setFont(BaseInfo::systemFontOfSize(14));
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;color:white;}"
                                         "QPushButton:pressed{color:rgba(255,255,255,128);}"));
    connect(button, &QPushButton::clicked, this, [this] { rightNavItem(); });
    m_rightButton = button;
    setRightBarButton(button);
}

void TaskCenterViewController::initTopViews()
{
    const int w = Device::screenWidth();
    QWidget *banner = Views::panel(nullptr, QRect(0, 0, w, 45), kGreen, QStringLiteral("taskBanner"));
    addSubview(banner);
    struct Piece
    {
        const char *text;
        bool strong;
    };
    const Piece pieces[] = {{"利用", false},     {"碎片", true},     {"时间，", false},
                            {"赚取海量", false}, {"Vek币", true},    {"!", false},
                            {"尽在", false},     {"任务中心", true}, {"!", false}};
    // The slogan is one line of pieces, the strong ones white and larger.
    int total = 0;
    QList<QLabel *> labels;
    // Each piece is its own label sized by adjustSize, so its width is the text's width in its
    // font.
    for (const Piece &piece : pieces) {
        const float size = piece.strong ? 14 : 12;
        QLabel *l = Views::label(banner, QRectF(0, 0, 10, 45), QString::fromUtf8(piece.text), size,
                                 piece.strong ? QColor(Qt::white) : QColor(Qt::black));
        l->adjustSize();
        total += l->width();
        labels.append(l);
    }
    // The run of labels is centred: a total of 300 on a 375-wide screen starts at x 37. A run
    // wider than the screen starts at 0 and runs off the right edge.
    int x = qMax(0, (w - total) / 2);
    for (QLabel *l : labels) {
        l->setGeometry(x, 0, l->width(), 45);
        x += l->width();
    }
}

void TaskCenterViewController::buildImageRect(const QRect &frame, const QString &imageName,
                                              const QString &text, const QColor &color, int tag)
{
    ImageView *image = Views::pictureView(nullptr, frame, imageName, QStringLiteral("task%1").arg(tag));
    addSubview(image);
    // QRect::right() is x + width − 1, so the caption starts 3 past the picture. For the 8-wide
    // picture at x 10, right() is 17 and the caption starts at x 21.
    QLabel *caption = Views::label(nullptr, QRectF(frame.right() + 1 + 3, frame.y(), 100, 20), text, 12,
                                   color, 0, QStringLiteral("task%1").arg(tag + 1));
    addSubview(caption);
}

QWidget *TaskCenterViewController::buildBlankWithFrame(const QRect &frame, const QString &title, int baseTag,
                                                       const QColor &buttonColor, const QString &buttonTitle,
                                                       int rowTag)
{
    QWidget *row = Views::panel(nullptr, frame, Qt::white, QStringLiteral("task%1").arg(rowTag));
    const int b = baseTag;
    // Title width is 13 per character: "消费分享" gives 52, so the label ends at x 61, the coin icon
    // starts at 72 and the amount at 96.
    QLabel *titleLabel = Views::label(row, QRectF(10, 5, kCharWidth * title.size(), 25), title, 13, Qt::black,
                                      0, QStringLiteral("task%1").arg(b));
    const int iconX = titleLabel->geometry().right() + 1 + 10;
    Views::pictureView(row, QRect(iconX, 10, 14, 15), QStringLiteral("psd_money"),
                       QStringLiteral("task%1").arg(b + 5));
    Views::label(row, QRectF(iconX + 14 + 10, 10, 40, 15), QString(), 10.5f, kLightGrey, 0,
                 QStringLiteral("task%1").arg(b + 1));
    QLabel *description = Views::label(row, QRectF(10, 27, 240, 38), QString(), 10, kLightGrey, 0,
                                       QStringLiteral("task%1").arg(b + 2));
    description->setWordWrap(true);
    description->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *button = new QPushButton(buttonTitle, row);
    button->setObjectName(QStringLiteral("task%1").arg(b + 3));
    // The "tag" property repeats the number in the button's object name.
    button->setProperty("tag", b + 3);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFont(BaseInfo::systemFontOfSize(13));
    button->setStyleSheet(buttonStyle(buttonColor));
    // The button is a square as high as the row, flush with the right edge of the full-width row.
    button->setGeometry(frame.width() - kRowHeight, 0, kRowHeight, kRowHeight);
    // b is captured by value, so each button reports its own b + 3, such as 103 for the first
    // daily row.
    connect(button, &QPushButton::clicked, this, [this, b] { dayTaskerButton(b + 3); });

    addSubview(row);
    // The build order of these rows is the index fillRow relies on.
    m_viewAry.append(row);
    return row;
}

void TaskCenterViewController::initdayTasker()
{
    buildImageRect(QRect(10, 51, 8, 20), QStringLiteral("psd_blue"), QStringLiteral("每日任务"), kDailyColor,
                   10000);
    const int w = Device::screenWidth();
    for (int i = 0; i < 3; ++i)
        buildBlankWithFrame(QRect(0, kRows[i].y, w, kRowHeight), QString::fromUtf8(kRows[i].title),
                            kRows[i].baseTag, kDailyColor, QString::fromUtf8(kRows[i].button),
                            kRows[i].rowTag);
}

void TaskCenterViewController::initEarningTasker()
{
    buildImageRect(QRect(10, 276, 8, 20), QStringLiteral("psd_green"), QStringLiteral("Vek赚任务"),
                   kEarningColor, 10003);
    const int w = Device::screenWidth();
    for (int i = 3; i < 7; ++i)
        buildBlankWithFrame(QRect(0, kRows[i].y, w, kRowHeight), QString::fromUtf8(kRows[i].title),
                            kRows[i].baseTag, kEarningColor, QString::fromUtf8(kRows[i].button),
                            kRows[i].rowTag);
}

void TaskCenterViewController::onesTaskerViews()
{
    buildImageRect(QRect(10, 571, 8, 20), QStringLiteral("psd_red"), QStringLiteral("一次性任务"),
                   kOneTimeColor, 1004);
    const Row &r = kRows[7];
    buildBlankWithFrame(QRect(0, r.y, Device::screenWidth(), kRowHeight), QString::fromUtf8(r.title),
                        r.baseTag, kOneTimeColor, QString::fromUtf8(r.button), r.rowTag);
}

void TaskCenterViewController::initShareView()
{
    Preferences &prefs = Preferences::standardUserDefaults();
    auto *share = new ShareView(QRect(QPoint(0, 0), Device::screenSize()), view());
    share->hide();
    share->setImage(prefs.stringForKey(QStringLiteral("IMAGEHEAD")));
    share->setShareTittle(prefs.stringForKey(QStringLiteral("USERNAME")));
    share->setShareContent(
        QStringLiteral("我用Korvel尽享优惠，在Korvel不愁人陪，玩Korvel便是新贵，快来注册下载Korvel，"
                       "你的选择必须绝对！"));
    share->setIsInvite(true);
    m_share = share;
}

// Task list ------------------------------------------------------------------------

void TaskCenterViewController::requestTaskCenter(const QString &memberId)
{
    // Failures are ignored, so the rows keep the texts they had.
    BVNetwokAPI::taskListWithUserID(memberId, reply(&TaskCenterViewController::taskListDone), ignoreFailure(),
                                    true);
}

void TaskCenterViewController::taskListDone(const QVariant &answer)
{
    const Envelope envelope(answer);
    if (!envelope.ok() || envelope.data().typeId() != QMetaType::QVariantMap)
        return;
    updateFixedTashListNSDiction(envelope.dataMap());
}

void TaskCenterViewController::fillRow(int row, const QVariantMap &task, bool withTitle)
{
    // row must be 0 to 7; callers take it only from the two code mappings.
    const int b = kRows[row].baseTag;
    auto *rowView = m_viewAry.value(row);
    if (!rowView)
        return;
    // Parts are looked up inside the row panel by name, so they must keep the names
    // buildBlankWithFrame gave them.
    auto *title = rowView->findChild<QLabel *>(QStringLiteral("task%1").arg(b));
    auto *icon = rowView->findChild<QWidget *>(QStringLiteral("task%1").arg(b + 5));
    auto *coins = rowView->findChild<QLabel *>(QStringLiteral("task%1").arg(b + 1));
    auto *description = rowView->findChild<QLabel *>(QStringLiteral("task%1").arg(b + 2));
    auto *button = rowView->findChild<QPushButton *>(QStringLiteral("task%1").arg(b + 3));
    // Only dynamic rows take their title from the answer, and the row's parts are then laid out
    // again. A 5-character title is 65 wide and ends at 74; the icon covers 85 to 98; the wrapping
    // amount label starts at 109 and is 136 wide, reaching x 245.
    if (withTitle) {
        const QString text = LooseValue::text(task.value(QStringLiteral("ask_title")));
        title->setText(text);
        title->setGeometry(10, 5, kCharWidth * int(text.size()), 25);
        icon->setGeometry(title->geometry().right() + 1 + 10, 10, 14, 15);
        const int coinX = icon->geometry().right() + 1 + 10;
        coins->setGeometry(coinX, 0, qMax(0, 245 - coinX), 35);
        coins->setWordWrap(true);
    }
    coins->setText(LooseValue::text(task.value(QStringLiteral("vek_money"))));
    description->setText(LooseValue::text(task.value(QStringLiteral("description"))));
    // The one-time row's button stays as it is; a done mark is never taken back.
    if (isDone(task) && row != 7) {
        button->setText(QStringLiteral("已完成"));
        button->setStyleSheet(buttonStyle(kDoneColor));
    }
}

void TaskCenterViewController::updateFixedTashListNSDiction(const QVariantMap &data)
{
    m_dayTaskAry = listUnder(data, QStringLiteral("fixedTaskList"));
    // Sorts by ask_type, descending. The sort is stable, so equal codes keep the answer's order,
    // and with the filled check the first of them wins. An answer of 96, 98, 97 becomes 98, 97,
    // 96.
    std::stable_sort(m_dayTaskAry.begin(), m_dayTaskAry.end(), [](const QVariant &a, const QVariant &b) {
        return LooseValue::integer(a.toMap().value(QStringLiteral("ask_type"))) >
               LooseValue::integer(b.toMap().value(QStringLiteral("ask_type")));
    });
    // Each task lands on its own row by its code, so a task the answer leaves
    // out leaves its row as it was instead of moving the others up.
    QList<int> filled;
    for (const QVariant &entry : std::as_const(m_dayTaskAry)) {
        const QVariantMap task = entry.toMap();
        const int row = rowForFixedTask(LooseValue::integer(task.value(QStringLiteral("ask_type"))));
        if (row < 0 || filled.contains(row))
            continue;
        filled.append(row);
        fillRow(row, task, false);
    }

    m_dynamicTaskAry.clear();
    const QVariantList dynamic = listUnder(data, QStringLiteral("dynamicTaskList"));
    // Dynamic tasks are collected in the fixed order 4, 5, 6, 7, 95, and other codes are dropped.
    // Code 4 is kept in m_dynamicTaskAry but fills no row.
    for (qint64 code : {4, 5, 6, 7, 95})
        for (const QVariant &entry : dynamic)
            if (LooseValue::integer(entry.toMap().value(QStringLiteral("ask_type"))) == code)
                m_dynamicTaskAry.append(entry);
    for (const QVariant &entry : std::as_const(m_dynamicTaskAry)) {
        const QVariantMap task = entry.toMap();
        const int row = rowForDynamicTask(LooseValue::integer(task.value(QStringLiteral("ask_type"))));
        if (row < 0 || filled.contains(row))
            continue;
        filled.append(row);
        fillRow(row, task, true);
    }

    // The quiz row's texts are the app's own.
    if (QWidget *coins = viewWithTag(401))
        static_cast<QLabel *>(coins)->setText(QStringLiteral("2000"));
    if (QWidget *description = viewWithTag(402))
        static_cast<QLabel *>(description)
            ->setText(QStringLiteral("只要据实、认真回答题库中的问题，即可获得大量Vek币。精彩不容错过哦。"));
}

// Sign-in ------------------------------------------------------------------------------

void TaskCenterViewController::rightNavItem()
{
    // Task id "99" is the sign-in.
    requestCompletewithTaskID(QStringLiteral("99"), CurrentMember::id());
}

void TaskCenterViewController::requestCompletewithTaskID(const QString &taskId, const QString &memberId)
{
    // One tap, one sign-in, however fast the answer. The button comes back
    // afterwards: a later tap is the member asking again, and the back end's
    // "already done" answer is what it shows them.
    const OneTap tap = OneTap::take(m_rightButton, OneTap::AfterAccepted::GivenBack);
    BVNetwokAPI::taskCompleteWithTaskID(taskId, memberId, reply(tap, &TaskCenterViewController::signInDone),
                                        ignoreFailure(tap), true);
}

void TaskCenterViewController::signInDone(const QVariant &answer)
{
    const Envelope envelope(answer);
    // A data map ends here: the bonus shows only when the answer is ok and the map is not empty.
    // Otherwise nothing is shown.
    if (envelope.data().typeId() == QMetaType::QVariantMap) {
        const QVariantMap data = envelope.dataMap();
        if (envelope.ok() && !data.isEmpty())
            showHUDWithString(
                QStringLiteral("恭喜你获得\n%1Vek币").arg(LooseValue::text(data.value("bonus"))));
        return;
    }
    // A refusal says why; an answer without a reward means today's sign-in is done.
    if (!envelope.ok() && !BaseInfo::isBlankString(envelope.msg()))
        showHUDWithString(envelope.msg());
    else
        showHUDWithString(QStringLiteral("您今天已经完成该任务"));
}

// Task buttons ---------------------------------------------------------------------------

void TaskCenterViewController::dayTaskerButton(int tag)
{
    NavigationController *nav = navigationController();
    ViewController *next = nullptr;
    // Tags are each row's base + 3: 103 to 303 for the daily rows, 403 to 703 for the earning
    // rows, 903 for the one-time row. Most cases hand the new screen a task code.
    switch (tag) {
    case 103: {
        auto *list = new BusinessListViewController;
        list->setTitleStr(QStringLiteral("所有分类"));
        list->setTypeStr(QStringLiteral("list"));
        list->setTaskType(QStringLiteral("98"));
        next = list;
        break;
    }
    case 203: {
        // In task mode the feed is a pushed screen: a way back and no tab bar.
        auto *feed = new PelmoForumViewController;
        feed->setIsTaskIn(true);
        feed->setTaskType(QStringLiteral("97"));
        next = feed;
        break;
    }
    case 303: {
        auto *publish = new PublishPelmoViewController;
        publish->setTaskID(QStringLiteral("96"));
        next = publish;
        break;
    }
    case 403:
        next = new AnswerViewController;
        break;
    case 503: {
        auto *walls = new Advertisingontroller;
        walls->setTaskType(QStringLiteral("5"));
        walls->setType(QStringLiteral("two"));
        walls->setDatatArray(Advertisingontroller::wallTitles());
        next = walls;
        break;
    }
    // The invite share view opens in place, and no screen is pushed.
    case 603:
        if (m_share)
            m_share->showShareView();
        return;
    case 703: {
        auto *list = new BusinessListViewController;
        list->setTitleStr(QStringLiteral("热门活动"));
        list->setTypeStr(QStringLiteral("activity"));
        list->setTaskType(QStringLiteral("6"));
        next = list;
        break;
    }
    case 903: {
        auto *editor = new InfefyPersonalViewController;
        editor->setTaskID(QStringLiteral("95"));
        next = editor;
        break;
    }
    default:
        return;
    }
    // Without a navigation controller the new screen is disposed, since nothing else would take
    // it.
    if (nav)
        nav->pushViewController(next, true);
    else
        next->dispose();
}
