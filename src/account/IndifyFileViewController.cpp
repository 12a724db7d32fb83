/*
 * Builds the profile-completion form on a scrolling content widget: a head-picture section, a
 * nickname, birthday and gender section, a grid of interest toggles, and a complete button. The
 * head picture comes through ProfilePictureChoice, is scaled by uploadSize, written to a path and
 * uploaded; m_pick numbers the picks so that only the newest upload's outcome sets m_imageurl and
 * the button picture. Birthday buttons open BirthdayPick popups over lists refreshed in
 * viewWillAppear. Completion validates the form, sends it once, sets the "wanshan" preference and
 * then pops or goes on to login, depending on the "login" preference.
 */
#include "IndifyFileViewController.h"

#include "AccountForm.h"
#include "BirthdayPick.h"
#include "LoginViewController.h"
#include "MemberRecord.h"
#include "ProfilePictureChoice.h"
#include "SGPopSelectView.h"
#include "app/BaseInfo.h"
#include "app/Pictures.h"
#include "app/Views.h"
#include "net/BBExtensions.h"
#include "net/BVNetwokAPI.h"
#include "net/Envelope.h"
#include "platform/CurrentMember.h"
#include "platform/Device.h"
#include "platform/NavigationController.h"
#include "platform/Preferences.h"
#include "platform/StateButton.h"

#include <QBuffer>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Compared with QString::size(), which counts UTF-16 units, so 8 Chinese characters pass and 9 are
// refused.
constexpr int kNicknameLimit = 8;
// Longest side, in pixels, that uploadSize lets through.
constexpr double kLongestSide = 800;
const QColor kGrey(139, 139, 139);

// A white filled box with a hairline along its bottom edge, shown as soon as it is made.
QWidget *section(QWidget *parent, const QRect &frame)
{
    auto *box = new QWidget(parent);
    box->setGeometry(frame);
    box->setAutoFillBackground(true);
    QPalette pal = box->palette();
    pal.setColor(QPalette::Window, Qt::white);
    box->setPalette(pal);
    // The closing hairline is painted as a half-point strip of its own.
    QLabel *line = BaseInfo::lableWithFrame(QRectF(0, frame.height() - 0.5, frame.width(), 0.5), QString(),
                                            11, QColor(), 0, QColor::fromRgbF(0.89f, 0.89f, 0.89f));
    line->setParent(box);
    box->show();
    return box;
}

// A deliberately coarse copy for the head button, like a lowest-quality JPEG.
QImage coarsePreview(const QImage &image)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    // Quality 0 asks for the strongest compression. If encoding or decoding fails, the untouched
    // image comes back, so a non-null input never yields a null preview.
    if (!image.save(&buffer, "JPEG", 0))
        return image;
    QImage out;
    return out.loadFromData(data, "JPEG") ? out : image;
}

} // namespace

IndifyFileViewController::IndifyFileViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("完善资料"));
    // The list order fixes the interest tags, 700 to 705, and the names that completeButton joins
    // into the request.
    m_Array = {QStringLiteral("体育"), QStringLiteral("购物"), QStringLiteral("美食"),
               QStringLiteral("交友"), QStringLiteral("音乐"), QStringLiteral("旅游")};
}

IndifyFileViewController::~IndifyFileViewController()
{
    // Releases the shared birthday popup along with the controller.
    BirthdayPick::dropPopView(m_popView);
}

void IndifyFileViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    tabBar()->hide();
    const int W = Device::screenWidth();
    const int viewWidth = view()->width();
    contentView()->setBackgroundColor(Qt::white);
    contentView()->setContentSize(QSize(W, 749));
    QWidget *plane = contentView()->contentWidget();
    addSubview(BaseInfo::imageIVWithFrame(
        QRectF(0, 0, W, 749), Pictures::pixmap("p01_shouye_beijing", QSize(W, 749)), false, QColor()));

    // Head picture.
    QWidget *head = section(plane, QRect(0, 0, viewWidth, 120));
    Views::label(head, QRectF(10, 9, 100, 20), QStringLiteral("上传头像"), 13, Qt::black);
    m_addheadbutton =
        BaseInfo::buttonWithFrame(QRectF(10, 34, 59, 59), 13, QColor(), QString(), {}, {},
                                  Pictures::pixmap("psd_addHeadImage", QSize(59, 59)), QColor());
    m_addheadbutton->setParent(head);
    m_addheadbutton->setObjectName("addheadbutton");
    m_addheadbutton->setAccessibleName(QStringLiteral("上传头像"));
    connect(m_addheadbutton, &QPushButton::clicked, this, [this] { addHeadButton(); });
    Views::label(head, QRectF(10, 100, viewWidth - 20, 15),
                 QStringLiteral("（登录后，您可以在个人中心添加最多4张头像）"), 11, kGrey);

    // Nickname, birthday and gender.
    QWidget *details = section(plane, QRect(0, 131, W, 145));
    const QString titles[] = {QStringLiteral("昵称"), QStringLiteral("生日"), QStringLiteral("性别")};
    for (int i = 0; i < 3; ++i)
        Views::label(details, QRectF(10, 15 + 44 * i, 50, 20), titles[i], 13, kGrey);
    m_textFile = BaseInfo::textFieldWithFrame(QRectF(78, 8, 130, 30), 13, Qt::black, 0,
                                              QStringLiteral("| 请输入"), QColor());
    m_textFile->setParent(details);
    m_textFile->setObjectName("textFile");
    m_textFile->setAccessibleName(QStringLiteral("昵称"));
    m_textFile->installEventFilter(this);
    // textEdited fires only on user edits, not on setText, so the revert inside nicknameEdited
    // does not call it again.
    connect(m_textFile, &QLineEdit::textEdited, this, [this](const QString &text) { nicknameEdited(text); });
    // Return only drops focus. The FocusOut case in eventFilter then runs the length warning.
    connect(m_textFile, &QLineEdit::returnPressed, m_textFile, [this] { m_textFile->clearFocus(); });
    QLabel *note = Views::label(details, QRectF(W - 140, 8, 130, 30),
                                QStringLiteral("*最大长度不能超过8个汉字"), 11, kGrey);
    note->setWordWrap(false);
    // Shrunk to fit its 130 points.
    QFont small = note->font();
    // Shrinks one pixel at a time until the text fits in 130 or the size reaches 6. If the font is
    // set in points, pixelSize() is -1 and the loop does not run.
    while (QFontMetrics(small).horizontalAdvance(note->text()) > 130 && small.pixelSize() > 6)
        small.setPixelSize(small.pixelSize() - 1);
    note->setFont(small);

    // The group starts at 48 only when the view is exactly 568 high, and at 78 otherwise; month
    // sits 60 further right and day 120.
    const int groupX = view()->height() == 568 ? 48 : 78;
    const char *buttonNames[] = {"yearButton", "monthButton", "dayButton"};
    const QString values[] = {QStringLiteral("1990"), QStringLiteral("01"), QStringLiteral("01")};
    const QString units[] = {QStringLiteral("年"), QStringLiteral("月"), QStringLiteral("日")};
    QLabel *valueLabels[3];
    for (int i = 0; i < 3; ++i) {
        const int x = groupX + 60 * i;
        valueLabels[i] = Views::label(details, QRectF(x, 54, 36, 30), values[i], 14, Qt::black);
        valueLabels[i]->setObjectName(QStringList{"timeyearLabel", "timeMothLabel", "timedayLabel"}.at(i));
        Views::label(details, QRectF(x + 37, 54, 14, 30), units[i], 13, kGrey);
        QLabel *arrow = BaseInfo::imageIVWithFrame(
            QRectF(x + 51, 65, 8, 8), Pictures::pixmap("psd_jiantou", QSize(8, 8)), false, QColor());
        arrow->setParent(details);
        // An invisible 30x20 button over the value label catches the tap. Its tag, 20 to 22, is
        // what birthdayButton looks for.
        StateButton *pick =
            BaseInfo::buttonWithFrame(QRectF(x, 59, 30, 20), 13, QColor(), QString(), {}, {}, {}, QColor());
        pick->setParent(details);
        pick->setObjectName(buttonNames[i]);
        pick->setAccessibleName(units[i]);
        pick->setProperty("tag", 20 + i);
        // i is captured by value, so each button passes its own tag directly.
        connect(pick, &QPushButton::clicked, this, [this, i] { birthdayButton(20 + i); });
    }
    m_timeyearLabel = valueLabels[0];
    m_timeMothLabel = valueLabels[1];
    m_timedayLabel = valueLabels[2];

    const QString sexes[] = {QStringLiteral("男"), QStringLiteral("女")};
    for (int i = 0; i < 2; ++i) {
        StateButton *b =
            BaseInfo::buttonWithFrame(QRectF(70 + 80 * i, 98, 30, 30), 13, QColor(), QString(),
                                      Pictures::pixmap("psd_Buttonnormonal", QSize(12, 12)),
                                      Pictures::pixmap("psd_Buttonselected", QSize(12, 12)), {}, QColor());
        b->setParent(details);
        b->setObjectName(i == 0 ? "manbutton" : "womanbutton");
        b->setAccessibleName(sexes[i]);
        // Gender tags 500 and 501 stay clear of the birthday range 20 to 22 that birthdayButton
        // searches for.
        b->setProperty("tag", 500 + i);
        connect(b, &QPushButton::clicked, this, [this, b] { sexButton(b); });
        Views::label(details, QRectF(100 + 80 * i, 98, 30, 30), sexes[i], 13, Qt::black);
        m_sexArray.append(b);
    }
    m_manbutton = m_sexArray.at(0);
    m_womanbutton = m_sexArray.at(1);
    // Male starts selected, so the form's gender starts as "0".
    m_manbutton->setSelected(true);

    // Interests, two rows of three.
    QWidget *interests = section(plane, QRect(0, 286, viewWidth, 103));
    Views::label(interests, QRectF(10, 15, 50, 20), QStringLiteral("兴趣"), 13, kGrey);
    for (int i = 0; i < m_Array.size(); ++i) {
        // Three per row: i = 4 gives x = 78 + 80 = 158 and y = 15 + 45 = 60.
        const int x = 78 + 80 * (i % 3);
        const int y = 15 + 45 * (i / 3);
        StateButton *b = BaseInfo::buttonWithFrame(
            QRectF(x, y, 20, 20), 13, QColor(), QString(), Pictures::pixmap("psd_BooxSamll", QSize(20, 20)),
            Pictures::pixmap("buttonSelected", QSize(20, 20)), {}, QColor());
        b->setParent(interests);
        b->setObjectName(QStringLiteral("interest%1").arg(700 + i));
        b->setAccessibleName(m_Array.at(i));
        b->setProperty("tag", 700 + i);
        connect(b, &QPushButton::clicked, this, [this, b] { interestButton(b); });
        Views::label(interests, QRectF(x + 25, y, 40, 20), m_Array.at(i), 13, Qt::black);
        m_instuerArray.append(b);
    }

    StateButton *done = BaseInfo::buttonWithFrame(
        QRectF(10, 470, viewWidth - 20, 44), 17, Qt::white, QStringLiteral("完成，开始Vek旅程"), {}, {},
        Pictures::pixmap("psd_ButtonBG", QSize(viewWidth - 20, 44)), QColor());
    done->setObjectName("completeButton");
    connect(done, &QPushButton::clicked, this, [this] { completeButton(); });
    addSubview(done);
    m_completeButton = done;
}

void IndifyFileViewController::viewWillAppear(bool animated)
{
    BVBaseViewController::viewWillAppear(animated);
    // Every year from 1960 to 2015.
    m_selections = BirthdayPick::years(2015);
    m_sconedselections = BirthdayPick::months();
    m_threeselections = BirthdayPick::days();
    // The popup gets the year list again on every appearance.
    BirthdayPick::renewPopView(m_popView, m_selections);
}

void IndifyFileViewController::leftNavItemClick()
{
    // Once "wanshan" is "1", back returns without logging out. Otherwise it logs the member out
    // through MemberRecord::logOut(true).
    if (Preferences::standardUserDefaults().stringForKey("wanshan") == QLatin1String("1"))
        return;
    MemberRecord::logOut(true);
}

// Picture choice -------------------------------------------------------------

void IndifyFileViewController::addHeadButton()
{
    // The chosen image goes to didFinishPickingImage. keepAlive() is handed to the choice along
    // with the callback.
    ProfilePictureChoice::show(keepAlive(), [this](const QImage &image) { didFinishPickingImage(image); });
}

QSizeF IndifyFileViewController::uploadSize(const QSizeF &size)
{
    const double w = size.width();
    const double h = size.height();
    // Only the longer side is capped: 1600x1200 gives 800x600, 600x2000 gives 240x800, and 700x500
    // is returned unchanged.
    if (w > h && w > kLongestSide)
        return QSizeF(kLongestSide, h / w * kLongestSide);
    if (h > w && h > kLongestSide)
        return QSizeF(w / h * kLongestSide, kLongestSide);
    return size;
}

void IndifyFileViewController::didFinishPickingImage(const QImage &image)
{
    if (image.isNull())
        return;
    // A new pick replaces whatever came before, even an upload still under way:
    // until this pick's own upload succeeds there is no picture to send.
    const int pick = ++m_pick;
    // Clearing the button image makes completeButton refuse for a missing head picture until this
    // pick's upload succeeds.
    m_addheadbutton->setImage(QPixmap());
    m_imageurl.clear();
    // deviceIndependentSize() divides the pixel size by the device pixel ratio before the cap is
    // applied.
    const QImage scaled = imageWithImage(image, uploadSize(image.deviceIndependentSize()));
    const QString path = pathFromImage(scaled);
    // With no path there is no upload, and the button stays cleared.
    if (path.isEmpty())
        return;
    // The preview is made from the original picture, not from the scaled upload copy.
    const QImage preview = coarsePreview(image);
    uploadPickedPicture(
        path, reply(&IndifyFileViewController::uploadDone, pick, preview),
        [this, hold = keepAlive(), pick](const NetworkError &) { uploadFailed(pick); }, true);
}

void IndifyFileViewController::uploadDone(const QVariant &answer, int pick, const QImage &preview)
{
    // Replies that belong to an older pick are dropped.
    if (pick != m_pick)
        return;
    const Envelope envelope(answer);
    // The address comes from the "sPhotoUrl" key. A reply that is ok but has no address counts as
    // a failure.
    const QString url = envelope.dataMap().value("sPhotoUrl").toString();
    if (!envelope.ok() || url.isEmpty()) {
        uploadFailed(pick);
        return;
    }
    m_imageurl = url;
    m_addheadbutton->setImage(
        QPixmap::fromImage(preview).scaled(59, 59, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
    showHUDWithString(envelope.msg());
}

void IndifyFileViewController::uploadFailed(int pick)
{
    if (pick != m_pick)
        return;
    m_addheadbutton->setImage(QPixmap());
    m_imageurl.clear();
}

// Form ----------------------------------------------------------------------

void IndifyFileViewController::birthdayButton(int tag)
{
    // Tags outside 20 to 22 are ignored, which keeps i within the three-entry arrays below.
    if (tag < 20 || tag > 22)
        return;
    QWidget *button = nullptr;
    // Every descendant of the view is searched, and the first widget whose "tag" property matches
    // is taken. Widgets without the property read as 0. If none matches, a null button is passed
    // on.
    for (QWidget *w : view()->findChildren<QWidget *>())
        if (w->property("tag").toInt() == tag) {
            button = w;
            break;
        }
    const QString types[] = {QStringLiteral("year"), QStringLiteral("month"), QStringLiteral("day")};
    const QStringList *lists[] = {&m_selections, &m_sconedselections, &m_threeselections};
    QLabel *labels[] = {m_timeyearLabel, m_timeMothLabel, m_timedayLabel};
    const int i = tag - 20;
    // The popup is anchored at the fixed point (20, 255) of the content widget.
    BirthdayPick::show(m_popView, button, contentView()->contentWidget(), QPointF(20, 255), types[i],
                       *lists[i], labels[i]);
}

void IndifyFileViewController::sexButton(StateButton *button)
{
    // Tapping the selected button deselects it, which leaves no gender and triggers the "请填写性别"
    // refusal on completion.
    button->setSelected(!button->isSelected());
    for (StateButton *other : m_sexArray)
        if (other && other != button && other->isSelected())
            other->setSelected(false);
}

void IndifyFileViewController::interestButton(StateButton *button)
{
    // The tag minus 700 indexes m_Array. An index out of range gives an empty name.
    const QString interest = m_Array.value(button->property("tag").toInt() - 700);
    button->setSelected(!button->isSelected());
    // m_tempArray keeps tap order, and removeAll drops every copy of the name.
    if (button->isSelected())
        m_tempArray.append(interest);
    else
        m_tempArray.removeAll(interest);
}

bool IndifyFileViewController::eventFilter(QObject *watched, QEvent *event)
{
    // Before any event that may change the text, the current text and the length of its selection
    // are recorded for nicknameEdited.
    if (watched == m_textFile) {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::ContextMenu:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::Drop:
            // What an edit will replace: the text and its selection before it.
            m_nicknameBefore = m_textFile->text();
            m_nicknameSelectionBefore = int(m_textFile->selectedText().size());
            break;
        case QEvent::FocusOut: {
            // No warning when focus leaves because the window deactivated or a popup opened, such
            // as the birthday picker.
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
                m_textFile->text().size() > kNicknameLimit)
                showWarning(QStringLiteral("昵称不能超过8个字符"));
            break;
        }
        default:
            break;
        }
    }
    return BVBaseViewController::eventFilter(watched, event);
}

void IndifyFileViewController::nicknameEdited(const QString &text)
{
    // Before "abc" with "b" selected, pasting 9 characters gives 11 − 3 + 1 = 9, which is over 8,
    // so the text reverts. Typing one character gives 4 − 3 + 0 = 1. Only a single edit is capped
    // here; the total length is checked on focus-out and on completion.
    const qsizetype inserted = text.size() - m_nicknameBefore.size() + m_nicknameSelectionBefore;
    if (inserted > kNicknameLimit) {
        m_textFile->setText(m_nicknameBefore);
        showWarning(QStringLiteral("昵称不能超过8个字符"));
    }
    // The new baseline is the text after the edit, with no selection.
    m_nicknameBefore = m_textFile->text();
    m_nicknameSelectionBefore = 0;
}

void IndifyFileViewController::completeButton()
{
    keyboardHide();
    // "0" for male, "1" for female, and a null string when neither is selected.
    const QString gender = m_manbutton->isSelected()     ? QStringLiteral("0")
                           : m_womanbutton->isSelected() ? QStringLiteral("1")
                                                         : QString();
    const QString nickname = m_textFile->text();
    QString refusal;
    // The checks run in order and only the first failure is shown. The head check relies on the
    // button image, which only a successful upload sets.
    if (nickname.size() > kNicknameLimit)
        refusal = QStringLiteral("昵称不能超过8个字符");
    else if (m_addheadbutton->image().isNull())
        refusal = QStringLiteral("头像不能为空！");
    else if (nickname.isEmpty())
        refusal = QStringLiteral("昵称不能为空！");
    else if (m_timeyearLabel->text().isEmpty() || m_timeMothLabel->text().isEmpty() ||
             m_timedayLabel->text().isEmpty())
        refusal = QStringLiteral("生日填写不完整");
    else if (gender.isNull())
        refusal = QStringLiteral("请填写性别！");
    else if (m_tempArray.isEmpty())
        refusal = QStringLiteral("兴趣不能为空");
    if (!refusal.isEmpty()) {
        showWarning(refusal);
        return;
    }
    // Joined without separators: "1990", "01" and "01" give "19900101".
    const QString birthday = m_timeyearLabel->text() + m_timeMothLabel->text() + m_timedayLabel->text();
    m_userid = CurrentMember::id();
    // Completed, the profile is not sent again while the screen goes on.
    const OneTap tap = OneTap::take(m_completeButton);
    // Interests are sent comma-joined in tap order, for example "体育,美食".
    BVNetwokAPI::completeFileWithUSerid(m_userid, nickname, birthday, m_tempArray.join(QLatin1Char(',')),
                                        m_imageurl.isEmpty() ? QString() : m_imageurl, gender,
                                        reply(tap, &IndifyFileViewController::completeDone),
                                        ignoreFailure(tap), true);
}

void IndifyFileViewController::completeDone(const QVariant &answer)
{
    const Envelope envelope(answer);
    if (!envelope.ok())
        return;
    Preferences &prefs = Preferences::standardUserDefaults();
    // Written and synchronized, so later calls to leftNavItemClick stop logging the member out.
    prefs.setObject(QStringLiteral("1"), "wanshan");
    prefs.synchronize();
    // A member who is already logged in goes straight back, with no toast.
    if (prefs.stringForKey("login") == QLatin1String("1")) {
        if (NavigationController *nav = navigationController())
            nav->popViewControllerAnimated(true);
        return;
    }
    // Registered but never logged in: on to the login screen.
    showHUDWithString(envelope.msg(), [this, hold = keepAlive()] {
        if (NavigationController *nav = navigationController())
            nav->pushViewController(new LoginViewController, true);
    });
}
