#pragma once

// What the two member-page tests share: the paths they watch, the member they
// open, and the member-details answer built around it.

#include "AccountSteps.h"

#include "app/PresentAlert.h"
#include "platform/ViewAnimation.h"

namespace memberpage {

inline const QString kDetailPath = QStringLiteral("/app/new/member/memberDetails.html");
inline const QString kGiftPath = QStringLiteral("/app/member/addGiveGift.html");
inline const QString kFollowPath = QStringLiteral("/app/new/member/attentionMember.html");
inline const QString kUnfollowPath = QStringLiteral("/app/new/member/deleteAttend.html");
inline const QString kBlackListPath = QStringLiteral("/app/member/addBackList.html");
inline const QString kMe = QStringLiteral("10001");
inline const QString kOther = QStringLiteral("10002");
inline constexpr int kSettle = PresentAlert::kAnimationMSecs + ViewAnimation::kFrameMs;

// The logged-in member kMe with the login screen at the root.
struct App : AccountApp
{
    App()
    {
        prefs().setObject(kMe, "USERID");
        boot();
    }

    // The fields both pages show alike; each test adds or changes its own.
    QVariantMap baseMember(const QString &id) const
    {
        return QVariantMap{{"id", id.toLongLong()},
                           {"name", "苏晴"},
                           {"gender", 1},
                           {"age", 25},
                           {"emotional", "单身"},
                           {"home", "浙江金华"},
                           {"interest", "画画,徒步"},
                           {"img1", fb.baseUrl() + "/pictures/avatar_10002.png"},
                           {"img2", ""},
                           {"img3", fb.baseUrl() + "/pictures/post_02.png"},
                           {"img4", QVariant::fromValue(nullptr)},
                           {"imgisnum", 3},
                           {"vek_number", 8810002}};
    }

    // The member's latest post, as the details answer carries it under "msg".
    QVariantMap latestPost(const QString &imgs) const
    {
        return QVariantMap{{"id", 77},
                           {"content", "今天的晚霞"},
                           {"create_date", noonOf(2026, 12, 1)},
                           {"imgs", imgs},
                           {"number", 12}};
    }

    void setDetailAnswer(const QVariant &member, const QVariant &gifts, const QVariant &post)
    {
        const QVariantMap data{{"member", member}, {"list", gifts}, {"msg", post}};
        fb.setAnswer(kDetailPath, QVariantMap{{"status", 1}, {"msg", "查询成功"}, {"data", data}});
    }
};

} // namespace memberpage
