/*
 * Edit-profile screen for the current member. It builds a scrolling form with four picture slots,
 * a main-picture choice, a birthday group, eight detail fields and a job/emotion drop list. It
 * then fetches the member's detail record to fill the form, uploads each picked picture into a
 * slot, and sends the whole form back. The per-slot picture addresses live in m_image and are
 * mirrored in Preferences under "image1".."image4". m_buttonIndexPath carries the slot from
 * addButton to uploadDone. Calls run in this order: viewDidLoad builds the widgets and requests
 * the record, detailDone fills the form, submitButton checks and sends it, and submitDone returns
 * to the root screen.
 */
#include "InfefyPersonalViewController.h"

#include "AccountForm.h"
#include "BirthdayPick.h"
#include "ProfilePictureChoice.h"
#include "StarSign.h"
#include "app/BaseInfo.h"
#include "app/Pictures.h"
#include "app/Views.h"
#include "net/BBExtensions.h"
#include "net/BVNetwokAPI.h"
#include "net/Envelope.h"
#include "net/NetworkError.h"
#include "platform/Clock.h"
#include "platform/CurrentMember.h"
#include "platform/Device.h"
#include "platform/InputModes.h"
#include "platform/LooseValue.h"
#include "platform/NavigationController.h"
#include "platform/Preferences.h"
#include "platform/ScrollView.h"
#include "platform/TextCut.h"

#include <QApplication>
#include <QDateTime>
#include <QInputMethodEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

namespace {

// Counted in QString characters after '?' characters are removed; a longer nickname is cut to this
// many by TextCut::left.
constexpr int kNicknameLimit = 8;
// Slot buttons carry tags 33..36, so slot = tag - 33; addButton clamps the result to 0..3.
constexpr int kFirstSlotTag = 33;
// Thumbnail tags are 1000 + slot, which lets uploadDone and the exit button find a thumbnail's
// slot again.
constexpr int kFirstThumbnailTag = 1000;
// Main-picture buttons carry tags 10..13; tag % 10 + 1 turns them into the numbers 1..4 that are
// sent.
constexpr int kFirstStateTag = 10;
constexpr int kNickTag = 110;
// Detail fields carry tags 100..107, matching their index in m_textArray, so detailField(105) is
// index 5.
constexpr int kFirstDetailTag = 100;
const QColor kGrey(139, 139, 139);
const QColor kLine = QColor::fromRgbF(0.89f, 0.89f, 0.89f);

// Builds a label through BaseInfo and reparents it, because the factory takes no parent.
QLabel *label(QWidget *parent, const QRectF &frame, const QString &text, float font, const QColor &colour,
              const QColor &background = QColor())
{
    QLabel *l = BaseInfo::lableWithFrame(frame, text, font, colour, 0, background);
    l->setParent(parent);
    return l;
}

// Slot 0 gives "image1" and slot 3 gives "image4"; these keys hold the slot addresses in
// Preferences.
QString slotKey(int slot)
{
    return QStringLiteral("image%1").arg(slot + 1);
}

// Wraps each name in a map under "name", the entry shape handed to the drop list.
QVariantList namedEntries(const QStringList &names)
{
    QVariantList out;
    for (const QString &n : names)
        out.append(QVariantMap{{QStringLiteral("name"), n}});
    return out;
}

// Built once, on the first call; it is returned by reference, so every listButton call hands the
// drop list the same entries.
const QVariantList &jobList()
{
    static const QVariantList list = namedEntries(
        {QStringLiteral("计算机/互联网/通信"), QStringLiteral("生产/工艺/制造"),
         QStringLiteral("商业/服务业/个体经营"), QStringLiteral("金融/银行/投资/保险"),
         QStringLiteral("文化/广告/传媒"), QStringLiteral("娱乐/艺术/表演"), QStringLiteral("医疗/护理/制药"),
         QStringLiteral("律师/法务"), QStringLiteral("教育/培训"), QStringLiteral("公务员/事业单位"),
         QStringLiteral("学生")});
    return list;
}

const QVariantList &loveList()
{
    static const QVariantList list =
        namedEntries({QStringLiteral("单身"), QStringLiteral("热恋"), QStringLiteral("已婚"),
                      QStringLiteral("保密"), QStringLiteral("其他")});
    return list;
}

// Matches the last emotion entry; choosing it switches emotion entry to the free text field, in
// segmentIndex and submitButton alike.
const QString kOther = QStringLiteral("其他");

} // namespace

InfefyPersonalViewController::InfefyPersonalViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("修改资料"));
    // Default sign, kept until StarSign reports a real sign in getAstroWithMonth.
    m_constell = QStringLiteral("魔羯");
}

InfefyPersonalViewController::~InfefyPersonalViewController()
{
    // Releases the shared birthday pop view held in m_popView.
    BirthdayPick::dropPopView(m_popView);
}

void InfefyPersonalViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    tabBar()->hide();
    const int W = Device::screenWidth();
    const int viewWidth = view()->width();
    contentView()->setBackgroundColor(Qt::white);
    contentView()->setContentSize(QSize(W, 873));
    QWidget *plane = contentView()->contentWidget();
    addSubview(BaseInfo::imageIVWithFrame(
        QRectF(0, 0, W, 573), Pictures::pixmap("p01_shouye_beijing", QSize(W, 573)), false, QColor()));

    // Picture strip; the opener's pictures fill the slots from the left.
    QWidget *strip = Views::panel(plane, QRect(0, 0, viewWidth, 80), QColor(29, 194, 117));
    for (int j = 0; j < 4; ++j) {
        StateButton *slot =
            BaseInfo::buttonWithFrame(QRectF(25 + 75 * j, 15, 50, 50), 13, QColor(), QString(), {}, {},
                                      Pictures::pixmap("psd_addHeadImage", QSize(50, 50)), QColor());
        slot->setParent(strip);
        slot->setObjectName(QStringLiteral("addBtn%1").arg(kFirstSlotTag + j));
        slot->setAccessibleName(QStringLiteral("添加头像%1").arg(j + 1));
        slot->setProperty("tag", kFirstSlotTag + j);
        connect(slot, &QPushButton::clicked, this, [this, j] { addButton(kFirstSlotTag + j); });
        m_addBtnArr.append(slot);
    }
    // Only the first four opener addresses are used. An empty one is skipped, but its index still
    // counts, so the address at index j always lands in slot j. m_imageUrlAry collects only the
    // non-empty ones, in order.
    for (int j = 0; j < qMin<qsizetype>(m_pushImageArray.size(), 4); ++j) {
        const QString url = m_pushImageArray.at(j);
        if (url.isEmpty())
            continue;
        auto *thumbnail = new ZYSelectedImageView(QRectF(0, 0, 50, 50));
        thumbnail->setContentImageWithURLString(url);
        placeThumbnail(j, thumbnail, 50);
        m_imageUrlAry.append(url);
    }

    // Main picture.
    QWidget *heads = Views::panel(plane, QRect(0, 80, viewWidth, 70), Qt::white);
    label(heads, QRectF(10, 8, 120, 20), QStringLiteral("请设置主头像"), 12, Qt::black);
    for (int i = 0; i < 4; ++i) {
        StateButton *b =
            BaseInfo::buttonWithFrame(QRectF(32 + 78 * i, 40, 13, 13), 13, QColor(), QString(),
                                      Pictures::pixmap("psd_Buttonnormonal", QSize(13, 13)),
                                      Pictures::pixmap("psd_Buttonselected", QSize(13, 13)), {}, QColor());
        b->setParent(heads);
        b->setObjectName(QStringLiteral("stateButton%1").arg(kFirstStateTag + i));
        b->setAccessibleName(QStringLiteral("主头像%1").arg(i + 1));
        b->setProperty("tag", kFirstStateTag + i);
        connect(b, &QPushButton::clicked, this, [this, b] { stateButton(b); });
        m_stateArray.append(b);
    }
    // The stored choice is 1-based. "3" gives n = 2, which selects tag 12, the third button. A
    // value of 0 or a non-number stays 0 and selects the first button. A negative value gives a
    // tag below 10, which matches no button, so none is selected.
    int n = int(LooseValue::integer(m_selectedHeadImg));
    if (n > 0)
        n -= 1;
    selectHeadButton(n + kFirstStateTag);

    label(plane, QRectF(0, 150, viewWidth, 0.5), QString(), 11, QColor(), kLine);
    label(plane, QRectF(0, 160, viewWidth, 0.5), QString(), 11, QColor(), kLine);

    // Details.
    QWidget *details = Views::panel(plane, QRect(0, 160, viewWidth, 510), Qt::white);
    m_detailsPanel = details;
    const QStringList titles{"昵称", "生日", "签名", "星座",     "职业",
                             "情感", "家乡", "兴趣", "常出没地", "个人说明"};
    // Row r's title sits at y = 9 + 43r, and its divider line sits 34 points lower.
    for (int row = 0; row < titles.size(); ++row) {
        label(details, QRectF(10, 9 + 43 * row, 70, 20), titles.at(row), 13, kGrey);
        label(details, QRectF(10, 9 + 43 * row + 34, 230, 0.5), QString(), 11, QColor(),
              QColor(kGrey.red(), kGrey.green(), kGrey.blue(), 153));
    }
    m_nickFiled = BaseInfo::textFieldWithFrame(QRectF(viewWidth - 220, 10, 190, 30), 13, Qt::black, 0,
                                               QStringLiteral("| 请输入"), QColor());
    m_nickFiled->setParent(details);
    m_nickFiled->setObjectName("nickFiled");
    m_nickFiled->setAccessibleName(QStringLiteral("昵称"));
    m_nickFiled->setClearButtonEnabled(true);
    // The tag is what lets textFieldTextLengthLimit act on this field only; the event filter
    // watches it to follow input-method composition.
    m_nickFiled->setProperty("tag", kNickTag);
    m_nickFiled->installEventFilter(this);
    connect(m_nickFiled, &QLineEdit::textEdited, this, [this] { textFieldTextLengthLimit(m_nickFiled); });

    // For view heights of exactly 480 or 568 the birthday group starts at x = 60; any other height
    // starts it at 100.
    const int groupX = (view()->height() == 480 || view()->height() == 568) ? 60 : 100;
    const char *buttonNames[] = {"yearButton", "monthButton", "dayButton"};
    const char *labelNames[] = {"timeyearLabel", "timeMothLabel", "timedayLabel"};
    const QString values[] = {QStringLiteral("1990"), QStringLiteral("01"), QStringLiteral("01")};
    const QString units[] = {QStringLiteral("年"), QStringLiteral("月"), QStringLiteral("日")};
    QLabel *valueLabels[3];
    for (int i = 0; i < 3; ++i) {
        // With groupX = 100 the year sits at x = 100, the month at 180 (100 + 60 + 20) and the day
        // at 240. The year label is 40 wide and the other two are 20 wide.
        const int x = groupX + 60 * i + (i > 0 ? 20 : 0);
        const int width = i == 0 ? 40 : 20;
        StateButton *pick =
            BaseInfo::buttonWithFrame(QRectF(x, 60, 15, 15), 13, QColor(), QString(), {}, {}, {}, QColor());
        pick->setParent(details);
        pick->setObjectName(buttonNames[i]);
        pick->setAccessibleName(units[i]);
        // Tags 20..22 match birthdayButton's range check and its index tag - 20.
        pick->setProperty("tag", 20 + i);
        connect(pick, &QPushButton::clicked, this, [this, i] { birthdayButton(20 + i); });
        valueLabels[i] = label(details, QRectF(x, 52, width, 30), values[i], 14, kGrey);
        valueLabels[i]->setObjectName(labelNames[i]);
        QLabel *arrow = BaseInfo::imageIVWithFrame(
            QRectF(x + width + 2, 63, 8, 8), Pictures::pixmap("psd_jiantou", QSize(8, 8)), false, QColor());
        arrow->setParent(details);
        label(details, QRectF(x + width + 12, 52, 14, 30), units[i], 13, kGrey);
        // Raised above its value label and arrow so the invisible button takes the tap.
        pick->raise();
    }
    m_timeyearLabel = valueLabels[0];
    m_timeMothLabel = valueLabels[1];
    m_timedayLabel = valueLabels[2];
    // Sets the sign for the form's default 01-01 before any record arrives.
    getAstroWithMonth(1, 1);

    // Eight fields for titles 2..9, signature through personal note. Field index i lines up with
    // m_detailArray index i in detailDone.
    for (int i = 0; i < 8; ++i) {
        QLineEdit *field = BaseInfo::textFieldWithFrame(QRectF(W - 215, 100 + 40 * i, 200, 30), 12, Qt::black,
                                                        0, QString(), QColor());
        field->setParent(details);
        field->setClearButtonEnabled(true);
        field->setProperty("tag", kFirstDetailTag + i);
        field->setObjectName(QStringLiteral("detailField%1").arg(kFirstDetailTag + i));
        field->setAccessibleName(titles.at(i + 2));
        m_textArray.append(field);
    }
    // Index 2 is the job field. It is disabled because the job chooser covers it, and the
    // chooser's label shows the value.
    m_textArray.at(2)->setEnabled(false);
    // Index 3 is the emotion field. It is reached only when the love chooser hides itself for the
    // "other" choice.
    m_loveField = m_textArray.at(3);
    m_loveField->setObjectName("loveField");

    // The title index is tag - 1102 + 4, so 1102 gives 4 (job) and 1103 gives 5 (emotion). The
    // label's name is the button's with "Btn" replaced by "La". The label ignores mouse events so
    // taps reach the button.
    auto chooser = [&](const QRectF &frame, int tag, const char *name, QPointer<QLabel> &la) {
        StateButton *b = BaseInfo::buttonWithFrame(frame, 12, QColor(), QString(), {}, {}, {}, QColor());
        b->setParent(details);
        b->setObjectName(name);
        b->setAccessibleName(titles.at(tag - 1102 + 4));
        b->setProperty("tag", tag);
        la = label(b, QRectF(0, 0, 210, 40), QString(), 12, Qt::black);
        la->setObjectName(QString::fromLatin1(name).replace("Btn", "La"));
        la->setAttribute(Qt::WA_TransparentForMouseEvents);
        connect(b, &QPushButton::clicked, this, [this, b] { listButton(b); });
        return b;
    };
    m_jobBtn = chooser(QRectF(W - 215, 166, 210, 40), 1102, "jobBtn", m_jobLa);
    m_loveBtn = chooser(QRectF(W - 215, 210, 210, 40), 1103, "loveBtn", m_loveLa);

    // listButton repositions and refills the drop list; it starts hidden. Its delegate receives
    // row choices through segmentIndex.
    m_drop = new DropList(QRect(W - 215, 210, 210, 200), details);
    m_drop->setObjectName("drop");
    m_drop->setDelegate(this);
    m_drop->hide();

    // Taps anywhere else close the list; remembering where a press landed lets
    // the list's own rows and its two buttons keep it.
    qApp->installEventFilter(this);

    // Asks for the current member's own record; the answer goes to detailDone, and a failure is
    // ignored.
    BVNetwokAPI::memberDetailWithMember(CurrentMember::id(), CurrentMember::id(),
                                        reply(&InfefyPersonalViewController::detailDone), ignoreFailure(),
                                        true);
}

void InfefyPersonalViewController::viewWillAppear(bool animated)
{
    BVBaseViewController::viewWillAppear(animated);
    // The three lists are rebuilt on each appearance, and the pop view is renewed with the year
    // list.
    m_selections = BirthdayPick::years(2016);
    m_sconedselections = BirthdayPick::months();
    m_threeselections = BirthdayPick::days();
    BirthdayPick::renewPopView(m_popView, m_selections);
    // One submit button, whatever the number of appearances.
    if (!m_submit) {
        const int viewWidth = view()->width();
        m_submit = BaseInfo::buttonWithFrame(
            QRectF(10, 650, viewWidth - 20, 44), 17, Qt::white, QStringLiteral("提交修改"), {}, {},
            Pictures::pixmap("psd_ButtonBG", QSize(viewWidth - 20, 44)), QColor());
        m_submit->setObjectName("submitButton");
        connect(m_submit, &QPushButton::clicked, this, [this] { submitButton(); });
        addSubview(m_submit);
    }
}

// Star sign and nickname ------------------------------------------------------

QString InfefyPersonalViewController::getAstroWithMonth(int month, int day)
{
    // The sign is returned even when StarSign reports it as not a sign, but m_constell changes
    // only for a real one.
    bool isSign = false;
    const QString sign = StarSign::getAstroWithMonth(month, day, &isSign);
    if (isSign)
        m_constell = sign;
    return sign;
}

void InfefyPersonalViewController::textFieldTextLengthLimit(QLineEdit *field)
{
    // Only the nickname field, tagged 110, is limited.
    if (!field || field->property("tag").toInt() != kNickTag)
        return;
    QString text = field->text();
    // When the text is too long it is cut and then written back without its '?' characters; text
    // within the limit is left untouched.
    text.remove(QLatin1Char('?'));
    if (text.size() <= kNicknameLimit)
        return;
    // With en-US as the input language the text is cut silently. With any other language it is
    // cut, with a warning, only when no input-method composition is in progress, so half-composed
    // characters are left alone.
    if (InputModes::primaryLanguage() == QLatin1String("en-US")) {
        field->setText(TextCut::left(text, kNicknameLimit));
    } else if (!m_composing) {
        field->setText(TextCut::left(text, kNicknameLimit));
        showWarning(QStringLiteral("昵称不能超过8个汉字！"));
    }
}

bool InfefyPersonalViewController::eventFilter(QObject *watched, QEvent *event)
{
    // m_composing follows whether the nickname field has preedit text right now.
    if (watched == m_nickFiled && event->type() == QEvent::InputMethod)
        m_composing = !static_cast<QInputMethodEvent *>(event)->preeditString().isEmpty();
    // A press hides the open drop list unless it lands on the list, on either chooser, or inside
    // any of them. Presses on widgets outside this controller's view are ignored. The event is
    // always passed on to the base class, never consumed.
    if (event->type() == QEvent::MouseButtonPress && m_drop && m_drop->isVisible()) {
        auto *w = qobject_cast<QWidget *>(watched);
        const bool keeps =
            w && (m_drop->isAncestorOf(w) || w == m_drop || w == m_jobBtn || w == m_loveBtn ||
                  (m_jobBtn && m_jobBtn->isAncestorOf(w)) || (m_loveBtn && m_loveBtn->isAncestorOf(w)));
        if (w && !keeps && isViewLoaded() && view()->isAncestorOf(w))
            m_drop->hide();
    }
    return BVBaseViewController::eventFilter(watched, event);
}

// Pictures ---------------------------------------------------------------------

void InfefyPersonalViewController::placeThumbnail(int slot, ZYSelectedImageView *thumbnail, int size)
{
    // A slot outside the button list gives null, and then nothing is placed.
    StateButton *button = m_addBtnArr.value(slot);
    if (!button)
        return;
    // The thumbnail becomes a sibling of the slot button, centred on it and shifted by one point.
    // For a button at (100, 15, 50, 50) the centre is (124, 39), so a 70-point thumbnail lands at
    // (90, 5).
    thumbnail->setParent(button->parentWidget());
    thumbnail->setTag(kFirstThumbnailTag + slot);
    thumbnail->setObjectName(QStringLiteral("thumbnail%1").arg(kFirstThumbnailTag + slot));
    thumbnail->setDelegate(this);
    const QPoint centre = button->geometry().center();
    thumbnail->setGeometry(
        QRect(0, 0, size, size).translated(centre - QPoint(size / 2, size / 2) + QPoint(1, 1)));
    thumbnail->show();
    thumbnail->raise();
    m_seletedImageViewsArray.append(thumbnail);
}

QList<ZYSelectedImageView *> InfefyPersonalViewController::seletedImageViews() const
{
    // Entries for views that are gone are null and are left out here.
    QList<ZYSelectedImageView *> out;
    for (const auto &v : m_seletedImageViewsArray)
        if (v)
            out.append(v);
    return out;
}

QString InfefyPersonalViewController::image(int slot) const
{
    // A slot outside 0..3 gives an empty string.
    return slot >= 0 && slot < 4 ? m_image[slot] : QString();
}

void InfefyPersonalViewController::addButton(int tag)
{
    // Tag 35 gives slot 2; the slot stays in m_buttonIndexPath until the upload answers.
    m_buttonIndexPath = qBound(0, tag - kFirstSlotTag, 3);
    ProfilePictureChoice::show(keepAlive(), [this](const QImage &image) { didFinishPickingImage(image); });
}

void InfefyPersonalViewController::didFinishPickingImage(const QImage &image)
{
    // A null image, or one that cannot be written to a path, starts no upload.
    if (image.isNull())
        return;
    const QString path = pathFromImage(image);
    if (path.isEmpty())
        return;
    // The local image travels with the reply, so the thumbnail shows it without downloading it
    // again.
    uploadPickedPicture(path, reply(&InfefyPersonalViewController::uploadDone, image), ignoreFailure(), true);
}

void InfefyPersonalViewController::uploadDone(const QVariant &answer, const QImage &image)
{
    const Envelope envelope(answer);
    const QString url = answerText(envelope.dataMap().value("sPhotoUrl"));
    // An answer without an address has uploaded nothing we could send.
    if (!envelope.ok() || BaseInfo::isBlankString(url))
        return;
    // The slot is read when the answer arrives. If the member tapped another slot in the meantime,
    // the picture lands in that newer slot.
    const int k = m_buttonIndexPath;
    // The picture just uploaded is the one the member sees, so it is also the
    // one stored and sent, whatever the slot held before.
    m_image[k] = url;
    Preferences &prefs = Preferences::standardUserDefaults();
    prefs.setObject(url, slotKey(k));
    prefs.synchronize();

    // The slot's old thumbnail, tagged 1000 + k, is removed first; only the first match goes.
    for (const auto &old : m_seletedImageViewsArray)
        if (old && old->tag() == kFirstThumbnailTag + k) {
            m_seletedImageViewsArray.removeAll(old);
            old->deleteLater();
            break;
        }
    auto *thumbnail = new ZYSelectedImageView(QRectF(0, 0, 70, 70));
    thumbnail->setWithContentImage(image);
    placeThumbnail(k, thumbnail, 70);
}

void InfefyPersonalViewController::selectedImageViewDidClickedExitButton(ZYSelectedImageView *view)
{
    if (!view)
        return;
    // The view is removed whatever its tag, but slot state is cleared only for slots 0..3.
    // Dropping the Preferences key keeps submitButton from restoring the address.
    const int k = view->tag() - kFirstThumbnailTag;
    m_seletedImageViewsArray.removeAll(view);
    view->hide();
    view->deleteLater();
    if (k < 0 || k > 3)
        return;
    m_image[k].clear();
    Preferences &prefs = Preferences::standardUserDefaults();
    prefs.removeObjectForKey(slotKey(k));
    prefs.synchronize();
}

void InfefyPersonalViewController::setImages()
{
    // List index i becomes slot i, for at most four addresses.
    for (int i = 0; i < qMin<qsizetype>(m_imageUrlAry.size(), 4); ++i)
        m_image[i] = m_imageUrlAry.at(i);
}

void InfefyPersonalViewController::refreshSelectedImageView()
{
    // Views from index m_buttonIndexPath onward are recentred by list position, not by slot tag:
    // index 0 goes to x = 50 and index 1 to x = 125, at y = 35.
    for (int i = m_buttonIndexPath; i < m_seletedImageViewsArray.size(); ++i)
        if (ZYSelectedImageView *v = m_seletedImageViewsArray.at(i)) {
            QRect r = v->geometry();
            r.moveCenter(QPoint(50 + 75 * i, 35));
            v->setGeometry(r);
        }
}

void InfefyPersonalViewController::selectHeadButton(int tag)
{
    // Every matching button is selected, and none is deselected, so callers clear the old choice
    // first; m_selectBtn ends on the last match.
    for (const auto &b : m_stateArray)
        if (b && b->property("tag").toInt() == tag) {
            b->setSelected(true);
            m_selectBtn = b;
        }
}

void InfefyPersonalViewController::stateButton(StateButton *button)
{
    if (m_selectBtn)
        m_selectBtn->setSelected(false);
    button->setSelected(true);
    m_selectBtn = button;
    // Tag 12 gives 12 % 10 + 1 = "3".
    m_stringImage = QString::number(button->property("tag").toInt() % 10 + 1);
}

// Birthday and lists -------------------------------------------------------------

void InfefyPersonalViewController::birthdayButton(int tag)
{
    // The anchor is the direct child push button carrying the tag. If none is found, null is
    // passed on. Index tag - 20 picks the kind, the list and the label.
    if (tag < 20 || tag > 22 || !m_detailsPanel)
        return;
    QWidget *button = nullptr;
    for (QWidget *w : m_detailsPanel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (qobject_cast<QPushButton *>(w) && w->property("tag").toInt() == tag) {
            button = w;
            break;
        }
    const QString types[] = {QStringLiteral("year"), QStringLiteral("month"), QStringLiteral("day")};
    const QStringList *lists[] = {&m_selections, &m_sconedselections, &m_threeselections};
    QLabel *labels[] = {m_timeyearLabel, m_timeMothLabel, m_timedayLabel};
    const int i = tag - 20;
    BirthdayPick::show(m_popView, button, contentView()->contentWidget(), QPointF(10, 265), types[i],
                       *lists[i], labels[i]);
}

void InfefyPersonalViewController::listButton(StateButton *button)
{
    if (!m_drop || !m_jobBtn || !m_loveBtn)
        return;
    const int W = Device::screenWidth();
    // The selected state records which list is open, and segmentIndex reads it. The love list
    // opens 40 points lower than the job list.
    const bool job = button == m_jobBtn;
    m_jobBtn->setSelected(job);
    m_loveBtn->setSelected(!job);
    m_drop->setGeometry(QRect(W - 215, job ? 210 : 250, 210, 200));
    m_drop->setListArr(job ? jobList() : loveList());
    m_drop->reloadData();
    m_drop->show();
    m_drop->raise();
}

void InfefyPersonalViewController::segmentIndex(int, int row)
{
    if (!m_drop)
        return;
    // A row outside the list reads an empty QVariant. Clearing the chooser's selected state means
    // a later row choice without reopening the list changes nothing.
    m_name = DropList::entryText(m_drop->listArr().value(row));
    if (m_jobBtn && m_jobBtn->isSelected()) {
        m_jobLa->setText(m_name);
        m_jobBtn->setSelected(false);
    } else if (m_loveBtn && m_loveBtn->isSelected()) {
        // "Other" hides the love chooser, which exposes the emotion field beneath it and focuses
        // it; any other choice brings the chooser back. m_name keeps the last choice for
        // submitButton.
        if (m_name == kOther) {
            m_loveBtn->hide();
            m_loveField->setFocus(Qt::OtherFocusReason);
        } else {
            m_loveBtn->show();
            m_loveLa->setText(m_name);
        }
        m_loveBtn->setSelected(false);
    }
}

// Requests ---------------------------------------------------------------------

void InfefyPersonalViewController::detailDone(const QVariant &answer)
{
    const Envelope envelope(answer);
    if (!envelope.ok())
        return;
    const QVariantMap member = dictionaryIngoreNullWithDictionary(envelope.dataMap().value("member"));

    const QString imgisnum = answerText(member.value("imgisnum"));
    const qint64 position = LooseValue::integer(imgisnum);
    // Only a number the four buttons know moves the choice; anything else keeps the opener's.
    if (!imgisnum.isEmpty() && position >= 1 && position <= 4) {
        for (const auto &b : m_stateArray)
            if (b)
                b->setSelected(false);
        m_selectBtn = nullptr;
        selectHeadButton(int(position) - 1 + kFirstStateTag);
    }

    m_object = UserDetail::initWithNSDistionary(member);
    // A key the record lacks stays empty here: the form is sent back whole, and
    // a placeholder text would end up stored as the member's own words.
    auto text = [&member](const QString &key, const QString &value) {
        // A key present with an empty value still yields that value; only a missing key gives an
        // empty string.
        return member.contains(key) ? value : QString(QLatin1String(""));
    };
    m_nickFiled->setText(text("name", m_object.name()));

    // Runs before m_detailArray is built, so the record's month and day decide the sign shown at
    // index 1.
    getAstroWithMonth(int(LooseValue::integer(m_object.constellatoryMonth())),
                      int(LooseValue::integer(m_object.constellatoryDay())));

    // No birthday on record (absent or 0) keeps the form's 1990.
    const qint64 birthday = LooseValue::integer(member.value("birthday"));
    if (birthday != 0) {
        // The birthday is read as milliseconds since the epoch in Clock's zone. The year is padded
        // to four digits and month and day to two, so 1990-01-05 shows "1990", "01" and "05".
        const QDate date = QDateTime::fromMSecsSinceEpoch(birthday, Clock::timeZone()).date();
        m_timeyearLabel->setText(QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0')));
        m_timeMothLabel->setText(date.toString(QStringLiteral("MM")));
        m_timedayLabel->setText(date.toString(QStringLiteral("dd")));
    }

    m_detailArray = {
        text("signature", m_object.signature()),  m_constell,
        text("job", m_object.jobDetail()),        text("emotional", m_object.emotional()),
        text("home", m_object.homeAddress()),     text("interest", m_object.instrest()),
        text("visits", m_object.visitsAddress()), text("personage_explain", m_object.personalExplian())};
    // Indexes 2 and 3 go to the chooser labels instead of their fields.
    for (int i = 0; i < m_detailArray.size() && i < m_textArray.size(); ++i) {
        if (i == 2)
            m_jobLa->setText(m_detailArray.at(i));
        else if (i == 3)
            m_loveLa->setText(m_detailArray.at(i));
        else if (m_textArray.at(i))
            m_textArray.at(i)->setText(m_detailArray.at(i));
    }
}

QLineEdit *InfefyPersonalViewController::detailField(int tag) const
{
    // Tags outside 100..107 give a null field.
    return m_textArray.value(tag - kFirstDetailTag);
}

void InfefyPersonalViewController::submitButton()
{
    keyboardHide();
    // The checks run in order, and only the first failure is shown: pictures, nickname, birthday,
    // interest.
    QString refusal;
    if (seletedImageViews().isEmpty())
        refusal = QStringLiteral("头像不能为空");
    else if (m_nickFiled->text().isEmpty())
        refusal = QStringLiteral("昵称不能为空");
    else if (m_timeyearLabel->text().isEmpty() || m_timeMothLabel->text().isEmpty() ||
             m_timedayLabel->text().isEmpty())
        refusal = QStringLiteral("生日填写不完整");
    else if (detailField(105)->text().isEmpty())
        refusal = QStringLiteral("兴趣不能为空");
    if (!refusal.isEmpty()) {
        showWarning(refusal);
        return;
    }
    // The birthday is sent as the label texts joined by dashes, for example "1990-01-01".
    const QString birthday =
        QStringLiteral("%1-%2-%3")
            .arg(m_timeyearLabel->text(), m_timeMothLabel->text(), m_timedayLabel->text());
    // With no main picture chosen, "1" is sent.
    m_stringImage = QString::number(m_selectBtn ? m_selectBtn->property("tag").toInt() % 10 + 1 : 1);
    // The emotion comes from the free field only when the last list choice was "other".
    const QString emotional = m_name == kOther ? m_loveField->text() : m_loveLa->text();
    const QString job = m_jobLa->text();
    Preferences &prefs = Preferences::standardUserDefaults();
    // Slots that are empty in memory but still stored in Preferences are refilled; slots that stay
    // blank are sent as empty strings.
    for (int k = 0; k < 4; ++k) {
        const QString stored = prefs.stringForKey(slotKey(k));
        if (BaseInfo::isBlankString(m_image[k]) && !BaseInfo::isBlankString(stored))
            m_image[k] = stored;
    }
    auto sent = [this](int k) { return BaseInfo::isBlankString(m_image[k]) ? QString() : m_image[k]; };
    // Detail fields go by tag: 105 interest, 101 star sign, 107 personal note, 106 usual places,
    // 100 signature, 104 home town.
    BVNetwokAPI::indefyFileWithUser(
        CurrentMember::id(), m_nickFiled->text(), birthday, detailField(105)->text(), sent(0), sent(1),
        sent(2), sent(3), m_stringImage, emotional, job, detailField(101)->text(), detailField(107)->text(),
        detailField(106)->text(), detailField(100)->text(), detailField(104)->text(),
        reply(&InfefyPersonalViewController::submitDone), ignoreFailure(), true);
}

void InfefyPersonalViewController::submitDone(const QVariant &answer)
{
    const Envelope envelope(answer);
    const QString msg = envelope.msg();
    if (!envelope.ok()) {
        // An error page has no "msg"; an empty alert would tell the member nothing.
        showWarning(envelope.msgOr(NetworkError::text()));
        return;
    }
    Preferences &prefs = Preferences::standardUserDefaults();
    // Stores m_imageUrlAry, the addresses collected in viewDidLoad, not the slots sent.
    prefs.setObject(m_imageUrlAry, "Array");
    const QVariantMap data = envelope.dataMap();
    // The flag is mirrored from the answer and removed when the answer lacks it.
    if (data.contains("complement"))
        prefs.setObject(data.value("complement"), "complementTaskOver");
    else
        prefs.removeObjectForKey("complementTaskOver");
    prefs.synchronize();
    // The HUD shows the answer's message and then returns to the navigation root.
    showHUDWithString(msg, [this, hold = keepAlive()] {
        if (NavigationController *nav = navigationController())
            nav->popToRootViewControllerAnimated(true);
    });
}
