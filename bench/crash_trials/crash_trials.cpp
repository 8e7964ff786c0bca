// Crash trials of the local store: a writer of drafts (crash_trial_writer) is killed with SIGKILL
// at a random moment, then the store is read back as the program reads it. Each draft must hold a
// whole round: the last one the writer finished or the one it was in, never a torn file, never
// nothing once a round was finished, never a round older than the last finished one.
//
//   crash_trials [--trials N] [--max-delay MS] [--seed S]
//
// Prints the figures; exits 1 when a trial found a torn, empty or lost draft.
#include "crash_state.h"
#include "features/front/fast_access/fast_access_draft.h"
#include "features/warehouse/inventory/count_draft.h"
#include "repository/draft_store.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <optional>

namespace {

enum class Outcome { whole, lost, empty, torn };

struct Tally {
    int trials = 0;
    int torn = 0;
    int empty = 0;
    int lost = 0;
    int scratchLeft = 0;
    QList<int> rounds;
};

// A draft read back after the writer finished `reported` rounds (and maybe wrote part of the next).
template <class List> Outcome judge(const std::optional<List>& read, int reported)
{
    if (!read || read->isEmpty()) {
        return reported > 0 ? Outcome::empty : Outcome::whole;
    }
    const std::optional<int> round = crash_state::roundOf(*read);
    if (!round || *round > reported + 1) {
        return Outcome::torn;
    }
    return *round < reported ? Outcome::lost : Outcome::whole;
}

// A box file that is not a JSON object is torn; the store would move it aside when read.
bool boxesRead(const QDir& folder)
{
    for (const QString& name : folder.entryList({QStringLiteral("*.json")}, QDir::Files)) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            return false;
        }
        QJsonParseError error{};
        if (!QJsonDocument::fromJson(file.readAll(), &error).isObject()) {
            return false;
        }
    }
    return true;
}

// The last round the writer said it finished, from its output: "ready", then one number a line.
int lastReported(const QByteArray& output)
{
    int last = 0;
    for (const QByteArray& line : output.split('\n')) {
        bool number = false;
        const int round = line.toInt(&number);
        if (number) {
            last = round;
        }
    }
    return last;
}

std::optional<Outcome> trial(const QString& writerPath, int delayMs, Tally& tally)
{
    QTemporaryDir folder;
    QProcess writer;
    writer.setStandardErrorFile(QProcess::nullDevice());
    writer.start(writerPath, {folder.path()});
    if (!writer.waitForStarted() || !writer.waitForReadyRead(30000)) {
        std::fprintf(stderr, "the writer did not start: %s\n", qPrintable(writer.errorString()));
        return std::nullopt;
    }
    // Keep reading while waiting, so that the writer never stops on a full pipe.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < delayMs) {
        writer.waitForReadyRead(int(std::max<qint64>(1, delayMs - waited.elapsed())));
    }
    ::kill(pid_t(writer.processId()), SIGKILL);
    writer.waitForFinished(30000);
    // Only the first line ("ready") may end before any round's line; a partial last line is not a report.
    QByteArray output = writer.readAllStandardOutput();
    output.truncate(output.lastIndexOf('\n') + 1);
    const int reported = lastReported(output);
    tally.rounds.append(reported);

    const QDir dir(folder.path());
    Outcome worst = Outcome::whole;
    if (!boxesRead(dir)) {
        worst = Outcome::torn;
    } else {
        setDraftDirectory(folder.path());
        worst = std::max(judge(CountDraft(crash_state::countId).read(), reported),
                         judge(FastAccessDraft(crash_state::filialId).read(), reported));
    }
    const QStringList left = dir.entryList(QDir::Files | QDir::NoDotAndDotDot);
    if (std::any_of(left.begin(), left.end(), [](const QString& name) { return !name.endsWith(QLatin1String(".json")); })) {
        ++tally.scratchLeft;
    }
    return worst;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption trialsOption(QStringLiteral("trials"), QStringLiteral("How many kills."), QStringLiteral("N"),
                                          QStringLiteral("1000"));
    const QCommandLineOption delayOption(QStringLiteral("max-delay"),
                                         QStringLiteral("The longest wait, in ms, between the writer's start and its kill."),
                                         QStringLiteral("MS"), QStringLiteral("300"));
    const QCommandLineOption seedOption(QStringLiteral("seed"), QStringLiteral("Seed of the random waits."),
                                        QStringLiteral("S"));
    const QCommandLineOption writerOption(QStringLiteral("writer"), QStringLiteral("The writer program."),
                                          QStringLiteral("PATH"), QStringLiteral(CRASH_TRIAL_WRITER));
    parser.addOptions({trialsOption, delayOption, seedOption, writerOption});
    parser.process(app);
    const int trials = parser.value(trialsOption).toInt();
    const int maxDelay = parser.value(delayOption).toInt();
    const quint32 seed = parser.isSet(seedOption) ? parser.value(seedOption).toUInt() : QRandomGenerator::system()->generate();
    QRandomGenerator random(seed);

    std::printf("crash trials of the local store: %d kills with SIGKILL, 0 to %d ms after the writer started (seed %u)\n",
                trials, maxDelay, seed);
    Tally tally;
    for (int n = 0; n < trials; ++n) {
        const std::optional<Outcome> outcome = trial(parser.value(writerOption), int(random.bounded(maxDelay + 1)), tally);
        if (!outcome) {
            return 2;
        }
        ++tally.trials;
        switch (*outcome) {
        case Outcome::torn: ++tally.torn; break;
        case Outcome::empty: ++tally.empty; break;
        case Outcome::lost: ++tally.lost; break;
        case Outcome::whole: break;
        }
        if (*outcome != Outcome::whole) {
            std::printf("trial %d: %s after round %d\n", n + 1,
                        *outcome == Outcome::torn ? "torn" : *outcome == Outcome::empty ? "empty" : "lost",
                        tally.rounds.last());
        }
    }
    QList<int> rounds = tally.rounds;
    std::sort(rounds.begin(), rounds.end());
    std::printf("trials %d  torn %d  empty %d  lost %d\n", tally.trials, tally.torn, tally.empty, tally.lost);
    std::printf("rounds finished before the kill: median %d, most %d; trials that left a scratch file: %d\n",
                rounds.isEmpty() ? 0 : rounds.at(rounds.size() / 2), rounds.isEmpty() ? 0 : rounds.last(),
                tally.scratchLeft);
    return tally.torn + tally.empty + tally.lost == 0 ? 0 : 1;
}
