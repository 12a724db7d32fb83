// The answer pipeline (UTF-8, clean-up, JSON, null-stripping copies as the
// feed screen makes them) on a 500-row feed page, next to a bare
// QJsonDocument parse of the same bytes. Both print MB per second ("MB").
// bench/figures.py runs each in processes of its own, in turn.

#include "net/BBExtensions.h"
#include "net/JsonHandler.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <benchmark/benchmark.h>

namespace {

// Builds a status/msg/data answer holding `rows` posts, each with a nested member, three full and
// three small picture addresses, escaped entities in the content, and two null fields
// ("signature", "distance") that the null-stripping copies must handle. createTime's minute is i %
// 60 padded to two digits, so row 65 gives 10:05:00. The output is indented, so the byte count and
// the MB figure include that whitespace.
QByteArray feedPage(int rows)
{
    QJsonArray list;
    for (int i = 0; i < rows; ++i) {
        QJsonObject member{
            {"id", 10000 + i},
            {"nickname", QStringLiteral("会员%1号").arg(i)},
            {"sex", i % 2},
            {"headimg", QStringLiteral("http://127.0.0.1:8080/korvel/pictures/avatar_%1.png").arg(i)},
            {"vip", i % 7 == 0},
            {"signature", QJsonValue::Null}};
        QJsonArray imgs, simgs;
        for (int k = 0; k < 3; ++k) {
            imgs.append(QStringLiteral("http://127.0.0.1:8080/korvel/pictures/post_%1_%2.jpg").arg(i).arg(k));
            simgs.append(
                QStringLiteral("http://127.0.0.1:8080/korvel/pictures/post_%1_%2_s.jpg").arg(i).arg(k));
        }
        list.append(QJsonObject{
            {"fromuId", 500000 + i},
            {"memberId", 10000 + i},
            {"content",
             QStringLiteral("今天天气不错，&lt;一起&gt;去公园散步吧&amp;nbsp;有人约吗？第%1条动态。").arg(i)},
            {"createTime", QStringLiteral("2026-12-13 10:%1:00").arg(i % 60, 2, 10, QLatin1Char('0'))},
            {"loveCount", i * 3},
            {"giftCount", i % 11},
            {"replyCount", i % 5},
            {"anonymous", 0},
            {"appointments", i % 3 == 0 ? 1 : 0},
            {"lat", 39.9087 + i * 0.0001},
            {"lng", 116.3975 - i * 0.0001},
            {"distance", QJsonValue::Null},
            {"imgs", imgs},
            {"simgs", simgs},
            {"member", member},
        });
    }
    const QJsonObject data{{"list", list}, {"pageNo", 1}, {"pageSize", rows}, {"total", 12000}};
    return QJsonDocument(QJsonObject{{"status", 1}, {"msg", QStringLiteral("成功")}, {"data", data}})
        .toJson(QJsonDocument::Indented);
}

const QByteArray &body()
{
    // Built on the first call and then shared. Both benchmarks and setRate read the same 500-row
    // bytes, so their MB figures compare equal inputs.
    static const QByteArray bytes = feedPage(500);
    return bytes;
}

void setRate(benchmark::State &state)
{
    // Bytes per second come from iterations times the body size.
    state.SetBytesProcessed(int64_t(state.iterations()) * body().size());
    // The counter holds the body's size in MB for one iteration. kIsIterationInvariantRate
    // multiplies it by the iterations and divides by the elapsed time. With a 1.5 MB body, 40
    // iterations in 2 s give 1.5 × 40 / 2 = 30 MB per second.
    state.counters["MB"] =
        benchmark::Counter(double(body().size()) / 1e6, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["bytes"] = double(body().size());
}

void BM_AnswerPipeline(benchmark::State &state)
{
    for (auto _ : state) {
        const QVariant answer = JsonHandler::answerFromBody(body());
        // Each level is copied once, as the feed screen copies it: the top, then data, then every
        // row and its member.
        const QVariantMap top = dictionaryIngoreNullWithDictionary(answer);
        const QVariantMap data = dictionaryIngoreNullWithDictionary(top.value("data"));
        qint64 sum = integerForKey(top, "status");
        for (const QVariant &row : data.value("list").toList()) {
            const QVariantMap r = dictionaryIngoreNullWithDictionary(row);
            const QVariantMap member = dictionaryIngoreNullWithDictionary(r.value("member"));
            // Reading the copied strings, and feeding their lengths into `sum`, makes each copy's
            // result used, so the optimiser cannot drop the work.
            sum += r.value("content").toString().size() + member.value("nickname").toString().size();
        }
        benchmark::DoNotOptimize(sum);
    }
    setRate(state);
}
BENCHMARK(BM_AnswerPipeline)->Unit(benchmark::kMillisecond);

void BM_BareQJsonDocument(benchmark::State &state)
{
    for (auto _ : state) {
        const QJsonDocument doc = QJsonDocument::fromJson(body());
        // Only the parse is timed. Using isObject keeps the parse from being optimised away.
        benchmark::DoNotOptimize(doc.isObject());
    }
    setRate(state);
}
BENCHMARK(BM_BareQJsonDocument)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
