#!/usr/bin/env python3
"""Writes the answer files of the fake back end: one small world in Chinese.

Every back-end path gets tests/backend/answers/<path>.json holding the whole
answer body, normally {"status": 1, "data": ..., "msg": ...}. Edit the world
here and run the script again rather than editing the JSON by hand, so the ids
keep pointing at each other.

    python3 tests/backend/make_answers.py

"{{BASE}}" is left in the texts: the fake back end puts its own address there
when it serves a file, so picture addresses work on any port.
"""

import datetime
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "answers")
PIC = "{{BASE}}/pictures/"

CST = datetime.timezone(datetime.timedelta(hours=8))

# Where the app stands when it has no fix of its own (a launch without
# location services).
HOME_LAT, HOME_LNG = 29.06, 119.39


def ms(text):
    """Milliseconds since 1970 of a China-time "yyyy-MM-dd HH:mm"."""
    t = datetime.datetime.strptime(text, "%Y-%m-%d %H:%M").replace(tzinfo=CST)
    return int(t.timestamp()) * 1000


def metres(lat, lng):
    r = 6371000.0
    p1, p2 = math.radians(HOME_LAT), math.radians(lat)
    dp, dl = p2 - p1, math.radians(lng - HOME_LNG)
    a = math.sin(dp / 2) ** 2 + math.cos(p1) * math.cos(p2) * math.sin(dl / 2) ** 2
    return int(2 * r * math.asin(math.sqrt(a)))


def ok(data, msg="操作成功"):
    return {"status": 1, "data": data, "msg": msg}


# ---------------------------------------------------------------- members ---

MEMBERS = {
    10001: dict(name="林小雨", gender=1, phone="13812345678", birthday="1996-04-18 00:00", age=30,
                joined="2025-03-02 10:12", city="金华市", job="设计师", emotional="单身",
                constellation="白羊", home="浙江金华", visits="万达广场,婺江边,八咏楼",
                interest="摄影,旅行,烘焙", signature="把日子过成喜欢的样子",
                note="喜欢拍照的金华姑娘", explain="周末常在婺江边散步拍照，欢迎一起交流摄影～",
                photos=["post_02.png", "post_07.png"], vek=128600, love=3),
    10002: dict(name="陈阿明", gender=0, phone="13957912345", birthday="1990-09-02 00:00", age=36,
                joined="2025-01-15 19:40", city="义乌市", job="外贸业务员", emotional="已婚",
                constellation="处女", home="浙江义乌", visits="国际商贸城,宾王夜市",
                interest="美食,篮球", signature="走遍世界，还是义乌的夜宵最香",
                note="做小商品外贸十年了", explain="认识各地的朋友，一起吃一起逛",
                photos=["post_04.png"], vek=56300, love=2),
    10003: dict(name="王晓燕", gender=1, phone="13857823456", birthday="1993-01-25 00:00", age=33,
                joined="2025-05-20 08:05", city="丽水市", job="小学老师", emotional="单身",
                constellation="水瓶", home="浙江丽水", visits="云和梯田,古堰画乡",
                interest="登山,读书,摄影", signature="山里的云最懂我",
                note="周末喜欢去山里看云", explain="带学生的时候最开心，放假就去爬山",
                photos=["post_01.png", "post_09.png"], vek=88200, love=5),
    10004: dict(name="赵子豪", gender=0, phone="13705701234", birthday="1995-07-30 00:00", age=31,
                joined="2025-08-08 21:30", city="衢州市", job="健身教练", emotional="热恋",
                constellation="狮子", home="浙江衢州", visits="江郎山,水亭门",
                interest="健身,爬山,篮球", signature="今天也要练腿",
                note="想一起运动的朋友来找我", explain="专业健身指导，周末带队爬山",
                photos=["post_05.png", "post_06.png"], vek=30500, love=1),
    10005: dict(name="周婷婷", gender=1, phone="15867934567", birthday="1998-12-24 00:00", age=27,
                joined="2026-11-28 14:18", city="金华市", job="咖啡师", emotional="保密",
                constellation="魔羯", home="浙江金华", visits="小城咖啡,古子城",
                interest="咖啡,拉花,猫", signature="一杯咖啡的时间刚刚好",
                note="在小城咖啡上班", explain="想学拉花的可以来店里找我",
                photos=["post_03.png", "post_08.png"], vek=12000, love=4),
    10006: dict(name="吴建国", gender=0, phone="13605798765", birthday="1961-03-12 00:00", age=65,
                joined="2026-12-01 07:02", city="金华市", job="退休工程师", emotional="已婚",
                constellation="双鱼", home="浙江金华", visits="燕尾洲公园",
                interest="太极,书法,钓鱼", signature="退而不休，乐在其中",
                note="每天早上在公园打太极", explain="欢迎老朋友们一起晨练",
                photos=["post_09.png"], vek=8000, love=0),
}

ME = 10001


def avatar(mid):
    return PIC + "avatar_%d.png" % mid


def member_pictures(mid):
    m = MEMBERS[mid]
    pics = [avatar(mid)] + [PIC + p for p in m["photos"]]
    return (pics + ["", "", "", ""])[:4]


def member_record(mid, relation, attention=None, distance=None):
    """The member dictionary of login, the personal centre and member details."""
    m = MEMBERS[mid]
    imgs = member_pictures(mid)
    record = {
        "id": mid,
        "name": m["name"],
        "gender": m["gender"],
        "age": m["age"],
        "birthday": ms(m["birthday"]),
        "create_date": ms(m["joined"]),
        "Constellation": m["constellation"],
        "emotional": m["emotional"],
        "job": m["job"],
        "home": m["home"],
        "visits": m["visits"],
        "interest": m["interest"],
        "signature": m["signature"],
        "note": m["note"],
        "personage_explain": m["explain"],
        "img1": imgs[0],
        "img2": imgs[1],
        "img3": imgs[2],
        "img4": imgs[3],
        "imgisnum": 1,
        "headImg": avatar(mid),
        "relation": relation,
        "vek_number": 8800000 + mid,
        "vek_currency": m["vek"],
        "completion": 1,
        "complementTaskOver": 1,
        "loveNum": m["love"],
        "phone": m["phone"],
        "recommend_member": "",
        "source": "IOS",
        "silence": 0,
        "frend": 0,
        "for_attention": None,
        "attention": attention,
    }
    # The profile panels show a distance label whenever the key is there, even
    # empty, so only a record seen from somewhere else carries one.
    if distance is not None:
        record["distance"] = distance
    return record


# ------------------------------------------------------------------ posts ---

POSTS = [
    dict(id=507, member=10006, date="2026-12-13 07:45", appointments=0,
         content="退休生活第一年，每天早上去燕尾洲公园打太极，空气真好。",
         imgs=["post_09.png"], love=3, tread=0, reply=1, gift=0),
    dict(id=506, member=10001, date="2026-12-12 20:30", appointments=0,
         content="烤了一盘小饼干，明天带去分给同事们，希望大家喜欢！",
         imgs=["post_03.png", "post_06.png", "post_10.png", "post_08.png"], love=6, tread=0, reply=2, gift=1),
    dict(id=505, member=10004, date="2026-12-12 17:10", appointments=0,
         content="衢州江郎山爬山打卡！三爿石真壮观，下山时腿已经不是自己的了。",
         imgs=["post_05.png", "post_09.png", "post_01.png", "post_06.png", "post_10.png", "post_02.png"],
         love=9, tread=1, reply=2, gift=2),
    dict(id=504, member=10005, date="2026-12-12 15:20", appointments=1,
         content="新学的拉花，大家给打个分？周六下午有人一起来小城咖啡坐坐吗？",
         imgs=["post_03.png", "post_08.png"], love=4, tread=0, reply=1, gift=1),
    dict(id=503, member=10002, date="2026-12-11 23:05", appointments=0,
         content="义乌宾王夜市逛吃逛吃，灯火通明到半夜，烤串配啤酒太满足了。",
         imgs=["post_04.png"], love=2, tread=2, reply=0, gift=0),
    dict(id=502, member=10001, date="2026-12-11 10:15", appointments=0,
         content="周末在婺江边拍到的小花，冬天也有好颜色。",
         imgs=["post_02.png", "post_07.png"], love=5, tread=0, reply=1, gift=1),
    dict(id=501, member=10003, date="2026-12-10 08:20", appointments=0,
         content="丽水云和梯田今天云海翻滚，美得不像话！早起五点上山一点都不亏。",
         imgs=["post_01.png", "post_05.png", "post_09.png"], love=5, tread=1, reply=3, gift=2),
]

# Anonymous and appointment posts live beside the main feed.
ANONYMOUS_POSTS = [
    dict(id=512, member=10004, date="2026-12-12 23:40", appointments=0,
         content="有时候觉得一个人在外地打拼挺累的，但看到家里人的笑脸就又有动力了。",
         imgs=["post_05.png"], love=7, tread=0, reply=0, gift=0),
    dict(id=511, member=10003, date="2026-12-11 21:10", appointments=0,
         content="偷偷说一句：今天被学生送了一幅画，感动得差点哭出来。",
         imgs=[], love=11, tread=0, reply=0, gift=0),
]

APPOINTMENT_POSTS = [
    dict(id=508, member=10003, date="2026-12-12 12:00", appointments=1,
         content="下周六去仙都看日出，有没有同行的小伙伴？可以拼车。",
         imgs=["post_09.png", "post_01.png"], love=2, tread=0, reply=0, gift=0),
]

POST_BY_ID = {p["id"]: p for p in POSTS + ANONYMOUS_POSTS + APPOINTMENT_POSTS}


def post_row(p, anonymous=False):
    m = MEMBERS[p["member"]]
    imgs = [PIC + i for i in p["imgs"]]
    head = (imgs + ["", "", "", ""])[:4]
    return {
        "id": p["id"],
        "member": None if anonymous else p["member"],
        "memberId": p["member"],
        "nickname": "匿名用户" if anonymous else m["name"],
        "headimg": "" if anonymous else avatar(p["member"]),
        "gender": m["gender"],
        "content": p["content"],
        "create_date": ms(p["date"]),
        "imgs": ",".join(imgs),
        "img1": head[0],
        "img2": head[1],
        "img3": head[2],
        "img4": head[3],
        "imgisnum": 1,
        "fromu_imgs": ",".join(imgs),
        "fromu_simgs": ",".join(imgs),
        "love": p["love"],
        "tread": p["tread"],
        "reply": p["reply"],
        "gift": p["gift"],
        "appointments": p["appointments"],
    }


def feed(rows):
    return ok({"fromuList": {"total": len(rows), "rows": rows}})


# Who did what to post 501 (the post the detail answers describe).
DETAIL_POST = 501
REPLIES = [
    dict(id=9001, member=10001, date="2026-12-10 09:02", content="太美了！下次去丽水一定要带上我～"),
    dict(id=9002, member=10004, date="2026-12-10 12:30", content="五点上山，佩服佩服，这云海值了。"),
    dict(id=9003, member=10002, date="2026-12-11 08:15", content="求机位！想带家里人去看看。"),
]
HEARTS = [
    (10001, "2026-12-10 08:40"),
    (10005, "2026-12-10 09:10"),
    (10002, "2026-12-10 13:05"),
    (10006, "2026-12-11 07:30"),
    (10004, "2026-12-11 19:22"),
]
GIFTS = [  # giver, time, gift type code (0 鲜花, 3 小黄人)
    (10001, "2026-12-10 09:05", 0),
    (10004, "2026-12-10 12:31", 3),
]

# The older part of the feed, so the list runs over several pages. Each post
# is made from the tables below by its number alone, so the world stays the
# same from one run of this script to the next.
OLDER_TEXTS = [
    "金华火腿炖汤，冬天喝一碗整个人都暖了。",
    "八咏楼下的老街晚上特别有味道，灯笼一亮就像回到了从前。",
    "周末带孩子去双龙洞，冰壶洞里真的好凉快。",
    "义乌国际商贸城逛了一整天，腿都走断了，收获满满。",
    "今天学做了婺州酥饼，第一次烤就成功，开心！",
    "丽水古堰画乡的银杏黄了，拍照的人特别多。",
    "衢州烤饼配豆浆，早餐就该这么吃。",
    "下班路上看到的晚霞，分享给大家。",
    "新买的胶片相机到了，第一卷胶卷献给婺江。",
    "今天跑了十公里，配速五分半，给自己点个赞。",
    "楼下新开了一家面馆，片儿川味道很正宗。",
    "雨后的山里雾气缭绕，像一幅水墨画。",
    "猫咪今天又霸占了我的键盘，只好陪它玩一会儿。",
    "和老同学聚会，聊起十年前的事还是笑得停不下来。",
    "周末去江郎山露营，夜里的星星多得数不清。",
    "第一次尝试拉花，虽然不太像心形，但是很好喝。",
    "燕尾洲公园的步道修好了，晚上散步很舒服。",
    "给家里的多肉换了新盆，希望它们长得更胖一点。",
    "冬天的第一场雪，虽然只下了一会儿也很开心。",
    "读完了一本好书，推荐给喜欢历史的朋友。",
    "骑车绕湖一圈，风景太好了，下次约上朋友一起。",
    "今天的晚饭是自己包的饺子，韭菜鸡蛋馅。",
    "公司楼下的银杏叶落了一地，踩上去沙沙响。",
    "菜市场买到了新鲜的茭白，回家清炒一盘。",
    "带爸妈去泡温泉，他们说比去年那家舒服多了。",
]
REPLY_TEXTS = [
    "拍得真好看！", "在哪里呀？周末也想去。", "看饿了……", "赞一个！", "下次带上我～",
    "这个地方我去过，确实不错。", "羡慕了！", "好有生活气息。", "求详细地址～", "加油！",
]
OLDER_POSTS = []
for n in range(53):
    mid = [10002, 10003, 10004, 10005, 10006, 10001][n % 6]
    when = datetime.datetime(2026, 12, 9, 22, 0) - datetime.timedelta(hours=7 * n + (n % 5))
    pictures = ["post_%02d.png" % ((n + k) % 10 + 1) for k in range([1, 3, 2, 6, 1, 4, 0, 3, 5][n % 9])]
    OLDER_POSTS.append(dict(id=513 + n, member=mid, date=when.strftime("%Y-%m-%d %H:%M"),
                            appointments=1 if n % 11 == 4 else 0, content=OLDER_TEXTS[n % len(OLDER_TEXTS)],
                            imgs=pictures, love=(n * 7) % 9, tread=(n * 5) % 4 if n % 3 == 0 else 0,
                            reply=(n * 3) % 5, gift=(n * 2) % 4))

FEED_POSTS = POSTS + OLDER_POSTS  # newest first

NEARBY_PEOPLE = [  # name, gender, what they say of themselves
    ("何明", 0, "喜欢骑行，周末常去武义温泉"), ("孙倩", 1, "烘焙爱好者，欢迎交流配方"),
    ("刘洋", 0, "程序员，下班打打羽毛球"), ("郭芳", 1, "瑜伽教练，一起来做运动吧"),
    ("徐伟", 0, "开了一家小面馆，欢迎来尝"), ("唐悦", 1, "在读研究生，爱看电影"),
    ("蒋宁", 0, "户外爱好者，找驴友"), ("白凯", 0, "摄影师，约拍请私信"),
    ("韩雪", 1, "养了两只猫，每天晒猫"), ("冯磊", 0, "健身三年，欢迎一起撸铁"),
    ("曹琳", 1, "花艺师，店在八一北街"), ("彭涛", 0, "跑步爱好者，每天五公里"),
    ("苏敏", 1, "喜欢旅行，已经去过二十个城市"), ("邓凯", 0, "吉他弹唱，偶尔街头表演"),
    ("许静", 1, "小学美术老师，爱画画"), ("曾鹏", 0, "钓鱼佬一枚，周末在婺江边"),
    ("谢婷", 1, "咖啡控，探店达人"), ("罗斌", 0, "做外贸的，常跑义乌"), ("梁燕", 1, "舞蹈老师，教拉丁舞"),
]
FEED_PAGE_SIZE = 20


def post_activity(p):
    """Who replied to, gave hearts to and gave gifts to a post: (replies, hearts, gifts)."""
    if p["id"] == DETAIL_POST:
        return REPLIES, HEARTS, GIFTS
    start = datetime.datetime.strptime(p["date"], "%Y-%m-%d %H:%M")
    others = [m for m in sorted(MEMBERS) if m != p["member"]]

    def at(k, minutes):
        return (start + datetime.timedelta(minutes=minutes * (k + 1))).strftime("%Y-%m-%d %H:%M")

    replies = [dict(id=p["id"] * 10 + k, member=others[(p["id"] + k) % len(others)], date=at(k, 37),
                    content=REPLY_TEXTS[(p["id"] + 3 * k) % len(REPLY_TEXTS)]) for k in range(p["reply"])]
    hearts = [(others[(p["id"] + 2 * k) % len(others)], at(k, 23)) for k in range(p["love"])]
    gifts = [(others[(p["id"] + k) % len(others)], at(k, 51), (p["id"] * 3 + 5 * k) % 16) for k in range(p["gift"])]
    return replies, hearts, gifts


def post_detail(p):
    replies, hearts, gifts = post_activity(p)
    counts = {}
    for _, _, t in gifts:
        counts[t] = counts.get(t, 0) + 1
    return ok({
        "fromu": {
            "id": p["id"],
            "pqDetailId": p["id"],
            "member": p["member"],
            "memberId": p["member"],
            "name": MEMBERS[p["member"]]["name"],
            "sex": MEMBERS[p["member"]]["gender"],
            "content": p["content"],
            "create_date": ms(p["date"]),
            "anonymous": 0,
            "appointments": p["appointments"],
            "love": len(hearts),
            "tread": p["tread"],
            "gift": len(gifts),
        },
        "gift": [{"type": t, "count": n} for t, n in sorted(counts.items())],
        "replyList": [reply_row(r) for r in replies],
        "appointments": [],
    }, "查询成功")


def paged(a, path, rows, wrap, size=FEED_PAGE_SIZE, extra=""):
    """One answer per page of the rows: the plain file answers page 1, a variant
    each later page, and "pageNo=N+" every page after the last (empty)."""
    pages = [rows[i:i + size] for i in range(0, len(rows), size)] or [[]]
    a[path] = wrap(pages[0])
    for number, page in enumerate(pages[1:], start=2):
        a["%s@%spageNo=%d" % (path, extra, number)] = wrap(page)
    a["%s@%spageNo=%d+" % (path, extra, len(pages) + 1)] = wrap([])


def reply_row(r):
    return {
        "id": r["id"],
        "memberId": r["member"],
        "name": MEMBERS[r["member"]]["name"],
        "img1": avatar(r["member"]),
        "content": r["content"],
        "create_date": ms(r["date"]),
    }


def giver_row(mid, when, gift_type=None):
    row = {"name": MEMBERS[mid]["name"], "member": mid, "img1": avatar(mid), "create_date": ms(when)}
    if gift_type is not None:
        row["type"] = gift_type
    return row


# -------------------------------------------------------------- merchants ---

MERCHANTS = [
    dict(id=201, name="婺州茶社", city="金华市", area="婺城区", type=1, photo="shop_01.png",
         title="金华老字号茶点，酥饼现烤现卖", lat=29.0790, lng=119.6470, members=326,
         address="金华市婺城区八一北街128号", phone="0579-82345678", hours="08:30-22:00", discount=0.9,
         profile="婺州茶社开业二十年，专做金华酥饼、汤包和本地好茶。二楼有安静的包厢，适合朋友小聚。",
         information="会员到店消费可用Vek币抵扣，每满100元送5000Vek币。", activity=None),
    dict(id=202, name="小城咖啡", city="金华市", area="金东区", type=1, photo="shop_05.png",
         title="手冲咖啡与拉花，午后慢时光", lat=29.0985, lng=119.6820, members=198,
         address="金华市金东区李渔路66号", phone="0579-82981234", hours="10:00-22:30", discount=0.85,
         profile="一家小小的街角咖啡馆，豆子每周新烘，周末有拉花体验课。店里的猫叫“拿铁”。",
         information="会员生日当天免费送一杯招牌拿铁。", activity=301),
    dict(id=203, name="星光影城", city="衢州市", area="柯城区", type=2, photo="shop_08.png",
         title="IMAX巨幕厅，周二半价", lat=28.9700, lng=118.8740, members=512,
         address="衢州市柯城区荷花中路88号", phone="0570-3012345", hours="09:00-次日01:00", discount=1,
         profile="衢州市区的老牌影城，六个影厅，含一个IMAX巨幕厅。",
         information="会员观影可累积积分兑换爆米花。", activity=None),
    dict(id=204, name="稠城火锅", city="义乌市", area="稠城街道", type=1, photo="shop_02.png",
         title="正宗牛油锅底，夜宵到凌晨两点", lat=29.3060, lng=120.0750, members=421,
         address="义乌市稠城街道工人北路201号", phone="0579-85501234", hours="11:00-次日02:00", discount=0.88,
         profile="稠城火锅用的是每天现熬的牛油锅底，毛肚、鸭肠都是当天到货。",
         information="会员每桌送酸梅汤一扎。", activity=302),
    dict(id=205, name="商贸城购物中心", city="义乌市", area="福田街道", type=6, photo="shop_03.png",
         title="小商品一站买齐，批发零售都可以", lat=29.3320, lng=120.1020, members=760,
         address="义乌市福田街道福田路105号", phone="0579-85112233", hours="09:00-17:30", discount=0,
         profile="汇集上千家商户，饰品、玩具、日用百货应有尽有，支持小批量拿货。",
         information="会员凭Korvel号可领取停车券。", activity=None),
    dict(id=206, name="云和温泉会所", city="丽水市", area="云和县", type=7, photo="shop_04.png",
         title="山间温泉，泡汤看云海", lat=28.1160, lng=119.5730, members=154,
         address="丽水市云和县云和湖路8号", phone="0578-5523456", hours="10:00-23:00", discount=0.75,
         profile="依山而建的温泉会所，露天汤池正对云和湖，另有足疗和精油按摩。",
         information="会员工作日泡汤享受八折。", activity=305),
    dict(id=207, name="瓯江边酒店", city="丽水市", area="莲都区", type=3, photo="shop_07.png",
         title="江景房推窗见瓯江", lat=28.4520, lng=119.9220, members=233,
         address="丽水市莲都区大洋路310号", phone="0578-2123456", hours="全天", discount=0.95,
         profile="瓯江边的精品酒店，六十间客房，大部分是江景房，早餐有丽水本地小吃。",
         information="会员入住可延迟退房到下午两点。", activity=None),
    dict(id=208, name="欢唱KTV", city="衢州市", area="柯城区", type=4, photo="shop_06.png",
         title="新装修包厢，音响超棒", lat=28.9580, lng=118.8600, members=289,
         address="衢州市柯城区新桥街36号", phone="0570-3098765", hours="13:00-次日02:00", discount=0.8,
         profile="二十间主题包厢，周一到周四下午场特价，生日派对可免费布置。",
         information="会员下午场送果盘一份。", activity=303),
]
MERCHANT_BY_ID = {m["id"]: m for m in MERCHANTS}

AREAS = {
    "金华市": ["婺城区", "金东区", "兰溪市", "东阳市", "义乌市", "永康市", "武义县", "浦江县", "磐安县"],
}

ACTIVITIES = {
    301: dict(merchant=202, name="摇一摇赢咖啡券", game="0", start="2026-12-01 00:00", end="2027-01-31 23:59",
              userlimit=500, attend_num=128, running="1", attended=None,
              rule="1. 活动期间每位会员每天可摇3次；\n2. 摇中咖啡券后请在“我的实物”中查看串码；\n3. 每次参与均可获得8000Vek币。",
              description="小城咖啡开业两周年，摇一摇就有机会获得拿铁、摩卡和手冲咖啡券，快来试试手气吧！"),
    302: dict(merchant=204, name="刮刮乐送火锅套餐", game="1", start="2026-12-05 00:00", end="2027-01-05 23:59",
              userlimit=300, attend_num=300, running="1", attended="1",
              rule="1. 每位会员每天可刮1次；\n2. 中奖后凭串码到店兑换；\n3. 套餐限堂食使用。",
              description="稠城火锅冬季回馈，刮开就有机会赢双人牛油火锅套餐。"),
    305: dict(merchant=206, name="泡汤刮刮乐", game="1", start="2026-12-10 00:00", end="2027-02-28 23:59",
              userlimit=1000, attend_num=64, running="1", attended=None,
              rule="1. 每位会员每天可刮2次；\n2. 奖品为温泉门票或足疗券；\n3. 奖品有效期三十天。",
              description="云和温泉冬季泡汤季，刮一刮赢双人温泉门票。"),
    303: dict(merchant=208, name="欢唱摇一摇", game="0", start="2026-11-01 00:00", end="2026-11-30 23:59",
              userlimit=200, attend_num=176, running=None, attended="1",
              rule="1. 每天可摇2次；\n2. 奖品为下午场包厢券。",
              description="欢唱KTV十一月活动，摇一摇赢免费包厢。"),
}

PACKAGES = [
    dict(id=401, merchant=202, name="双人下午茶套餐", price=68, pictures=["pkg_03.png", "pkg_01.png"],
         details="拿铁两杯＋提拉米苏一份＋曲奇一碟。\n周一至周日14:00-17:00可用。\n无需预约，到店出示即可。"),
    dict(id=402, merchant=202, name="手冲咖啡体验券", price=38.5, pictures=["pkg_04.png"],
         details="任选一款当周精品豆手冲一杯，咖啡师现场讲解。\n每人限用一张。"),
    dict(id=403, merchant=202, name="拉花体验课", price=99, pictures=["pkg_02.png", "pkg_04.png"],
         details="周六下午的小班课，每班六人，含两杯练习用牛奶咖啡。\n请提前一天电话预约。"),
    dict(id=404, merchant=204, name="双人牛油火锅套餐", price=168, pictures=["pkg_01.png", "pkg_02.png"],
         details="牛油锅底＋毛肚＋鸭肠＋肥牛＋时蔬拼盘＋酸梅汤一扎。\n可在大厅或包厢使用。"),
]


def merchant_row(m):
    photo = PIC + m["photo"]
    activity = ACTIVITIES.get(m["activity"]) if m["activity"] else None
    return {
        "id": m["id"],
        "name": m["name"],
        "title": m["title"],
        "smallPhoto": photo,
        "photo1": photo,
        "photo2": PIC + "banner_01.png",
        "photo3": PIC + "pkg_0%d.png" % (1 + m["id"] % 4),
        "photo4": photo,
        "memberNum": m["members"],
        "activityName": activity["name"] if activity and activity["running"] else "",
        "distance": metres(m["lat"], m["lng"]),
        "lat": m["lat"],
        "lng": m["lng"],
        "hoursDate": m["hours"],
        "address": m["address"],
        "phone": m["phone"],
        "profile": m["profile"],
        "discount": m["discount"],
        "information": m["information"],
        "parentArea": m["city"],
        "area": m["area"],
        "type": m["type"],
    }


def activity_row(aid):
    a = ACTIVITIES[aid]
    return {
        "id": aid,
        "name": a["name"],
        "start_time": ms(a["start"]),
        "end_time": ms(a["end"]),
        "activitying": a["running"],
        "attend": a["attended"],
    }


def activity_record(aid):
    a = ACTIVITIES[aid]
    row = activity_row(aid)
    row.update({
        "rule": a["rule"],
        "description": a["description"],
        "userlimit": a["userlimit"],
        "attendNum": a["attend_num"],
        "game": a["game"],
        "business": a["merchant"],
        "businessName": MERCHANT_BY_ID[a["merchant"]]["name"],
    })
    return row


def package_row(p):
    pics = [PIC + x for x in p["pictures"]]
    pics = (pics * 4)[:4]
    return {
        "id": p["id"],
        "name": p["name"],
        "details": p["details"],
        "price": p["price"],
        "src_one": pics[0],
        "src_two": pics[1],
        "src_three": pics[2],
        "src_four": pics[3],
        "business": p["merchant"],
    }


# Merchants the logged-in member follows.
FOLLOWED_MERCHANTS = [(201, "2026-12-12 18:00"), (204, "2026-12-11 12:30"), (206, "2026-12-08 09:45")]


# Who the logged-in member follows and who follows back.
RELATIONS = [  # member, I follow them, they follow me
    (10002, "1", "1"),
    (10003, "1", None),
    (10004, None, "1"),
    (10005, "1", "1"),
    (10006, None, None),
]


# ------------------------------------------------------------ the answers ---


def account_answers(a):
    """Accounts and members."""
    me = MEMBERS[ME]

    a["/app/new/login.html"] = ok({"member": member_record(ME, 3)}, "登录成功")
    a["/app/regiest.html"] = ok({"id": ME}, "注册成功")
    a["/app/sendRegistMessage.html"] = ok("246813", "验证码已发送，请注意查收短信")
    a["/app/sendMessage.html"] = ok("135790", "验证码已发送，请注意查收短信")
    a["/app/retrievePassword.html"] = ok(None, "密码已找回，请用新密码登录")
    a["/app/new/member/changePassword.html"] = ok(None, "密码修改成功")
    a["/app/new/completion.html"] = ok(None, "资料已完善，快去登录吧")
    a["/app/new/member/editMember.html"] = ok({"complement": 1}, "资料修改成功")
    a["/app/member/upload.html"] = ok(
        {"photoUrl": PIC + "upload_photo.png", "sPhotoUrl": PIC + "upload_photo_s.png"}, "上传成功")
    latest = POST_BY_ID[506]
    a["/app/new/member/memberDetails.html"] = ok({
        "member": member_record(ME, 3),
        "list": [{"TYPE": 0, "num": 3}, {"TYPE": 2, "num": 1}, {"TYPE": 3, "num": 1}],
        "msg": {
            "id": latest["id"],
            "content": latest["content"],
            "create_date": ms(latest["date"]),
            "headimg": avatar(ME),
            "imgs": ",".join(PIC + i for i in latest["imgs"]),
            "nickname": me["name"],
            "number": sum(1 for p in POSTS if p["member"] == ME),
        },
    }, "查询成功")
    a["/app/new/myCenter.html"] = ok({"member": member_record(ME, 3)}, "查询成功")
    a["/app/member/changeInvisible.html"] = ok(None, "隐身设置已更新")
    a["/app/feedback.html"] = ok(None, "感谢您的反馈，我们会尽快处理！")
    a["/app/new/member/attentionMember.html"] = ok(None, "关注成功")
    a["/app/new/member/deleteAttend.html"] = ok(None, "已取消关注")
    a["/app/member/addFrend.html"] = ok(None, "好友申请已发送")
    a["/app/member/addBackList.html"] = ok(None, "已加入黑名单")
    a["/app/new/member/blackList.html"] = ok({"backList": [
        {"id": 10008, "name": "推销小王"},
        {"id": 10009, "name": "Amy"},
    ]}, "查询成功")
    a["/app/member/allMemberList.html"] = ok([
        {"id": mid, "name": MEMBERS[mid]["name"], "headImg": avatar(mid), "phone": MEMBERS[mid]["phone"],
         "attention": mine, "for_attention": theirs}
        for mid, mine, theirs in RELATIONS
    ], "查询成功")


def feed_answers(a):
    """The feed, posts and gifts."""
    me = MEMBERS[ME]

    paged(a, "/app/new/member/getFromuList.html", [post_row(p) for p in FEED_POSTS], feed)
    hottest = sorted(FEED_POSTS, key=lambda p: (-(p["love"] + p["reply"] + p["gift"]), -p["id"]))
    paged(a, "/app/new/member/getFromuListOfReply.html", [post_row(p) for p in hottest], feed)
    a["/app/new/member/findAnonymousFromuList.html"] = feed([post_row(p, anonymous=True) for p in ANONYMOUS_POSTS])
    appointment_posts = sorted([p for p in POSTS if p["appointments"]] + APPOINTMENT_POSTS, key=lambda p: -p["id"])
    a["/app/new/member/findAppointmentsFromuList.html"] = feed([post_row(p) for p in appointment_posts])
    followed = {mid for mid, mine, _ in RELATIONS if mine}
    a["/app/new/member/getAttention.html"] = feed([post_row(p) for p in POSTS if p["member"] in followed])
    # Each member's own posts, twenty to a page; the plain file is the logged-in member's first page.
    for mid in sorted(MEMBERS):
        own = [post_row(p) for p in FEED_POSTS if p["member"] == mid]
        condition = "" if mid == ME else "memberId=%d&" % mid
        pages = [own[i:i + FEED_PAGE_SIZE] for i in range(0, len(own), FEED_PAGE_SIZE)] or [[]]
        for number, page in enumerate(pages, start=1):
            if number == 1 and mid == ME:
                a["/app/member/myPelmo.html"] = ok(page, "查询成功")
            elif number == 1:
                a["/app/member/myPelmo.html@memberId=%d" % mid] = ok(page, "查询成功")
            else:
                a["/app/member/myPelmo.html@%spageNo=%d" % (condition, number)] = ok(page, "查询成功")
        a["/app/member/myPelmo.html@memberId=%d&pageNo=%d+" % (mid, len(pages) + 1)] = ok([], "查询成功")
    a["/app/member/deleteMyPelmo.html"] = ok(None, "删除成功")

    post = POST_BY_ID[DETAIL_POST]
    # The plain files describe post 501; every post of the feed has its own variant.
    a["/app/new/member/fromuContent.html"] = post_detail(post)
    a["/app/new/member/fromuGift.html"] = ok({"list": [giver_row(m, w, t) for m, w, t in GIFTS]}, "查询成功")
    a["/app/new/member/fromuLove.html"] = ok({"list": [giver_row(m, w) for m, w in HEARTS]}, "查询成功")
    for p in FEED_POSTS:
        if p["id"] == DETAIL_POST:
            continue
        _, hearts, gifts = post_activity(p)
        a["/app/new/member/fromuContent.html@fromuId=%d" % p["id"]] = post_detail(p)
        a["/app/new/member/fromuGift.html@fromuId=%d" % p["id"]] = ok(
            {"list": [giver_row(m, w, t) for m, w, t in gifts]}, "查询成功")
        a["/app/new/member/fromuLove.html@fromuId=%d" % p["id"]] = ok(
            {"list": [giver_row(m, w) for m, w in hearts]}, "查询成功")
    a["/app/new/member/fromuReplyPage.html"] = ok({"replyList": [reply_row(r) for r in REPLIES]}, "查询成功")
    a["/app/pelmo/saveUserLeave.html"] = ok(None, "评论成功")
    a["/app/member/giveTread.html"] = ok({"treadNum": post["tread"] + 1}, "板砖已扔出，扣除100Vek币")
    a["/app/member/giveLove.html"] = ok({"loveNum": len(HEARTS) + 1}, "爱心送出成功，谢谢你的喜欢！")
    a["/app/member/addGiveGift.html"] = ok(None, "礼物赠送成功！")
    a["/app/member/addAppointments.html"] = ok(None, "报名成功，记得准时赴约哦！")
    a["/app/member/deleteAppointments.html"] = ok(None, "已取消约会")
    published = {"todayFirst": "1", "bonusMoney": "500", "memberMoney": str(me["vek"] + 500)}
    a["/app/new/member/addFromuMsg.html"] = ok(published, "发布成功")
    a["/app/new/member/addAnonymousFromuMsg.html"] = ok(dict(published), "发布成功")
    a["/app/member/addFromuOperate.html"] = ok(None, "举报已提交")
    # People near the app's fallback position: the fixture members first, then strangers, ten to a page,
    # all of them, the men ("sex" 0) or the women ("sex" 1).
    near = [
        {"id": mid, "name": MEMBERS[mid]["name"], "gender": MEMBERS[mid]["gender"], "img4": avatar(mid),
         "personage_explain": MEMBERS[mid]["explain"], "distance": d, "age": MEMBERS[mid]["age"]}
        for mid, d in [(10005, 860), (10006, 1320), (10002, 4500), (10003, 23800), (10004, 61200)]
    ]
    for n, (name, gender, explain) in enumerate(NEARBY_PEOPLE):
        mid = 10011 + n
        near.append({"id": mid, "name": name, "gender": gender, "img4": PIC + "avatar_%d.png" % (10011 + n % 8),
                     "personage_explain": explain, "distance": 1500 + 2500 * n, "age": 22 + n % 15})
    near.sort(key=lambda r: r["distance"])
    for sex, rows in (("", near), ("0", [r for r in near if r["gender"] == 0]),
                      ("1", [r for r in near if r["gender"] == 1])):
        pages = [rows[i:i + 10] for i in range(0, len(rows), 10)]
        condition = "sex=%s&" % sex if sex else ""
        for number, page in enumerate(pages, start=1):
            if number == 1 and not sex:
                a["/app/member/nearMember.html"] = ok(page, "查询成功")
            elif number == 1:
                a["/app/member/nearMember.html@sex=%s" % sex] = ok(page, "查询成功")
            else:
                a["/app/member/nearMember.html@%spageNo=%d" % (condition, number)] = ok(page, "查询成功")
        a["/app/member/nearMember.html@%spageNo=%d+" % (condition, len(pages) + 1)] = ok([], "查询成功")
    a["/app/mssager/systemMessager.html"] = ok([
        {"id": 7004, "content": "小城咖啡“摇一摇赢咖啡券”活动进行中，每次参与都送8000Vek币！",
         "create_date": ms("2026-12-12 10:00"), "src": PIC + "banner_01.png"},
        {"id": 7003, "content": "你发布的Pelmo收到了5颗爱心，继续加油哦～", "create_date": ms("2026-12-11 21:30"), "src": ""},
        {"id": 7002, "content": "2048挑战赛开赛啦，积分榜前10名有丰厚奖励。", "create_date": ms("2026-12-08 09:00"),
         "src": PIC + "banner_04.png"},
        {"id": 7001, "content": "欢迎来到Korvel！完善个人资料即可获得Vek币奖励。", "create_date": ms("2025-03-02 10:13"),
         "src": ""},
    ], "查询成功")


def commerce_answers(a):
    """Merchants, coins and payment."""
    me = MEMBERS[ME]

    by_distance = sorted(MERCHANTS, key=lambda m: metres(m["lat"], m["lng"]))
    a["/app/new/business/findMainBusinessList.html"] = ok({"list": [merchant_row(m) for m in by_distance]}, "查询成功")
    running = [m for m in MERCHANTS if m["activity"] and ACTIVITIES[m["activity"]]["running"]]
    a["/app/new/business/list.html"] = ok({"list": [merchant_row(m) for m in running]}, "查询成功")
    followed_rows = []
    for mid, when in FOLLOWED_MERCHANTS:
        row = merchant_row(MERCHANT_BY_ID[mid])
        row["create_date"] = ms(when)
        followed_rows.append(row)
    a["/app/business/attendBusinessList.html"] = ok({"list": followed_rows}, "查询成功")
    a["/app/new/business/nearList.html"] = ok({"list": [merchant_row(m) for m in by_distance[:4]]}, "查询成功")
    shown = MERCHANT_BY_ID[202]
    a["/app/business/businessDetails.html"] = ok({
        "business": merchant_row(shown),
        "attention": 1,
        "message": {"img": PIC + "banner_01.png", "title": "会员专享：第二杯半价",
                    "text": "十二月每周三，会员点任意咖啡第二杯半价，可与Vek币抵扣同时使用。"},
        "activity": [activity_row(aid) for aid in (301,)] + [{
            "id": 304, "name": "圣诞拉花体验课", "start_time": ms("2026-11-20 14:00"),
            "end_time": ms("2026-11-30 17:00"), "activitying": None, "attend": "1"}],
        "list": [package_row(p) for p in PACKAGES if p["merchant"] == shown["id"]],
    }, "查询成功")
    a["/app/new/business/mealContent.html"] = ok(package_row(PACKAGES[0]), "查询成功")
    a["/app/business/getAreaByCity.html"] = ok([{"name": n} for n in AREAS["金华市"]], "查询成功")
    a["/app/member/attentionBusiness.html"] = ok(None, "关注成功")
    a["/app/member/unAttentionBusiness.html"] = ok(None, "已取消关注")
    a["/app/new/business/join.html"] = ok(None, "申请已提交，我们会在3个工作日内联系您")
    a["/app/mssager/businessMessager.html"] = ok([
        {"id": mid, "name": MERCHANT_BY_ID[mid]["name"], "title": MERCHANT_BY_ID[mid]["title"],
         "photo4": PIC + MERCHANT_BY_ID[mid]["photo"],
         "distance": metres(MERCHANT_BY_ID[mid]["lat"], MERCHANT_BY_ID[mid]["lng"]), "create_date": ms(when)}
        for mid, when in FOLLOWED_MERCHANTS
    ], "查询成功")
    a["/app/messager/businessMessagerList.html"] = ok([
        {"id": 8003, "img": PIC + "banner_02.png", "title": "冬至暖心汤包上市",
         "text": "冬至当天到店，汤包第二笼半价，还送姜茶一杯。", "create_date": ms("2026-12-12 18:00")},
        {"id": 8002, "img": PIC + "shop_01.png", "title": "二楼包厢重新开放",
         "text": "装修好的二楼包厢可以预约了，六到十人都坐得下。", "create_date": ms("2026-12-05 10:30")},
        {"id": 8001, "img": PIC + "banner_03.png", "title": "新会员见面礼",
         "text": "首次到店出示Korvel号，送金华酥饼一份。", "create_date": ms("2026-11-28 09:00")},
    ], "查询成功")
    a["/app/new/member/consumptionList.html"] = ok({"consumptionList": [
        {"id": 6006, "create_date": ms("2026-12-13 08:01"), "cause": "每日签到获得", "consumption": "200", "type": 0},
        {"id": 6005, "create_date": ms("2026-12-12 20:31"), "cause": "发布Pelmo获得", "consumption": "500", "type": 0},
        {"id": 6004, "create_date": ms("2026-12-12 15:40"), "cause": "在小城咖啡消费", "consumption": "380000",
         "type": 1},
        {"id": 6003, "create_date": ms("2026-12-10 09:05"), "cause": "给王晓燕送鲜花", "consumption": "1000", "type": 1},
        {"id": 6002, "create_date": ms("2026-12-09 19:20"), "cause": "摇一摇活动获得", "consumption": "8000", "type": 0},
        {"id": 6001, "create_date": ms("2026-12-01 12:00"), "cause": "充值获得", "consumption": "500000", "type": 0},
    ]}, "查询成功")
    a["/app/pay/directPay.html"] = ok(None, "支付成功")
    a["/app/pay/scanCodePay.html"] = ok(None, "支付成功")
    a["/app/order/createPayOrder.html"] = ok("KV202612130018", "订单已生成")
    a["/app/member/myOrder.html"] = ok([
        {"id": 3003, "sn": "20261212154012", "business_name": "小城咖啡", "commodity_name": "双人下午茶套餐",
         "vek_price": 680000, "price": 68, "number": 1, "consumption_code": "839120456617", "status": 0,
         "create_date": ms("2026-12-12 15:40")},
        {"id": 3002, "sn": "20261206190533", "business_name": "稠城火锅", "commodity_name": "双人牛油火锅套餐",
         "vek_price": 1680000, "price": 168, "number": 1, "consumption_code": "512077348209", "status": 1,
         "create_date": ms("2026-12-06 19:05")},
        {"id": 3001, "sn": "20261130140210", "business_name": "小城咖啡", "commodity_name": "手冲咖啡体验券",
         "vek_price": 385000, "price": 38.5, "number": 1, "consumption_code": "270915583344", "status": 1,
         "create_date": ms("2026-11-30 14:02")},
    ], "查询成功")
    a["/app/member/myEntity.html"] = ok([
        {"id": 5002, "sn": "SW2026120901", "business_name": "小城咖啡", "commodity_name": "拿铁咖啡一杯",
         "entity_resource": "摇一摇赢咖啡券", "create_date": ms("2026-12-09 19:20"), "get_method": "到店出示串码领取",
         "get_time": ms("2027-01-31 23:59"), "consumption_code": "582011763349", "status": 0},
        {"id": 5001, "sn": "SW2026111502", "business_name": "欢唱KTV", "commodity_name": "下午场小包厢券",
         "entity_resource": "欢唱摇一摇", "create_date": ms("2026-11-15 16:45"), "get_method": "到店出示串码领取",
         "get_time": ms("2026-12-31 23:59"), "consumption_code": "904416620187", "status": 1},
    ], "查询成功")


# Members who appear on the honour rolls only (no profile of their own in this
# world): id, name, initials of their avatar, join date.
ROLL_MEMBERS = [
    (10101, "钱晓峰", "QX", "2025-02-11 09:30"), (10102, "孙雨桐", "SY", "2025-02-20 18:02"),
    (10103, "李嘉豪", "LJ", "2025-03-08 12:45"), (10104, "何思琪", "HS", "2025-03-19 21:10"),
    (10105, "郑凯文", "ZK", "2025-04-02 07:55"), (10106, "冯可欣", "FK", "2025-04-27 16:20"),
    (10107, "许文博", "XW", "2025-05-13 10:05"), (10108, "蒋梦瑶", "JM", "2025-06-01 19:40"),
    (10109, "沈浩然", "SH", "2025-06-22 08:15"), (10110, "韩雪", "HX", "2025-07-04 13:33"),
    (10111, "杨子轩", "YZ", "2025-07-30 22:01"), (10112, "朱琳", "ZL", "2025-08-16 11:11"),
    (10113, "秦天宇", "QT", "2025-09-03 17:48"), (10114, "尤佳怡", "YJ", "2025-09-25 09:09"),
    (10115, "施俊杰", "SJ", "2025-10-12 20:30"), (10116, "张婉清", "ZW", "2025-10-31 14:26"),
    (10117, "孔令辉", "KL", "2025-11-18 08:40"), (10118, "曹欣然", "CX", "2025-12-06 15:15"),
    (10119, "严博文", "YB", "2026-01-14 19:50"), (10120, "华晓雯", "HW", "2026-02-28 10:10"),
    (10121, "金志强", "JZ", "2026-04-09 12:00"), (10122, "魏雨萱", "WX", "2026-06-18 18:18"),
    (10123, "陶宇航", "TY", "2026-08-27 07:27"), (10124, "姜思远", "JS", "2026-10-05 21:45"),
]
ROLL_MEMBER_BY_ID = {mid: (name, joined) for mid, name, _, joined in ROLL_MEMBERS}

# Activities that only the home screen's hot list and the activity pages show,
# beside the merchants' own in ACTIVITIES.
HOME_ACTIVITIES = {
    306: dict(merchant=203, name="观影刮刮乐", game="1", start="2026-12-08 00:00", end="2027-01-20 23:59",
              userlimit=400, attend_num=52, running="1", attended=None,
              rule="1. 每位会员每天可刮1次；\n2. 奖品为双人观影券或爆米花套餐；\n3. 凭串码到前台兑换。",
              description="星光影城冬日观影季，刮一刮赢IMAX双人观影券。"),
    307: dict(merchant=201, name="茶香摇一摇", game="0", start="2026-12-12 00:00", end="2027-01-12 23:59",
              userlimit=300, attend_num=41, running="1", attended=None,
              rule="1. 每位会员每天可摇2次；\n2. 奖品为金华酥饼礼盒或茶点券；\n3. 每次参与均可获得8000Vek币。",
              description="婺州茶社冬季茶会，摇一摇赢酥饼礼盒。"),
    308: dict(merchant=205, name="年货摇一摇", game="0", start="2026-12-10 00:00", end="2027-02-10 23:59",
              userlimit=1000, attend_num=233, running="1", attended=None,
              rule="1. 每位会员每天可摇3次；\n2. 奖品为商贸城购物券。",
              description="商贸城年货节，摇一摇赢五十元购物券。"),
}

# The hot-activity merchants of each served city (金华市 takes in 义乌市 as well).
HOT_LISTS = {
    "金华市": [(202, 301), (201, 307), (204, 302)],
    "义乌市": [(204, 302), (205, 308)],
    "丽水市": [(206, 305)],
    "衢州市": [(203, 306)],
}


def roll_member(mid):
    """Name, the four pictures and the join date of anyone on a roll."""
    if mid in MEMBERS:
        return MEMBERS[mid]["name"], member_pictures(mid), MEMBERS[mid]["joined"]
    name, joined = ROLL_MEMBER_BY_ID[mid]
    return name, [avatar(mid), "", "", ""], joined


def home_answers(a):
    """Home, rankings, tasks, games and the version check."""
    me = MEMBERS[ME]
    activities = {**ACTIVITIES, **HOME_ACTIVITIES}

    for city, entries in HOT_LISTS.items():
        rows = []
        for mid, aid in entries:
            row = merchant_row(MERCHANT_BY_ID[mid])
            row["activityName"] = activities[aid]["name"]
            rows.append(row)
        a["/app/new/business/list.html@parentArea=" + city] = ok({"list": rows}, "查询成功")

    # Every roll holds everyone: the fixture members and the roll-only ones,
    # ten rows a page (pages 1 to 3; page 4 is empty).
    everyone = [10001, 10002, 10003, 10004, 10005, 10006] + [mid for mid, _, _, _ in ROLL_MEMBERS]

    def roll(path, measure, values):
        rows = []
        for k, (mid, value) in enumerate(values):
            name, imgs, joined = roll_member(mid)
            row = {"id": 100 + k, "memberId": mid, "memberName": name,
                   "img1": imgs[0], "img2": imgs[1], "img3": imgs[2], "img4": imgs[3],
                   "createDate": joined + ":00"}
            if measure:
                row[measure] = value
            rows.append(row)
        for page in range(1, 5):
            chunk = rows[(page - 1) * 10:page * 10]
            key = path if page == 1 else "%s@pageNo=%d" % (path, page)
            a[key] = ok({"list": chunk}, "查询成功")

    def ranked(first, step, order):
        return [(mid, first - k * step) for k, mid in enumerate(order)]

    love_order = [10003, 10001, 10005, 10004, 10002] + [mid for mid, _, _, _ in ROLL_MEMBERS] + [10006]
    roll("/app/findWeekLove.html", "love", [(mid, max(1, 138 - 5 * k)) for k, mid in enumerate(love_order)])
    gift_order = [10001, 10003, 10005] + [mid for mid, _, _, _ in reversed(ROLL_MEMBERS)] + [10004, 10002, 10006]
    roll("/app/new/business/gift.html", "giftPrice",
         [(mid, v) for mid, v in zip(gift_order, [262000, 105000, 56000, 48800, 31000, 20500, 12000, 10000,
                                                  9999, 8800, 7600] + [6000 - 200 * k for k in range(30)])])
    rich_order = [10002, 10001, 10004] + [mid for mid, _, _, _ in ROLL_MEMBERS] + [10003, 10005, 10006]
    roll("/app/new/business/consumption.html", "consumption", ranked(2680000, 83000, rich_order))
    newest = sorted(everyone, key=lambda mid: roll_member(mid)[2], reverse=True)
    roll("/app/new/business/newMember.html", None, [(mid, None) for mid in newest])

    a["/app/business/findActivityDetial.html"] = ok(activity_record(301), "查询成功")
    a["/app/business/getActivityBonusList.html"] = ok({"total": 3, "rows": [
        {"id": 5102, "headimg": avatar(10005), "name": MEMBERS[10005]["name"], "create_date": ms("2026-12-11 16:02"),
         "entityName": "摩卡咖啡一杯"},
        {"id": 5101, "headimg": avatar(10001), "name": MEMBERS[10001]["name"], "create_date": ms("2026-12-09 19:20"),
         "entityName": "拿铁咖啡一杯"},
        {"id": 5100, "headimg": avatar(10006), "name": MEMBERS[10006]["name"], "create_date": ms("2026-12-03 08:30"),
         "entityName": "手冲咖啡体验券"},
    ]}, "查询成功")
    a["/app/member/game.html"] = ok({"member": me["vek"] + 8000, "memberResult": "0", "bonus": "拿铁咖啡一杯",
                                     "remainingNumber": 2}, "恭喜中奖")
    a["/app/member/ruleList.html"] = ok({"list": [
        {"id": 1, "name": "2048挑战赛", "rule": "活动期间积分榜前10名可获得Vek币奖励。",
         "start_time": ms("2026-12-01 00:00"), "end_time": ms("2026-12-31 23:59")},
        {"id": 2, "name": "新人见面礼", "rule": "新注册会员完善资料即可获得Vek币。",
         "start_time": ms("2026-01-01 00:00"), "end_time": ms("2026-12-31 23:59")},
    ]}, "查询成功")
    a["/app/member/rule.html"] = ok({"id": 301, "rule": ACTIVITIES[301]["rule"]}, "查询成功")

    tasks_fixed = [
        {"id": 11, "ask_type": 99, "ask_title": "每日签到", "vek_money": 200, "description": "每天签到一次即可获得Vek币",
         "member": None},
        {"id": 12, "ask_type": 98, "ask_title": "消费分享", "vek_money": 1000, "description": "分享一家你喜欢的商家",
         "member": None},
        {"id": 13, "ask_type": 97, "ask_title": "Pelmo分享", "vek_money": 500, "description": "把一条Pelmo分享给朋友",
         "member": ME},
        {"id": 14, "ask_type": 96, "ask_title": "炫Pelmo", "vek_money": 500, "description": "每天发布一条Pelmo",
         "member": None},
    ]
    tasks_dynamic = [
        {"id": 21, "ask_type": 4, "ask_title": "有奖问答", "vek_money": 2000, "description": "认真回答问题就能赚Vek币",
         "member": None},
        {"id": 22, "ask_type": 5, "ask_title": "下载应用赚Vek币", "vek_money": 3000,
         "description": "按提示下载并试用推荐的应用", "member": None},
        {"id": 23, "ask_type": 6, "ask_title": "邀请好友", "vek_money": 5000,
         "description": "好友通过你的邀请注册即可获得", "member": None},
        {"id": 24, "ask_type": 7, "ask_title": "参加热门活动", "vek_money": 8000,
         "description": "参加商家的摇一摇、刮刮乐活动", "member": None},
        {"id": 25, "ask_type": 95, "ask_title": "完善个人资料", "vek_money": 3000,
         "description": "上传头像并填写资料", "member": ME},
    ]
    a["/app/member/taskList.html"] = ok({"fixedTaskList": tasks_fixed, "dynamicTaskList": tasks_dynamic}, "查询成功")
    a["/app/member/taskDetial.html"] = ok(tasks_dynamic[1], "查询成功")
    a["/app/member/taskAskList.html"] = ok({"taskAskList": [
        {"id": 601, "ask_title": "金华最有名的传统小吃是哪一样？", "ask_type": 1,
         "option_a": "金华酥饼", "option_b": "小笼包", "option_c": "煎饼果子", "option_d": "肉夹馍"},
        {"id": 602, "ask_title": "义乌以什么闻名全国？", "ask_type": 1,
         "option_a": "小商品市场", "option_b": "石窟", "option_c": "温泉", "option_d": "草原"},
        {"id": 603, "ask_title": "下面哪些城市属于浙江省？（多选）", "ask_type": 2,
         "option_a": "丽水", "option_b": "衢州", "option_c": "苏州", "option_d": "金华"},
    ]}, "查询成功")
    a["/app/memner/answer.html"] = ok({"bonus": me["vek"] + 200, "money": 200}, "回答正确")
    a["/app/member/taskOver.html"] = ok({"bonus": 200, "vekCurrency": me["vek"] + 200}, "任务完成")
    a["/app/system/findOfficialGameDetial.html"] = ok(
        {"official_game_detial": "滑动方块，相同数字合并，挑战2048！每局成绩自动上榜，积分榜前10名可获得Vek币奖励。"}, "查询成功")
    a["/app/system/findOfficialGameTitle"] = ok({"official_game_title": "2048挑战赛"}, "查询成功")
    a["/app/system/officialRankSubmit.html"] = ok(None, "成绩已提交")
    a["/app/system/officialRankList.html"] = ok({
        "myInfo": {"rank": 2048, "number": 4},
        "list": [
            {"memberId": 10004, "headimg": avatar(10004), "name": MEMBERS[10004]["name"], "rank": 8192,
             "createDate": "2026-12-12 22:10:05"},
            {"memberId": 10003, "headimg": avatar(10003), "name": MEMBERS[10003]["name"], "rank": 4096,
             "createDate": "2026-12-11 20:45:31"},
            {"memberId": 10005, "headimg": avatar(10005), "name": MEMBERS[10005]["name"], "rank": 3072,
             "createDate": "2026-12-12 13:02:47"},
            {"memberId": 10001, "headimg": avatar(10001), "name": MEMBERS[10001]["name"], "rank": 2048,
             "createDate": "2026-12-10 21:18:09"},
            {"memberId": 10002, "headimg": avatar(10002), "name": MEMBERS[10002]["name"], "rank": 1024,
             "createDate": "2026-12-09 23:55:40"},
        ],
    }, "查询成功")
    # No newer version by default, so a launch stays quiet.
    a["/app/version/getNewVersion.html.html"] = ok({"version": {
        "status": 0, "versionUrl": "{{BASE}}/download/korvel.html", "versionTitle": "Korvel 2.1.0",
        "versionContent": "1. 商家页面加载更快\n2. 修复了若干小问题"}}, "已是最新版本")
    a["/app/saveToken.html"] = ok("386120417553062", "保存成功")


# Winners of the activity games, newest first: (member, "yyyy-MM-dd HH:mm", prize).
GAME_WINNERS = {
    301: [(10005, "2026-12-12 20:41", "摩卡咖啡一杯"), (10003, "2026-12-12 09:15", "拿铁咖啡一杯"),
          (10001, "2026-12-11 16:02", "摩卡咖啡一杯"), (10004, "2026-12-10 12:30", "手冲咖啡体验券"),
          (10006, "2026-12-09 19:20", "拿铁咖啡一杯"), (10002, "2026-12-08 08:30", "手冲咖啡体验券"),
          (10121, "2026-12-07 18:05", "拿铁咖啡一杯"), (10122, "2026-12-06 11:48", "摩卡咖啡一杯"),
          (10123, "2026-12-05 21:12", "手冲咖啡体验券"), (10124, "2026-12-04 15:33", "拿铁咖啡一杯"),
          (10005, "2026-12-03 10:10", "摩卡咖啡一杯"), (10003, "2026-12-02 17:26", "拿铁咖啡一杯")],
    305: [(10003, "2026-12-12 21:08", "双人温泉门票"), (10002, "2026-12-11 14:40", "足疗券一张")],
}


def games_answers(a):
    """Activity detail, the shake game and the scratch card, the official arena and the 2048 contest."""
    me = MEMBERS[ME]
    for aid in list(ACTIVITIES) + list(HOME_ACTIVITIES):
        if aid in ACTIVITIES:
            a["/app/business/findActivityDetial.html@activityId=%d" % aid] = ok(activity_record(aid), "查询成功")

    # Winners, ten a page; the page after the last is empty.
    def winner(k, mid, when, prize):
        name, _, _ = roll_member(mid)
        return {"id": 5200 + k, "headimg": avatar(mid), "name": name, "create_date": ms(when), "entityName": prize}

    for aid, winners in GAME_WINNERS.items():
        rows = [winner(k, *w) for k, w in enumerate(winners)]
        pages = (len(rows) + 9) // 10 + 1
        for page in range(1, pages + 1):
            chunk = rows[(page - 1) * 10:page * 10]
            key = "/app/business/getActivityBonusList.html@activityId=%d" % aid
            if page > 1:
                key += "&pageNo=%d" % page
            a[key] = ok({"total": len(rows), "rows": chunk}, "查询成功")

    # A turn of each game: the coffee shop's shake wins, the hot spring's card does not.
    a["/app/member/game.html@activityId=301"] = ok(
        {"member": me["vek"] + 8000, "memberResult": "0", "bonus": "拿铁咖啡一杯", "remainingNumber": 2}, "恭喜中奖")
    a["/app/member/game.html@activityId=305"] = ok(
        {"member": me["vek"] + 8000, "memberResult": "1", "bonus": None, "remainingNumber": 1}, "谢谢参与")

    # The contest ranking: page 1 above (home_answers), then the rest of the field.
    rest = [(10121, 896, "2026-12-12 18:20:41"), (10122, 768, "2026-12-11 22:05:13"),
            (10006, 640, "2026-12-12 07:44:02"), (10123, 512, "2026-12-10 20:31:56"),
            (10124, 388, "2026-12-09 12:18:30")]
    a["/app/system/officialRankList.html@pageNo=2"] = ok({
        "myInfo": {"rank": 2048, "number": 4},
        "list": [{"memberId": mid, "headimg": avatar(mid), "name": roll_member(mid)[0], "rank": score,
                  "createDate": when} for mid, score, when in rest],
    }, "查询成功")
    a["/app/system/officialRankList.html@pageNo=3"] = ok({"myInfo": {"rank": 2048, "number": 4}, "list": []},
                                                         "查询成功")


def chat_answers(a):
    """Chat and contacts."""


def answers():
    a = {}
    account_answers(a)
    feed_answers(a)
    commerce_answers(a)
    home_answers(a)
    games_answers(a)
    chat_answers(a)
    return a


def main():
    written = 0
    for path, body in sorted(answers().items()):
        assert path.startswith("/app/"), path
        target = os.path.join(OUT, path[1:] + ".json")
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "w", encoding="utf-8") as f:
            json.dump(body, f, ensure_ascii=False, indent=2)
            f.write("\n")
        written += 1
    print("wrote %d answers under %s" % (written, OUT))


if __name__ == "__main__":
    main()
