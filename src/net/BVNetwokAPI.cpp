/*
 * Wraps each back-end call as a method that builds a form of named text fields and posts it to the
 * configured base address plus a fixed path. Each endpoint method goes through post, so the
 * request type, the HUD flag and the hand-over of both callbacks live in one place, and callers
 * only choose field values. The callbacks are moved on to the shared handler and not kept here.
 * Field names are the back end's and often differ from the parameter names, so a parameter's name
 * is no guide to what is sent.
 */
#include "BVNetwokAPI.h"

#include "BVNetworkHandler.h"
#include "NetLog.h"
#include "platform/Settings.h"

namespace {
// A list of picture addresses travels as one comma-separated text; no pictures
// is the empty text, which is still sent.
QString joinedText(const QStringList &list)
{
    // Pictures "a.jpg" and "b.jpg" give "a.jpg,b.jpg"; a picture address that itself contains a
    // comma is joined as is, with no escaping.
    const QString text = list.join(QLatin1Char(','));
    // Joining an empty list can give a null text; this turns it into an empty, non-null one.
    return text.isNull() ? QStringLiteral("") : text;
}
} // namespace

QString BVNetwokAPI::urlFor(const QString &path)
{
    // The base is read from settings on every call rather than cached here.
    QString base = Settings::instance().string(QStringLiteral("baseUrl"));
    // Every path here starts with a slash, so dropping all trailing slashes from the base leaves
    // exactly one at the join; a base ending in two slashes loses both.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + path;
}

void BVNetwokAPI::post(const QString &path, const Form &form, Success success, Failure failure, bool showHUD)
{
    // The full address, the POST type and the form go to the shared handler, which receives both
    // callbacks by move; the fourth argument is nullptr for every request.
    BVNetworkHandler::sharedInstance().conURL(urlFor(path), BVNetworkItem::TypePost, form, nullptr, showHUD,
                                              std::move(success), std::move(failure));
}

void BVNetwokAPI::loginByUserName(const QString &phone, const QString &password, const QString &lat,
                                  const QString &lng, Success success, Failure failure, bool showHUD)
{
    // The position travels with the credentials; lat and lng are texts, so their formatting is the
    // caller's choice.
    post(QStringLiteral("/app/new/login.html"),
         {{"phone", phone}, {"password", password}, {"lat", lat}, {"lng", lng}}, std::move(success),
         std::move(failure), showHUD);
}

void BVNetwokAPI::registRequestNumber(const QString &phone, const QString &code, const QString &passWord,
                                      const QString &recommendUser, const QString &token,
                                      const QString &installType, Success success, Failure failure,
                                      bool showHUD)
{
    // The password goes under "pass"; recommendUser, token and installType are put in the form as
    // given, empty or not.
    post(QStringLiteral("/app/regiest.html"),
         {{"phone", phone},
          {"code", code},
          {"pass", passWord},
          {"recommendUser", recommendUser},
          {"token", token},
          {"installType", installType}},
         std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::sendRegistMessageWithPhone(const QString &phone, const QString &token,
                                             const QString &installType, Success success, Failure failure,
                                             bool showHUD)
{
    // Asks for the registration code; token and installType go under the same names
    // registRequestNumber uses.
    post(QStringLiteral("/app/sendRegistMessage.html"),
         {{"phone", phone}, {"token", token}, {"installType", installType}}, std::move(success),
         std::move(failure), showHUD);
}

void BVNetwokAPI::sendMessage(const QString &phone, Success success, Failure failure, bool showHUD)
{
    // Only the phone is sent; unlike sendRegistMessageWithPhone, no token or install type goes
    // with it.
    post(QStringLiteral("/app/sendMessage.html"), {{"phone", phone}}, std::move(success), std::move(failure),
         showHUD);
}

void BVNetwokAPI::changePassWord(const QString &phone, const QString &code, const QString &newPassWord,
                                 Success success, Failure failure, bool showHUD)
{
    // The new password goes under the field "newPassowrd" exactly as written; renaming that field
    // changes what the back end receives.
    post(QStringLiteral("/app/retrievePassword.html"),
         {{"phone", phone}, {"code", code}, {"newPassowrd", newPassWord}}, std::move(success),
         std::move(failure), showHUD);
}

void BVNetwokAPI::indefyPassWordWithmemberID(const QString &memberId, const QString &oldPass,
                                             const QString &newPass, Success success, Failure failure,
                                             bool showHUD)
{
    // The old password is required and no code is sent, unlike changePassWord.
    post(QStringLiteral("/app/new/member/changePassword.html"),
         {{"memberId", memberId}, {"oldPass", oldPass}, {"newPass", newPass}}, std::move(success),
         std::move(failure), showHUD);
}

void BVNetwokAPI::completeFileWithUSerid(const QString &userId, const QString &name, const QString &brithday,
                                         const QString &insture, const QString &imageUrl,
                                         const QString &gender, Success success, Failure failure,
                                         bool showHUD)
{
    // The user id goes as "id", the interest text as "interest" and the single picture address as
    // "img1".
    post(QStringLiteral("/app/new/completion.html"),
         {{"id", userId},
          {"name", name},
          {"birthday", brithday},
          {"interest", insture},
          {"img1", imageUrl},
          {"gender", gender}},
         std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::indefyFileWithUser(const QString &userId, const QString &name, const QString &birdthday,
                                     const QString &insterest, const QString &image1, const QString &image2,
                                     const QString &image3, const QString &image4, const QString &imageSum,
                                     const QString &emotaional, const QString &jod, const QString &consteoll,
                                     const QString &oersonalExpla, const QString &vists,
                                     const QString &signature, const QString &home, Success success,
                                     Failure failure, bool showHUD)
{
    // The form always carries all sixteen profile fields, whichever of them the caller leaves
    // empty; note the capitalised "Constellation" and the name "personageExplain".
    post(QStringLiteral("/app/new/member/editMember.html"),
         {{"id", userId},
          {"name", name},
          {"birthday", birdthday},
          {"interest", insterest},
          {"img1", image1},
          {"img2", image2},
          {"img3", image3},
          {"img4", image4},
          {"imgisnum", imageSum},
          {"emotional", emotaional},
          {"job", jod},
          {"Constellation", consteoll},
          {"personageExplain", oersonalExpla},
          {"visits", vists},
          {"signature", signature},
          {"home", home}},
         std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::uploadImageWith(const QString &filePath, Success success, Failure failure, bool showHUD)
{
    // Only the path text is put in the form under "file"; this method does not read the file
    // itself.
    post(QStringLiteral("/app/member/upload.html"), {{"file", filePath}}, std::move(success),
         std::move(failure), showHUD);
}

void BVNetwokAPI::memberDetailWithMember(const QString &memberId, const QString &thisId, Success success,
                                         Failure failure, bool showHUD)
{
    // thisId is accepted but not sent; only memberId reaches the back end.
    Q_UNUSED(thisId);
    post(QStringLiteral("/app/new/member/memberDetails.html"), {{"memberId", memberId}}, std::move(success),
         std::move(failure), showHUD);
}

void BVNetwokAPI::personalCenterWithMemberID(const QString &memberId, Success success, Failure failure,
                                             bool showHUD)
{
    // A single field, memberId.
    post(QStringLiteral("/app/new/myCenter.html"), {{"memberId", memberId}}, std::move(success),
         std::move(failure), showHUD);
}

void BVNetwokAPI::changeInvisibleWithMemberId(const QString &memberId, const QString &invisible,
                                              Success success, Failure failure, bool showHUD)
{
    // invisible passes through as text; nothing here checks its value.
    post(QStringLiteral("/app/member/changeInvisible.html"),
         {{"memberId", memberId}, {"invisible", invisible}}, std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::feedCommentWith(const QString &memberId, const QString &content, const QString &imageUrl,
                                  Success success, Failure failure, bool showHUD)
{
    // One picture address goes as "img", with no joining as for forum posts.
    post(QStringLiteral("/app/feedback.html"),
         {{"memberId", memberId}, {"content", content}, {"img", imageUrl}}, std::move(success),
         std::move(failure), showHUD);
}

void BVNetwokAPI::attentionMemberWithmMyId(const QString &myId, const QString &memberId, Success success,
                                           Failure failure, bool showHUD)
{
    // The followed member goes as "attentionMemberId", while deleteAttendWithmMyId names the same
    // member "attendMember".
    post(QStringLiteral("/app/new/member/attentionMember.html"),
         {{"myId", myId}, {"attentionMemberId", memberId}}, std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::deleteAttendWithmMyId(const QString &myId, const QString &memberId, Success success,
                                        Failure failure, bool showHUD)
{
    // The member to stop following goes under "attendMember", beside the caller's "myId".
    post(QStringLiteral("/app/new/member/deleteAttend.html"), {{"myId", myId}, {"attendMember", memberId}},
         std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::addFrendWithFrendMember(const QString &frendMember, const QString &myId, Success success,
                                          Failure failure, bool showHUD)
{
    // The friend goes as "frendMember" and the caller as "myId".
    post(QStringLiteral("/app/member/addFrend.html"), {{"frendMember", frendMember}, {"myId", myId}},
         std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::addBackListWithBacklistMember(const QString &backlistMember, const QString &myId,
                                                Success success, Failure failure, bool showHUD)
{
    // The blocked member goes under "backListMember".
    post(QStringLiteral("/app/member/addBackList.html"), {{"backListMember", backlistMember}, {"myId", myId}},
         std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::blackListWithMember(const QString &memberId, Success success, Failure failure, bool showHUD)
{
    // Fetches the block list for memberId.
    post(QStringLiteral("/app/new/member/blackList.html"), {{"memberId", memberId}}, std::move(success),
         std::move(failure), showHUD);
}

void BVNetwokAPI::allMemberListWithMemberId(const QString &memberId, Success success, Failure failure,
                                            bool showHUD)
{
    // A single field, memberId; no paging fields are sent.
    post(QStringLiteral("/app/member/allMemberList.html"), {{"memberId", memberId}}, std::move(success),
         std::move(failure), showHUD);
}

void BVNetwokAPI::addFormuMagessWithheadimage(const QString &headimage, const QString &member,
                                              const QString &nickName, const QString &sex,
                                              const QStringList &images, const QStringList &simgs,
                                              const QString &content, const QString &anonymous,
                                              const QString &appointments, Success success, Failure failure,
                                              bool showHUD)
{
    // Both picture lists are joined into comma texts; anonymous and appointments pass through as
    // the texts given.
    Form form{{"headimg", headimage}, {"member", member},           {"sex", sex},
              {"nickname", nickName}, {"imgs", joinedText(images)}, {"simgs", joinedText(simgs)},
              {"content", content},   {"anonymous", anonymous},     {"appointments", appointments}};
    // Only the field names: a post's texts stay out of the console.
    Log::line(lcNetRequests(), QStringLiteral("params = %1").arg(form.describeNames()));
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
    // The same nine fields as addFormuMagessWithheadimage; only the endpoint differs.
    Form form{{"headimg", headimage}, {"member", member},           {"sex", sex},
              {"nickname", nickName}, {"imgs", joinedText(images)}, {"simgs", joinedText(simgs)},
              {"content", content},   {"anonymous", anonymous},     {"appointments", appointments}};
    // Only the field names: a post's texts stay out of the console.
    Log::line(lcNetRequests(), QStringLiteral("params = %1").arg(form.describeNames()));
    post(QStringLiteral("/app/new/member/addAnonymousFromuMsg.html"), form, std::move(success),
         std::move(failure), showHUD);
}

void BVNetwokAPI::achieveMessageWithPageNo(const QString &pageNo, const QString &pageSize, Success success,
                                           Failure failure, bool showHUD)
{
    // The paging values are caller-formatted texts; nothing here checks that they are numbers.
    post(QStringLiteral("/app/new/member/getFromuList.html"), {{"pageNo", pageNo}, {"pageSize", pageSize}},
         std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::getFristMessagewithpageNo(const QString &pageNo, const QString &pageSize, Success success,
                                            Failure failure, bool showHUD)
{
    // The same paging pair as achieveMessageWithPageNo, sent to the reply-ordered list instead.
    post(QStringLiteral("/app/new/member/getFromuListOfReply.html"),
         {{"pageNo", pageNo}, {"pageSize", pageSize}}, std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::achieveAnonymousWithpage(const QString &pageNo, const QString &pageSize, Success success,
                                           Failure failure, bool showHUD)
{
    // Paged anonymous posts, with the same paging pair.
    post(QStringLiteral("/app/new/member/findAnonymousFromuList.html"),
         {{"pageNo", pageNo}, {"pageSize", pageSize}}, std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::achieveappointmentsWithpage(const QString &pageNo, const QString &pageSize, Success success,
                                              Failure failure, bool showHUD)
{
    // Paged posts with appointments, with the same paging pair.
    post(QStringLiteral("/app/new/member/findAppointmentsFromuList.html"),
         {{"pageNo", pageNo}, {"pageSize", pageSize}}, std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::achieveFriendsWithpage(const QString &pageNo, const QString &pageSize,
                                         const QString &memberId, Success success, Failure failure,
                                         bool showHUD)
{
    // Members followed by memberId, paged.
    post(QStringLiteral("/app/new/member/getAttention.html"),
         {{"pageNo", pageNo}, {"pageSize", pageSize}, {"memberId", memberId}}, std::move(success),
         std::move(failure), showHUD);
}

void BVNetwokAPI::fromuContentWithFomouID(const QString &fromuId, Success success, Failure failure,
                                          bool showHUD)
{
    // Content of one post, looked up by fromuId.
    post(QStringLiteral("/app/new/member/fromuContent.html"), {{"fromuId", fromuId}}, std::move(success),
         std::move(failure), showHUD);
}

void BVNetwokAPI::fromuGiftListWithFomouID(const QString &fromuId, Success success, Failure failure,
                                           bool showHUD)
{
    // Gifts of one post, looked up by fromuId.
    post(QStringLiteral("/app/new/member/fromuGift.html"), {{"fromuId", fromuId}}, std::move(success),
         std::move(failure), showHUD);
}

void BVNetwokAPI::fromuLoveListWithFomouID(const QString &fromuId, Success success, Failure failure,
                                           bool showHUD)
{
    // Likes of one post, looked up by fromuId.
    post(QStringLiteral("/app/new/member/fromuLove.html"), {{"fromuId", fromuId}}, std::move(success),
         std::move(failure), showHUD);
}

void BVNetwokAPI::fromureplyPageWithFomouID(const QString &fromuId, const QString &pageNo, Success success,
                                            Failure failure, bool showHUD)
{
    // Replies are paged by pageNo alone; no pageSize is sent.
    post(QStringLiteral("/app/new/member/fromuReplyPage.html"), {{"fromuId", fromuId}, {"pageNo", pageNo}},
         std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::showCommentListWith(const QString &userId, const QString &showId, const QString &content,
                                      Success success, Failure failure, bool showHUD)
{
    // Posts the comment text content for showId on behalf of userId.
    post(QStringLiteral("/app/pelmo/saveUserLeave.html"),
         {{"userId", userId}, {"showId", showId}, {"content", content}}, std::move(success),
         std::move(failure), showHUD);
}

void BVNetwokAPI::giveThredWithUserID(const QString &memberId, const QString &fromuId, Success success,
                                      Failure failure, bool showHUD)
{
    // The same two fields as sendLoveWithMember; only the endpoint tells the two apart.
    post(QStringLiteral("/app/member/giveTread.html"), {{"memberId", memberId}, {"fromuId", fromuId}},
         std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::sendLoveWithMember(const QString &memberId, const QString &fromuId, Success success,
                                     Failure failure, bool showHUD)
{
    // memberId and fromuId, identical in form to giveThredWithUserID.
    post(QStringLiteral("/app/member/giveLove.html"), {{"memberId", memberId}, {"fromuId", fromuId}},
         std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::addGiftWith(const QString &memberId, const QString &money, const QString &type,
                              const QString &fromuId, const QString &getMemberId, Success success,
                              Failure failure, bool showHUD)
{
    // memberId and type are always sent.
    Form form{{"memberId", memberId}, {"type", type}};
    // Optional targets: an empty fromuId or getMemberId leaves its field out of the form
    // altogether.
    if (!fromuId.isEmpty())
        form.set(QStringLiteral("fromuId"), fromuId);
    if (!getMemberId.isEmpty())
        form.set(QStringLiteral("getMemberId"), getMemberId);
    // money is accepted but not put in the form.
    Q_UNUSED(money);
    post(QStringLiteral("/app/member/addGiveGift.html"), form, std::move(success), std::move(failure),
         showHUD);
}

void BVNetwokAPI::addAppintinmentsWith(const QString &memberId, const QString &fromuId, Success success,
                                       Failure failure, bool showHUD)
{
    // Adding and deleting an appointment send identical fields to different endpoints.
    post(QStringLiteral("/app/member/addAppointments.html"), {{"memberId", memberId}, {"fromuId", fromuId}},
         std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::deleteAppintinmentsWith(const QString &memberId, const QString &fromuId, Success success,
                                          Failure failure, bool showHUD)
{
    // The same memberId and fromuId pair as addAppintinmentsWith.
    post(QStringLiteral("/app/member/deleteAppointments.html"),
         {{"memberId", memberId}, {"fromuId", fromuId}}, std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::achieveMyPelmo(const QString &memberId, const QString &pageNo, const QString &pageSize,
                                 Success success, Failure failure, bool showHUD)
{
    // The member's own posts, paged.
    post(QStringLiteral("/app/member/myPelmo.html"),
         {{"memberId", memberId}, {"pageNo", pageNo}, {"pageSize", pageSize}}, std::move(success),
         std::move(failure), showHUD);
}

void BVNetwokAPI::deleteMyPelmoWithFromuId(const QString &fromuId, Success success, Failure failure,
                                           bool showHUD)
{
    // Deletes one of the member's posts by fromuId.
    post(QStringLiteral("/app/member/deleteMyPelmo.html"), {{"fromuId", fromuId}}, std::move(success),
         std::move(failure), showHUD);
}

void BVNetwokAPI::addFromuOperateWithMemberId(const QString &memberId, const QString &fromuId,
                                              const QString &type, Success success, Failure failure,
                                              bool showHUD)
{
    // type passes through as text, together with the member and the post.
    post(QStringLiteral("/app/member/addFromuOperate.html"),
         {{"memberId", memberId}, {"fromuId", fromuId}, {"type", type}}, std::move(success),
         std::move(failure), showHUD);
}

void BVNetwokAPI::nearMemberPersonalWith(const QString &pageNo, const QString &pageSize, const QString &lat,
                                         const QString &lng, const QString &sex, Success success,
                                         Failure failure, bool showHUD)
{
    // Nearby members filtered by sex, paged, with the position as caller-formatted texts.
    post(QStringLiteral("/app/member/nearMember.html"),
         {{"pageNo", pageNo}, {"pageSize", pageSize}, {"lat", lat}, {"lng", lng}, {"sex", sex}},
         std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::systemMessageWith(const QString &pageNo, const QString &pageSize, Success success,
                                    Failure failure, bool showHUD)
{
    // System messages, paged.
    post(QStringLiteral("/app/mssager/systemMessager.html"), {{"pageNo", pageNo}, {"pageSize", pageSize}},
         std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::buinessListWithType(const QString &type, const QString &lat, const QString &lng,
                                      const QString &city, Success success, Failure failure, bool showHUD)
{
    // The city goes under "parentArea", as in the other business lists.
    post(QStringLiteral("/app/new/business/list.html"),
         {{"type", type}, {"lat", lat}, {"lng", lng}, {"parentArea", city}}, std::move(success),
         std::move(failure), showHUD);
}

void BVNetwokAPI::buinessListMessagewithlat(const QString &lat, const QString &lng, const QString &city,
                                            const QString &page, const QString &values, const QString &type,
                                            const QString &area, const QString &activity,
                                            const QString &distance, Success success, Failure failure,
                                            bool showHUD)
{
    // City and area are logged to the request category before the request goes out.
    Log::line(lcNetRequests(), QStringLiteral("-----%1---%2").arg(city, area));
    // values goes under the singular field "value", and page goes as "page", not "pageNo".
    post(QStringLiteral("/app/new/business/findMainBusinessList.html"),
         {{"lat", lat},
          {"lng", lng},
          {"parentArea", city},
          {"page", page},
          {"value", values},
          {"type", type},
          {"area", area},
          {"activity", activity},
          {"distance", distance}},
         std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::attentionBuinessListWith(const QString &lat, const QString &lng, const QString &member,
                                           const QString &page, const QString &pageSize, const QString &name,
                                           Success success, Failure failure, bool showHUD)
{
    // Here paging uses "pageNo" and "pageSize" and the member goes as "memberId"; name passes
    // through as given.
    post(QStringLiteral("/app/business/attendBusinessList.html"),
         {{"lat", lat},
          {"lng", lng},
          {"memberId", member},
          {"pageNo", page},
          {"pageSize", pageSize},
          {"name", name}},
         std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::nearbyBuinesswithlat(const QString &lat, const QString &lng, const QString &city,
                                       Success success, Failure failure, bool showHUD)
{
    // Nearby businesses for the position and city, with the city again under "parentArea".
    post(QStringLiteral("/app/new/business/nearList.html"),
         {{"lat", lat}, {"lng", lng}, {"parentArea", city}}, std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::buinessXiangQingwithID(const QString &businessId, const QString &memberId, Success success,
                                         Failure failure, bool showHUD)
{
    // Business detail by businessId, with memberId sent alongside.
    post(QStringLiteral("/app/business/businessDetails.html"),
         {{"businessId", businessId}, {"memberId", memberId}}, std::move(success), std::move(failure),
         showHUD);
}

void BVNetwokAPI::mealDetailwithmealID(const QString &mealId, const QString &buinessId, Success success,
                                       Failure failure, bool showHUD)
{
    // The business id parameter is sent under "memberId".
    post(QStringLiteral("/app/new/business/mealContent.html"), {{"mealId", mealId}, {"memberId", buinessId}},
         std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::cityWithCityNumber(const QString &cityName, Success success, Failure failure, bool showHUD)
{
    // cityName goes as "parentName".
    post(QStringLiteral("/app/business/getAreaByCity.html"), {{"parentName", cityName}}, std::move(success),
         std::move(failure), showHUD);
}

void BVNetwokAPI::attentionBuinessNumber(const QString &member, const QString &buinessId, Success success,
                                         Failure failure, bool showHUD)
{
    // The fields are "member" and "business", not the Id-suffixed names used elsewhere.
    post(QStringLiteral("/app/member/attentionBusiness.html"), {{"member", member}, {"business", buinessId}},
         std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::unAttentionBuinessNumber(const QString &member, const QString &buinessId, Success success,
                                           Failure failure, bool showHUD)
{
    // The same "member" and "business" pair as attentionBuinessNumber.
    post(QStringLiteral("/app/member/unAttentionBusiness.html"),
         {{"member", member}, {"business", buinessId}}, std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::buinessJoinWith(const QString &name, const QString &content, const QString &phone,
                                  const QString &deseprition, Success success, Failure failure, bool showHUD)
{
    // content is sent as "contact" and deseprition as "description".
    post(QStringLiteral("/app/new/business/join.html"),
         {{"name", name}, {"contact", content}, {"phone", phone}, {"description", deseprition}},
         std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::buinessMessagerWithMemberId(const QString &memberId, const QString &pageNo,
                                              const QString &pageSize, const QString &lat, const QString &lng,
                                              const QString &value, Success success, Failure failure,
                                              bool showHUD)
{
    // Business messages for the member, paged, with the position and value passed through.
    post(QStringLiteral("/app/mssager/businessMessager.html"),
         {{"memberId", memberId},
          {"pageNo", pageNo},
          {"pageSize", pageSize},
          {"lat", lat},
          {"lng", lng},
          {"value", value}},
         std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::getBusinessMessagerListWithBusinessId(const QString &businessId, const QString &pageNo,
                                                        const QString &pageSize, Success success,
                                                        Failure failure, bool showHUD)
{
    // Messages of one business, paged.
    post(QStringLiteral("/app/messager/businessMessagerList.html"),
         {{"businessId", businessId}, {"pageNo", pageNo}, {"pageSize", pageSize}}, std::move(success),
         std::move(failure), showHUD);
}

void BVNetwokAPI::ConsumptionlistWithmemberID(const QString &memberId, const QString &pageNo,
                                              const QString &pageSize, const QString &type, Success success,
                                              Failure failure, bool showHUD)
{
    // The member's consumption records, paged and filtered by type.
    post(QStringLiteral("/app/new/member/consumptionList.html"),
         {{"memberId", memberId}, {"pageNo", pageNo}, {"pageSize", pageSize}, {"type", type}},
         std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::directPayWithUserID(const QString &memberId, const QString &buinessId,
                                      const QString &vekNumber, const QString &money, Success success,
                                      Failure failure, bool showHUD)
{
    // vekNumber goes as "vek_money", unlike scanCodePayWithBusinessId's "vekMoney".
    post(QStringLiteral("/app/pay/directPay.html"),
         {{"memberId", memberId}, {"businessId", buinessId}, {"vek_money", vekNumber}, {"money", money}},
         std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::scanCodePayWithBusinessId(const QString &businessId, const QString &memberId,
                                            const QString &vekMoney, const QString &orderId, Success success,
                                            Failure failure, bool showHUD)
{
    // The fields are memberId, businessId, vekMoney and orderId, in the form as given.
    post(QStringLiteral("/app/pay/scanCodePay.html"),
         {{"memberId", memberId}, {"businessId", businessId}, {"vekMoney", vekMoney}, {"orderId", orderId}},
         std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::getUserPayOrderWithMemberId(const QString &memberId, Success success, Failure failure,
                                              bool showHUD)
{
    // Creates a pay order for memberId.
    post(QStringLiteral("/app/order/createPayOrder.html"), {{"memberId", memberId}}, std::move(success),
         std::move(failure), showHUD);
}

void BVNetwokAPI::achieveMyOrderWith(const QString &memberId, const QString &pageNo, const QString &pageSize,
                                     const QString &type, Success success, Failure failure, bool showHUD)
{
    // This sends the same fields to the same endpoint as myOrderWithMemberId, so either call gives
    // the same request.
    post(QStringLiteral("/app/member/myOrder.html"),
         {{"memberId", memberId}, {"pageNo", pageNo}, {"pageSize", pageSize}, {"type", type}},
         std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::myOrderWithMemberId(const QString &memberId, const QString &pageNo, const QString &pageSize,
                                      const QString &type, Success success, Failure failure, bool showHUD)
{
    // Identical request to achieveMyOrderWith.
    post(QStringLiteral("/app/member/myOrder.html"),
         {{"memberId", memberId}, {"pageNo", pageNo}, {"pageSize", pageSize}, {"type", type}},
         std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::achieveMyentityWith(const QString &memberId, const QString &pageNo, const QString &pageSize,
                                      const QString &type, Success success, Failure failure, bool showHUD)
{
    // This sends the same fields to the same endpoint as myEntityWithMemberId.
    post(QStringLiteral("/app/member/myEntity.html"),
         {{"memberId", memberId}, {"pageNo", pageNo}, {"pageSize", pageSize}, {"type", type}},
         std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::myEntityWithMemberId(const QString &memberId, const QString &pageNo,
                                       const QString &pageSize, const QString &type, Success success,
                                       Failure failure, bool showHUD)
{
    // Identical request to achieveMyentityWith.
    post(QStringLiteral("/app/member/myEntity.html"),
         {{"memberId", memberId}, {"pageNo", pageNo}, {"pageSize", pageSize}, {"type", type}},
         std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::lovehoresWithPage(const QString &pageNo, const QString &pageSize, Success success,
                                    Failure failure, bool showHUD)
{
    // Weekly ranking, paged.
    post(QStringLiteral("/app/findWeekLove.html"), {{"pageNo", pageNo}, {"pageSize", pageSize}},
         std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::newsPeopleHoresWithPage(const QString &pageNo, const QString &pageSize, Success success,
                                          Failure failure, bool showHUD)
{
    // New members list, paged.
    post(QStringLiteral("/app/new/business/newMember.html"), {{"pageNo", pageNo}, {"pageSize", pageSize}},
         std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::giftMonthHoresWithPage(const QString &pageNo, const QString &pageSize, Success success,
                                         Failure failure, bool showHUD)
{
    // Gift ranking, paged.
    post(QStringLiteral("/app/new/business/gift.html"), {{"pageNo", pageNo}, {"pageSize", pageSize}},
         std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::richManHoresWithPage(const QString &pageNo, const QString &pageSize, Success success,
                                       Failure failure, bool showHUD)
{
    // Consumption ranking, paged.
    post(QStringLiteral("/app/new/business/consumption.html"), {{"pageNo", pageNo}, {"pageSize", pageSize}},
         std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::GET_findActivityDetailWithActivityId(const QString &activityId, const QString &memberId,
                                                       Success success, Failure failure, bool showHUD)
{
    // Despite the GET_ prefix, this goes out as a POST like every request here.
    post(QStringLiteral("/app/business/findActivityDetial.html"),
         {{"activityId", activityId}, {"memberId", memberId}}, std::move(success), std::move(failure),
         showHUD);
}

void BVNetwokAPI::GET_getActivityBonusListWithActivityId(const QString &activityId, const QString &pageNo,
                                                         const QString &pageSize, Success success,
                                                         Failure failure, bool showHUD)
{
    // Bonus list of one activity, paged, and also sent as a POST.
    post(QStringLiteral("/app/business/getActivityBonusList.html"),
         {{"activityId", activityId}, {"pageNo", pageNo}, {"pageSize", pageSize}}, std::move(success),
         std::move(failure), showHUD);
}

void BVNetwokAPI::gameWithMember(const QString &memberId, const QString &activityId, Success success,
                                 Failure failure, bool showHUD)
{
    // memberId and activityId, for one game round.
    post(QStringLiteral("/app/member/game.html"), {{"memberId", memberId}, {"activityId", activityId}},
         std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::ruleListWithPage(const QString &pageNo, Success success, Failure failure, bool showHUD)
{
    // Rules are paged by pageNo alone.
    post(QStringLiteral("/app/member/ruleList.html"), {{"pageNo", pageNo}}, std::move(success),
         std::move(failure), showHUD);
}

void BVNetwokAPI::ruleWithActivityID(const QString &activityId, Success success, Failure failure,
                                     bool showHUD)
{
    // The rule of one activity.
    post(QStringLiteral("/app/member/rule.html"), {{"activityId", activityId}}, std::move(success),
         std::move(failure), showHUD);
}

void BVNetwokAPI::taskListWithUserID(const QString &memberId, Success success, Failure failure, bool showHUD)
{
    // The member's task list.
    post(QStringLiteral("/app/member/taskList.html"), {{"memberId", memberId}}, std::move(success),
         std::move(failure), showHUD);
}

void BVNetwokAPI::taskDetailWithTaskID(const QString &taskId, Success success, Failure failure, bool showHUD)
{
    // One task by taskId.
    post(QStringLiteral("/app/member/taskDetial.html"), {{"taskId", taskId}}, std::move(success),
         std::move(failure), showHUD);
}

void BVNetwokAPI::taskAskListwithUserID(const QString &memberId, Success success, Failure failure,
                                        bool showHUD)
{
    // The member's question tasks.
    post(QStringLiteral("/app/member/taskAskList.html"), {{"memberId", memberId}}, std::move(success),
         std::move(failure), showHUD);
}

void BVNetwokAPI::taskSubmitAnswerWithTaskId(const QString &taskId, const QString &memberId,
                                             const QString &correct, Success success, Failure failure,
                                             bool showHUD)
{
    // correct passes through as text, beside the task and member ids.
    post(QStringLiteral("/app/memner/answer.html"),
         {{"memberId", memberId}, {"taskId", taskId}, {"correct", correct}}, std::move(success),
         std::move(failure), showHUD);
}

void BVNetwokAPI::taskCompleteWithTaskID(const QString &taskId, const QString &memberId, Success success,
                                         Failure failure, bool showHUD)
{
    // The task id goes under "taskType".
    post(QStringLiteral("/app/member/taskOver.html"), {{"taskType", taskId}, {"memberId", memberId}},
         std::move(success), std::move(failure), showHUD);
}

void BVNetwokAPI::findOfficialGameDetialWithSuccessBlock(Success success, Failure failure, bool showHUD)
{
    // No fields: the form is empty.
    post(QStringLiteral("/app/system/findOfficialGameDetial.html"), {}, std::move(success),
         std::move(failure), showHUD);
}

void BVNetwokAPI::findOfficialGameTitleWithSuccessBlock(Success success, Failure failure, bool showHUD)
{
    // This also sends an empty form.
    post(QStringLiteral("/app/system/findOfficialGameTitle"), {}, std::move(success), std::move(failure),
         showHUD);
}

void BVNetwokAPI::officialRankSubmitWithMemberId(const QString &memberId, const QString &gameId,
                                                 const QString &rank, Success success, Failure failure,
                                                 bool showHUD)
{
    // rank passes through as text for the member and game.
    post(QStringLiteral("/app/system/officialRankSubmit.html"),
         {{"memberId", memberId}, {"gameId", gameId}, {"rank", rank}}, std::move(success), std::move(failure),
         showHUD);
}

void BVNetwokAPI::officialRankListWithPageNO(const QString &pageNo, const QString &gameId,
                                             const QString &memberId, Success success, Failure failure,
                                             bool showHUD)
{
    // Paged rank list for one game, with memberId sent alongside.
    post(QStringLiteral("/app/system/officialRankList.html"),
         {{"pageNo", pageNo}, {"memberId", memberId}, {"gameId", gameId}}, std::move(success),
         std::move(failure), showHUD);
}

void BVNetwokAPI::getNewVersionWithVersionCode(const QString &versionCode, const QString &versionType,
                                               Success success, Failure failure, bool showHUD)
{
    // versionCode and versionType are caller-formatted texts.
    post(QStringLiteral("/app/version/getNewVersion.html.html"),
         {{"versionCode", versionCode}, {"versionType", versionType}}, std::move(success), std::move(failure),
         showHUD);
}

void BVNetwokAPI::saveTokenWithtoken(const QString &token, const QString &installType, Success success,
                                     Failure failure, bool showHUD)
{
    // Sends token and installType, the same pair that registration sends.
    post(QStringLiteral("/app/saveToken.html"), {{"token", token}, {"installType", installType}},
         std::move(success), std::move(failure), showHUD);
}
