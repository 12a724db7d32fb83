#pragma once

// The logged-in member korvel10001 with the home screen at the root and a
// chat pushed over it, against the fake back end and the local messaging kit.

#include "support/AppHarness.h"
#include "support/FakeBackend.h"

#include "chat/ChatViewController.h"
#include "chat/DXMessageToolBar.h"
#include "chat/IMChatViewCell.h"
#include "chat/XHMessageTextView.h"
#include "kits/KitJournal.h"
#include "kits/Kits.h"
#include "kits/LocalMessagingKit.h"
#include "platform/ImagePicker.h"
#include "platform/NavigationController.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"
#include "platform/TableView.h"
#include "platform/Window.h"

#include <QTest>

namespace chat {

inline const QString kMe = QStringLiteral("korvel10001");
inline const QString kPartner = QStringLiteral("korvel10002");
inline const QString kOther = QStringLiteral("korvel10003");

struct ChatApp
{
    AppHarness h;
    FakeBackend fb;

    explicit ChatApp(QSize screen = QSize(320, 568), bool boot = true) : h(screen)
    {
        fb.start();
        Settings::instance().set("baseUrl", fb.baseUrl());
        Kits::reset();
        KitJournal::clear();
        Preferences &prefs = Preferences::standardUserDefaults();
        prefs.setObject(QStringLiteral("10001"), "USERID");
        prefs.setObject(QStringLiteral("1"), "login");
        prefs.setObject(QStringLiteral("1"), "wanshan");
        prefs.setObject(fb.baseUrl() + QStringLiteral("/pictures/avatar_10001.png"), "IMAGEHEAD");
        prefs.setBool(true, "showGuide");
        if (boot)
            start();
    }

    void start()
    {
        h.boot();
        h.settleLaunch();
        h.advance(1000);
    }

    static LocalMessagingKit &kit() { return dynamic_cast<LocalMessagingKit &>(Kits::messaging()); }

    NavigationController *nav() const
    {
        return qobject_cast<NavigationController *>(Window::shared().rootViewController());
    }

    // Queued list work and the client's events, one hop after another.
    void settle(int rounds = 4)
    {
        for (int i = 0; i < rounds; ++i)
            h.advance(0);
    }

    ChatViewController *open(const QString &chatter = kPartner, const QString &title = QStringLiteral("苏晴"))
    {
        auto *chat = new ChatViewController(chatter, false);
        chat->setTitle(title);
        nav()->pushViewController(chat, false);
        settle();
        h.advance(400);
        return chat;
    }

    // "sep" for a separator row, "text:...", "image", "voice", "location", "video" for messages.
    static QStringList rows(const ChatViewController *chat)
    {
        QStringList out;
        for (const ChatRow &row : chat->dataSource()) {
            if (!row.isMessage()) {
                out << QStringLiteral("sep");
                continue;
            }
            switch (row.model->type) {
            case ChatMessage::Text:
                out << QStringLiteral("text:") + row.model->content;
                break;
            case ChatMessage::Picture:
                out << QStringLiteral("image");
                break;
            case ChatMessage::Voice:
                out << QStringLiteral("voice");
                break;
            case ChatMessage::Location:
                out << QStringLiteral("location");
                break;
            case ChatMessage::Video:
                out << QStringLiteral("video");
                break;
            default:
                out << QStringLiteral("other");
            }
        }
        return out;
    }

    // The chat's line when a picked movie cannot be sent.
    static QString movieRefusedLine()
    {
        return QStringLiteral("failed, the movie could not be converted to MPEG-4.");
    }

    // Picks the file as a movie from the chat's 视频 entry and waits until it
    // is sent or refused; true when it was sent.
    bool sendMovie(ChatViewController *chat, const QString &file)
    {
        ImagePicker::setProvider([file](ImagePicker *picker) { picker->finishWithMovie(file); });
        chat->moreViewVideoAction(nullptr);
        const bool ended = h.waitUntil([&] {
            settle();
            return rows(chat).contains("video") || h.logLines().contains(movieRefusedLine());
        });
        ImagePicker::setProvider({});
        return ended && rows(chat).contains("video");
    }

    static IMChatViewCell *cellAt(ChatViewController *chat, int row)
    {
        return qobject_cast<IMChatViewCell *>(chat->tableView()->cellForRowAtIndexPath({0, row}));
    }

    static int lastMessageRow(const ChatViewController *chat)
    {
        const QList<ChatRow> rows = chat->dataSource();
        for (int i = int(rows.size()) - 1; i >= 0; --i)
            if (rows.at(i).isMessage())
                return i;
        return -1;
    }

    // Types into the chat's input and presses the return key.
    void sendText(ChatViewController *chat, const QString &text)
    {
        QWidget *input = chat->chatToolBar()->inputTextView();
        h.type(input, text);
        QTest::keyClick(input, Qt::Key_Return);
        settle();
    }
};

} // namespace chat
