#include "BVNetwokAPI.h"

#include "BVNetworkHandler.h"
#include "platform/Log.h"
#include "platform/Settings.h"

namespace {
// A list of picture addresses travels as one comma-separated text; no pictures
// is the empty text, which is still sent.
QString joinedText(const QStringList &list)
{
    const QString text = list.join(QLatin1Char(','));
    return text.isNull() ? QStringLiteral("") : text;
}
} // namespace

QString BVNetwokAPI::urlFor(const QString &path)
{
    QString base = Settings::instance().string(QStringLiteral("baseUrl"));
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + path;
}

void BVNetwokAPI::post(const QString &path, const Form &form, Success success, Failure failure, bool showHUD)
{
    BVNetworkHandler::sharedInstance().conURL(urlFor(path), BVNetworkItem::TypePost, form, nullptr, showHUD,
                                              std::move(success), std::move(failure));
}

void BVNetwokAPI::loginByUserName(const QString &phone, const QString &password, const QString &lat,
                                  const QString &lng, Success success, Failure failure, bool showHUD)
{
    Form form;
    form.set(QStringLiteral("phone"), phone);
    form.set(QStringLiteral("password"), password);
    form.set(QStringLiteral("lat"), lat);
    form.set(QStringLiteral("lng"), lng);
    post(QStringLiteral("/app/new/login.html"), form, std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::registRequestNumber(const QString &phone, const QString &code, const QString &passWord,
                                      const QString &recommendUser, const QString &token,
                                      const QString &installType, Success success, Failure failure,
                                      bool showHUD)
{
    Form form;
    form.set(QStringLiteral("phone"), phone);
    form.set(QStringLiteral("code"), code);
    form.set(QStringLiteral("pass"), passWord);
    form.set(QStringLiteral("recommendUser"), recommendUser);
    form.set(QStringLiteral("token"), token);
    form.set(QStringLiteral("installType"), installType);
    post(QStringLiteral("/app/regiest.html"), form, std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::sendRegistMessageWithPhone(const QString &phone, const QString &token,
                                             const QString &installType, Success success, Failure failure,
                                             bool showHUD)
{
    Form form;
    form.set(QStringLiteral("phone"), phone);
    form.set(QStringLiteral("token"), token);
    form.set(QStringLiteral("installType"), installType);
    post(QStringLiteral("/app/sendRegistMessage.html"), form, std::move(success), std::move(failure),
         showHUD);
}

void BVNetwokAPI::sendMessage(const QString &phone, Success success, Failure failure, bool showHUD)
{
    Form form;
    form.set(QStringLiteral("phone"), phone);
    post(QStringLiteral("/app/sendMessage.html"), form, std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::changePassWord(const QString &phone, const QString &code, const QString &newPassWord,
                                 Success success, Failure failure, bool showHUD)
{
    Form form;
    form.set(QStringLiteral("phone"), phone);
    form.set(QStringLiteral("code"), code);
    form.set(QStringLiteral("newPassowrd"), newPassWord);
    post(QStringLiteral("/app/retrievePassword.html"), form, std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::indefyPassWordWithmemberID(const QString &memberId, const QString &oldPass,
                                             const QString &newPass, Success success, Failure failure,
                                             bool showHUD)
{
    Form form;
    form.set(QStringLiteral("memberId"), memberId);
    form.set(QStringLiteral("oldPass"), oldPass);
    form.set(QStringLiteral("newPass"), newPass);
    post(QStringLiteral("/app/new/member/changePassword.html"), form, std::move(success), std::move(failure),
         showHUD);
}

void BVNetwokAPI::completeFileWithUSerid(const QString &userId, const QString &name, const QString &brithday,
                                         const QString &insture, const QString &imageUrl,
                                         const QString &gender, Success success, Failure failure,
                                         bool showHUD)
{
    Form form;
    form.set(QStringLiteral("id"), userId);
    form.set(QStringLiteral("name"), name);
    form.set(QStringLiteral("birthday"), brithday);
    form.set(QStringLiteral("interest"), insture);
    form.set(QStringLiteral("img1"), imageUrl);
    form.set(QStringLiteral("gender"), gender);
    post(QStringLiteral("/app/new/completion.html"), form, std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::indefyFileWithUser(const QString &userId, const QString &name, const QString &birdthday,
                                     const QString &insterest, const QString &image1, const QString &image2,
                                     const QString &image3, const QString &image4, const QString &imageSum,
                                     const QString &emotaional, const QString &jod, const QString &consteoll,
                                     const QString &oersonalExpla, const QString &vists,
                                     const QString &signature, const QString &home, Success success,
                                     Failure failure, bool showHUD)
{
    Form form;
    form.set(QStringLiteral("id"), userId);
    form.set(QStringLiteral("name"), name);
    form.set(QStringLiteral("birthday"), birdthday);
    form.set(QStringLiteral("interest"), insterest);
    form.set(QStringLiteral("img1"), image1);
    form.set(QStringLiteral("img2"), image2);
    form.set(QStringLiteral("img3"), image3);
    form.set(QStringLiteral("img4"), image4);
    form.set(QStringLiteral("imgisnum"), imageSum);
    form.set(QStringLiteral("emotional"), emotaional);
    form.set(QStringLiteral("job"), jod);
    form.set(QStringLiteral("Constellation"), consteoll);
    form.set(QStringLiteral("personageExplain"), oersonalExpla);
    form.set(QStringLiteral("visits"), vists);
    form.set(QStringLiteral("signature"), signature);
    form.set(QStringLiteral("home"), home);
    post(QStringLiteral("/app/new/member/editMember.html"), form, std::move(success), std::move(failure),
         showHUD);
}

void BVNetwokAPI::uploadImageWith(const QString &filePath, Success success, Failure failure, bool showHUD)
{
    Form form;
    form.set(QStringLiteral("file"), filePath);
    post(QStringLiteral("/app/member/upload.html"), form, std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::memberDetailWithMember(const QString &memberId, const QString &thisId, Success success,
                                         Failure failure, bool showHUD)
{
    Form form;
    form.set(QStringLiteral("memberId"), memberId);
    Q_UNUSED(thisId);
    post(QStringLiteral("/app/new/member/memberDetails.html"), form, std::move(success), std::move(failure),
         showHUD);
}

void BVNetwokAPI::personalCenterWithMemberID(const QString &memberId, Success success, Failure failure,
                                             bool showHUD)
{
    Form form;
    form.set(QStringLiteral("memberId"), memberId);
    post(QStringLiteral("/app/new/myCenter.html"), form, std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::changeInvisibleWithMemberId(const QString &memberId, const QString &invisible,
                                              Success success, Failure failure, bool showHUD)
{
    Form form;
    form.set(QStringLiteral("memberId"), memberId);
    form.set(QStringLiteral("invisible"), invisible);
    post(QStringLiteral("/app/member/changeInvisible.html"), form, std::move(success), std::move(failure),
         showHUD);
}

void BVNetwokAPI::feedCommentWith(const QString &memberId, const QString &content, const QString &imageUrl,
                                  Success success, Failure failure, bool showHUD)
{
    Form form;
    form.set(QStringLiteral("memberId"), memberId);
    form.set(QStringLiteral("content"), content);
    form.set(QStringLiteral("img"), imageUrl);
    post(QStringLiteral("/app/feedback.html"), form, std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::attentionMemberWithmMyId(const QString &myId, const QString &memberId, Success success,
                                           Failure failure, bool showHUD)
{
    Form form;
    form.set(QStringLiteral("myId"), myId);
    form.set(QStringLiteral("attentionMemberId"), memberId);
    post(QStringLiteral("/app/new/member/attentionMember.html"), form, std::move(success), std::move(failure),
         showHUD);
}

void BVNetwokAPI::deleteAttendWithmMyId(const QString &myId, const QString &memberId, Success success,
                                        Failure failure, bool showHUD)
{
    Form form;
    form.set(QStringLiteral("myId"), myId);
    form.set(QStringLiteral("attendMember"), memberId);
    post(QStringLiteral("/app/new/member/deleteAttend.html"), form, std::move(success), std::move(failure),
         showHUD);
}

void BVNetwokAPI::addFrendWithFrendMember(const QString &frendMember, const QString &myId, Success success,
                                          Failure failure, bool showHUD)
{
    Form form;
    form.set(QStringLiteral("frendMember"), frendMember);
    form.set(QStringLiteral("myId"), myId);
    post(QStringLiteral("/app/member/addFrend.html"), form, std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::addBackListWithBacklistMember(const QString &backlistMember, const QString &myId,
                                                Success success, Failure failure, bool showHUD)
{
    Form form;
    form.set(QStringLiteral("backListMember"), backlistMember);
    form.set(QStringLiteral("myId"), myId);
    post(QStringLiteral("/app/member/addBackList.html"), form, std::move(success), std::move(failure),
         showHUD);
}

void BVNetwokAPI::blackListWithMember(const QString &memberId, Success success, Failure failure, bool showHUD)
{
    Form form;
    form.set(QStringLiteral("memberId"), memberId);
    post(QStringLiteral("/app/new/member/blackList.html"), form, std::move(success), std::move(failure),
         showHUD);
}

void BVNetwokAPI::allMemberListWithMemberId(const QString &memberId, Success success, Failure failure,
                                            bool showHUD)
{
    Form form;
    form.set(QStringLiteral("memberId"), memberId);
    post(QStringLiteral("/app/member/allMemberList.html"), form, std::move(success), std::move(failure),
         showHUD);
}

void BVNetwokAPI::addFormuMagessWithheadimage(const QString &headimage, const QString &member,
                                              const QString &nickName, const QString &sex,
                                              const QStringList &images, const QStringList &simgs,
                                              const QString &content, const QString &anonymous,
                                              const QString &appointments, Success success, Failure failure,
                                              bool showHUD)
{
    Form form;
    form.set(QStringLiteral("headimg"), headimage);
    form.set(QStringLiteral("member"), member);
    form.set(QStringLiteral("sex"), sex);
    form.set(QStringLiteral("nickname"), nickName);
    form.set(QStringLiteral("imgs"), joinedText(images));
    form.set(QStringLiteral("simgs"), joinedText(simgs));
    form.set(QStringLiteral("content"), content);
    form.set(QStringLiteral("anonymous"), anonymous);
    form.set(QStringLiteral("appointments"), appointments);
    // Only the field names: a post's texts stay out of the console.
    Log::line(QStringLiteral("params = %1").arg(form.describeNames()));
    post(QStringLiteral("/app/new/member/addFromuMsg.html"), form, std::move(success), std::move(failure),
         showHUD);
}

void BVNetwokAPI::addAnonymityFormuMagessWithheadimage(const QString &headimage, const QString &member,
                                                       const QString &nickName, const QString &sex,
                                                       const QStringList &images, const QStringList &simgs,
                                                       const QString &content, const QString &anonymous,
                                                       const QString &appointments, Success success,
                                                       Failure failure, bool showHUD)
{
    Form form;
    form.set(QStringLiteral("headimg"), headimage);
    form.set(QStringLiteral("member"), member);
    form.set(QStringLiteral("sex"), sex);
    form.set(QStringLiteral("nickname"), nickName);
    form.set(QStringLiteral("imgs"), joinedText(images));
    form.set(QStringLiteral("simgs"), joinedText(simgs));
    form.set(QStringLiteral("content"), content);
    form.set(QStringLiteral("anonymous"), anonymous);
    form.set(QStringLiteral("appointments"), appointments);
    // Only the field names: a post's texts stay out of the console.
    Log::line(QStringLiteral("params = %1").arg(form.describeNames()));
    post(QStringLiteral("/app/new/member/addAnonymousFromuMsg.html"), form, std::move(success),
         std::move(failure), showHUD);
}

void BVNetwokAPI::achieveMessageWithPageNo(const QString &pageNo, const QString &pageSize, Success success,
                                           Failure failure, bool showHUD)
{
    Form form;
    form.set(QStringLiteral("pageNo"), pageNo);
    form.set(QStringLiteral("pageSize"), pageSize);
    post(QStringLiteral("/app/new/member/getFromuList.html"), form, std::move(success), std::move(failure),
         showHUD);
}

void BVNetwokAPI::getFristMessagewithpageNo(const QString &pageNo, const QString &pageSize, Success success,
                                            Failure failure, bool showHUD)
{
    Form form;
    form.set(QStringLiteral("pageNo"), pageNo);
    form.set(QStringLiteral("pageSize"), pageSize);
    post(QStringLiteral("/app/new/member/getFromuListOfReply.html"), form, std::move(success),
         std::move(failure), showHUD);
}

void BVNetwokAPI::achieveAnonymousWithpage(const QString &pageNo, const QString &pageSize, Success success,
                                           Failure failure, bool showHUD)
{
    Form form;
    form.set(QStringLiteral("pageNo"), pageNo);
    form.set(QStringLiteral("pageSize"), pageSize);
    post(QStringLiteral("/app/new/member/findAnonymousFromuList.html"), form, std::move(success),
         std::move(failure), showHUD);
}

void BVNetwokAPI::achieveappointmentsWithpage(const QString &pageNo, const QString &pageSize, Success success,
                                              Failure failure, bool showHUD)
{
    Form form;
    form.set(QStringLiteral("pageNo"), pageNo);
    form.set(QStringLiteral("pageSize"), pageSize);
    post(QStringLiteral("/app/new/member/findAppointmentsFromuList.html"), form, std::move(success),
         std::move(failure), showHUD);
}

void BVNetwokAPI::achieveFriendsWithpage(const QString &pageNo, const QString &pageSize,
                                         const QString &memberId, Success success, Failure failure,
                                         bool showHUD)
{
    Form form;
    form.set(QStringLiteral("pageNo"), pageNo);
    form.set(QStringLiteral("pageSize"), pageSize);
    form.set(QStringLiteral("memberId"), memberId);
    post(QStringLiteral("/app/new/member/getAttention.html"), form, std::move(success), std::move(failure),
         showHUD);
}

void BVNetwokAPI::fromuContentWithFomouID(const QString &fromuId, Success success, Failure failure,
                                          bool showHUD)
{
    Form form;
    form.set(QStringLiteral("fromuId"), fromuId);
    post(QStringLiteral("/app/new/member/fromuContent.html"), form, std::move(success), std::move(failure),
         showHUD);
}

void BVNetwokAPI::fromuGiftListWithFomouID(const QString &fromuId, Success success, Failure failure,
                                           bool showHUD)
{
    Form form;
    form.set(QStringLiteral("fromuId"), fromuId);
    post(QStringLiteral("/app/new/member/fromuGift.html"), form, std::move(success), std::move(failure),
         showHUD);
}

void BVNetwokAPI::fromuLoveListWithFomouID(const QString &fromuId, Success success, Failure failure,
                                           bool showHUD)
{
    Form form;
    form.set(QStringLiteral("fromuId"), fromuId);
    post(QStringLiteral("/app/new/member/fromuLove.html"), form, std::move(success), std::move(failure),
         showHUD);
}

void BVNetwokAPI::fromureplyPageWithFomouID(const QString &fromuId, const QString &pageNo, Success success,
                                            Failure failure, bool showHUD)
{
    Form form;
    form.set(QStringLiteral("fromuId"), fromuId);
    form.set(QStringLiteral("pageNo"), pageNo);
    post(QStringLiteral("/app/new/member/fromuReplyPage.html"), form, std::move(success), std::move(failure),
         showHUD);
}

void BVNetwokAPI::showCommentListWith(const QString &userId, const QString &showId, const QString &content,
                                      Success success, Failure failure, bool showHUD)
{
    Form form;
    form.set(QStringLiteral("userId"), userId);
    form.set(QStringLiteral("showId"), showId);
    form.set(QStringLiteral("content"), content);
    post(QStringLiteral("/app/pelmo/saveUserLeave.html"), form, std::move(success), std::move(failure),
         showHUD);
}

void BVNetwokAPI::giveThredWithUserID(const QString &memberId, const QString &fromuId, Success success,
                                      Failure failure, bool showHUD)
{
    Form form;
    form.set(QStringLiteral("memberId"), memberId);
    form.set(QStringLiteral("fromuId"), fromuId);
    post(QStringLiteral("/app/member/giveTread.html"), form, std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::sendLoveWithMember(const QString &memberId, const QString &fromuId, Success success,
                                     Failure failure, bool showHUD)
{
    Form form;
    form.set(QStringLiteral("memberId"), memberId);
    form.set(QStringLiteral("fromuId"), fromuId);
    post(QStringLiteral("/app/member/giveLove.html"), form, std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::addGiftWith(const QString &memberId, const QString &money, const QString &type,
                              const QString &fromuId, const QString &getMemberId, Success success,
                              Failure failure, bool showHUD)
{
    Form form;
    form.set(QStringLiteral("memberId"), memberId);
    form.set(QStringLiteral("type"), type);
    if (!fromuId.isEmpty())
        form.set(QStringLiteral("fromuId"), fromuId);
    if (!getMemberId.isEmpty())
        form.set(QStringLiteral("getMemberId"), getMemberId);
    Q_UNUSED(money);
    post(QStringLiteral("/app/member/addGiveGift.html"), form, std::move(success), std::move(failure),
         showHUD);
}

void BVNetwokAPI::addAppintinmentsWith(const QString &memberId, const QString &fromuId, Success success,
                                       Failure failure, bool showHUD)
{
    Form form;
    form.set(QStringLiteral("memberId"), memberId);
    form.set(QStringLiteral("fromuId"), fromuId);
    post(QStringLiteral("/app/member/addAppointments.html"), form, std::move(success), std::move(failure),
         showHUD);
}

void BVNetwokAPI::deleteAppintinmentsWith(const QString &memberId, const QString &fromuId, Success success,
                                          Failure failure, bool showHUD)
{
    Form form;
    form.set(QStringLiteral("memberId"), memberId);
    form.set(QStringLiteral("fromuId"), fromuId);
    post(QStringLiteral("/app/member/deleteAppointments.html"), form, std::move(success), std::move(failure),
         showHUD);
}

void BVNetwokAPI::achieveMyPelmo(const QString &memberId, const QString &pageNo, const QString &pageSize,
                                 Success success, Failure failure, bool showHUD)
{
    Form form;
    form.set(QStringLiteral("memberId"), memberId);
    form.set(QStringLiteral("pageNo"), pageNo);
    form.set(QStringLiteral("pageSize"), pageSize);
    post(QStringLiteral("/app/member/myPelmo.html"), form, std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::deleteMyPelmoWithFromuId(const QString &fromuId, Success success, Failure failure,
                                           bool showHUD)
{
    Form form;
    form.set(QStringLiteral("fromuId"), fromuId);
    post(QStringLiteral("/app/member/deleteMyPelmo.html"), form, std::move(success), std::move(failure),
         showHUD);
}

void BVNetwokAPI::addFromuOperateWithMemberId(const QString &memberId, const QString &fromuId,
                                              const QString &type, Success success, Failure failure,
                                              bool showHUD)
{
    Form form;
    form.set(QStringLiteral("memberId"), memberId);
    form.set(QStringLiteral("fromuId"), fromuId);
    form.set(QStringLiteral("type"), type);
    post(QStringLiteral("/app/member/addFromuOperate.html"), form, std::move(success), std::move(failure),
         showHUD);
}

void BVNetwokAPI::nearMemberPersonalWith(const QString &pageNo, const QString &pageSize, const QString &lat,
                                         const QString &lng, const QString &sex, Success success,
                                         Failure failure, bool showHUD)
{
    Form form;
    form.set(QStringLiteral("pageNo"), pageNo);
    form.set(QStringLiteral("pageSize"), pageSize);
    form.set(QStringLiteral("lat"), lat);
    form.set(QStringLiteral("lng"), lng);
    form.set(QStringLiteral("sex"), sex);
    post(QStringLiteral("/app/member/nearMember.html"), form, std::move(success), std::move(failure),
         showHUD);
}

void BVNetwokAPI::systemMessageWith(const QString &pageNo, const QString &pageSize, Success success,
                                    Failure failure, bool showHUD)
{
    Form form;
    form.set(QStringLiteral("pageNo"), pageNo);
    form.set(QStringLiteral("pageSize"), pageSize);
    post(QStringLiteral("/app/mssager/systemMessager.html"), form, std::move(success), std::move(failure),
         showHUD);
}

void BVNetwokAPI::buinessListWithType(const QString &type, const QString &lat, const QString &lng,
                                      const QString &city, Success success, Failure failure, bool showHUD)
{
    Form form;
    form.set(QStringLiteral("type"), type);
    form.set(QStringLiteral("lat"), lat);
    form.set(QStringLiteral("lng"), lng);
    form.set(QStringLiteral("parentArea"), city);
    post(QStringLiteral("/app/new/business/list.html"), form, std::move(success), std::move(failure),
         showHUD);
}

void BVNetwokAPI::buinessListMessagewithlat(const QString &lat, const QString &lng, const QString &city,
                                            const QString &page, const QString &values, const QString &type,
                                            const QString &area, const QString &activity,
                                            const QString &distance, Success success, Failure failure,
                                            bool showHUD)
{
    Log::line(QStringLiteral("-----%1---%2").arg(city, area));
    Form form;
    form.set(QStringLiteral("lat"), lat);
    form.set(QStringLiteral("lng"), lng);
    form.set(QStringLiteral("parentArea"), city);
    form.set(QStringLiteral("page"), page);
    form.set(QStringLiteral("value"), values);
    form.set(QStringLiteral("type"), type);
    form.set(QStringLiteral("area"), area);
    form.set(QStringLiteral("activity"), activity);
    form.set(QStringLiteral("distance"), distance);
    post(QStringLiteral("/app/new/business/findMainBusinessList.html"), form, std::move(success),
         std::move(failure), showHUD);
}

void BVNetwokAPI::attentionBuinessListWith(const QString &lat, const QString &lng, const QString &member,
                                           const QString &page, const QString &pageSize, const QString &name,
                                           Success success, Failure failure, bool showHUD)
{
    Form form;
    form.set(QStringLiteral("lat"), lat);
    form.set(QStringLiteral("lng"), lng);
    form.set(QStringLiteral("memberId"), member);
    form.set(QStringLiteral("pageNo"), page);
    form.set(QStringLiteral("pageSize"), pageSize);
    form.set(QStringLiteral("name"), name);
    post(QStringLiteral("/app/business/attendBusinessList.html"), form, std::move(success),
         std::move(failure), showHUD);
}

void BVNetwokAPI::nearbyBuinesswithlat(const QString &lat, const QString &lng, const QString &city,
                                       Success success, Failure failure, bool showHUD)
{
    Form form;
    form.set(QStringLiteral("lat"), lat);
    form.set(QStringLiteral("lng"), lng);
    form.set(QStringLiteral("parentArea"), city);
    post(QStringLiteral("/app/new/business/nearList.html"), form, std::move(success), std::move(failure),
         showHUD);
}

void BVNetwokAPI::buinessXiangQingwithID(const QString &businessId, const QString &memberId, Success success,
                                         Failure failure, bool showHUD)
{
    Form form;
    form.set(QStringLiteral("businessId"), businessId);
    form.set(QStringLiteral("memberId"), memberId);
    post(QStringLiteral("/app/business/businessDetails.html"), form, std::move(success), std::move(failure),
         showHUD);
}

void BVNetwokAPI::mealDetailwithmealID(const QString &mealId, const QString &buinessId, Success success,
                                       Failure failure, bool showHUD)
{
    Form form;
    form.set(QStringLiteral("mealId"), mealId);
    form.set(QStringLiteral("memberId"), buinessId);
    post(QStringLiteral("/app/new/business/mealContent.html"), form, std::move(success), std::move(failure),
         showHUD);
}

void BVNetwokAPI::cityWithCityNumber(const QString &cityName, Success success, Failure failure, bool showHUD)
{
    Form form;
    form.set(QStringLiteral("parentName"), cityName);
    post(QStringLiteral("/app/business/getAreaByCity.html"), form, std::move(success), std::move(failure),
         showHUD);
}

void BVNetwokAPI::attentionBuinessNumber(const QString &member, const QString &buinessId, Success success,
                                         Failure failure, bool showHUD)
{
    Form form;
    form.set(QStringLiteral("member"), member);
    form.set(QStringLiteral("business"), buinessId);
    post(QStringLiteral("/app/member/attentionBusiness.html"), form, std::move(success), std::move(failure),
         showHUD);
}

void BVNetwokAPI::unAttentionBuinessNumber(const QString &member, const QString &buinessId, Success success,
                                           Failure failure, bool showHUD)
{
    Form form;
    form.set(QStringLiteral("member"), member);
    form.set(QStringLiteral("business"), buinessId);
    post(QStringLiteral("/app/member/unAttentionBusiness.html"), form, std::move(success), std::move(failure),
         showHUD);
}

void BVNetwokAPI::buinessJoinWith(const QString &name, const QString &content, const QString &phone,
                                  const QString &deseprition, Success success, Failure failure, bool showHUD)
{
    Form form;
    form.set(QStringLiteral("name"), name);
    form.set(QStringLiteral("contact"), content);
    form.set(QStringLiteral("phone"), phone);
    form.set(QStringLiteral("description"), deseprition);
    post(QStringLiteral("/app/new/business/join.html"), form, std::move(success), std::move(failure),
         showHUD);
}

void BVNetwokAPI::buinessMessagerWithMemberId(const QString &memberId, const QString &pageNo,
                                              const QString &pageSize, const QString &lat, const QString &lng,
                                              const QString &value, Success success, Failure failure,
                                              bool showHUD)
{
    Form form;
    form.set(QStringLiteral("memberId"), memberId);
    form.set(QStringLiteral("pageNo"), pageNo);
    form.set(QStringLiteral("pageSize"), pageSize);
    form.set(QStringLiteral("lat"), lat);
    form.set(QStringLiteral("lng"), lng);
    form.set(QStringLiteral("value"), value);
    post(QStringLiteral("/app/mssager/businessMessager.html"), form, std::move(success), std::move(failure),
         showHUD);
}

void BVNetwokAPI::getBusinessMessagerListWithBusinessId(const QString &businessId, const QString &pageNo,
                                                        const QString &pageSize, Success success,
                                                        Failure failure, bool showHUD)
{
    Form form;
    form.set(QStringLiteral("businessId"), businessId);
    form.set(QStringLiteral("pageNo"), pageNo);
    form.set(QStringLiteral("pageSize"), pageSize);
    post(QStringLiteral("/app/messager/businessMessagerList.html"), form, std::move(success),
         std::move(failure), showHUD);
}

void BVNetwokAPI::ConsumptionlistWithmemberID(const QString &memberId, const QString &pageNo,
                                              const QString &pageSize, const QString &type, Success success,
                                              Failure failure, bool showHUD)
{
    Form form;
    form.set(QStringLiteral("memberId"), memberId);
    form.set(QStringLiteral("pageNo"), pageNo);
    form.set(QStringLiteral("pageSize"), pageSize);
    form.set(QStringLiteral("type"), type);
    post(QStringLiteral("/app/new/member/consumptionList.html"), form, std::move(success), std::move(failure),
         showHUD);
}

void BVNetwokAPI::directPayWithUserID(const QString &memberId, const QString &buinessId,
                                      const QString &vekNumber, const QString &money, Success success,
                                      Failure failure, bool showHUD)
{
    Form form;
    form.set(QStringLiteral("memberId"), memberId);
    form.set(QStringLiteral("businessId"), buinessId);
    form.set(QStringLiteral("vek_money"), vekNumber);
    form.set(QStringLiteral("money"), money);
    post(QStringLiteral("/app/pay/directPay.html"), form, std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::scanCodePayWithBusinessId(const QString &businessId, const QString &memberId,
                                            const QString &vekMoney, const QString &orderId, Success success,
                                            Failure failure, bool showHUD)
{
    Form form;
    form.set(QStringLiteral("memberId"), memberId);
    form.set(QStringLiteral("businessId"), businessId);
    form.set(QStringLiteral("vekMoney"), vekMoney);
    form.set(QStringLiteral("orderId"), orderId);
    post(QStringLiteral("/app/pay/scanCodePay.html"), form, std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::getUserPayOrderWithMemberId(const QString &memberId, Success success, Failure failure,
                                              bool showHUD)
{
    Form form;
    form.set(QStringLiteral("memberId"), memberId);
    post(QStringLiteral("/app/order/createPayOrder.html"), form, std::move(success), std::move(failure),
         showHUD);
}

void BVNetwokAPI::achieveMyOrderWith(const QString &memberId, const QString &pageNo, const QString &pageSize,
                                     const QString &type, Success success, Failure failure, bool showHUD)
{
    Form form;
    form.set(QStringLiteral("memberId"), memberId);
    form.set(QStringLiteral("pageNo"), pageNo);
    form.set(QStringLiteral("pageSize"), pageSize);
    form.set(QStringLiteral("type"), type);
    post(QStringLiteral("/app/member/myOrder.html"), form, std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::myOrderWithMemberId(const QString &memberId, const QString &pageNo, const QString &pageSize,
                                      const QString &type, Success success, Failure failure, bool showHUD)
{
    Form form;
    form.set(QStringLiteral("memberId"), memberId);
    form.set(QStringLiteral("pageNo"), pageNo);
    form.set(QStringLiteral("pageSize"), pageSize);
    form.set(QStringLiteral("type"), type);
    post(QStringLiteral("/app/member/myOrder.html"), form, std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::achieveMyentityWith(const QString &memberId, const QString &pageNo, const QString &pageSize,
                                      const QString &type, Success success, Failure failure, bool showHUD)
{
    Form form;
    form.set(QStringLiteral("memberId"), memberId);
    form.set(QStringLiteral("pageNo"), pageNo);
    form.set(QStringLiteral("pageSize"), pageSize);
    form.set(QStringLiteral("type"), type);
    post(QStringLiteral("/app/member/myEntity.html"), form, std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::myEntityWithMemberId(const QString &memberId, const QString &pageNo,
                                       const QString &pageSize, const QString &type, Success success,
                                       Failure failure, bool showHUD)
{
    Form form;
    form.set(QStringLiteral("memberId"), memberId);
    form.set(QStringLiteral("pageNo"), pageNo);
    form.set(QStringLiteral("pageSize"), pageSize);
    form.set(QStringLiteral("type"), type);
    post(QStringLiteral("/app/member/myEntity.html"), form, std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::lovehoresWithPage(const QString &pageNo, const QString &pageSize, Success success,
                                    Failure failure, bool showHUD)
{
    Form form;
    form.set(QStringLiteral("pageNo"), pageNo);
    form.set(QStringLiteral("pageSize"), pageSize);
    post(QStringLiteral("/app/findWeekLove.html"), form, std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::newsPeopleHoresWithPage(const QString &pageNo, const QString &pageSize, Success success,
                                          Failure failure, bool showHUD)
{
    Form form;
    form.set(QStringLiteral("pageNo"), pageNo);
    form.set(QStringLiteral("pageSize"), pageSize);
    post(QStringLiteral("/app/new/business/newMember.html"), form, std::move(success), std::move(failure),
         showHUD);
}

void BVNetwokAPI::giftMonthHoresWithPage(const QString &pageNo, const QString &pageSize, Success success,
                                         Failure failure, bool showHUD)
{
    Form form;
    form.set(QStringLiteral("pageNo"), pageNo);
    form.set(QStringLiteral("pageSize"), pageSize);
    post(QStringLiteral("/app/new/business/gift.html"), form, std::move(success), std::move(failure),
         showHUD);
}

void BVNetwokAPI::richManHoresWithPage(const QString &pageNo, const QString &pageSize, Success success,
                                       Failure failure, bool showHUD)
{
    Form form;
    form.set(QStringLiteral("pageNo"), pageNo);
    form.set(QStringLiteral("pageSize"), pageSize);
    post(QStringLiteral("/app/new/business/consumption.html"), form, std::move(success), std::move(failure),
         showHUD);
}

void BVNetwokAPI::GET_findActivityDetailWithActivityId(const QString &activityId, const QString &memberId,
                                                       Success success, Failure failure, bool showHUD)
{
    Form form;
    form.set(QStringLiteral("activityId"), activityId);
    form.set(QStringLiteral("memberId"), memberId);
    post(QStringLiteral("/app/business/findActivityDetial.html"), form, std::move(success),
         std::move(failure), showHUD);
}

void BVNetwokAPI::GET_getActivityBonusListWithActivityId(const QString &activityId, const QString &pageNo,
                                                         const QString &pageSize, Success success,
                                                         Failure failure, bool showHUD)
{
    Form form;
    form.set(QStringLiteral("activityId"), activityId);
    form.set(QStringLiteral("pageNo"), pageNo);
    form.set(QStringLiteral("pageSize"), pageSize);
    post(QStringLiteral("/app/business/getActivityBonusList.html"), form, std::move(success),
         std::move(failure), showHUD);
}

void BVNetwokAPI::gameWithMember(const QString &memberId, const QString &activityId, Success success,
                                 Failure failure, bool showHUD)
{
    Form form;
    form.set(QStringLiteral("memberId"), memberId);
    form.set(QStringLiteral("activityId"), activityId);
    post(QStringLiteral("/app/member/game.html"), form, std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::ruleListWithPage(const QString &pageNo, Success success, Failure failure, bool showHUD)
{
    Form form;
    form.set(QStringLiteral("pageNo"), pageNo);
    post(QStringLiteral("/app/member/ruleList.html"), form, std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::ruleWithActivityID(const QString &activityId, Success success, Failure failure,
                                     bool showHUD)
{
    Form form;
    form.set(QStringLiteral("activityId"), activityId);
    post(QStringLiteral("/app/member/rule.html"), form, std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::taskListWithUserID(const QString &memberId, Success success, Failure failure, bool showHUD)
{
    Form form;
    form.set(QStringLiteral("memberId"), memberId);
    post(QStringLiteral("/app/member/taskList.html"), form, std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::taskDetailWithTaskID(const QString &taskId, Success success, Failure failure, bool showHUD)
{
    Form form;
    form.set(QStringLiteral("taskId"), taskId);
    post(QStringLiteral("/app/member/taskDetial.html"), form, std::move(success), std::move(failure),
         showHUD);
}

void BVNetwokAPI::taskAskListwithUserID(const QString &memberId, Success success, Failure failure,
                                        bool showHUD)
{
    Form form;
    form.set(QStringLiteral("memberId"), memberId);
    post(QStringLiteral("/app/member/taskAskList.html"), form, std::move(success), std::move(failure),
         showHUD);
}

void BVNetwokAPI::taskSubmitAnswerWithTaskId(const QString &taskId, const QString &memberId,
                                             const QString &correct, Success success, Failure failure,
                                             bool showHUD)
{
    Form form;
    form.set(QStringLiteral("memberId"), memberId);
    form.set(QStringLiteral("taskId"), taskId);
    form.set(QStringLiteral("correct"), correct);
    post(QStringLiteral("/app/memner/answer.html"), form, std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::taskCompleteWithTaskID(const QString &taskId, const QString &memberId, Success success,
                                         Failure failure, bool showHUD)
{
    Form form;
    form.set(QStringLiteral("taskType"), taskId);
    form.set(QStringLiteral("memberId"), memberId);
    post(QStringLiteral("/app/member/taskOver.html"), form, std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::findOfficialGameDetialWithSuccessBlock(Success success, Failure failure, bool showHUD)
{
    Form form;
    post(QStringLiteral("/app/system/findOfficialGameDetial.html"), form, std::move(success),
         std::move(failure), showHUD);
}

void BVNetwokAPI::findOfficialGameTitleWithSuccessBlock(Success success, Failure failure, bool showHUD)
{
    Form form;
    post(QStringLiteral("/app/system/findOfficialGameTitle"), form, std::move(success), std::move(failure),
         showHUD);
}

void BVNetwokAPI::officialRankSubmitWithMemberId(const QString &memberId, const QString &gameId,
                                                 const QString &rank, Success success, Failure failure,
                                                 bool showHUD)
{
    Form form;
    form.set(QStringLiteral("memberId"), memberId);
    form.set(QStringLiteral("gameId"), gameId);
    form.set(QStringLiteral("rank"), rank);
    post(QStringLiteral("/app/system/officialRankSubmit.html"), form, std::move(success), std::move(failure),
         showHUD);
}

void BVNetwokAPI::officialRankListWithPageNO(const QString &pageNo, const QString &gameId,
                                             const QString &memberId, Success success, Failure failure,
                                             bool showHUD)
{
    Form form;
    form.set(QStringLiteral("pageNo"), pageNo);
    form.set(QStringLiteral("memberId"), memberId);
    form.set(QStringLiteral("gameId"), gameId);
    post(QStringLiteral("/app/system/officialRankList.html"), form, std::move(success), std::move(failure),
         showHUD);
}

void BVNetwokAPI::getNewVersionWithVersionCode(const QString &versionCode, const QString &versionType,
                                               Success success, Failure failure, bool showHUD)
{
    Form form;
    form.set(QStringLiteral("versionCode"), versionCode);
    form.set(QStringLiteral("versionType"), versionType);
    post(QStringLiteral("/app/version/getNewVersion.html.html"), form, std::move(success), std::move(failure),
         showHUD);
}

void BVNetwokAPI::saveTokenWithtoken(const QString &token, const QString &installType, Success success,
                                     Failure failure, bool showHUD)
{
    Form form;
    form.set(QStringLiteral("token"), token);
    form.set(QStringLiteral("installType"), installType);
    post(QStringLiteral("/app/saveToken.html"), form, std::move(success), std::move(failure), showHUD);
}
