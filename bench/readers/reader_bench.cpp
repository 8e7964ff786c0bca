// How long a big productList answer takes to become records, next to the floors: the same bytes
// parsed alone by QJsonDocument and by simdjson. The three are timed in turns, several rounds,
// in the thread's CPU time (page faults included, waiting for a busy machine's cores not), and
// the best round of each counts. The ratio against simdjson's parse is what the target is set
// in: our whole decode within 3x. Then the memory of one reading, from a heap that has handed
// back what it had freed and a parser made for it, beside simdjson's parse alone (within 4x the
// answer), and what the list holds once read (within 2x).
#include "platform/heap_tuning.h"
#include "process_memory.h"
#include "repository/models/catalog/product.h"
#include "repository/http/response_data.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>

#include <simdjson.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <ctime>
#include <functional>
#include <optional>
#include <random>
#include <string_view>
#include <vector>

namespace {

constexpr int kProducts = 100000;
constexpr int kRuns = 7;

// Products as a shop's catalog holds them: three names (Latin Uzbek, Cyrillic Russian, English),
// prices as text or number, a department and a unit nested, barcode, picture, tax code.
QByteArray productListAnswer()
{
    const char* uz[] = {"Sut", "Non", "Guruch", "Shakar", "Choy", "Olma", "Go'sht", "Tuxum"};
    const char* ru[] = {"Молоко", "Хлеб", "Рис", "Сахар", "Чай", "Яблоко", "Мясо", "Яйцо"};
    const char* en[] = {"Milk", "Bread", "Rice", "Sugar", "Tea", "Apple", "Meat", "Eggs"};
    const char* departments[] = {
        R"({"id":1,"printer":"Kitchen-1","name_uz":"Oshxona","name_en":"Kitchen","name_ru":"Кухня","name":"Кухня","filial_id":1})",
        R"({"id":2,"printer":"Bar-1","name_uz":"Bar","name_en":"Bar","name_ru":"Бар","name":"Бар","filial_id":1})",
        R"({"id":3,"printer":null,"name_uz":"Do'kon","name_en":"Shop","name_ru":"Магазин","name":"Магазин","filial_id":2})"};
    const char* units[] = {R"({"id":1,"name_uz":"dona","name_ru":"шт","name_en":"pcs","name":"шт"})",
                           R"({"id":2,"name_uz":"kg","name_ru":"кг","name_en":"kg","name":"кг"})",
                           R"({"id":3,"name_uz":"litr","name_ru":"литр","name_en":"litre","name":"литр"})"};
    std::mt19937 random(42);
    QByteArray json;
    json.reserve(kProducts * 640);
    json += R"({"success":true,"message":null,"data":[)";
    for (int i = 0; i < kProducts; ++i) {
        const int k = int(random() % 8);
        const QByteArray n = QByteArray::number(i);
        const QByteArray price = QByteArray::number(1000 + int(random() % 200000));
        if (i) {
            json += ',';
        }
        json += R"({"id":)" + n + R"(,"name_uz":")" + uz[k] + " " + n + R"(","name_ru":")" + ru[k] + " " + n +
                R"(","name_en":")" + en[k] + " " + n + R"(","name":")" + ru[k] + " " + n + R"(","price":)" +
                (i % 2 ? "\"" + price + ".00\"" : price) + R"(,"department":)" + departments[i % 3] +
                R"(,"measurement":)" + units[k % 3] + R"(,"image":"https://cdn.example.uz/products/)" + n +
                R"(.jpg","barcode":"478)" + QByteArray::number(1000000000 + i) + R"(","type":2,"attributes":[],)" +
                R"("ikpu_code":"10899001001000000","items_consumption":false})";
    }
    json += "]}";
    return json;
}

double cpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

struct Work {
    std::function<void()> run;
    std::function<void()> release; // frees what run made, outside the timing
};

// Runs each piece of work in turn, kRuns rounds, and gives the best time of each.
std::vector<double> bestMs(const std::vector<Work>& works)
{
    std::vector<double> best(works.size(), 1e300);
    for (int run = 0; run < kRuns; ++run) {
        for (std::size_t i = 0; i < works.size(); ++i) {
            const double start = cpuMs();
            works[i].run();
            best[i] = std::min(best[i], cpuMs() - start);
            works[i].release();
        }
    }
    return best;
}

} // namespace

int main(int argc, char* argv[])
{
    // "--default-heap" leaves the C library's heap as it comes, to see what the setting is worth.
    const bool tuned = !(argc > 1 && std::string_view(argv[1]) == "--default-heap");
    if (tuned) {
        keepFreedMemoryForLargeAnswers();
    }
    const QByteArray answer = productListAnswer();
    // "--profile N" reads the answer N times and nothing else, for a profiler to look at.
    if (argc > 2 && std::string_view(argv[1]) == "--profile") {
        // What was read is kept and never freed, so that the profile holds the reading alone.
        const int times = std::max(1, std::atoi(argv[2]));
        std::vector<ResponseData<QList<Product>>> kept;
        for (int i = 0; i < times; ++i) {
            auto document = JsonDocument::parse(answer);
            kept.push_back(ResponseData<QList<Product>>::read(document->root()));
        }
        std::printf("%d answers read\n", times);
        std::fflush(stdout);
        std::_Exit(0);
    }
    const double megabytes = double(answer.size()) / 1e6;
    std::printf("productList answer: %d products, %.1f MB, simdjson kernel %s\n", kProducts, megabytes,
                simdjson::get_active_implementation()->name().c_str());

    simdjson::dom::parser parser;
    std::size_t simdjsonCount = 0;
    qsizetype qtCount = 0;
    qsizetype ourCount = 0;
    QJsonDocument qtDocument;
    std::optional<JsonDocument> ourDocument;
    std::optional<ResponseData<QList<Product>>> ourAnswer;
    const std::vector<Work> works{
        {[&] {
             simdjson::dom::element root;
             if (parser.parse(answer.constData(), std::size_t(answer.size())).get(root) == simdjson::SUCCESS) {
                 simdjsonCount = root["data"].get_array().size();
             }
         },
         [] {}},
        {[&] {
             qtDocument = QJsonDocument::fromJson(answer);
             qtCount = qtDocument.object().value("data").toArray().size();
         },
         [&] { qtDocument = QJsonDocument(); }},
        {[&] {
             ourDocument = JsonDocument::parse(answer);
             ourAnswer = ResponseData<QList<Product>>::read(ourDocument->root());
             ourCount = ourAnswer->data->size();
         },
         [&] {
             ourAnswer.reset();
             ourDocument.reset();
         }},
    };
    const std::vector<double> best = bestMs(works);
    const double simdjsonMs = best[0];
    const double qtMs = best[1];
    const double ourMs = best[2];

    if (simdjsonCount != kProducts || qtCount != kProducts || ourCount != kProducts) {
        std::printf("a reader did not read every product\n");
        return 1;
    }
    std::printf("%-40s %9s %9s %8s\n", "", "ms", "MB/s", "ratio");
    std::printf("%-40s %9.1f %9.0f %8.2f\n", "simdjson parse alone (floor)", simdjsonMs, megabytes / simdjsonMs * 1e3,
                1.0);
    std::printf("%-40s %9.1f %9.0f %8.2f\n", "QJsonDocument parse alone", qtMs, megabytes / qtMs * 1e3,
                qtMs / simdjsonMs);
    std::printf("%-40s %9.1f %9.0f %8.2f\n", "ours: ResponseData<QList<Product>>", ourMs, megabytes / ourMs * 1e3,
                ourMs / simdjsonMs);
    std::printf("heap: %s\n", tuned ? "as the program sets it" : "the C library's default");
    std::printf("target: ours within 3x simdjson: %s\n", ourMs <= 3 * simdjsonMs ? "met" : "missed");

    // The most the process holds while the list is read once, the answer's text included; then
    // what the list alone holds once its document and the parsers are let go, as the program
    // keeps it.
    JsonDocument::releaseKeptParsers();
    const std::size_t answerBytes = std::size_t(answer.size());
    std::size_t before = process_memory::markPeak();
    const std::size_t heapBefore = process_memory::heapInUse();
    std::optional<ResponseData<QList<Product>>> kept;
    {
        auto document = JsonDocument::parse(answer);
        kept = ResponseData<QList<Product>>::read(document->root());
    }
    JsonDocument::releaseKeptParsers();
    const double ourPeak = double(process_memory::peakSinceMark() - before + answerBytes);
    const double heldHeap = double(process_memory::heapInUse() - heapBefore);
    const double heldResident = double(process_memory::markPeak() - before);
    ourCount = kept->data->size();
    kept.reset();

    before = process_memory::markPeak();
    {
        simdjson::dom::parser fresh;
        simdjson::dom::element root;
        simdjsonCount = fresh.parse(answer.constData(), answerBytes).get(root) == simdjson::SUCCESS ? 1 : 0;
    }
    const double simdjsonPeak = double(process_memory::peakSinceMark() - before + answerBytes);
    if (ourCount != kProducts || simdjsonCount != 1) {
        std::printf("a reader did not read every product\n");
        return 1;
    }
    std::printf("%-40s %9s %9s %8s\n", "memory, answer text included", "MB", "", "x answer");
    std::printf("%-40s %9.1f %9s %8.2f\n", "peak: simdjson parse alone", simdjsonPeak / 1e6, "",
                simdjsonPeak / double(answerBytes));
    std::printf("%-40s %9.1f %9s %8.2f\n", "peak: ours, ResponseData<QList<Product>>", ourPeak / 1e6, "",
                ourPeak / double(answerBytes));
    std::printf("target: peak within 4x the answer: %s\n", ourPeak <= 4 * double(answerBytes) ? "met" : "missed");
    std::printf("%-40s %9s %9s %8s\n", "held by the list once read", "MB", "", "x answer");
    std::printf("%-40s %9.1f %9s %8.2f\n", "heap in use", heldHeap / 1e6, "", heldHeap / double(answerBytes));
    std::printf("%-40s %9.1f %9s %8.2f\n", "resident, freed heap handed back", heldResident / 1e6, "",
                heldResident / double(answerBytes));
    std::printf("target: held within 2x the answer: %s\n", heldHeap <= 2 * double(answerBytes) ? "met" : "missed");
    return 0;
}
