/*
 * Supplies the setting keys' example defaults and builds each kit's setup struct from values read
 * out of the app settings. Each builder fills only the fields that its kit or platform uses; every
 * other field stays empty.
 */
#include "KitSettings.h"

#include "platform/Settings.h"

QVariantMap KitSettings::defaults()
{
    // Example values only: each shows the form a real value takes and none of
    // them is accepted by a real service.
    return {
        {MessagingAppKey, "example-org#example-app"},
        {MessagingCertificateName, "chatdemoui"},
        {AnalyticsPrimaryAppKey, "000000000000000000000000"},
        {AnalyticsPrimaryBundleIdentifier, "com.korvel.app"},
        {MapAccessKey, "EXAMPLE00000000000000000"},
        {MapTileUrl, ""},
        {MapTileAttribution, ""},
        {SharingAppKey, "000000000000"},
        {SharingRedirectUrl, "http://www.example.com"},
        {SharingWeiboAppKey, "0000000000"},
        {SharingWeiboAppSecret, "00000000000000000000000000000000"},
        {SharingQQAppId, "0000000000"},
        {SharingQQAppSecret, "EXAMPLE000000000"},
        {SharingWeChatAppId, "wx0000000000000000"},
        {BannerAppId, "0000000000000000"},
        {BannerSecretKey, "0000000000000000"},
        {BannerChannel, "100055"},
        {PublisherId, "0000000000000000"},
        {ListWallAppId, "00000000000000000000000000000000"},
        {ListWallChannel, "appstore"},
        {PointsWallUserAppId, "00000"},
        {PointsWallDeveloperId, "00000"},
        {PointsWallAppKey, "EXAMPLE000000000000000000000000000"},
        {PointsWallChannel, "IOS7.0"},
        {PointsWallCoopInfo, "coopInfo"},
        {ManagerWallAppId, "0000000000000000"},
        {ManagerWallAppSecret, "0000000000000000"},
        {ManagerWallUser, "this is user"},
        {ManagerWallPublisherId, "EXAMPLE00000000000"},
        {PaymentPartner, "0000000000000000"},
        {PaymentSellerId, "seller@example.com"},
        {PaymentShowUrl, "http://www.example.com"},
        {PaymentSigningKeyFile, ""},
        {PaymentServicePublicKeyFile, ""},
    };
}

QString KitSettings::value(const QString &key)
{
    // Every builder below reads its values through this one call, so they all see whatever the
    // settings store holds at the moment of the call.
    return Settings::instance().string(key);
}

AdvertisingKit::Setup KitSettings::advertising(AdvertisingKit::Id id)
{
    AdvertisingKit::Setup s;
    // Banner fills the id, secret key and channel. Any other id, which is Publisher, fills only
    // publisherId.
    if (id == AdvertisingKit::Id::Banner) {
        s.appId = value(BannerAppId);
        s.secretKey = value(BannerSecretKey);
        s.channel = value(BannerChannel);
    } else {
        s.publisherId = value(PublisherId);
    }
    return s;
}

OfferWallKit::Setup KitSettings::offerWall(OfferWallKit::Id id)
{
    OfferWallKit::Setup s;
    // Each wall reads its own group of keys. The Points wall's appId comes from its user app id
    // setting, and only the Points wall gets a developer id, app key and coop info.
    switch (id) {
    case OfferWallKit::Id::List:
        s.appId = value(ListWallAppId);
        s.channel = value(ListWallChannel);
        break;
    case OfferWallKit::Id::Points:
        s.appId = value(PointsWallUserAppId);
        s.developerId = value(PointsWallDeveloperId);
        s.appKey = value(PointsWallAppKey);
        s.channel = value(PointsWallChannel);
        s.coopInfo = value(PointsWallCoopInfo);
        break;
    case OfferWallKit::Id::Manager:
        s.appId = value(ManagerWallAppId);
        s.appSecret = value(ManagerWallAppSecret);
        s.user = value(ManagerWallUser);
        s.publisherId = value(ManagerWallPublisherId);
        break;
    }
    return s;
}

SharingKit::PlatformKeys KitSettings::sharingPlatform(SharingKit::Platform platform)
{
    // The platforms share settings: Sina Weibo and Tencent Weibo both get the redirect URL, and
    // Tencent Weibo, QQ Zone and QQ all use the QQ app id. QQ Zone adds the QQ secret but no
    // redirect. QQ and WeChat Session get an id only.
    switch (platform) {
    case SharingKit::SinaWeibo:
        return {value(SharingWeiboAppKey), value(SharingWeiboAppSecret), value(SharingRedirectUrl)};
    case SharingKit::TencentWeibo:
        return {value(SharingQQAppId), value(SharingQQAppSecret), value(SharingRedirectUrl)};
    case SharingKit::QQZone:
        return {value(SharingQQAppId), value(SharingQQAppSecret), QString()};
    case SharingKit::QQ:
        return {value(SharingQQAppId), QString(), QString()};
    case SharingKit::WeChatSession:
        return {value(SharingWeChatAppId), QString(), QString()};
    }
    // Reached only for a platform value outside the cases above; it yields empty keys.
    return {};
}
