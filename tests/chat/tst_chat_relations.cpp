// Member relations and messaging names, pinyin, the list search and the
// row heights and dates of the chat side's lists.

#include "chat/ApplyFriendCell.h"
#include "chat/ChineseToPinyin.h"
#include "chat/IMRemarkImageView.h"
#include "chat/MemberRelations.h"
#include "chat/RealtimeSearchUtil.h"
#include "chat/unopened/ChatListCell.h"
#include "chat/unopened/SysMessCell.h"
#include "chat/unopened/SysMessImaCell.h"
#include "platform/AddressBook.h"
#include "platform/Clock.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMutex>
#include <QTest>

namespace {
// A member record as the answer gives it (nulls kept).
QVariantMap record(const QByteArray &json)
{
    // JSON null values stay in the map as null QVariants, so a key given as null is still present,
    // unlike a key left out. Input that does not parse gives an empty document, and so an empty
    // map.
    return QJsonDocument::fromJson(json).object().toVariantMap();
}

// Builds a conversation for sorting and preview checks. A time above zero gives it a latest
// message with one body of the given kind and text. A time of zero or less leaves latestMessage
// unset, which is the empty conversation that must sort last.
ChatConversation conversation(const QString &chatter, qint64 time, int kind = ChatMessage::Text,
                              const QString &text = QStringLiteral("hi"))
{
    ChatConversation c;
    c.chatter = chatter;
    if (time > 0) {
        ChatMessage m;
        m.timestamp = time;
        ChatMessage::Body body;
        body.kind = kind;
        body.text = text;
        m.bodies.append(body);
        c.latestMessage = m;
    }
    return c;
}
} // namespace

class ChatRelationsTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the same member id in another QVariant type. Text, int, a whole double and
    // qint64 must all give the same name, so a JSON number 57.0 reads as "korvel57" and not
    // "korvel57.0".
    void messagingNames_data()
    {
        QTest::addColumn<QVariant>("id");
        QTest::addColumn<QString>("name");
        QTest::newRow("text") << QVariant(QStringLiteral("57")) << "korvel57";
        QTest::newRow("integer") << QVariant(57) << "korvel57";
        QTest::newRow("json number") << QVariant(57.0) << "korvel57";
        QTest::newRow("long id") << QVariant(qint64(10001)) << "korvel10001";
        // Doubles at the ends of 64 bits: the lowest is a 64-bit id, 2^63 is
        // past them and keeps the double's text, as the record shows it.
        QTest::newRow("json number -2^63")
            << QVariant(-9223372036854775808.0) << "korvel-9223372036854775808";
        QTest::newRow("json number 2^63") << QVariant(9223372036854775808.0) << "korvel9223372036854776000";
        QTest::newRow("json number 1e300") << QVariant(1e300) << "korvel1e+300";
    }
    void messagingNames()
    {
        QFETCH(QVariant, id);
        QFETCH(QString, name);
        // Both the bare-id lookup and the record lookup (through its "id" key) must produce the
        // same name for every row.
        QCOMPARE(MemberRelations::userNameForMember(id), name);
        QCOMPARE(MemberRelations::userNameOfRecord({{"id", id}}), name);
    }

    // The flags of a record and the relation they give.
    void relationFlags_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("relation");
        QTest::newRow("followed, for_attention null")
            << QByteArray(R"({"attention":"1","for_attention":null})") << "关注";
        QTest::newRow("attention 0 counts as set")
            << QByteArray(R"({"attention":0,"for_attention":null})") << "关注";
        QTest::newRow("fan") << QByteArray(R"({"attention":"","for_attention":"1"})") << "粉丝";
        QTest::newRow("absent for_attention counts as set") << QByteArray(R"({"attention":"  "})") << "粉丝";
        QTest::newRow("both blank") << QByteArray(R"({"attention":null,"for_attention":"<null>"})")
                                    << "陌生人";
        QTest::newRow("both set") << QByteArray(R"({"attention":"1","for_attention":"1"})") << "";
        QTest::newRow("both absent") << QByteArray(R"({})") << "";
    }
    void relationFlags()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, relation);
        const QVariantMap r = record(json);
        // The predicates are tried in order and the first true one names the relation; an empty
        // string means none held. Together the rows fix how blanks work: null, whitespace and
        // "<null>" are blank, while 0 is set and an absent for_attention is set. So "both set" and
        // "both absent" match none of the three.
        const QString found = MemberRelations::isFollowed(r)   ? QStringLiteral("关注")
                              : MemberRelations::isFan(r)      ? QStringLiteral("粉丝")
                              : MemberRelations::isStranger(r) ? QStringLiteral("陌生人")
                                                               : QString();
        QCOMPARE(found, relation);
    }

    void conversationsSortNewestFirstAndEmptyLast()
    {
        // korvel2 has time 0 and so no latest message; it goes below both dated ones even though
        // it sits between them in the input. Its subtitle and time must then be empty strings.
        const QList<ChatConversation> sorted = MemberRelations::sortedConversations(
            {conversation("korvel1", 1000), conversation("korvel2", 0), conversation("korvel3", 3000)});
        QCOMPARE(sorted.at(0).chatter, QStringLiteral("korvel3"));
        QCOMPARE(sorted.at(1).chatter, QStringLiteral("korvel1"));
        QCOMPARE(sorted.at(2).chatter, QStringLiteral("korvel2"));
        QCOMPARE(MemberRelations::subTitleMessageByConversation(sorted.at(2)), QStringLiteral(""));
        QCOMPARE(MemberRelations::lastMessageTimeByConversation(sorted.at(2)), QStringLiteral(""));
    }

    void previews_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("preview");
        // A text shows its own body text; every other kind shows a fixed bracketed label in place
        // of its content.
        QTest::newRow("text") << int(ChatMessage::Text) << "hi";
        QTest::newRow("picture") << int(ChatMessage::Picture) << "[图片]";
        QTest::newRow("video") << int(ChatMessage::Video) << "[视频]";
        QTest::newRow("location") << int(ChatMessage::Location) << "[位置]";
        QTest::newRow("voice") << int(ChatMessage::Voice) << "[声音]";
    }
    void previews()
    {
        QFETCH(int, kind);
        QFETCH(QString, preview);
        // A time of 5000 makes sure a latest message exists, so the preview comes from the body
        // kind.
        QCOMPARE(MemberRelations::subTitleMessageByConversation(conversation("korvel1", 5000, kind)),
                 preview);
    }

    void pinyin_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pinyin");
        QTest::addColumn<QString>("section");
        // The pinyin is uppercase with syllables run together. The section is its first letter, or
        // "#" when that is not a letter, as the "9x" and "12-3" rows show.
        QTest::newRow("中") << QStringLiteral("中") << "ZHONG"
                            << "Z";
        QTest::newRow("一") << QStringLiteral("一") << "YI"
                            << "Y";
        QTest::newRow("中国") << QStringLiteral("中国") << "ZHONGGUO"
                              << "Z";
        QTest::newRow("bob") << QStringLiteral("bob") << "BOB"
                             << "B";
        QTest::newRow("abc1") << QStringLiteral("abc1") << "ABC1"
                              << "A";
        QTest::newRow("9x") << QStringLiteral("9x") << "9X"
                            << "#";
        QTest::newRow("digits and signs") << QStringLiteral("12-3") << "12-3"
                                          << "#";
        QTest::newRow("full-width and punctuation") << QStringLiteral("Ａ，。") << ""
                                                    << "#";
        // U+9FA5 and U+9FA6 both give empty pinyin but different sections. So the section does not
        // come from the pinyin text alone at the top edge of the range.
        QTest::newRow("U+9FA5") << QString(QChar(0x9FA5)) << ""
                                << "Y";
        QTest::newRow("U+9FA6") << QString(QChar(0x9FA6)) << ""
                                << "#";
        // Four bytes in GB 18030: taken whole, so nothing of it reads as a character.
        QTest::newRow("emoji between") << QStringLiteral("中😀国") << "ZHONGGUO"
                                       << "Z";
        QTest::newRow("outside GB2312 between") << QStringLiteral("中鎔国") << "ZHONGGUO"
                                                << "Z";
    }
    void pinyin()
    {
        QFETCH(QString, text);
        QFETCH(QString, pinyin);
        QFETCH(QString, section);
        const QString got = ChineseToPinyin::pinyinFromChineseString(text);
        // A non-empty input always gives a non-null string, even when nothing in it converts. Only
        // a null or empty input gives null, as pinyinTables checks.
        QVERIFY(!got.isNull());
        QCOMPARE(got, pinyin);
        QCOMPARE(ChineseToPinyin::sortSectionTitle(text), section);
    }

    void pinyinTables()
    {
        QVERIFY(ChineseToPinyin::pinyinFromChineseString(QString()).isNull());
        QVERIFY(ChineseToPinyin::pinyinFromChineseString(QStringLiteral("")).isNull());
        QCOMPARE(ChineseToPinyin::sortSectionTitle(QString()), QStringLiteral("#"));
        QCOMPARE(ChineseToPinyin::pinyinSyllableForCode(1601), QStringLiteral("A"));
        QCOMPARE(ChineseToPinyin::pinyinSyllableForCode(1603), QStringLiteral("AI"));
        QCOMPARE(ChineseToPinyin::pinyinSyllableForCode(5448), QStringLiteral("ZHONG"));
        QCOMPARE(ChineseToPinyin::pinyinSyllableForCode(2590), QStringLiteral("GUO"));
        QCOMPARE(ChineseToPinyin::pinyinSyllableForCode(5589), QStringLiteral("ZUO"));
        QCOMPARE(ChineseToPinyin::pinyinSyllableForCode(6328), QStringLiteral("M"));
        QCOMPARE(ChineseToPinyin::pinyinSyllableForCode(6437), QStringLiteral("N"));
        // The code right after ZUO's, and codes below or above the table, all give an empty string
        // and not a neighbour's syllable.
        QCOMPARE(ChineseToPinyin::pinyinSyllableForCode(5590), QStringLiteral(""));
        QCOMPARE(ChineseToPinyin::pinyinSyllableForCode(301), QStringLiteral(""));
        QCOMPARE(ChineseToPinyin::pinyinSyllableForCode(8801), QStringLiteral(""));
        // Across a row's end: cells 95 to 99 do not exist.
        QCOMPARE(ChineseToPinyin::pinyinSyllableForCode(3894), ChineseToPinyin::pinyinSyllableForCode(3901));
    }

    // The search takes its list, key and handler as they were when asked.
    void realtimeSearch()
    {
        // The util comes from currentUtil(), so every call below goes to the same object.
        RealtimeSearchUtil *util = RealtimeSearchUtil::currentUtil();
        const QVariantList names{"korvel57", "korvel157", "korvel570", "korvel75", "KORVEL5"};
        auto key = [](const QVariant &v) { return QVariant(v.toString()); };
        QList<QVariantList> reports;
        // The handler takes the lock because results are collected through waitForSearches. That
        // means the handler can be called off this thread while reports is being appended to.
        QMutex lock;
        auto handler = [&](const QVariantList &r) {
            QMutexLocker l(&lock);
            reports.append(r);
        };
        // "57" matches any name containing it, keeping the source order: korvel57, korvel157 and
        // korvel570 but not korvel75. "Korvel5" matches without regard to case, so KORVEL5 is
        // included and korvel157 is not. An empty key returns the whole list.
        util->realtimeSearchWithSource(names, QStringLiteral("57"), key, handler);
        util->realtimeSearchWithSource(names, QStringLiteral("Korvel5"), key, handler);
        util->realtimeSearchWithSource(names, QStringLiteral(""), key, handler);
        // Stopping after three requests still lets all three report, in the order asked, as the
        // count of 3 shows. Stop does not drop searches that were already queued.
        util->realtimeSearchStop();
        util->waitForSearches();
        QCOMPARE(reports.size(), 3);
        QCOMPARE(reports.at(0), (QVariantList{"korvel57", "korvel157", "korvel570"}));
        QCOMPARE(reports.at(1), (QVariantList{"korvel57", "korvel570", "KORVEL5"}));
        QCOMPARE(reports.at(2), names);
        // Without a text no search: the last handler gets the list at once.
        util->realtimeSearchWithSource(QVariantList{"x"}, QString(), key, handler);
        QCOMPARE(reports.size(), 4);
        QCOMPARE(reports.at(3), QVariantList{"x"});
    }

    // A reason of one short line keeps the row at 60; two lines make it their height and 40 more.
    void applicationRowHeights()
    {
        QCOMPARE(ApplyFriendCell::heightWithContent(QString()), 60.0);
        QCOMPARE(ApplyFriendCell::heightWithContent(QStringLiteral("")), 60.0);
        QCOMPARE(ApplyFriendCell::heightWithContent(QStringLiteral("hi")), 60.0);
        // Fifteen wide characters are enough to wrap to two lines. A range is checked and not an
        // exact value, because the line height comes from font metrics.
        const double two = ApplyFriendCell::heightWithContent(QString(15, QChar(0x4E2D)));
        QVERIFY2(two >= 70 && two <= 90, qPrintable(QString::number(two)));
    }

    // 24-hour dates: a twelve-hour clock without its marker shows 15:30 as 03:30.
    void systemMessageDates()
    {
        // The time is built in the app clock's zone, so the expected text does not depend on the
        // machine's zone.
        const qint64 ms =
            QDateTime(QDate(2026, 12, 11), QTime(15, 30), Clock::timeZone()).toMSecsSinceEpoch();
        QCOMPARE(SysMessCell::transforMillisecondToDateWith(ms), QStringLiteral("12-11 15:30"));
        // Epoch 0 must show 08:00, so the test's Clock::timeZone stands eight hours ahead of UTC
        // at that instant.
        QCOMPARE(SysMessImaCell::transforMillisecondToDateWith(0), QStringLiteral("01-01 08:00"));
    }

    void systemMessageHeights()
    {
        const QVariantMap empty{{"content", ""}};
        // A tolerance is needed because 73.3 is not exact in a double. It is the text cell's
        // height for empty content.
        QVERIFY(qAbs(SysMessCell::heightForCellWithData(empty) - 73.3) < 0.01);
        QCOMPARE(SysMessImaCell::heightForCellWithData(empty), 176.0);
        const QVariantMap line{{"content", "一行"}};
        const double h = SysMessCell::heightForCellWithData(line);
        QVERIFY(h > 80 && h < 100);
        // The text adds the same height to both cells. With a line cell of 90, the picture cell
        // must be 90 − 73.3 + 176 = 192.7.
        QVERIFY(qAbs(SysMessImaCell::heightForCellWithData(line) - (h - 73.3 + 176)) < 0.01);
    }

    void unreadBadgeFonts_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("points");
        QTest::newRow("0") << 0 << false << 0;
        QTest::newRow("8") << 8 << true << 13;
        QTest::newRow("9") << 9 << true << 10;
        QTest::newRow("10") << 10 << true << 12;
        QTest::newRow("98") << 98 << true << 12;
        QTest::newRow("99") << 99 << true << 10;
    }
    void unreadBadgeFonts()
    {
        QFETCH(int, count);
        QFETCH(bool, shown);
        QFETCH(int, points);
        ChatListCell cell;
        // The cell is shown so that isVisible() on the badge reflects its own state; a child of a
        // hidden widget always reports false.
        cell.resize(320, 60);
        cell.show();
        cell.setUnreadCount(count);
        QLabel *badge = cell.findChild<QLabel *>(QStringLiteral("unreadLabel"));
        QVERIFY(badge);
        QCOMPARE(badge->isVisible(), shown);
        if (shown) {
            QCOMPARE(badge->text(), QString::number(count));
            // A font set in pixels has a positive pixelSize and is compared as that. Otherwise
            // pointSizeF is used, cut down to an int.
            QCOMPARE(badge->font().pixelSize() > 0 ? badge->font().pixelSize()
                                                   : int(badge->font().pointSizeF()),
                     points);
        }
    }

    void vCards()
    {
        // The data holds two cards, one with CRLF and one with LF line ends, and a folded NOTE
        // line. It ends with a TEL line after END outside any card, which must add neither a
        // person nor a phone.
        const QByteArray data = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:王 晓燕\r\nN:王;晓燕;;;\r\n"
                                "TEL;TYPE=CELL:138 5782 3456\r\nitem1.TEL:13857823456\r\n"
                                "EMAIL:x@example.org\r\nEND:VCARD\r\n"
                                "BEGIN:VCARD\nVERSION:2.1\nN:Smith;John\nNOTE:long\n  folded\nEND:VCARD\n"
                                "TEL:not in a card\n";
        const QList<AddressBook::Person> people = AddressBook::parseVCards(data);
        QCOMPARE(people.size(), 2);
        QCOMPARE(people.at(0).compositeName, QStringLiteral("王 晓燕"));
        // TEL lines are collected with their spacing kept, both with a TYPE parameter and behind
        // an item1. group prefix.
        QCOMPARE(people.at(0).phones, (QStringList{"138 5782 3456", "13857823456"}));
        QCOMPARE(people.at(0).emails, QStringList{"x@example.org"});
        // The second card has no FN line, so compositeName stays null rather than empty. Its N
        // value splits into last and first names.
        QVERIFY(people.at(1).compositeName.isNull());
        QCOMPARE(people.at(1).lastName, QStringLiteral("Smith"));
        QCOMPARE(people.at(1).firstName, QStringLiteral("John"));
        QVERIFY(people.at(1).phones.isEmpty());
        // Bytes that hold no card give an empty list, not an error.
        QVERIFY(AddressBook::parseVCards("\xff\xfe garbage").isEmpty());
    }

    // The strip covers the lower third of the picture, a dark band even without a remark.
    void remarkImageView()
    {
        IMRemarkImageView view(QRect(0, 0, 60, 60));
        QCOMPARE(view.imageView()->geometry(), QRect(5, 10, 50, 50));
        // The label spans the image's 50 width and its lower 17 points: 33 + 17 = 50, about a
        // third of the picture's height.
        QCOMPARE(view.remarkLabel()->geometry(), QRect(0, 33, 50, 17));
        QVERIFY(!view.editing());
        view.setRemark(QStringLiteral("<b>备注</b>"));
        QCOMPARE(view.remarkLabel()->text(), QStringLiteral("<b>备注</b>"));
        // Plain-text format makes the markup in a remark show literally instead of being rendered.
        QCOMPARE(view.remarkLabel()->textFormat(), Qt::PlainText);
    }
};

// QTEST_MAIN builds the application and runs each private slot. It runs every *_data row through
// the slot of the same name.
QTEST_MAIN(ChatRelationsTest)
#include "tst_chat_relations.moc"
