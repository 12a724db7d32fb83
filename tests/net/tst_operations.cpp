/*
 * Checks that every operation of the BVNetwokAPI client posts to its path with the right form
 * fields. Each operation is driven against a FakeBackend, and the request it records is compared
 * with a row of the table built by operations(). That table is what the tests share:
 * everyOperation and mixedArguments replay its rows, tableMatchesTheClient compares its names with
 * the operations that OperationDeclarations reads out of the client's headers, and
 * fixturesMatchTheOperations checks the demo answer files against its paths and field names.
 * declarationsAreReadWhole pins down how that header reader decides what counts as an operation.
 * initTestCase must run first: it creates the AppHarness used for waiting and points the client's
 * baseUrl at the empty backend.
 */
#include "OperationDeclarations.h"

#include "net/BVNetwokAPI.h"
#include "net/BVNetworkHandler.h"
#include "net/JsonHandler.h"
#include "platform/Settings.h"
#include "support/AppHarness.h"
#include "support/FakeBackend.h"
#include "support/TestMain.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <memory>

using Success = BVNetwokAPI::Success;
using Failure = BVNetwokAPI::Failure;

namespace {

// Arguments 1..n of one call; list arguments are made from the text argument.
struct Args
{
    // Slot 0 is a placeholder that callers fill with a null string, so v[i] is argument i and
    // FieldSpec::arg can use the same 1-based numbers as the call.
    QList<QString> v;
    // Reads with at(), so an index past the arguments given is out of range rather than a default
    // value; mixedArguments checks the argument count first for that reason.
    const QString &operator[](int i) const { return v.at(i); }
    QStringList list(int i) const
    {
        // A null and an empty argument both give an empty list, so a list argument cannot tell
        // absent from empty.
        if (v.at(i).isEmpty())
            return {};
        // Any other text becomes three derived items: "a" gives a-1, a-2 and a-3.
        return {v.at(i) + "-1", v.at(i) + "-2", v.at(i) + "-3"};
    }
};

// One form field an operation is expected to send: its name on the wire, and which argument
// supplies its value.
struct FieldSpec
{
    // Compared with the decoded field name and used as a key when checking fixture variants; the
    // field named "file" also marks an upload operation.
    const char *name;
    // This is a 1-based argument index that need not follow the field's position:
    // scanCodePayWithBusinessId sends memberId from argument 2 before businessId from argument 1.
    int arg;
    // When true, the field is expected only for a non-empty value, so an empty text drops it. When
    // false, only a null (absent) argument drops it, and an empty text is still sent, as "name=".
    bool onlyWhenNotEmpty;
    // When true, the value is Args::list of the argument joined with commas, and the field is
    // expected even for an absent argument, then with an empty value; onlyWhenNotEmpty is not
    // consulted.
    bool joinedList;
};

// One row per client operation: the call to make and what its request must look like on the wire.
struct Operation
{
    // This must equal the client's method name, since tableMatchesTheClient compares it with the
    // declared names and mixedArguments looks rows up by it.
    const char *name;
    // The path the request must be posted to. Several rows may share one, as the myOrder and
    // myEntity rows do, and fixtures are matched per path.
    const char *path;
    // The number of arguments the call takes before the callbacks. It can exceed the number of
    // fields, since an argument the operation does not send has no FieldSpec:
    // memberDetailWithMember takes two but sends only memberId.
    int argc;
    // Listed in the order the fields must appear on the wire, which can differ from argument
    // order; the forum rows send sex, argument 4, before nickname, argument 3.
    QList<FieldSpec> fields;
    // Forwards arguments 1..argc to the client method, followed by both callbacks and false for
    // its trailing bool.
    std::function<void(const Args &, Success, Failure)> call;
};

// Builds the table once, on first use, as a function-local static, and hands out a reference.
// everyOperation_data addresses rows by index, so the row order fixes the numbering of its data
// rows.
const QList<Operation> &operations()
{
    // Every lambda passes false as the last argument; the calls differ only in how many arguments
    // they forward and whether some of them become lists.
    static const QList<Operation> table = {
        {"loginByUserName",
         "/app/new/login.html",
         4,
         {{"phone", 1, false, false},
          {"password", 2, false, false},
          {"lat", 3, false, false},
          {"lng", 4, false, false}},
         [](const Args &a, Success s, Failure f) {
             // When lat and lng are absent, those fields are dropped; the first mixedArguments row
             // checks a login without a position.
             BVNetwokAPI::loginByUserName(a[1], a[2], a[3], a[4], s, f, false);
         }},
        {"registRequestNumber",
         "/app/regiest.html",
         6,
         {{"phone", 1, false, false},
          {"code", 2, false, false},
          {"pass", 3, false, false},
          {"recommendUser", 4, false, false},
          {"token", 5, false, false},
          {"installType", 6, false, false}},
         [](const Args &a, Success s, Failure f) {
             BVNetwokAPI::registRequestNumber(a[1], a[2], a[3], a[4], a[5], a[6], s, f, false);
         }},
        {"sendRegistMessageWithPhone",
         "/app/sendRegistMessage.html",
         3,
         {{"phone", 1, false, false}, {"token", 2, false, false}, {"installType", 3, false, false}},
         [](const Args &a, Success s, Failure f) {
             BVNetwokAPI::sendRegistMessageWithPhone(a[1], a[2], a[3], s, f, false);
         }},
        {"sendMessage",
         "/app/sendMessage.html",
         1,
         {{"phone", 1, false, false}},
         [](const Args &a, Success s, Failure f) { BVNetwokAPI::sendMessage(a[1], s, f, false); }},
        {"changePassWord",
         "/app/retrievePassword.html",
         3,
         {{"phone", 1, false, false}, {"code", 2, false, false}, {"newPassowrd", 3, false, false}},
         [](const Args &a, Success s, Failure f) {
             BVNetwokAPI::changePassWord(a[1], a[2], a[3], s, f, false);
         }},
        {"indefyPassWordWithmemberID",
         "/app/new/member/changePassword.html",
         3,
         {{"memberId", 1, false, false}, {"oldPass", 2, false, false}, {"newPass", 3, false, false}},
         [](const Args &a, Success s, Failure f) {
             BVNetwokAPI::indefyPassWordWithmemberID(a[1], a[2], a[3], s, f, false);
         }},
        {"completeFileWithUSerid",
         "/app/new/completion.html",
         6,
         {{"id", 1, false, false},
          {"name", 2, false, false},
          {"birthday", 3, false, false},
          {"interest", 4, false, false},
          {"img1", 5, false, false},
          {"gender", 6, false, false}},
         [](const Args &a, Success s, Failure f) {
             BVNetwokAPI::completeFileWithUSerid(a[1], a[2], a[3], a[4], a[5], a[6], s, f, false);
         }},
        {"indefyFileWithUser",
         "/app/new/member/editMember.html",
         16,
         {{"id", 1, false, false},
          {"name", 2, false, false},
          {"birthday", 3, false, false},
          {"interest", 4, false, false},
          {"img1", 5, false, false},
          {"img2", 6, false, false},
          {"img3", 7, false, false},
          {"img4", 8, false, false},
          {"imgisnum", 9, false, false},
          {"emotional", 10, false, false},
          {"job", 11, false, false},
          {"Constellation", 12, false, false},
          {"personageExplain", 13, false, false},
          {"visits", 14, false, false},
          {"signature", 15, false, false},
          {"home", 16, false, false}},
         [](const Args &a, Success s, Failure f) {
             // Sixteen arguments are forwarded in order, each sent as the field with the same
             // number.
             BVNetwokAPI::indefyFileWithUser(a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10],
                                             a[11], a[12], a[13], a[14], a[15], a[16], s, f, false);
         }},
        {"uploadImageWith",
         "/app/member/upload.html",
         1,
         {{"file", 1, false, false}},
         [](const Args &a, Success s, Failure f) { BVNetwokAPI::uploadImageWith(a[1], s, f, false); }},
        {"memberDetailWithMember",
         "/app/new/member/memberDetails.html",
         2,
         {{"memberId", 1, false, false}},
         [](const Args &a, Success s, Failure f) {
             // Argument 2 is forwarded but has no FieldSpec, so it is never expected among the
             // fields sent.
             BVNetwokAPI::memberDetailWithMember(a[1], a[2], s, f, false);
         }},
        {"personalCenterWithMemberID",
         "/app/new/myCenter.html",
         1,
         {{"memberId", 1, false, false}},
         [](const Args &a, Success s, Failure f) {
             BVNetwokAPI::personalCenterWithMemberID(a[1], s, f, false);
         }},
        {"changeInvisibleWithMemberId",
         "/app/member/changeInvisible.html",
         2,
         {{"memberId", 1, false, false}, {"invisible", 2, false, false}},
         [](const Args &a, Success s, Failure f) {
             BVNetwokAPI::changeInvisibleWithMemberId(a[1], a[2], s, f, false);
         }},
        {"feedCommentWith",
         "/app/feedback.html",
         3,
         {{"memberId", 1, false, false}, {"content", 2, false, false}, {"img", 3, false, false}},
         [](const Args &a, Success s, Failure f) {
             BVNetwokAPI::feedCommentWith(a[1], a[2], a[3], s, f, false);
         }},
        {"attentionMemberWithmMyId",
         "/app/new/member/attentionMember.html",
         2,
         {{"myId", 1, false, false}, {"attentionMemberId", 2, false, false}},
         [](const Args &a, Success s, Failure f) {
             BVNetwokAPI::attentionMemberWithmMyId(a[1], a[2], s, f, false);
         }},
        {"deleteAttendWithmMyId",
         "/app/new/member/deleteAttend.html",
         2,
         {{"myId", 1, false, false}, {"attendMember", 2, false, false}},
         [](const Args &a, Success s, Failure f) {
             BVNetwokAPI::deleteAttendWithmMyId(a[1], a[2], s, f, false);
         }},
        {"addFrendWithFrendMember",
         "/app/member/addFrend.html",
         2,
         {{"frendMember", 1, false, false}, {"myId", 2, false, false}},
         [](const Args &a, Success s, Failure f) {
             BVNetwokAPI::addFrendWithFrendMember(a[1], a[2], s, f, false);
         }},
        {"addBackListWithBacklistMember",
         "/app/member/addBackList.html",
         2,
         {{"backListMember", 1, false, false}, {"myId", 2, false, false}},
         [](const Args &a, Success s, Failure f) {
             BVNetwokAPI::addBackListWithBacklistMember(a[1], a[2], s, f, false);
         }},
        {"blackListWithMember",
         "/app/new/member/blackList.html",
         1,
         {{"memberId", 1, false, false}},
         [](const Args &a, Success s, Failure f) { BVNetwokAPI::blackListWithMember(a[1], s, f, false); }},
        {"allMemberListWithMemberId",
         "/app/member/allMemberList.html",
         1,
         {{"memberId", 1, false, false}},
         [](const Args &a, Success s, Failure f) {
             BVNetwokAPI::allMemberListWithMemberId(a[1], s, f, false);
         }},
        {"addFormuMagessWithheadimage",
         "/app/new/member/addFromuMsg.html",
         9,
         {{"headimg", 1, false, false},
          {"member", 2, false, false},
          {"sex", 4, false, false},
          {"nickname", 3, false, false},
          {"imgs", 5, false, true},
          {"simgs", 6, false, true},
          {"content", 7, false, false},
          {"anonymous", 8, false, false},
          {"appointments", 9, false, false}},
         [](const Args &a, Success s, Failure f) {
             // Arguments 5 and 6 are passed as lists built by Args::list; the row marks imgs and
             // simgs as joinedList, so the expected value is those items joined by commas.
             BVNetwokAPI::addFormuMagessWithheadimage(a[1], a[2], a[3], a[4], a.list(5), a.list(6), a[7],
                                                      a[8], a[9], s, f, false);
         }},
        {"addAnonymityFormuMagessWithheadimage",
         "/app/new/member/addAnonymousFromuMsg.html",
         9,
         {{"headimg", 1, false, false},
          {"member", 2, false, false},
          {"sex", 4, false, false},
          {"nickname", 3, false, false},
          {"imgs", 5, false, true},
          {"simgs", 6, false, true},
          {"content", 7, false, false},
          {"anonymous", 8, false, false},
          {"appointments", 9, false, false}},
         [](const Args &a, Success s, Failure f) {
             // Same argument shape as the row above, posted to the anonymous path.
             BVNetwokAPI::addAnonymityFormuMagessWithheadimage(a[1], a[2], a[3], a[4], a.list(5), a.list(6),
                                                               a[7], a[8], a[9], s, f, false);
         }},
        {"achieveMessageWithPageNo",
         "/app/new/member/getFromuList.html",
         2,
         {{"pageNo", 1, false, false}, {"pageSize", 2, false, false}},
         [](const Args &a, Success s, Failure f) {
             BVNetwokAPI::achieveMessageWithPageNo(a[1], a[2], s, f, false);
         }},
        {"getFristMessagewithpageNo",
         "/app/new/member/getFromuListOfReply.html",
         2,
         {{"pageNo", 1, false, false}, {"pageSize", 2, false, false}},
         [](const Args &a, Success s, Failure f) {
             BVNetwokAPI::getFristMessagewithpageNo(a[1], a[2], s, f, false);
         }},
        {"achieveAnonymousWithpage",
         "/app/new/member/findAnonymousFromuList.html",
         2,
         {{"pageNo", 1, false, false}, {"pageSize", 2, false, false}},
         [](const Args &a, Success s, Failure f) {
             BVNetwokAPI::achieveAnonymousWithpage(a[1], a[2], s, f, false);
         }},
        {"achieveappointmentsWithpage",
         "/app/new/member/findAppointmentsFromuList.html",
         2,
         {{"pageNo", 1, false, false}, {"pageSize", 2, false, false}},
         [](const Args &a, Success s, Failure f) {
             BVNetwokAPI::achieveappointmentsWithpage(a[1], a[2], s, f, false);
         }},
        {"achieveFriendsWithpage",
         "/app/new/member/getAttention.html",
         3,
         {{"pageNo", 1, false, false}, {"pageSize", 2, false, false}, {"memberId", 3, false, false}},
         [](const Args &a, Success s, Failure f) {
             BVNetwokAPI::achieveFriendsWithpage(a[1], a[2], a[3], s, f, false);
         }},
        {"fromuContentWithFomouID",
         "/app/new/member/fromuContent.html",
         1,
         {{"fromuId", 1, false, false}},
         [](const Args &a, Success s, Failure f) {
             BVNetwokAPI::fromuContentWithFomouID(a[1], s, f, false);
         }},
        {"fromuGiftListWithFomouID",
         "/app/new/member/fromuGift.html",
         1,
         {{"fromuId", 1, false, false}},
         [](const Args &a, Success s, Failure f) {
             BVNetwokAPI::fromuGiftListWithFomouID(a[1], s, f, false);
         }},
        {"fromuLoveListWithFomouID",
         "/app/new/member/fromuLove.html",
         1,
         {{"fromuId", 1, false, false}},
         [](const Args &a, Success s, Failure f) {
             BVNetwokAPI::fromuLoveListWithFomouID(a[1], s, f, false);
         }},
        {"fromureplyPageWithFomouID",
         "/app/new/member/fromuReplyPage.html",
         2,
         {{"fromuId", 1, false, false}, {"pageNo", 2, false, false}},
         [](const Args &a, Success s, Failure f) {
             BVNetwokAPI::fromureplyPageWithFomouID(a[1], a[2], s, f, false);
         }},
        {"showCommentListWith",
         "/app/pelmo/saveUserLeave.html",
         3,
         {{"userId", 1, false, false}, {"showId", 2, false, false}, {"content", 3, false, false}},
         [](const Args &a, Success s, Failure f) {
             BVNetwokAPI::showCommentListWith(a[1], a[2], a[3], s, f, false);
         }},
        {"giveThredWithUserID",
         "/app/member/giveTread.html",
         2,
         {{"memberId", 1, false, false}, {"fromuId", 2, false, false}},
         [](const Args &a, Success s, Failure f) {
             BVNetwokAPI::giveThredWithUserID(a[1], a[2], s, f, false);
         }},
        {"sendLoveWithMember",
         "/app/member/giveLove.html",
         2,
         {{"memberId", 1, false, false}, {"fromuId", 2, false, false}},
         [](const Args &a, Success s, Failure f) {
             BVNetwokAPI::sendLoveWithMember(a[1], a[2], s, f, false);
         }},
        {"addGiftWith",
         "/app/member/addGiveGift.html",
         5,
         {{"memberId", 1, false, false},
          {"type", 3, false, false},
          {"fromuId", 4, true, false},
          {"getMemberId", 5, true, false}},
         [](const Args &a, Success s, Failure f) {
             // Argument 2 is forwarded but never expected on the wire. fromuId and getMemberId are
             // the only fields in the table dropped for an empty text, which the two gift rows of
             // mixedArguments check.
             BVNetwokAPI::addGiftWith(a[1], a[2], a[3], a[4], a[5], s, f, false);
         }},
        {"addAppintinmentsWith",
         "/app/member/addAppointments.html",
         2,
         {{"memberId", 1, false, false}, {"fromuId", 2, false, false}},
         [](const Args &a, Success s, Failure f) {
             BVNetwokAPI::addAppintinmentsWith(a[1], a[2], s, f, false);
         }},
        {"deleteAppintinmentsWith",
         "/app/member/deleteAppointments.html",
         2,
         {{"memberId", 1, false, false}, {"fromuId", 2, false, false}},
         [](const Args &a, Success s, Failure f) {
             BVNetwokAPI::deleteAppintinmentsWith(a[1], a[2], s, f, false);
         }},
        {"achieveMyPelmo",
         "/app/member/myPelmo.html",
         3,
         {{"memberId", 1, false, false}, {"pageNo", 2, false, false}, {"pageSize", 3, false, false}},
         [](const Args &a, Success s, Failure f) {
             BVNetwokAPI::achieveMyPelmo(a[1], a[2], a[3], s, f, false);
         }},
        {"deleteMyPelmoWithFromuId",
         "/app/member/deleteMyPelmo.html",
         1,
         {{"fromuId", 1, false, false}},
         [](const Args &a, Success s, Failure f) {
             BVNetwokAPI::deleteMyPelmoWithFromuId(a[1], s, f, false);
         }},
        {"addFromuOperateWithMemberId",
         "/app/member/addFromuOperate.html",
         3,
         {{"memberId", 1, false, false}, {"fromuId", 2, false, false}, {"type", 3, false, false}},
         [](const Args &a, Success s, Failure f) {
             BVNetwokAPI::addFromuOperateWithMemberId(a[1], a[2], a[3], s, f, false);
         }},
        {"nearMemberPersonalWith",
         "/app/member/nearMember.html",
         5,
         {{"pageNo", 1, false, false},
          {"pageSize", 2, false, false},
          {"lat", 3, false, false},
          {"lng", 4, false, false},
          {"sex", 5, false, false}},
         [](const Args &a, Success s, Failure f) {
             BVNetwokAPI::nearMemberPersonalWith(a[1], a[2], a[3], a[4], a[5], s, f, false);
         }},
        {"systemMessageWith",
         "/app/mssager/systemMessager.html",
         2,
         {{"pageNo", 1, false, false}, {"pageSize", 2, false, false}},
         [](const Args &a, Success s, Failure f) {
             BVNetwokAPI::systemMessageWith(a[1], a[2], s, f, false);
         }},
        {"buinessListWithType",
         "/app/new/business/list.html",
         4,
         {{"type", 1, false, false},
          {"lat", 2, false, false},
          {"lng", 3, false, false},
          {"parentArea", 4, false, false}},
         [](const Args &a, Success s, Failure f) {
             BVNetwokAPI::buinessListWithType(a[1], a[2], a[3], a[4], s, f, false);
         }},
        {"buinessListMessagewithlat",
         "/app/new/business/findMainBusinessList.html",
         9,
         {{"lat", 1, false, false},
          {"lng", 2, false, false},
          {"parentArea", 3, false, false},
          {"page", 4, false, false},
          {"value", 5, false, false},
          {"type", 6, false, false},
          {"area", 7, false, false},
          {"activity", 8, false, false},
          {"distance", 9, false, false}},
         [](const Args &a, Success s, Failure f) {
             // Nine arguments are forwarded in order; the merchant search row of mixedArguments
             // leaves the last three absent.
             BVNetwokAPI::buinessListMessagewithlat(a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], s,
                                                    f, false);
         }},
        {"attentionBuinessListWith",
         "/app/business/attendBusinessList.html",
         6,
         {{"lat", 1, false, false},
          {"lng", 2, false, false},
          {"memberId", 3, false, false},
          {"pageNo", 4, false, false},
          {"pageSize", 5, false, false},
          {"name", 6, false, false}},
         [](const Args &a, Success s, Failure f) {
             BVNetwokAPI::attentionBuinessListWith(a[1], a[2], a[3], a[4], a[5], a[6], s, f, false);
         }},
        {"nearbyBuinesswithlat",
         "/app/new/business/nearList.html",
         3,
         {{"lat", 1, false, false}, {"lng", 2, false, false}, {"parentArea", 3, false, false}},
         [](const Args &a, Success s, Failure f) {
             BVNetwokAPI::nearbyBuinesswithlat(a[1], a[2], a[3], s, f, false);
         }},
        {"buinessXiangQingwithID",
         "/app/business/businessDetails.html",
         2,
         {{"businessId", 1, false, false}, {"memberId", 2, false, false}},
         [](const Args &a, Success s, Failure f) {
             BVNetwokAPI::buinessXiangQingwithID(a[1], a[2], s, f, false);
         }},
        {"mealDetailwithmealID",
         "/app/new/business/mealContent.html",
         2,
         {{"mealId", 1, false, false}, {"memberId", 2, false, false}},
         [](const Args &a, Success s, Failure f) {
             BVNetwokAPI::mealDetailwithmealID(a[1], a[2], s, f, false);
         }},
        {"cityWithCityNumber",
         "/app/business/getAreaByCity.html",
         1,
         {{"parentName", 1, false, false}},
         [](const Args &a, Success s, Failure f) { BVNetwokAPI::cityWithCityNumber(a[1], s, f, false); }},
        {"attentionBuinessNumber",
         "/app/member/attentionBusiness.html",
         2,
         {{"member", 1, false, false}, {"business", 2, false, false}},
         [](const Args &a, Success s, Failure f) {
             BVNetwokAPI::attentionBuinessNumber(a[1], a[2], s, f, false);
         }},
        {"unAttentionBuinessNumber",
         "/app/member/unAttentionBusiness.html",
         2,
         {{"member", 1, false, false}, {"business", 2, false, false}},
         [](const Args &a, Success s, Failure f) {
             BVNetwokAPI::unAttentionBuinessNumber(a[1], a[2], s, f, false);
         }},
        {"buinessJoinWith",
         "/app/new/business/join.html",
         4,
         {{"name", 1, false, false},
          {"contact", 2, false, false},
          {"phone", 3, false, false},
          {"description", 4, false, false}},
         [](const Args &a, Success s, Failure f) {
             BVNetwokAPI::buinessJoinWith(a[1], a[2], a[3], a[4], s, f, false);
         }},
        {"buinessMessagerWithMemberId",
         "/app/mssager/businessMessager.html",
         6,
         {{"memberId", 1, false, false},
          {"pageNo", 2, false, false},
          {"pageSize", 3, false, false},
          {"lat", 4, false, false},
          {"lng", 5, false, false},
          {"value", 6, false, false}},
         [](const Args &a, Success s, Failure f) {
             BVNetwokAPI::buinessMessagerWithMemberId(a[1], a[2], a[3], a[4], a[5], a[6], s, f, false);
         }},
        {"getBusinessMessagerListWithBusinessId",
         "/app/messager/businessMessagerList.html",
         3,
         {{"businessId", 1, false, false}, {"pageNo", 2, false, false}, {"pageSize", 3, false, false}},
         [](const Args &a, Success s, Failure f) {
             BVNetwokAPI::getBusinessMessagerListWithBusinessId(a[1], a[2], a[3], s, f, false);
         }},
        {"ConsumptionlistWithmemberID",
         "/app/new/member/consumptionList.html",
         4,
         {{"memberId", 1, false, false},
          {"pageNo", 2, false, false},
          {"pageSize", 3, false, false},
          {"type", 4, false, false}},
         [](const Args &a, Success s, Failure f) {
             BVNetwokAPI::ConsumptionlistWithmemberID(a[1], a[2], a[3], a[4], s, f, false);
         }},
        {"directPayWithUserID",
         "/app/pay/directPay.html",
         4,
         {{"memberId", 1, false, false},
          {"businessId", 2, false, false},
          {"vek_money", 3, false, false},
          {"money", 4, false, false}},
         [](const Args &a, Success s, Failure f) {
             BVNetwokAPI::directPayWithUserID(a[1], a[2], a[3], a[4], s, f, false);
         }},
        {"scanCodePayWithBusinessId",
         "/app/pay/scanCodePay.html",
         4,
         {{"memberId", 2, false, false},
          {"businessId", 1, false, false},
          {"vekMoney", 3, false, false},
          {"orderId", 4, false, false}},
         [](const Args &a, Success s, Failure f) {
             // The call passes arguments in their own order, while the row maps businessId to
             // argument 1 and memberId to argument 2 and sends memberId first.
             BVNetwokAPI::scanCodePayWithBusinessId(a[1], a[2], a[3], a[4], s, f, false);
         }},
        {"getUserPayOrderWithMemberId",
         "/app/order/createPayOrder.html",
         1,
         {{"memberId", 1, false, false}},
         [](const Args &a, Success s, Failure f) {
             BVNetwokAPI::getUserPayOrderWithMemberId(a[1], s, f, false);
         }},
        {"achieveMyOrderWith",
         "/app/member/myOrder.html",
         4,
         {{"memberId", 1, false, false},
          {"pageNo", 2, false, false},
          {"pageSize", 3, false, false},
          {"type", 4, false, false}},
         [](const Args &a, Success s, Failure f) {
             BVNetwokAPI::achieveMyOrderWith(a[1], a[2], a[3], a[4], s, f, false);
         }},
        {"myOrderWithMemberId",
         "/app/member/myOrder.html",
         4,
         {{"memberId", 1, false, false},
          {"pageNo", 2, false, false},
          {"pageSize", 3, false, false},
          {"type", 4, false, false}},
         [](const Args &a, Success s, Failure f) {
             BVNetwokAPI::myOrderWithMemberId(a[1], a[2], a[3], a[4], s, f, false);
         }},
        {"achieveMyentityWith",
         "/app/member/myEntity.html",
         4,
         {{"memberId", 1, false, false},
          {"pageNo", 2, false, false},
          {"pageSize", 3, false, false},
          {"type", 4, false, false}},
         [](const Args &a, Success s, Failure f) {
             BVNetwokAPI::achieveMyentityWith(a[1], a[2], a[3], a[4], s, f, false);
         }},
        {"myEntityWithMemberId",
         "/app/member/myEntity.html",
         4,
         {{"memberId", 1, false, false},
          {"pageNo", 2, false, false},
          {"pageSize", 3, false, false},
          {"type", 4, false, false}},
         [](const Args &a, Success s, Failure f) {
             BVNetwokAPI::myEntityWithMemberId(a[1], a[2], a[3], a[4], s, f, false);
         }},
        {"lovehoresWithPage",
         "/app/findWeekLove.html",
         2,
         {{"pageNo", 1, false, false}, {"pageSize", 2, false, false}},
         [](const Args &a, Success s, Failure f) {
             BVNetwokAPI::lovehoresWithPage(a[1], a[2], s, f, false);
         }},
        {"newsPeopleHoresWithPage",
         "/app/new/business/newMember.html",
         2,
         {{"pageNo", 1, false, false}, {"pageSize", 2, false, false}},
         [](const Args &a, Success s, Failure f) {
             BVNetwokAPI::newsPeopleHoresWithPage(a[1], a[2], s, f, false);
         }},
        {"giftMonthHoresWithPage",
         "/app/new/business/gift.html",
         2,
         {{"pageNo", 1, false, false}, {"pageSize", 2, false, false}},
         [](const Args &a, Success s, Failure f) {
             BVNetwokAPI::giftMonthHoresWithPage(a[1], a[2], s, f, false);
         }},
        {"richManHoresWithPage",
         "/app/new/business/consumption.html",
         2,
         {{"pageNo", 1, false, false}, {"pageSize", 2, false, false}},
         [](const Args &a, Success s, Failure f) {
             BVNetwokAPI::richManHoresWithPage(a[1], a[2], s, f, false);
         }},
        {"GET_findActivityDetailWithActivityId",
         "/app/business/findActivityDetial.html",
         2,
         {{"activityId", 1, false, false}, {"memberId", 2, false, false}},
         [](const Args &a, Success s, Failure f) {
             BVNetwokAPI::GET_findActivityDetailWithActivityId(a[1], a[2], s, f, false);
         }},
        {"GET_getActivityBonusListWithActivityId",
         "/app/business/getActivityBonusList.html",
         3,
         {{"activityId", 1, false, false}, {"pageNo", 2, false, false}, {"pageSize", 3, false, false}},
         [](const Args &a, Success s, Failure f) {
             BVNetwokAPI::GET_getActivityBonusListWithActivityId(a[1], a[2], a[3], s, f, false);
         }},
        {"gameWithMember",
         "/app/member/game.html",
         2,
         {{"memberId", 1, false, false}, {"activityId", 2, false, false}},
         [](const Args &a, Success s, Failure f) { BVNetwokAPI::gameWithMember(a[1], a[2], s, f, false); }},
        {"ruleListWithPage",
         "/app/member/ruleList.html",
         1,
         {{"pageNo", 1, false, false}},
         [](const Args &a, Success s, Failure f) { BVNetwokAPI::ruleListWithPage(a[1], s, f, false); }},
        {"ruleWithActivityID",
         "/app/member/rule.html",
         1,
         {{"activityId", 1, false, false}},
         [](const Args &a, Success s, Failure f) { BVNetwokAPI::ruleWithActivityID(a[1], s, f, false); }},
        {"taskListWithUserID",
         "/app/member/taskList.html",
         1,
         {{"memberId", 1, false, false}},
         [](const Args &a, Success s, Failure f) { BVNetwokAPI::taskListWithUserID(a[1], s, f, false); }},
        {"taskDetailWithTaskID",
         "/app/member/taskDetial.html",
         1,
         {{"taskId", 1, false, false}},
         [](const Args &a, Success s, Failure f) { BVNetwokAPI::taskDetailWithTaskID(a[1], s, f, false); }},
        {"taskAskListwithUserID",
         "/app/member/taskAskList.html",
         1,
         {{"memberId", 1, false, false}},
         [](const Args &a, Success s, Failure f) { BVNetwokAPI::taskAskListwithUserID(a[1], s, f, false); }},
        {"taskSubmitAnswerWithTaskId",
         "/app/memner/answer.html",
         3,
         {{"memberId", 2, false, false}, {"taskId", 1, false, false}, {"correct", 3, false, false}},
         [](const Args &a, Success s, Failure f) {
             // The wire order again differs from the argument order: memberId comes from argument
             // 2 and is sent before taskId from argument 1.
             BVNetwokAPI::taskSubmitAnswerWithTaskId(a[1], a[2], a[3], s, f, false);
         }},
        {"taskCompleteWithTaskID",
         "/app/member/taskOver.html",
         2,
         {{"taskType", 1, false, false}, {"memberId", 2, false, false}},
         [](const Args &a, Success s, Failure f) {
             BVNetwokAPI::taskCompleteWithTaskID(a[1], a[2], s, f, false);
         }},
        {"findOfficialGameDetialWithSuccessBlock",
         "/app/system/findOfficialGameDetial.html",
         0,
         {},
         [](const Args &, Success s, Failure f) {
             // Takes no arguments, so every mode builds only the placeholder slot, and the request
             // is expected with no fields and an empty body.
             BVNetwokAPI::findOfficialGameDetialWithSuccessBlock(s, f, false);
         }},
        {"findOfficialGameTitleWithSuccessBlock",
         "/app/system/findOfficialGameTitle",
         0,
         {},
         [](const Args &, Success s, Failure f) {
             BVNetwokAPI::findOfficialGameTitleWithSuccessBlock(s, f, false);
         }},
        {"officialRankSubmitWithMemberId",
         "/app/system/officialRankSubmit.html",
         3,
         {{"memberId", 1, false, false}, {"gameId", 2, false, false}, {"rank", 3, false, false}},
         [](const Args &a, Success s, Failure f) {
             BVNetwokAPI::officialRankSubmitWithMemberId(a[1], a[2], a[3], s, f, false);
         }},
        {"officialRankListWithPageNO",
         "/app/system/officialRankList.html",
         3,
         {{"pageNo", 1, false, false}, {"memberId", 3, false, false}, {"gameId", 2, false, false}},
         [](const Args &a, Success s, Failure f) {
             // The fields come from arguments 1, 3 and 2 in that order, so gameId, argument 2, is
             // expected last.
             BVNetwokAPI::officialRankListWithPageNO(a[1], a[2], a[3], s, f, false);
         }},
        {"getNewVersionWithVersionCode",
         "/app/version/getNewVersion.html.html",
         2,
         {{"versionCode", 1, false, false}, {"versionType", 2, false, false}},
         [](const Args &a, Success s, Failure f) {
             BVNetwokAPI::getNewVersionWithVersionCode(a[1], a[2], s, f, false);
         }},
        {"saveTokenWithtoken",
         "/app/saveToken.html",
         2,
         {{"token", 1, false, false}, {"installType", 2, false, false}},
         [](const Args &a, Success s, Failure f) {
             BVNetwokAPI::saveTokenWithtoken(a[1], a[2], s, f, false);
         }},
    };
    // Returns a reference to the static, so callers may keep pointers into it, as mixedArguments
    // does.
    return table;
}

// The operations the client declares, read from its header with the aliases
// of the headers it includes from its own folder.
QStringList declaredOperations()
{
    // KORVEL_SOURCE_DIR is joined to the literal at compile time, so the headers are read from the
    // source tree named there.
    const QString folder = QStringLiteral(KORVEL_SOURCE_DIR "/src/net/");
    // Full text of each header read, in the order read; all of them go to OperationDeclarations
    // together, which resolves aliases defined in one source but used in another.
    QStringList sources;
    // Work list for a walk that starts from the client's own header.
    QStringList toRead{QStringLiteral("BVNetwokAPI.h")};
    // Names already handled, so a header included twice, or a cycle of includes, is read only once
    // and the walk ends.
    QSet<QString> seen;
    while (!toRead.isEmpty()) {
        // takeFirst makes the walk breadth-first: headers are read in the order their includes
        // were found.
        const QString name = toRead.takeFirst();
        if (seen.contains(name))
            continue;
        seen.insert(name);
        QFile header(folder + name);
        // A header that cannot be opened is skipped without failing the test; its operations are
        // simply not among the names returned.
        if (!header.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        const QString text = QString::fromUtf8(header.readAll());
        sources << text;
        // Only quoted includes whose name has no slash are followed, so angle-bracket includes and
        // headers from other folders are never read. MultilineOption lets ^ anchor at each line
        // start, and the static compiles the pattern only once.
        static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*\"([^\"/]+)\""),
                                                QRegularExpression::MultilineOption);
        // Targets are queued even when already seen; the seen check at the top of the loop drops
        // them.
        for (auto it = include.globalMatch(text); it.hasNext();)
            toRead << it.next().captured(1);
    }
    // Returns one name per declared operation, so an overloaded operation appears as many times as
    // it is declared.
    return OperationDeclarations::operations(sources, QStringLiteral("BVNetwokAPI"));
}

} // namespace

// Qt Test runs the private slots in declaration order, with initTestCase first and cleanupTestCase
// last; each _data slot supplies the rows for the slot of the same name without the suffix.
class TestOperations : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void everyOperation_data();
    void everyOperation();
    void mixedArguments_data();
    void mixedArguments();
    void declarationsAreReadWhole_data();
    void declarationsAreReadWhole();
    // Needs neither backend, since it only reads the client's headers from the source tree.
    void tableMatchesTheClient();
    // Starts its own FakeBackend on the fixture folder rather than using m_backend.
    void fixturesMatchTheOperations();

private:
    // Calls the operation with these arguments (1..n) and answers the form
    // fields it sent, as "name=value" in wire order.
    QStringList fieldsSent(const Operation &op, const Args &args);

    // Created in initTestCase and dropped in cleanupTestCase. Tests use its waitUntil to let a
    // callback fire and fail when it reports false.
    std::unique_ptr<AppHarness> m_harness;
    // Holds the picture written for the upload operation in present mode; it is removed along with
    // the test object.
    QTemporaryDir m_dir;
    // Must be declared before m_backend: members are built in declaration order, and m_backend's
    // initializer reads this directory's path.
    QTemporaryDir m_emptyBackend;
    // Without fixtures, every path answers "no fixture": the table does not
    // depend on the demo data.
    FakeBackend m_backend{m_emptyBackend.path()};
};

void TestOperations::initTestCase()
{
    // Made before the backend starts, so the harness already exists when anything network-related
    // runs.
    m_harness = std::make_unique<AppHarness>();
    // A failing check in initTestCase stops every test, so a backend that does not start ends the
    // run here.
    QVERIFY(m_backend.start());
    // Sends every client request to the fake backend. It is set once, so all tests that call the
    // client share the empty backend.
    Settings::instance().set("baseUrl", m_backend.baseUrl());
}

void TestOperations::cleanupTestCase()
{
    // Drops the harness explicitly, before the backend and the temporary folders go with the test
    // object.
    m_harness.reset();
}

void TestOperations::everyOperation_data()
{
    // The index refers back into operations(), which stays the same for the whole run.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("mode");
    // Three rows per operation, named "name/mode": present fills every argument, absent passes
    // null strings, and empty passes empty but non-null strings.
    for (int i = 0; i < operations().size(); ++i)
        for (const char *mode : {"present", "absent", "empty"})
            QTest::addRow("%s/%s", operations().at(i).name, mode) << i << QString::fromLatin1(mode);
}

// Every operation: its path, its fields in order and with the right argument,
// absent arguments left out, empty texts sent empty, and values that need
// escaping (Chinese, "+", "&", "=", blanks) percent-encoded on the wire.
void TestOperations::everyOperation()
{
    QFETCH(int, index);
    QFETCH(QString, mode);
    const Operation &op = operations().at(index);

    Args args;
    // Slot 0 is the placeholder, so args[i] is argument i.
    args.v.append(QString());
    // Each present value carries its own number, so a field bound to the wrong argument shows up
    // as a different value. It also carries characters that must be percent-encoded: argument 2 is
    // "值2 +&=%/?".
    for (int i = 1; i <= op.argc; ++i) {
        // QString() is null, while QStringLiteral("") is empty but not null; the field rules treat
        // the two differently.
        if (mode == "present")
            args.v.append(QStringLiteral("值") + QString::number(i) + QStringLiteral(" +&=%/?"));
        else if (mode == "absent")
            args.v.append(QString());
        else
            args.v.append(QStringLiteral(""));
    }
    // Set for any operation with a field named "file", in every mode, because the request shape
    // expected below depends on it.
    bool uploads = false;
    // The explicit length keeps the bytes after the embedded NUL, so the upload must carry binary
    // data, including non-ASCII bytes, unchanged.
    QByteArray fileBytes("\xff\xd8 picture bytes \x00 end", 21);
    for (const FieldSpec &f : op.fields) {
        // A real file is written only in present mode. In absent mode the path stays null; in
        // empty mode it is an empty string that names no file.
        if (QByteArray(f.name) == "file" && mode == "present") {
            // The file name holds Chinese characters, a blank and a plus, so the multipart part
            // must carry the name exactly.
            const QString path = m_dir.filePath(QStringLiteral("头像 +1.jpg"));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(fileBytes);
            file.close();
            // Replaces the generated text, so the call gets a path that exists.
            args.v[f.arg] = path;
        }
        uploads = uploads || QByteArray(f.name) == "file";
    }

    // Built after the file path has replaced its argument, so the expectation sees the same values
    // the call receives.
    QList<QPair<QString, QString>> expected;
    for (const FieldSpec &f : op.fields) {
        // Expected fields follow the table's order, which is the wire order the backend must
        // report.
        const QString &value = args[f.arg];
        // A list field is always expected: argument "a" gives "a-1,a-2,a-3", and an absent or
        // empty argument gives an empty value.
        if (f.joinedList)
            expected.append({f.name, args.list(f.arg).join(',')});
        else if (f.onlyWhenNotEmpty ? !value.isEmpty() : !value.isNull())
            expected.append({f.name, value});
    }

    // Clears requests left by earlier rows, so the count below sees only this call.
    m_backend.clearRequests();
    bool succeeded = false, failed = false;
    QVariant answer;
    NetworkError error;
    // Each callback records what it received, and the two flags tell which one fired.
    op.call(
        args,
        [&](const QVariant &a) {
            succeeded = true;
            answer = a;
        },
        [&](const NetworkError &e) {
            failed = true;
            error = e;
        });
    // Fails the row if neither callback fires before waitUntil gives up.
    QVERIFY(m_harness->waitUntil([&] { return succeeded || failed; }));

    if (uploads && mode == "empty") {
        // An empty path names no file: refused before anything is sent.
        QVERIFY(failed);
        QCOMPARE(error.kind, NetworkError::MissingFile);
        // Lets any request still queued reach the backend before checking that none was sent.
        m_harness->processEvents();
        QVERIFY(m_backend.requests().isEmpty());
        return;
    }
    // The empty backend answers every path with an envelope whose msg is "no fixture", so the
    // success callback must fire with that answer.
    QVERIFY(succeeded);
    QCOMPARE(answer.toMap().value("msg").toString(), QStringLiteral("no fixture"));
    // Exactly one request: an operation that posts twice, or not at all, fails here.
    QCOMPARE(m_backend.requests().size(), 1);
    const FakeBackend::Request r = m_backend.lastRequest();
    QCOMPARE(r.method, QStringLiteral("POST"));
    // The path must match the row exactly, including its suffix.
    QCOMPARE(r.path, QString::fromLatin1(op.path));

    if (uploads && mode == "present") {
        // A present file turns the request into multipart. An absent path does not: that case
        // falls through to the form checks below, with no field expected and an empty body.
        QVERIFY(r.isMultipart());
        // The file is the only part; no text fields travel beside it.
        QVERIFY(r.fields.isEmpty());
        QCOMPARE(r.files.size(), 1);
        QCOMPARE(r.files.at(0).name, QStringLiteral("file"));
        QCOMPARE(r.files.at(0).fileName, QStringLiteral("头像 +1.jpg"));
        QCOMPARE(r.files.at(0).contentType, QStringLiteral("image/jpeg"));
        // The part's data must equal the bytes written, NUL included.
        QCOMPARE(r.files.at(0).data, fileBytes);
        return;
    }
    // Every operation without a file, and an upload with an absent path, is expected as a
    // url-encoded form.
    QVERIFY(r.contentType.startsWith("application/x-www-form-urlencoded"));
    // Fields as the backend decoded them, compared in order, names and values both.
    QCOMPARE(r.fields, expected);
    // Nothing travels unescaped: no raw "+", blank or non-ASCII byte.
    for (char c : r.body)
        QVERIFY2(uchar(c) < 0x80 && c != '+' && c != ' ', r.body.constData());
    // With no field expected (every argument absent, or an operation without fields) the body must
    // carry nothing at all.
    if (expected.isEmpty())
        QVERIFY(r.body.isEmpty());
}

// Arguments that are partly absent, partly empty: each field follows its own
// argument, and the two gift fields also drop an empty text.
void TestOperations::mixedArguments_data()
{
    // Rows name an operation and pass argument texts 1..argc, with the fields expected as
    // "name=value" in wire order.
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("expected");
    // A default QString is null and stands for an absent argument, while a literal "" in a list
    // becomes an empty but non-null string.
    const QString absent;
    QTest::newRow("login without a position")
        << "loginByUserName" << QStringList{"13800000000", "abc123", absent, absent}
        << QStringList{"phone=13800000000", "password=abc123"};
    // The 1000 in argument 2 is passed but never sent, and the empty fromuId is dropped because
    // that field is sent only when not empty.
    QTest::newRow("gift on a profile page") << "addGiftWith" << QStringList{"10001", "1000", "3", "", "10002"}
                                            << QStringList{"memberId=10001", "type=3", "getMemberId=10002"};
    // Here fromuId is sent and getMemberId, being absent, is not.
    QTest::newRow("gift on a post") << "addGiftWith" << QStringList{"10001", "1000", "3", "55", absent}
                                    << QStringList{"memberId=10001", "type=3", "fromuId=55"};
    // memberId has no not-empty rule, so an empty id still goes out as "memberId=".
    QTest::newRow("report with an empty member id")
        << "addFromuOperateWithMemberId" << QStringList{"", "55", "1"}
        << QStringList{"memberId=", "fromuId=55", "type=1"};
    // img2 is absent and dropped, while img4 is empty and sent with no value.
    QTest::newRow("profile edit without a second picture")
        << "indefyFileWithUser" << QStringList{"10001", "n", "1990-01-01", "i", "a.jpg", absent, "c.jpg", "",
                                               "3",     "e", "j",          "C", "p",     "v",    "s",     "h"}
        << QStringList{"id=10001",   "name=n",          "birthday=1990-01-01",
                       "interest=i", "img1=a.jpg",      "img3=c.jpg",
                       "img4=",      "imgisnum=3",      "emotional=e",
                       "job=j",      "Constellation=C", "personageExplain=p",
                       "visits=v",   "signature=s",     "home=h"};
    // The Chinese city name must come back decoded to the same text, and the three absent filters
    // are left out.
    QTest::newRow("merchant search without filters")
        << "buinessListMessagewithlat"
        << QStringList{"29.1", "119.6", QStringLiteral("金华市"), "1", "0", "2", absent, absent, absent}
        << QStringList{"lat=29.1", "lng=119.6", QStringLiteral("parentArea=金华市"),
                       "page=1",   "value=0",   "type=2"};
}

void TestOperations::mixedArguments()
{
    QFETCH(QString, operation);
    QFETCH(QStringList, args);
    QFETCH(QStringList, expected);
    const Operation *op = nullptr;
    // Linear search by name; a name not in the table leaves op null, which fails the next check.
    for (const Operation &o : operations())
        if (operation == QLatin1String(o.name))
            op = &o;
    QVERIFY(op);
    // Catches a data row with the wrong number of arguments before the call indexes past them.
    QCOMPARE(args.size(), op->argc);
    Args a;
    // Placeholder first, then the row's texts as arguments 1..n.
    a.v.append(QString());
    a.v.append(args);
    // Any failure to send shows up as the single entry "no request" instead of the expected
    // fields.
    QCOMPARE(fieldsSent(*op, a), expected);
}

QStringList TestOperations::fieldsSent(const Operation &op, const Args &args)
{
    // Shares m_backend with everyOperation, so old requests are cleared first.
    m_backend.clearRequests();
    bool done = false;
    // Either callback ends the wait; this helper checks only what was sent, not how the backend
    // answered.
    op.call(
        args, [&](const QVariant &) { done = true; }, [&](const NetworkError &) { done = true; });
    // Returns the "no request" marker when the wait fails or the request count is not one, so the
    // caller's QCOMPARE prints that instead of a misleading field list.
    if (!m_harness->waitUntil([&] { return done; }) || m_backend.requests().size() != 1)
        return {QStringLiteral("no request")};
    QStringList sent;
    // Uses the decoded field pairs, so values compare as text ("parentArea=金华市"), not as
    // percent-encoded bytes.
    for (const auto &field : m_backend.lastRequest().fields)
        sent << field.first + QLatin1Char('=') + field.second;
    return sent;
}

// The header is read as the compiler reads it: a declaration counts by what it
// declares, however it is spelt and laid out.
void TestOperations::declarationsAreReadWhole_data()
{
    // Each row's text is pasted into the public part of a small BVNetwokAPI class built by
    // declarationsAreReadWhole, and the list gives the names the reader must return, in order and
    // with repeats.
    QTest::addColumn<QString>("members");
    QTest::addColumn<QStringList>("operations");
    QTest::newRow("as the header writes them")
        << "static void a(const QString &id, Success success, Failure failure, bool showHUD);"
        << QStringList{"a"};
    // Default arguments in any brace form, or nullptr, must not hide the callbacks behind them.
    QTest::newRow("braced defaults")
        << "static void a(const QString &x = {}, Success success = {}, Failure failure = {}, bool showHUD = "
           "{});"
           "static void b(QString x = QString{}, Success s = nullptr, Failure f = Failure{}, bool h = {});"
        << QStringList{"a", "b"};
    // A callback written out as std::function counts the same as the Success and Failure aliases,
    // with or without a leading :: or parameter names. b also shows that the trailing bool is not
    // required, and that aliases qualified by either class resolve.
    QTest::newRow("callbacks spelt out")
        << "static void a(std::function<void(const QVariant &answer)> success,"
           "              ::std::function<void(const NetworkError &)> failure, bool showHUD);"
           "static void b(BVNetworkItem::SuccessBlock s, BVNetwokAPI::Failure f);"
        << QStringList{"a", "b"};
    // Aliases declared among the members are followed through further aliases down to
    // BVNetworkItem's callback types.
    QTest::newRow("aliases of the aliases")
        << "using Done = Success; typedef BVNetworkItem::FailureBlock Refused;"
           "static void a(Done done, Refused refused, bool showHUD);"
        << QStringList{"a"};
    // References, rvalue references, const and unnamed parameters still count as callbacks.
    QTest::newRow("by reference, unnamed") << "static void a(const Success &, Failure &&, bool);"
                                              "static void b(Success const &s, const Failure f);"
                                           << QStringList{"a", "b"};
    // const written after the type, inside or outside the callback signature and beside & or &&,
    // reads the same as const written before it.
    QTest::newRow("const after the type")
        << "static void a(std::function<void(QVariant const &)> success,"
           "              std::function<void(NetworkError const&)> failure, bool showHUD);"
           "static void b(std::function<void(QVariant const&answer)> s, Failure const &f);"
           "static void c(Success const s, BVNetworkItem::FailureBlock const f);"
           "static void d(::std::function<void(QVariant const &)>const& s,"
           "              const ::std::function<void(NetworkError const &)> &&f);"
        << QStringList{"a", "b", "c", "d"};
    // Blanks inside the template brackets and parentheses, names inside the callback signatures,
    // and missing blanks between type and name all make no difference.
    QTest::newRow("blanks and names inside the callbacks")
        << "static void a(std::function<void (const QVariant&)> s,"
           "              std::function< void ( const NetworkError & error ) > f);"
           "static void b(std::function<void(const QVariant&answer)>s,std::function<void(const "
           "NetworkError&e)>f);"
        << QStringList{"a", "b"};
    // A const applied to a whole alias, and a reference built from an alias, are resolved as well.
    QTest::newRow("aliases written with const after")
        << "using Done = std::function<void(QVariant const &)>;"
           "typedef std::function<void(NetworkError const&)> const Refused;"
           "using DoneRef = Done const &;"
           "static void a(DoneRef done, Refused refused, bool showHUD);"
        << QStringList{"a"};
    // A parameter's own const is no part of a function's type: with a
    // callback that takes its answer by value, `void(const QVariant)` is it.
    QTest::newRow("an answer by value, const or not")
        << "using Success = std::function<void(QVariant)>;"
           "static void a(std::function<void(const QVariant)> s, Failure f);"
           "static void b(std::function<void(QVariant const answer)> s, Failure f);"
           "static void c(std::function<void(const QVariant &)> s, Failure f);"
        << QStringList{"a", "b"};
    // Line breaks and comments holding ")" and ";" inside a declaration must neither end nor split
    // it.
    QTest::newRow("laid over lines, with comments")
        << "static\nvoid\na(\n  const QString &x, // a (note) ;\n"
           "  /* ) ; */ Success success,\n  Failure failure,\n  bool showHUD\n);"
        << QStringList{"a"};
    // Inline bodies are skipped rather than read as declarations, each overload counts once, and
    // an attribute or inline before a non-void return type does not hide an operation.
    QTest::newRow("inline bodies and overloads")
        << "static void a(Success s, Failure f) { s({}); f({}); }"
           "static void a(const QString &x, Success s, Failure f, bool h) { if (h) { a(s, f); } }"
           "[[nodiscard]] static inline bool b(Success s, Failure f) { return true; }"
        << QStringList{"a", "a", "b"};
    // Only i counts. The class text already opens with public:, so the labels alone exclude g and
    // h; e sits in a nested type and f is a static data member, not a function.
    QTest::newRow("not operations")
        << "static void a(Success s, bool h);"                     // no failure
           "void b(Success s, Failure f);"                         // not static
           "static void c(std::function<void(int)> s, Failure f);" // another callback
           "static void d(std::function<void(const QVariant &)> s, std::function<void()> f);"
           "struct Inner { static void e(Success s, Failure f); };"
           "static Success f;"
           "protected: static void g(Success s, Failure f);"
           "private: static void h(Success s, Failure f);"
           "public: static void i(Success s, Failure f);"
        << QStringList{"i"};
    // Each success or failure here has a different function type from the real callbacks, so none
    // of them is an operation; volatile on the referenced type, unlike a top-level const, does
    // change the type.
    QTest::newRow("other callbacks, however spelt")
        << "static void a(std::function<void(QVariant)> s, Failure f);"
           "static void b(std::function<void(QVariant &)> s, Failure f);"
           "static void c(std::function<void(QVariant const *)> s, Failure f);"
           "static void d(std::function<void(QVariant const &, int)> s, Failure f);"
           "static void e(std::function<bool(QVariant const &)> s, Failure f);"
           "static void g(Success s, std::function<void(NetworkError)> f);"
           "static void h(std::function<void(volatile QVariant const &)> s, Failure f);"
        << QStringList{};
}

void TestOperations::declarationsAreReadWhole()
{
    QFETCH(QString, members);
    QFETCH(QStringList, operations);
    // Second source: the type whose SuccessBlock and FailureBlock the client's aliases point to.
    const QString item =
        QStringLiteral("#pragma once\n#include <functional>\nclass NetworkError;\n"
                       "class BVNetworkItem {\npublic:\n"
                       "    using SuccessBlock = std::function<void(const QVariant &answer)>;\n"
                       "    using FailureBlock = std::function<void(const NetworkError &error)>;\n};\n");
    // The client class opens with a forward declaration that must not be taken for its body. Its
    // private post, also shaped like an operation, must not appear in any row's result.
    const QString api = QStringLiteral("class BVNetwokAPI;\nclass BVNetwokAPI\n{\npublic:\n"
                                       "    using Success = BVNetworkItem::SuccessBlock;\n"
                                       "    using Failure = BVNetworkItem::FailureBlock;\n%1\n"
                                       "private:\n    static void post(Success s, Failure f);\n};\n")
                            .arg(members);
    // The client source comes first, so the aliases it uses are defined only in a later source.
    // The two lists are compared whole, so both order and repeats must match.
    QCOMPARE(OperationDeclarations::operations({api, item}, QStringLiteral("BVNetwokAPI")), operations);
}

// The table holds a row for every operation the client declares and none for
// an operation it lacks, so an operation added without its row (or a row left
// behind by a removed one) fails here by name.
void TestOperations::tableMatchesTheClient()
{
    // Reads the real headers, following their same-folder includes.
    const QStringList declared = declaredOperations();
    // Gives a direct message when no names were read, instead of listing every row as lacking an
    // operation.
    QVERIFY2(!declared.isEmpty(), "no operation read from src/net/BVNetwokAPI.h");
    QStringList rows;
    for (const Operation &op : operations())
        rows << QString::fromLatin1(op.name);
    QStringList withoutRow;
    QStringList withoutOperation;
    // Counts are compared per name, so an operation declared twice needs two rows: two
    // declarations and one row list the name among operations without a row. The contains check
    // lists each name only once.
    for (const QString &name : declared)
        if (declared.count(name) > rows.count(name) && !withoutRow.contains(name))
            withoutRow << name;
    // The reverse: a row repeated more times than the name is declared, or a row with no
    // declaration at all.
    for (const QString &name : rows)
        if (rows.count(name) > declared.count(name) && !withoutOperation.contains(name))
            withoutOperation << name;
    // Both lists go into one failure message, so a single run reports every mismatch.
    QStringList mismatches;
    if (!withoutRow.isEmpty())
        mismatches << "operations without a row: " + withoutRow.join(", ");
    if (!withoutOperation.isEmpty())
        mismatches << "rows without an operation: " + withoutOperation.join(", ");
    QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join("; ")));
}

// Every operation's path has a fixture answer that decodes to an envelope,
// and every fixture answer belongs to an operation (a misspelt fixture path
// would otherwise answer "no fixture" unnoticed).
void TestOperations::fixturesMatchTheOperations()
{
    // Built without a folder argument, unlike m_backend, which serves the empty temporary folder.
    FakeBackend demo;
    QVERIFY(demo.start());
    // Every operation path, used to check that each fixture file belongs to one.
    QSet<QString> paths;
    // Field names per path, merged over every row that shares the path, so a variant may test a
    // field sent by any of those rows.
    QHash<QString, QSet<QString>> fieldsOf;
    for (const Operation &op : operations()) {
        paths.insert(QString::fromLatin1(op.path));
        for (const FieldSpec &f : op.fields)
            fieldsOf[QString::fromLatin1(op.path)].insert(QString::fromLatin1(f.name));
        int status = 0;
        // answerFor also fills status with the code it answers this path with.
        const QVariant answer = JsonHandler::answerFromBody(demo.answerFor(op.path, &status));
        QCOMPARE(status, 200);
        // The answer must decode to a map holding status; a msg of "no fixture" means the path has
        // no answer file.
        QVERIFY2(answer.typeId() == QMetaType::QVariantMap, op.path);
        QVERIFY2(answer.toMap().contains("status"), op.path);
        QVERIFY2(answer.toMap().value("msg") != "no fixture", op.path);
    }
    // Answer files live under this folder, each named after the path it answers.
    const QString root = FakeBackend::defaultBackendDir() + "/answers";
    QDirIterator it(root, {"*.json"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // Cutting the root keeps the leading slash: root + "/app/new/login.html@phone=1.json"
        // becomes "/app/new/login.html@phone=1" once the suffix is chopped.
        QString path = it.next().mid(root.size());
        path.chop(int(qstrlen(".json")));
        // A variant answers by form field: "<path>@field=value&field=value".
        const qsizetype at = path.indexOf(QLatin1Char('@'));
        // Even for a variant, the part before "@" must be one of the table's paths.
        const QString base = at < 0 ? path : path.left(at);
        QVERIFY2(paths.contains(base), qPrintable(path));
        if (at < 0)
            continue;
        // Each condition's name, the text before its first "=", must be a field sent by the path's
        // rows; "phone=1" needs a phone field.
        for (const QString &condition : path.mid(at + 1).split(QLatin1Char('&'))) {
            const QString field = condition.section(QLatin1Char('='), 0, 0);
            QVERIFY2(fieldsOf.value(base).contains(field), qPrintable(path + ": no field " + field));
        }
    }
}

KORVEL_TEST_MAIN(TestOperations)
#include "tst_operations.moc"
