/*
 * Declares every settings key of the outside kits as a static inline QString, so defaults() and
 * the builders share one spelling of each key. The keys are dotted paths grouped by kit. value()
 * reads a single key. advertising, offerWall and sharingPlatform build the setup structs, and they
 * read only the advertising, offer-wall and sharing-platform keys.
 */
#pragma once

#include "AdvertisingKit.h"
#include "OfferWallKit.h"
#include "SharingKit.h"

#include <QString>
#include <QVariantMap>

// The settings that carry the outside kits' ids, keys and secrets (documented
// in config/README.md). The defaults are example values of the right form and
// open nothing; a real build supplies its own through the config file.
class KitSettings
{
public:
    // The messaging keys go into no builder here; callers read them through value().
    static inline const QString MessagingAppKey = QStringLiteral("kits.messaging.appKey");
    static inline const QString MessagingCertificateName = QStringLiteral("kits.messaging.certificateName");
    // The primary analytics keys are also read only through value().
    static inline const QString AnalyticsPrimaryAppKey = QStringLiteral("kits.analytics.primary.appKey");
    static inline const QString AnalyticsPrimaryBundleIdentifier =
        QStringLiteral("kits.analytics.primary.bundleIdentifier");
    // The map access key is read only through value(); no setup struct carries it.
    static inline const QString MapAccessKey = QStringLiteral("kits.map.accessKey");
    // The map views' tile server ("https://…/{z}/{x}/{y}.png"; empty: none) and its credit line.
    static inline const QString MapTileUrl = QStringLiteral("mapTileUrl");
    // The credit line that goes with the tile server; its default is empty.
    static inline const QString MapTileAttribution = QStringLiteral("mapTileAttribution");
    // No builder here reads SharingAppKey; it is reached only through value().
    static inline const QString SharingAppKey = QStringLiteral("kits.sharing.appKey");
    // sharingPlatform passes this redirect URL to both Weibo platforms.
    static inline const QString SharingRedirectUrl = QStringLiteral("kits.sharing.redirectUrl");
    static inline const QString SharingWeiboAppKey = QStringLiteral("kits.sharing.weibo.appKey");
    static inline const QString SharingWeiboAppSecret = QStringLiteral("kits.sharing.weibo.appSecret");
    // The QQ app id serves Tencent Weibo, QQ Zone and QQ; the QQ secret goes only to the first
    // two.
    static inline const QString SharingQQAppId = QStringLiteral("kits.sharing.qq.appId");
    static inline const QString SharingQQAppSecret = QStringLiteral("kits.sharing.qq.appSecret");
    static inline const QString SharingWeChatAppId = QStringLiteral("kits.sharing.wechat.appId");
    // These three keys fill AdvertisingKit::Setup for Id::Banner.
    static inline const QString BannerAppId = QStringLiteral("kits.advertising.banner.appId");
    static inline const QString BannerSecretKey = QStringLiteral("kits.advertising.banner.secretKey");
    static inline const QString BannerChannel = QStringLiteral("kits.advertising.banner.channel");
    // The publisher id is the only field filled for Id::Publisher.
    static inline const QString PublisherId = QStringLiteral("kits.advertising.publisher.publisherId");
    // The list wall's setup takes just an app id and a channel.
    static inline const QString ListWallAppId = QStringLiteral("kits.offerWall.list.appId");
    static inline const QString ListWallChannel = QStringLiteral("kits.offerWall.list.channel");
    // The user app id goes into the Points wall setup's appId field.
    static inline const QString PointsWallUserAppId = QStringLiteral("kits.offerWall.points.userAppId");
    static inline const QString PointsWallDeveloperId = QStringLiteral("kits.offerWall.points.developerId");
    static inline const QString PointsWallAppKey = QStringLiteral("kits.offerWall.points.appKey");
    static inline const QString PointsWallChannel = QStringLiteral("kits.offerWall.points.channel");
    static inline const QString PointsWallCoopInfo = QStringLiteral("kits.offerWall.points.coopInfo");
    // The manager wall's four keys fill appId, appSecret, user and publisherId.
    static inline const QString ManagerWallAppId = QStringLiteral("kits.offerWall.manager.appId");
    static inline const QString ManagerWallAppSecret = QStringLiteral("kits.offerWall.manager.appSecret");
    static inline const QString ManagerWallUser = QStringLiteral("kits.offerWall.manager.user");
    static inline const QString ManagerWallPublisherId = QStringLiteral("kits.offerWall.manager.publisherId");
    // No builder here reads the payment keys; they are reached through value().
    static inline const QString PaymentPartner = QStringLiteral("kits.payment.partner");
    static inline const QString PaymentSellerId = QStringLiteral("kits.payment.sellerId");
    static inline const QString PaymentShowUrl = QStringLiteral("kits.payment.showUrl");
    // Both key-file settings default to empty.
    static inline const QString PaymentSigningKeyFile = QStringLiteral("kits.payment.signingKeyFile");
    static inline const QString PaymentServicePublicKeyFile =
        QStringLiteral("kits.payment.servicePublicKeyFile");

    // Every key above with its example default, for the app's built-in defaults.
    static QVariantMap defaults();

    // Returns the stored string for any key.
    static QString value(const QString &key);
    // Builds the setup for the given advertising network.
    static AdvertisingKit::Setup advertising(AdvertisingKit::Id id);
    static OfferWallKit::Setup offerWall(OfferWallKit::Id id);
    // Builds the keys for one sharing platform.
    static SharingKit::PlatformKeys sharingPlatform(SharingKit::Platform platform);
};
